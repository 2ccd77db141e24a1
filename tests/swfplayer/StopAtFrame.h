#pragma once
// Makes a movie hold still at a chosen frame so that a player shows exactly that frame, however
// fast or slow the machine runs it: a DoAction added at the end of the frame traces a marker
// line (telling the harness the frame is on stage) and stops the main timeline.

#include <cstdint>
#include <string>
#include <vector>

namespace quillo_test {

// The marker the added action traces; the harness keeps it out of the reported trace lines.
extern const char* const kStopMarker;

// The movie with the stop action in its 0-based `frame`, the length field adjusted and a
// compressed movie compressed again. With holdClips the action first stops every movie clip on
// stage, nested ones too (through a function it defines, so SWF 6 and later), so that each
// stands at the frame it had reached. Throws std::runtime_error when the movie's structure does
// not read cleanly (there would be no telling where the frame ends) or has fewer frames.
std::vector<uint8_t> StopAtFrame(const std::vector<uint8_t>& movie, int frame, bool holdClips = false);

}  // namespace quillo_test
