// The timeline of the Quillo program started with a fixture document on its command line,
// through the launch helper: the rows as the screen shows them at the places the layout
// gives, the timeline zoom keys, a document that was only looked at and zoomed quitting
// without a save question, its file untouched; and real mouse input (a bar end dragged, a
// Shift range and an eye click on it, a folder's eye undone, an item dropped on a folder row,
// a mask's end marker dragged down) checked in the saved file.

#include "TimelineFixtures.h"
#include "model/items/LuItem.h"
#include "panes/TimelineLayout.h"
#include "support/GuiTestKit.h"
#include "support/QuilloLaunch.h"
#include "support/ScreenFinder.h"
#include "support/UserFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace timeline_process_gui_test {

namespace fs = std::filesystem;
using quillo_test::CQuilloLaunch;
using quillo_test::DocumentWindowTitle;
using quillo_test::kProgramWaitMilliseconds;
using quillo_test::SLaunchFolders;
using timeline_test::Bytes;
using timeline_test::DarkIn;

namespace {

// The program's window as the screen shows it now.
wxImage WindowShot(unsigned long window, const std::string& name)
{
    const std::string path = quillo_test::ScreenshotPath(name);
    const std::string command = "import -window " + std::to_string(window) + " 'png:" + path + "' >/dev/null 2>&1";
    wxImage image;
    if (std::system(command.c_str()) == 0)
        image.LoadFile(path, wxBITMAP_TYPE_PNG);
    return image;
}

bool Is(const wxImage& image, int x, int y, int r, int g, int b)
{
    return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == r &&
           image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
}

// The timeline's top-left corner in the shot: the ruler's bottom edge is a black line across
// the whole pane from its left edge, under a white one (which the ticks break, but not in the
// title column where the line starts).
std::optional<wxPoint> FindTimeline(const wxImage& image)
{
    for (int y = 1; y < image.GetHeight(); ++y) {
        int run = 0;
        for (int x = 0; x < image.GetWidth(); ++x) {
            run = Is(image, x, y, 0, 0, 0) ? run + 1 : 0;
            if (run == 300 && Is(image, x - 299, y - 1, 255, 255, 255))
                return wxPoint(x - 299, y - 23);
        }
    }
    return std::nullopt;
}

bool DrawnAt(const wxImage& image, const wxPoint& at)
{
    return timeline_test::Coloured(image, at.x, at.y, 12);
}

// The fixture's rows as the layout sees them, with plain rows of the added spans below Sun.
NTimelineLayout::CRows FixtureRows(double ppf, const std::vector<timeline_test::SFixtureRow>& added = {})
{
    std::vector<NTimelineLayout::SRow> rows;
    auto add = [&rows](const timeline_test::SFixtureRow& row) {
        NTimelineLayout::SRow r;
        r.start = row.start;
        r.life = row.life;
        rows.push_back(r);
    };
    for (const auto& row : timeline_test::kFiveRows)
        add(row);
    rows.back().units = 1;
    for (const auto& row : added)
        add(row);
    return NTimelineLayout::CRows(rows, ppf);
}

class TimelineProgram : public quillo_test::CGuiTest {
protected:
    SLaunchFolders folders;
};

}  // namespace

TEST_F(TimelineProgram, TheFiveItemDocumentShowsItsRowsZoomsAndQuitsUntouched)
{
    const fs::path document = fs::path(folders.root) / "five items.qlo";
    ASSERT_TRUE(timeline_test::WriteFixture(document.string()));
    const std::string before = Bytes(document);

    CQuilloLaunch program(QUILLO_EXECUTABLE, folders);
    ASSERT_TRUE(program.Start({document.string()}));
    const unsigned long window = program.WaitWindow(DocumentWindowTitle("five items"));
    ASSERT_NE(window, 0u) << program.Stderr();
    // Tall enough for every row of the timeline.
    program.Xdotool("windowsize " + std::to_string(window) + " 1280 1000");

    const wxImage shot = WindowShot(window, "timeline-program-five-items.png");
    ASSERT_TRUE(shot.IsOk());
    const std::optional<wxPoint> origin = FindTimeline(shot);
    ASSERT_TRUE(origin) << "no ruler edge in the window";
    const NTimelineLayout::CRows rows = FixtureRows(8.0);
    for (int i = 0; i < rows.Count(); ++i) {
        SCOPED_TRACE(timeline_test::kFiveRows[i].title);
        const wxRect row = rows.RowRect(i);
        const wxRect bar = NTimelineLayout::ItemBar(row, rows.At(i), timeline_test::kPageFrames, 8.0);
        // Each title beside its row's bar: dark text in the title column, the bar drawn across
        // its frames (the folder's bar spans its contents, frames 5 to 70, like its own span).
        EXPECT_TRUE(DarkIn(shot, wxRect(origin->x + 38, origin->y + row.y + 2, 100, 16)));
        EXPECT_TRUE(DrawnAt(shot, *origin + wxPoint(bar.x + bar.width / 2, bar.y + 8)));
        EXPECT_FALSE(DrawnAt(shot, *origin + wxPoint(bar.GetRight() + 16, bar.y + 8)));
    }

    // Ctrl+K zooms the timeline out: the Sky bar (frames 5 to 40) ends at x 300, not 460.
    const wxRect sky = NTimelineLayout::ItemBar(rows.RowRect(1), rows.At(1), timeline_test::kPageFrames, 8.0);
    const wxPoint pastHalf = *origin + wxPoint(400, sky.y + 8);
    EXPECT_TRUE(DrawnAt(shot, pastHalf));
    program.Keys(window, "ctrl+k");
    EXPECT_FALSE(DrawnAt(WindowShot(window, "timeline-program-zoomed-out.png"), pastHalf));
    program.Keys(window, "ctrl+l");
    EXPECT_TRUE(DrawnAt(WindowShot(window, "timeline-program-zoomed-in.png"), pastHalf));

    // Only looked at and zoomed: no save question, the file as it was.
    program.Keys(window, "ctrl+q");
    EXPECT_EQ(program.WaitExit(kProgramWaitMilliseconds), std::optional<int>(0))
        << "a save question kept the program open";
    EXPECT_EQ(Bytes(document), before);
}

namespace {

// xdotool commands on the program's window, coordinates in the window; returns once the program
// has taken them in.
void Xdo(CQuilloLaunch& program, unsigned long window, const std::string& commands)
{
    program.Xdotool("windowfocus --sync " + std::to_string(window) + " " + commands);
}

std::string At(unsigned long window, const wxPoint& p)
{
    return "mousemove --window " + std::to_string(window) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " ";
}

}  // namespace

TEST_F(TimelineProgram, ABarEndDragAndAnEyeClickOnAShiftRangeReachTheSavedFile)
{
    const fs::path document = fs::path(folders.root) / "edit items.qlo";
    ASSERT_TRUE(timeline_test::WriteFixture(document.string()));
    CQuilloLaunch program(QUILLO_EXECUTABLE, folders);
    ASSERT_TRUE(program.Start({document.string()}));
    const unsigned long window = program.WaitWindow(DocumentWindowTitle("edit items"));
    ASSERT_NE(window, 0u) << program.Stderr();
    program.Xdotool("windowsize " + std::to_string(window) + " 1280 1000");
    const std::optional<wxPoint> origin = FindTimeline(WindowShot(window, "timeline-program-edit-before.png"));
    ASSERT_TRUE(origin);
    const NTimelineLayout::CRows rows = FixtureRows(8.0);
    auto bar = [&](int i) {
        return NTimelineLayout::ItemBar(rows.RowRect(i), rows.At(i), timeline_test::kPageFrames, 8.0);
    };

    // Sky's right end (frame 40) dragged 80 pixels right: ten frames longer.
    const wxRect sky = bar(1);
    const wxPoint grip = *origin + wxPoint(sky.GetRight() + 4, sky.y + 8);
    Xdo(program, window, At(window, grip) + "mousedown 1");
    Xdo(program, window, At(window, grip + wxPoint(40, 0)));
    Xdo(program, window, At(window, grip + wxPoint(80, 0)));
    WindowShot(window, "timeline-program-mid-drag.png");
    Xdo(program, window, "mouseup 1");

    // Hill pressed, Sun Shift-pressed: Hill, Window and Sun selected; Window's eye locks them.
    const wxRect hill = bar(2), sun = bar(4);
    Xdo(program, window, At(window, *origin + wxPoint(hill.x + 60, hill.y + 8)) + "click 1");
    Xdo(program, window, At(window, *origin + wxPoint(sun.x + 300, sun.y + 8)) + "keydown shift click 1 keyup shift");
    WindowShot(window, "timeline-program-range.png");
    Xdo(program, window, At(window, *origin + wxPoint(10, rows.RowRect(3).y + 10)) + "click 1");
    WindowShot(window, "timeline-program-locked.png");

    program.Keys(window, "ctrl+s");
    program.Keys(window, "ctrl+q");
    EXPECT_EQ(program.WaitExit(kProgramWaitMilliseconds), std::optional<int>(0));
    const auto root = quillo_test::ReadDocumentFile(document.string());
    ASSERT_TRUE(root);
    const auto page = root->GetPageAt(0);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->GetItemCount(), 5);
    EXPECT_EQ(page->GetItemAt(1)->Get(NPropId::ip_LifeTime), 45);
    EXPECT_EQ(page->GetItemAt(1)->Get(NPropId::ip_StartFrame), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page->GetItemAt(i)->Get(NPropId::ip_LockedEdit), i >= 2) << timeline_test::kFiveRows[i].title;
}

namespace {

// The program on the fixture document at path, its window tall enough for the rows, and the
// timeline's origin in the window.
struct SOpened {
    std::unique_ptr<CQuilloLaunch> program;
    unsigned long window = 0;
    std::optional<wxPoint> origin;
};

SOpened OpenInProgram(const SLaunchFolders& folders, const fs::path& document, const std::string& title)
{
    SOpened opened;
    opened.program = std::make_unique<CQuilloLaunch>(QUILLO_EXECUTABLE, folders);
    if (!opened.program->Start({document.string()}))
        return opened;
    opened.window = opened.program->WaitWindow(DocumentWindowTitle(title));
    if (!opened.window)
        return opened;
    opened.program->Xdotool("windowsize " + std::to_string(opened.window) + " 1280 1000");
    // The window lays itself out again at its new size after the resize: the timeline is looked
    // for once the window's picture holds still, not in the first picture after it.
    opened.origin = FindTimeline(quillo_test::ShotOnceStill(*opened.program, opened.window, title + ".png"));
    return opened;
}

}  // namespace

TEST_F(TimelineProgram, ThreeEyeClicksLockHideAndShowAnItemInTheSavedFile)
{
    const fs::path document = fs::path(folders.root) / "eye clicks.qlo";
    ASSERT_TRUE(timeline_test::WriteFixture(document.string()));
    SOpened opened = OpenInProgram(folders, document, "eye clicks");
    ASSERT_TRUE(opened.origin) << (opened.program ? opened.program->Stderr() : "");
    const NTimelineLayout::CRows rows = FixtureRows(8.0);
    const wxPoint eye = *opened.origin + wxPoint(10, rows.RowRect(2).y + 10);
    struct Step {
        bool locked, shown;
    } steps[] = {{true, true}, {false, false}, {false, true}};
    for (const Step& step : steps) {
        Xdo(*opened.program, opened.window, At(opened.window, eye) + "click 1");
        opened.program->Keys(opened.window, "ctrl+s");
        const auto root = quillo_test::ReadDocumentFile(document.string());
        ASSERT_TRUE(root);
        const auto hill = root->GetPageAt(0)->GetItemAt(2);
        EXPECT_EQ(hill->Get(NPropId::ip_LockedEdit), step.locked);
        EXPECT_EQ(hill->Get(NPropId::ip_ShowInView), step.shown);
    }
    opened.program->Keys(opened.window, "ctrl+q");
    EXPECT_EQ(opened.program->WaitExit(kProgramWaitMilliseconds), std::optional<int>(0));
}

TEST_F(TimelineProgram, DraggingRowTwoToRowFiveReordersTheSavedFile)
{
    const fs::path document = fs::path(folders.root) / "ten rows.qlo";
    ASSERT_TRUE(timeline_test::WriteFixture(document.string(), 10));
    SOpened opened = OpenInProgram(folders, document, "ten rows");
    ASSERT_TRUE(opened.origin) << (opened.program ? opened.program->Stderr() : "");
    std::vector<NTimelineLayout::SRow> plain;
    for (int i = 0; i < 10; ++i) {
        NTimelineLayout::SRow row;
        row.start = (i * 7) % 200;
        row.life = 10 + (i * 13) % 50;
        plain.push_back(row);
    }
    const NTimelineLayout::CRows rows(plain, 8.0);
    const wxRect bar = NTimelineLayout::ItemBar(rows.RowRect(2), rows.At(2), 100, 8.0);
    const wxPoint press = *opened.origin + wxPoint(bar.x + bar.width / 2, bar.y + 8);
    const int down = rows.RowRect(5).y - rows.RowRect(2).y;
    Xdo(*opened.program, opened.window, At(opened.window, press) + "mousedown 1");
    Xdo(*opened.program, opened.window, At(opened.window, press + wxPoint(0, down / 2)));
    Xdo(*opened.program, opened.window, At(opened.window, press + wxPoint(0, down)));
    WindowShot(opened.window, "timeline-program-order-drag.png");
    Xdo(*opened.program, opened.window, "mouseup 1");
    opened.program->Keys(opened.window, "ctrl+s");
    opened.program->Keys(opened.window, "ctrl+q");
    EXPECT_EQ(opened.program->WaitExit(kProgramWaitMilliseconds), std::optional<int>(0));

    const auto root = quillo_test::ReadDocumentFile(document.string());
    ASSERT_TRUE(root);
    const auto page = root->GetPageAt(0);
    std::vector<wxString> titles;
    for (int i = 0; i < page->GetItemCount(); ++i)
        titles.push_back(page->GetItemAt(i)->GetTitle(0));
    // Order [0, 1, 5, 2, 3, 4, 6, 7, 8, 9]: the item from row 2 now at row 5.
    const std::vector<wxString> expected = {"Row 0", "Row 1", "Row 3", "Row 4", "Row 5",
                                            "Row 2", "Row 6", "Row 7", "Row 8", "Row 9"};
    EXPECT_EQ(titles, expected);
}

namespace {

// The five-item document with plain rectangles of the given rows added below Sun.
bool WriteFixtureWith(const std::string& path, const std::vector<timeline_test::SFixtureRow>& added)
{
    CQuilloDocument doc;
    auto page = timeline_test::FirstPage(*doc.GetDocRoot());
    timeline_test::FillFiveItems(*page);
    for (const auto& row : added)
        page->PushBackItem(timeline_test::Shape<CLuRectItem>(row));
    wxFileOutputStream out(wxString::FromUTF8(path));
    if (!out.IsOk())
        return false;
    doc.WriteRoot(out);
    return out.Close();
}

// Saves with Ctrl+S and reads the saved file's first page back.
std::shared_ptr<CLuPage> SaveAndRead(SOpened& opened, const fs::path& document)
{
    opened.program->Keys(opened.window, "ctrl+s");
    const auto root = quillo_test::ReadDocumentFile(document.string());
    return root ? root->GetPageAt(0) : nullptr;
}

void Quit(SOpened& opened)
{
    opened.program->Keys(opened.window, "ctrl+q");
    EXPECT_EQ(opened.program->WaitExit(kProgramWaitMilliseconds), std::optional<int>(0));
}

}  // namespace

TEST_F(TimelineProgram, AFolderHiddenByItsEyeAndUndoneTwiceShowsItsContentsAgainNeverLocked)
{
    const fs::path document = fs::path(folders.root) / "folder eye.qlo";
    ASSERT_TRUE(timeline_test::WriteFixture(document.string()));
    SOpened opened = OpenInProgram(folders, document, "folder eye");
    ASSERT_TRUE(opened.origin) << (opened.program ? opened.program->Stderr() : "");
    const NTimelineLayout::CRows rows = FixtureRows(8.0);
    const wxPoint eye = *opened.origin + wxPoint(10, rows.RowRect(0).y + 10);
    // Shown -> locked -> hidden: the folder and its two items hidden, the items never locked.
    Xdo(*opened.program, opened.window, At(opened.window, eye) + "click 1");
    Xdo(*opened.program, opened.window, At(opened.window, eye) + "click 1");
    auto page = SaveAndRead(opened, document);
    ASSERT_TRUE(page);
    for (int i : {0, 1, 2}) {
        EXPECT_FALSE(page->GetItemAt(i)->Get(NPropId::ip_ShowInView)) << timeline_test::kFiveRows[i].title;
        EXPECT_FALSE(page->GetItemAt(i)->Get(NPropId::ip_LockedEdit)) << timeline_test::kFiveRows[i].title;
    }
    EXPECT_TRUE(page->GetItemAt(3)->Get(NPropId::ip_ShowInView));

    // Two undo steps take back the hiding: everything shown, only the folder locked.
    opened.program->Keys(opened.window, "ctrl+z");
    opened.program->Keys(opened.window, "ctrl+z");
    page = SaveAndRead(opened, document);
    ASSERT_TRUE(page);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(page->GetItemAt(i)->Get(NPropId::ip_ShowInView)) << timeline_test::kFiveRows[i].title;
        EXPECT_EQ(page->GetItemAt(i)->Get(NPropId::ip_LockedEdit), i == 0) << timeline_test::kFiveRows[i].title;
    }
    WindowShot(opened.window, "timeline-program-folder-eye-undone.png");
    Quit(opened);
}

TEST_F(TimelineProgram, AnItemDroppedOnTheFolderRowJoinsTheFolderAndCtrlZPutsItBack)
{
    const fs::path document = fs::path(folders.root) / "folder drop.qlo";
    ASSERT_TRUE(timeline_test::WriteFixture(document.string()));
    SOpened opened = OpenInProgram(folders, document, "folder drop");
    ASSERT_TRUE(opened.origin) << (opened.program ? opened.program->Stderr() : "");
    const NTimelineLayout::CRows rows = FixtureRows(8.0);
    // Sun's bar (row 4) dragged straight up onto the folder's row (row 0).
    const wxRect sun = NTimelineLayout::ItemBar(rows.RowRect(4), rows.At(4), timeline_test::kPageFrames, 8.0);
    const wxPoint press = *opened.origin + wxPoint(sun.x + sun.width / 2, sun.y + 8);
    const int up = rows.RowRect(0).y - rows.RowRect(4).y;
    Xdo(*opened.program, opened.window, At(opened.window, press) + "mousedown 1");
    Xdo(*opened.program, opened.window, At(opened.window, press + wxPoint(0, up / 2)));
    Xdo(*opened.program, opened.window, At(opened.window, press + wxPoint(0, up)));
    WindowShot(opened.window, "timeline-program-folder-drop.png");
    Xdo(*opened.program, opened.window, "mouseup 1");

    auto titles = [](const CLuPage& page) {
        std::vector<wxString> all;
        for (int i = 0; i < page.GetItemCount(); ++i)
            all.push_back(page.GetItemAt(i)->GetTitle(0));
        return all;
    };
    auto page = SaveAndRead(opened, document);
    ASSERT_TRUE(page);
    EXPECT_EQ(titles(*page), (std::vector<wxString>{"Scenery", "Sun", "Sky", "Hill", "Window"}));
    EXPECT_EQ(page->GetItemAt(1)->GetFolderDepth(), 1);
    EXPECT_EQ(page->GetItemAt(1)->GetFolderNumber(), 1);
    EXPECT_EQ(page->GetItemAt(1)->Get(NPropId::ip_StartFrame), 0) << "an order drag moves nothing in time";

    opened.program->Keys(opened.window, "ctrl+z");
    page = SaveAndRead(opened, document);
    ASSERT_TRUE(page);
    EXPECT_EQ(titles(*page), (std::vector<wxString>{"Scenery", "Sky", "Hill", "Window", "Sun"}));
    EXPECT_EQ(page->GetItemAt(4)->GetFolderDepth(), 0);
    Quit(opened);
}

TEST_F(TimelineProgram, AMaskEndMarkerDraggedDownTwoRowsMasksTwoMoreItems)
{
    const fs::path document = fs::path(folders.root) / "mask drag.qlo";
    const std::vector<timeline_test::SFixtureRow> added = {{"Moon", 0, 50}, {"Star", 20, 40}};
    ASSERT_TRUE(WriteFixtureWith(document.string(), added));
    SOpened opened = OpenInProgram(folders, document, "mask drag");
    ASSERT_TRUE(opened.origin) << (opened.program ? opened.program->Stderr() : "");
    const NTimelineLayout::CRows rows = FixtureRows(8.0, added);
    // Window (row 3) masks Sun (row 4): its bar's end marker sits at the bottom of Sun's row, in
    // the first mask column.
    const auto [pitch, indent] = NTimelineLayout::MaskPitchAndIndent(1);
    const wxPoint marker = *opened.origin + wxPoint(indent - pitch + 7, NTimelineLayout::MaskBarEnd(rows, 4) - 2);
    const int down = rows.RowEnd(6) - rows.RowEnd(4);
    Xdo(*opened.program, opened.window, At(opened.window, marker) + "mousedown 1");
    Xdo(*opened.program, opened.window, At(opened.window, marker + wxPoint(0, down / 2)));
    Xdo(*opened.program, opened.window, At(opened.window, marker + wxPoint(0, down)));
    WindowShot(opened.window, "timeline-program-mask-drag.png");
    Xdo(*opened.program, opened.window, "mouseup 1");

    const auto page = SaveAndRead(opened, document);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->GetItemCount(), 7);
    EXPECT_EQ(page->GetItemAt(3)->Get(NPropId::ip_MaskDepth), 4) << "two rows more than the depth of 2";
    EXPECT_EQ(page->GetItemAt(3)->Get(NPropId::ip_StartFrame), 0);
    Quit(opened);
}

}  // namespace timeline_process_gui_test
