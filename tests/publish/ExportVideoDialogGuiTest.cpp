// The Export Video dialog on the display: its bit-rate range, the extension rule, the refused
// characters, the OK button's state (a folder is no file name), the overwrite question and the
// write checks with their folder and reason.

#include "document/QuilloDocument.h"
#include "publish/video/ExportVideoDialog.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/textctrl.h>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

const wxString kSixCharacters = "Character \\'\"#%& cannot be used for a file name.";

class ExportVideoDialogGui : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        folder = fs::temp_directory_path() / ("quillo-export-dialog-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        frame = new wxFrame(nullptr, wxID_ANY, "Export parent");
        frame->Show();
        seams.messageBox = [this](const wxString& text, long style) {
            messages.push_back(text);
            return (style & wxYES_NO) ? answer : wxOK;
        };
        seams.bell = [this] { ++bells; };
        seams.writeRefusal = [this](const wxString&) { return writable ? wxString() : wxSysErrorMsgStr(EACCES); };
        const auto probe = SExportVideoSeams::Defaults().probeWrite;
        seams.probeWrite = [this, probe](const wxString& path) {
            probed.push_back(path);
            return probe(path);
        };
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpEvents(20);
        fs::remove_all(folder);
        CGuiTest::TearDown();
    }

    wxString In(const std::string& name) const { return wxString::FromUTF8((folder / name).string()); }

    // Opens the dialog at the path, runs the steps inside it, then cancels it when it is still
    // open; answers whether it ended with OK, and the dialog's results through the pointers.
    bool Run(const wxString& path, const std::function<void(CExportVideoDialog&)>& steps, int* bitRate = nullptr,
             wxString* chosen = nullptr)
    {
        CExportVideoDialog dialog(frame, "Export Video", seams);
        dialog.CreateControl(wxFileName(path).GetPath(), wxFileName(path).GetFullName(),
                             "Video file|*.wmv;*.mov|Windows Media Player (*.wmv)|*.wmv|QuickTime (*.mov)|*.mov");
        CWhileModal inside([&](wxDialog*) {
            steps(dialog);
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        const bool ok = dialog.ShowModal() == wxID_OK;
        if (bitRate)
            *bitRate = dialog.GetBitRate();
        if (chosen)
            *chosen = dialog.GetFilename(true);
        return ok;
    }

    static void SetBitRate(CExportVideoDialog& dialog, const wxString& text)
    {
        static_cast<wxTextCtrl*>(dialog.FindWindow(CExportVideoDialog::kBitRateId))->ChangeValue(text);
    }

    SExportVideoSeams seams;
    std::vector<wxString> messages, probed;
    int bells = 0;
    int answer = wxYES;
    bool writable = true;
    fs::path folder;
    wxFrame* frame = nullptr;
};

TEST_F(ExportVideoDialogGui, BitRatesOutside1To10000kbpsAreRefusedAndTheEndsAccepted)
{
    for (const char* text : {"0", "10001", "abc", "-5", ""}) {
        messages.clear();
        bool stayed = false;
        wxString selected;
        EXPECT_FALSE(Run(In("clip.mov"), [&](CExportVideoDialog& dialog) {
            SetBitRate(dialog, text);
            PressButton(&dialog, wxID_OK);
            stayed = dialog.IsModal();
            selected =
                static_cast<wxTextCtrl*>(dialog.FindWindow(CExportVideoDialog::kBitRateId))->GetStringSelection();
        })) << text;
        EXPECT_TRUE(stayed) << text;
        EXPECT_EQ(selected, text) << "the whole text is selected for correction";
        EXPECT_EQ(messages, std::vector<wxString>{"Valid values are 1 through 10000"}) << text;
    }
    struct SCase {
        const char* text;
        int bitsPerSecond;
    };
    for (const SCase c : {SCase{"1", 1000}, SCase{"10000", 10000000}, SCase{" 800 ", 800000}}) {
        int bitRate = 0;
        EXPECT_TRUE(Run(
            In("clip.mov"),
            [&](CExportVideoDialog& dialog) {
                SetBitRate(dialog, c.text);
                PressButton(&dialog, wxID_OK);
            },
            &bitRate))
            << c.text;
        EXPECT_EQ(bitRate, c.bitsPerSecond) << c.text;
    }
    // Cancel keeps the starting rate; the field starts at 1500 kbps.
    int bitRate = 0;
    wxString shown;
    EXPECT_FALSE(Run(
        In("clip.mov"),
        [&](CExportVideoDialog& dialog) {
            shown = static_cast<wxTextCtrl*>(dialog.FindWindow(CExportVideoDialog::kBitRateId))->GetValue();
            SetBitRate(dialog, "99");
        },
        &bitRate));
    EXPECT_EQ(shown, "1500");
    EXPECT_EQ(bitRate, 1500000);
}

// The picker's text box starts with room for few characters; a longer proposed path was once
// refused whole and the box stayed empty while OK still wrote to the path it did not show.
TEST_F(ExportVideoDialogGui, TheBoxShowsTheWholeProposedPathHoweverLong)
{
    for (const size_t nameLength : {1u, 40u, 200u, 700u}) {
        const wxString path = In(std::string(nameLength, 'n') + ".mov");
        wxString box;
        bool ok = false;
        Run(path, [&](CExportVideoDialog& dialog) {
            PumpEvents(100);
            box = dialog.GetPicker()->GetTextCtrl()->GetValue();
            ok = dialog.FindWindow(wxID_OK)->IsEnabled();
            if (nameLength == 40)
                SaveScreenshot(&dialog, "export-video-dialog-long-path.png");
        });
        EXPECT_EQ(box, path) << path.length() << " characters";
        EXPECT_TRUE(ok);
    }
}

TEST_F(ExportVideoDialogGui, OnlyWmvAndMovExtensionsAreKeptAnythingElseBecomesMov)
{
    CExportVideoDialog dialog(frame, "Export Video", seams);
    dialog.CreateControl(wxString::FromUTF8(folder.string()), "clip.mov", "*.mov");
    struct SCase {
        const char* picked;
        const char* name;
    };
    for (const SCase c : {SCase{"x.WMV", "x.WMV"}, SCase{"x.wmv", "x.wmv"}, SCase{"x.Mov", "x.Mov"},
                          SCase{"x", "x.mov"}, SCase{"x.avi", "x.mov"}, SCase{"x.wmv.avi", "x.wmv.mov"}}) {
        dialog.GetPicker()->SetPath(In(c.picked));
        EXPECT_EQ(dialog.GetFilename(false), c.name) << c.picked;
        EXPECT_EQ(dialog.GetFilename(true), In(c.name)) << c.picked;
    }
}

TEST_F(ExportVideoDialogGui, AnAmpersandIsRefusedWhenTypedAndAgainOnOK)
{
    bool stayed = false;
    EXPECT_FALSE(Run(In("clip.mov"), [&](CExportVideoDialog& dialog) {
        // Typed into the picker's text field: warned at once.
        dialog.GetPicker()->GetTextCtrl()->SetValue(In("rock&roll.mov"));
        PumpEvents(50);
        EXPECT_EQ(messages, std::vector<wxString>{kSixCharacters});
        messages.clear();
        PressButton(&dialog, wxID_OK);
        stayed = dialog.IsModal();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages, std::vector<wxString>{kSixCharacters});
    EXPECT_EQ(bells, 2);
    EXPECT_TRUE(probed.empty());
}

// An existing folder typed without its final "/" once kept OK enabled and wrote "<folder>.mov"
// beside the folder without a word.
TEST_F(ExportVideoDialogGui, OKIsEnabledOnlyWhileThePathEndsInAFileNameNotAFolder)
{
    fs::create_directories(folder / "videos");
    fs::create_symlink(folder / "videos", folder / "link-to-videos");
    const struct {
        wxString path;
        bool enabled;
    } cases[] = {
        {"", false},
        {In(""), false},  // a folder alone
        {"/", false},
        {In("clip.wmv"), true},
        {In("clip"), true},
        {In("videos"), false},          // an existing folder without the final "/"
        {"videos", false},              // the same, named inside the proposed folder
        {In("link-to-videos"), false},  // a link to a folder is a folder
        {"/tmp", false},
        {In("videos/clip"), true},
        {In("missing"), true},  // no such folder: a file name
    };
    Run(In("clip.mov"), [&](CExportVideoDialog& dialog) {
        for (const auto& c : cases) {
            dialog.GetPicker()->GetTextCtrl()->SetValue(c.path);
            PumpEvents(100);
            EXPECT_EQ(dialog.FindWindow(wxID_OK)->IsEnabled(), c.enabled) << c.path;
            if (c.path == "/")
                SaveScreenshot(&dialog, "export-video-dialog-no-file-name.png");
            if (c.path == In("videos"))
                SaveScreenshot(&dialog, "export-video-dialog-folder.png");
        }
        SaveScreenshot(&dialog, "export-video-dialog.png");
        // Return can reach the button before its state follows the box: nothing happens then,
        // and nothing is written beside the folder.
        for (const wxString& notAFile : {In(""), In("videos")}) {
            dialog.GetPicker()->SetPath(notAFile);
            PressButton(&dialog, wxID_OK);
            EXPECT_TRUE(dialog.IsModal()) << notAFile;
        }
    });
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(probed.empty());
    EXPECT_FALSE(fs::exists(folder / "videos.mov"));
    EXPECT_TRUE(fs::is_empty(folder / "videos"));
}

// A bare name typed into the box lands in the proposed folder, never in the folder the program
// happens to run in.
TEST_F(ExportVideoDialogGui, ABareNameGoesIntoTheProposedFolder)
{
    wxString chosen;
    EXPECT_TRUE(Run(
        In("clip.mov"),
        [](CExportVideoDialog& dialog) {
            dialog.GetPicker()->GetTextCtrl()->SetValue("bare");
            PumpEvents(50);
            PressButton(&dialog, wxID_OK);
        },
        nullptr, &chosen));
    EXPECT_EQ(chosen, In("bare.mov"));
    EXPECT_EQ(probed, std::vector<wxString>{In("bare.mov")});
}

TEST_F(ExportVideoDialogGui, AnExistingFileIsReplacedOnlyAfterYesAndOnlyWhenWritable)
{
    std::ofstream(folder / "old.mov") << "an older video";
    const wxString question = "[old.mov] already exists.\nOverwrite?";
    struct SCase {
        int answer;
        bool writable;
        bool ends;
        std::vector<wxString> messages;
    };
    const SCase cases[] = {
        {wxNO, true, false, {question}},
        // Tests run as root, who may write any file: the seam says this one cannot be.
        {wxYES,
         false,
         false,
         {question, "Can't write to [old.mov].\nCould not write [" + In("old.mov") + "]: " + wxSysErrorMsgStr(EACCES)}},
        {wxYES, true, true, {question}},
    };
    for (const SCase& c : cases) {
        answer = c.answer;
        writable = c.writable;
        messages.clear();
        EXPECT_EQ(Run(In("old.mov"), [](CExportVideoDialog& dialog) { PressButton(&dialog, wxID_OK); }), c.ends);
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(probed.empty()) << "an existing file is not probed";
    }
    std::ifstream in(folder / "old.mov");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older video");
}

// A file that cannot be made was once refused with its name alone; the message now says where
// it lies and the system's reason, as publish does.
TEST_F(ExportVideoDialogGui, ANewFileMustBeCreatableAndTheRefusalSaysWhereAndWhy)
{
    // A folder path that is a regular file, or a folder that does not exist: the probe cannot
    // create the file, and the dialog stays open. (Tests run as root: an unwritable folder is a
    // regular file in its place.)
    std::ofstream(folder / "plain-file") << "x";
    const struct {
        const char* place;
        int reason;
    } cases[] = {{"plain-file/clip.mov", ENOTDIR}, {"missing/clip.mov", ENOENT}};
    for (const auto& c : cases) {
        messages.clear();
        bells = 0;
        bool stayed = false;
        EXPECT_FALSE(Run(In(c.place), [&](CExportVideoDialog& dialog) {
            PressButton(&dialog, wxID_OK);
            stayed = dialog.IsModal();
        })) << c.place;
        EXPECT_TRUE(stayed) << c.place;
        const wxString expected =
            "Can't write to [clip.mov].\nCould not write [" + In(c.place) + "]: " + wxSysErrorMsgStr(c.reason);
        EXPECT_EQ(messages, std::vector<wxString>{expected}) << c.place;
        EXPECT_EQ(bells, 1) << c.place;
    }
    EXPECT_TRUE(fs::is_regular_file(folder / "plain-file"));
    EXPECT_FALSE(fs::exists(folder / "missing"));

    messages.clear();
    probed.clear();
    wxString chosen;
    EXPECT_TRUE(Run(
        In("new"), [](CExportVideoDialog& dialog) { PressButton(&dialog, wxID_OK); }, nullptr, &chosen));
    EXPECT_EQ(chosen, In("new.mov"));
    EXPECT_EQ(probed, std::vector<wxString>{In("new.mov")});
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(folder / "new.mov"));
}

// The Export Video command with no remembered folder proposes the document's own folder and
// name, or the user's home folder for a document never saved (with the made-up name a new
// document carries, when it has one): never the root or the program's current folder.
TEST_F(ExportVideoDialogGui, WithoutARememberedFolderTheDocumentsFolderOrTheHomeIsProposed)
{
    CScratchDir scratch;
    fs::create_directories(scratch / "home");
    fs::create_directories(scratch / "work");
    const CScopedEnvironment userHome("HOME", (scratch / "home").string());
    const CScopedEnvironment config("XDG_CONFIG_HOME", (scratch / "config").string());
    delete wxConfigBase::Set(nullptr);
    const struct {
        std::string document;
        bool saved;
        std::string proposed;
    } cases[] = {
        {"", false, (scratch / "home").string() + "/"},
        {"unnamed1.qlo", false, (scratch / "home" / "unnamed1.mov").string()},
        {(scratch / "work" / "show.qlo").string(), true, (scratch / "work" / "show.mov").string()},
    };
    for (const auto& c : cases) {
        CQuilloDocument document;
        document.SetFilename(wxString::FromUTF8(c.document));
        document.SetDocumentSaved(c.saved);
        wxString shown, typed;
        bool ok = true;
        CWhileModal inside([&](wxDialog* dialog) {
            auto* picker = static_cast<wxFilePickerCtrl*>(dialog->FindWindow(CExportVideoDialog::kPickerId));
            shown = picker->GetPath();
            typed = picker->GetTextCtrl()->GetValue();
            PumpEvents(50);
            ok = dialog->FindWindow(wxID_OK)->IsEnabled();
            dialog->EndModal(wxID_CANCEL);
        });
        wxString path;
        int bitRate = 0;
        EXPECT_FALSE(AskVideoExport(frame, &document, &path, &bitRate, seams));
        EXPECT_EQ(shown, wxString::FromUTF8(c.proposed)) << c.document;
        EXPECT_EQ(typed, shown) << "the box shows the whole path";
        EXPECT_EQ(ok, !c.document.empty()) << c.document;
    }
    delete wxConfigBase::Set(nullptr);
}

}  // namespace
