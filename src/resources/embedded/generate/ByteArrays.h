#pragma once
// Writes files as C++ byte arrays for the generated sources of the embedded pictures and
// movies, and writes files only when their bytes changed (so that a build that draws the same
// pictures again compiles nothing again).

#include <cstdint>
#include <string>
#include <vector>
#include <wx/image.h>

namespace NPictureDraw {

struct SByteArray {
    std::string symbol;
    std::vector<uint8_t> bytes;
};

// "static const unsigned char <symbol>[] = {...};" for each array, after a header comment.
std::string ByteArraysSource(const std::string& comment, const std::vector<SByteArray>& arrays);

// Writes the bytes to path unless the file already holds exactly them. Throws on failure.
void WriteIfChanged(const std::string& path, const std::string& bytes);
void WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// The image encoded as PNG or JPEG (quality 90) through the toolkit; throws when it cannot.
std::vector<uint8_t> EncodePng(const wxImage& image);
std::vector<uint8_t> EncodeJpeg(const wxImage& image);

}  // namespace NPictureDraw
