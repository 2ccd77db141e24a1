#pragma once
// Items the tests draw with, made one way everywhere: a shape of a size centred at a point,
// filled with one solid colour and drawn without an edge.
//
// Colours are the values the model keeps: red in the low byte, then green and blue, alpha in the
// high byte (0xFF0000FF is opaque red).

#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"

#include <memory>

namespace quillo_test {

// The shape given w × h, centred at (x, y), filled with the colour, with an edge of width 0.
template <class Item>
std::shared_ptr<Item> SolidShape(std::shared_ptr<Item> item, double x, double y, double w, double h, int colour)
{
    item->Set(NPropId::ip_SizeF_X, w);
    item->Set(NPropId::ip_SizeF_Y, h);
    item->Set(NPropId::ip_PositionF_X, x);
    item->Set(NPropId::ip_PositionF_Y, y);
    item->Set(NPropId::ip_Thickness, 0.0);
    auto fill = CLuColorSolid::New();
    fill->Set(NPropId::ip_ColorValue, colour);
    item->SetColorAt(0, fill);
    return item;
}

// A solid w × h rectangle centred at (x, y).
inline std::shared_ptr<CLuRectItem> SolidRect(double x, double y, double w, double h, int colour)
{
    return SolidShape(CLuRectItem::New(), x, y, w, h, colour);
}

}  // namespace quillo_test
