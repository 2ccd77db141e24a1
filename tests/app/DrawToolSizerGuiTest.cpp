// The drawing-tool options in a real panel: the rows each tool shows, no relayout for the same
// tool, and the values read back by option id.

#include "ShellTestKit.h"
#include "app/DrawToolSizer.h"
#include "resources/CommandIds.h"
#include "widgets/LuSpinCtrl.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

using namespace shell_test;
using O = SDrawToolSizerConstants;

namespace {

// Counts the layouts of the options.
class CCountingSizer : public CDrawToolSizer {
public:
    using CDrawToolSizer::CDrawToolSizer;
    void RepositionChildren(const wxSize& minSize) override
    {
        // The count goes up before the base class does the real work, so the rows are still placed
        // as in the plain sizer.
        ++layouts;
        CDrawToolSizer::RepositionChildren(minSize);
    }
    // A running total that is never reset; a test saves it and compares later readings with the
    // saved number.
    int layouts = 0;
};

class DrawToolSizer : public CShellFrameTest {
protected:
    void SetUp() override
    {
        CShellFrameTest::SetUp();
        panel = new wxPanel(frame);
        auto* column = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(column);
        // The column owns the sizer once it is added, and the frame owns the panel, so the fixture
        // keeps bare pointers and deletes neither.
        options = new CCountingSizer(panel);
        column->Add(options, 0, wxTOP);
        Show();
    }
    wxPanel* panel = nullptr;
    CCountingSizer* options = nullptr;
};

// Each tool is checked against this whole list, so a row that should be hidden is tested as well;
// an id left out here would go unchecked.
const int kAllRows[] = {O::EDGE_WIDTH,      O::FILL_COLOR,   O::EDGE_COLOR, O::LINE_WIDTH,   O::FILL_EYEDROPPER,
                        O::EDGE_EYEDROPPER, O::VERTEX_COUNT, O::STAR_DENT,  O::BUCKET_COLOR, O::BUCKET_TOLERANCE};

}  // namespace

// One sizer goes through the tools in turn, so each case also proves that the rows of the tool
// before it are gone: the eyedropper must hide both bucket rows, and the final 0 must hide the
// five rows of the star.
TEST_F(DrawToolSizer, EachToolShowsItsRowsAndNoOthers)
{
    struct SCase {
        long tool;
        std::vector<int> shown;
    };
    const std::vector<SCase> cases = {
        {cid_tool_select_object, {}},  // selection
        {cid_tool_text, {}},           // text
        {cid_tool_rect, {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR}},
        {cid_tool_oval, {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR}},
        {cid_tool_pencil, {O::FILL_COLOR, O::LINE_WIDTH}},
        {cid_tool_line, {O::FILL_COLOR, O::LINE_WIDTH}},
        {cid_tool_pen, {O::FILL_COLOR, O::LINE_WIDTH}},
        {cid_tool_direct_select_object, {}},  // direct selection
        {cid_tool_point_switch_object, {}},   // convert anchor point
        {cid_tool_bucket, {O::BUCKET_COLOR, O::BUCKET_TOLERANCE}},
        {cid_tool_eyedropper, {O::FILL_COLOR, O::EDGE_COLOR, O::FILL_EYEDROPPER, O::EDGE_EYEDROPPER}},
        {cid_tool_regpolygon, {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR, O::VERTEX_COUNT}},
        {cid_tool_starpolygon, {O::EDGE_WIDTH, O::FILL_COLOR, O::EDGE_COLOR, O::VERTEX_COUNT, O::STAR_DENT}},
        {0, {}},
    };
    for (const SCase& c : cases) {
        options->SetFormType(c.tool);
        for (int row : kAllRows) {
            const bool wanted = std::find(c.shown.begin(), c.shown.end(), row) != c.shown.end();
            EXPECT_EQ(options->IsRowShown(row), wanted) << "tool " << c.tool << " row " << row;
            // A row's id is also the window id of its control, so the control's own state is
            // compared with the sizer's answer.
            EXPECT_EQ(panel->FindWindow(row)->IsShown(), wanted) << "tool " << c.tool << " control " << row;
        }
    }
}

TEST_F(DrawToolSizer, TheSameToolAgainLaysNothingOut)
{
    options->SetFormType(cid_tool_rect);
    // Taken after the first choice of a tool, so the layouts that choice caused are not counted.
    const int after = options->layouts;
    options->SetFormType(cid_tool_rect);
    options->SetFormType(cid_tool_oval);  // the same rows
    EXPECT_EQ(options->layouts, after);
    // The star adds the vertex count and dent rows to the three of the oval, so a layout has to
    // follow; how many is left open.
    options->SetFormType(cid_tool_starpolygon);
    EXPECT_GT(options->layouts, after);
}

TEST_F(DrawToolSizer, ValuesReadByOptionId)
{
    struct SCase {
        int id;
        double value;
    };
    // No tool has been chosen yet, so these are the starting values. Colour rows, the eyedropper
    // and the unknown id 12345 all read 0.
    for (const SCase& c :
         {SCase{O::EDGE_WIDTH, 1}, SCase{O::LINE_WIDTH, 1}, SCase{O::VERTEX_COUNT, 5}, SCase{O::STAR_DENT, 50},
          SCase{O::BUCKET_TOLERANCE, 8}, SCase{O::FILL_EYEDROPPER, 0}, SCase{O::FILL_COLOR, 0}, SCase{12345, 0}})
        EXPECT_EQ(options->GetValue(c.id), c.value) << c.id;

    auto* combo = wxDynamicCast(panel->FindWindow(O::EDGE_WIDTH), wxOwnerDrawnComboBox);
    ASSERT_TRUE(combo);
    // Text that is not wholly a number reads as 1: "3x" does not give 3, and the empty text after
    // "12" does not keep 12. A negative number comes back unchanged.
    for (const auto& [text, value] : std::vector<std::pair<const char*, double>>{
             {"abc", 1}, {"7", 7}, {"12", 12}, {"", 1}, {"3x", 1}, {"-2", -2}}) {
        combo->SetValue(text);
        EXPECT_EQ(options->GetValue(O::EDGE_WIDTH), value) << "'" << text << "'";
    }

    // Both boxes start checked, though GetValue gave 0 for the fill one: the state of a box is
    // read only through IsChecked.
    EXPECT_TRUE(options->IsChecked(O::FILL_EYEDROPPER));
    EXPECT_TRUE(options->IsChecked(O::EDGE_EYEDROPPER));
    EXPECT_FALSE(options->IsChecked(O::VERTEX_COUNT));

    const PICKER_COLOR_INFO fill = options->GetColor(O::FILL_COLOR);
    EXPECT_EQ(fill.type, PICKER_COLOR_INFO::SOLID_ALPHA);
    EXPECT_EQ(fill.colour, wxColour(125, 158, 192));
    EXPECT_EQ(options->GetColor(O::EDGE_COLOR).colour, wxColour(0, 0, 139));
    EXPECT_EQ(options->GetColor(O::BUCKET_COLOR).type, PICKER_COLOR_INFO::SOLID);
    EXPECT_EQ(options->GetColor(O::EDGE_WIDTH), PICKER_COLOR_INFO()) << "not a colour: the default";
    EXPECT_EQ(options->GetColor(O::FILL_EYEDROPPER), PICKER_COLOR_INFO());

    // Differs from the starting edge colour (0, 0, 139), so the equality below can only come from
    // SetColor.
    PICKER_COLOR_INFO picked;
    picked.type = PICKER_COLOR_INFO::SOLID_ALPHA;
    picked.colour = wxColour(1, 2, 3);
    options->SetColor(O::EDGE_COLOR, picked);
    EXPECT_EQ(options->GetColor(O::EDGE_COLOR), picked);
    options->SetColor(O::VERTEX_COUNT, picked);  // not a colour: nothing
    EXPECT_EQ(options->GetValue(O::VERTEX_COUNT), 5);
}
