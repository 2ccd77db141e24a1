// The onion skin of drawing pads and flip animations. The stage asks for it at the right
// moments already; the picture itself is made with the paint bucket's work on the stage and
// until then nothing is shown.

#include "canvas/MainCanvasImpl.h"

void CMainCanvas::CImpl::DrawCanvasImage(CMainView*, wxLU3DScrolledWindowCanvas&, const std::shared_ptr<CLuPageOwner>&)
{
}
