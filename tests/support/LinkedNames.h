#pragma once
// Symbolic links a writer may meet at the name it is given, the set-ups every file writer of
// the program is tried with, and a listing of a folder that shows links as links.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillo_test {

struct SLinkedName {
    const char* what;
    // Makes, in dir, a link at name and whatever it leads to; a file it leads to holds
    // kOldBytes.
    std::function<void(const std::filesystem::path& dir, const std::string& name)> make;
    // Where a write to name lands, relative to dir; empty when the write is refused.
    std::function<std::string(const std::string& name)> landsIn;
    // Part of the reason a refusal gives; empty when the write goes through.
    std::function<std::string(const std::string& name)> reason;
};

// What a file that a link leads to holds before the write.
inline constexpr const char* kOldBytes = "the file before";

// A link into another folder, a link to a link, a link to nothing and links in a loop.
const std::vector<SLinkedName>& LinkedNames();

// Every entry below folder by its path relative to it: "folder", "link to " and the link's
// text, or for a file what describeFile says of it ("file" when not given).
std::map<std::string, std::string> Listing(
    const std::filesystem::path& folder,
    const std::function<std::string(const std::filesystem::path& file)>& describeFile = {});

// The whole file.
std::string FileBytes(const std::filesystem::path& path);

}  // namespace quillo_test
