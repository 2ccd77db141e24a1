#pragma once
// Appends plane points to a vertex list of the 3D engine (shared vectors, as the canvases'
// model factories take them), for the code that builds outline and handle models:
//
//     lulib::wx3dhelper::push_back_vertex(&points, z).add(0, 0)(corner)(by_index(0, 1));
//
// It sits with the engine rather than in the toolbox because the toolbox comes before the
// engine and may not use its types.

#include "render3d/LU3DVector.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <vector>

namespace lulib::wx3dhelper {

// The entries first .. first + count - 1 of the list being filled.
struct by_index {
    by_index(int first_, int count_) : first(first_), count(count_) {}
    int first;
    int count;
};

class push_back_vertex {
public:
    // Appends to *list (nothing when list is null); every new vertex gets the given z.
    push_back_vertex(std::vector<std::shared_ptr<wxLU3DVector>>* list, float z) : m_list(list), m_z(z) {}

    // A new vertex (x, y, z, 1), in single precision.
    push_back_vertex& add(double x, double y);
    push_back_vertex& operator()(const luwx::geom::CPointF& p) { return add(p.x, p.y); }
    // Appends the range's entries again, sharing their vertex objects. Indices outside the
    // list are skipped.
    push_back_vertex& operator()(const by_index& range);

private:
    std::vector<std::shared_ptr<wxLU3DVector>>* m_list;
    float m_z;
};

}  // namespace lulib::wx3dhelper
