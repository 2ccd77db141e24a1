// The Quillo program started over a configuration file it cannot use (100 MB, cut, binary): it
// says so once, sets the file aside whole, goes on with its defaults and saves a fresh one; over
// anything else in the file's place, or settings it cannot save, it says so once, leaves the
// file as it was and quits normally.

#include "document/QuilloDocument.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>
#include <wx/wfstream.h>

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kMessageTitle;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ConfigFileProgram : public quillo_test::CGuiTest {};

void WriteNormalDocument(const std::string& path)
{
    CQuilloDocument doc;
    doc.GetDocRoot()->GetPageAt(0)->PushBackItem(CLuRectItem::New());
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// What a folder holds, one line an entry: name, kind and permissions, inode, size, a link's
// target; and the entries that others than the owner's group may write.
std::vector<std::string> Listing(const fs::path& folder, std::vector<std::string>* writableByOthers = nullptr)
{
    std::vector<std::string> lines;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::string line = entry.path().filename().string() + " mode " + std::to_string(status.st_mode) + " inode " +
                           std::to_string(status.st_ino) + " size " + std::to_string(status.st_size);
        if (S_ISLNK(status.st_mode))
            line += " -> " + fs::read_symlink(entry.path()).string();
        else if (writableByOthers && (status.st_mode & S_IWOTH))
            writableByOthers->push_back(entry.path().filename().string());
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

// A 100 MB configuration file once kept the window away for minutes at 1.4 GB, and a cut or
// binary one showed the toolkit's "'=' expected" and was written back as it was.
TEST_F(ConfigFileProgram, AnUnusableConfigurationIsSetAsideWithOneMessageAndTheProgramGoesOn)
{
    std::string binary(4096, '\0');
    std::mt19937 random(86);
    for (char& byte : binary)
        byte = static_cast<char>(random() & 0xFF);
    const std::string seeded = "[Preferences]\nask check updates=0\n[MRU]\nfile1=/nowhere/a.qlo\n";
    const struct {
        const char* what;
        std::string bytes;
        std::uintmax_t sparseSize;
        const char* screenshot;
    } cases[] = {
        {"a file of 100 MB", seeded, 100u << 20, "ConfigFileSetAside.png"},
        {"a cut file", seeded.substr(0, seeded.find("file1") + 3), 0, nullptr},
        {"a binary file", binary, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SLaunchFolders where;
        const fs::path file = fs::path(where.config) / "Quillo3.conf";
        const fs::path keptAs = fs::path(where.config) / "Quillo3.conf.bad-1";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        if (c.sparseSize)
            fs::resize_file(file, c.sparseSize);
        const std::uintmax_t size = fs::file_size(file);
        const std::string normal = where.home + "/normal.qlo";
        {
            CQuilloDocument doc;
            doc.GetDocRoot()->GetPageAt(0)->PushBackItem(CLuRectItem::New());
            wxFileOutputStream out(wxString::FromUTF8(normal));
            doc.WriteRoot(out);
        }

        CQuilloLaunch program(kQuilloProgram, where);
        ASSERT_TRUE(program.Start({normal}));
        const unsigned long box = program.WaitWindow(kMessageTitle);
        ASSERT_TRUE(box) << "the program says the file was set aside";
        if (c.screenshot)
            quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
        EXPECT_LT(quillo_test::PeakKibibytes(program.Pid()), 400L * 1024) << "KiB";
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(fs::file_size(keptAs), size);
        if (!c.sparseSize) {
            EXPECT_EQ(ReadBytes(keptAs), c.bytes);
        }
        program.Keys(box, "Return");
        const unsigned long window = program.WaitWindow(DocumentWindowTitle("normal"));
        ASSERT_TRUE(window) << "the program goes on to its document";
        // With the default settings comes the first start's question about the update check;
        // it is declined, and then no message is left.
        const unsigned long question = program.WaitWindow(kMessageTitle);
        ASSERT_TRUE(question) << "the defaults ask the first start's question";
        program.Keys(question, "Escape");
        ASSERT_TRUE(program.WaitIdle());
        EXPECT_FALSE(program.HasWindow(kMessageTitle)) << "one message about the file";

        // Quitting saves the configuration: a new file at the old name, the set-aside one as it
        // was, and none of the toolkit's own complaints on the way.
        program.Keys(window, "ctrl+q");
        EXPECT_EQ(program.WaitExit(quillo_test::kProgramWaitMilliseconds), 0);
        EXPECT_TRUE(fs::exists(file));
        const std::string saved = ReadBytes(file);
        EXPECT_NE(saved.find("normal.qlo"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("nowhere"), std::string::npos) << saved;
        EXPECT_NE(saved.find("\ncheck\\ updates=0"), std::string::npos) << "the question was declined: " << saved;
        EXPECT_EQ(fs::file_size(keptAs), size);
        if (!c.sparseSize) {
            EXPECT_EQ(ReadBytes(keptAs), c.bytes);
        }
        EXPECT_FALSE(fs::exists(fs::path(where.config) / "Quillo3.conf.bad-2"));
        // The toolkit's complaint about a line it cannot read (the player's own log may say
        // "expected" about other things).
        EXPECT_EQ(program.Stderr().find("'=' expected"), std::string::npos) << program.Stderr();
        EXPECT_EQ(program.Stderr().find("Quillo3.conf"), std::string::npos) << program.Stderr();
    }
}

// A folder, a link to /dev/null, a pipe or a link leading nowhere in the settings file's place,
// or a configuration folder that is a file, got no word; at Ctrl+Q the toolkit's "Failed to
// update user configuration file." came, the program stayed, and a new file was left in the
// folder each time, or the link was replaced by a file everyone could write. A file of exactly
// the largest size read grew past it at quit and was set aside at the next start.
TEST_F(ConfigFileProgram, AnythingButARegularFileOrSettingsThatCannotBeSavedAreToldOnceAndTheProgramQuits)
{
    const std::string seeded = "[Preferences]\nask check updates=0\n";
    std::string full = seeded + "# ";
    full += std::string((1u << 20) - full.size() - 1, 'x') + "\n";
    enum EWhen { at_start, at_quit };
    const struct {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& file)> make;
        EWhen told;
        rlim_t sizeLimitAtQuit;  // the running program's file-size limit before Ctrl+Q, when not 0
        const char* screenshot;
    } cases[] = {
        {"a folder",
         [](const fs::path&, const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file / "inside");
         },
         at_start, 0, "ConfigFileLeftAlone.png"},
        {"a link to /dev/null",
         [](const fs::path&, const fs::path& file) {
             fs::remove(file);
             fs::create_symlink("/dev/null", file);
         },
         at_start, 0, nullptr},
        {"a pipe",
         [](const fs::path&, const fs::path& file) {
             fs::remove(file);
             ::mkfifo(file.c_str(), 0644);
         },
         at_start, 0, nullptr},
        {"a link that leads nowhere",
         [](const fs::path& folder, const fs::path& file) {
             fs::remove(file);
             fs::create_symlink(folder / "gone.conf", file);
         },
         at_start, 0, nullptr},
        {"a configuration folder that is a regular file",
         [](const fs::path& folder, const fs::path&) {
             fs::remove_all(folder);
             std::ofstream(folder) << "a file, no folder";
         },
         at_start, 0, nullptr},
        {"a disk that takes no more as the program quits", [](const fs::path&, const fs::path&) {}, at_quit, 16,
         "ConfigFileNotSaved.png"},
        {"a file of the largest size read",
         [&](const fs::path&, const fs::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << full;
         },
         at_quit, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SLaunchFolders where;
        const fs::path folder = where.config;
        const fs::path file = folder / "Quillo3.conf";
        c.make(folder, file);
        // The configuration folder's entries, or the file in the folder's place.
        const auto snapshot = [&](std::vector<std::string>* writable = nullptr) {
            if (fs::is_directory(folder))
                return Listing(folder, writable);
            std::vector<std::string> lines = Listing(folder.parent_path(), writable);
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.rfind("config ", 0) != 0; }),
                        lines.end());
            lines.push_back(ReadBytes(folder));
            return lines;
        };
        const std::vector<std::string> before = snapshot();
        const std::string normal = where.home + "/normal.qlo";
        WriteNormalDocument(normal);

        CQuilloLaunch program(kQuilloProgram, where);
        ASSERT_TRUE(program.Start({normal}));
        if (c.told == at_start) {
            const unsigned long box = program.WaitWindow(kMessageTitle);
            ASSERT_TRUE(box) << "the program says it keeps no settings";
            if (c.screenshot)
                quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
            program.Keys(box, "Return");
        }
        const unsigned long window = program.WaitWindow(DocumentWindowTitle("normal"));
        ASSERT_TRUE(window) << "the program goes on to its document";
        if (c.told == at_start) {
            // The defaults ask the first start's question about the update check.
            const unsigned long question = program.WaitWindow(kMessageTitle);
            ASSERT_TRUE(question) << "the defaults ask the first start's question";
            program.Keys(question, "Escape");
            ASSERT_TRUE(program.WaitIdle());
        }
        EXPECT_FALSE(program.HasWindow(kMessageTitle)) << "one message";
        if (c.sizeLimitAtQuit) {
            rlimit limit{c.sizeLimitAtQuit, c.sizeLimitAtQuit};
            ASSERT_EQ(::prlimit(program.Pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
        }

        program.Keys(window, "ctrl+q");
        if (c.told == at_quit) {
            const unsigned long box = program.WaitWindow(kMessageTitle);
            ASSERT_TRUE(box) << "the program says the settings were not saved";
            if (c.screenshot)
                quillo_test::SaveScreenArea(wxRect(0, 0, 1000, 700), c.screenshot);
            program.Keys(box, "Return");
        }
        EXPECT_EQ(program.WaitExit(quillo_test::kProgramWaitMilliseconds), 0) << "the program quits";
        std::vector<std::string> writable;
        EXPECT_EQ(snapshot(&writable), before) << "left as it was, nothing beside it";
        EXPECT_EQ(writable, std::vector<std::string>{}) << "no file others may write";
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_EQ(program.Stderr().find("configuration file"), std::string::npos) << program.Stderr();

        if (c.told == at_quit) {
            // The next start reads the file as it was, without a word.
            CQuilloLaunch again(kQuilloProgram, where);
            ASSERT_TRUE(again.Start({normal}));
            ASSERT_TRUE(again.WaitWindow(DocumentWindowTitle("normal")));
            EXPECT_FALSE(again.HasWindow(kMessageTitle)) << "nothing set aside, no question";
            EXPECT_FALSE(fs::exists(folder / "Quillo3.conf.bad-1"));
            again.Kill();
        }
    }
}
