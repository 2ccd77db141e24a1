#pragma once
// What an effect is told in one call about the item it draws, and which of the item's effect
// units is in force at a frame.
//
// CSfxProperties fills the effect's Properties_t: the call's phase, letter index and count, the
// unit's frame and length with the time between (frame / length, 0 on the unit's first frame),
// the page size, every numeric property of the item and of the unit (by property id; texts and
// binary values are left out), and the frame of the letter or item the call is about. The frame
// maps the unit square -0.5..0.5 onto the source primitive's box: for a primitive of exactly
// four points, onto its first three corners after its placement; for anything else the
// identity.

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

    // Phase 0; the maps hold the item's and the unit's numbers (either may be empty).
    CSfxProperties(const std::shared_ptr<CLuObj>& item, const std::shared_ptr<CLuSfxUnit>& unit, int letterIndex,
                   int letterCount, int frameInUnit, int unitLength, const std::shared_ptr<CPrimitive>& source,
                   const CSizeI& itemSize);

    // Replaces the maps with the numeric properties of the item and of the unit.
    void CopyProperties(const std::shared_ptr<CLuObj>& item, const std::shared_ptr<CLuSfxUnit>& unit);

    // The frame of the primitive (see above).
    static luwx::geom::C2DMatrix FrameOf(const std::shared_ptr<CPrimitive>& source);
};

}  // namespace NImageBuilder
