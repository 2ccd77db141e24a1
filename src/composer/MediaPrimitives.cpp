#include "composer/MediaPrimitives.h"

#include "composer/BuildContext.h"
#include "composer/PageImage.h"

#include "model/items/LuImageItem.h"
#include "model/items/LuSoundItem.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/units/LuMoveUnit.h"
#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "resources/embedded/PngFileResource.h"

#include <algorithm>
#include <set>

namespace NImageBuilder {

using luwx::geom::C2DMatrix;
using luwx::geom::CSizeF;

namespace {

// Keeper, placement and, for pictures, the colour white at the fill's alpha.
wxLU3DModel* PlacePicture(CBasicShape& shape, wxLU3DCanvas* canvas, wxLU3DModel* model, const wxLU3DMatrix& matrix)
{
    if (!model)
        return nullptr;
    shape.AddModel(model);
    canvas->SetModelMatrix(model, matrix);
    canvas->SetModelColor(model, wxLU3DColor(1, 1, 1, float(shape.GetSolidColour().GetFA())));
    return model;
}

C2DMatrix CentredOn(double w, double h)
{
    return C2DMatrix().Translate(-w / 2, -h / 2);
}

}  // namespace

// ---- pictures ---------------------------------------------------------------------------

std::shared_ptr<CPrimitive> CImage::Image(const std::shared_ptr<CLuImageItem>& item, const CInfo* info)
{
    auto image = std::make_shared<CImage>(item);
    if (info->IsToUseTrueImage()) {
        image->m_image = item->GetTrueImage();
        image->SetMatrix(CentredOn(image->m_image.GetWidth(), image->m_image.GetHeight()));
    } else {
        image->m_image = item->GetUIImage();
        const wxImage full = item->GetTrueImage();
        const double w = std::max(1, image->m_image.GetWidth()), h = std::max(1, image->m_image.GetHeight());
        C2DMatrix m = CentredOn(w, h);
        m.Scale(full.GetWidth() / w, full.GetHeight() / h);
        image->SetMatrix(m);
    }
    image->ModifyBy(item, info, mb_All);
    return image;
}

std::shared_ptr<CPrimitive> CImage::FromRecipe(const wxImage& picture)
{
    auto image = std::make_shared<CImage>(nullptr);
    image->m_image = picture;
    image->SetMatrix(CentredOn(picture.GetWidth(), picture.GetHeight()));
    return image;
}

std::shared_ptr<CPrimitive> CImage::Clone() const
{
    return std::shared_ptr<CImage>(new CImage(*this));
}

void CImage::DrawFromStandIn(int side)
{
    const int w = m_image.GetWidth(), h = m_image.GetHeight();
    if (!m_image.IsOk() || side <= 0 || w <= 0 || h <= 0 || (w <= side && h <= side))
        return;
    // Each side shrunk by the same factor, none below one pixel.
    const double shrink = double(side) / std::max(w, h);
    const int sw = std::max(1, int(w * shrink)), sh = std::max(1, int(h * shrink));
    wxImage standIn = m_image.Scale(sw, sh, wxIMAGE_QUALITY_NORMAL);
    if (!standIn.IsOk())
        return;
    // The stand-in's pixels first stretched to the picture's, then placed as the picture was.
    C2DMatrix placement = GetMatrix();
    placement *= C2DMatrix(double(w) / sw, 0, 0, 0, double(h) / sh, 0);
    SetMatrix(placement);
    m_image = standIn;
}

wxLU3DModel* CImage::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    SetCanvas(canvas);
    if (!canvas || !m_image.IsOk())
        return nullptr;
    wxLU3DModel* model =
        PlacePicture(*this, canvas,
                     canvas->AddBillboardModel(m_image, wxLU3DTexture::FILTER_LINEAR, wxLU3DTexture::FILTER_NEAREST,
                                               IsIndependOnScreenScale()),
                     Get3DMatrix(position));
    if (model && IsIndependOnScreenScale())
        if (auto* zooming = dynamic_cast<wxLU3DScrolledWindowCanvas*>(canvas))
            zooming->IndependOnScreenScale(model);
    return model;
}

std::shared_ptr<CPrimitive> CTileImage::TileImage(const std::shared_ptr<CLuTileImageItem>& item, const CInfo* info)
{
    auto tile = std::make_shared<CTileImage>(item);
    tile->m_image = item->GetImage();
    const CSizeF size = info->GetSize(item);
    tile->m_size = {size.x, size.y};
    tile->SetMatrix(CentredOn(size.x, size.y));
    tile->ModifyBy(item, info, mb_All);
    return tile;
}

std::shared_ptr<CPrimitive> CTileImage::FromRecipe(const wxImage& picture)
{
    auto tile = std::make_shared<CTileImage>(nullptr);
    tile->m_image = picture;
    tile->SetMatrix(CentredOn(picture.GetWidth(), picture.GetHeight()));
    return tile;
}

std::shared_ptr<CPrimitive> CTileImage::Clone() const
{
    return std::shared_ptr<CTileImage>(new CTileImage(*this));
}

wxLU3DModel* CTileImage::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    SetCanvas(canvas);
    if (!canvas || !m_image.IsOk())
        return nullptr;
    return PlacePicture(*this, canvas,
                        canvas->AddBillboardModel(m_image, float(m_size.first), float(m_size.second), false, false,
                                                  wxLU3DTexture::FILTER_LINEAR, wxLU3DTexture::FILTER_NEAREST, false),
                        Get3DMatrix(position));
}

// ---- video ------------------------------------------------------------------------------

std::shared_ptr<CPrimitive> CVideo::New(const std::shared_ptr<CLuVideoItem>& item, const CInfo* info)
{
    auto video = std::make_shared<CVideo>(item);
    video->m_video = item;
    video->m_picture = info->GetVideoPicture(item);
    const CSizeF base = item->GetOrgSize();
    video->SetMatrix(CentredOn(base.x, base.y));
    video->ModifyBy(item, info, mb_All);
    return video;
}

std::shared_ptr<CPrimitive> CVideo::Clone() const
{
    return std::shared_ptr<CVideo>(new CVideo(*this));
}

wxImage CVideo::GetImage() const
{
    if (m_picture)
        return *m_picture;
    static const wxImage placeholder = NPngFileResource::VideoThumbNail(0);
    return placeholder;
}

wxLU3DModel* CVideo::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    SetCanvas(canvas);
    const wxImage picture = GetImage();
    if (!canvas || !picture.IsOk())
        return nullptr;
    const CSizeF base = m_video ? m_video->GetOrgSize() : CSizeF(100, 100);
    const float w = float(std::max(1, picture.GetWidth())), h = float(std::max(1, picture.GetHeight()));
    wxLU3DMatrix scale;
    scale.LoadScale(wxLU3DVector(float(base.x) / w, float(base.y) / h, 1, 1));
    return PlacePicture(
        *this, canvas,
        canvas->AddBillboardModel(picture, wxLU3DTexture::FILTER_LINEAR, wxLU3DTexture::FILTER_NEAREST, false),
        Get3DMatrix(position) * scale);
}

// ---- symbols ----------------------------------------------------------------------------

namespace {

// The symbols whose icons are being rendered just now.
std::set<const CLuPageOwner*>& SymbolsBeingRendered()
{
    static std::set<const CLuPageOwner*> symbols;
    return symbols;
}

// The holder of a symbol: the item itself, or the item owning the move unit.
template <class HolderItem>
std::shared_ptr<HolderItem> SymbolHolder(const std::shared_ptr<CLuObj>& item)
{
    if (auto holder = std::dynamic_pointer_cast<HolderItem>(item))
        return holder;
    if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(item))
        return std::dynamic_pointer_cast<HolderItem>(unit->GetOwner());
    return nullptr;
}

}  // namespace

wxImage CSymbolPrimitive::GetImage() const
{
    const auto symbol = GetSymbol();
    if (!symbol || symbol->GetPageCount() < 1)
        return wxImage();
    const auto page = symbol->GetPageAt(0);
    const wxImage* icon = page ? page->GetIcon() : nullptr;
    if (!icon || !icon->IsOk()) {
        auto& busy = SymbolsBeingRendered();
        if (!busy.insert(symbol.get()).second)
            return wxImage();  // its own page shows it: no icon while it is drawn
        const auto size = symbol->GetSize();
        UpdatePageIcon(nullptr, symbol, page, CSizeF(size.x, size.y), true);
        busy.erase(symbol.get());
        icon = page ? page->GetIcon() : nullptr;
    }
    return icon ? *icon : wxImage();
}

wxLU3DModel* CSymbolPrimitive::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    SetCanvas(canvas);
    const wxImage picture = GetImage();
    if (!canvas || !picture.IsOk())
        return nullptr;
    return PlacePicture(
        *this, canvas,
        canvas->AddBillboardModel(picture, wxLU3DTexture::FILTER_LINEAR, wxLU3DTexture::FILTER_NEAREST, false),
        Get3DMatrix(position));
}

CMovieClip::CMovieClip(const std::shared_ptr<CLuObj>& item) : CSymbolPrimitive(item)
{
    UpdateMovieClip();
}

std::shared_ptr<CPrimitive> CMovieClip::New(const std::shared_ptr<CLuMovieClipItem>& item, const CInfo* info)
{
    auto clip = std::make_shared<CMovieClip>(item);
    const CSizeF base = item->GetOrgSize();
    clip->SetMatrix(CentredOn(base.x, base.y));
    clip->ModifyBy(item, info, mb_All);
    return clip;
}

std::shared_ptr<CPrimitive> CMovieClip::Clone() const
{
    return std::shared_ptr<CMovieClip>(new CMovieClip(*this));
}

void CMovieClip::SetItem(const std::shared_ptr<CLuObj>& item)
{
    CSymbolPrimitive::SetItem(item);
    UpdateMovieClip();
}

void CMovieClip::UpdateMovieClip()
{
    if (const auto holder = SymbolHolder<CLuMovieClipItem>(GetItem()))
        m_clip = holder->GetMovieClip();
}

std::shared_ptr<CLuPageOwner> CMovieClip::GetSymbol() const
{
    return m_clip;
}

CDrawingPad::CDrawingPad(const std::shared_ptr<CLuObj>& item) : CSymbolPrimitive(item)
{
    UpdateDrawingPad();
}

std::shared_ptr<CPrimitive> CDrawingPad::New(const std::shared_ptr<CLuDrawingPadItem>& item, const CInfo* info)
{
    auto pad = std::make_shared<CDrawingPad>(item);
    const CSizeF base = item->GetOrgSize();
    pad->SetMatrix(CentredOn(base.x, base.y));
    pad->ModifyBy(item, info, mb_All);
    return pad;
}

std::shared_ptr<CPrimitive> CDrawingPad::Clone() const
{
    return std::shared_ptr<CDrawingPad>(new CDrawingPad(*this));
}

void CDrawingPad::SetItem(const std::shared_ptr<CLuObj>& item)
{
    CSymbolPrimitive::SetItem(item);
    UpdateDrawingPad();
}

void CDrawingPad::UpdateDrawingPad()
{
    if (const auto holder = SymbolHolder<CLuDrawingPadItem>(GetItem()))
        m_pad = holder->GetDrawingPad();
}

std::shared_ptr<CLuPageOwner> CDrawingPad::GetSymbol() const
{
    return m_pad;
}

// ---- sounds -----------------------------------------------------------------------------

std::shared_ptr<CPrimitive> CSound::New(const std::shared_ptr<CLuSoundItem>& item, const CInfo*)
{
    return std::make_shared<CSound>(item);
}

std::shared_ptr<CPrimitive> CSound::Clone() const
{
    return std::make_shared<CSound>(*this);
}

std::shared_ptr<CPrimitive> CVirtualSound::New(const std::shared_ptr<CLuVirtualSoundItem>& item, const CInfo*)
{
    return std::make_shared<CVirtualSound>(item);
}

std::shared_ptr<CPrimitive> CVirtualSound::Clone() const
{
    return std::make_shared<CVirtualSound>(*this);
}

}  // namespace NImageBuilder
