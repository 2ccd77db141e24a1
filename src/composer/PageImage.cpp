#include "composer/PageImage.h"

#include "composer/HiddenPictures.h"
#include "composer/MediaPrimitives.h"
#include "composer/Primitive.h"
#include "composer/TextPrimitives.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/store/PropId.h"
#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DRasterCanvas.h"
#include "render3d/LU3DVector.h"
#include "toolbox/Cast.h"

#include <malloc.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace NImageBuilder {

namespace {

thread_local CSharedBackgrounds* s_sharedBackgrounds = nullptr;

lulib::TSeam<PlacedPageObserver>& PlacedPageObservers()
{
    static lulib::TSeam<PlacedPageObserver> observers;
    return observers;
}

void TellPlaced(wxLU3DCanvas& canvas, CPrimitiveList& primitives)
{
    if (const PlacedPageObserver& observer = PlacedPageObservers().Get())
        observer(canvas, primitives);
}

// Empties a list placed on a canvas (ReleasePrimitives) when it goes: made right after the
// canvas, it goes before it on every path, a throw included, so that no keeper of the list is
// left pointing at a canvas that is gone.
class CPlacedList {
public:
    CPlacedList(CPrimitiveList& primitives, wxLU3DCanvas& canvas) : m_primitives(primitives), m_canvas(canvas) {}
    ~CPlacedList() { ReleasePrimitives(m_primitives, &m_canvas); }
    CPlacedList(const CPlacedList&) = delete;
    CPlacedList& operator=(const CPlacedList&) = delete;

private:
    CPrimitiveList& m_primitives;
    wxLU3DCanvas& m_canvas;
};

CColour DocumentBackground(const std::shared_ptr<CLuDocRoot>& document)
{
    return document ? CColour::FromRGB(document->Get(NPropId::ip_BackColor)) : CColour(0, 0, 0);
}

// The background's primitives alone on a canvas of the size, from the offset to far, opaque
// on the colour, as a picture primitive covering that world rectangle; null when the canvas
// gave no picture.
std::shared_ptr<CPrimitive> DrawnBackground(CPrimitiveList& background, const wxSize& size, const CColour& back,
                                            const wxRealPoint& offset, const wxRealPoint& far)
{
    wxImage image;
    {
        wxLU3DGLRasterCanvas canvas(size);
        const CPlacedList placed(background, canvas);
        canvas.SetBackColor(back.Get3DColor());
        PlacePrimitives(background, &canvas);
        TellPlaced(canvas, background);
        image = canvas.GetImage(offset, far, false);
    }
    if (!image.IsOk())
        return nullptr;
    auto picture = std::static_pointer_cast<CBasicShape>(CImage::FromRecipe(image));
    luwx::geom::C2DMatrix placement = picture->GetMatrix();
    placement.Scale((far.x - offset.x) / size.x, (far.y - offset.y) / size.y);
    placement.Translate((offset.x + far.x) / 2, (offset.y + far.y) / 2);
    picture->SetMatrix(placement);
    picture->SetInteractive(false);
    return picture;
}

// True when the primitives hold more different letters than a canvas's budget keeps at their
// largest pictures, so that each is drawn from a picture smaller than it stands.
bool LettersPastTheirLargest(const CPrimitiveList& primitives)
{
    return DifferentLetters(primitives) * wxLU3DCanvas::TextPictureCost(wxLU3DTextBillBoardShape::LargestPicture) >
           wxLU3DCanvas::TextPictureBudget;
}

// The editing view's composition of the page at the size, from the offset to far. A page icon
// (icon) whose letters are past their largest pictures is drawn at a quarter of the size each
// way and stretched to the size: its letters' pictures are smaller than that already, and every
// pixel of each letter costs the software renderer alike, so that a page of thousands of
// overlapping letters drew its icon for longer than the rest of its open.
wxImage RenderPage(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                   const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, const wxRealPoint& offset,
                   const wxRealPoint& far, bool alpha, bool icon = false)
{
    const int w = lulib::cast::nearest_cast<int>(size.x), h = lulib::cast::nearest_cast<int>(size.y);
    if (w <= 0 || h <= 0)
        return wxImage();
    const CColour back = DocumentBackground(document);
    CPrimitiveList primitives;
    CInfoForUI info(document, pageOwner, page, 0, 32767);
    CBackgroundMemory* const memory = CSharedBackgrounds::Current();
    info.SetBackgroundMemory(memory);
    // An opaque picture: a shared background is drawn once, on a canvas like this one, and
    // laid under each page's items as that picture.
    CBackgroundMemory::PictureDrawer drawer;
    if (memory && !alpha)
        drawer = [&](CPrimitiveList& background) {
            return DrawnBackground(background, wxSize(w, h), back, offset, far);
        };
    const CBackgroundMemory::CScopedDrawer drawing(
        memory, {w, h, offset.x, offset.y, far.x, far.y, unsigned(back.GetInt32())}, std::move(drawer));
    info.Build(&primitives);
    StandInHiddenPictures(primitives);
    const wxSize drawn =
        icon && LettersPastTheirLargest(primitives) ? wxSize(std::max(1, w / 4), std::max(1, h / 4)) : wxSize(w, h);
    wxImage image;
    {
        wxLU3DGLRasterCanvas canvas(drawn);
        // The list's keepers remove their models from the canvas: it goes first.
        const CPlacedList placed(primitives, canvas);
        canvas.SetBackColor(back.Get3DColor());
        // Letters drawn into a picture smaller than a usual frame of 640 × 480 are shown
        // smaller: their pictures get a budget in proportion to the pixels drawn (a quarter-size
        // icon's, not the size it is stretched to), no less than a sixteenth of a canvas's. An
        // icon of a page of 4,096 large letters at the page's own size held a whole budget of
        // pictures for a picture of 160 × 120, on top of the stage's: the peak of the open.
        const double share = std::clamp(double(drawn.x) * double(drawn.y) / (640.0 * 480.0), 1.0 / 16, 1.0);
        canvas.SetTextPictureBudget(static_cast<std::size_t>(share * double(wxLU3DCanvas::TextPictureBudget)));
        PlacePrimitives(primitives, &canvas);
        TellPlaced(canvas, primitives);
        image = canvas.GetImage(offset, far, alpha);
    }
    if (image.IsOk() && drawn != wxSize(w, h))
        image.Rescale(w, h, wxIMAGE_QUALITY_BILINEAR);
    return image;
}

}  // namespace

PlacedPageObserver SetPlacedPageObserver(PlacedPageObserver observer)
{
    return PlacedPageObservers().Set(std::move(observer));
}

CSharedBackgrounds::CSharedBackgrounds() : m_outer(s_sharedBackgrounds)
{
    s_sharedBackgrounds = this;
}

CSharedBackgrounds::~CSharedBackgrounds()
{
    s_sharedBackgrounds = m_outer;
}

CBackgroundMemory* CSharedBackgrounds::Current()
{
    return s_sharedBackgrounds ? &s_sharedBackgrounds->m_memory : nullptr;
}

std::size_t DifferentLetters(const CPrimitiveList& primitives)
{
    std::set<std::tuple<wxString, wxString, int, bool, bool, int, int>> looks;
    for (const auto& primitive : primitives)
        if (const auto* letter = dynamic_cast<const CLetter*>(primitive.get()))
            looks.emplace(letter->GetText(), letter->GetFaceName(), letter->GetPixelSize(), letter->IsBold(),
                          letter->IsItalic(), letter->GetSolidColour().GetInt32(), letter->GetBackgroundARGB());
    return looks.size();
}

void PlacePrimitives(CPrimitiveList& primitives, wxLU3DCanvas* canvas)
{
    canvas->SetTextsToCome(DifferentLetters(primitives));
    int depth = 0;
    for (const auto& primitive : primitives)
        primitive->Create3DModel(canvas, wxLU3DVector(0, 0, float(++depth), 1));
    canvas->ModifyWorld();
}

void ReleasePrimitives(CPrimitiveList& primitives, wxLU3DCanvas* canvas)
{
    wxLU3DCanvas::RemovalBatch batch(canvas);
    primitives.clear();
}

wxImage GetPageImage(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                     const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, const wxRealPoint& offset,
                     bool alpha)
{
    const int w = lulib::cast::nearest_cast<int>(size.x), h = lulib::cast::nearest_cast<int>(size.y);
    return RenderPage(document, pageOwner, page, size, offset, wxRealPoint(w + offset.x, h + offset.y), alpha);
}

void ForceUpdatePageIcon(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                         const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, bool alpha)
{
    if (!page)
        return;
    const wxImage icon =
        RenderPage(document, pageOwner, page, size, wxRealPoint(0, 0), wxRealPoint(size.x, size.y), alpha, true);
    if (icon.IsOk())
        page->SetIcon(icon);
}

void UpdatePageIcon(const std::shared_ptr<CLuDocRoot>& document, const std::shared_ptr<ILuPageOwner>& pageOwner,
                    const std::shared_ptr<CLuPage>& page, const luwx::geom::CSizeF& size, bool alpha)
{
    if (!page)
        return;
    const wxImage* icon = page->GetIcon();
    if (!icon || !icon->IsOk())
        ForceUpdatePageIcon(document, pageOwner, page, size, alpha);
}

// ---- frames as the movie shows them -----------------------------------------------------

CFrameRenderer::CFrameRenderer() = default;

CFrameRenderer::~CFrameRenderer()
{
    if (m_canvas)
        ReleasePrimitives(m_primitives, m_canvas.get());  // before the canvas
    m_primitives.clear();
    m_canvas.reset();
    // The pages' letter pictures, display lists and the rasteriser's textures were freed in
    // pieces the allocator keeps: a run of pages of many different letters left it holding some
    // 300 MB unused after the export. They go back to the system now.
    ::malloc_trim(0);
}

wxImage CFrameRenderer::RenderFrame(const std::shared_ptr<CLuDocRoot>& document,
                                    const std::shared_ptr<ILuPageOwner>& pageOwner,
                                    const std::shared_ptr<CLuPage>& page, int frame, const wxSize& size)
{
    CInfo info(document, pageOwner, page, frame, 1, true);
    return RenderFrame(info, size, DocumentBackground(document));
}

wxImage CFrameRenderer::RenderFrame(CInfo& info, const wxSize& size, const CColour& background)
{
    if (!Place(info, size, background))
        return wxImage();
    return m_canvas->GetImage(wxRealPoint(0, 0), wxRealPoint(size.x, size.y), false);
}

bool CFrameRenderer::RenderFrame(CInfo& info, const wxSize& size, const CColour& background, unsigned char* rgba)
{
    if (!Place(info, size, background))
        return false;
    const wxLU3DRect whole(wxLU3DVector(0, 0, 0, 1), wxLU3DVector(float(size.x), float(size.y), 0, 1));
    return m_canvas->RenderRgba(whole, rgba);
}

int CFrameRenderer::GetUnderlayReuses() const
{
    return m_canvas ? m_canvas->GetUnderlayReuses() : 0;
}

bool CFrameRenderer::Place(CInfo& info, const wxSize& size, const CColour& background)
{
    if (size.x <= 0 || size.y <= 0 || !m_canvas || m_canvas->GetCanvasSize() != size) {
        // The previous frame's models go with their canvas, or before an empty answer.
        if (m_canvas)
            ReleasePrimitives(m_primitives, m_canvas.get());
        m_primitives.clear();
    }
    if (size.x <= 0 || size.y <= 0)
        return false;
    if (!m_canvas || m_canvas->GetCanvasSize() != size) {
        m_canvas.reset();
        m_canvas = std::make_unique<wxLU3DGLRasterCanvas>(size);
        // What the frames share at the back (a background that pages share, items that stand
        // still) is drawn once and copied under each frame's other models.
        m_canvas->SetKeepsUnderlay(true);
        ++m_canvasCount;
    }
    CColour opaque = background;
    m_canvas->SetBackColor(CColour(opaque.GetR(), opaque.GetG(), opaque.GetB(), 255).Get3DColor());
    // The models of items unchanged since the previous frame are kept; the others go before
    // this frame's are placed. This frame's stay until the next one.
    CPrimitiveList primitives;
    info.Update(&primitives);
    PlacePrimitivesAfter(primitives, m_primitives, m_canvas.get());
    m_primitives = std::move(primitives);
    return true;
}

}  // namespace NImageBuilder
