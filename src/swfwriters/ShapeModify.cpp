// The placement record: its name, bounding rectangle, matrix operations, item and kind tests
// and equality.

#include "swfwriters/ShapeModify.h"

#include "swfwriters/SwfShape.h"

#include "model/store/PropId.h"

#include <algorithm>

CShapeModify::CShapeModify(std::shared_ptr<luSwfShape> s) : shape(std::move(s)) {}

// This overrides the member's default empty vector. A null pointer passed here stays null, and
// CompareScript tells null from empty.
CShapeModify::CShapeModify(std::shared_ptr<luSwfShape> s, std::shared_ptr<LuScriptUnitVector> noScripts)
    : shape(std::move(s)), scriptUnits(std::move(noScripts))
{
}

void CShapeModify::SetName(const wxString& name)
{
    m_name = name;
    // The flag is kept apart from the name so that an empty name, once given, still reaches an
    // object attached later.
    m_nameGiven = true;
    if (shape)
        shape->SetName(name);
}

void CShapeModify::AttachShape(std::shared_ptr<luSwfShape> object)
{
    shape = std::move(object);
    // Without a name given, the new object keeps whatever name it already has.
    if (m_nameGiven && shape)
        shape->SetName(m_name);
}

luwx::geom::CRectF CShapeModify::GetBoundingRect() const
{
    if (!shape)
        return luwx::geom::CRectF();
    const NSwfKit::SRect& b = shape->GetBounds();
    const double xs[2] = {double(b.xMin), double(b.xMax)};
    const double ys[2] = {double(b.yMin), double(b.yMax)};
    double left = 0, top = 0, right = 0, bottom = 0;
    // Rotation or skew can make any corner the extreme one, so all four are carried through. With
    // matrix rows (0, -1, 0) and (1, 0, 0) and bounds 0..100 by 0..20, x runs from -20 to 0 and y
    // from 0 to 100, giving left -20, top 0, width 20, height 100. The first corner seeds the
    // limits; starting from zero would wrongly pull the origin into the rectangle.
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

luwx::geom::CPointF CShapeModify::GetCenterPoint() const
{
    return luwx::geom::CPointF(matrix[2], matrix[5]);
}

void CShapeModify::Composite(const float m[9])
{
    // The product is built aside because each entry needs the old matrix values; writing in place
    // would mix old and new ones.
    float product[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            product[row * 3 + col] =
                matrix[row * 3] * m[col] + matrix[row * 3 + 1] * m[3 + col] + matrix[row * 3 + 2] * m[6 + col];
    std::copy(product, product + 9, matrix);
}

void CShapeModify::Translate(int dx, int dy)
{
    // The shift applies before the existing matrix, so it is scaled and rotated by it: with scale
    // x 2 and translate x 10, Translate(5, 0) gives translate x 2 * 5 + 10 = 20.
    const float translation[9] = {1, 0, float(dx), 0, 1, float(dy), 0, 0, 1};
    Composite(translation);
}

void CShapeModify::CopyMatrix(const CShapeModify& other)
{
    std::copy(other.matrix, other.matrix + 9, matrix);
}

void CShapeModify::SetPrimitive(std::shared_ptr<NImageBuilder::CPrimitive> primitive,
                                const std::shared_ptr<CLuObj>& item)
{
    m_primitive = std::move(primitive);
    m_item = item;
}

bool CShapeModify::IsSameLuItem(const CShapeModify& other) const
{
    // An expired item locks to null, so placements whose items are gone also match each other and
    // those made of no item.
    return m_item.lock() == other.m_item.lock();
}

namespace {

bool ShapeIs(const std::shared_ptr<luSwfShape>& shape, luSwfShape::EKind kind)
{
    return shape && shape->GetKind() == kind;
}

}  // namespace

bool CShapeModify::IsClipShape() const
{
    return ShapeIs(shape, luSwfShape::EKind::movieClip);
}

bool CShapeModify::IsDrawingPadShape() const
{
    return ShapeIs(shape, luSwfShape::EKind::drawingPad);
}

bool CShapeModify::IsVideoShape() const
{
    return ShapeIs(shape, luSwfShape::EKind::video);
}

bool CShapeModify::IsDynamicTextShape() const
{
    return ShapeIs(shape, luSwfShape::EKind::dynamicText);
}

bool CShapeModify::IsOneFrameClipShape() const
{
    return ShapeIs(shape, luSwfShape::EKind::oneFrameClip);
}

bool CShapeModify::CompareScript(const CShapeModify& other) const
{
    using namespace NPropId;
    // A null vector and an empty one count as different, although IsScriptShape is false for both.
    if (!scriptUnits || !other.scriptUnits)
        return !scriptUnits && !other.scriptUnits;
    if (scriptUnits->size() != other.scriptUnits->size())
        return false;
    // The sizes are equal here, so one index serves both vectors.
    for (size_t i = 0; i < scriptUnits->size(); ++i) {
        const CLuScriptUnit& a = *(*scriptUnits)[i];
        const CLuScriptUnit& b = *(*other.scriptUnits)[i];
        if (a.Get(ip_ScriptTrigger) != b.Get(ip_ScriptTrigger) ||
            a.Get(ip_ScriptTriggerParamI) != b.Get(ip_ScriptTriggerParamI) ||
            a.Get(ip_ScriptTriggerParamS) != b.Get(ip_ScriptTriggerParamS) ||
            a.Get(ip_ScriptConditionS) != b.Get(ip_ScriptConditionS) || a.Get(ip_ScriptType) != b.Get(ip_ScriptType) ||
            a.Get(ip_ScriptParamI) != b.Get(ip_ScriptParamI) || a.Get(ip_ScriptParamS) != b.Get(ip_ScriptParamS) ||
            a.Get(ip_ScriptObject) != b.Get(ip_ScriptObject))
            return false;
    }
    return true;
}

bool CShapeModify::operator==(const CShapeModify& other) const
{
    // The floats are compared exactly, with no tolerance, so matrices that differ only by rounding
    // are unequal. The scripts come last and are compared only when everything else matches. The
    // fields mergeMask, deform and isMask take no part.
    return std::equal(matrix, matrix + 9, other.matrix) && alpha == other.alpha && masked == other.masked &&
           blur == other.blur && CompareScript(other);
}
