// The placement record: its name and its bounding rectangle.

#include "swfwriters/ShapeModify.h"

#include "swfwriters/SwfShape.h"

#include <algorithm>

CShapeModify::CShapeModify(std::shared_ptr<luSwfShape> s) : shape(std::move(s)) {}

void CShapeModify::SetName(const wxString& name)
{
    m_name = name;
    if (shape)
        shape->SetName(name);
}

luwx::geom::CRectF CShapeModify::GetBoundingRect() const
{
    if (!shape)
        return luwx::geom::CRectF();
    const NSwfKit::SRect& b = shape->GetBounds();
    const double xs[2] = {double(b.xMin), double(b.xMax)};
    const double ys[2] = {double(b.yMin), double(b.yMax)};
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (double x : xs) {
        for (double y : ys) {
            const double tx = matrix[0] * x + matrix[1] * y + matrix[2];
            const double ty = matrix[3] * x + matrix[4] * y + matrix[5];
            left = first ? tx : std::min(left, tx);
            right = first ? tx : std::max(right, tx);
            top = first ? ty : std::min(top, ty);
            bottom = first ? ty : std::max(bottom, ty);
            first = false;
        }
    }
    return luwx::geom::CRectF(left, top, right - left, bottom - top);
}
