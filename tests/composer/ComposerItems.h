#pragma once
// Shape items for composer tests: made at a size, and kinds whose stored values a damaged file
// could carry (sizes, angles and apex counts the model's own ranges would never let through).

#include "model/items/LuLineItems.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"

#include <limits>
#include <memory>
#include <vector>

namespace quillo_test {

// A new item of the kind at (0, 0) with the size.
template <class Item>
std::shared_ptr<Item> ShapeItem(double width, double height)
{
    auto item = Item::New();
    item->Set(NPropId::ip_SizeF_X, width);
    item->Set(NPropId::ip_SizeF_Y, height);
    return item;
}

// The item kind with its size, rotation and shear replaced by whatever the test sets.
template <class Item>
class TDamagedItem : public Item {
public:
    using CSizeF = luwx::geom::CSizeF;

    static std::shared_ptr<TDamagedItem> New(const CSizeF& size, double rotation = 0, double shear = 0)
    {
        auto item = LuNew<TDamagedItem>();
        item->m_size = size;
        item->m_rotation = rotation;
        item->m_shear = shear;
        item->Set(NPropId::ip_Thickness, 4.0);
        return item;
    }

    CSizeF GetSize() const override { return m_size; }
    double GetRotation() const override { return m_rotation; }
    double GetShearing() const override { return m_shear; }

private:
    CSizeF m_size;
    double m_rotation = 0;
    double m_shear = 0;
};

// Sizes and angles no stored file should hold but a damaged one may.
struct SDamagedValues {
    const char* what;
    luwx::geom::CSizeF size;
    double rotation;
    double shear;
};

inline std::vector<SDamagedValues> DamagedValues()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"NaN width", {nan, 50}, 0, 0},   {"infinite height", {100, inf}, 0, 0},
        {"NaN angle", {100, 50}, nan, 0}, {"infinite angle", {100, 50}, inf, 0},
        {"NaN shear", {100, 50}, 0, nan}, {"infinite shear", {100, 50}, 0, inf},
    };
}

// A regular polygon whose apex count reads as stored, even below the range.
class CRawApexPolygon : public CLuRegPolygonItem {
public:
    static std::shared_ptr<CRawApexPolygon> New(int apexes)
    {
        auto item = LuNew<CRawApexPolygon>();
        item->m_apexes = apexes;
        item->Set(NPropId::ip_SizeF_X, 100.0);
        item->Set(NPropId::ip_SizeF_Y, 100.0);
        item->Set(NPropId::ip_Thickness, 4.0);
        return item;
    }

    using CLuRegPolygonItem::Get;
    int Get(const TTag<int>& tag) const override
    {
        return &tag == &NPropId::ip_ApexCount ? m_apexes : CLuRegPolygonItem::Get(tag);
    }

private:
    int m_apexes = 6;
};

}  // namespace quillo_test
