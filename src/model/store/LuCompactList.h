#pragma once
// A vector in one pointer, for the lists every item carries and most leave empty (script,
// deform, move, effect and alpha units, colours): an empty list takes 8 bytes and allocates
// nothing; a list with elements keeps its length and room in front of them, in the same
// block. It offers the part of std::vector's interface the model uses, with the same meaning:
// contiguous elements, iterators as pointers, invalidated when the list grows or changes.

#include "model/store/LuObjArena.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

template <class T>
class TLuCompactList {
public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    TLuCompactList() = default;
    TLuCompactList(std::initializer_list<T> elements)
    {
        reserve(elements.size());
        for (const T& e : elements)
            push_back(e);
    }
    TLuCompactList(const TLuCompactList& other)
    {
        reserve(other.size());
        for (const T& e : other)
            push_back(e);
    }
    TLuCompactList(TLuCompactList&& other) noexcept : m_head(std::exchange(other.m_head, nullptr)) {}
    TLuCompactList& operator=(const TLuCompactList& other)
    {
        if (this != &other) {
            TLuCompactList copy(other);
            swap(copy);
        }
        return *this;
    }
    TLuCompactList& operator=(TLuCompactList&& other) noexcept
    {
        TLuCompactList taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~TLuCompactList() { Release(); }

    iterator begin() { return Elements(); }
    iterator end() { return Elements() + size(); }
    const_iterator begin() const { return Elements(); }
    const_iterator end() const { return Elements() + size(); }
    size_t size() const { return m_head ? m_head->size : 0; }
    size_t capacity() const { return m_head ? m_head->capacity : 0; }
    bool empty() const { return size() == 0; }

    T& operator[](size_t index) { return Elements()[index]; }
    const T& operator[](size_t index) const { return Elements()[index]; }
    T& front() { return *begin(); }
    const T& front() const { return *begin(); }
    T& back() { return end()[-1]; }
    const T& back() const { return end()[-1]; }

    void reserve(size_t count)
    {
        if (count > capacity())
            Reallocate(count);
    }
    void push_back(const T& element) { emplace_back(element); }
    void push_back(T&& element) { emplace_back(std::move(element)); }
    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        if (size() == capacity()) {
            // Made aside first: the argument may be an element of this list.
            T element(std::forward<Args>(args)...);
            Grow();
            ::new (static_cast<void*>(end())) T(std::move(element));
        } else {
            ::new (static_cast<void*>(end())) T(std::forward<Args>(args)...);
        }
        ++m_head->size;
        return back();
    }
    void pop_back()
    {
        std::destroy_at(end() - 1);
        --m_head->size;
    }
    iterator insert(const_iterator at, const T& element)
    {
        const size_t index = static_cast<size_t>(at - begin());
        push_back(element);
        std::rotate(begin() + index, end() - 1, end());
        return begin() + index;
    }
    iterator erase(const_iterator at)
    {
        const size_t index = static_cast<size_t>(at - begin());
        std::move(begin() + index + 1, end(), begin() + index);
        pop_back();
        return begin() + index;
    }
    void clear()
    {
        if (m_head) {
            std::destroy(begin(), end());
            m_head->size = 0;
        }
    }
    void swap(TLuCompactList& other) noexcept { std::swap(m_head, other.m_head); }

    bool operator==(const TLuCompactList& other) const
    {
        return size() == other.size() && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const TLuCompactList& other) const { return !(*this == other); }

private:
    struct alignas(T) SHead {
        uint32_t size;
        uint32_t capacity;
    };
    static_assert(sizeof(SHead) % alignof(T) == 0, "elements follow the head");
    static_assert(alignof(T) <= CLuObjArena::kAlignment, "blocks are aligned for the elements");

    T* Elements() const { return m_head ? reinterpret_cast<T*>(m_head + 1) : nullptr; }

    void Grow()
    {
        const size_t room = capacity();
        Reallocate(room < 2 ? room + 1 : room * 2);
    }

    void Reallocate(size_t room)
    {
        if (room > UINT32_MAX)
            throw std::length_error("list too long");
        auto* head = static_cast<SHead*>(CLuObjArena::Allocate(sizeof(SHead) + room * sizeof(T)));
        head->size = static_cast<uint32_t>(size());
        head->capacity = static_cast<uint32_t>(room);
        if (m_head) {
            std::uninitialized_move(begin(), end(), reinterpret_cast<T*>(head + 1));
            Release();
        }
        m_head = head;
    }

    void Release()
    {
        if (!m_head)
            return;
        std::destroy(begin(), end());
        CLuObjArena::Free(m_head);
        m_head = nullptr;
    }

    SHead* m_head = nullptr;
};
