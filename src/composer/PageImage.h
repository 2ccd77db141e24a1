#pragma once
// Pages as pictures, drawn off screen.
//
// GetPageImage and the page icons compose a page as the editing view shows it (every item
// that lives at some frame, in its state at frame 0, plainly, with screen copies of pictures
// and the backing boxes of texts and clips) on a fresh off-screen canvas and read it back.
// CFrameRenderer draws any frame of a page as the published movie shows it (fades, moves,
// full pictures, masked parts left out), keeping one canvas for a run of frames of one size
// and, on it, the models of primitives that come again unchanged in the next frame, and a
// copy of what the unchanged models at the back of the frame drew.
//
// Failures: a size that rounds to 0 or less, or a canvas without a usable context, gives an
// invalid image; an icon is then left as it was.

#include "composer/BuildContext.h"

#include "toolbox/Seam.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <functional>
#include <memory>

class CLuDocRoot;
class CLuPage;
class ILuPageOwner;
class wxLU3DCanvas;
class wxLU3DGLRasterCanvas;

namespace NImageBuilder {

// How many different letters the list shows: letters of one text, face, style, size, colour and
// background share one picture on a canvas. PlacePrimitives, PlacePrimitivesAfter and the stage
// tell the canvas before placing, so that it draws them all at a size that fits its budget.
std::size_t DifferentLetters(const CPrimitiveList& primitives);

// Draws the list on the canvas, primitive k (from 1) at depth k, and flushes the canvas.
void PlacePrimitives(CPrimitiveList& primitives, wxLU3DCanvas* canvas);
// Empties the list; the models its primitives placed on the canvas (those no copy elsewhere
// still keeps) leave the canvas in one pass.
void ReleasePrimitives(CPrimitiveList& primitives, wxLU3DCanvas* canvas);

// Whether a, placed at the depth where b was placed on the same canvas, would make the very
// models b made: exactly the same kind, and every input of that kind's Create3DModel equal.
// Only the point shapes, ovals, pictures and letters can answer true.
bool Makes3DModelLike(const CPrimitive& a, const CPrimitive& b);
// PlacePrimitives for the next frame on a canvas that still holds previous, the last list
// placed there: each primitive that Makes3DModelLike the one at its place in previous takes
// that one's models over, previous is then released (ReleasePrimitives) and the others are
// placed afresh. The canvas then shows what PlacePrimitives would show after releasing
// previous. Lists with a mask, and zooming canvases, are placed afresh whole.
void PlacePrimitivesAfter(CPrimitiveList& primitives, CPrimitiveList& previous, wxLU3DCanvas* canvas);

// Told of each canvas a page picture or page icon draws on (the page's, and a shared
// background's), with the list placed on it, before the picture is read back; none by default.
// What it throws leaves the picture unmade and reaches the caller, the list's models taken off
// the canvas before the canvas goes. Answers the observer it replaces.
using PlacedPageObserver = std::function<void(wxLU3DCanvas&, CPrimitiveList&)>;
PlacedPageObserver SetPlacedPageObserver(PlacedPageObserver observer);
using CScopedPlacedPageObserver = lulib::TScopedSeam<PlacedPageObserver, &SetPlacedPageObserver>;

// The page at frame 0 as the editing view shows it, the world rectangle from offset over the
// size, with an alpha channel when asked for (transparent where only the background shows).
wxImage GetPageImage(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                     const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, const wxRealPoint& offset,
                     bool alpha);
// While one lives (on this thread), the page icons and page pictures compose a background that
// several pages name once for each page size. An opaque picture gets the background drawn once
// for its canvas size and world rectangle, as a picture laid under the page's own items (the
// pixels where the background's own shapes meet may differ by a few levels from a picture
// drawn alone); one with an alpha channel gets copies of its primitives. Open one around a run
// of pictures drawn from a model that does not change meanwhile (a pane's paint); the innermost
// open one is used.
class CSharedBackgrounds {
public:
    CSharedBackgrounds();
    ~CSharedBackgrounds();
    CSharedBackgrounds(const CSharedBackgrounds&) = delete;
    CSharedBackgrounds& operator=(const CSharedBackgrounds&) = delete;

    // How many backgrounds were composed while it lived, and how many pictures were drawn of
    // them (one for each canvas size and world rectangle of opaque page pictures).
    int GetComposedCount() const { return m_memory.GetComposedCount(); }
    int GetPictureCount() const { return m_memory.GetPictureCount(); }
    // The innermost open one, or null.
    static CBackgroundMemory* Current();

private:
    CBackgroundMemory m_memory;
    CSharedBackgrounds* m_outer;
};

// Renders the page into its icon; an invalid render leaves the icon as it was. A page of more
// different letters than a canvas keeps at their largest pictures is drawn at a quarter of the
// size each way and stretched to it.
void ForceUpdatePageIcon(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                         const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, bool alpha);
// ForceUpdatePageIcon when the page has no valid icon.
void UpdatePageIcon(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                    const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, bool alpha);

// One frame of a page as the movie shows it.
class CFrameRenderer {
public:
    CFrameRenderer();
    ~CFrameRenderer();
    CFrameRenderer(const CFrameRenderer&) = delete;
    CFrameRenderer& operator=(const CFrameRenderer&) = delete;

    // Frame f of the page at the size, opaque on the document's background colour, first row
    // at the top. Invalid when the size is empty or no canvas could be made.
    wxImage RenderFrame(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                        const std::shared_ptr<CLuPage>& page, int frame, const wxSize& size);
    // The same for a context the caller made (the publishing one).
    wxImage RenderFrame(CInfo& info, const wxSize& size, const CColour& background);
    // The same as four-byte pixels (red, green, blue, and an alpha byte that means nothing),
    // rows of size.x × 4 bytes from the top, into the caller's buffer: no picture is made on
    // the way. False, with the buffer untouched, where the image would be invalid.
    bool RenderFrame(CInfo& info, const wxSize& size, const CColour& background, unsigned char* rgba);

    // How many canvases (GL contexts) this renderer has made.
    int GetCanvasCount() const { return m_canvasCount; }
    // How many frames on the present canvas were drawn over the kept copy of the models that
    // came first, unchanged, in the frames before (wxLU3DCanvas::SetKeepsUnderlay).
    int GetUnderlayReuses() const;
    // The primitives of the last frame drawn; their models stay on the canvas until the next.
    const CPrimitiveList& GetPlacedPrimitives() const { return m_primitives; }

private:
    // Composes the frame and places it on the canvas (made anew for another size); false when
    // the size is empty.
    bool Place(CInfo& info, const wxSize& size, const CColour& background);

    std::unique_ptr<wxLU3DGLRasterCanvas> m_canvas;
    CPrimitiveList m_primitives;
    int m_canvasCount = 0;
};

}  // namespace NImageBuilder
