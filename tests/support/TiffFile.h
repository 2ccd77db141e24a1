#pragma once
// The TIFF files the tests and benchmarks of picture decoding make with libtiff: large pictures
// of one colour that deflate to a few bytes a strip, in strips of as many rows as asked for.

#include <cstdint>
#include <filesystem>

namespace quillo_test {

// Writes a TIFF of side × side RGB pixels, each (red, 90, 90), deflated, in strips of
// rowsPerStrip rows (side for one strip), to path. False when libtiff could not write it; a
// file it began may then be left at path.
bool WriteOneColourTiff(const std::filesystem::path& path, uint32_t side, uint32_t rowsPerStrip, uint8_t red = 90);

}  // namespace quillo_test
