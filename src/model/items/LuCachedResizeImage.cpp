#include "model/items/LuCachedResizeImage.h"

#include "model/items/LuImageItem.h"
#include "model/units/LuMoveUnit.h"
#include "toolbox/ImageRescale.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsUsable(const wxImage& image)
{
    return image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0;
}

// A cleared 1 x 1 picture, standing in for one that is missing or cannot be read.
wxImage PlaceholderImage()
{
    return wxImage(1, 1, true);
}

// Grows the side to a shown size's side, truncated toward zero. In doubles, so that a size of
// any magnitude compares safely (a NaN leaves the side alone).
void GrowSide(double* side, double shown)
{
    *side = std::max(*side, std::trunc(shown));
}

}  // namespace

CLuCachedResizeImage::CLuCachedResizeImage(const wxImage& image) : m_trueImage(image) {}

wxImage CLuCachedResizeImage::GetTrueImage() const
{
    return m_trueImage;
}

wxImage CLuCachedResizeImage::GetResizedImage()
{
    if (!IsUsable(m_trueImage)) {
        m_resizedImage = PlaceholderImage();
        return m_resizedImage;
    }
    const wxSize size = GetUISize();
    if (!IsUsable(m_resizedImage) || m_resizedImage.GetSize() != size)
        RebuildResized(size);
    return m_resizedImage;
}

wxSize CLuCachedResizeImage::GetUISize() const
{
    if (!IsUsable(m_trueImage))
        return wxSize(1, 1);
    const int w = m_trueImage.GetWidth();
    const int h = m_trueImage.GetHeight();
    if (w <= kUnreducedSide && h <= kUnreducedSide)
        return wxSize(w, h);

    double width = std::min(w, kUnreducedSide);
    double height = std::min(h, kUnreducedSide);
    for (const auto& client : m_clients) {
        const auto item = GetAsClient(client);
        if (!item)
            continue;
        const auto grow = [&](const ILuGeometry& geometry) {
            const luwx::geom::CSizeF size = geometry.GetSize();
            GrowSide(&width, size.x);
            GrowSide(&height, size.y);
        };
        grow(*item);
        const int moves = item->GetMoveUnitCount();
        for (int i = 0; i < moves; ++i) {
            if (const auto move = item->GetMoveUnitAt(i))
                grow(*move);
        }
    }
    return wxSize(static_cast<int>(std::min<double>(width, kLargestSide)),
                  static_cast<int>(std::min<double>(height, kLargestSide)));
}

void CLuCachedResizeImage::RebuildResized(const wxSize& size)
{
    if (!IsUsable(m_trueImage)) {
        m_resizedImage = PlaceholderImage();
        return;
    }
    // A picture kept at its own size shares the data instead of copying every pixel.
    if (size == m_trueImage.GetSize()) {
        m_resizedImage = m_trueImage;
        return;
    }
    wxImage scaled = luwx::ScaleImage(m_trueImage, size.GetWidth(), size.GetHeight());
    m_resizedImage = scaled.IsOk() ? scaled : PlaceholderImage();
}

void CLuCachedResizeImage::SetClient(const std::shared_ptr<ILuObj>& object)
{
    if (object)
        m_clients.insert(object);
    gc();
}

void CLuCachedResizeImage::RemoveClient(const std::shared_ptr<ILuObj>& object)
{
    m_clients.erase(object);
}

bool CLuCachedResizeImage::IsClient(const std::shared_ptr<ILuObj>& object) const
{
    return object && m_clients.count(object) != 0;
}

std::shared_ptr<CLuImageItem> CLuCachedResizeImage::GetAsClient(const std::shared_ptr<ILuObj>& object) const
{
    auto item = std::dynamic_pointer_cast<CLuImageItem>(object);
    if (!item || item->GetImageCache().get() != this)
        return nullptr;
    return item;
}

std::shared_ptr<CLuImageItem> CLuCachedResizeImage::GetAsClient(const std::weak_ptr<ILuObj>& object) const
{
    const auto locked = object.lock();
    return locked ? GetAsClient(locked) : nullptr;
}

void CLuCachedResizeImage::gc()
{
    ClientSet kept;
    for (const auto& client : m_clients) {
        if (GetAsClient(client))
            kept.insert(client);
    }
    m_clients.swap(kept);
}
