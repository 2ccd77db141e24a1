// The property panel in the Quillo program itself, started through the launch helper: a
// document with two rectangles opened from the command line, a rectangle picked on the stage and
// its width typed into the panel, then saved and read back with the model library; and a whole
// piece of work from a new document to an animated, published and previewed movie, as a new user
// would go; and a motion replaced through the panel's "Change Animation...".

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuVariable.h"
#include "model/units/LuMoveUnit.h"
#include "model/store/PropId.h"
#include "SavedDocumentKit.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/WindowManagerDisplay.h"
#include "swfplayer/RuffleBatch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <wx/image.h>
#include <wx/wfstream.h>

namespace property_panel_process_gui_test {

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::SLaunchFolders;
using namespace quillo_test;

namespace {

// The window's picture as the display shows it.
wxImage WindowPicture(unsigned long window, const std::string& name)
{
    const std::string path = quillo_test::ScreenshotPath(name);
    quillo_test::CommandOutput("import -window " + std::to_string(window) + " '" + path + "' 2>/dev/null");
    wxImage image;
    image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    return image;
}

// A left-button drag in the window's coordinates, in small steps as a hand moves; each step once
// the program has taken in the one before.
void Drag(CQuilloLaunch& program, unsigned long window, wxPoint from, wxPoint to)
{
    const std::string w = std::to_string(window);
    const auto at = [&w](const wxPoint& p) {
        return "mousemove --window " + w + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    };
    program.Xdotool(at(from));
    program.Xdotool("mousedown 1");
    for (int i = 1; i <= 10; ++i)
        program.Xdotool(at(from + wxPoint((to.x - from.x) * i / 10, (to.y - from.y) * i / 10)));
    program.Xdotool("mouseup 1");
}

// In the animation kinds that the last click opened: the move kind (second row, first column),
// then the first motion preset, "up", by a double click; each dialog's picture under its name.
// False when a dialog does not come.
bool ChooseMoveUp(CQuilloLaunch& program, const std::string& kindsShot, const std::string& presetsShot)
{
    const unsigned long kinds = program.WaitWindow("^Select a type of animation$");
    if (!kinds)
        return false;
    program.WaitIdle();
    const wxImage kindPicture = WindowPicture(kinds, kindsShot);
    program.Click(kinds, kindPicture.GetWidth() / 4, kindPicture.GetHeight() * 3 / 4);
    const unsigned long presets = program.WaitWindow("^Select Animation$");
    if (!presets)
        return false;
    program.WaitIdle();
    WindowPicture(presets, presetsShot);
    program.Click(presets, 45, 45, 2);
    return true;
}

class PropertyPanelProgram : public quillo_test::CGuiTest {
protected:
    std::unique_ptr<CQuilloLaunch> Launch(const std::vector<std::string>& args = {})
    {
        auto launch = std::make_unique<CQuilloLaunch>(kQuilloProgram, folders);
        EXPECT_TRUE(launch->Start(args));
        return launch;
    }
    SLaunchFolders folders;
};

TEST_F(PropertyPanelProgram, AWidthTypedIntoThePanelIsSavedAndAnUndoTakesItBack)
{
    const std::string path = folders.home + "/two rectangles.qlo";
    WriteTwoRectangles(path);
    auto program = Launch({path});
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("two rectangles"));
    ASSERT_TRUE(window) << program->Stderr();
    // A size at which the whole panel shows (there is no window manager to size it).
    program->Xdotool("windowsize " + std::to_string(window) + " 1200 900");
    const wxImage start = WindowPicture(window, "panel-program-start.png");
    const auto red = CentreOfColourIn(start, wxColour(255, 0, 0), wxRect(start.GetSize()));
    ASSERT_NE(red, wxDefaultPosition) << "the red rectangle on the stage";
    program->Click(window, red.x, red.y);
    WindowPicture(window, "panel-program-selected.png");

    // The width field, fourth row below the colour buttons.
    program->ReplaceText(window, 1045, 577, "150");
    program->Keys(window, "Return");
    program->Keys(window, "ctrl+s");
    auto root = ReadDocumentFile(path);
    ASSERT_TRUE(root);
    auto page = root->GetPageAt(0);
    ASSERT_EQ(page->GetItemCount(), 2);
    EXPECT_DOUBLE_EQ(page->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 150.0);
    EXPECT_DOUBLE_EQ(page->GetItemAt(1)->Get(NPropId::ip_SizeF_X), 80.0);

    program->Keys(window, "ctrl+z");
    program->Keys(window, "ctrl+s");
    root = ReadDocumentFile(path);
    ASSERT_TRUE(root);
    EXPECT_DOUBLE_EQ(root->GetPageAt(0)->GetItemAt(0)->Get(NPropId::ip_SizeF_X), 80.0);
    WindowPicture(window, "panel-program-undone.png");
}

// The steps a new user takes, each by mouse and keys on the program's own windows. What is
// clicked on the stage, in the tool column, the panel and the colour palette is found on a
// picture of the screen (the stage's grey, the white page, the colours of buttons), so other
// pane sizes move it without breaking the test.
TEST_F(PropertyPanelProgram, AWholePieceOfWorkFromANewDocumentToThePreview)
{
    // 1. Start, New Document at 640 x 480 from the start-up dialog.
    auto program = Launch();
    const unsigned long startup = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(startup);
    program->WaitIdle();
    program->Click(startup, 240, 218);  // New Document
    const unsigned long sizes = program->WaitWindow("^New$");
    ASSERT_TRUE(sizes);
    program->ReplaceText(sizes, -58, 88, "640");
    program->ReplaceText(sizes, -58, 123, "480");
    program->Keys(sizes, "Return");
    const unsigned long window = program->WaitWindow(kDocumentWindowTitle);
    ASSERT_TRUE(window);
    program->Xdotool("windowsize " + std::to_string(window) + " 1200 900");
    // The stage: its grey from the first grey row down the middle column of the window; the
    // page: the white around the stage's middle. Both once the window's layout has settled: the
    // same in two pictures in a row, each taken with the program idle. The resize reaches the
    // program a while after it was asked for, and the tool column's scroll bar can go after the
    // first paint; a stage measured before moved every later click by the difference.
    wxRect stage, page;
    for (int picture = 0; picture < 20; ++picture) {
        program->WaitIdle();
        const wxImage fresh = WindowPicture(window, "piece-1-new.png");
        const wxRect stageNow = StageArea(fresh, fresh.GetWidth() / 2);
        const wxRect pageNow =
            WhitePageAround(fresh, wxPoint(stageNow.x + stageNow.width / 2, stageNow.y + stageNow.height / 2));
        const bool settled = picture > 0 && stageNow == stage && pageNow == page;
        stage = stageNow;
        page = pageNow;
        if (settled)
            break;
    }
    ASSERT_GT(stage.width, 300) << stage.x << "," << stage.y << " " << stage.width << "x" << stage.height;
    ASSERT_GT(page.width, 300) << page.x << "," << page.y << " " << page.width << "x" << page.height;
    const double scale = page.width / 640.0;
    const auto toScreen = [&](double x, double y) {
        return wxPoint(page.x + static_cast<int>(x * scale + 0.5), page.y + static_cast<int>(y * scale + 0.5));
    };
    const auto clickScreen = [&program](const wxPoint& p) {
        program->Xdotool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
    };

    // 2. The rectangle tool (the tool column starts level with the stage, left of it: second
    // row, first column), a drag of 100 x 60 page pixels; 3. the rectangle 40 px right.
    program->Click(window, stage.x - 55, stage.y + 68);
    Drag(*program, window, toScreen(100, 100), toScreen(200, 160));
    Drag(*program, window, toScreen(150, 130), toScreen(190, 130));

    // 4. A new fill from the panel's Fill button (it shows the new rectangle's blue-grey, right
    // of the stage): red in the palette of the sheet that opens, then OK.
    const wxImage drawn = WindowPicture(window, "piece-1-drawn.png");
    const wxColour blueGrey(125, 158, 192);
    ASSERT_NE(CentreOfColourIn(drawn, blueGrey, stage), wxDefaultPosition) << "the rectangle on the stage";
    const wxRect panel(stage.GetRight() + 5, 0, drawn.GetWidth() - stage.GetRight() - 5, drawn.GetHeight());
    const wxPoint fillButton = CentreOfColourIn(drawn, blueGrey, panel);
    ASSERT_NE(fillButton, wxDefaultPosition) << "the panel's Fill button";
    program->Click(window, fillButton.x, fillButton.y);
    const wxSize screen = wxGetDisplaySize();
    ASSERT_TRUE(quillo_test::SaveScreenArea(wxRect(screen), "piece-1-palette.png"));
    const wxPoint redCell = CentreOfColourIn(LoadShot("piece-1-palette.png"), wxColour(255, 0, 0), wxRect(screen));
    ASSERT_NE(redCell, wxDefaultPosition) << "the palette's red";
    clickScreen(redCell);
    // The sheet's OK lies at a fixed place from the red cell: the sheet's own layout.
    clickScreen(redCell + wxPoint(320, 212));
    program->WaitIdle();
    ASSERT_NE(CentreOfColourIn(WindowPicture(window, "piece-1-red.png"), wxColour(255, 0, 0), stage), wxDefaultPosition)
        << "the rectangle is red";

    // 5. Add Animation from the tool strip: the move kind (second row, first column of the
    // kind dialog), then the first motion preset, "up", by a double click.
    program->Click(window, 606, 44);
    ASSERT_TRUE(ChooseMoveUp(*program, "piece-1-kinds.png", "piece-1-presets.png"));
    ASSERT_FALSE(program->HasWindow("^Select Animation$")) << "the preset's double click closes the dialog";

    // 6. Two undos (the window halfway through), two redos.
    program->Keys(window, "ctrl+z ctrl+z");
    const wxImage halfway = WindowPicture(window, "piece-2-halfway.png");
    EXPECT_EQ(CentreOfColourIn(halfway, wxColour(255, 0, 0), stage), wxDefaultPosition) << "the fill is undone";
    program->Keys(window, "shift+ctrl+z shift+ctrl+z");
    const wxImage redone = WindowPicture(window, "piece-3-redone.png");
    ASSERT_NE(CentreOfColourIn(redone, wxColour(255, 0, 0), stage), wxDefaultPosition) << "the fill is back";

    // 7. Save As to a typed path, close, reopen from the command line.
    program->Keys(window, "ctrl+s");
    const unsigned long saveAs = program->WaitWindow("^Save As$");
    ASSERT_TRUE(saveAs);
    const std::string path = folders.home + "/first piece.qlo";
    program->Keys(saveAs, "ctrl+a");
    program->Type(saveAs, path);
    program->Keys(saveAs, "Return");
    const unsigned long saved = program->WaitWindow(DocumentWindowTitle("first piece"));
    ASSERT_TRUE(saved);
    program->Keys(saved, "ctrl+w");
    const unsigned long reshown = program->WaitWindow(kStartupTitle);
    ASSERT_TRUE(reshown);
    program->Keys(reshown, "Escape");
    ASSERT_TRUE(program->WaitExit(kProgramWaitMilliseconds).has_value());

    const auto root = ReadDocumentFile(path);
    ASSERT_TRUE(root);
    const auto first = root->GetPageAt(0);
    ASSERT_EQ(first->GetItemCount(), 1);
    const auto rect = std::dynamic_pointer_cast<CLuRectItem>(first->GetItemAt(0));
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->Get(NPropId::ip_SizeF_X), 100, 3);
    EXPECT_NEAR(rect->Get(NPropId::ip_SizeF_Y), 60, 3);
    const double x = rect->Get(NPropId::ip_PositionF_X), y = rect->Get(NPropId::ip_PositionF_Y);
    EXPECT_NEAR(x, 190, 4) << "drawn round 150, moved 40 right";
    EXPECT_NEAR(y, 130, 4);
    const auto fill = std::dynamic_pointer_cast<CLuColorSolid>(rect->GetColorAt(0));
    ASSERT_TRUE(fill);
    EXPECT_EQ(static_cast<unsigned>(fill->Get(NPropId::ip_ColorValue)) & 0xFFFFFFu, 0x0000FFu) << "red";
    // The motion: one move unit; "up" lifts the item by a fifth of the page's height.
    ASSERT_EQ(rect->GetMoveUnitCount(), 1);
    const auto motion = rect->GetMoveUnitAt(0);
    const int motionLast = motion->GetStart() + motion->GetFrameCount() - 1;
    ASSERT_GT(motionLast, 0);
    const int lift = 480 / 5;

    // 8. Publish, then the preview (the player files lie beside the program).
    auto again = Launch({path});
    const unsigned long reopened = again->WaitWindow(DocumentWindowTitle("first piece"));
    ASSERT_TRUE(reopened);
    again->Xdotool("windowsize " + std::to_string(reopened) + " 1200 900");
    again->Click(reopened, 513, 44);  // Publish
    const unsigned long publish = again->WaitWindow("^Create SWF File$");
    ASSERT_TRUE(publish);
    const std::string movie = folders.home + "/first piece.swf";
    again->Keys(publish, "ctrl+a");
    again->Type(publish, movie);
    again->Keys(publish, "Return");
    ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return fs::exists(movie); }, quillo_test::kProgramWaitMilliseconds));
    again->WaitIdle();
    // The published movie in Ruffle: the new colour at the rectangle's saved place in the first
    // frame, the page's white beside it; at the motion's last frame the rectangle stands a
    // fifth of the page higher and its old place is white.
    {
        std::ifstream in(movie, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        CRuffleBatch batch;
        batch.Add({"first piece", bytes, 0});
        batch.Add({"first piece moved", bytes, motionLast});
        const auto results = batch.Run();
        ASSERT_EQ(results.size(), 2u);
        for (const auto& r : results)
            ASSERT_TRUE(r.Ok()) << r.Report();
        const int cx = static_cast<int>(x), cy = static_cast<int>(y);
        EXPECT_TRUE(PixelNear(results[0].frame, cx, cy, {255, 0, 0}, 8));
        EXPECT_TRUE(PixelNear(results[0].frame, cx + 70, cy, {255, 255, 255}, 8));
        EXPECT_TRUE(PixelNear(results[1].frame, cx, cy - lift, {255, 0, 0}, 8));
        EXPECT_TRUE(PixelNear(results[1].frame, cx, cy + 20, {255, 255, 255}, 8));
        results[1].frame.SavePng(quillo_test::ScreenshotPath("piece-4-moved-in-ruffle.png"));
    }

    // The preview, from its tool button: the movie is published for it and its window opens,
    // with no message window beside it (every shown window is the document's or the preview's);
    // the program goes on.
    again->Click(reopened, 459, 44);
    const unsigned long preview = again->WaitWindow("^Preview window", 30000);
    // The movie is published before its window is made: a message about it would have come by
    // then. Whatever the window's opening brings is handled once the program is idle.
    again->WaitIdle();
    quillo_test::SaveScreenArea(wxRect(wxGetDisplaySize()), "piece-4-preview.png");
    const std::string shown = quillo_test::CommandOutput(
        "xdotool search --all --onlyvisible --pid " + std::to_string(again->Pid()) + " --name '.*' getwindowname %@");
    EXPECT_TRUE(preview) << shown;
    std::istringstream names(shown);
    for (std::string name; std::getline(names, name);)
        EXPECT_TRUE(name == "first piece - Quillo3" || name.rfind("Preview window", 0) == 0) << shown;
    EXPECT_TRUE(again->Running());
}

}  // namespace

// A rectangle with one motion: its motion picked in the timeline shows "Change Animation..." in
// the panel, and the button opens the animation kinds with only the motion kind to choose.
TEST_F(PropertyPanelProgram, ChangeAnimationOpensTheKindsOfTheSelectedUnit)
{
    const std::string path = folders.home + "/moving rectangle.qlo";
    {
        CQuilloDocument doc;
        const auto root = doc.GetDocRoot();
        root->SetSize(luwx::geom::CSizeI(640, 480));
        auto rect = NewRect(150, 150, 0xFF0000FF);
        rect->AppendNewMoveUnit(20);
        root->GetPageAt(0)->PushBackItem(rect);
        wxFileOutputStream out(wxString::FromUTF8(path));
        doc.WriteRoot(out);
    }
    auto program = Launch({path});
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("moving rectangle"));
    ASSERT_TRUE(window) << program->Stderr();
    // Tall enough for the panel's last row.
    program->Xdotool("windowsize " + std::to_string(window) + " 1200 1000");
    // The motion's bar, under the item's in the timeline; the panel's last row is the changer.
    program->Click(window, 420, 821);
    WindowPicture(window, "change-animation-unit.png");
    program->Click(window, 1027, 918);
    ASSERT_TRUE(ChooseMoveUp(*program, "change-animation-kinds.png", "change-animation-presets.png"))
        << "the changer opens the kinds";
    WindowPicture(window, "change-animation-changed.png");
    program->Keys(window, "ctrl+s");
    const auto root = ReadDocumentFile(path);
    ASSERT_TRUE(root);
    const auto rect = root->GetPageAt(0)->GetItemAt(0);
    const auto* moving = dynamic_cast<const CLuGeometryItem*>(rect.get());
    ASSERT_TRUE(moving);
    ASSERT_EQ(moving->GetMoveUnitCount(), 1) << "the motion is replaced, not joined by another";
    EXPECT_LT(moving->GetMoveUnitAt(0)->GetPos().y, 150) << "the new motion goes up";
}

// The document's variables through the panel's "Set variables..." in the program itself: the
// document picked in the library pane, the value of its variable "score" changed from 5 to 7 in
// the variables dialog and its unit dialog, saved; one undo takes the change back.
TEST_F(PropertyPanelProgram, AVariableChangedThroughSetVariablesIsSavedAndUndone)
{
    const std::string path = folders.home + "/variables.qlo";
    {
        CQuilloDocument doc;
        const auto root = doc.GetDocRoot();
        root->SetSize(luwx::geom::CSizeI(640, 480));
        auto score = CLuVariable::New();
        score->Set(NPropId::ip_VariableName, wxString("score"));
        score->Set(NPropId::ip_VariableId, 1000);
        score->Set(NPropId::ip_VariableDefaultValue, 5.0);
        root->InsertVariableAt(0, score);
        wxFileOutputStream out(wxString::FromUTF8(path));
        doc.WriteRoot(out);
    }
    const auto scoreIn = [&path]() -> std::optional<double> {
        const auto root = ReadDocumentFile(path);
        if (!root || root->GetVariableCount() != 1 || root->GetVariableAt(0)->Get(NPropId::ip_VariableName) != "score")
            return std::nullopt;
        return root->GetVariableAt(0)->Get(NPropId::ip_VariableDefaultValue);
    };
    auto program = Launch({path});
    const unsigned long window = program->WaitWindow(DocumentWindowTitle("variables"));
    ASSERT_TRUE(window) << program->Stderr();
    program->Xdotool("windowsize " + std::to_string(window) + " 1200 900");
    // The library pane's first entry, the document; its rows begin with the button.
    program->Click(window, 1049, 107);
    WindowPicture(window, "variables-program-document.png");
    program->Click(window, 1010, 354);
    const unsigned long variables = program->WaitWindow("^Edit Variable Name and Default Value$");
    ASSERT_TRUE(variables) << "Set variables... opens the variables dialog";
    program->WaitIdle();
    WindowPicture(variables, "variables-program-dialog.png");
    // The row of "score", then "Edit...".
    program->Click(variables, 60, 85);
    program->Click(variables, 105, 20);
    const unsigned long unit = program->WaitWindow("^Property of Variable$");
    ASSERT_TRUE(unit);
    program->ReplaceText(unit, 155, 59, "7");
    WindowPicture(unit, "variables-program-unit.png");
    program->Click(unit, 148, 115);  // OK
    program->WaitIdle();
    WindowPicture(variables, "variables-program-edited.png");
    // OK, at the right of the button row as wide as the dialog is made for its title.
    program->Click(variables, CWindowManagerDisplay::Geometry(variables).width - 63, 243);
    program->Keys(window, "ctrl+s");
    EXPECT_EQ(scoreIn(), std::optional<double>(7.0));

    program->Keys(window, "ctrl+z");
    program->Keys(window, "ctrl+s");
    EXPECT_EQ(scoreIn(), std::optional<double>(5.0)) << "one undo step";
}

}  // namespace property_panel_process_gui_test
