#pragma once
// Memory for the model's objects and for the arrays their stores and lists hold.
//
// A document file holds hundreds of thousands of small blocks; taken one by one from the
// heap, each is a first touch of a new page while the file is read, and each is a separate
// free (with the heap merging its neighbours) when the document goes. While an arena is
// open on a thread (the archive reader opens one for each file it reads), blocks come from
// it instead: they are cut one after the other from chunks of 2 MiB, and a chunk counts its
// blocks still in use and goes back to the system as a whole once the last of them is freed
// (blocks of a chunk are not used again before that). The first chunk of an arena is made of
// small pages, so that a short read (a paste) costs only the pages it fills; the chunks after
// it are made of large pages, so that a large document takes a page fault per 2 MiB.
//
// Outside an arena, and for blocks larger than kLargestBlock, the heap serves. Free takes
// either kind and may be called on any thread; an arena gives out blocks only on the thread
// that opened it.

#include <cstddef>
#include <memory>
#include <new>

class CLuObjArena {
public:
    static constexpr size_t kChunkSize = size_t(2) << 20;
    static constexpr size_t kLargestBlock = 64 * 1024;
    // Every block is aligned to this; types that need more come from the heap.
    static constexpr size_t kAlignment = 8;

    // Opens an arena on this thread until the object goes; an arena opened inside it serves
    // until it goes in turn.
    CLuObjArena();
    ~CLuObjArena();
    CLuObjArena(const CLuObjArena&) = delete;
    CLuObjArena& operator=(const CLuObjArena&) = delete;

    // A block of at least bytes, aligned to kAlignment: from this thread's open arena, or from
    // the heap. Never null; std::bad_alloc when the heap has no room.
    static void* Allocate(size_t bytes);
    // Gives back a block that Allocate gave out; null does nothing.
    static void Free(void* block) noexcept;

    // Whether the block was cut from an arena's chunk.
    static bool Holds(const void* block) noexcept;
    // The chunks that hold blocks still in use or belong to an open arena, over all threads.
    static size_t LiveChunks() noexcept;

    // The head of a chunk.
    struct SChunk;

private:
    CLuObjArena* m_outer;
    SChunk* m_chunk = nullptr;  // the chunk blocks are being cut from, or null
    size_t m_used = 0;          // bytes of it taken, from its start
    unsigned m_given = 0;       // blocks of it given out
    size_t m_chunks = 0;        // chunks this arena has taken

    void* Cut(size_t bytes);
    // Stops cutting from the current chunk, which goes once its blocks are all freed.
    void Leave() noexcept;
};

// A standard allocator over CLuObjArena, for std::allocate_shared and containers.
template <class T>
class TLuObjAllocator {
public:
    using value_type = T;

    TLuObjAllocator() noexcept = default;
    template <class U>
    TLuObjAllocator(const TLuObjAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if constexpr (alignof(T) > CLuObjArena::kAlignment) {
            return std::allocator<T>().allocate(count);
        } else {
            if (count > size_t(-1) / sizeof(T))
                throw std::bad_array_new_length();
            return static_cast<T*>(CLuObjArena::Allocate(count * sizeof(T)));
        }
    }
    void deallocate(T* block, size_t count) noexcept
    {
        if constexpr (alignof(T) > CLuObjArena::kAlignment)
            std::allocator<T>().deallocate(block, count);
        else
            CLuObjArena::Free(block);
    }

    template <class U>
    bool operator==(const TLuObjAllocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const TLuObjAllocator<U>&) const noexcept
    {
        return false;
    }
};
