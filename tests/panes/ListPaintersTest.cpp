// The list painters' arithmetic without a window: title shortening with an injected measurer,
// the empty-space hit test, cells in a row, scrolling an object into view, the world size, the
// page pane's cells and insertion points and the library pane's grid.

#include "panes/LibraryPane.h"
#include "panes/PagePane.h"
#include "panes/PanePainters.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

namespace {

// Ten pixels per character.
int TenPerCharacter(const wxString& text)
{
    return static_cast<int>(text.length()) * 10;
}

// A fixed-cell painter without a view: n objects in one row of 90-pixel cells, parent path
// [[7]].
class CRowPainter : public CFixedListPainter {
public:
    explicit CRowPainter(int count) : CFixedListPainter(nullptr), m_count(count) {}
    std::shared_ptr<ILuObj> GetObjAt(const std::shared_ptr<ILuObj>&, const Path&) override { return nullptr; }
    void GetSelectedObjects(ObjSet&) override {}
    void GetSelectedObjects(ObjList&) override {}
    wxRect GetObjectRect(int index, const wxSize&) override
    {
        return index < 0 ? wxRect() : wxRect(10 + 90 * index, 13, 80, 64);
    }
    wxImage GetBackgroundImage(bool, int) const override { return wxImage(); }
    std::optional<PathList> GetParentSelPath() override { return PathList{Path{7}}; }
    void CreatePopupMenu(wxMenu*) override {}
    int GetObjCount() override { return m_count; }
    int GetPaneIndex() const override { return 1; }
    wxString GetTitle(int) override { return wxString(); }
    wxImage GetImage(int) override { return wxImage(); }

private:
    int m_count;
};

}  // namespace

TEST(ListPainters, TitlesAreShortenedToTheLongestEllipsisStringThatFits)
{
    const wxString twenty = "abcdefghijklmnopqrst";
    struct Case {
        const char* what;
        wxString text;
        int width;
        wxString expected;
    } cases[] = {
        {"a title that fits stays", "short", 50, "short"},
        {"three characters are never shortened", "abc", 5, "abc"},
        // The 9-character ellipsis string is 12 characters (120 px), the 10-character one 13.
        {"nine kept characters: six in front, three behind", twenty, 125, "abcdef...rst"},
        {"one kept character does not fit: the ellipsis alone", twenty, 35, "..."},
        {"nothing fits: still the ellipsis alone", twenty, 0, "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CListPainter::GetStringToDraw(c.width, TenPerCharacter, c.text), c.expected) << c.what;
    EXPECT_EQ(CListPainter::GetEllipsisString(twenty, 9), "abcdef...rst");
    EXPECT_EQ(CListPainter::GetEllipsisString(twenty, 0), "...");
}

TEST(ListPainters, AHitOnEmptySpaceGivesTheParentPathWithAnEmptyIndexPath)
{
    CRowPainter painter(3);
    using PathList = NSelection::PathList;
    EXPECT_EQ(painter.ItemFromPoint(wxPoint(200, 40), wxSize(400, 100)), (PathList{{7}, {2}}));
    EXPECT_EQ(painter.ItemFromPoint(wxPoint(10, 13), wxSize(400, 100)), (PathList{{7}, {0}}));
    // The gap between two objects, below them, and beyond the last.
    for (const wxPoint& point : {wxPoint(95, 40), wxPoint(50, 80), wxPoint(300, 40)})
        EXPECT_EQ(painter.ItemFromPoint(point, wxSize(400, 100)), (PathList{{7}, {}})) << point.x << "," << point.y;
}

TEST(ListPainters, CellsInARowAreOneWhenTheWidthIsZeroOrNotWiderThanACell)
{
    CRowPainter painter(0);
    const wxSize cell(100, 100);
    EXPECT_EQ(painter.GetHorzCount(0, cell), 1);
    EXPECT_EQ(painter.GetHorzCount(100, cell), 1);
    EXPECT_EQ(painter.GetHorzCount(101, cell), 1);
    EXPECT_EQ(painter.GetHorzCount(250, cell), 2);
    EXPECT_EQ(painter.GetHorzCount(300, cell), 3);
}

TEST(ListPainters, ScrollingIntoViewNeverScrollsWhileTheCentreShows)
{
    const wxRect visible(100, 0, 200, 100);  // x 100 ... 299
    struct Case {
        const char* what;
        wxRect object;
        std::optional<wxPoint> to;
    } cases[] = {
        {"wholly visible", wxRect(150, 13, 80, 64), std::nullopt},
        {"partly hidden on the right, centre shows", wxRect(250, 13, 80, 64), std::nullopt},
        {"partly hidden on the left, centre shows", wxRect(70, 13, 80, 64), std::nullopt},
        {"centre hidden on the right: its right edge comes to the right edge", wxRect(280, 13, 80, 64),
         wxPoint(160, 0)},
        {"centre hidden on the left: its left edge comes to the left edge", wxRect(10, 13, 80, 64), wxPoint(10, 0)},
        {"below: its bottom comes to the bottom", wxRect(150, 150, 80, 64), wxPoint(100, 114)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CListPainter::ScrollToShow(visible, c.object), c.to) << c.what;
}

TEST(ListPainters, TheFixedListWorldReachesTheLastCellAndAtLeastTheWindowWidth)
{
    // Window 300 x 120 with a 15-pixel scroll bar: width 285.
    CRowPainter three(3), five(5);
    // Three objects end at x 279: the window's width stands; the height ends with the last cell.
    EXPECT_EQ(three.WorldSizeFor(wxSize(300, 120), 15), wxSize(285, 13 + 64 + 26 - 1));
    // Five end at x 449.
    EXPECT_EQ(five.WorldSizeFor(wxSize(300, 120), 15), wxSize(449, 102));
}

TEST(ListPainters, TheIconIsCentredInTheIconAreaCentredInThePicture)
{
    // A 72 x 50 picture at (10, 13), the 48 x 48 area, a 40 x 30 icon.
    EXPECT_EQ(CListPainter::IconPosition(wxRect(10, 13, 80, 64), wxSize(72, 50), wxSize(48, 48), wxSize(40, 30)),
              wxPoint(10 + 12 + 4, 13 + 1 + 9));
}

TEST(PagePainter, PagesLieInOneRowOfNinetyPixelCells)
{
    CPagePainter painter(nullptr);
    EXPECT_EQ(painter.GetObjectRect(0, wxSize()), wxRect(10, 13, 80, 64));
    EXPECT_EQ(painter.GetObjectRect(3, wxSize(50, 50)), wxRect(280, 13, 80, 64));
    EXPECT_EQ(painter.GetObjectRect(-1, wxSize()), wxRect(0, 0, 0, 0));
    // Without an owner there are no pages: the add mark takes cell 0.
    EXPECT_EQ(painter.GetObjCount(), 0);
    // Right of page 3's right edge (x 359) counts as beyond it.
    EXPECT_FALSE(painter.IsLeftFromObject(wxPoint(359, 40), 3, nullptr));
    EXPECT_TRUE(painter.IsLeftFromObject(wxPoint(360, 40), 3, nullptr));
    EXPECT_FALSE(painter.IsLeftFromObject(wxPoint(900, 40), -1, nullptr));
}

TEST(PagePainter, TheInsertionPointIsWhereTheMovedPageLands)
{
    struct Case {
        const char* what;
        std::optional<int> source, target, insertion;
    } cases[] = {
        {"0 over 2: after page 2", 0, 2, 3},
        {"3 over 1: before page 1", 3, 1, 1},
        {"0 beyond the last of four pages (target 3): after it", 0, 3, 4},
        {"back on the start page: no marker", 2, 2, std::nullopt},
        {"no target reached yet", 1, std::nullopt, std::nullopt},
        {"no move", std::nullopt, 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageCanvas::InsertionPoint(c.source, c.target), c.insertion) << c.what;
}

TEST(PagePainter, TheWorldIsAtLeastTheWindowAndAsLowAsTheWindowLessAScrollBar)
{
    CPagePainter painter(nullptr);  // no owner: no pages
    EXPECT_EQ(painter.WorldSizeFor(wxSize(300, 110), 15), wxSize(300, 95));
}

TEST(LibraryPainter, TheGridHasAsManyColumnsAsWholeCellsFitAndAtLeastOne)
{
    CLibraryPainter painter(nullptr);
    const wxSize area(250, 400);
    struct Case {
        int entry;
        wxSize area;
        wxPoint at;
    } cases[] = {
        // 250 pixels hold two whole cells: the third entry starts the second row.
        {0, area, {5, 3}},
        {1, area, {5, 68}},
        {2, area, {105, 68}},
        {3, area, {5, 168}},
        {4, area, {105, 168}},
        {0, wxSize(0, 0), {5, 3}},
        {0, wxSize(2000, 9), {5, 3}},
        // One column at widths 0 and 100.
        {2, wxSize(0, 0), {5, 168}},
        {3, wxSize(0, 0), {5, 268}},
        {2, wxSize(100, 50), {5, 168}},
        // 301 pixels hold three whole cells; 200 exactly two.
        {3, wxSize(301, 50), {205, 68}},
        {4, wxSize(301, 50), {5, 168}},
        {3, wxSize(200, 50), {5, 168}},
    };
    for (const Case& c : cases) {
        const wxRect rect = painter.GetObjectRect(c.entry, c.area);
        EXPECT_EQ(rect.GetTopLeft(), c.at) << "entry " << c.entry << " width " << c.area.x;
        EXPECT_EQ(rect.GetSize(), c.entry == 0 ? wxSize(210, 53) : wxSize(90, 84)) << "entry " << c.entry;
        if (c.entry > 0 && c.area.x >= 100) {
            EXPECT_LE(rect.GetRight(), c.area.x) << "entry " << c.entry << " lies inside width " << c.area.x;
        }
    }
    EXPECT_EQ(painter.GetObjectRect(-1, area), wxRect(0, 0, 0, 0));
}

TEST(LibraryPainter, TheLibraryIsTheTopLevelWithAnEmptyParentPath)
{
    CLibraryPainter painter(nullptr);
    EXPECT_EQ(painter.GetParentSelPath(), NSelection::PathList{});
    EXPECT_EQ(painter.ItemFromPoint(wxPoint(600, 600), wxSize(250, 400)), (NSelection::PathList{{}}));
}
