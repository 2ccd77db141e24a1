// The view's text and animation commands with their dialogs answered through the view's modal
// runner: new text and dynamic text, the Add Item and New Library choosers, fades, motions,
// the popup commands of the property panel's animation buttons and editing a text item.

#include "ViewTestKit.h"
#include "AnimationHostKit.h"

#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuTextItem.h"
#include "resources/CommandIds.h"
#include "support/GuiTestKit.h"
#include "support/UserFiles.h"
#include "swfwriters/SwfWriters.h"
#include "view/animation/AnimationModifier.h"
#include "view/animation/AnimationSettingInfo.h"
#include "view/dialogs/AddItemDialog.h"
#include "view/dialogs/NewDynamicTextDialog.h"
#include "view/dialogs/NewTextDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/timer.h>
#include <wx/scrolwin.h>

using namespace quillo_test;
namespace fs = std::filesystem;
using luwx::geom::CSizeF;

namespace {

// A property panel that scrolls, and that a rebuild scrolls back to the top as a real one does.
class CScrollingPanel : public wxScrolledWindow, public IPropertyPanel {
public:
    explicit CScrollingPanel(wxWindow* parent) : wxScrolledWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(100, 100))
    {
        // Ten pixels per scroll unit and 100 units down make the content 1000 pixels high in a
        // 100-pixel window, so there is room to scroll to the position that the popup test sets.
        SetScrollbars(10, 10, 10, 100);
    }
    void Rebuild(const NLuCommand::LuObjSet&) override { Scroll(0, 0); }
    void Discard() override {}
    int DrawingPadKind() const override { return 0; }
};

// A recording frame that offers the scrolling panel as its property panel. The panel is created as
// a child window, so the frame destroys it and the pointer is valid only as long as the frame.
class CScrollingPanelFrame : public CRecordingFrame {
public:
    CScrollingPanelFrame() : scrolled(new CScrollingPanel(this)) {}
    IPropertyPanel* GetPropertyPanel() override { return scrolled; }
    CScrollingPanel* scrolled;
};

// Chooses the row of a kind chooser and presses its OK button.
CScriptedRunner::Step ChooseRow(int row)
{
    // The returned step runs later, when the runner meets the dialog. For any other window it
    // records a failure and answers Cancel, so the command under test still gets an answer.
    return [row](wxWindow& window) {
        auto* dialog = dynamic_cast<CKindChooserDialog*>(&window);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(wxID_CANCEL);
        // Looks through the direct children for the radio box and sets the row before OK is
        // pressed, because the dialog's answer is read once it closes.
        for (wxWindow* child : dialog->GetChildren())
            if (auto* box = dynamic_cast<wxRadioBox*>(child))
                box->SetSelection(row);
        PressButton(dialog, wxID_OK);
        return dialog->GetReturnCode();
    };
}

class TextAndAnimationCommands : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        ASSERT_NE(d.view, nullptr);
        // The view keeps plain pointers to these two fixture members, so TearDown has to take them
        // back.
        d.view->SetPrompts(&prompts);
        d.view->SetModalRunner(&runner);
        page = d.Root()->GetPageAt(0);
        SelectPage();
    }
    void TearDown() override
    {
        // prompts and runner are declared after d and so are destroyed before it. Without these
        // resets the view would hold pointers to dead objects while it is being destroyed.
        d.view->SetPrompts(nullptr);
        d.view->SetModalRunner(nullptr);
        CGuiTest::TearDown();
    }
    void SelectPage() { d.view->_GetSelectionMap() = {{{0}, {{{0}, {}}}}}; }
    // Selects these timeline paths of page 0.
    void SelectTimeline(std::initializer_list<NSelection::Path> paths)
    {
        // Indexing the map creates an entry with an empty value for each path, and the entry's
        // presence is what marks the row as selected. An empty list leaves page 0 selected with no
        // rows.
        NSelection::ItemMap items;
        for (const auto& path : paths)
            items[path];
        d.view->_GetSelectionMap() = {{{0}, {{{0}, items}}}};
    }
    template <class T>
    std::shared_ptr<T> ItemAt(int index) const
    {
        // Gives null when the item is of another type, so callers assert on the result before
        // using it. It reads the page anew each time, which matters for commands that replace
        // items with copies.
        return std::dynamic_pointer_cast<T>(page->GetItemAt(index));
    }
    // The id of the command done last.
    long LastCommandId() const
    {
        // The cast yields null both for no current command and for one of another class, and the
        // result is then 0.
        const auto* command =
            dynamic_cast<const NLuCommand::CCommandBase*>(d.doc->GetCommandProcessor()->GetCurrentCommand());
        return command ? command->GetCmdId() : 0;
    }
    // The answer is queued before the command is sent, because the dialog runs inside SendMenu.
    // The new text lands at index 0, ahead of what the page already holds.
    std::shared_ptr<CLuTextItem> PutText(const wxString& text)
    {
        runner.Then(TypeIntoTextDialog(text));
        SendMenu(*d.view, cid_item_newtext);
        return ItemAt<CLuTextItem>(0);
    }

    CViewTestManager m;
    CViewedDocument d{m.manager};
    CChoosingPrompts prompts;
    CScriptedRunner runner;
    std::shared_ptr<CLuPage> page;
};

TEST_F(TextAndAnimationCommands, NewTextIsTypedInItsDialogWithTheTextToolOnAndTheSelectionToolAfter)
{
    long toolDuring = 0;
    // The tool is read inside the step, while the command is still waiting for its dialog; after
    // SendMenu returns it has already been switched back.
    runner.Then([&](wxWindow& window) {
        toolDuring = d.view->GetLongStatus(CMainView::id_DrawTool);
        return TypeIntoTextDialog("Hi")(window);
    });
    SendMenu(*d.view, cid_item_newtext);
    EXPECT_EQ(toolDuring, cid_tool_text);
    EXPECT_EQ(d.view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
    ASSERT_EQ(page->GetItemCount(), 1);
    const auto item = ItemAt<CLuTextItem>(0);
    ASSERT_TRUE(item);
    EXPECT_EQ(LastCommandId(), cid_item_newtext);
    EXPECT_EQ(item->GetStart(), 0);
    EXPECT_EQ(item->GetFrameCount(), 60);

    // Cancelled: nothing added, and the tool is back to selection all the same.
    d.view->SetLongStatus(CMainView::id_DrawTool, cid_tool_rect);
    runner.Then(wxID_CANCEL);
    SendMenu(*d.view, cid_item_newtext);
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(d.view->GetLongStatus(CMainView::id_DrawTool), cid_tool_select_object);
    // Both dialogs were really met, so the cancelled run did not pass simply because nothing
    // opened.
    EXPECT_EQ(runner.met.size(), 2u);
}

TEST_F(TextAndAnimationCommands, AddressAndMessageFieldsAreAddedUnderTheirOwnCommands)
{
    struct Case {
        int command;
        int kind;
    } cases[] = {{cid_item_newatena, 1}, {cid_item_newmessage, 2}};
    for (const Case& c : cases) {
        runner.Then([](wxWindow& window) {
            EXPECT_NE(dynamic_cast<CNewDynamicTextDialog*>(&window), nullptr);
            return int(wxID_OK);
        });
        SendMenu(*d.view, c.command);
        const auto field = ItemAt<CLuDynamicTextItem>(0);  // the newest item comes first
        ASSERT_TRUE(field) << c.command;
        // The one dialog class serves both commands; the kind stored in the field comes from the
        // command, 1 for the first and 2 for the second.
        EXPECT_EQ(field->Get(NPropId::ip_DynVarType), c.kind);
        EXPECT_EQ(LastCommandId(), c.command);
    }
    // Without a page nothing is asked.
    d.view->_GetSelectionMap() = {{{0}, {}}};
    SendMenu(*d.view, cid_item_newatena);
    EXPECT_EQ(runner.met.size(), 2u);
}

TEST_F(TextAndAnimationCommands, AddItemChooserRunsTheChosenAdderWithItsOwnId)
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path dir = fs::temp_directory_path() / ("quillo_chooser_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the command reads it.
    std::ofstream(dir / "a.wav", std::ios::binary) << WavBytes(1);
    prompts.file = (dir / "a.wav").string();
    StartSwfWriters();  // the sound readers

    // Sound: the sound chooser, and the sound carries the chooser's command id.
    runner.Then(ChooseRow(1));
    SendMenu(*d.view, cid_add_item);
    ASSERT_EQ(page->GetItemCount(), 1);
    EXPECT_TRUE(ItemAt<CLuSoundItem>(0));
    // The sound was added through the chooser, so its command carries the chooser's id and not
    // that of a direct sound command.
    EXPECT_EQ(LastCommandId(), cid_add_item);

    // OK without touching it: the image dialog. Video then Cancel: nothing.
    runner.Then(ChooseRow(0));
    SendMenu(*d.view, cid_add_item);
    runner.Then(wxID_CANCEL);
    SendMenu(*d.view, cid_add_item);
    // Two captions for three runs: the cancelled chooser must not go on to a file dialog.
    const std::vector<std::string> captions = {"Select Sound", "Select Image"};
    EXPECT_EQ(prompts.captions, captions);
    EXPECT_EQ(page->GetItemCount(), 1);
    EXPECT_TRUE(prompts.messages.empty());
    fs::remove_all(dir);
}

TEST_F(TextAndAnimationCommands, NewLibraryChooserMakesTheChosenKindOfSymbolWhichIsThenEdited)
{
    // Behind a modal dialog the document window is inactive and no view is current; the new
    // symbol is still selected for editing once the dialog has closed.
    d.view->Activate(false);
    ASSERT_EQ(m.manager.GetCurrentView(), nullptr);
    runner.Then(ChooseRow(2));
    {
        // The runner answers just the chooser. Making the symbol opens a further dialog that is
        // shown modally for real, and this object presses its OK button; the braces end it right
        // after the command.
        CWhileModal ok([](wxDialog* dialog) { PressButton(dialog, wxID_OK); });
        SendMenu(*d.view, cid_library_new);
    }
    ASSERT_EQ(d.Root()->GetLibraryItemCount(), 1);
    // Row 2 makes the same class as a drawing pad but with the flag off, so the cast alone does
    // not prove the kind and the flag is checked as well.
    const auto flip = std::dynamic_pointer_cast<CLuDrawingPad>(d.Root()->GetLibraryItemAt(0));
    ASSERT_TRUE(flip);
    EXPECT_FALSE(flip->IsDrawingPad());
    // The first library entry is owner 1, and its page 0 is selected with it, so the symbol is
    // open for editing although no view was current when the command ran.
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[1] p[0]");

    runner.Then(wxID_CANCEL);
    SendMenu(*d.view, cid_library_new);
    EXPECT_EQ(d.Root()->GetLibraryItemCount(), 1);
    EXPECT_TRUE(QueryUpdate(*d.view, cid_library_new).GetEnabled());
}

TEST_F(TextAndAnimationCommands, FadesGoToTheSelectedItemsAndAreOfferedOnlyForUnlockedItems)
{
    // Plain rectangles without units, so any unit counted later comes from the fade. The third is
    // locked.
    for (bool locked : {false, false, true}) {
        auto plain = CLuRectItem::New();
        plain->Init();
        plain->SetFrameCount(60);
        plain->Set(NPropId::ip_Locked, locked);
        page->PushBackItem(plain);
    }
    // This item has units of its own, which gives the path {3, 0, 0} below a real unit to address.
    page->PushBackItem(NewItem());
    page->GetItemAt(3)->SetFrameCount(60);
    // The command puts changed copies in the items' places.
    const auto units = [this](int index) { return ItemAt<CLuGeometryItem>(index)->GetAnimationUnits(false)->size(); };
    SelectTimeline({{0}, {1}});
    EXPECT_TRUE(QueryUpdate(*d.view, cid_itemde_fadein).GetEnabled());
    SendMenu(*d.view, cid_itemde_fadein);
    EXPECT_EQ(LastCommandId(), cid_itemde_fadein);
    EXPECT_EQ(units(0), 1u);
    EXPECT_EQ(units(1), 1u);
    EXPECT_EQ(units(2), 0u);
    // One undo takes back the fade of the whole selection, since both items were changed by one
    // command.
    d.doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(units(0), 0u);

    struct Case {
        std::vector<NSelection::Path> paths;
        bool enabled;
    } cases[] = {
        {{{1}}, true},        {{{2}}, false},  // locked
        {{{0}, {2}}, false},                   // one of them locked
        {{{3, 0, 0}}, false},                  // a unit
        {{}, false},
    };
    // Both fades share one rule: at least one item, none of them locked, and no units. {0} with
    // {2} is refused because a single locked item is enough.
    for (const Case& c : cases) {
        NSelection::ItemMap items;
        for (const auto& path : c.paths)
            items[path];
        d.view->_GetSelectionMap() = {{{0}, {{{0}, items}}}};
        EXPECT_EQ(QueryUpdate(*d.view, cid_itemde_fadein).GetEnabled(), c.enabled) << c.paths.size();
        EXPECT_EQ(QueryUpdate(*d.view, cid_itemde_fadeout).GetEnabled(), c.enabled) << c.paths.size();
    }
}

TEST_F(TextAndAnimationCommands, TwoUnitsOfOneItemGetOneMotion)
{
    auto item = NewItem();
    item->SetFrameCount(60);
    // A second motion on the same item, so that {0, 0, 0} and {0, 0, 1} are two units with one
    // owner.
    item->AppendNewMoveUnit(20);
    page->PushBackItem(item);
    const size_t moves = item->GetMoveUnitVector()->size();
    // Reads the item from the page again, so the count is right even if the command has put
    // another object in its place.
    const auto movesNow = [this] { return ItemAt<CLuGeometryItem>(0)->GetMoveUnitVector()->size(); };
    SelectTimeline({{0, 0, 0}, {0, 0, 1}});
    const CMoveAnimationModifier modifier(30, 0, 0);
    d.view->AddMove(&modifier, nullptr);
    // Two units are selected but they belong to one item, so the count rises by one and not by
    // two.
    EXPECT_EQ(movesNow(), moves + 1);
    EXPECT_EQ(LastCommandId(), cid_itemde_straightmove);

    // Nothing selected: nothing added.
    SelectTimeline({});
    d.view->AddMove(&modifier, nullptr);
    EXPECT_EQ(movesNow(), moves + 1);
}

TEST_F(TextAndAnimationCommands, AddAnimationIsOfferedForUnlockedGeometryItemsOutsideDrawingPads)
{
    page->PushBackItem(NewItem());
    auto locked = NewItem();
    locked->Set(NPropId::ip_Locked, true);
    page->PushBackItem(locked);
    SelectTimeline({{0}});
    EXPECT_TRUE(QueryUpdate(*d.view, cid_item_de).GetEnabled());
    // A unit stands for its item here, whereas the fade commands refuse a unit.
    SelectTimeline({{0, 0, 0}});
    EXPECT_TRUE(QueryUpdate(*d.view, cid_item_de).GetEnabled());
    SelectTimeline({{1}});
    EXPECT_FALSE(QueryUpdate(*d.view, cid_item_de).GetEnabled());

    // Inside a drawing pad or a flip animation it stays off.
    AddClipPadAndFlip(*d.Root());
    // These are owner paths, one more than the library index, hence entry - 1 below.
    for (int entry : {2, 3}) {
        auto symbol = std::dynamic_pointer_cast<CLuPageOwner>(d.Root()->GetLibraryItemAt(entry - 1));
        // The item is one that would be accepted on the document's page, so the refusal is due to
        // the symbol it lies in.
        symbol->GetPageAt(0)->PushBackItem(NewItem());
        NSelection::ItemMap items;
        items[{0}];
        d.view->_GetSelectionMap() = {{{entry}, {{{0}, items}}}};
        EXPECT_FALSE(QueryUpdate(*d.view, cid_item_de).GetEnabled()) << entry;
    }
}

TEST_F(TextAndAnimationCommands, AddAnimationRunsTheWizardOverTheViewsSelection)
{
    const CScopedThumbnailFolder thumbnails(QUILLO_THUMBNAILS_DIR);
    auto item = CLuRectItem::New();
    item->Init();
    item->SetFrameCount(60);
    page->PushBackItem(item);
    SelectTimeline({{0}});
    // The wizard asks twice and the runner answers in queue order: first the kind, then the
    // preset. The reverse order would hand each step the wrong window.
    runner.Then(SAnimationSettingInfo::type_Appear).Then(ChoosePreset(0x1001));
    SendMenu(*d.view, cid_item_de);
    EXPECT_EQ(runner.met, (std::vector<std::string>{"kind", "preset"}));
    // Fetched again from the page by type, because the alpha unit is expected on the item that is
    // there after the command.
    const auto changed = ItemAt<CLuGeometryItemWithAlpha>(0);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->GetAlphaUnitCount(), 1);
    // The command id follows the chosen animation and not the menu entry that started the wizard.
    EXPECT_EQ(LastCommandId(), cid_itemde_fadein);
}

TEST_F(TextAndAnimationCommands, RemoveInTheThirdAnimationButtonsPopupRemovesPositionTwoAfterThePopup)
{
    auto* frame = new CScrollingPanelFrame;
    d.view->SetFrame(frame);
    auto item = NewItem();        // an alpha unit (position 0) and a motion (1)
    item->AppendNewMoveUnit(30);  // position 2
    page->PushBackItem(item);
    const auto units = item->GetAnimationUnits(false);
    ASSERT_EQ(units->size(), 3u);
    // The unit pointers are kept so that the check afterwards can tell which unit went, not just
    // that one fewer is left.
    const auto removed = (*units)[2];
    const auto kept = (*units)[1];
    SelectTimeline({{0}});
    // A position other than the top, so that the jump made by Rebuild can be noticed.
    frame->scrolled->Scroll(0, 7);

    // The position in the animation list is carried in the window id: the first button's id plus 2
    // means position 2.
    auto* button = new wxPanel(frame, CMainView::id_FirstAnimationButton + 2);
    wxMenu menu;
    menu.Append(cid_delete_animation, "Remove");
    // The index is found from the event through its menu to the window that opened it. No popup is
    // really shown here, so that link is set by hand and cleared again after the event.
    menu.SetInvokingWindow(button);
    wxCommandEvent remove(wxEVT_MENU, cid_delete_animation);
    remove.SetEventObject(&menu);
    EXPECT_EQ(CMainView::AnimationIndexFromEvent(remove), 2);
    d.view->ProcessEvent(remove);
    menu.SetInvokingWindow(nullptr);
    // Nothing changes while the popup is open: the command was posted to run after it.
    EXPECT_EQ(item->GetAnimationUnits(false)->size(), 3u);

    // Runs the posted removal. Until events are handled the item still has its three units.
    PumpEvents(50);
    const auto after = item->GetAnimationUnits(false);
    ASSERT_EQ(after->size(), 2u);
    EXPECT_EQ(std::count(after->begin(), after->end(), removed), 0);
    EXPECT_EQ(std::count(after->begin(), after->end(), kept), 1);
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[0]");
    // Rebuild scrolls the panel to the top, so finding it at 7 shows that the view puts the
    // position back after the change.
    EXPECT_EQ(frame->scrolled->GetViewStart(), wxPoint(0, 7));

    // A position past the list, or another source, addresses nothing.
    auto* far = new wxPanel(frame, CMainView::id_FirstAnimationButton + 5);
    menu.SetInvokingWindow(far);
    d.view->ProcessEvent(remove);
    menu.SetInvokingWindow(nullptr);
    // This event has no menu as its source, so there is no window to read a position from and the
    // result is empty.
    wxCommandEvent plain(wxEVT_MENU, cid_delete_animation);
    EXPECT_EQ(CMainView::AnimationIndexFromEvent(plain), std::nullopt);
    d.view->ProcessEvent(plain);
    PumpEvents(50);
    EXPECT_EQ(item->GetAnimationUnits(false)->size(), 2u);

    // The view is given its own frame back before the temporary one goes, so that it does not keep
    // a pointer to a destroyed window.
    d.view->SetFrame(d.frame);
    frame->Destroy();
}

TEST_F(TextAndAnimationCommands, RemoveChosenInARealPopupMenuRunsOnceThePopupHasClosed)
{
    auto item = NewItem();
    item->AppendNewMoveUnit(30);
    page->PushBackItem(item);
    SelectTimeline({{0}});
    // Placed at the screen's corner, so that the area saved by the timer below covers the window
    // and its popup.
    auto* window = new wxFrame(nullptr, wxID_ANY, "animation buttons", wxPoint(0, 0), wxSize(300, 200));
    auto* button = new wxPanel(window, CMainView::id_FirstAnimationButton + 2);
    window->Show();
    PumpEvents(300);
    // The panel hands its popup's commands to the view, as the property panel does.
    size_t unitsWhenChosen = 0;
    button->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        // The view handles the command while the popup's own loop is still running. The count
        // taken straight after must still be 3, since removing the unit then would change things
        // under the open popup.
        d.view->ProcessEvent(event);
        unitsWhenChosen = ItemAt<CLuGeometryItem>(0)->GetAnimationUnits(false)->size();
    });
    wxMenu menu;
    menu.Append(cid_select_animation, "Properties");
    menu.Append(cid_delete_animation, "Remove");
    // PopupMenu does not return until the popup closes, so the keys must come from a timer that
    // fires within its loop.
    wxTimer choose;
    choose.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        SaveScreenArea(wxRect(0, 0, 300, 200), "animation_button_popup.png");
        // Two Down keys reach the second entry, Remove, and Return chooses it.
        std::system("xdotool key --delay 80 Down Down Return >/dev/null 2>&1");
    });
    choose.StartOnce(500);
    button->PopupMenu(&menu, 20, 20);
    // The start value 0 differs from 3, so this also fails if the choice never arrived.
    EXPECT_EQ(unitsWhenChosen, 3u) << "nothing removed inside the popup's loop";
    PumpEvents(100);
    EXPECT_EQ(ItemAt<CLuGeometryItem>(0)->GetAnimationUnits(false)->size(), 2u);
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[0]");
    window->Destroy();
}

TEST_F(TextAndAnimationCommands, PropertiesInAnAnimationButtonsPopupSelectsThatUnitAlone)
{
    auto item = NewItem();
    page->PushBackItem(item);
    SelectTimeline({{0}});
    // The position counts across both kinds of unit, alpha first. Position 0 would be the alpha
    // unit, path {0, 1, 0}; position 1 is the motion.
    auto* button = new wxPanel(d.frame, CMainView::id_FirstAnimationButton + 1);
    wxMenu menu;
    menu.SetInvokingWindow(button);
    wxCommandEvent select(wxEVT_MENU, cid_select_animation);
    select.SetEventObject(&menu);
    d.view->ProcessEvent(select);
    menu.SetInvokingWindow(nullptr);
    PumpEvents(50);
    // Position 1 is the motion, the unit [0, 0, 0].
    EXPECT_EQ(Dump(d.view->GetSelectionMap()), "o[0] p[0] t[0,0,0]");
    button->Destroy();
}

TEST_F(TextAndAnimationCommands, EditedTextKeepsTheScaleOfTheItemAndOfItsMotions)
{
    const auto old = PutText("Hi");
    ASSERT_TRUE(old);
    old->AppendNewMoveUnit(20);
    old->AppendNewMoveUnit(40);
    const CSizeF org = old->GetOrgSize();
    // The scale is the size divided by this original size, so a zero width would make the
    // comparisons below meaningless.
    ASSERT_GT(org.width(), 0);
    // Gives the item a scale of 2 by 1, and the second motion gets 3 by 0.5. Different factors
    // show whether each keeps its own scale or takes the other's.
    old->SetSize(CSizeF(2 * org.width(), org.height()));
    (*old->GetMoveUnitVector())[1]->SetSize(CSizeF(3 * org.width(), 0.5 * org.height()));

    SelectTimeline({{0}});
    EXPECT_TRUE(QueryUpdate(*d.view, cid_item_edit_text).GetEnabled());
    EXPECT_FALSE(QueryUpdate(*d.view, cid_item_edit_dyntext).GetEnabled());
    runner.Then(TypeIntoTextDialog("Hello there"));
    SendMenu(*d.view, cid_item_edit_text);
    ASSERT_EQ(page->GetItemCount(), 1);
    const auto edited = ItemAt<CLuTextItem>(0);
    ASSERT_TRUE(edited);
    ASSERT_NE(edited, old);
    EXPECT_EQ(LastCommandId(), cid_item_edit_text);
    const CSizeF newOrg = edited->GetOrgSize();
    // The longer text must have a new original size; otherwise keeping the old sizes unchanged
    // would pass as keeping the scale.
    EXPECT_GT(newOrg.width(), org.width());
    // The factor is kept and not the size: twice the old original width becomes twice the new one.
    EXPECT_DOUBLE_EQ(edited->GetSize().width(), 2 * newOrg.width());
    EXPECT_DOUBLE_EQ(edited->GetSize().height(), newOrg.height());
    ASSERT_EQ(edited->GetMoveUnitVector()->size(), 2u);
    const CSizeF unit = (*edited->GetMoveUnitVector())[1]->GetSize();
    EXPECT_DOUBLE_EQ(unit.width(), 3 * newOrg.width());
    EXPECT_DOUBLE_EQ(unit.height(), 0.5 * newOrg.height());

    // One undo brings the old item back; a cancelled edit changes nothing.
    d.doc->GetCommandProcessor()->Undo();
    // The same object returns and not an equal copy, so pointers held to the old item are valid
    // again after the undo.
    EXPECT_EQ(ItemAt<CLuTextItem>(0), old);
    SelectTimeline({{0}});
    runner.Then(wxID_CANCEL);
    SendMenu(*d.view, cid_item_edit_text);
    EXPECT_EQ(ItemAt<CLuTextItem>(0), old);
}

TEST_F(TextAndAnimationCommands, TextEditsAreOfferedForOneSelectedObjectOfTheirKind)
{
    // New texts and fields go to the front and PushBackItem goes to the back. The final order is
    // the field at 0, the text at 1 and the rectangle at 2, which the paths in the cases rely on.
    PutText("A");
    runner.Then(wxID_OK);
    SendMenu(*d.view, cid_item_newmessage);  // the field goes first, the text second
    page->PushBackItem(NewItem());
    struct Case {
        std::vector<NSelection::Path> paths;
        bool text, field;
    } cases[] = {
        {{{1}}, true, false},       {{{0}}, false, true}, {{{2}}, false, false},
        {{{0}, {1}}, false, false}, {{}, false, false},
    };
    // Each command wants exactly one selected object of its own kind, so the field and the text
    // together switch both off.
    for (const Case& c : cases) {
        NSelection::ItemMap items;
        for (const auto& path : c.paths)
            items[path];
        d.view->_GetSelectionMap() = {{{0}, {{{0}, items}}}};
        EXPECT_EQ(QueryUpdate(*d.view, cid_item_edit_text).GetEnabled(), c.text) << c.paths.size();
        EXPECT_EQ(QueryUpdate(*d.view, cid_item_edit_dyntext).GetEnabled(), c.field) << c.paths.size();
    }
    // The field's dialog answers for the field, and the edit replaces it.
    SelectTimeline({{0}});
    const auto field = ItemAt<CLuDynamicTextItem>(0);
    runner.Then([](wxWindow& window) {
        EXPECT_NE(dynamic_cast<CEditDynamicTextDialog*>(&window), nullptr);
        return int(wxID_OK);
    });
    SendMenu(*d.view, cid_item_edit_dyntext);
    ASSERT_TRUE(ItemAt<CLuDynamicTextItem>(0));
    // The dialog was accepted without a change, and the field is still replaced by a new object.
    EXPECT_NE(ItemAt<CLuDynamicTextItem>(0), field);
    EXPECT_EQ(LastCommandId(), cid_item_edit_dyntext);
}

}  // namespace
