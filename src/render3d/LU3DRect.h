#pragma once
// An axis-aligned box of the 3D engine given by two corners. The corners are kept as they
// were set; ExpandRect and MergeRect leave point0 at the minimum and point1 at the maximum.
// A box is never empty: the default box is the single point at the origin, and growing it
// keeps the origin inside.

#include "render3d/LU3DVector.h"

#include <memory>

class wxLU3DRect {
public:
    // Both corners at (0, 0, 0, 1).
    wxLU3DRect() = default;
    wxLU3DRect(const wxLU3DVector& p0, const wxLU3DVector& p1);
    // From (x, y, z) to (x + width, y + height, z + depth).
    wxLU3DRect(float x, float y, float z, float width, float height, float depth);
    wxLU3DRect(const wxLU3DRect&) = default;
    virtual ~wxLU3DRect() = default;

    virtual const wxLU3DVector& GetPoint0() const { return m_point0; }
    virtual const wxLU3DVector& GetPoint1() const { return m_point1; }
    // The extents along each axis, never negative.
    virtual float GetWidthX() const;
    virtual float GetWidthY() const;
    virtual float GetWidthZ() const;
    virtual float GetMinX() const;
    virtual float GetMaxX() const;
    virtual float GetMinY() const;
    virtual float GetMaxY() const;
    virtual float GetMinZ() const;
    virtual float GetMaxZ() const;
    // The corners coincide within the vectors' equality tolerance.
    virtual bool IsNull() const;
    virtual wxLU3DVector GetCenter() const;
    virtual void SetRect(const wxLU3DVector& p0, const wxLU3DVector& p1);
    virtual void SetPoint0(const wxLU3DVector& p);
    virtual void SetPoint1(const wxLU3DVector& p);

    std::unique_ptr<wxLU3DRect> Copy() const { return std::unique_ptr<wxLU3DRect>(NewCopy()); }

    // Grows the box to hold both corners of r.
    virtual void MergeRect(const wxLU3DRect& r);
    // Grows the box to hold v.
    virtual void ExpandRect(const wxLU3DVector& v);
    virtual float GetDiagonalLength() const;

    virtual wxLU3DRect& operator=(const wxLU3DRect&) = default;

protected:
    virtual wxLU3DRect* NewCopy() const { return new wxLU3DRect(*this); }

private:
    wxLU3DVector m_point0;
    wxLU3DVector m_point1;
};
