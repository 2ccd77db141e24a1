#include "render3d/LU3DRasterCanvas.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DGLShareGroup.h"
#include "render3d/LU3DWorld.h"

#include <algorithm>

namespace {

// Where a part of the given size sits in a picture of the whole size: in the middle, to the
// pixel.
wxPoint PartOrigin(const wxSize& whole, const wxSize& part)
{
    return wxPoint(whole.x / 2 - part.x / 2, whole.y / 2 - part.y / 2);
}

}  // namespace

wxLU3DGLRasterCanvas::wxLU3DGLRasterCanvas(const wxSize& size, GL_RASTER_CAMERA kind, const wxLU3DCanvas* share)
    : wxLU3DRasterCanvas(new wxLU3DGLRasterOperator(size), share), m_size(size)
{
    if (kind == RASTER_CAMERA_ORTHO) {
        auto camera = std::make_shared<wxLU3DOrthoCamera>();
        camera->AddFlag(wxLU3DCamera::MirrorY | wxLU3DCamera::MirrorZ);
        camera->SetNearPlane(0.0f);
        camera->SetFarPlane(wxLU3DWorld::GetDepth16Max());
        wxLU3DMatrix view;
        view.LoadTranslate(wxLU3DVector(0.0f, 0.0f, -wxLU3DWorld::GetDepth16Max() / 2.0f, 1.0f));
        camera->SetViewMatrix(view);
        SetCamera(camera);
    }
    // Pictures are drawn immediately (Render): lists would be compiled for nothing, unless
    // the world is shared with a canvas that draws with them.
    SetCompilesLists(share != nullptr);
    ChangeViewSize(size);
}

wxImage wxLU3DGLRasterCanvas::GetImage(const wxLU3DRect& rect, bool alpha)
{
    return GetImage(rect, m_size, alpha);
}

wxImage wxLU3DGLRasterCanvas::GetImage(const wxRealPoint& p0, const wxRealPoint& p1, bool alpha)
{
    return GetImage(p0, p1, m_size, alpha);
}

wxImage wxLU3DGLRasterCanvas::GetImage(const wxRealPoint& p0, const wxRealPoint& p1, const wxSize& size, bool alpha)
{
    const wxLU3DRect rect(wxLU3DVector(static_cast<float>(p0.x), static_cast<float>(p0.y), 0.0f, 1.0f),
                          wxLU3DVector(static_cast<float>(p1.x), static_cast<float>(p1.y), 0.0f, 1.0f));
    return GetImage(rect, size, alpha);
}

wxImage wxLU3DGLRasterCanvas::GetImage(const wxLU3DRect& rect, const wxSize& size, bool alpha)
{
    const wxSize out(std::min(size.x, m_size.x), std::min(size.y, m_size.y));
    // Whatever context the caller had bound comes back afterwards.
    lu3dgl::SCurrentBinding previous;
    if (!Aim(rect, out))
        return wxImage();

    if (!alpha)
        return Render(out);
    const wxLU3DColor saved = GetBackColor();
    SetBackColor(wxLU3DColor(0.0f, 0.0f, 0.0f, 1.0f));
    const wxImage onBlack = Render(out);
    SetBackColor(wxLU3DColor(1.0f, 1.0f, 1.0f, 1.0f));
    const wxImage onWhite = Render(out);
    SetBackColor(saved);
    if (!onBlack.IsOk() || !onWhite.IsOk())
        return wxImage();
    return CombineAlpha(onBlack, onWhite);
}

bool wxLU3DGLRasterCanvas::RenderRgba(const wxLU3DRect& rect, unsigned char* pixels)
{
    lu3dgl::SCurrentBinding previous;
    if (!Aim(rect, m_size))
        return false;
    Draw(false);
    return static_cast<wxLU3DGLRasterOperator*>(GetOperator())->ReadRgba(pixels);
}

bool wxLU3DGLRasterCanvas::Aim(const wxLU3DRect& rect, const wxSize& out)
{
    auto* raster = dynamic_cast<wxLU3DGLRasterOperator*>(GetOperator());
    const std::shared_ptr<wxLU3DCamera> camera = GetCamera();
    if (!raster || !raster->Ok() || !camera)
        return false;
    if (out.x <= 0 || out.y <= 0 || rect.GetWidthX() <= 0.0f || rect.GetWidthY() <= 0.0f)
        return false;
    camera->SetScreenXScaleRate(out.x / rect.GetWidthX());
    camera->SetScreenYScaleRate(out.y / rect.GetWidthY());
    // The rectangle's top-left corner on the first pixel of the part Render keeps.
    const wxPoint part = PartOrigin(m_size, out);
    if (auto* ortho = dynamic_cast<wxLU3DOrthoCamera*>(camera.get())) {
        ortho->PlacePointAtPixel(rect.GetMinX(), rect.GetMinY(), part.x, part.y);
        return true;
    }
    wxLU3DVector translation;
    camera->GetViewMatrix().GetColumn(3, translation);
    const wxLU3DVector centre = rect.GetCenter();
    wxLU3DMatrix view;
    view.LoadTranslate(wxLU3DVector(centre.X(), centre.Y(), translation.Z(), 1.0f));
    camera->SetViewMatrix(view);
    return true;
}

wxImage wxLU3DGLRasterCanvas::Render(const wxSize& size)
{
    Draw(false);
    auto* raster = static_cast<wxLU3DGLRasterOperator*>(GetOperator());
    const wxImage whole = raster->GetImage();
    if (!whole.IsOk())
        return wxImage();
    // The operator's picture is new and shared with no one: the whole of it needs no copy.
    return size == m_size ? whole : adjustImage(whole, size);
}

wxImage wxLU3DGLRasterCanvas::adjustImage(const wxImage& image, const wxSize& size)
{
    if (size == m_size)
        return image.Copy();
    return image.GetSubImage(wxRect(PartOrigin(image.GetSize(), size), size));
}

wxImage wxLU3DGLRasterCanvas::CombineAlpha(const wxImage& onBlack, const wxImage& onWhite)
{
    const int width = onBlack.GetWidth();
    const int height = onBlack.GetHeight();
    wxImage result(width, height, true);
    result.SetAlpha();
    const unsigned char* black = onBlack.GetData();
    const unsigned char* white = onWhite.GetData();
    unsigned char* colour = result.GetData();
    unsigned char* alpha = result.GetAlpha();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* b = black + 3 * i;
        const unsigned char* w = white + 3 * i;
        unsigned char* c = colour + 3 * i;
        if (b[0] == w[0] && b[1] == w[1] && b[2] == w[2]) {
            std::copy(w, w + 3, c);
            alpha[i] = 255;
            continue;
        }
        // A pixel of opacity a over black shows a·C, over white a·C + (1 − a)·255. Darker on
        // white than on black cannot come of blending: it counts as opaque.
        const int a = std::clamp(255 - (int(w[0]) - int(b[0])), 0, 255);
        alpha[i] = static_cast<unsigned char>(a);
        for (int k = 0; k < 3; ++k)
            c[k] = a == 0 ? 0 : static_cast<unsigned char>(std::min(255, int(b[k]) * 255 / a));
    }
    return result;
}
