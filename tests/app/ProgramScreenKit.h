#pragma once
// What the tests of the started program read off its screen (the finders of
// support/ScreenFinder.h: the stage's top row, the white page on it, the centre of a patch of
// one colour), and a file's bytes for comparing saves.

#include "support/ScreenFinder.h"

#include <fstream>
#include <iterator>
#include <string>

namespace quillo_test {

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace quillo_test
