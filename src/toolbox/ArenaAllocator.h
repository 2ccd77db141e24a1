#pragma once
// An allocator over a shared arena, for the many small objects of one run that live about as
// long as the run: each allocation is taken in order from the arena's large blocks, nothing is
// given back one by one, and the arena goes when the last holder of an allocator does (an
// object made with std::allocate_shared holds one in its control block).

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>

namespace lulib {

using TArena = std::pmr::monotonic_buffer_resource;

template <class T>
struct TArenaAllocator {
    using value_type = T;

    explicit TArenaAllocator(std::shared_ptr<TArena> blocks) : arena(std::move(blocks)) {}
    template <class U>
    TArenaAllocator(const TArenaAllocator<U>& other) : arena(other.arena)
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(arena->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) {}

    template <class U>
    bool operator==(const TArenaAllocator<U>& other) const
    {
        return arena == other.arena;
    }
    template <class U>
    bool operator!=(const TArenaAllocator<U>& other) const
    {
        return arena != other.arena;
    }

    std::shared_ptr<TArena> arena;
};

// An object of type T made in the arena (a fresh arena is made first when there is none).
template <class T, class... TArgs>
std::shared_ptr<T> MakeInArena(std::shared_ptr<TArena>& arena, TArgs&&... args)
{
    if (!arena)
        arena = std::make_shared<TArena>();
    return std::allocate_shared<T>(TArenaAllocator<T>(arena), std::forward<TArgs>(args)...);
}

}  // namespace lulib
