#pragma once
// Reads SWF action bytes back as text, one entry per action, and checks their structure on the
// way: every record inside the buffer with a length that its data fills exactly, pushes made of
// whole items, branches that land on the start of an action (or the end) inside the same
// function body or piece, function bodies that end on an action boundary, and no
// end-of-actions byte. Used by the tests and the fuzz target of the compiler.

#include <cstdint>
#include <string>
#include <vector>

namespace quillo_test {

struct SActionListing {
    bool ok = true;
    std::string error;                 // what is wrong, when not ok
    std::vector<std::string> actions;  // e.g. Push "x" 1; GetVariable; If 12

    // The actions joined with "; ".
    std::string Text() const;
};

SActionListing ListActions(const std::vector<uint8_t>& bytes);
SActionListing ListActions(const unsigned char* bytes, int length);

}  // namespace quillo_test
