// A refused addition keeps what the user entered: the text and dynamic text dialogs the document
// refuses stay open with their entry, and Image… opens its chooser again at the refused file.

#include "ViewTestKit.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/DocumentBytes.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"
#include "toolbox/WxFormat.h"
#include "view/dialogs/NewDynamicTextDialog.h"
#include "view/dialogs/NewTextDialog.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

using namespace quillo_test;

namespace refused_entry_test {

// A text of the letter "A" in the colours first ... first + count - 1: as many different letters.
std::shared_ptr<CLuTextItem> Coloured(int count, int first, const char* title)
{
    auto text = CLuTextItem::New();
    text->Set(NPropId::ip_Title, title);
    for (int i = 0; i < count; ++i) {
        auto letter = CLuLetter::New();
        letter->Set(NPropId::ip_LetterCharCode, int('A'));
        letter->Set(NPropId::ip_ForeColor, first + i);
        text->PushBackLetter(letter);
    }
    return text;
}

std::string Characters(const CLuTextItem& text)
{
    std::string characters;
    for (int l = 0; l < text.GetLetterCount(); ++l)
        characters += static_cast<char>(text.GetLetterAt(l)->Get(NPropId::ip_LetterCharCode));
    return characters;
}

// Prompts that keep the window each message was shown over.
class CRecordingPrompts : public CAnsweringPrompts {
public:
    void ShowMessage(wxWindow* parent, const wxString& text) override
    {
        over.push_back(parent);
        CAnsweringPrompts::ShowMessage(parent, text);
    }
    std::vector<wxWindow*> over;
};

class RefusedEntryTest : public CViewTest {
protected:
    void SetUp() override
    {
        CViewTest::SetUp();
        if (HasFatalFailure())
            return;
        d.view->SetPrompts(&recording);
        SelectRows({});
    }
    size_t Commands() const { return d.doc->GetCommandProcessor()->GetCommands().size(); }

    CRecordingPrompts recording;
};

// What the user sees after OK was pressed on the refused entry.
struct SAtRefusal {
    bool shown = false;  // the dialog was on screen
    bool open = false;   // and still runs after the refusal
    wxString entry;
    std::vector<std::string> messages;
    bool overTheDialog = false;
    int items = -1;
    size_t commands = 0;
    std::string bytes;
};

// On a page of 4,095 different letters, "Hi" typed in New Text, or in Edit text string over a
// text of one more, would show 4,097: OK rings the bell and shows why over the dialog, which
// stays open with "Hi", and nothing changes. "H" typed instead (4,096) is then taken by the
// same OK; Cancel leaves the page as it was.
TEST_F(RefusedEntryTest, ATextDialogThatThePagesLettersRefuseStaysOpenWithTheEntryUntilChangedOrCancelled)
{
    const struct {
        const char* what;
        int command;
        bool edit;
        bool change;  // else cancel
    } cases[] = {
        {"New Text, then changed", cid_item_newtext, false, true},
        {"New Text, then cancelled", cid_item_newtext, false, false},
        {"Edit text string, then changed", cid_item_edit_text, true, true},
        {"Edit text string, then cancelled", cid_item_edit_text, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (page->GetItemCount() > 0)
            page->RemoveItem(page->GetItemAt(0));
        if (c.edit)
            page->PushBackItem(Coloured(1, 9000, "edited"));
        page->PushBackItem(Coloured(4095, 0, "full"));
        if (c.edit)
            SelectRows({{0}});
        else
            SelectRows({});
        d.doc->Modify(false);
        const std::string before = RootBytes(*d.doc);
        const size_t commands = Commands();
        const int bells = recording.bells;
        recording.messages.clear();
        recording.over.clear();

        SAtRefusal seen;
        CWhileModal user([&](wxDialog* dialog) {
            auto* text = dynamic_cast<CTextDialogBase2*>(dialog);
            if (!text) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            seen.shown = text->IsShownOnScreen();
            text->GetContents()->SelectAll();
            text->GetContents()->WriteText("Hi");
            PressButton(text, wxID_OK);
            seen.open = text->IsModal();
            seen.entry = text->GetContents()->GetValue();
            seen.messages = recording.messages;
            seen.overTheDialog = recording.over.size() == 1 && recording.over[0] == text;
            seen.items = page->GetItemCount();
            seen.commands = Commands();
            seen.bytes = RootBytes(*d.doc);
            if (c.change) {
                text->GetContents()->SelectAll();
                text->GetContents()->WriteText("H");
                PressButton(text, wxID_OK);
            } else {
                PressButton(text, wxID_CANCEL);
            }
        });
        SendMenu(*d.view, c.command);

        ASSERT_EQ(user.opened.size(), 1u);
        EXPECT_TRUE(seen.shown);
        EXPECT_TRUE(seen.open);
        EXPECT_EQ(seen.entry, "Hi");
        ASSERT_EQ(seen.messages.size(), 1u);
        EXPECT_EQ(seen.messages[0], CQuilloDocument::LettersNotDoneText().utf8_string());
        EXPECT_TRUE(seen.overTheDialog);
        EXPECT_EQ(recording.bells, bells + 1);
        EXPECT_EQ(seen.items, c.edit ? 2 : 1);
        EXPECT_EQ(seen.commands, commands);
        EXPECT_TRUE(seen.bytes == before);

        EXPECT_EQ(recording.messages.size(), 1u);
        EXPECT_EQ(d.view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
        if (!c.change) {
            EXPECT_TRUE(RootBytes(*d.doc) == before);
            EXPECT_EQ(Commands(), commands);
            EXPECT_FALSE(d.doc->IsModified());
            continue;
        }
        // Taken: one more undo step, the typed "H" on the page (the newest item comes first).
        EXPECT_EQ(Commands(), commands + 1);
        ASSERT_EQ(page->GetItemCount(), 2);
        const auto taken = std::dynamic_pointer_cast<CLuTextItem>(page->GetItemAt(0));
        ASSERT_TRUE(taken);
        EXPECT_EQ(Characters(*taken), "H");
        const auto* done =
            dynamic_cast<const NLuCommand::CCommandBase*>(d.doc->GetCommandProcessor()->GetCurrentCommand());
        ASSERT_TRUE(done);
        EXPECT_EQ(done->GetCmdId(), c.command);
    }
}

// The dynamic text dialogs, new and edited, offer the field to the taker on OK: one it refuses
// leaves the dialog open with the variable's name, bold and italic as the user set them; the
// next OK offers it again, and Cancel gives nothing.
TEST(RefusedDynamicText, ADynamicTextDialogWhoseFieldIsRefusedStaysOpenAsTheUserSetIt)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "dynamic text parent", wxPoint(0, 0), wxSize(300, 200));
    frame->Show();
    auto existing = CLuDynamicTextItem::New();
    existing->Set(NPropId::ip_DynVarName, "old");
    existing->Set(NPropId::ip_DynVarType, 0);
    auto letter = CLuLetter::New();
    existing->SetLetter(letter);
    const struct {
        const char* what;
        bool edit;
        bool change;
    } cases[] = {
        {"New - plain variable, then taken", false, true},
        {"New - plain variable, then cancelled", false, false},
        {"Edit - plain variable, then taken", true, true},
        {"Edit - plain variable, then cancelled", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> offered;
        bool openAfterRefusal = false, boldKept = false, italicKept = false;
        wxString nameKept;
        CWhileModal user([&](wxDialog* dialog) {
            auto* fields = dynamic_cast<CDynamicTextDialogBase*>(dialog);
            if (!fields || !fields->GetVarNameField()) {
                dialog->EndModal(wxID_CANCEL);
                return;
            }
            fields->GetVarNameField()->SetValue("score");
            fields->GetBoldBox()->Set3StateValue(wxCHK_CHECKED);
            fields->GetItalicBox()->Set3StateValue(wxCHK_CHECKED);
            PressButton(fields, wxID_OK);
            openAfterRefusal = fields->IsModal();
            nameKept = fields->GetVarNameField()->GetValue();
            boldKept = fields->GetBoldBox()->Get3StateValue() == wxCHK_CHECKED;
            italicKept = fields->GetItalicBox()->Get3StateValue() == wxCHK_CHECKED;
            PressButton(fields, c.change ? wxID_OK : wxID_CANCEL);
        });
        // Refuses the first field offered and takes the next.
        const NTakenOnOk::Taker<CLuDynamicTextItem> take = [&](const std::shared_ptr<CLuDynamicTextItem>& field,
                                                               wxWindow& dialog) {
            EXPECT_TRUE(dialog.IsShownOnScreen());
            offered.push_back(field->Get(NPropId::ip_DynVarName));
            return offered.size() > 1;
        };
        const auto answer = c.edit ? NNewDynamicTextDialog::DoDialog(frame, existing, DefaultModalRunner(), take)
                                   : NNewDynamicTextDialog::DoDialog(frame, 0, DefaultModalRunner(), take);
        ASSERT_EQ(user.opened.size(), 1u);
        EXPECT_TRUE(openAfterRefusal);
        EXPECT_EQ(nameKept, "score");
        EXPECT_TRUE(boldKept);
        EXPECT_TRUE(italicKept);
        if (c.change) {
            ASSERT_EQ(offered.size(), 2u);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->Get(NPropId::ip_DynVarName), "score");
            EXPECT_EQ(answer->GetLetter()->Get(NPropId::ip_LetterFontStyle), 3);
        } else {
            EXPECT_EQ(offered.size(), 1u);
            EXPECT_FALSE(answer);
        }
    }
    EXPECT_EQ(existing->Get(NPropId::ip_DynVarName), "old");
    frame->Destroy();
    PumpEvents(20);
}

// The document at a picture budget of 64 x 64 holds a picture of 48 x 48. Image… with another
// of 48 x 48 is refused with the budget's message, and the chooser opens again at that file;
// choosing one of 8 x 8 there adds it, cancelling adds nothing. Files taken stay added.
TEST_F(RefusedEntryTest, ImageRefusedByThePictureBudgetOpensTheChooserAgainAtTheRefusedFile)
{
    const CLuArchive::CScopedPictureBudget budget(64 * 64);
    CScratchDir dir;
    auto save = [&](const char* name, int side) {
        wxImage image(side, side);
        image.SetRGB(wxRect(0, 0, side, side), 90, 120, 150);
        const wxString path = (dir / name).string();
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    };
    const wxString held = save("held.png", 48), more = save("more.png", 48), small = save("small.png", 8);
    const wxString refusal =
        lulib::wx_format(NLocDependString::msg_e_failed_to_open_file, CQuilloDocument::PicturesNotAddedText(), more);

    class CChooser : public CAnsweringPrompts {
    public:
        wxArrayString SelectFiles(wxWindow*, const wxString&, const wxString&, const wxString& startAt) override
        {
            asked.push_back(startAt);
            if (answers.empty())
                return {};
            wxArrayString next = answers.front();
            answers.erase(answers.begin());
            return next;
        }
        std::vector<wxArrayString> answers;
        std::vector<wxString> asked;
    } chooser;
    d.view->SetPrompts(&chooser);

    const struct {
        const char* what;
        std::vector<wxArrayString> answers;
        std::vector<wxString> asked;  // where each chooser opened
        int items;
    } cases[] = {
        {"the refused file, then cancel", {wxArrayString(1, &more)}, {"", more}, 1},
        {"the refused file, then a smaller one", {wxArrayString(1, &more), wxArrayString(1, &small)}, {"", more}, 2},
        {"the refused file beside a smaller one, then cancel",
         {[&] {
             wxArrayString both;
             both.Add(small);
             both.Add(more);
             return both;
         }()},
         {"", more},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (page->GetItemCount() > 0)
            page->RemoveItem(page->GetItemAt(0));
        chooser.answers = {wxArrayString(1, &held)};
        chooser.asked.clear();
        SendMenu(*d.view, cid_item_newimage);
        ASSERT_EQ(page->GetItemCount(), 1);
        chooser.messages.clear();
        chooser.asked.clear();

        chooser.answers = c.answers;
        SendMenu(*d.view, cid_item_newimage);
        EXPECT_EQ(chooser.asked, c.asked);
        ASSERT_EQ(chooser.messages.size(), 1u);
        EXPECT_EQ(chooser.messages[0], refusal.utf8_string());
        EXPECT_EQ(page->GetItemCount(), c.items);
    }
}

// The chooser opened again is the toolkit's own, in the refused file's folder with that file
// chosen (the screenshot shows it).
TEST_F(RefusedEntryTest, TheToolkitsChooserOpensAgainInTheRefusedFilesFolderWithTheFileChosen)
{
    const CLuArchive::CScopedPictureBudget budget(16 * 16);
    CScratchDir dir;
    wxImage image(32, 32);
    image.SetRGB(wxRect(0, 0, 32, 32), 200, 60, 60);
    const wxString large = (dir / "too-large.png").string();
    ASSERT_TRUE(image.SaveFile(large, wxBITMAP_TYPE_PNG));

    // The first choice is answered here; the chooser opened again is the toolkit's.
    class CFirstThenToolkit : public CAnsweringPrompts {
    public:
        wxArrayString SelectFiles(wxWindow* parent, const wxString& caption, const wxString& wildcard,
                                  const wxString& startAt) override
        {
            if (startAt.empty())
                return first;
            ++toolkitChoosers;
            return IViewPrompts::SelectFiles(parent, caption, wildcard, startAt);
        }
        wxArrayString first;
        int toolkitChoosers = 0;
    } chooser;
    chooser.first.Add(large);
    d.view->SetPrompts(&chooser);

    wxString chosen, folder;
    bool shot = false;
    // The toolkit's chooser announces itself twice on opening: it is answered once.
    wxDialog* answered = nullptr;
    CWhileModal user([&](wxDialog* dialog) {
        if (dialog == answered)
            return;
        answered = dialog;
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (files) {
            // The toolkit reads the folder before it shows the file chosen.
            const auto first = [files] {
                wxArrayString paths;
                files->GetPaths(paths);
                return paths.empty() ? wxString() : paths[0];
            };
            PumpEventsUntil([&] { return first() == large; }, 10000);
            chosen = first();
            folder = files->GetDirectory();
            shot = SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "image-chooser-again.png");
        }
        dialog->EndModal(wxID_CANCEL);
    });
    SendMenu(*d.view, cid_item_newimage);
    EXPECT_EQ(chooser.toolkitChoosers, 1);
    EXPECT_EQ(chosen, large);
    EXPECT_EQ(wxFileName::DirName(folder).GetPath(), wxFileName(large).GetPath());
    EXPECT_TRUE(shot);
    ASSERT_EQ(chooser.messages.size(), 1u);
    EXPECT_EQ(page->GetItemCount(), 0);
}

// Runs the action at each of the toolkit's message boxes once the display shows it, with the
// box's window id; the box is left to the action to answer.
class CMessageBoxOnScreen : public wxModalDialogHook {
public:
    using Action = std::function<void(wxMessageDialogBase&, const std::string& window)>;
    explicit CMessageBoxOnScreen(Action action) : m_action(std::move(action))
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // Waits until the box's window is mapped (a minute at most), then lets it paint
            // before the action.
            const std::string window =
                CommandOutput("timeout 60 xdotool search --sync --onlyvisible --pid " + std::to_string(::getpid()) +
                              " --name '^" + m_box->GetCaption().utf8_string() + "$' 2>/dev/null | head -1");
            PumpEvents(100);
            m_action(*m_box, window.substr(0, window.find_first_of("\r\n")));
        });
    }
    ~CMessageBoxOnScreen() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        if ((m_box = dynamic_cast<wxMessageDialogBase*>(dialog)))
            m_timer.StartOnce(1);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    static std::string CommandOutput(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                out += buffer;
            ::pclose(pipe);
        }
        return out;
    }

    Action m_action;
    wxMessageDialogBase* m_box = nullptr;
    wxTimer m_timer;
};

// With the toolkit's message box: the refusal shows over the New Text dialog, which is still
// open behind it with the typed text, and stays so once Return answered the box (the
// screenshots show both moments).
TEST_F(RefusedEntryTest, TheRefusalShowsInAMessageBoxOverTheOpenTextDialog)
{
    page->PushBackItem(Coloured(4095, 0, "full"));
    d.view->SetPrompts(nullptr);
    wxString boxText, entry;
    bool shot = false, keptShot = false, openBehind = false, answered = false;
    CTextDialogBase2* text = nullptr;
    // The toolkit's message box never tells that it is on screen: it is looked at once the
    // display has it mapped (xdotool waits for that), and answered from there.
    CMessageBoxOnScreen box([&](wxMessageDialogBase& shown, const std::string& window) {
        boxText = shown.GetMessage();
        openBehind = text && text->IsShownOnScreen() && text->IsModal();
        entry = text ? text->GetContents()->GetValue() : wxString();
        shot = SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "new-text-refused.png");
        // The test display has no window manager to focus the box: xdotool does, then presses
        // Return there.
        answered = std::system(("xdotool windowfocus --sync " + window + " key Return").c_str()) == 0;
    });
    CWhileModal user([&](wxDialog* dialog) {
        if (dynamic_cast<wxMessageDialogBase*>(dialog))
            return;
        text = dynamic_cast<CTextDialogBase2*>(dialog);
        if (!text) {
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        text->GetContents()->SelectAll();
        text->GetContents()->WriteText("Hi");
        PressButton(text, wxID_OK);
        PumpEvents(100);
        keptShot = SaveScreenArea(wxRect(wxPoint(0, 0), wxGetDisplaySize()), "new-text-kept.png");
        PressButton(text, wxID_CANCEL);
    });
    SendMenu(*d.view, cid_item_newtext);
    EXPECT_EQ(boxText, CQuilloDocument::LettersNotDoneText());
    EXPECT_TRUE(openBehind);
    EXPECT_EQ(entry, "Hi");
    EXPECT_TRUE(shot);
    EXPECT_TRUE(keptShot);
    EXPECT_TRUE(answered);
    EXPECT_EQ(page->GetItemCount(), 1);
}

}  // namespace refused_entry_test
