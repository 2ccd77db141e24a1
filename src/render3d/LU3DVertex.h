#pragma once
// A vertex of a drawing primitive: a position in model coordinates, texture coordinates, a
// normal for smooth lighting and a colour for drawing without lighting.
//
// The position and the texture coordinates are held by shared pointers, so several vertices
// can stand on one point: moving the point moves them all. Copies stand on the same points
// (and the same texture coordinates) and take their own normal and colour.

#include "render3d/LU3DColor.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DVector.h"

#include <memory>
#include <vector>

class wxLU3DVertex : public wxLU3DObject {
public:
    using CoordArray = std::vector<std::shared_ptr<wxLU3DVector>>;

    // A new point at the origin.
    wxLU3DVertex();
    // A new point.
    wxLU3DVertex(float x, float y, float z, float w = 1.0f);
    explicit wxLU3DVertex(const wxLU3DVector& position);
    // Stands on the given point.
    explicit wxLU3DVertex(std::shared_ptr<wxLU3DVector> position);
    wxLU3DVertex(const wxLU3DVertex&) = default;

    std::unique_ptr<wxLU3DVertex> Copy() const { return std::unique_ptr<wxLU3DVertex>(NewCopy()); }

    virtual std::shared_ptr<wxLU3DVector> GetPosition() const { return m_position; }
    // The point itself, read without taking a share of it (drawing reads every vertex).
    const wxLU3DVector& Position() const { return *m_position; }
    // Only the first entry is used: (u, v) is its (x, y).
    virtual CoordArray& GetCoordArray() { return m_coords; }
    virtual const CoordArray& GetCoordArray() const { return m_coords; }
    virtual wxLU3DVector* GetNormal() { return &m_normal; }
    virtual const wxLU3DVector* GetNormal() const { return &m_normal; }
    virtual wxLU3DColor* GetColor() { return &m_colour; }
    virtual const wxLU3DColor* GetColor() const { return &m_colour; }
    virtual void SetPosition(std::shared_ptr<wxLU3DVector> position) { m_position = std::move(position); }
    virtual void SetNormal(const wxLU3DVector& normal) { m_normal = normal; }
    virtual void SetColor(const wxLU3DColor& colour) { m_colour = colour; }

    // Stands on the other vertex's point and texture coordinates, takes its normal, colour
    // and flag word; keeps its own name.
    wxLU3DVertex& operator=(const wxLU3DVertex& other);

protected:
    wxLU3DVertex* NewCopy() const override { return new wxLU3DVertex(*this); }

private:
    std::shared_ptr<wxLU3DVector> m_position;
    CoordArray m_coords;
    wxLU3DVector m_normal;
    wxLU3DColor m_colour;
};
