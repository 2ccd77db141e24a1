#pragma once
// Types shared by the model's objects, tags and archive.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>
#include "model/store/LuObjArena.h"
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
// values or so, and an array costs one allocation where a tree costs one per value. The map
// takes 12 bytes (the array's place, length and room; a standard vector takes 24), so that an
// object's two maps and a word of its own fill 32 bytes. A map of one small entry (an int
// map holding one value, as most colours do) keeps the entry in place of the array's address
// and allocates nothing. Ids iterate in increasing order. Inserting or erasing moves the
// later entries and invalidates iterators and references, as a vector does; a value added
// after the last id is appended. A map holds at most max_size() entries; inserting beyond
// that throws std::length_error.
#pragma pack(push, 4)
template <class Value>
class TLuIdMap {
public:
    using key_type = int;
    using mapped_type = Value;
    using value_type = std::pair<int, Value>;
    using iterator = value_type*;
    using const_iterator = const value_type*;

    static constexpr size_t max_size() { return 0xFFFF; }

    TLuIdMap() { m_store.data = nullptr; }
    TLuIdMap(const TLuIdMap& other) : TLuIdMap() { CopyFrom(other); }
    TLuIdMap(TLuIdMap&& other) noexcept : TLuIdMap() { Swap(other); }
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

    iterator begin() { return Data(); }
    iterator end() { return Data() + m_size; }
    const_iterator begin() const { return const_cast<TLuIdMap*>(this)->Data(); }
    const_iterator end() const { return begin() + m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear()
    {
        std::destroy(begin(), end());
        m_size = 0;
        if (m_capacity == 0)
            m_store.data = nullptr;
    }
    // Room for count entries (at most max_size()).
    void reserve(size_t count)
    {
        count = std::min(count, max_size());
        if (count > m_capacity && !(kOneInPlace && count <= 1))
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
        if (m_size == 0 || end()[-1].first < id)
            return InsertAt(m_size, id)->second;
        const auto at = LowerBound(id);
        if (at != end() && at->first == id)
            return at->second;
        return InsertAt(static_cast<size_t>(at - begin()), id)->second;
    }

    size_t erase(int id)
    {
        const auto at = find(id);
        if (at == end())
            return 0;
        std::move(at + 1, end(), at);
        std::destroy_at(end() - 1);
        --m_size;
        if (m_capacity == 0)
            m_store.data = nullptr;
        return 1;
    }

    bool operator==(const TLuIdMap& other) const
    {
        return m_size == other.m_size && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const TLuIdMap& other) const { return !(*this == other); }

private:
    using Allocator = TLuObjAllocator<value_type>;

    // Whether one entry fits where the array's address is kept. Such an entry is moved by
    // copying its bytes.
    static constexpr bool kOneInPlace =
        sizeof(value_type) <= sizeof(value_type*) && std::is_trivially_copyable_v<Value> && alignof(value_type) <= 4;

    // Without an array (room 0), a map holds no entry or, when kOneInPlace, one in place.
    value_type* Data()
    {
        return m_capacity == 0 && m_size != 0 ? reinterpret_cast<value_type*>(m_store.place) : m_store.data;
    }

    iterator LowerBound(int id)
    {
        return std::lower_bound(begin(), end(), id, [](const value_type& entry, int key) { return entry.first < key; });
    }

    // A new default value of the id at the index; the later entries move up one place.
    iterator InsertAt(size_t index, int id)
    {
        if (m_size == max_size())
            throw std::length_error("too many values in one object");
        if (kOneInPlace && m_size == 0 && m_capacity == 0) {
            ::new (static_cast<void*>(m_store.place)) value_type(id, Value());
            m_size = 1;
            return Data();
        }
        if (m_size >= m_capacity)  // also for an entry in place
            Reallocate(std::min(max_size(), m_capacity < 4 ? size_t(m_capacity) + 2 : size_t(m_capacity) * 2));
        value_type* data = m_store.data;
        if (index == m_size) {
            ::new (static_cast<void*>(data + m_size)) value_type(id, Value());
        } else {
            ::new (static_cast<void*>(data + m_size)) value_type(std::move(data[m_size - 1]));
            std::move_backward(data + index, data + m_size - 1, data + m_size);
            data[index] = value_type(id, Value());
        }
        ++m_size;
        return data + index;
    }

    // Moves the entries to an array of the given room (at least the size); room for one
    // entry that fits in place means no array.
    void Reallocate(size_t capacity)
    {
        const uint16_t size = m_size;
        if (kOneInPlace && capacity <= 1) {
            if (m_capacity == 0)
                return;
            value_type* heap = m_store.data;
            if (size == 1)
                ::new (static_cast<void*>(m_store.place)) value_type(std::move(heap[0]));
            else
                m_store.data = nullptr;
            std::destroy(heap, heap + size);
            Allocator().deallocate(heap, m_capacity);
            m_capacity = 0;
            return;
        }
        value_type* data = capacity ? Allocator().allocate(capacity) : nullptr;
        std::uninitialized_move(begin(), end(), data);
        Release();
        m_store.data = data;
        m_size = size;
        m_capacity = static_cast<uint16_t>(capacity);
    }

    void CopyFrom(const TLuIdMap& other)
    {
        if (other.m_size == 0)
            return;
        if (kOneInPlace && other.m_size == 1) {
            ::new (static_cast<void*>(m_store.place)) value_type(*other.begin());
            m_size = 1;
            return;
        }
        m_store.data = Allocator().allocate(other.m_size);
        std::uninitialized_copy(other.begin(), other.end(), m_store.data);
        m_size = m_capacity = other.m_size;
    }

    void Release()
    {
        std::destroy(begin(), end());
        if (m_capacity)
            Allocator().deallocate(m_store.data, m_capacity);
        m_store.data = nullptr;
        m_size = m_capacity = 0;
    }

    void Swap(TLuIdMap& other) noexcept
    {
        UStore store;
        std::memcpy(&store, &other.m_store, sizeof store);
        std::memcpy(&other.m_store, &m_store, sizeof store);
        std::memcpy(&m_store, &store, sizeof store);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    union UStore {
        value_type* data;
        unsigned char place[sizeof(value_type*)];
    } m_store;
    uint16_t m_size = 0;
    uint16_t m_capacity = 0;
};
#pragma pack(pop)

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
        // The bytes as held, for a reader that shares them with the object holding the block.
        const std::vector<unsigned char>& bytes() const { return m_bytes; }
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
