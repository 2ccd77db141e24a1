#pragma once
// What an effect is told in one call about the item it draws, and which of the item's effect
// units is in force at a frame.
//
// CSfxProperties fills the effect's Properties_t: the call's phase, letter index and count, the
// unit's frame and length with the time between (frame / length, 0 on the unit's first frame),
// the page size, every numeric property of the item and of the unit (by property id; texts and
// binary values are left out), and the frame of the letter or item the call is about. The frame
// maps the unit square -0.5..0.5 upright onto the box of the letter or item, (-0.5, -0.5) on its
// top-left corner: a letter's frame is its own; a whole item's is its box (the four points of
// the item's raw rectangle, from the corner at +x, +y); for any other primitive of exactly four
// points the square's first three corners go to its first three points after its placement;
// for anything else the frame is the identity.

#include "effects/LUEffect.h"

#include <memory>

class CLuGeometryItem;
class CLuObj;
class CLuSfxUnit;

namespace NImageBuilder {

class CPrimitive;

// The first of the item's effect units, in timeline order, with absolute start <= frame <
// absolute end; empty when none is (or the item is empty).
std::shared_ptr<CLuSfxUnit> GetSfxUnitAtFrame(const std::shared_ptr<CLuGeometryItem>& item, int frame);

class CSfxProperties : public wxLUEffectTypes::Properties_t {
public:
    using CSizeI = luwx::geom::CSizeI;

    // Phase 0; the maps hold the item's and the unit's numbers (either may be empty); the frame
    // is the whole item's, from its box.
    CSfxProperties(const std::shared_ptr<CLuObj>& item, const std::shared_ptr<CLuSfxUnit>& unit, int letterIndex,
                   int letterCount, int frameInUnit, int unitLength, const std::shared_ptr<CPrimitive>& box,
                   const CSizeI& itemSize);

    // Replaces the maps with the numeric properties of the item and of the unit.
    void CopyProperties(const std::shared_ptr<CLuObj>& item, const std::shared_ptr<CLuSfxUnit>& unit);

    // The frame of a letter or other primitive (see above).
    static luwx::geom::C2DMatrix FrameOf(const std::shared_ptr<CPrimitive>& source);
    // The frame of a whole item from its box (see above).
    static luwx::geom::C2DMatrix ItemFrameOf(const std::shared_ptr<CPrimitive>& box);
};

}  // namespace NImageBuilder
