#pragma once
// Checked casts between shared pointers, and heap-allocated containers of shared pointers.
//
// The idiom for "take this object as a T, or not at all":
//     smartptr::dynamic_pointer_cast_ptr<CLuItem> item(obj);
//     if (auto geom = smartptr::dynamic_pointer_cast<ILuGeometry>(item)) { ... }

#include <memory>

namespace smartptr {

// Holds one object as a T through a run-time checked downcast; empty when the source is
// empty or is not a T. Never throws.
template <class T>
class dynamic_pointer_cast_ptr {
public:
    dynamic_pointer_cast_ptr() = default;
    template <class U>
    dynamic_pointer_cast_ptr(const std::shared_ptr<U>& source)  // NOLINT: implicit by design
        : m_ptr(std::dynamic_pointer_cast<T>(source))
    {
    }

    const std::shared_ptr<T>& get() const { return m_ptr; }
    T* operator->() const { return m_ptr.get(); }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return static_cast<bool>(m_ptr); }
    operator std::shared_ptr<T>() const { return m_ptr; }  // NOLINT: implicit by design

private:
    std::shared_ptr<T> m_ptr;
};

// The held object as an X (T itself, a base of T or any other class), checked at run time;
// empty when nothing is held or the object is not an X.
template <class X, class T>
std::shared_ptr<X> dynamic_pointer_cast(const dynamic_pointer_cast_ptr<T>& held)
{
    return std::dynamic_pointer_cast<X>(held.get());
}

// A new, empty container on the heap, for the caller to put under a shared pointer.
template <class C>
struct shared_pointer_container {
    static C* New() { return new C(); }
};

}  // namespace smartptr
