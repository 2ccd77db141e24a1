#pragma once
// Items the tests draw with, made one way everywhere: a shape of a size centred at a point,
// filled with one solid colour and drawn without an edge; and the units they carry: a move to a
// size and place over a span of frames, a script of a trigger and an action.
//
// Colours are the values the model keeps: red in the low byte, then green and blue, alpha in the
// high byte (0xFF0000FF is opaque red).

#include "model/fills/LuColorBase.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuScriptUnit.h"

#include <memory>
#include <wx/string.h>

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

// A group of `count` 6 × 6 rectangles in rows of 80, 7 apart across and 8 down, each of its own
// colour and with the default edge: the background the shared-background documents name from
// every page.
inline std::shared_ptr<CLuTiedItem> RectangleGrid(int count)
{
    auto group = CLuTiedItem::New();
    for (int i = 0; i < count; ++i) {
        auto rect = CLuRectItem::New();
        rect->Set(NPropId::ip_SizeF_X, 6.0);
        rect->Set(NPropId::ip_SizeF_Y, 6.0);
        rect->Set(NPropId::ip_PositionF_X, double(i % 80 * 7));
        rect->Set(NPropId::ip_PositionF_Y, double(i / 80 * 8));
        auto fill = CLuColorSolid::New();
        fill->Set(NPropId::ip_ColorValue, int(0xFF000000u | unsigned(i * 0x10305)));
        rect->SetColorAt(0, fill);
        group->PushBackItem(rect);
    }
    return group;
}

// A move unit inserted among the item's moves before the index, over `life` frames from the
// frame `start` (counted from the item's own start), ending at the size w × h.
template <class Item>
std::shared_ptr<CLuMoveUnit> InsertMove(Item& item, int index, int start, int life, double w, double h)
{
    auto unit = CLuMoveUnit::New();
    item.InsertMoveUnitAt(index, unit);
    unit->Set(NPropId::ip_StartFrame, start);
    unit->Set(NPropId::ip_LifeTime, life);
    unit->Set(NPropId::ip_SizeF_X, w);
    unit->Set(NPropId::ip_SizeF_Y, h);
    return unit;
}

// The same move, ending w × h centred at (x, y).
template <class Item>
std::shared_ptr<CLuMoveUnit> InsertMove(Item& item, int index, int start, int life, double w, double h, double x,
                                        double y)
{
    auto unit = InsertMove(item, index, start, life, w, h);
    unit->Set(NPropId::ip_PositionF_X, x);
    unit->Set(NPropId::ip_PositionF_Y, y);
    return unit;
}

// A script unit: on the trigger (with its number), the action with its number and text.
inline std::shared_ptr<CLuScriptUnit> ScriptUnit(int trigger, int action, int number = 0,
                                                 const wxString& text = wxString(), int triggerNumber = 0)
{
    auto unit = CLuScriptUnit::New();
    unit->Set(NPropId::ip_ScriptTrigger, trigger);
    unit->Set(NPropId::ip_ScriptType, action);
    unit->Set(NPropId::ip_ScriptParamI, number);
    unit->Set(NPropId::ip_ScriptParamS, text);
    unit->Set(NPropId::ip_ScriptTriggerParamI, triggerNumber);
    return unit;
}

}  // namespace quillo_test
