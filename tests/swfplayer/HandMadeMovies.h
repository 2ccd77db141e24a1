#pragma once
// Movies written byte by byte for the harness's own tests, each field worked out by hand from
// the SWF file format. Every movie has a 400x300 pixel stage (8000x6000 twips) at 12 frames per
// second; the "box" is a filled rectangle from (100, 50) to (300, 200) pixels.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include <zlib.h>

namespace quillo_test::handmade {

using Bytes = std::vector<uint8_t>;

// The smallest complete movie: SWF 8, red stage, one blue box placed at depth 1, one frame.
inline Bytes RedStageBlueBox()
{
    return {
        // clang-format off
        'F', 'W', 'S', 0x08,       // uncompressed, version 8
        0x4E, 0x00, 0x00, 0x00,    // file length 78
        // Stage RECT, 14-bit fields: 01110 | 0 | 8000 | 0 | 6000, padded to 8 bytes.
        0x70, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0xBB, 0x80,
        0x00, 0x0C,                // frame rate 12.0 (8.8 fixed point)
        0x01, 0x00,                // frame count 1
        // @20 FileAttributes (69): (69 << 6) | 4 = 0x1144; no flags set.
        0x44, 0x11, 0x00, 0x00, 0x00, 0x00,
        // @26 SetBackgroundColor (9): (9 << 6) | 3 = 0x0243; red.
        0x43, 0x02, 0xFF, 0x00, 0x00,
        // @31 DefineShape (2): (2 << 6) | 34 = 0x00A2.
        0xA2, 0x00,
        0x01, 0x00,                // shape id 1
        // Bounds RECT, 14-bit fields: 01110 | 2000 | 6000 | 1000 | 4000.
        0x70, 0xFA, 0x0B, 0xB8, 0x07, 0xD0, 0x7D, 0x00,
        0x01, 0x00, 0x00, 0x00, 0xFF,  // one fill style: solid, blue
        0x00,                      // no line styles
        0x10,                      // NumFillBits 1, NumLineBits 0
        // Shape records, bit by bit:
        //   000101 01110 00011111010000 00001111101000 1  style change: fill 1, move to (2000, 1000)
        //   11 1011 0 0 0111110100000                     straight edge, 13-bit delta: x +4000
        //   11 1011 0 1 0101110111000                     y +3000
        //   11 1011 0 0 1000001100000                     x -4000
        //   11 1011 0 1 1010001001000                     y -3000
        //   000000 + 6 padding bits                       end of shape
        0x15, 0xC3, 0xE8, 0x07, 0xD1, 0xEC, 0x7D, 0x07, 0x6A, 0xEE, 0x3B, 0x20, 0xC1, 0xDB, 0x44, 0x80, 0x00,
        // @67 PlaceObject2 (26): (26 << 6) | 5 = 0x0685; HasCharacter, depth 1, character 1.
        0x85, 0x06, 0x02, 0x01, 0x00, 0x01, 0x00,
        // @74 ShowFrame (1): 0x0040.
        0x40, 0x00,
        // @76 End.
        0x00, 0x00,
        // clang-format on
    };
}

// Pieces for the movies below (short record headers: (code << 6) | length).
inline Bytes Header(uint8_t version, uint16_t frames)
{
    return {'F',  'W',  'S',  version, 0,    0,    0,    0,  // length filled in by Finish()
            0x70, 0x00, 0x0F, 0xA0,    0x00, 0x00, 0xBB, 0x80, 0x00, 0x0C, uint8_t(frames), uint8_t(frames >> 8)};
}

inline Bytes Background(uint8_t r, uint8_t g, uint8_t b)
{
    return {0x43, 0x02, r, g, b};
}

// DefineShape of the box with the given id and fill colour (the same 34 bytes as above).
inline Bytes Box(uint8_t id, uint8_t r, uint8_t g, uint8_t b)
{
    return {0xA2, 0x00, id,   0x00, 0x70, 0xFA, 0x0B, 0xB8, 0x07, 0xD0, 0x7D, 0x00, 0x01, 0x00, r,    g,    b,    0x00,
            0x10, 0x15, 0xC3, 0xE8, 0x07, 0xD1, 0xEC, 0x7D, 0x07, 0x6A, 0xEE, 0x3B, 0x20, 0xC1, 0xDB, 0x44, 0x80, 0x00};
}

inline Bytes Place(uint8_t id, uint8_t depth)
{
    return {0x85, 0x06, 0x02, depth, 0x00, id, 0x00};
}

// RemoveObject2 (28): (28 << 6) | 2 = 0x0702.
inline Bytes Remove(uint8_t depth)
{
    return {0x02, 0x07, depth, 0x00};
}

// Push the text, then Trace (0x26); without a following End byte.
inline Bytes TraceActions(const std::string& text)
{
    const size_t push = text.size() + 2;  // type byte, text, terminating zero
    Bytes a = {0x96, uint8_t(push), uint8_t(push >> 8), 0x00};
    for (char c : text)
        a.push_back(uint8_t(c));
    a.push_back(0x00);
    a.push_back(0x26);
    return a;
}

// DoAction (12) holding the actions and the End-of-actions byte; short form, under 63 bytes.
inline Bytes DoAction(Bytes actions)
{
    actions.push_back(0x00);
    Bytes tag = {uint8_t(((12 << 6) | actions.size()) & 0xff), uint8_t(((12 << 6) | actions.size()) >> 8)};
    tag.insert(tag.end(), actions.begin(), actions.end());
    return tag;
}

inline const Bytes kShowFrame = {0x40, 0x00};
inline const Bytes kEnd = {0x00, 0x00};
inline const Bytes kFileAttributes = {0x44, 0x11, 0x00, 0x00, 0x00, 0x00};

// Joins header and tags and writes the file length.
inline Bytes Finish(std::initializer_list<Bytes> parts)
{
    Bytes movie;
    for (const auto& p : parts)
        movie.insert(movie.end(), p.begin(), p.end());
    for (int i = 0; i < 4; ++i)
        movie[4 + i] = uint8_t(movie.size() >> (8 * i));
    return movie;
}

// The same movie with its body (everything after the 8-byte header) zlib-compressed: "CWS".
inline Bytes Compressed(const Bytes& plain)
{
    uLongf size = compressBound(static_cast<uLong>(plain.size() - 8));
    Bytes packed(8 + size);
    if (compress(packed.data() + 8, &size, plain.data() + 8, static_cast<uLong>(plain.size() - 8)) != Z_OK)
        throw std::runtime_error("zlib could not compress the movie");
    packed.resize(8 + size);
    std::copy(plain.begin(), plain.begin() + 8, packed.begin());
    packed[0] = 'C';
    return packed;
}

// SWF 6, three frames tracing "frame 1", "frame 2", "frame 3"; the blue box on a red stage is
// shown in frames 1 and 3 and removed in frame 2.
inline Bytes TracingFrames()
{
    return Finish({Header(6, 3), Background(0xFF, 0x00, 0x00), Box(1, 0x00, 0x00, 0xFF), Place(1, 1),
                   DoAction(TraceActions("frame 1")), kShowFrame, Remove(1), DoAction(TraceActions("frame 2")),
                   kShowFrame, Place(1, 1), DoAction(TraceActions("frame 3")), kShowFrame, kEnd});
}

// SWF 4, one frame: a button made of the box, blue when up, green under the pointer, that traces
// "clicked" when released over it.
inline Bytes ClickableBox()
{
    // DefineButton (7): (7 << 6) | 29 = 0x01DD.
    // clang-format off
    Bytes button = {0xDD, 0x01, 0x03, 0x00,     // button id 3
                    0x09, 0x01, 0x00, 0x01, 0x00, 0x00,  // hit-test and up: shape 1, depth 1, identity matrix
                    0x06, 0x02, 0x00, 0x02, 0x00, 0x00,  // over and down: shape 2, depth 2, identity matrix
                    0x00};                               // end of button records
    const Bytes actions = TraceActions("clicked");       // actions on release, then End
    // clang-format on
    button.insert(button.end(), actions.begin(), actions.end());
    button.push_back(0x00);
    return Finish({Header(4, 1), Background(0xFF, 0x00, 0x00), Box(1, 0x00, 0x00, 0xFF), Box(2, 0x00, 0xFF, 0x00),
                   button, Place(3, 1), kShowFrame, kEnd});
}

}  // namespace quillo_test::handmade
