// Symbolic links a writer may meet at the name it is given, and a listing that shows them.

#include "support/LinkedNames.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace quillo_test {

namespace {

void WriteOld(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before a caller makes a link to the file.
    std::ofstream(path, std::ios::binary) << kOldBytes;
}

// Walks down by recursion: `below` moves into each subfolder while `folder` stays the root, so a
// nested file is named like "real/a.txt".
void List(const fs::path& folder, const fs::path& below, const std::function<std::string(const fs::path&)>& describe,
          std::map<std::string, std::string>& entries)
{
    for (const auto& entry : fs::directory_iterator(below)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // Looks at the entry itself; following links here would list a link to a file as a plain
        // file and fail on a loop.
        const fs::file_status status = fs::symlink_status(entry.path());
        if (fs::is_symlink(status)) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_directory(status)) {
            entries[name] = "folder";
            List(folder, entry.path(), describe, entries);
        } else {
            entries[name] = describe ? describe(entry.path()) : "file";
        }
    }
}

}  // namespace

// In each case the second function gives where WriteOld put the file, relative to dir, or an empty
// text when the links reach no file.
const std::vector<SLinkedName>& LinkedNames()
{
    static const std::vector<SLinkedName> cases = {
        {"a link into another folder",
         [](const fs::path& dir, const std::string& name) {
             WriteOld(dir / "real" / name);
             // A relative target is resolved from the link's own folder, not the working
             // directory.
             fs::create_symlink(fs::path("real") / name, dir / name);
         },
         [](const std::string& name) { return "real/" + name; }, [](const std::string&) { return ""; }},
        {"a link to a link",
         [](const fs::path& dir, const std::string& name) {
             WriteOld(dir / "real" / name);
             fs::create_symlink(dir / "real" / name, dir / ("middle-" + name));
             fs::create_symlink("middle-" + name, dir / name);
         },
         [](const std::string& name) { return "real/" + name; }, [](const std::string&) { return ""; }},
        {"a link to nothing",
         [](const fs::path& dir, const std::string& name) {
             fs::create_directories(dir);
             // Making a link does not need its target to exist, and "gone" is not created here.
             fs::create_symlink(fs::path("gone") / name, dir / name);
         },
         [](const std::string&) { return ""; },
         [](const std::string& name) { return "symbolic link to \"gone/" + name + "\", which does not exist"; }},
        {"links in a loop",
         [](const fs::path& dir, const std::string& name) {
             fs::create_directories(dir);
             // For "a.txt", this points to "loop-a.txt", which the next line points back to
             // "a.txt".
             fs::create_symlink("loop-" + name, dir / name);
             fs::create_symlink(name, dir / ("loop-" + name));
         },
         [](const std::string&) { return ""; }, [](const std::string&) { return "lead round in a loop"; }},
    };
    return cases;
}

std::map<std::string, std::string> Listing(const fs::path& folder,
                                           const std::function<std::string(const fs::path& file)>& describeFile)
{
    std::map<std::string, std::string> entries;
    // The map sorts by name, so the unspecified order of directory iteration does not show.
    List(folder, folder, describeFile, entries);
    return entries;
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace; a file that cannot be opened reads as empty.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quillo_test
