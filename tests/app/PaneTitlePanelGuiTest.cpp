// The title strips and the tool column in a real frame: zoom texts, the page pane's strip for
// a movie clip and for the document, the title picture's opacity, flip controls, and the tool
// buttons' commands reaching a recording frame.

#include "ShellTestKit.h"
#include "app/DrawToolSizer.h"
#include "app/MainViewPanel.h"
#include "app/PaneTitlePanel.h"
#include "resources/CommandIds.h"
#include "widgets/LuSpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/settings.h>
#include <wx/statbmp.h>

using namespace shell_test;

namespace {

// Builds the real strips and the tool column inside a frame and checks their texts, visibility,
// layout and the commands their buttons send. SetUp gives the frame a vertical sizer; a test fills
// it through Add and then calls Show, or calls ShowToolColumn, which does both. Clicks end up in
// the commands list shared through the base fixture, so tests clear it before a click whose result
// they compare. CEditedFake supplies the owner type and title from which the page strip chooses
// its text and buttons. The picture test needs no strip and works on images alone.
class TitleStrips : public CShellFrameTest {
protected:
    void SetUp() override
    {
        // Must come first, since the lines after it use the frame.
        CShellFrameTest::SetUp();
        column = new wxBoxSizer(wxVERTICAL);
        // The frame owns the sizer from here on; column is only a borrowed pointer for adding to
        // it.
        frame->SetSizer(column);
    }
    // Returns the strip with its own type, so a test can build, place and keep it in one
    // expression. Proportion 0 with wxEXPAND gives it its natural height and the frame's full
    // width.
    template <typename TStrip>
    TStrip* Add(TStrip* strip)
    {
        column->Add(strip, 0, wxEXPAND);
        return strip;
    }
    // The tool column in a row of its own, shown.
    CMainViewPanel* ShowToolColumn()
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        auto* tools = new CMainViewPanel(frame, frame);
        row->Add(tools, 0, wxEXPAND);
        // Proportion 1 hands the row the height left over in the frame, and wxEXPAND inside the
        // row stretches the tools to that height while their width stays natural.
        column->Add(row, 1, wxEXPAND);
        Show();
        return tools;
    }
    wxBoxSizer* column = nullptr;
};

// A stand-in for the view: the page owner being edited.
class CEditedFake : public IEditedPageOwner {
public:
    int type = DOC_DOCUMENT;
    wxString title;
    int GetEditDocType() const override { return type; }
    wxString GetEditedOwnerTitle() const override { return title; }
};

}  // namespace

TEST_F(TitleStrips, ZoomDisplayShowsFitOrTheCutPercentageAndRedrawsOnlyANewText)
{
    auto* strip = Add(new CMainViewTitlePanel(frame, frame));
    Show();
    CDropMenuStaticBitmap* display = strip->GetMagDisplay();
    EXPECT_EQ(display->GetText(), "Fit") << "from the start";
    struct SCase {
        double scale;
        bool fit;
        const char* text;
    };
    // The fit flag wins over the scale, so 0.5 gives "Fit" or "50%" depending on it. Percentages
    // are cut, not rounded: 0.125 is 12.5 and shows "12%", and 0.29 times 100 falls just below 29
    // in floating point and shows "28%".
    for (const SCase& c : {SCase{0.5, true, "Fit"}, SCase{1.0, false, "100%"}, SCase{0.125, false, "12%"},
                           SCase{0.5, false, "50%"}, SCase{8, false, "800%"}, SCase{0.29, false, "28%"}}) {
        strip->SetMagDisplay(c.scale, c.fit);
        EXPECT_EQ(display->GetText(), c.text) << c.scale << " " << c.fit;
    }
    int paints = 0;
    // Skip lets the control's own paint handler run as well, so counting does not stop the
    // drawing.
    display->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    // Lets the paints still pending from the cases above arrive before the counter goes back to
    // zero; otherwise they would be counted against the two calls below.
    PumpEvents(100);
    paints = 0;
    // The last case left "28%" on display, so this call already repeats the text.
    strip->SetMagDisplay(0.29, false);
    strip->SetMagDisplay(0.28999, false);  // 28.999: "28%" again
    PumpEvents(100);
    EXPECT_EQ(paints, 0) << "the same text again is not drawn";
    strip->SetMagDisplay(1, false);
    PumpEvents(100);
    // At least one, because the toolkit may paint more than once for a single change.
    EXPECT_GE(paints, 1);
}

TEST_F(TitleStrips, EditingWindowStripNamesThePageAndShowsFlipControlsOnlyWhenAsked)
{
    auto* strip = Add(new CMainViewTitlePanel(frame, frame));
    Show();
    EXPECT_EQ(strip->GetTitleText(), "Editing Window");
    // An empty title is replaced by a placeholder, so the strip is not left blank.
    strip->SetTitleText("");
    EXPECT_EQ(strip->GetTitleText(), "Untitled");
    strip->SetTitleText("Opening scene");
    EXPECT_EQ(strip->GetTitleText(), "Opening scene");

    strip->SetFlipbookBtn(false);
    EXPECT_FALSE(strip->GetJumpBox()->IsShown());
    EXPECT_FALSE(frame->FindWindow(cid_flipbook_head)->IsShown());
    strip->SetFlipbookBtn(true);
    EXPECT_TRUE(strip->GetJumpBox()->IsShown());
    EXPECT_TRUE(frame->FindWindow(cid_flipbook_pause)->IsShown());
    // Showing the controls changes the space the strip needs, so the frame is laid out again
    // before the screenshot.
    frame->Layout();
    PumpEvents(100);
    EXPECT_TRUE(quillo_test::SaveScreenshot(strip, "app-editing-window-strip.png"));

    EXPECT_EQ(strip->GetJumpBox()->GetMin(), 1);
    EXPECT_EQ(strip->GetJumpBox()->GetMax(), 255);
    // Values outside 1 to 255 are pulled to the nearer end: 0 reads back as 1 and 300 as 255,
    // while 42 stays as it is.
    for (const auto& [set, shown] :
         std::vector<std::pair<int, int>>{{1, 1}, {255, 255}, {0, 1}, {300, 255}, {42, 42}}) {
        strip->SetValue(set);
        EXPECT_EQ(strip->GetValue(), shown) << set;
    }
}

TEST_F(TitleStrips, PageStripShowsTheClipWithItsButtonsAndTheDocumentWithout)
{
    auto* strip = Add(new CPageListTitlePanel(frame, frame));
    Show();
    EXPECT_EQ(strip->GetTitleText(), "Document");
    CEditedFake edited;
    struct SCase {
        int type;
        const char* title;
        const char* shown;
        bool buttons;
    };
    // The title counts only for a clip, drawing pad or flip, where it follows "> "; for the
    // document, and for no owner at all, it is ignored. The order makes the same strip show, hide
    // and show its buttons again, so a state left over from the previous case would be noticed.
    for (const SCase& c : {SCase{IEditedPageOwner::DOC_MOVIE_CLIP, "Clip", "> Clip", true},
                           SCase{IEditedPageOwner::DOC_DOCUMENT, "Clip", "Document", false},
                           SCase{IEditedPageOwner::DOC_DRAWING_PAD, "Pad", "> Pad", true},
                           SCase{IEditedPageOwner::DOC_FLIP, "Flip", "> Flip", true},
                           SCase{IEditedPageOwner::DOC_NONE, "x", "Document", false}}) {
        edited.type = c.type;
        edited.title = c.title;
        strip->SetupPageListPanel(edited);
        EXPECT_EQ(strip->GetTitleText(), c.shown) << c.type;
        EXPECT_EQ(strip->GetHomeButton()->IsShown(), c.buttons) << c.type;
        EXPECT_EQ(strip->GetClipPreviewButton()->IsShown(), c.buttons) << c.type;
    }
    // The last case hid the home button, so a clip is set up again before the click.
    edited.type = IEditedPageOwner::DOC_MOVIE_CLIP;
    edited.title = "Clip";
    strip->SetupPageListPanel(edited);
    Click(strip->GetHomeButton());
    // The list is not cleared in this test, so equality also shows that none of the setups above
    // sent a command.
    EXPECT_EQ(commands, std::vector<int>{cid_goback_home});
}

TEST_F(TitleStrips, TitlePictureTakesItsOpacityFromTheMask)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(NStringImageCreator::DEFAULT_FONT_POINT_SIZE);
    const wxImage mask = NStringImageCreator::TextMask(font, "Timeline");
    ASSERT_TRUE(mask.IsOk());
    const wxImage layer = NStringImageCreator::TextLayer(mask, wxColour(200, 10, 30));
    int inked = 0, partial = 0;
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x) {
            // The mask is grey, so its red channel alone gives the coverage. It becomes the
            // layer's alpha unchanged, while the colour stays full even where the alpha is 0.
            ASSERT_EQ(layer.GetAlpha(x, y), mask.GetRed(x, y)) << x << "," << y;
            ASSERT_EQ(layer.GetRed(x, y), 200);
            // Counts fully covered pixels, and the next line those in between. Both must occur, or
            // the comparison above could pass on a blank mask.
            inked += mask.GetRed(x, y) == 255;
            partial += mask.GetRed(x, y) > 0 && mask.GetRed(x, y) < 255;
        }
    }
    EXPECT_GT(inked, 0);
    EXPECT_GT(partial, 0) << "anti-aliased edges become partial opacity";

    // Over a green background 20 pixels taller than the text: centred, each pixel mixed by the
    // mask's value.
    wxImage background(4, 10);
    background.SetRGB(wxRect(0, 0, 4, 10), 0, 255, 0);
    // The 20 extra rows split into 10 above and 10 below the text. That is why rows 0 and height -
    // 1 must be pure background, and why mask row y is found at picture row y + 10.
    const int height = mask.GetHeight() + 20;
    const wxImage picture = NStringImageCreator::Create(font, "Timeline", wxColour(200, 10, 30), background, height);
    ASSERT_EQ(picture.GetSize(), wxSize(mask.GetWidth(), height));
    for (int x = 0; x < mask.GetWidth(); ++x) {
        EXPECT_EQ(picture.GetGreen(x, 0), 255) << "above the text: background";
        EXPECT_EQ(picture.GetGreen(x, height - 1), 255) << "below the text: background";
    }
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x) {
            const int a = mask.GetRed(x, y);
            // The expected mix is text colour times a plus background times 255 - a, over 255.
            // With a = 51, red is 200 * 51 / 255 = 40 and green is (255 * 204 + 10 * 51) / 255 =
            // 206. The tolerance of 1 leaves room for rounding.
            ASSERT_NEAR(picture.GetRed(x, y + 10), 200 * a / 255, 1) << x << "," << y;
            ASSERT_NEAR(picture.GetGreen(x, y + 10), (255 * (255 - a) + 10 * a) / 255, 1) << x << "," << y;
        }
    }
    // Taller than the background: centred still, cut off above and below.
    const wxImage cut = NStringImageCreator::Create(font, "Timeline", *wxBLACK, background, 4);
    // The requested height decides the picture's size, even when the text does not fit into it.
    EXPECT_EQ(cut.GetHeight(), 4);
}

TEST_F(TitleStrips, EveryStripBuildsWithItsButtons)
{
    Add(new CPaneTitlePanel(frame, frame, wxID_ANY, "Material", true));
    Add(new CLibraryTitlePanel(frame, frame));
    auto* property = Add(new CPropertyTitlePanel(frame, frame));
    auto* timeline = Add(new CTimelineTitlePanel(frame, frame));
    Show();
    EXPECT_EQ(property->GetTitleText(), "Property");
    EXPECT_EQ(timeline->GetTitleText(), "Timeline");
    // These buttons belong to different strips, so they are looked up through the frame that holds
    // them all.
    for (int id : {cid_submit_properties, cid_tl_zoomin, cid_tl_zoomout}) {
        commands.clear();
        Click(frame->FindWindow(id));
        EXPECT_EQ(commands, std::vector<int>{id});
    }
    EXPECT_TRUE(
        quillo_test::SaveScreenArea(wxRect(frame->GetScreenPosition(), wxSize(900, 140)), "app-title-strips.png"));
}

TEST_F(TitleStrips, ToolColumnHoldsTheDrawingToolsInTwoColumnsTopToBottom)
{
    CMainViewPanel* tools = ShowToolColumn();
    const std::vector<std::vector<int>> columns = {
        {cid_tool_select_object, cid_tool_rect, cid_tool_regpolygon, cid_tool_line, cid_tool_pen,
         cid_tool_point_switch_object, cid_tool_eyedropper},
        {cid_tool_text, cid_tool_oval, cid_tool_starpolygon, cid_tool_pencil, cid_tool_direct_select_object,
         cid_tool_bucket},
    };
    // Comparing each button with the one before it is enough to prove the whole column's order:
    // equal x keeps them in one column, and a growing y rules out overlap at the same position.
    for (const auto& ids : columns)
        for (size_t i = 1; i < ids.size(); ++i) {
            const wxPoint above = tools->FindWindow(ids[i - 1])->GetPosition();
            const wxPoint below = tools->FindWindow(ids[i])->GetPosition();
            EXPECT_EQ(below.x, above.x) << ids[i];
            EXPECT_GT(below.y, above.y) << ids[i];
        }
    // Side by side, row by row.
    for (size_t i = 0; i < columns[1].size(); ++i) {
        // The loop runs over the shorter right column; the eyedropper, seventh on the left, has no
        // partner to compare with.
        const wxPoint left = tools->FindWindow(columns[0][i])->GetPosition();
        const wxPoint right = tools->FindWindow(columns[1][i])->GetPosition();
        EXPECT_LT(left.x, right.x) << columns[1][i];
        EXPECT_EQ(left.y, right.y) << columns[1][i];
    }
}

TEST_F(TitleStrips, ToolColumnButtonsSendTheirIdsAndTheOptionsFollowTheTool)
{
    CMainViewPanel* tools = ShowToolColumn();
    for (int id : {cid_tool_select_object, cid_tool_text, cid_tool_rect, cid_tool_oval, cid_tool_pencil, cid_tool_line,
                   cid_tool_pen, cid_tool_direct_select_object, cid_tool_point_switch_object, cid_tool_bucket,
                   cid_tool_eyedropper, cid_tool_regpolygon, cid_tool_starpolygon, cid_add_item}) {
        // Cleared for each button, so the comparison also catches a click that sends its command
        // twice.
        commands.clear();
        wxWindow* button = tools->FindWindow(id);
        ASSERT_TRUE(button) << id;
        Click(button);
        EXPECT_EQ(commands, std::vector<int>{id});
    }
    // The columns: selection above rectangle on the left, text beside selection on the right.
    EXPECT_LT(tools->FindWindow(cid_tool_select_object)->GetPosition().x,
              tools->FindWindow(cid_tool_text)->GetPosition().x);
    EXPECT_LT(tools->FindWindow(cid_tool_select_object)->GetPosition().y,
              tools->FindWindow(cid_tool_rect)->GetPosition().y);

    ASSERT_TRUE(tools->GetDrawToolWindow());
    // The tool is set directly, since the clicks above are only checked for the commands they
    // send. Layout and the pumped events then let the options settle before they are read.
    tools->GetDrawToolWindow()->SetFormType(cid_tool_rect);
    tools->Layout();
    PumpEvents(100);
    EXPECT_EQ(tools->GetDrawToolWindow()->GetValue(SDrawToolSizerConstants::EDGE_WIDTH), 1);
    EXPECT_TRUE(tools->FindWindow(SDrawToolSizerConstants::EDGE_COLOR)->IsShown());
    // A rectangle has a fixed number of corners, so the vertex count stays hidden while the edge
    // options show.
    EXPECT_FALSE(tools->FindWindow(SDrawToolSizerConstants::VERTEX_COUNT)->IsShown());
    EXPECT_TRUE(quillo_test::SaveScreenshot(tools, "app-tool-column-rectangle.png"));

    // The draw-repeat switch toggles its menu entry's state through the frame.
    frame->GetMenuBar()->GetMenu(0)->AppendCheckItem(cid_drawmode_continuous, "Draw Repeat");
    commands.clear();
    Click(tools->FindWindow(cid_drawmode_continuous));
    EXPECT_EQ(commands, std::vector<int>{cid_drawmode_continuous});
    // The click must do both: send the command and leave the menu entry, appended unchecked just
    // before, checked.
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(cid_drawmode_continuous));

    // The mode question (cid_mode_document): unanswered, or answered enabled, means the document is
    // edited.
    tools->UpdateWindowUI();
    EXPECT_FALSE(tools->IsOtherMode());
    bool documentEdited = false;
    // The handler sits on the frame, where the panel's update event arrives by propagating
    // upwards. It captures documentEdited by reference, so changing the variable changes the next
    // answer without binding again.
    frame->Bind(
        wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& e) { e.Enable(documentEdited); }, cid_mode_document);
    // The panel learns the answer only when it asks, so each change needs an UpdateWindowUI before
    // IsOtherMode is read. Only an explicit "disabled" counts as the other mode.
    tools->UpdateWindowUI();
    EXPECT_TRUE(tools->IsOtherMode());
    documentEdited = true;
    tools->UpdateWindowUI();
    EXPECT_FALSE(tools->IsOtherMode());
}
