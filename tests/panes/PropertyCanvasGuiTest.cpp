// The property panel on a hidden frame beside a real view: when it builds its windows again and
// when it only reloads values, its heading, colour buttons, animation box and read-only rows,
// how differing values show, a commit that the control's validator refuses, Enter in a text box
// and a picked colour with its alpha committed as rows, and the buttons that hand over to the
// view.

#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "panes/PropertyCanvas.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/GuiTestKit.h"
#include "view/animation/AnimationWizard.h"
#include "view/ViewTestKit.h"

#include <filesystem>
#include <functional>
#include <set>
#include <unistd.h>
#include <wx/wfstream.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using quillo_test::PumpEvents;

namespace {

// The recording frame with the real panel as its property panel.
class CPanelFrame : public quillo_test::CRecordingFrame {
public:
    // The panel is created as a child window of this frame, so destroying the frame destroys the
    // panel too. The pointer below is a plain view of it and must not be used after that.
    CPanelFrame() { panel = new CPropertyCanvas(this, 10004); }
    IPropertyPanel* GetPropertyPanel() override { return panel; }
    CPropertyCanvas* panel = nullptr;
};

// A validator that refuses every value.
class CRefusingValidator : public wxValidator {
public:
    // SetValidator stores a clone of what it is given, which is why a test can pass a temporary.
    // Clone has to return this same class, or the control would end up with a validator that does
    // not refuse.
    wxObject* Clone() const override { return new CRefusingValidator; }
    bool Validate(wxWindow*) override { return false; }
};

using ObjSet = NLuCommand::LuObjSet;

// Closes every dialog the view runs, as a user pressing Cancel: the buttons' commands open real
// dialogs (the animation wizard, the text editor).
class CCancellingRunner : public IModalRunner {
public:
    // Returns at once without showing the window, so a command that runs its dialog through the
    // view's runner takes its cancel path and does not block the test.
    int Run(wxWindow&) override { return wxID_CANCEL; }
};

// Fixture with a new document, its view and a frame that stays hidden unless a test shows it.
// Objects are put into the page directly, not through the command processor, so the undo history
// starts empty and any step found in it comes from the panel or the view under test.
class PropertyCanvasTest : public quillo_test::CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        doc = dynamic_cast<CQuilloDocument*>(manager.manager.CreateDocument("", wxDOC_NEW));
        ASSERT_TRUE(doc);
        view = dynamic_cast<CMainView*>(doc->GetFirstView());
        frame = new CPanelFrame;
        frame->SetSize(300, 700);
        // The frame is linked before the panel is filled, and the prompts and the modal runner are
        // installed before any command can run, so messages are recorded and dialogs cancelled
        // from the start.
        view->SetFrame(frame);
        view->SetPrompts(&prompts);
        view->SetModalRunner(&runner);
        // The timeline is the starting pane for the tests; those about the document's own rows
        // switch to the library pane before they call Show.
        view->SetLastClickPane(NImageBuilder::IViewStatus::pane_Timeline);
        panel = frame->panel;
        page = view->GetSingleSelectedPage();
        ASSERT_TRUE(page);
    }
    void TearDown() override
    {
        // The order matters. The runner is a member of this fixture and the view keeps a plain
        // pointer to it, so it is taken away first; then the view lets go of the frame before the
        // frame is destroyed.
        view->SetModalRunner(nullptr);
        view->SetFrame(nullptr);
        frame->Destroy();
        // Destroy on a top-level window only schedules the deletion. Pumping events here lets it
        // happen before the base class tears down.
        PumpEvents(30);
        CGuiTest::TearDown();
    }
    // Creates an item, initialises it and appends it to the selected page, so the first item added
    // to a new page has index 0. Tests that select by path rely on that index.
    template <class T>
    std::shared_ptr<T> Add()
    {
        auto item = T::New();
        item->Init();
        page->PushBackItem(item);
        return item;
    }
    // Rebuilds with the objects and answers how many shown windows are new (the windows a
    // build replaces live on, hidden, until the event is over, so no address is reused).
    int Show(const ObjSet& objects)
    {
        // The set of windows from before the build is the reference for the count. A result of 0
        // means the panel only reloaded values; anything above 0 means it made controls again.
        std::set<wxWindow*> before;
        for (wxWindow* child : panel->GetChildren())
            before.insert(child);
        panel->Rebuild(objects);
        int made = 0;
        for (wxWindow* child : panel->GetChildren())
            made += child->IsShown() && !before.count(child);
        // Pumped only after counting, because ending the event lets the replaced windows be
        // deleted. Pointers to controls taken before a Show that rebuilds must therefore not be
        // used after it.
        PumpEvents(10);
        return made;
    }
    wxString Heading() const
    {
        // The text "(none)" keeps a missing heading apart from a heading whose label is empty.
        auto* heading = dynamic_cast<wxStaticText*>(LiveChild(CPropertyCanvas::id_Heading));
        return heading ? heading->GetLabel() : "(none)";
    }
    // Finds a child by id among those not hidden. The check is needed because a replaced window
    // can still be in the child list with the same id. IsShown reports the window's own flag and
    // not its parent's, so this works although the frame itself is hidden. Gives null when there
    // is no match.
    wxWindow* LiveChild(int id) const
    {
        for (wxWindow* child : panel->GetChildren())
            if (child->GetId() == id && child->IsShown())
                return child;
        return nullptr;
    }
    // The answer keeps the order of the ids asked for, not the order of the windows. Asking for
    // colour, fill, edge on a rectangle gives fill, edge, so an expected list must follow the
    // order of the question.
    std::vector<int> ShownIds(std::initializer_list<int> ids) const
    {
        std::vector<int> shown;
        for (int id : ids)
            if (LiveChild(id))
                shown.push_back(id);
        return shown;
    }

    quillo_test::CViewTestManager manager;
    quillo_test::CAnsweringPrompts prompts;
    CCancellingRunner runner;
    CQuilloDocument* doc = nullptr;
    CMainView* view = nullptr;
    // Released through Destroy in TearDown, not by delete; the panel pointer after it dies with
    // the frame.
    CPanelFrame* frame = nullptr;
    CPropertyCanvas* panel = nullptr;
    std::shared_ptr<CLuPage> page;
};

TEST_F(PropertyCanvasTest, TheSameRowsReloadOnlyAndOtherTagsOrAPenItemBuildAgain)
{
    // The tag sets are compared first, as assertions, so that the table below rests on checked
    // facts of the model. If a kind of item gains or loses a row, the test stops here instead of
    // failing in a confusing case further down.
    const auto rect1 = Add<CLuRectItem>();
    const auto rect2 = Add<CLuRectItem>();
    const auto oval = Add<CLuOvalItem>();
    const auto polygon = Add<CLuRegPolygonItem>();
    const auto pencil = Add<CLuPencilItem>();
    std::set<int> rectTags, ovalTags, polygonTags, pencilTags;
    rect1->GetUITags(&rectTags);
    oval->GetUITags(&ovalTags);
    polygon->GetUITags(&polygonTags);
    pencil->GetUITags(&pencilTags);
    // In this model an oval has the rows of a rectangle; a regular polygon has more.
    ASSERT_EQ(rectTags, ovalTags);
    ASSERT_NE(rectTags, polygonTags);
    // A curve has the rows of a pencil line; only the pen flag tells them apart.
    const auto curve = Add<CLuBezierItem>();
    std::set<int> curveTags;
    curve->GetUITags(&curveTags);
    ASSERT_EQ(curveTags, pencilTags);

    // Each case shows the first object, then the second, and states whether the second Show has to
    // make windows.
    struct SCase {
        const char* name;
        std::shared_ptr<ILuObj> before, after;
        bool rebuild;
    } cases[] = {
        {"rectangle then rectangle", rect1, rect2, false},
        {"oval then rectangle (the same rows)", oval, rect1, false},
        {"polygon then rectangle", polygon, rect1, true},
        {"rectangle then pencil", rect1, pencil, true},
        {"curve then pencil (the same rows)", curve, pencil, true},
        {"pencil then curve", pencil, curve, true},
        {"pencil then pencil", pencil, pencil, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Show({c.before});
        // Remembered to prove identity: when nothing is rebuilt, the width row must still be the
        // very same control. After a rebuild the pointer is not compared.
        wxWindow* widthBefore = panel->ControlOfTag(NPropId::ip_SizeF_X.Id());
        const int made = Show({c.after});
        EXPECT_EQ(made > 0, c.rebuild) << made << " windows made";
        if (!c.rebuild) {
            EXPECT_EQ(panel->ControlOfTag(NPropId::ip_SizeF_X.Id()), widthBefore);
        }
        EXPECT_TRUE(panel->IsBuilt());
    }

    // The same rectangle after a value changed: the values reload into the same windows.
    Show({rect1});
    // The value is set on the model behind the panel's back, so the new text can only come from
    // the reload. The double 123.0 loads as "123", without decimals.
    rect1->Set(NPropId::ip_SizeF_X, 123.0);
    EXPECT_EQ(Show({rect1}), 0);
    EXPECT_EQ(*panel->LoadedValue(panel->ControlOfTag(NPropId::ip_SizeF_X.Id())), "123");
}

TEST_F(PropertyCanvasTest, TheHeadingNamesTheCountAndTheCommonKind)
{
    const auto rect1 = Add<CLuRectItem>();
    const auto rect2 = Add<CLuRectItem>();
    const auto oval = Add<CLuOvalItem>();
    Show({});
    EXPECT_EQ(Heading(), "Nothing selected");
    Show({rect1, rect2});
    // The kind's name is taken from the object, so this checks how the heading is put together and
    // not the wording of the name. With mixed kinds the word becomes "Object", while the count
    // stays.
    EXPECT_EQ(Heading(), "2 " + rect1->NameForSelected() + " selected");
    Show({rect1, oval});
    EXPECT_EQ(Heading(), "2 Object selected");
}

TEST_F(PropertyCanvasTest, DifferingValuesLoadAsEmptyTextUndeterminedAndNoSelection)
{
    const auto rect1 = Add<CLuRectItem>();
    const auto rect2 = Add<CLuRectItem>();
    // Both objects have the same rows but differ in a flag and in a text, so each shared row has
    // no single value to show.
    rect1->Set(NPropId::ip_ShowInView, true);
    rect2->Set(NPropId::ip_ShowInView, false);
    rect1->Set(NPropId::ip_Title, wxString("one"));
    rect2->Set(NPropId::ip_Title, wxString("two"));
    Show({rect1, rect2});
    auto* box = dynamic_cast<wxCheckBox*>(panel->ControlOfTag(NPropId::ip_ShowInView.Id()));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Get3StateValue(), wxCHK_UNDETERMINED);
    // The value remembered for a mixed check box is the empty string, the same as for a mixed text
    // box, and not "true" or "false".
    EXPECT_EQ(*panel->LoadedValue(box), "");
    if (auto* title = dynamic_cast<wxTextCtrl*>(panel->ControlOfTag(NPropId::ip_Title.Id()))) {
        EXPECT_EQ(title->GetValue(), "");
    }

    // Two motion units with different easing: the combo box shows no choice.
    const auto item = Add<CLuRectItem>();
    // Two units of the same kind in one item give the same rows, and the easing values 0 and 2
    // then make just that row differ.
    item->AppendNewMoveUnit(10);
    item->AppendNewMoveUnit(10);
    const auto unit1 = item->GetMoveUnitAt(0);
    const auto unit2 = item->GetMoveUnitAt(1);
    unit1->Set(NPropId::ip_StartAccType, 0);
    unit2->Set(NPropId::ip_StartAccType, 2);
    Show({unit1, unit2});
    auto* combo = dynamic_cast<wxComboBox*>(panel->ControlOfTag(NPropId::ip_StartAccType.Id()));
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    // The same value shows it.
    unit2->Set(NPropId::ip_StartAccType, 0);
    Show({unit1, unit2});
    // The combo box pointer from the first Show is still good here, because the same two units
    // reload into the existing windows. The stored value 0 matches the entry at index 0.
    EXPECT_EQ(combo->GetSelection(), 0);
}

TEST_F(PropertyCanvasTest, ColourButtonsFollowTheOwnedColours)
{
    const auto rect = Add<CLuRectItem>();
    const auto line = Add<CLuStraightItem>();
    const auto mask = Add<CLuRectItem>();
    // A mask depth of 1 turns the rectangle into a mask, which takes away the colours it would
    // otherwise offer; the assertion confirms that before the table relies on it.
    mask->SetMaskDepth(1);
    ASSERT_TRUE(mask->IsMask());
    // The buttons depend on how many colours the selection owns: two give fill and edge, one gives
    // the single colour button. A rectangle with a line means two against one, so no button fits
    // both.
    const int fill = CPropertyCanvas::id_Fill, edge = CPropertyCanvas::id_Edge, colour = CPropertyCanvas::id_Colour;
    struct SCase {
        const char* name;
        ObjSet objects;
        std::vector<int> buttons;
    } cases[] = {
        {"a rectangle: fill and edge", {rect}, {fill, edge}},
        {"a line: one colour", {line}, {colour}},
        {"a mask: none", {mask}, {}},
        {"a rectangle and a line: differing counts, none", {rect, line}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.objects);
        EXPECT_EQ(ShownIds({colour, fill, edge}), c.buttons);
    }
    // The rectangle's fill shows on its button; two differing fills show the blank description.
    Show({rect});
    // The list is in slot order: index 0 is the fill and index 1 the edge.
    const auto fills = CPropertyCanvas::GetOwnedColors({rect});
    ASSERT_EQ(fills.size(), 2u);
    auto* fillButton = dynamic_cast<CColorPickerButton*>(LiveChild(fill));
    ASSERT_TRUE(fillButton);
    EXPECT_TRUE(fillButton->GetColorInfo() == fills[0]);
    const auto other = Add<CLuRectItem>();
    auto solid = CLuColorSolid::New();
    // Packed with alpha in the top byte, then blue, green and red, so this is opaque red. Only
    // slot 0 is replaced; the edge keeps its default, which is why the mixed list below has a
    // blank first entry and an unchanged second one.
    solid->Set(NPropId::ip_ColorValue, 0xFF0000FF);
    other->SetColorAt(0, solid);
    const auto mixed = CPropertyCanvas::GetOwnedColors({rect, other});
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_FALSE(mixed[0].colour.IsOk());
    EXPECT_TRUE(mixed[1] == fills[1]);
}

TEST_F(PropertyCanvasTest, AnItemWithoutUnitsShowsTheAnimationBoxWithOnlyAddAnimation)
{
    const auto rect = Add<CLuRectItem>();
    Show({rect});
    EXPECT_TRUE(LiveChild(CPropertyCanvas::id_AddAnimation));
    EXPECT_FALSE(LiveChild(CPropertyCanvas::id_FirstUnit));
    bool boxed = false;
    // The box has no id to look for, so it is recognised by its label.
    for (wxWindow* child : panel->GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child); box && box->GetLabel() == "Animation")
            boxed = true;
    EXPECT_TRUE(boxed);
    EXPECT_TRUE(LiveChild(CPropertyCanvas::id_ItemScript));

    // With two units: a button for each, then the adder; a new unit builds again.
    rect->AppendNewMoveUnit(10);
    rect->AppendNewAlphaUnit(5, true);
    EXPECT_GT(Show({rect}), 0);
    // The button of unit i has the id id_FirstUnit + i. The id for a third unit is asked for as
    // well, to show that two units give exactly two buttons.
    EXPECT_EQ(ShownIds({CPropertyCanvas::id_FirstUnit, CPropertyCanvas::id_FirstUnit + 1,
                        CPropertyCanvas::id_FirstUnit + 2, CPropertyCanvas::id_AddAnimation}),
              (std::vector<int>{CPropertyCanvas::id_FirstUnit, CPropertyCanvas::id_FirstUnit + 1,
                                CPropertyCanvas::id_AddAnimation}));
    // A unit alone: its name and the changer, no animation box.
    Show({rect->GetMoveUnitAt(0)});
    EXPECT_TRUE(LiveChild(CPropertyCanvas::id_ChangeAnimation));
    EXPECT_FALSE(LiveChild(CPropertyCanvas::id_AddAnimation));
    EXPECT_FALSE(LiveChild(CPropertyCanvas::id_ItemScript));
}

TEST_F(PropertyCanvasTest, StartAndLifeAreReadOnlyInsideADrawingPad)
{
    auto pad = CLuDrawingPad::New();
    pad->SetDrawingPad(true);
    pad->PushBackPage(quillo_test::NewPage("X"));
    doc->GetDocRoot()->PushBackLibraryItem(pad);
    const auto rect = Add<CLuRectItem>();
    Show({rect});
    // The same two rows are checked first on an ordinary page, where they can be edited. Without
    // this, rows that were disabled everywhere would also pass the second half.
    for (int tag : {NPropId::ip_StartFrame.Id(), NPropId::ip_LifeTime.Id()}) {
        ASSERT_TRUE(panel->ControlOfTag(tag));
        EXPECT_TRUE(panel->ControlOfTag(tag)->IsEnabled()) << tag;
    }

    // In a selection path the first part counts the library's entries with the document as 0, so 1
    // is the pad pushed above. The second part is its page 0, and the empty third part selects no
    // item.
    view->SingleSelectObject({{1}, {0}, {}});
    view->SetLastClickPane(NImageBuilder::IViewStatus::pane_Timeline);
    ASSERT_EQ(view->GetEditDocType(), CMainView::ed_DrawingPad);
    auto padRect = CLuRectItem::New();
    padRect->Init();
    // After the selection change this is the pad's page and no longer the fixture's page member.
    view->GetSingleSelectedPage()->PushBackItem(padRect);
    Show({padRect});
    for (int tag : {NPropId::ip_StartFrame.Id(), NPropId::ip_LifeTime.Id()}) {
        ASSERT_TRUE(panel->ControlOfTag(tag));
        EXPECT_FALSE(panel->ControlOfTag(tag)->IsEnabled()) << tag;
    }
    // Guards against a panel that locks everything inside a pad: the size must stay editable.
    EXPECT_TRUE(panel->ControlOfTag(NPropId::ip_SizeF_X.Id())->IsEnabled());
}

TEST_F(PropertyCanvasTest, ExcludedTagsGetNoRowAndATextItemWithAPageGetsNoActionButton)
{
    const auto rect = Add<CLuRectItem>();
    rect->SetMaskDepth(0);
    Show({rect});
    // Runs through all 65,536 values of a 16-bit tag, so a tag added to the exclusion list later
    // is covered without changing the test. The rectangle has mask depth 0 and so shows its normal
    // rows.
    for (int tag = 0; tag < 0x10000; ++tag)
        if (!CPropertyCanvas::IsTagForUI(tag)) {
            EXPECT_FALSE(panel->ControlOfTag(tag)) << std::hex << tag;
        }
    // Two fixed examples, one on each side, so the loop above cannot pass merely because nothing
    // is excluded.
    EXPECT_FALSE(CPropertyCanvas::IsTagForUI(0x2011));
    EXPECT_TRUE(CPropertyCanvas::IsTagForUI(0x2110));

    // An item together with a page gets neither script button, since each button belongs to one
    // kind of object; the page alone gets its own.
    Show({rect, page});
    EXPECT_TRUE(ShownIds({CPropertyCanvas::id_ItemScript, CPropertyCanvas::id_PageScript}).empty());
    Show({page});
    EXPECT_EQ(ShownIds({CPropertyCanvas::id_ItemScript, CPropertyCanvas::id_PageScript}),
              std::vector<int>{CPropertyCanvas::id_PageScript});
}

TEST_F(PropertyCanvasTest, ARefusedValueShowsTheMessageSubmitsNothingAndKeepsTheText)
{
    const auto rect = Add<CLuRectItem>();
    rect->Set(NPropId::ip_Title, wxString("kept"));
    Show({rect});
    auto* title = dynamic_cast<wxTextCtrl*>(panel->ControlOfTag(NPropId::ip_Title.Id()));
    ASSERT_TRUE(title);
    title->SetValidator(CRefusingValidator());
    // ChangeValue sends no text event and leaves the control unmodified, so MarkDirty is needed to
    // make the text count as a user's edit.
    title->ChangeValue("typed");
    title->MarkDirty();
    EXPECT_FALSE(panel->OnSomethingWithChildW(title, false));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{"Invalid value.\nFailed to change it."});
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
    EXPECT_EQ(title->GetValue(), "typed");
    EXPECT_EQ(rect->Get(NPropId::ip_Title), "kept");

    // Discarded: nothing is committed, not even a valid edit.
    title->SetValidator(wxDefaultValidator);
    // The validator now accepts, so when the commit is still turned down after Discard, the reason
    // is the discarded state and not the value.
    title->ChangeValue("other");
    title->MarkDirty();
    panel->Discard();
    EXPECT_FALSE(panel->OnSomethingWithChildW(title, false));
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
}

TEST_F(PropertyCanvasTest, ButtonsHandOverToTheViewsCommands)
{
    const auto rect = Add<CLuRectItem>();
    Show({rect});
    // The commands open their dialogs (Add Animation, the text dialog): each is cancelled.
    quillo_test::CWhileModal cancel([](wxDialog* dialog) { dialog->EndModal(wxID_CANCEL); });
    // Sends the click through the button itself, so it travels up the window tree as a real click
    // does, and returns the name of the view's handler that ran last. A missing button gives a
    // text that matches no handler, so the comparison fails instead of crashing.
    const auto press = [&](int id) {
        wxWindow* button = LiveChild(id);
        if (!button)
            return std::string("(no button)");
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        return view->LastHandled();
    };
    EXPECT_EQ(press(CPropertyCanvas::id_AddAnimation), "OnCommandItemDynamicEffect");
    // The update event takes the same route as the click, which shows that the button's enabled
    // state is also decided by the view.
    wxUpdateUIEvent update(CPropertyCanvas::id_AddAnimation);
    update.SetEventObject(LiveChild(CPropertyCanvas::id_AddAnimation));
    LiveChild(CPropertyCanvas::id_AddAnimation)->ProcessWindowEvent(update);
    EXPECT_EQ(view->LastHandled(), "OnUpdateItemDynamicEffect");

    auto text = CLuTextItem::New();
    text->Init();
    page->PushBackItem(text);
    Show({text});
    EXPECT_EQ(press(CPropertyCanvas::id_EditText), "OnCommandItemEditText");
}

TEST_F(PropertyCanvasTest, TheColourButtonOfAOneColourItemChangesSlotZero)
{
    const auto line = Add<CLuStraightItem>();
    {
        // The inner block ends the updater's life before Show, so whatever it does on leaving is
        // finished when the panel is built. The path means document, page 0, item 0, which is the
        // line just added.
        CSelectionUpdater scope(view);
        view->SingleSelectObject({{0}, {0}, {0}});
    }
    Show({line});
    auto* button = dynamic_cast<CColorPickerButton*>(LiveChild(CPropertyCanvas::id_Colour));
    ASSERT_TRUE(button);
    PICKER_COLOR_INFO green;
    green.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    green.colour = wxColour(0, 255, 0);
    // The picker popup is skipped: the event it would send is built by hand, with the button as
    // its source and the chosen colour inside, and given to the panel.
    CButtonColorPickerEvent picked(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, CPropertyCanvas::id_Colour);
    picked.SetEventObject(button);
    picked.SetColorInfo(green);
    panel->GetEventHandler()->ProcessEvent(picked);
    EXPECT_TRUE(doc->GetCommandProcessor()->CanUndo());
    // Read back through the page, so this sees what the document holds after the command. One
    // entry means the line still has a single colour.
    const auto colours = CPropertyCanvas::GetOwnedColors({page->GetItemAt(0)});
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours[0].colour, wxColour(0, 255, 0));
}

TEST_F(PropertyCanvasTest, ThePendingEditIsReportedAndSubmittedByTheViewsCommand)
{
    const auto rect = Add<CLuRectItem>();
    {
        CSelectionUpdater scope(view);
        view->SingleSelectObject({{0}, {0}, {0}});
    }
    Show({rect});
    EXPECT_FALSE(panel->IsModified());
    auto* title = dynamic_cast<wxTextCtrl*>(panel->ControlOfTag(NPropId::ip_Title.Id()));
    ASSERT_TRUE(title);
    title->ChangeValue("Sun");
    title->MarkDirty();
    // The whole path of a pending edit follows: the panel reports it, the view enables the submit
    // command because of it, and running the command writes the title as one undo step and clears
    // the pending state.
    EXPECT_TRUE(panel->IsModified());
    EXPECT_TRUE(quillo_test::QueryUpdate(*view, cid_submit_properties).GetEnabled());
    quillo_test::SendMenu(*view, cid_submit_properties);
    EXPECT_EQ(page->GetItemAt(0)->Get(NPropId::ip_Title), "Sun");
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), 1u);
    EXPECT_FALSE(panel->IsModified());
    // Nothing more is pending: a second submit adds no step.
    quillo_test::SendMenu(*view, cid_submit_properties);
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), 1u);
}

TEST_F(PropertyCanvasTest, EnterInARowsTextBoxCommitsTheRowAsOneUndoStep)
{
    const auto rect = Add<CLuRectItem>();
    rect->Set(NPropId::ip_Title, wxString("Box"));
    {
        CSelectionUpdater scope(view);
        view->SingleSelectObject({{0}, {0}, {0}});
    }
    frame->SetTitle("panel with a title row");
    // Unlike the other tests this one needs a visible, focused window, because simulated keys go
    // to whichever window has the keyboard focus.
    frame->Show();
    Show({rect});
    auto* title = dynamic_cast<wxTextCtrl*>(panel->ControlOfTag(NPropId::ip_Title.Id()));
    ASSERT_TRUE(title);
    ASSERT_TRUE(quillo_test::FocusTopLevel(frame));
    title->SetFocus();
    PumpEvents(50);
    // With the old text selected, typing replaces "Box"; otherwise the new letters would be added
    // to it.
    title->SelectAll();
    // Typed for real; the focus stays in the box, so only Enter can commit.
    wxUIActionSimulator sim;
    sim.Text("Sun");
    // Simulated keys arrive through the event loop some time later, so the test polls for up to
    // three seconds instead of expecting the text at once.
    for (wxStopWatch watch; title->GetValue() != "Sun" && watch.Time() < 3000;)
        PumpEvents(20);
    EXPECT_TRUE(quillo_test::SaveScreenshot(frame, "panel-enter-typed.png"));
    sim.Char(WXK_RETURN);
    const auto item = page->GetItemAt(0);
    for (wxStopWatch watch; item->Get(NPropId::ip_Title) != "Sun" && watch.Time() < 3000;)
        PumpEvents(20);
    EXPECT_EQ(item->Get(NPropId::ip_Title), "Sun");
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), 1u);
    EXPECT_FALSE(panel->IsModified());
    // Enter again with nothing changed adds no step; one undo puts the old title back.
    sim.Char(WXK_RETURN);
    // A fixed wait, because there is no change to poll for when the point is that nothing happens.
    PumpEvents(200);
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), 1u);
    doc->GetCommandProcessor()->Undo();
    // Read through the item pointer fetched before the undo, so the undo has to restore the title
    // on that same object.
    EXPECT_EQ(item->Get(NPropId::ip_Title), "Box");
}

TEST_F(PropertyCanvasTest, APickedBackgroundColourOfTheDocumentIsCommittedAsItsRow)
{
    view->SetLastClickPane(NImageBuilder::IViewStatus::pane_Library);
    const auto root = doc->GetDocRoot();
    Show({root});
    auto* button = dynamic_cast<CColorPickerButton*>(panel->ControlOfTag(NPropId::ip_BackColor.Id()));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetColor(), *wxWHITE);
    // The colour is kept as the model packs it, its alpha in the top byte.
    struct SPick {
        wxColour colour;
        unsigned packed;
    };
    // The bytes run alpha, blue, green, red from the top. For (10, 20, 30) with alpha 0 that is
    // 00, 1E, 14, 0A. A colour given without alpha is opaque, hence FF in the first row; the last
    // row shows that full transparency keeps its colour parts.
    const SPick picks[] = {{wxColour(0, 128, 255), 0xFFFF8000u},
                           {wxColour(0, 128, 255, 128), 0x80FF8000u},
                           {wxColour(10, 20, 30, 0), 0x001E140Au}};
    size_t steps = 0;
    for (const SPick& pick : picks) {
        // Looked up again for each pick, so the loop does not depend on the button surviving the
        // commit before it.
        auto* shown = dynamic_cast<CColorPickerButton*>(panel->ControlOfTag(NPropId::ip_BackColor.Id()));
        ASSERT_TRUE(shown);
        shown->SetColor(pick.colour, true);
        CButtonColorPickerEvent picked(wxEVT_COMMAND_PICKER_BUTTON_CLICKED_EVENT, shown->GetId());
        picked.SetEventObject(shown);
        picked.SetColorInfo(shown->GetColorInfo());
        panel->GetEventHandler()->ProcessEvent(picked);
        // The property holds a signed int, so the packed value is converted before comparing:
        // 0xFFFF8000 becomes -32768.
        EXPECT_EQ(root->Get(NPropId::ip_BackColor), static_cast<int>(pick.packed)) << std::hex << pick.packed;
        // The counter rises by one per pick, so a pick that made no step, or two, fails here.
        EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().size(), ++steps);
    }
}

TEST_F(PropertyCanvasTest, WithTheLibraryClickedLastADocumentReadFromAFileAlwaysBuildsAgain)
{
    view->SetLastClickPane(NImageBuilder::IViewStatus::pane_Library);
    Show({doc->GetDocRoot()});
    EXPECT_EQ(Show({doc->GetDocRoot()}), 0) << "a new document reloads";

    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("quillo-panel-" + std::to_string(::getpid()) + ".qlo");
    {
        // The block closes the stream, so the file is complete on disk before it is opened again.
        wxFileOutputStream out(path.string());
        doc->WriteRoot(out);
    }
    auto* loaded = dynamic_cast<CQuilloDocument*>(manager.manager.CreateDocument(path.string(), wxDOC_SILENT));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->GetDocRoot()->IsLoaded());
    auto* loadedView = dynamic_cast<CMainView*>(loaded->GetFirstView());
    // There is one frame for two views, so it is handed over: the first view lets go before the
    // second takes it.
    view->SetFrame(nullptr);
    loadedView->SetFrame(frame);
    loadedView->SetLastClickPane(NImageBuilder::IViewStatus::pane_Library);
    Show({loaded->GetDocRoot()});
    // The first Show of the loaded document would build in any case, so the second one, with the
    // very same object, is measured. For the new document above the same repetition gave 0.
    EXPECT_GT(Show({loaded->GetDocRoot()}), 0);
    // Handed back so that TearDown finds the frame on the fixture's view and the second view is
    // not left pointing at a destroyed frame.
    loadedView->SetFrame(nullptr);
    view->SetFrame(frame);
    std::filesystem::remove(path);
}

}  // namespace

// The unit changer and the variables button call the view's own operations: the changer runs
// the animation wizard for the selected unit (only its kind can be chosen), the variables
// button opens the variables of the owner selected in the library.
TEST_F(PropertyCanvasTest, TheUnitChangerAndTheVariablesButtonRunTheViewsOperations)
{
    const auto rect = Add<CLuRectItem>();
    rect->AppendNewMoveUnit(10);
    {
        CSelectionUpdater scope(view);
        // The longer last part goes below item 0 to its unit, so the unit is selected and not the
        // item.
        view->SingleSelectObject({{0}, {0}, {0, 0, 0}});
    }
    Show({rect->GetMoveUnitAt(0)});
    struct CKindRunner : IModalRunner {
        std::vector<std::set<int>> kinds;  // the kinds each kind dialog offered
        int Run(wxWindow& window) override
        {
            // Windows of other classes are cancelled without being recorded, so the list tells how
            // many kind dialogs ran and what each of them allowed.
            if (auto* dialog = dynamic_cast<CAniWiz0Dlg*>(&window)) {
                std::set<int> enabled;
                for (int kind : {SAnimationSettingInfo::type_Appear, SAnimationSettingInfo::type_Move,
                                 SAnimationSettingInfo::type_Emphasis, SAnimationSettingInfo::type_Disappear})
                    if (dialog->IsKindEnabled(kind))
                        enabled.insert(kind);
                kinds.push_back(enabled);
            }
            return wxID_CANCEL;
        }
    } kindRunner;
    view->SetModalRunner(&kindRunner);
    const auto press = [&](int id, wxWindow* source) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(source);
        (source ? source : panel)->ProcessWindowEvent(click);
        return view->LastHandled();
    };
    ASSERT_TRUE(LiveChild(CPropertyCanvas::id_ChangeAnimation));
    EXPECT_EQ(press(CPropertyCanvas::id_ChangeAnimation, LiveChild(CPropertyCanvas::id_ChangeAnimation)),
              "ChangeSelectedAnimation");
    // One entry, because the cancel ends the wizard at its first dialog, and only the move kind in
    // it, because the selected unit is a move unit.
    EXPECT_EQ(kindRunner.kinds, (std::vector<std::set<int>>{{SAnimationSettingInfo::type_Move}}));
    // The local runner is replaced as soon as it has served, since the view would otherwise keep a
    // pointer to an object that ends with this test.
    view->SetModalRunner(&runner);

    // The document's rows carry the variables button.
    {
        CSelectionUpdater scope(view);
        view->SetLastClickPane(NImageBuilder::IViewStatus::pane_Library);
        view->SingleSelectObject({{0}});
    }
    Show({doc->GetDocRoot()});
    ASSERT_TRUE(LiveChild(CPropertyCanvas::id_Variables));
    std::vector<wxString> titles;
    // Closes dialogs that are really shown modally and notes their titles. The fixture's runner
    // shows nothing, so the one title expected below stands for a dialog that did open. Cancelling
    // it must leave no undo step.
    quillo_test::CWhileModal cancel([&](wxDialog* dialog) {
        titles.push_back(dialog->GetTitle());
        dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(press(CPropertyCanvas::id_Variables, LiveChild(CPropertyCanvas::id_Variables)), "EditVarSettings");
    EXPECT_EQ(titles.size(), 1u);
    EXPECT_FALSE(doc->GetCommandProcessor()->CanUndo());
}

// Every variable owner the library lists (the document, a movie clip, a drawing pad, a flip
// animation) gets "Set variables..." among its rows; a page and an item do not.
TEST_F(PropertyCanvasTest, EveryVariableOwnerHasTheVariablesButton)
{
    // These three are not added to the document, so the button has to follow from the object
    // itself and not from its place in the library. The pad and the flip animation are the same
    // class, told apart by the drawing pad flag.
    auto clip = CLuMovieClip::New();
    auto pad = CLuDrawingPad::New();
    pad->SetDrawingPad(true);
    auto flip = CLuDrawingPad::New();
    const auto rect = Add<CLuRectItem>();
    const struct {
        const char* what;
        std::shared_ptr<ILuObj> object;
        bool button;
    } cases[] = {
        {"document", doc->GetDocRoot(), true}, {"movie clip", clip, true}, {"drawing pad", pad, true},
        {"flip animation", flip, true},        {"page", page, false},      {"item", rect, false},
    };
    for (const auto& c : cases) {
        Show({c.object});
        auto* button = dynamic_cast<wxButton*>(LiveChild(CPropertyCanvas::id_Variables));
        EXPECT_EQ(button != nullptr, c.button) << c.what;
        // The wording is checked only where a button exists; for the page and the item its absence
        // is the whole check.
        if (button) {
            EXPECT_EQ(button->GetLabel(), "Set variables...") << c.what;
            EXPECT_EQ(button->GetToolTipText(), "Set variable name and default value") << c.what;
        }
    }
}
