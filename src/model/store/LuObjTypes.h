#pragma once
// Types shared by the model's objects, tags and archive.

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// A map from property id to value kept as one array sorted by id: an object holds a dozen
// values or so, and an array costs one allocation where a tree costs one per value. The
// array's place, length and room take 16 bytes (a standard vector takes 24, and every model
// object has two of these maps). Ids iterate in increasing order. Inserting or erasing moves
// the later entries and invalidates iterators and references, as a vector does; a value
// added after the last id is appended.
template <class Value>
class TLuIdMap {
public:
    using key_type = int;
    using mapped_type = Value;
    using value_type = std::pair<int, Value>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    TLuIdMap() = default;
    TLuIdMap(const TLuIdMap& other) { CopyFrom(other); }
    TLuIdMap(TLuIdMap&& other) noexcept { Swap(other); }
    TLuIdMap& operator=(const TLuIdMap& other)
    {
        if (this != &other) {
            TLuIdMap copy(other);
            Swap(copy);
        }
        return *this;
    }
    TLuIdMap& operator=(TLuIdMap&& other) noexcept
    {
        TLuIdMap taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~TLuIdMap() { Release(); }

    iterator begin() { return m_data; }
    iterator end() { return m_data + m_size; }
    const_iterator begin() const { return m_data; }
    const_iterator end() const { return m_data + m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        std::destroy(begin(), end());
        m_size = 0;
    }
    void reserve(size_t count)
    {
        if (count > m_capacity)
            Reallocate(count);
    }
    void shrink_to_fit()
    {
        if (m_capacity > m_size)
            Reallocate(m_size);
    }

    iterator find(int id)
    {
        const auto at = LowerBound(id);
        return at != end() && at->first == id ? at : end();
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
        if (m_size == 0 || m_data[m_size - 1].first < id)
            return InsertAt(m_size, id)->second;
        const auto at = LowerBound(id);
        if (at != end() && at->first == id)
            return at->second;
        return InsertAt(static_cast<size_t>(at - m_data), id)->second;
    }

    size_t erase(int id)
    {
        const auto at = find(id);
        if (at == end())
            return 0;
        std::move(at + 1, end(), at);
        std::destroy_at(end() - 1);
        --m_size;
        return 1;
    }

    bool operator==(const TLuIdMap& other) const
    {
        return m_size == other.m_size && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const TLuIdMap& other) const { return !(*this == other); }

private:
    using Allocator = std::allocator<value_type>;

    iterator LowerBound(int id)
    {
        return std::lower_bound(begin(), end(), id, [](const value_type& entry, int key) { return entry.first < key; });
    }

    // A new default value of the id at the index; the later entries move up one place.
    iterator InsertAt(size_t index, int id)
    {
        if (m_size == m_capacity)
            Reallocate(m_capacity < 4 ? m_capacity + 2 : m_capacity * 2);
        if (index == m_size) {
            ::new (static_cast<void*>(m_data + m_size)) value_type(id, Value());
        } else {
            ::new (static_cast<void*>(m_data + m_size)) value_type(std::move(m_data[m_size - 1]));
            std::move_backward(m_data + index, m_data + m_size - 1, m_data + m_size);
            m_data[index] = value_type(id, Value());
        }
        ++m_size;
        return m_data + index;
    }

    void Reallocate(size_t capacity)
    {
        value_type* data = capacity ? Allocator().allocate(capacity) : nullptr;
        std::uninitialized_move(begin(), end(), data);
        const uint32_t size = m_size;
        Release();
        m_data = data;
        m_size = size;
        m_capacity = static_cast<uint32_t>(capacity);
    }

    void CopyFrom(const TLuIdMap& other)
    {
        if (other.m_size == 0)
            return;
        m_data = Allocator().allocate(other.m_size);
        std::uninitialized_copy(other.begin(), other.end(), m_data);
        m_size = m_capacity = other.m_size;
    }

    void Release()
    {
        std::destroy(begin(), end());
        if (m_data)
            Allocator().deallocate(m_data, m_capacity);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

    void Swap(TLuIdMap& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    value_type* m_data = nullptr;
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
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
