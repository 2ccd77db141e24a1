// The Quillo program started over a configuration file it cannot use (100 MB, cut, binary): it
// says so once, sets the file aside whole, goes on with its defaults and saves a fresh one.

#include "document/QuilloDocument.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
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
        EXPECT_EQ(program.Stderr().find("expected"), std::string::npos) << program.Stderr();
        EXPECT_EQ(program.Stderr().find("Quillo3.conf"), std::string::npos) << program.Stderr();
    }
}
