// Editing in the property panel of a real document window with real mouse and keys: every
// committed edit is one undo step, nothing is written back after an undo, plain keys in a field
// stay in the field, pasted text is kept whole up to the length limit, and the saved file says so.

#include "app/AppShell.h"
#include "DocShellKit.h"
#include "app/MainFrame.h"
#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "panes/PropertyCanvas.h"
#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "view/MainView.h"
#include "widgets/ColorPickerDialog.h"
#include "widgets/LuSpinCtrl.h"

#include <filesystem>
#include <optional>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wfstream.h>

namespace property_panel_gui_test {

namespace fs = std::filesystem;
using quillo_test::PumpEvents;

namespace {

using quillo_test::NewRect;
using quillo_test::ReadDocumentFile;

// Tag ids of the rows used (the tag objects themselves are made at start-up).
const int kWidth = 0x2110;
const int kTitle = 0x2000;
const int kShowInView = 0x2010;

// Two pages; page 1 holds rectangles A and B, then folder F (number 1) holding rectangle C.
void WriteFixture(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(640, 480));
    while (root->GetPageCount() < 2) {
        auto page = CLuPage::New();
        page->Init();
        root->PushBackPage(page);
    }
    const auto page = root->GetPageAt(0);
    page->PushBackItem(NewRect(100, 100, 0xFF0000FF));
    page->PushBackItem(NewRect(300, 200, 0xFFFF0000));
    auto folder = CLuFolderItem::New();
    folder->Init();
    folder->SetSelfFolderNumber(1);
    page->PushBackItem(folder);
    auto inside = NewRect(200, 300, 0xFF00FF00);
    inside->Set(NPropId::ip_FolderNumber, 1);
    inside->Set(NPropId::ip_FolderDepth, 1);
    page->PushBackItem(inside);
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

class PropertyPanelTest : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        shell = std::make_unique<shell_test::CDocShell>();
        NAppShell::SShellSeams seams = NAppShell::Seams();
        seams.releaseCheck = [](bool) {};
        shellSeams.emplace(std::move(seams));
        folder = fs::temp_directory_path() / ("quillo-panel-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        path = (folder / "two rectangles.qlo").string();
        WriteFixture(path);
        doc = dynamic_cast<CQuilloDocument*>(shell->manager->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT));
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        frame = dynamic_cast<CMainFrame*>(view->GetFrame());
        ASSERT_TRUE(frame);
        frame->SetSize(0, 0, 1200, 900);
        frame->Show();
        PumpEvents(200);
        panel = dynamic_cast<CPropertyCanvas*>(frame->GetPropertyPanel());
        ASSERT_TRUE(panel);
        ASSERT_TRUE(Activate());
        page = view->GetSingleSelectedPage();
        ASSERT_TRUE(page);
        ASSERT_EQ(page->GetItemCount(), 4);
    }
    void TearDown() override
    {
        shell.reset();
        shellSeams.reset();
        fs::remove_all(folder);
        CGuiTest::TearDown();
    }

    // The item at the index of the first page, selected alone as a click on the stage does.
    void Select(int index)
    {
        {
            CSelectionUpdater scope(view);
            view->SingleSelectObject({{0}, {0}, {index}});
        }
        PumpEvents(100);
    }
    size_t Steps() const { return doc->GetCommandProcessor()->GetCommands().size(); }
    wxWindow* Control(int tag) const { return panel->ControlOfTag(tag); }
    // The document window made the one that has the keys, as a window manager does when a click
    // goes into a window that is not at the front; the test display has none, so a window that
    // has lost the keys gets them back only when given. True once the toolkit says so.
    bool Activate() const
    {
        if (frame->IsActive())
            return true;
        return quillo_test::FocusTopLevel(frame) &&
               quillo_test::PumpEventsUntil([this] { return frame->IsActive(); }, 5000);
    }
    // A left click at that point of the screen, the document window at the front first.
    void ClickAt(const wxPoint& screen) const
    {
        EXPECT_TRUE(Activate()) << "the document window did not take the keys";
        quillo_test::ClickAtScreen(screen);
        PumpEvents(150);
        wxUIActionSimulator().MouseMove(screen + wxPoint(0, 200));  // the next click is no double click
        PumpEvents(30);
    }
    // A click into the text of a field, near its left end; succeeds once the keyboard focus is
    // in the field (a busy machine hands it over later than the click's own pause), else says
    // where the click, the pointer and the focus were.
    ::testing::AssertionResult ClickInto(wxWindow* field) const
    {
        const wxRect r = field->GetScreenRect();
        const wxPoint at(r.x + 12, r.y + r.height / 2);
        const wxWeakRef<wxWindow> clicked(field);  // a click elsewhere may rebuild the panel
        ClickAt(at);
        if (quillo_test::PumpEventsUntil([&] { return clicked && clicked->IsDescendant(wxWindow::FindFocus()); }, 5000))
            return ::testing::AssertionSuccess();
        const auto name = [](const wxWindow* w) { return w ? w->GetName().utf8_string() : std::string("none"); };
        const wxPoint pointer = wxGetMousePosition();
        quillo_test::SaveScreenshot(frame, "click-into-missed.png");
        return ::testing::AssertionFailure()
               << "the click at " << at.x << "," << at.y << " into "
               << (clicked ? name(clicked) : "a field since destroyed") << " left the focus on "
               << name(wxWindow::FindFocus()) << "; the pointer at " << pointer.x << "," << pointer.y << " over "
               << name(wxFindWindowAtPoint(at)) << (wxGetMouseState().LeftIsDown() ? " with its left button down" : "")
               << ", the document window " << (frame->IsActive() ? "" : "not ") << "active";
    }
    // True once the document holds that many undo steps.
    bool StepsReach(size_t count) const
    {
        return quillo_test::PumpEventsUntil([&] { return Steps() == count; }, 5000);
    }
    static void Key(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        PumpEvents(150);
    }
    static void Type(const char* text)
    {
        wxUIActionSimulator().Text(text);
        PumpEvents(150);
    }
    // The field's whole text replaced by typing.
    void Retype(wxWindow* field, const char* text)
    {
        ASSERT_TRUE(ClickInto(field));
        Key(WXK_END);
        Key(WXK_HOME, wxMOD_SHIFT);
        Type(text);
    }
    static wxString FieldText(wxWindow* field)
    {
        if (auto* spin = dynamic_cast<luwx::CLuSpinCtrl*>(field))
            return spin->GetStringValue();
        if (auto* text = dynamic_cast<wxTextCtrl*>(field))
            return text->GetValue();
        return {};
    }
    // Ctrl+S, then the saved page as the model library reads it.
    std::shared_ptr<CLuPage> SaveAndRead()
    {
        doc->Modify(true);
        Key('s', wxMOD_CONTROL);
        PumpEvents(200);
        const auto root = ReadDocumentFile(path);
        return root && root->GetPageCount() > 0 ? root->GetPageAt(0) : nullptr;
    }

    std::unique_ptr<shell_test::CDocShell> shell;
    fs::path folder;
    std::string path;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    CMainFrame* frame = nullptr;
    CPropertyCanvas* panel = nullptr;
    std::shared_ptr<CLuPage> page;
    std::optional<NAppShell::CScopedShellSeams> shellSeams;
};

TEST_F(PropertyPanelTest, AWidthTypedWithEnterIsOneStepAndAnUndoShowsTheOldWidthWithoutWritingItBack)
{
    Select(0);
    wxWindow* width = Control(kWidth);
    ASSERT_TRUE(width);
    EXPECT_EQ(FieldText(width), "80");
    quillo_test::SaveScreenshot(frame, "property-panel-rectangle.png");

    ASSERT_NO_FATAL_FAILURE(Retype(width, "150"));
    Key(WXK_RETURN);
    EXPECT_TRUE(StepsReach(1)) << Steps();
    EXPECT_DOUBLE_EQ(page->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 150.0);
    Key(WXK_TAB);
    EXPECT_EQ(Steps(), 1u) << "the Tab after Enter commits nothing more";
    const auto saved = SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 150.0);
    EXPECT_DOUBLE_EQ(saved->GetItemAt(1)->Get(NPropId::ip_SizeF_X), 80.0);

    // Ctrl+Z: the old width, in the model and in the field, and leaving the field writes
    // nothing back.
    Key('z', wxMOD_CONTROL);
    EXPECT_DOUBLE_EQ(page->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 80.0);
    width = Control(kWidth);
    EXPECT_EQ(FieldText(width), "80");
    ASSERT_TRUE(ClickInto(width));
    Key(WXK_TAB);
    EXPECT_DOUBLE_EQ(page->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 80.0);
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
    EXPECT_TRUE(doc->GetCommandProcessor()->CanRedo());
}

TEST_F(PropertyPanelTest, TabOutOfAnUnchangedFieldAndLettersInANumberFieldSubmitNothing)
{
    Select(0);
    wxWindow* width = Control(kWidth);
    ASSERT_TRUE(width);
    ASSERT_TRUE(ClickInto(width));
    Key(WXK_TAB);
    EXPECT_EQ(Steps(), 0u);

    ASSERT_NO_FATAL_FAILURE(Retype(width, "abc"));
    EXPECT_EQ(FieldText(width).find_first_of("abc"), wxString::npos) << FieldText(width);
    Key(WXK_RETURN);
    Key(WXK_TAB);
    EXPECT_EQ(Steps(), 0u);
    const auto saved = SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_DOUBLE_EQ(saved->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 80.0);
}

TEST_F(PropertyPanelTest, ACheckBoxClickIsOneStepAndSpinArrowsCommitOnlyWhenTheFocusLeaves)
{
    Select(0);
    auto* shown = dynamic_cast<wxCheckBox*>(Control(kShowInView));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->GetValue());
    const wxRect box = shown->GetScreenRect();
    ClickAt(wxPoint(box.x + 8, box.y + box.height / 2));
    EXPECT_TRUE(StepsReach(1)) << Steps();
    EXPECT_FALSE(page->GetItemAt(0)->Get(NPropId::ip_ShowInView));

    // The up arrow of the width field, twice: nothing yet; then a click into the title.
    wxWindow* width = Control(kWidth);
    const wxRect r = width->GetScreenRect();
    const wxPoint up(r.GetRight() - 8, r.y + r.height / 2);
    ClickAt(up);
    ClickAt(up);
    EXPECT_EQ(Steps(), 1u) << "arrows alone commit nothing";
    EXPECT_NE(FieldText(width), "80");
    const wxString arrowed = FieldText(width);
    ASSERT_TRUE(ClickInto(Control(kTitle)));
    EXPECT_TRUE(StepsReach(2)) << Steps();
    EXPECT_EQ(wxString::Format("%g", page->GetItemAt(0)->Get(NPropId::ip_SizeF_X)), arrowed);
}

TEST_F(PropertyPanelTest, PickingTheEdgeColourChangesSlotOneAndLeavesTheFill)
{
    Select(0);
    const auto fillBefore = CPropertyCanvas::GetOwnedColors({page->GetItemAt(0)});
    ASSERT_EQ(fillBefore.size(), 2u);
    wxWindow* edge = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (child->GetId() == CPropertyCanvas::id_Edge && child->IsShown())
            edge = child;
    ASSERT_TRUE(edge);
    quillo_test::CWhileModal pick([](wxDialog* dialog) {
        wxWindow* swatch = dialog->FindWindow(CColorPickerDialogEx::ID_COLOR_BUTTON_START + 24);
        ASSERT_NE(swatch, nullptr);
        quillo_test::ClickOn(swatch);
        PumpEvents(100);
        quillo_test::ClickOn(dialog->FindWindow(wxID_OK));
    });
    quillo_test::ClickOn(edge);
    PumpEvents(300);
    ASSERT_EQ(pick.opened.size(), 1u);
    EXPECT_TRUE(StepsReach(1)) << Steps();
    const auto after = CPropertyCanvas::GetOwnedColors({page->GetItemAt(0)});
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(after[0] == fillBefore[0]) << "the fill stays";
    EXPECT_FALSE(after[1] == fillBefore[1]) << "the edge changed";
    const auto saved = SaveAndRead();
    ASSERT_TRUE(saved);
    const auto savedColours = CPropertyCanvas::GetOwnedColors({saved->GetItemAt(0)});
    ASSERT_EQ(savedColours.size(), 2u);
    EXPECT_TRUE(savedColours[0] == fillBefore[0]);
    EXPECT_TRUE(savedColours[1] == after[1]);
}

TEST_F(PropertyPanelTest, BackspaceDeleteAndPageDownInAFieldStayInTheField)
{
    Select(0);
    ASSERT_EQ(view->GetSelectedPageIndex(), 0);
    wxWindow* width = Control(kWidth);
    ASSERT_TRUE(ClickInto(width));
    Key(WXK_END);
    Key(WXK_BACK);
    EXPECT_EQ(FieldText(width), "8");
    Key(WXK_HOME);
    Key(WXK_DELETE);
    EXPECT_EQ(FieldText(width), "");
    Type("95");
    // Page Down in a number field steps its value down by ten; no page turns.
    Key(WXK_PAGEDOWN);
    EXPECT_EQ(FieldText(width), "85");
    EXPECT_EQ(view->GetSelectedPageIndex(), 0) << "Page Down turned the page";
    EXPECT_EQ(page->GetItemCount(), 4) << "a key deleted an item";
    Key(WXK_RETURN);
    EXPECT_TRUE(StepsReach(1)) << Steps();
    const auto saved = SaveAndRead();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->GetItemCount(), 4);
    EXPECT_DOUBLE_EQ(saved->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 85.0);
    EXPECT_DOUBLE_EQ(saved->GetItemAt(1)->Get(NPropId::ip_SizeF_X), 80.0);
}

TEST_F(PropertyPanelTest, HidingAFolderHidesItsContentsAndOneUndoBringsAllBack)
{
    Select(2);
    auto* shown = dynamic_cast<wxCheckBox*>(Control(kShowInView));
    ASSERT_TRUE(shown);
    const wxRect box = shown->GetScreenRect();
    ClickAt(wxPoint(box.x + 8, box.y + box.height / 2));
    EXPECT_TRUE(StepsReach(1)) << Steps();
    const auto saved = SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->GetItemAt(2)->Get(NPropId::ip_ShowInView));
    EXPECT_FALSE(saved->GetItemAt(3)->Get(NPropId::ip_ShowInView)) << "the folder's content";
    EXPECT_TRUE(saved->GetItemAt(0)->Get(NPropId::ip_ShowInView)) << "outside the folder";

    Key('z', wxMOD_CONTROL);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(page->GetItemAt(i)->Get(NPropId::ip_ShowInView)) << i;
}

TEST_F(PropertyPanelTest, PastedTextIsKeptWholeUpToSixtyFourCharacters)
{
    Select(0);
    auto* title = dynamic_cast<wxTextCtrl*>(Control(kTitle));
    ASSERT_TRUE(title);
    const auto paste = [&](const wxString& text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        ASSERT_TRUE(ClickInto(title));
        Key(WXK_END);
        Key(WXK_HOME, wxMOD_SHIFT);
        Key('v', wxMOD_CONTROL);
        Key(WXK_TAB);
    };
    // 64 characters of several scripts, some outside the basic plane.
    wxString sixtyFour;
    const wxString pieces[] = {wxString::FromUTF8("Grüße "), wxString::FromUTF8("日本語 "),
                               wxString::FromUTF8("\xF0\x9F\x8E\xA8 ")};
    for (int i = 0; sixtyFour.length() < 64; ++i)
        sixtyFour += pieces[i % 3];
    sixtyFour.Truncate(64);
    ASSERT_EQ(sixtyFour.length(), 64u);
    paste(sixtyFour);
    EXPECT_TRUE(StepsReach(1)) << Steps();
    EXPECT_EQ(page->GetItemAt(0)->Get(NPropId::ip_Title), sixtyFour.Strip(wxString::both));

    // Longer: the first 64 are stored, no character cut.
    const wxString longer = wxString::FromUTF8("Überlänge ") + sixtyFour;
    paste(longer);
    EXPECT_TRUE(StepsReach(2)) << Steps();
    const wxString stored = page->GetItemAt(0)->Get(NPropId::ip_Title);
    EXPECT_EQ(stored, longer.Left(64).Strip(wxString::both));
    const auto saved = SaveAndRead();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetItemAt(0)->Get(NPropId::ip_Title), stored);
}

}  // namespace

}  // namespace property_panel_gui_test
