#pragma once
// The page frame renderer of a real export: the composer's off-screen frame renderer, which
// composes the context it is given and draws it on one canvas kept for the whole run, with
// its pixels read back straight into the export's RGBA form (top row first, opaque).

#include "composer/PageImage.h"
#include "publish/video/VideoFrameSource.h"

class CComposerFrameRenderer : public IPageFrameRenderer {
public:
    // Composes a copy of info (the caller's context is left as it is) and draws it. False when
    // nothing can be drawn: for an empty size the image is left as it was, otherwise it has
    // the size and unspecified pixels.
    bool RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size, int background,
                     CRgbaImage* image) override;

    // How many canvases have been made so far: one for a run of frames of one size.
    int GetCanvasCount() const { return m_renderer.GetCanvasCount(); }
    // How many frames were drawn over the kept copy of what the frames before had unchanged
    // at their back (NImageBuilder::CFrameRenderer::GetUnderlayReuses).
    int GetUnderlayReuses() const { return m_renderer.GetUnderlayReuses(); }

private:
    NImageBuilder::CFrameRenderer m_renderer;
};
