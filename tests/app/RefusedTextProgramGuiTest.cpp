// The Quillo program itself, started on a page of 4,096 different letters: New Text's OK is
// refused with the reason over the dialog, which stays open with the typed text until cancelled.

#include "document/QuilloDocument.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "ProgramScreenKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"

#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/wfstream.h>

namespace refused_text_program_gui_test {

using quillo_test::CommandOutput;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kMessageTitle;
using quillo_test::kQuilloProgram;
using quillo_test::SLaunchFolders;

// The New Text dialog's title.
const char* const kNewTextTitle = "^New - Texts$";

// A 640 x 480 document whose page shows 4,096 different letters: one text of the letter "A" at
// 8 pixels in 4,096 colours, laid out 64 to a row.
void WriteFullPage(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(640, 480));
    auto text = CLuTextItem::New();
    for (int i = 0; i < 4096; ++i) {
        auto letter = CLuLetter::New();
        letter->Set(NPropId::ip_LetterCharCode, int('A'));
        letter->Set(NPropId::ip_LetterFontName, "DejaVu Sans");
        letter->Set(NPropId::ip_LetterFontHeight, 8);
        // Multiplying by an odd number gives each colour once.
        letter->Set(NPropId::ip_ForeColor, static_cast<int>(0xFF000000u | ((unsigned(i) * 4099u) & 0xFFFFFFu)));
        letter->Set(NPropId::ip_PositionF_X, (i % 64) * 6.0);
        letter->Set(NPropId::ip_PositionF_Y, (i / 64) * 7.0);
        text->PushBackLetter(letter);
    }
    text->Set(NPropId::ip_OrgSizeF_X, 384.0);
    text->Set(NPropId::ip_OrgSizeF_Y, 448.0);
    text->Set(NPropId::ip_PositionF_X, 320.0);
    text->Set(NPropId::ip_PositionF_Y, 240.0);
    root->GetPageAt(0)->PushBackItem(text);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

// The window's height as the display gives it; 0 when unknown.
int WindowHeight(unsigned long window)
{
    std::istringstream lines(CommandOutput("xdotool getwindowgeometry --shell " + std::to_string(window)));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("HEIGHT=", 0) == 0)
            return std::stoi(line.substr(7));
    return 0;
}

class RefusedTextProgram : public quillo_test::CGuiTest {};

TEST_F(RefusedTextProgram, NewTextOnAPageOf4096LettersIsRefusedOverItsDialogWhichKeepsTheTypedText)
{
    SLaunchFolders folders;
    const std::string path = folders.home + "/letters.qlo";
    WriteFullPage(path);
    CQuilloLaunch program(kQuilloProgram, folders);
    ASSERT_TRUE(program.Start({path}));
    const unsigned long window = program.WaitWindow(DocumentWindowTitle("letters"));
    ASSERT_TRUE(window) << program.Stderr();

    // Items > New > Text (the eighth entry); the contents take the keyboard.
    program.WalkMenu(window, "Right Right Right Right Down Right Down Down Down Down Down Down Down Return");
    const unsigned long dialog = program.WaitWindow(kNewTextTitle);
    ASSERT_TRUE(dialog) << program.Stderr();
    program.Type(dialog, "Hi");
    // OK is the last button of the bottom row, right.
    const int height = WindowHeight(dialog);
    ASSERT_GT(height, 40);
    program.Click(dialog, -56, height - 24);

    const unsigned long box = program.WaitWindow(kMessageTitle);
    ASSERT_TRUE(box) << program.Stderr();
    EXPECT_TRUE(program.HasWindow(kNewTextTitle));
    EXPECT_TRUE(quillo_test::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "program-new-text-refused.png"));

    // The box answered, the dialog is still there with "Hi": raised for the screenshot (the test
    // display has no window manager to keep it above the document window), and its text copied
    // to the clipboard.
    program.Keys(box, "Return");
    program.WaitIdle();
    EXPECT_FALSE(program.HasWindow(kMessageTitle));
    ASSERT_TRUE(program.HasWindow(kNewTextTitle));
    program.Xdotool("windowraise " + std::to_string(dialog));
    EXPECT_TRUE(quillo_test::SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "program-new-text-kept.png"));
    // The contents take the keyboard again once clicked (the box's answer left it on OK).
    program.Click(dialog, 300, 120);
    program.Keys(dialog, "ctrl+a ctrl+c");
    wxString copied;
    quillo_test::PumpEventsUntil(
        [&] {
            wxClipboardLocker locker;
            wxTextDataObject text;
            if (!!locker && wxTheClipboard->GetData(text))
                copied = text.GetText();
            return copied == "Hi";
        },
        quillo_test::kProgramWaitMilliseconds);
    EXPECT_EQ(copied, "Hi");

    // Cancelled, the dialog goes and the program goes on.
    program.Keys(dialog, "Escape");
    program.WaitIdle();
    EXPECT_FALSE(program.HasWindow(kNewTextTitle));
    EXPECT_TRUE(program.Running());
    std::cout << "peak resident memory of the program: " << quillo_test::PeakKibibytes(program.Pid()) << " KiB"
              << std::endl;
}

}  // namespace refused_text_program_gui_test
