#pragma once
// The drawing-tool options as the stage and the view see them: one value per option id, read
// when an item is drawn and written by the eyedropper. The options column of the document
// window implements it.

#include "widgets/ColorPickerButton.h"

// The option ids: the window ids of the option controls.
struct SDrawToolSizerConstants {
    enum EOptionId : int {
        FILL_COLOR = 256,        // fill colour; also the line colour of pencil, straight line and pen
        FILL_EYEDROPPER = 258,   // the eyedropper sets the fill colours
        EDGE_COLOR = 259,        // edge colour
        EDGE_EYEDROPPER = 261,   // the eyedropper sets the edge colour
        EDGE_WIDTH = 262,        // edge width of shapes
        VERTEX_COUNT = 264,      // vertices of polygons and stars
        STAR_DENT = 265,         // indentation of stars
        LINE_WIDTH = 266,        // line width of pencil, straight line and pen
        BUCKET_COLOR = 268,      // paint-bucket colour
        BUCKET_TOLERANCE = 269,  // paint-bucket tolerance per RGB channel
    };
};

class IDrawTool : public SDrawToolSizerConstants {
public:
    virtual ~IDrawTool() = default;

    // The colour of a colour option; a default description for any other id.
    virtual PICKER_COLOR_INFO GetColor(int /*id*/) const { return PICKER_COLOR_INFO(); }
    // The number of a number option; 0 for any other id.
    virtual double GetValue(int id) const = 0;
    // Shows the options of that drawing tool.
    virtual void SetFormType(long tool) = 0;
    // Sets the colour of a colour option; nothing for any other id.
    virtual void SetColor(int /*id*/, const PICKER_COLOR_INFO& /*colour*/) {}
    // The state of a check option; false for any other id.
    virtual bool IsChecked(int id) const = 0;
};
