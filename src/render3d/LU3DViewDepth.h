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
    // Whether both give every point the same key: the same camera ray, or both without one.
    bool operator==(const wxLU3DViewDepth& other) const;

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

// Sorts items into the order std::sort gives them with "a before b when a's key is larger",
// keys[i] being item i's key (the keys are reordered with them). Items whose keys already fall
// strictly (the usual case from one frame to the next) stay where they are: that order is
// the only one the sort can give. With equal keys the sort itself decides.
template <typename T>
void SortByKeysFartherFirst(std::vector<std::shared_ptr<T>>& items, std::vector<float>& keys)
{
    bool ordered = true;
    for (size_t i = 1; i < keys.size() && ordered; ++i)
        ordered = keys[i - 1] > keys[i];
    if (ordered)
        return;
    std::vector<std::pair<float, std::shared_ptr<T>>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.emplace_back(keys[i], std::move(items[i]));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < items.size(); ++i) {
        keys[i] = keyed[i].first;
        items[i] = std::move(keyed[i].second);
    }
}

// Sorts into the same order as std::sort with wxLU3DFartherFirst, working each element's key
// out once instead of at every comparison (the comparisons, and so the order of equal keys,
// are exactly those of that sort).
template <typename T, wxLU3DVector (T::*PositionOf)(bool)>
void SortFartherFirst(std::vector<std::shared_ptr<T>>& items, const wxLU3DCamera* camera)
{
    if (items.size() < 2)
        return;
    const wxLU3DViewDepth depth(camera);
    std::vector<float> keys;
    keys.reserve(items.size());
    for (std::shared_ptr<T>& item : items)
        keys.push_back(depth.Key(((*item).*PositionOf)(true)));
    SortByKeysFartherFirst(items, keys);
}
