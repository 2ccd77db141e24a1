#pragma once
// The page frame renderer of a real export: the composer's off-screen frame renderer, which
// composes the context it is given and draws it on one canvas kept for the whole run, with
// its picture copied into the export's RGBA form (top row first, opaque).

#include "composer/PageImage.h"
#include "publish/VideoFrameSource.h"

class CComposerFrameRenderer : public IPageFrameRenderer {
public:
    // Composes a copy of info (the caller's context is left as it is) and draws it. False,
    // with image untouched, when the composer gives no picture of the asked size.
    bool RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size, int background,
                     CRgbaImage* image) override;

    // How many canvases have been made so far: one for a run of frames of one size.
    int GetCanvasCount() const { return m_renderer.GetCanvasCount(); }

private:
    NImageBuilder::CFrameRenderer m_renderer;
    // The last picture, let go only once the next one is drawn: the memory of the pictures
    // and of the canvas's read-back then stays with the process from frame to frame instead
    // of going back to the system and being faulted in anew (about a tenth of the export's
    // processor time at 640 × 480).
    wxImage m_previous;
};
