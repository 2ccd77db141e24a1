#pragma once
// A document published by the program's own publish run into a scratch folder and read back,
// for tests that play the movie. Header only, so that the support library need not link the
// publisher.

#include "model/owners/LuDocRoot.h"
#include "publish/movie/SwfPublish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace quillo_test {

// The movie of the whole document for the target, written as movie.swf in a folder of that
// name under the test's temporary folder (emptied first); nothing when the run fails.
inline std::vector<uint8_t> PublishedBytes(const std::shared_ptr<CLuDocRoot>& root, const std::string& folderName,
                                           int target = 90)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / folderName;
    std::filesystem::remove_all(folder);
    const std::filesystem::path path = folder / "movie.swf";
    CSwfPublish publish(-1, -1, nullptr);
    if (!publish.Publish(path.string(), root, root, target, 0, nullptr))
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace quillo_test
