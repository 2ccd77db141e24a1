#pragma once
// The depth key of the painting order: how far a point lies from the plane through a
// camera's view ray (the ray through the centre of the screen), at right angles to the ray.
// Shapes and models are drawn farthest first.
//
// The key is never NaN (a NaN distance counts as the nearest), so that sorting by it is a
// strict weak order whatever the scene holds: a sort given an inconsistent order may run off
// its range.

#include "render3d/LU3DVector.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

class wxLU3DCamera;

class wxLU3DViewDepth {
public:
    // Without a camera every point has key 0.
    explicit wxLU3DViewDepth(const wxLU3DCamera* camera);

    float Key(const wxLU3DVector& point) const;

private:
    bool m_hasCamera;
    wxLU3DVector m_origin;
    wxLU3DVector m_direction;
};

// The painting order of shapes or models seen by a camera, as a sort's comparison: a before b
// when a's first position lies farther from the view plane. Without a camera all rank alike.
template <typename T, wxLU3DVector (T::*PositionOf)(bool)>
class wxLU3DFartherFirst {
public:
    explicit wxLU3DFartherFirst(const wxLU3DCamera* camera) : m_camera(camera) {}

    bool operator()(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) const
    {
        const wxLU3DViewDepth depth(m_camera);
        return depth.Key(((*a).*PositionOf)(true)) > depth.Key(((*b).*PositionOf)(true));
    }

private:
    const wxLU3DCamera* m_camera;
};

// Sorts the list as std::sort with wxLU3DFartherFirst would, each element's key found once
// instead of in every comparison (a position goes through the element's vertices). The sort
// makes the same comparisons with the same answers, so the order is the same, ties included.
template <typename T, wxLU3DVector (T::*PositionOf)(bool)>
void wxLU3DSortFartherFirst(std::vector<std::shared_ptr<T>>& list, const wxLU3DCamera* camera)
{
    if (list.size() < 2)
        return;
    const wxLU3DViewDepth depth(camera);
    std::vector<std::pair<float, std::shared_ptr<T>>> keyed;
    keyed.reserve(list.size());
    for (auto& element : list)
        keyed.emplace_back(depth.Key(((*element).*PositionOf)(true)), std::move(element));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = std::move(keyed[i].second);
}
