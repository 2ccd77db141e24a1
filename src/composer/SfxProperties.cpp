#include "composer/SfxProperties.h"

#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"
#include "model/items/LuGeometryItem.h"
#include "model/store/PropId.h"
#include "model/units/LuSfxUnit.h"

#include <set>

namespace NImageBuilder {

using luwx::geom::C2DMatrix;
using luwx::geom::CMatrixFactor;
using luwx::geom::CPointF;

std::shared_ptr<CLuSfxUnit> GetSfxUnitAtFrame(const std::shared_ptr<CLuGeometryItem>& item, int frame)
{
    if (!item)
        return nullptr;
    const int count = item->GetSfxUnitCount();
    for (int i = 0; i < count; ++i) {
        auto unit = item->GetSfxUnitAt(i);
        if (unit && unit->GetAbsStart() <= frame && frame < unit->GetAbsEnd())
            return unit;
    }
    return nullptr;
}

namespace {

void CopyNumbers(const std::shared_ptr<CLuObj>& object, std::map<int, double>& numbers)
{
    numbers.clear();
    if (!object)
        return;
    std::set<int> ids;
    object->GetTags(&ids);
    for (const int id : ids) {
        const NPropId::CTagBase* tag = NPropId::TagFromId(id);
        if (!tag)
            continue;
        switch (tag->GetValueType()) {
        case NPropId::vt_Double:
        case NPropId::vt_Int:
        case NPropId::vt_Bool:
            numbers[id] = tag->Get(object);
            break;
        default:
            break;
        }
    }
}

}  // namespace

CSfxProperties::CSfxProperties(const std::shared_ptr<CLuObj>& item, const std::shared_ptr<CLuSfxUnit>& unit,
                               int letterIndex_, int letterCount_, int frameInUnit, int unitLength,
                               const std::shared_ptr<CPrimitive>& box, const CSizeI& itemSize)
{
    CopyProperties(item, unit);
    letterIndex = letterIndex_;
    letterCount = letterCount_;
    frame = frameInUnit;
    length = unitLength;
    time = unitLength != 0 ? static_cast<double>(frameInUnit) / unitLength : 0.0;
    pageSize = itemSize;
    matrix = ItemFrameOf(box);
}

void CSfxProperties::CopyProperties(const std::shared_ptr<CLuObj>& item, const std::shared_ptr<CLuSfxUnit>& unit)
{
    CopyNumbers(item, itemProps);
    CopyNumbers(unit, sfxProps);
}

namespace {

// The affine frame that sends the unit square's corners (-0.5, -0.5), (0.5, -0.5) and (0.5, 0.5)
// to three corners of a four-point shape after its placement, starting at corner first and
// going on in the shape's order; rebuilt from its factors. The identity for any other shape.
C2DMatrix FrameThroughCorners(const std::shared_ptr<CPrimitive>& source, std::size_t first)
{
    const auto shape = std::dynamic_pointer_cast<CManyPointsShape>(source);
    if (!shape || shape->GetPoints().size() != 4)
        return C2DMatrix();
    const auto corners = shape->GetMainPoints();
    const C2DMatrix& placement = shape->GetMatrix();
    const auto corner = [&](std::size_t k) { return placement * corners[(first + k) % 4]; };
    const C2DMatrix fitted = C2DMatrix::FromMappedTriangle(CPointF(-0.5, -0.5), CPointF(0.5, -0.5), CPointF(0.5, 0.5),
                                                           corner(0), corner(1), corner(2));
    return C2DMatrix(CMatrixFactor(fitted));
}

}  // namespace

C2DMatrix CSfxProperties::FrameOf(const std::shared_ptr<CPrimitive>& source)
{
    if (const auto letter = std::dynamic_pointer_cast<CLetter>(source))
        return letter->GetSfxMatrix();
    return FrameThroughCorners(source, 0);
}

C2DMatrix CSfxProperties::ItemFrameOf(const std::shared_ptr<CPrimitive>& box)
{
    // The box's points run clockwise on the page from its corner at +x, +y: bottom right,
    // bottom left, top left, top right. The frame starts at the top left, as a letter's does.
    return FrameThroughCorners(box, 2);
}

}  // namespace NImageBuilder
