#pragma once
// The paint bucket on the stage: a press renders the page off screen over the work area, fills
// the area around the pressed pixel and adds the filled area as a new image item ("Paste
// Item", one undo step). Also the visible part of the stage as a page rectangle, which the
// bucket and the eyedropper render to see what the user sees.

#include "toolbox/Geometry.h"

#include <vector>
#include <wx/gdicmn.h>

class CMainCanvas;
class CMainView;

namespace NBucketTool {

// The visible stage in page units: the page point of the window's top-left pixel, rounded
// down, and the client size over the zoom.
struct SVisibleArea {
    wxPoint origin;
    wxSize size;
};
SVisibleArea VisibleArea(CMainCanvas& canvas);

// The bucket press at page point p. Nothing is added when the page cannot be rendered, the
// window has no drawing-tool options, p lies outside the work area, the pixel under the
// pointer already shows the bucket colour, or the fill runs off the work area's side. The
// seed stack (the pencil's stroke list) is empty afterwards.
void DoLeftDownToCreateBucket(CMainCanvas& canvas, CMainView& view, const luwx::geom::CPointF& p,
                              std::vector<luwx::geom::CPointF>& stack);

}  // namespace NBucketTool
