#include "model/items/LuImageItem.h"

#include "model/archive/LuArchive.h"
#include "model/store/LuObjFactory.h"
#include "resources/LocDependString.h"

#include <functional>

LU_REGISTER_OBJ_TYPE(CLuImageItem);
LU_REGISTER_OBJ_TYPE(CLuTileImageItem);

using luwx::geom::CSizeF;

namespace {

// The size an item takes from its picture: (1, 1) for one that is missing or unreadable.
CSizeF PictureSize(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return CSizeF(1, 1);
    return CSizeF(image.GetWidth(), image.GetHeight());
}

}  // namespace

// Image items.

CLuImageItem::CLuImageItem() : m_cache(std::make_shared<CLuCachedResizeImage>()) {}

std::shared_ptr<CLuImageItem> CLuImageItem::New()
{
    return LuNew<CLuImageItem>();
}

std::shared_ptr<CLuObj> CLuImageItem::VNew() const
{
    return New();
}

void CLuImageItem::Bury()
{
    CLuFixedGeometryItem::Bury();
    m_cache->RemoveClient(SmartThis());
}

void CLuImageItem::Revive()
{
    CLuFixedGeometryItem::Revive();
    m_cache->SetClient(SmartThis());
}

void CLuImageItem::Serialize(CLuArchive& ar)
{
    CLuFixedGeometryItem::Serialize(ar);
    const std::function<wxImage(const CLuCachedResizeImage&)> picture = [](const CLuCachedResizeImage& cache) {
        return cache.GetTrueImage();
    };
    const std::function<std::shared_ptr<CLuCachedResizeImage>(const wxImage&)> make = [](const wxImage& image) {
        return std::make_shared<CLuCachedResizeImage>(image);
    };
    ar.SerializeImageShare(&m_cache, picture, make);
    if (!ar.IsSaving())
        m_cache->SetClient(SmartThis());
}

wxString CLuImageItem::TypeText() const
{
    return NLocDependString::rs_itemtype_image;
}

void CLuImageItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuFixedGeometryItem::CreateCopyCore(target);
    const auto copy = std::dynamic_pointer_cast<CLuImageItem>(target);
    if (!copy)
        return;
    copy->m_cache = m_cache;
    m_cache->SetClient(copy);
}

void CLuImageItem::SetImageAndSize(const wxImage& image)
{
    SetImage(image);
    SetSize(PictureSize(image));
}

bool CLuImageItem::IsLiving()
{
    return m_cache->IsClient(SmartThis());
}

void CLuImageItem::SetImage(const wxImage& image)
{
    m_cache = std::make_shared<CLuCachedResizeImage>(image);
    SetOrgSize(PictureSize(image));
}

wxImage CLuImageItem::GetTrueImage()
{
    return m_cache->GetTrueImage();
}

wxImage CLuImageItem::GetUIImage()
{
    return m_cache->GetResizedImage();
}

wxImage CLuImageItem::GetImage(bool trueImage)
{
    return trueImage ? GetTrueImage() : GetUIImage();
}

// Tiled image items.

CLuTileImageItem::CLuTileImageItem() : m_image(std::make_unique<wxImage>()) {}

std::shared_ptr<CLuTileImageItem> CLuTileImageItem::New()
{
    return LuNew<CLuTileImageItem>();
}

std::shared_ptr<CLuObj> CLuTileImageItem::VNew() const
{
    return New();
}

void CLuTileImageItem::Serialize(CLuArchive& ar)
{
    CLuVarGeometryItem::Serialize(ar);
    // clang-format off
    ar & *m_image;
    // clang-format on
}

wxString CLuTileImageItem::TypeText() const
{
    return NLocDependString::rs_itemtype_image;
}

void CLuTileImageItem::CreateCopyCore(const std::shared_ptr<CLuObj>& target)
{
    CLuVarGeometryItem::CreateCopyCore(target);
    if (const auto copy = std::dynamic_pointer_cast<CLuTileImageItem>(target))
        copy->SetImage(*m_image);
}

void CLuTileImageItem::SetImage(const wxImage& image)
{
    if (&image != m_image.get())
        *m_image = image;
}

wxImage CLuTileImageItem::GetImage() const
{
    return *m_image;
}
