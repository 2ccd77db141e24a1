#pragma once
// Types shared by the model's objects, tags and archive.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>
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

// A map from property id to value kept as one vector sorted by id: an object holds a dozen
// values or so, and a vector costs one allocation where a tree costs one per value. Ids
// iterate in increasing order. Inserting or erasing moves the later entries and invalidates
// iterators and references, as a vector does; a value added after the last id is appended.
template <class Value>
class TLuIdMap {
public:
    using key_type = int;
    using mapped_type = Value;
    using value_type = std::pair<int, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(size_t count) { m_entries.reserve(count); }
    void shrink_to_fit() { m_entries.shrink_to_fit(); }

    iterator find(int id)
    {
        const auto at = LowerBound(id);
        return at != m_entries.end() && at->first == id ? at : m_entries.end();
    }
    const_iterator find(int id) const { return const_cast<TLuIdMap*>(this)->find(id); }
    size_t count(int id) const { return find(id) != end() ? 1 : 0; }
    // The id's value; std::out_of_range when there is none.
    const Value& at(int id) const
    {
        const auto it = find(id);
        if (it == end())
            throw std::out_of_range("no value of this id");
        return it->second;
    }

    // The id's value, default-made first when there is none.
    Value& operator[](int id)
    {
        if (m_entries.empty() || m_entries.back().first < id) {
            m_entries.emplace_back(id, Value());
            return m_entries.back().second;
        }
        const auto at = LowerBound(id);
        if (at != m_entries.end() && at->first == id)
            return at->second;
        return m_entries.emplace(at, id, Value())->second;
    }

    size_t erase(int id)
    {
        const auto at = find(id);
        if (at == m_entries.end())
            return 0;
        m_entries.erase(at);
        return 1;
    }

    bool operator==(const TLuIdMap& other) const { return m_entries == other.m_entries; }
    bool operator!=(const TLuIdMap& other) const { return !(*this == other); }

private:
    iterator LowerBound(int id)
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                [](const value_type& entry, int key) { return entry.first < key; });
    }

    std::vector<value_type> m_entries;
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
    using byte_map_t = TLuIdMap<binary_t>;
    using int_map_t = TLuIdMap<int>;
    using point_list_t = std::vector<std::shared_ptr<ListPoint>>;
    using bezier_list_t = std::vector<std::shared_ptr<BezierPoint>>;
};
