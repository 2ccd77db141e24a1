#include "publish/movie/PlacementPool.h"

#include "swfwriters/ShapeModify.h"

namespace {

using TBlocks = std::pmr::unsynchronized_pool_resource;

// Allocates from the blocks and keeps them alive for as long as what it allocated lives: a
// shared pointer's control block keeps a copy of its allocator.
template <class T>
struct SBlockAllocator {
    using value_type = T;

    explicit SBlockAllocator(std::shared_ptr<TBlocks> blocks) : blocks(std::move(blocks)) {}
    template <class U>
    SBlockAllocator(const SBlockAllocator<U>& other) : blocks(other.blocks)
    {
    }

    T* allocate(size_t n) { return static_cast<T*>(blocks->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, size_t n) { blocks->deallocate(p, n * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const SBlockAllocator<U>& other) const
    {
        return blocks == other.blocks;
    }
    template <class U>
    bool operator!=(const SBlockAllocator<U>& other) const
    {
        return blocks != other.blocks;
    }

    std::shared_ptr<TBlocks> blocks;
};

}  // namespace

// Chunks of at most 2,048 placements: the last one, partly used, stays small.
CPlacementPool::CPlacementPool() : m_blocks(std::make_shared<TBlocks>(std::pmr::pool_options{2048, 0})) {}

std::shared_ptr<CShapeModify> CPlacementPool::New(std::shared_ptr<luSwfShape> shape)
{
    return std::allocate_shared<CShapeModify>(
        SBlockAllocator<CShapeModify>(m_blocks), std::move(shape),
        std::allocate_shared<LuScriptUnitVector>(SBlockAllocator<LuScriptUnitVector>(m_blocks)));
}
