#pragma once
// Where an item stands at one frame of its page: between which two keys of its motion (the
// item itself and its move units), how far along, and how opaque it is between the keys of
// its fades (alpha units). The build contexts make one per item and frame, initialise it once
// and read it.
//
// Frames are absolute frames of the page. Inside a unit of L frames the frame at offset d has
// progress (d + 1) / L, eased by the unit's start and end acceleration: a unit's first frame
// is already under way and its last frame is exactly at its key. Between units and after the
// last one the item rests at the last key that has ended.
//
// CTransitionM follows the move units only: its alpha is that of the geometry keys, which the
// editing view shows without fades.

#include "swfwriters/Blur.h"
#include "toolbox/Geometry.h"
#include "toolbox/Inherit.h"
#include "toolbox/Matrix.h"

#include <memory>

class CLuGeometryItem;
class CLuGeometryItemWithAlpha;
class CLuMoveUnit;
class CLuObj;
class ILuGeometry;

namespace NImageBuilder {

class CTransition : public lulib::polymorphic, public luwx::geom::CPSRTypeKeeper {
public:
    using C2DMatrix = luwx::geom::C2DMatrix;
    using CMatrixFactor = luwx::geom::CMatrixFactor;

    // Resting at g: start = end = g, weight 0.
    virtual void InitCore_NotMoving(const std::shared_ptr<ILuGeometry>& g);
    // On the way into move unit unitIndex, frameInUnit frames after its start.
    virtual void InitCoreM(const std::shared_ptr<CLuGeometryItem>& item, int unitIndex, int frameInUnit);
    virtual void InitM(const std::shared_ptr<CLuGeometryItem>& item, int frame);
    // The opacity of the geometry keys, mixed by the move weight.
    virtual double GetAlpha1M() const;
    // A steady opacity: what holds after obj (an item or an alpha unit).
    virtual void InitCore_NotChangingAlpha(const std::shared_ptr<CLuObj>& obj);
    virtual void InitCoreA(const std::shared_ptr<CLuGeometryItemWithAlpha>& item, int unitIndex, int frameInUnit,
                           bool fadeIn);
    // An item without alpha units (or of a kind that has none) keeps a steady opacity of 1.
    virtual void InitA(const std::shared_ptr<CLuGeometryItem>& item, int frame);
    // The opacity of the fades, mixed by the alpha weight.
    virtual double GetAlpha1A() const;
    // a at weight 0 or below, b at 1 or above, linear between.
    virtual double GetAlpha1Core(double a, double b, double weight) const;
    virtual CBlur GetBlurCore(const CBlur& start, const CBlur& end, double weight) const;
    // InitM, then InitA.
    virtual void Init(const std::shared_ptr<CLuGeometryItem>& item, int frame);

    virtual C2DMatrix GetMatrix() const;
    virtual CMatrixFactor GetMFactor() const;
    virtual CSizeF GetSize() const;
    virtual CSizeF GetOrgSize() const;
    // (1, ±1) by the flip; a flip between two keys passes through 0 as a height would.
    virtual CSizeF GetVarGeomScale() const;
    // GetAlpha1M × GetAlpha1A, within 0..1.
    virtual double GetAlpha1() const;
    virtual CBlur GetBlur() const;
    virtual bool GetLineFlip() const;

    const std::shared_ptr<ILuGeometry>& GetStartGeometry() const { return m_start; }
    const std::shared_ptr<ILuGeometry>& GetEndGeometry() const { return m_end; }
    double GetMoveWeight() const { return m_moveWeight; }
    double GetAlphaWeight() const { return m_alphaWeight; }
    // Whether the other answers every question as this one does: of the same kind, with the
    // same keys, weights, opacities and blurs.
    bool IsSameStateAs(const CTransition& other) const;

private:
    // The geometry the selection rule picks for the move weight, or empty.
    const ILuGeometry* Chosen() const;

    std::shared_ptr<ILuGeometry> m_start;
    std::shared_ptr<ILuGeometry> m_end;
    double m_moveWeight = 0.0;
    double m_alphaWeight = 0.0;
    double m_startAlpha = 1.0;
    double m_endAlpha = 1.0;
    CBlur m_startBlur;
    CBlur m_endBlur;
};

class CTransitionM : public CTransition {
public:
    void InitA(const std::shared_ptr<CLuGeometryItem>& item, int frame) override;
    double GetAlpha1A() const override;
};

// A move along a path other than the straight line, applied to the weighted mean of the two
// keys' factors. Made per question from the end key's special-move id.
class CSpacialMoveTrans : public lulib::polymorphic {
public:
    using CMatrixFactor = luwx::geom::CMatrixFactor;

    CSpacialMoveTrans(const std::shared_ptr<CLuMoveUnit>& unit, const CMatrixFactor& start, const CMatrixFactor& end)
        : m_start(start), m_end(end), m_unit(unit)
    {
    }

    virtual void Modify(CMatrixFactor& factor, double weight) const = 0;

protected:
    CMatrixFactor m_start;
    CMatrixFactor m_end;
    std::shared_ptr<CLuMoveUnit> m_unit;
};

// The straight line with a swing across it: ip_MovefxCount swings whose size grows with
// ip_MovefxAmplitude and with the distance travelled.
class CSimpleSpecialMoveTrans : public CSpacialMoveTrans {
public:
    using CSpacialMoveTrans::CSpacialMoveTrans;
    void Modify(CMatrixFactor& factor, double weight) const override;
    // (along, across) for the weight, the swing count and the slope.
    virtual std::pair<double, double> CoreCalc(double weight, double count, double slope) const = 0;
};

// Crosses the line at every half swing.
class CSimpleSpecialMoveTrans_Sin : public CSimpleSpecialMoveTrans {
public:
    using CSimpleSpecialMoveTrans::CSimpleSpecialMoveTrans;
    std::pair<double, double> CoreCalc(double weight, double count, double slope) const override;
};

// Stays on one side of the line.
class CSimpleSpecialMoveTrans_Cos : public CSimpleSpecialMoveTrans {
public:
    using CSimpleSpecialMoveTrans::CSimpleSpecialMoveTrans;
    std::pair<double, double> CoreCalc(double weight, double count, double slope) const override;
};

// Eases along the line while the scale swells (passing in front) or shrinks (passing behind)
// half way; ip_MovefxAmplitude from -1 to 5 sets by how much.
class CSpecialMoveOrbit : public CSpacialMoveTrans {
public:
    CSpecialMoveOrbit(const std::shared_ptr<CLuMoveUnit>& unit, const CMatrixFactor& start, const CMatrixFactor& end,
                      bool nearer)
        : CSpacialMoveTrans(unit, start, end), m_nearer(nearer)
    {
    }
    void Modify(CMatrixFactor& factor, double weight) const override;

private:
    bool m_nearer;
};

// The special move for the unit's id, or empty for a straight move.
std::unique_ptr<CSpacialMoveTrans> NewSpecialMoveTrans(const std::shared_ptr<CLuMoveUnit>& unit,
                                                       const luwx::geom::CMatrixFactor& start,
                                                       const luwx::geom::CMatrixFactor& end);

// The opacity of an alpha unit (ip_Alpha cut to a whole number within 0..255, over 255);
// 1 for anything else. And the opacity that holds after the object: for a fade-in that of
// its item.
double LuGetAlpha1(const std::shared_ptr<CLuObj>& obj);
double LuGetAlpha1Post(const std::shared_ptr<CLuObj>& obj);

}  // namespace NImageBuilder
