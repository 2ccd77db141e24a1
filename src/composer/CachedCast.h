#pragma once
// Dynamic casts across the model's class tree, answered from a small memo per thread.
//
// Whether a dynamic cast from one sub-object succeeds, and by how much it moves the pointer,
// depends only on the object's most-derived class and on which sub-object the pointer names
// (its offset from the whole object). The first cast of every such pair is made by the
// language and remembered; later ones reuse its answer without walking the class tree. The
// answer is always the one dynamic_cast gives. A memo holds a few dozen pairs per cast
// direction and thread; beyond that the cast is simply made each time.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace NImageBuilder {

namespace NCachedCast {

struct SEntry {
    const std::type_info* kind = nullptr;
    std::ptrdiff_t from = 0;  // the source pointer's offset in the whole object
    std::ptrdiff_t to = 0;    // the answer's offset in the whole object
    bool found = false;       // whether the cast succeeds at all
};

constexpr int kEntries = 32;

}  // namespace NCachedCast

template <class To, class From>
To* CachedCast(From* p)
{
    static_assert(std::is_polymorphic_v<From> && std::is_class_v<To>);
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    using Result = To*;
    if (!p)
        return nullptr;
    const auto* whole = static_cast<const char*>(dynamic_cast<const void*>(p));
    const std::type_info* kind = &typeid(*p);
    const std::ptrdiff_t from = reinterpret_cast<const char*>(p) - whole;
    thread_local NCachedCast::SEntry entries[NCachedCast::kEntries];
    thread_local int used = 0;
    for (int i = 0; i < used; ++i) {
        const auto& entry = entries[i];
        if (entry.kind == kind && entry.from == from) {
            if (!entry.found)
                return nullptr;
            return reinterpret_cast<Result>(reinterpret_cast<Byte*>(p) - from + entry.to);
        }
    }
    Result answer = dynamic_cast<Result>(p);
    if (used < NCachedCast::kEntries) {
        auto& entry = entries[used++];
        entry.kind = kind;
        entry.from = from;
        entry.found = answer != nullptr;
        entry.to = answer ? reinterpret_cast<const char*>(answer) - whole : 0;
    }
    return answer;
}

// The shared-pointer form: shares ownership with p, as std::dynamic_pointer_cast does.
template <class To, class From>
std::shared_ptr<To> CachedPointerCast(const std::shared_ptr<From>& p)
{
    if (To* answer = CachedCast<To>(p.get()))
        return std::shared_ptr<To>(p, answer);
    return nullptr;
}

}  // namespace NImageBuilder
