#pragma once
// The drawing tools of the document window, each described in one row: its command id, the
// command that inserts what it draws and the item that command puts on the page, its button
// in the tool column, the option rows it shows, its cursor on the stage and what a press on
// the stage does with it. The tool column and its options, the view and the stage read these
// rows; the stage's drag factory finds the drag that draws a tool's item by the row's
// new-item command.
//
// Find answers none for an id that is no drawing tool, Of the selection tool's row.

#include "widgets/vocabulary/DrawTool.h"

#include <memory>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

class CLuGeometryItem;

namespace NDrawingTools {

// What a press on the stage does while the tool is chosen.
enum class EPress {
    Nothing,        // an id without a row: nothing is drawn or picked
    Select,         // picks and bands objects, moves the selection and works its handles
    MovePoints,     // as Select, and drags the points of a single selected pen path
    ConvertPoints,  // as Select, and turns the anchors of a single selected pen path
    DrawShape,      // a drag draws the new item
    DrawPen,        // each press places an anchor of a new pen path
    PickColour,     // takes the colour under the pointer into the options
    FillArea,       // fills the area under the pointer, then the selection tool is chosen again
};

// The tool's picture button in the tool column.
struct SButton {
    enum EColumn { Left, Right };
    using FLooks = wxImage (*)();

    EColumn column;
    FLooks normal, push, disable, over;
    const wxString* tooltip;
    const wxString* longhelp;
};

// The tool's cursor on the stage: a cursor picture with its hot spot (a negative coordinate
// puts it at the picture's centre); the standard arrow for a picture below 0.
struct SCursor {
    int picture;
    int hotX, hotY;
};

struct SDrawingTool {
    long id;
    // The command that inserts what the tool draws (its undo name); 0 for a tool that draws
    // nothing.
    long newItem;
    EPress press;
    SButton button;
    // The option rows shown beside the tool column (IDrawTool option ids), in visiting order.
    std::vector<int> options;
    // Whether the tool has options of its own beyond colours and widths (vertices, star
    // indentation, fill tolerance).
    bool ownOptions;
    SCursor cursor;
    // The item the new-item command puts on the page at a default place and size; none for a
    // command that only chooses the tool.
    std::shared_ptr<CLuGeometryItem> (*newShape)();
};

// The cursor of the shape tools, also shown for a tool id without a row.
inline constexpr SCursor kDrawCursor{0, -1, -1};

// Every drawing tool, in the order of the tool column: row by row, left before right.
const std::vector<SDrawingTool>& All();
// The tool with that id; none for any other id.
const SDrawingTool* Find(long id);
// The tool with that id; the selection tool for any other id.
const SDrawingTool& Of(long id);
// The tool whose new-item command is command; none for any other command.
const SDrawingTool* FindByNewItem(long command);

// What a press does with the tool; Nothing for an id without a row.
EPress PressOf(long id);
// Whether the tool works on what exists (selection, text, and the two pen-point tools)
// rather than drawing, picking or filling.
bool IsModifyTool(long id);
// Whether the tool works on the points of a selected pen path.
bool EditsPenPoints(long id);
// Whether the stage shows pen points for the tool: the pen and the two pen-point tools.
bool ShowsPenPoints(long id);

}  // namespace NDrawingTools
