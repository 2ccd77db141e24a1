// Covered pictures of a composition drawn from small stand-ins.

#include "composer/HiddenPictures.h"

#include "composer/MediaPrimitives.h"
#include "composer/Primitive.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace NImageBuilder {

namespace {

using luwx::geom::C2DMatrix;
using luwx::geom::CPointF;
using luwx::geom::CRectF;

// A plain picture of the editing view (no subclass, which might draw otherwise), with pixels.
CImage* AsPicture(const std::shared_ptr<CPrimitive>& primitive)
{
    if (!primitive || typeid(*primitive) != typeid(CImage))
        return nullptr;
    auto* picture = static_cast<CImage*>(primitive.get());
    const wxImage& image = picture->GetImage();
    return image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0 && !picture->IsIndependOnScreenScale()
               ? picture
               : nullptr;
}

// Where the picture's pixels land: its placement applied to the picture's own rectangle.
CRectF Area(const CImage& picture)
{
    const C2DMatrix& m = picture.GetMatrix();
    const double w = picture.GetImage().GetWidth(), h = picture.GetImage().GetHeight();
    const CPointF corners[] = {m * CPointF(0, 0), m * CPointF(w, 0), m * CPointF(0, h), m * CPointF(w, h)};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const CPointF& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return CRectF(left, top, right - left, bottom - top);
}

// Every pixel of its area is painted opaque.
bool CoversItsArea(const CImage& picture)
{
    const wxImage& image = picture.GetImage();
    const C2DMatrix& m = picture.GetMatrix();
    return !image.HasAlpha() && !image.HasMask() && picture.GetFillStyle() && picture.GetSolidColour().GetFA() >= 1.0 &&
           m.at(0, 1) == 0 && m.at(1, 0) == 0 && m.at(0, 0) != 0 && m.at(1, 1) != 0;
}

bool Inside(const CRectF& inner, const CRectF& outer)
{
    return inner.Left() >= outer.Left() && inner.Top() >= outer.Top() && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

bool HoldsMask(const CPrimitiveList& primitives)
{
    return std::any_of(primitives.begin(), primitives.end(), [](const std::shared_ptr<CPrimitive>& primitive) {
        return primitive && (dynamic_cast<const CEndOfMask*>(primitive.get()) || primitive->GetHeadOfMask());
    });
}

}  // namespace

int StandInHiddenPictures(CPrimitiveList& primitives)
{
    if (HoldsMask(primitives))
        return 0;
    std::vector<CRectF> covers;
    int given = 0;
    for (auto& primitive : primitives) {
        CImage* picture = AsPicture(primitive);
        if (!picture)
            continue;
        const CRectF area = Area(*picture);
        const wxSize size = picture->GetImage().GetSize();
        const bool covered =
            std::any_of(covers.begin(), covers.end(), [&](const CRectF& c) { return Inside(area, c); });
        if (covered) {
            if (size.x > kStandInSide || size.y > kStandInSide) {
                // A copy takes the list's place: a primitive may be shared with a kept
                // composition (a background several pages place), where it is not covered.
                std::shared_ptr<CPrimitive> copy = picture->Clone();
                static_cast<CImage*>(copy.get())->DrawFromStandIn(kStandInSide);
                primitive = std::move(copy);
                ++given;
            }
        } else if (CoversItsArea(*picture)) {
            covers.push_back(area);
        }
    }
    return given;
}

}  // namespace NImageBuilder
