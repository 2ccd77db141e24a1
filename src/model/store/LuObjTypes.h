#pragma once
// Types shared by the model's objects, tags and archive.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>
#include "toolbox/Geometry.h"

#include <wx/object.h>

// One point of an object's point list, or one of the three points of a Bézier node. The
// store keeps coordinates in whole hundredths (see CLuObj); SetPt stores them as given.
class ListPoint : public wxObject {
public:
    ListPoint() = default;
    ListPoint(double x_, double y_, bool flag_) : x(x_), y(y_), flag(flag_) {}

    void SetPt(const luwx::geom::CPointF& p, bool flag_);

    double x = 0;
    double y = 0;
    bool flag = true;
};

// One node of an object's Bézier list: three points and an int. The store gives them no
// meaning; the pen tool uses p1, p2, p3 as in-handle, anchor and out-handle and code as the
// node's place in the path.
class BezierPoint : public wxObject {
public:
    ListPoint p1;
    ListPoint p2;
    ListPoint p3;
    int code = 0;
};

// Holder of the nested types that the model's classes share.
class CLuObjTypes {
public:
    // An owned byte block. Copies copy the bytes.
    class binary_t {
    public:
        binary_t() = default;
        // A copy of length bytes, or length zero bytes when bytes is null. A negative
        // length gives an empty block.
        binary_t(const void* bytes, int length) { set(bytes, length); }

        void set(const void* bytes, int length);
        // Takes the bytes over without copying them; more than an int can count gives an
        // empty block.
        void assign(std::vector<unsigned char>&& bytes);

        // Null when the block is empty.
        const unsigned char* data() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
        unsigned char* data() { return m_bytes.empty() ? nullptr : m_bytes.data(); }
        int size() const { return static_cast<int>(m_bytes.size()); }
        bool empty() const { return m_bytes.empty(); }

        bool operator==(const binary_t& other) const { return m_bytes == other.m_bytes; }
        bool operator!=(const binary_t& other) const { return !(*this == other); }

    private:
        std::vector<unsigned char> m_bytes;
    };

    // Keyed by property id; ids iterate in increasing order, as the archive writes them.
    using byte_map_t = std::map<int, binary_t>;
    using int_map_t = std::map<int, int>;
    using point_list_t = std::vector<std::shared_ptr<ListPoint>>;
    using bezier_list_t = std::vector<std::shared_ptr<BezierPoint>>;
};
