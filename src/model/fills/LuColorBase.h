#pragma once
// The fills of shapes: a solid colour, a linear gradient or a circular gradient. A shape keeps
// its fills in its colour list (CLuColorOwner); the frame composer reads them when it draws and
// exports the shape.
//
// Colours are packed into one int: red | green << 8 | blue << 16 | alpha << 24, each 0..255,
// alpha 255 opaque (luwx::IntFromRGBA and IntFromWxColour pack them).

#include "model/fills/LuColorUnit.h"
#include "model/store/LuObj.h"

#include <memory>
#include <vector>

// The common base of the fills: a property store that copies by its maps and stores its body.
class CLuColorBase : public lulib::inherit<CLuObj, ILuCreateCopy> {};

// One colour in ip_ColorValue (by default 0x00FFFFFF, white with alpha 0).
class CLuColorSolid : public CLuColorBase {
public:
    static constexpr int TypeId = 44118;

    static std::shared_ptr<CLuColorSolid> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

// A gradient: an ordered list of colour stops. The stops are shared, not copied, by the
// operations that hand them in or out; a deep copy of the gradient copies them.
class CLuColorGrad : public CLuColorBase {
public:
    CLuColorGrad();

    // The stop at the index; empty when the index is outside the list.
    virtual std::shared_ptr<CLuColorUnit> GetColorUnitAt(int index) const;
    // Ignored when the index is outside the list.
    virtual void RemoveColorUnitAt(int index);
    // Inserts before the stop at the index: only before an existing stop, so any index
    // outside the list, the count included, changes nothing; PushBackColorUnit appends.
    // An empty stop is never taken.
    virtual void InsertColorUnitAt(int index, const std::shared_ptr<CLuColorUnit>& stop);
    virtual void PushBackColorUnit(const std::shared_ptr<CLuColorUnit>& stop);
    virtual int GetColorUnitCount() const;
    // The properties, then a deep copy of each stop appended to the target's stops.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // The store, then the stops as an owned list.
    void Serialize(CLuArchive& ar) override;

protected:
    // Exactly two new stops: first at 0.0, last at 1.0.
    void SetTwoStops(int first, int last);

private:
    std::shared_ptr<LuColorUnitVector> m_units;  // never null
};

// A linear gradient; its direction is ip_Rotation in degrees.
class CLuColorGradL : public CLuColorGrad {
public:
    static constexpr int TypeId = 32873;

    static std::shared_ptr<CLuColorGradL> New();

    // Two stops, first at 0.0 and last at 1.0, running in the direction of the angle in
    // degrees. Other stops are dropped.
    void SetColor(int first, int last, double angle);

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};

// A circular gradient, from the centre outwards.
class CLuColorGradC : public CLuColorGrad {
public:
    static constexpr int TypeId = 63232;

    static std::shared_ptr<CLuColorGradC> New();

    // Two stops, first at 0.0 and last at 1.0. Other stops are dropped.
    void SetColor(int first, int last);

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    const std::set<int>& Tags() const override;
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
