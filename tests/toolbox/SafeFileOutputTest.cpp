// The program's file writer: a file replaced whole or not at all, written through links to the
// file they name, and every failure with the system's reason or why a link was refused.

#include "support/LinkedNames.h"
#include "support/TestPaths.h"
#include "toolbox/SafeFileOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace fs = std::filesystem;
using namespace quillo_test;

namespace {

const std::string kNewBytes = "the file after";

wxString Wx(const fs::path& path)
{
    return wxString(path.c_str(), *wxConvFileName);
}

// Writes kNewBytes to path; the writer's reason when it could not.
wxString WriteNew(const fs::path& path)
{
    CSafeFileOutput file(Wx(path));
    if (file.IsOk() && file.Write(kNewBytes.data(), kNewBytes.size()) && file.Commit())
        return {};
    EXPECT_FALSE(file.Error().empty());
    return file.Error();
}

// Sets the process's file-size limit, and SIGXFSZ's disposition that the writer changes, back
// as they were when it goes.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        ::sigaction(SIGXFSZ, nullptr, &m_signal);
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::sigaction(SIGXFSZ, &m_signal, nullptr);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    struct sigaction m_signal {};
};

}  // namespace

TEST(SafeFileOutput, AWriteThroughLinksReplacesTheFileTheyNameAndKeepsTheLinks)
{
    for (const SLinkedName& c : LinkedNames()) {
        SCOPED_TRACE(c.what);
        CScratchDir dir;
        c.make(dir.Path(), "clip.txt");
        const auto before = Listing(dir.Path());
        const wxString reason = WriteNew(dir / "clip.txt");
        EXPECT_EQ(Listing(dir.Path()), before) << "links kept, nothing left beside them";
        const std::string landsIn = c.landsIn("clip.txt");
        if (!landsIn.empty()) {
            EXPECT_EQ(reason, "");
            EXPECT_EQ(FileBytes(dir / landsIn), kNewBytes);
        } else {
            EXPECT_NE(reason.utf8_string().find(c.reason("clip.txt")), std::string::npos) << reason;
        }
    }
}

TEST(SafeFileOutput, AFailedWriteSaysWhyAndLeavesTheFolderAsItWas)
{
    CScratchDir dir;
    {
        CSafeFileOutput old(Wx(dir / "kept.txt"));
        ASSERT_TRUE(old.Write("old", 3) && old.Commit());
    }
    std::ofstream(dir / "plain") << "not a folder";
    fs::create_directory(dir / "taken");
    const struct {
        const char* what;
        fs::path path;
        rlim_t sizeLimit;
        std::string reason;
    } cases[] = {
        {"the folder is a regular file", dir / "plain" / "clip.txt", RLIM_INFINITY, std::strerror(ENOTDIR)},
        {"the folder does not exist", dir / "missing" / "clip.txt", RLIM_INFINITY, std::strerror(ENOENT)},
        {"the name is a folder's", dir.Path() / "", RLIM_INFINITY, "The name is a folder's."},
        {"a folder stands where the file goes", dir / "taken", RLIM_INFINITY, std::strerror(EISDIR)},
        {"the file grows past the size limit", dir / "kept.txt", 4, std::strerror(EFBIG)},
    };
    const auto before = Listing(dir.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CFileSizeLimit limit(c.sizeLimit);
        EXPECT_EQ(WriteNew(c.path), wxString::FromUTF8(c.reason));
        EXPECT_EQ(Listing(dir.Path()), before);
    }
    EXPECT_EQ(FileBytes(dir / "kept.txt"), "old");
}

// A writer that opens the new file by name itself (the video encoder chooses the format by the
// extension) gets one ending in the target's extension, hidden and beside the file meant.
TEST(SafeFileOutput, TheNewFileCanKeepTheTargetsExtensionForAWriterThatOpensItByName)
{
    CScratchDir dir;
    const struct {
        CSafeFileOutput::ENewName kind;
        const char* target;
        const char* ending;
    } cases[] = {
        {CSafeFileOutput::nn_Hidden, "clip.mov", ""},
        {CSafeFileOutput::nn_KeepExtension, "clip.mov", ".mov"},
        {CSafeFileOutput::nn_KeepExtension, "clip", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        CSafeFileOutput file(Wx(dir / c.target), c.kind);
        ASSERT_TRUE(file.IsOk());
        const std::string name = fs::path(file.NewFilePath().utf8_string()).filename().string();
        const std::string prefix = "." + std::string(c.target) + ".part-";
        EXPECT_EQ(name.substr(0, prefix.size()), prefix);
        EXPECT_EQ(name.size(), prefix.size() + 6 + std::strlen(c.ending));
        EXPECT_EQ(name.substr(name.size() - std::strlen(c.ending)), c.ending);
        EXPECT_TRUE(fs::exists(file.NewFilePath().utf8_string()));
    }
    EXPECT_TRUE(fs::is_empty(dir.Path())) << "an abandoned write leaves nothing";
}
