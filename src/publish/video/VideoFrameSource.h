#pragma once
// Where the video export takes its frames from. IVideoFrameSource hands out the frames of a
// whole movie one after the other; CDocumentFrameSource is the document's: every frame of
// every page in order, each composed as the published movie shows it while it plays (the
// video export's context: alpha units and text effects count, full pictures, movie clips,
// drawing pads, flip animations and videos at their own frames) and drawn off screen by an
// IPageFrameRenderer. A background that pages share is composed once for the run.

#include "composer/BuildContext.h"
#include "publish/video/RgbaImage.h"
#include "toolbox/Geometry.h"

#include <memory>

class CLuDocRoot;

class CFlvPictures;

namespace NImageBuilder {
class CInfo;
}

class IVideoFrameSource {
public:
    virtual ~IVideoFrameSource() = default;
    // How many frames NextFrame gives in all.
    virtual int GetFrameCount() const = 0;
    // The size of every frame.
    virtual luwx::geom::CSizeI GetFrameSize() const = 0;
    // The colour behind the movie, packed as the model keeps it (red | green << 8 |
    // blue << 16; the top byte is not read).
    virtual int GetBackgroundColour() const = 0;
    // Draws the next frame into image at the frame size, top row first. False when it could
    // not be drawn or every frame has been given.
    virtual bool NextFrame(CRgbaImage* image) = 0;
};

// The source's next frame with every pixel that is not opaque laid over the background: the
// frame as the encoder takes it. False when the source gave none.
bool DrawNextOpaqueFrame(IVideoFrameSource& source, CRgbaImage* image);

// Draws one composed frame of a page off screen. One renderer serves a whole export, so it
// may keep its canvas from one frame to the next.
class IPageFrameRenderer {
public:
    virtual ~IPageFrameRenderer() = default;
    // Composes what info names and draws it at size on the opaque background colour (packed
    // as above) into image, top row first. False when nothing could be drawn.
    virtual bool RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size, int background,
                             CRgbaImage* image) = 0;
};

class CDocumentFrameSource : public IVideoFrameSource {
public:
    // The document's pages as they are now; the renderer must outlive the source.
    CDocumentFrameSource(const std::shared_ptr<CLuDocRoot>& document, IPageFrameRenderer& renderer);

    // The sum of the pages' frame counts.
    int GetFrameCount() const override;
    // The document's page size.
    luwx::geom::CSizeI GetFrameSize() const override;
    // The document's ip_BackColor.
    int GetBackgroundColour() const override;
    // Frame f of page p, for p in page order and f = 0 ... the page's frame count - 1, with
    // the video export's context (document, document, page, f), its videos' pictures decoded
    // by one CFlvPictures for the whole run.
    bool NextFrame(CRgbaImage* image) override;
    // The backgrounds the frames drawn so far composed: a background many pages name is
    // composed once for the run (once for each frame of a page when it changes with the frame).
    const NImageBuilder::CBackgroundMemory& Backgrounds() const { return m_backgrounds; }

private:
    std::shared_ptr<CLuDocRoot> m_document;
    IPageFrameRenderer& m_renderer;
    std::shared_ptr<CFlvPictures> m_videoPictures;
    NImageBuilder::CBackgroundMemory m_backgrounds;
    int m_page = 0;
    int m_frame = 0;
};
