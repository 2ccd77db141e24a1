#pragma once
// The placed geometry of an item or a move unit: position (the centre), size, rotation, shear
// and a top-to-bottom flip, kept as properties of the object and turned into a matrix when
// the object is drawn, hit-tested or exported.
//
// Angles are stored in degrees, so that the property panel and the files show degrees, but
// every operation here takes and returns radians.
//
// The object is drawn in a local frame in which its original-size box (GetOrgSize) is
// centred on the origin; GetMatrix carries that frame onto the page. A variable-size object's
// original size is its size, a fixed-size object (a picture, a text) keeps an original size
// of its own and is scaled.

#include "model/store/LuObj.h"
#include "toolbox/Geometry.h"
#include "toolbox/Matrix.h"

#include <set>

// Stored type ids of the items whose geometry carries more than position, size and angles.
namespace NLuGeometryTypeId {
constexpr int StraightItem = 12345;  // a line's length and flip
constexpr int PencilItem = 22625;    // the scale of the drawn points
constexpr int PenItem = 55625;
}  // namespace NLuGeometryTypeId

// Writes an angle so that it stays near the one already stored.
class ILuDegreeKeeper : public lulib::inherit<CLuObjTypes, ILuSelf> {
public:
    // Stores the angle equal to degrees modulo 360 that lies closest to the tag's current
    // value; an exact half turn goes backwards when flipped and forwards when not. Angles
    // thus grow past ±360 as an object is turned again and again.
    virtual void SetNearDegree(const NPropId::TTag<double>& tag, double degrees, bool flipped);
};

class ILuGeometry
    : public lulib::inherit<luwx::geom::CPSRTypeKeeper, luwx::geom::C2DMatrixTypeKeeper, ILuDegreeKeeper> {
public:
    // (ip_SizeF_X, ip_SizeF_Y); the height negated when flipped.
    virtual CSizeF GetSize() const;
    virtual CSizeF GetFlippedSize() const;
    // The centre, (ip_PositionF_X, ip_PositionF_Y).
    virtual CPointF GetPos() const;
    // The stored shear, and the shear kept a little away from ±90° so that its tangent, and
    // with it the matrix, stays finite.
    virtual double GetShearingRaw() const;
    virtual double GetShearing() const;
    virtual bool GetFlip() const;
    virtual double GetRotation() const;
    // ip_Alpha on the scale 0 ... 1, and as stored (0 ... 255).
    virtual double GetAlpha1() const;
    virtual double GetAlpha255() const;

    virtual void SetSize(const CSizeF& size);
    virtual void SetPos(const CPointF& pos);
    virtual void SetShearing(double radians);
    virtual void SetRotation(double radians);
    // Through SetNearDegree, with the current flip deciding a half turn.
    virtual void SetNearShearing(double radians);
    virtual void SetNearRotation(double radians);
    virtual void SetFlip(bool flip);

    // The box of the four corners of the original-size box as the matrix places them.
    virtual CRectF GetBoundingRect() const;
    // The same over the first and third corner only: the two ends of a straight line.
    virtual CRectF GetBoundingLine() const;

    virtual void SetLineFlip(bool flip);
    virtual void SetPencilItemScale(const CPointF& scale);
    virtual void SetStrLineLength(double length);

    virtual bool IsFixedSize() const = 0;
    virtual CSizeF GetOrgSize() const = 0;
    // Size over original size, the height ratio negated when flipped.
    virtual CPointF GetScale() const = 0;

    // Translation = GetPos, rotation, scale = GetScale, shear = GetShearing.
    virtual CMatrixFactorBase GetMFactor() const;
    virtual bool GetLineFlip() const;
    // Stores the factors as given.
    virtual void SetMFactor(const CMatrixFactorBase& factor);

    // Copies what a motion carries from another geometry (an item or a move unit): size,
    // shear, rotation, position and opacity, and by the source's kind the length and flip of
    // a straight line or the scale of a pencil or pen line.
    virtual void SetMoveInfoBy(const ILuGeometry& source);
    virtual void SetAlphaInfoBy(const ILuGeometry& source);

    // T(position) · R(rotation) · Sh(shear) · S(scale).
    virtual C2DMatrix GetMatrix() const;
    // Decomposes the matrix and stores it with the rotation and shear nearest to the current
    // ones and the size scaled by the decomposed scale. A caller that transforms an object
    // passes its matrix multiplied by the transform.
    virtual void SetMatrix(const C2DMatrix& matrix);

    // What SetMFactor and SetMatrix share; near chooses SetNearRotation and SetNearShearing.
    void SetMFactorCore(const CMatrixFactorBase& factor, bool near);

    // The eight geometry ids (size, position, shear, rotation, the panel's rotation, flip),
    // which every class implementing this interface declares.
    static const std::set<int>& Tags();
    // The tag that keeps a double id: the panel's rotation ip_ItemAngleUI is the stored
    // ip_Rotation, every other id itself.
    static const NPropId::TTag<double>& StoredTag(const NPropId::TTag<double>& tag);
};

// (w / w0, ±h / h0), the height ratio negated when flipped; a component whose divisor is 0
// is 0.
luwx::geom::CPointF CalcScaleForFixedGeometry(const luwx::geom::CSizeF& size, const luwx::geom::CSizeF& orgSize,
                                              bool flip);
