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
    std::vector<int> codes;            // the action code of each entry
    std::vector<int> pushTypes;        // the type byte of every push item, in order

    // The actions joined with "; ".
    std::string Text() const;
};

SActionListing ListActions(const std::vector<uint8_t>& bytes);
SActionListing ListActions(const unsigned char* bytes, int length);

// What in a well-formed listing an SWF 4 player would not know: the first action outside the
// actions of SWF 1 to 4, or the first push item that is neither a string nor a float (the only
// push types before SWF 5). Empty when everything is SWF 4.
std::string BeyondSwf4(const SActionListing& listing);

}  // namespace quillo_test
