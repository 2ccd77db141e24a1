#include "model/store/LuObjArena.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <utility>
#include <vector>

// Under the address sanitizer every block comes from the heap, where it checks each one.
#if defined(__SANITIZE_ADDRESS__)
#define LU_OBJ_ARENA_ON 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LU_OBJ_ARENA_ON 0
#endif
#endif
#ifndef LU_OBJ_ARENA_ON
#define LU_OBJ_ARENA_ON 1
#endif

// A chunk starts with its count; blocks follow.
struct CLuObjArena::SChunk {
    // Blocks in use, plus kChunkHeld while an arena cuts from the chunk; the chunk goes when it
    // reaches 0. The arena adds its blocks when it leaves the chunk (one atomic operation per
    // chunk instead of one per block): frees before that count down from kChunkHeld.
    std::atomic<uint32_t> live;
};

namespace {

constexpr uint32_t kChunkHeld = uint32_t(1) << 31;
constexpr size_t kChunkHeaderSize = 64;
static_assert(sizeof(CLuObjArena::SChunk) <= 64, "the header fits");
static_assert((CLuObjArena::kChunkSize - 64) / CLuObjArena::kAlignment < kChunkHeld,
              "blocks of a chunk stay below kChunkHeld");

// Chunks are slots of one range of addresses reserved (not backed) when the first arena
// opens, so that Free tells an arena's block from a heap block by its address. A slot is
// backed while its chunk lives; past the last slot, the heap serves.
constexpr size_t kChunkSlots = 4096;  // 8 GiB of addresses
constexpr size_t kArenaRangeSize = kChunkSlots * CLuObjArena::kChunkSize;

std::atomic<uintptr_t> g_arenaRangeStart{0};
std::atomic<size_t> g_liveArenaChunks{0};

struct SArenaSlots {
    std::mutex mutex;
    std::vector<uint32_t> free;  // slots given back, used again first
    uint32_t next = 0;           // slots from here on have never been used
};

SArenaSlots& ArenaSlots()
{
    static SArenaSlots* slots = new SArenaSlots;  // never destroyed: blocks may be freed during exit
    return *slots;
}

// The reserved range, made on the first call; 0 when the system refused it.
uintptr_t ArenaRange()
{
    static const uintptr_t start = [] {
        // Aligned to a chunk: reserve a chunk more and start at the first aligned address.
        void* reserved = mmap(nullptr, kArenaRangeSize + CLuObjArena::kChunkSize, PROT_NONE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserved == MAP_FAILED)
            return uintptr_t(0);
        const auto at = reinterpret_cast<uintptr_t>(reserved);
        const uintptr_t aligned = (at + CLuObjArena::kChunkSize - 1) & ~(CLuObjArena::kChunkSize - 1);
        g_arenaRangeStart.store(aligned, std::memory_order_release);
        return aligned;
    }();
    return start;
}

// A backed chunk of small or large pages, or null when every slot is taken.
CLuObjArena::SChunk* TakeChunk(bool largePages)
{
    const uintptr_t start = ArenaRange();
    if (!start)
        return nullptr;
    uint32_t slot;
    {
        SArenaSlots& slots = ArenaSlots();
        std::lock_guard<std::mutex> lock(slots.mutex);
        if (!slots.free.empty()) {
            slot = slots.free.back();
            slots.free.pop_back();
        } else if (slots.next < kChunkSlots) {
            slot = slots.next++;
        } else {
            return nullptr;
        }
    }
    void* at = reinterpret_cast<void*>(start + slot * CLuObjArena::kChunkSize);
    if (mprotect(at, CLuObjArena::kChunkSize, PROT_READ | PROT_WRITE) != 0) {
        SArenaSlots& slots = ArenaSlots();
        std::lock_guard<std::mutex> lock(slots.mutex);
        slots.free.push_back(slot);
        return nullptr;
    }
    // Only advice: a system without large pages gives small ones.
    madvise(at, CLuObjArena::kChunkSize, largePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    auto* chunk = ::new (at) CLuObjArena::SChunk;
    chunk->live.store(kChunkHeld, std::memory_order_relaxed);
    g_liveArenaChunks.fetch_add(1, std::memory_order_relaxed);
    return chunk;
}

// The chunk's memory goes back to the system and its slot is free again.
void GiveChunkBack(CLuObjArena::SChunk* chunk) noexcept
{
    const uintptr_t start = g_arenaRangeStart.load(std::memory_order_acquire);
    const auto at = reinterpret_cast<uintptr_t>(chunk);
    // Unbacked again, so that a block used after its free faults at once.
    madvise(chunk, CLuObjArena::kChunkSize, MADV_DONTNEED);
    mprotect(chunk, CLuObjArena::kChunkSize, PROT_NONE);
    g_liveArenaChunks.fetch_sub(1, std::memory_order_relaxed);
    SArenaSlots& slots = ArenaSlots();
    std::lock_guard<std::mutex> lock(slots.mutex);
    slots.free.push_back(static_cast<uint32_t>((at - start) / CLuObjArena::kChunkSize));
}

// Takes count from the chunk's live count; the chunk goes when nothing is left.
void ReleaseFromChunk(CLuObjArena::SChunk* chunk, uint32_t count) noexcept
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count)
        GiveChunkBack(chunk);
}

thread_local CLuObjArena* t_openArena = nullptr;

}  // namespace

CLuObjArena::CLuObjArena() : m_outer(t_openArena)
{
    t_openArena = this;
}

CLuObjArena::~CLuObjArena()
{
    assert(t_openArena == this);
    Leave();
    t_openArena = m_outer;
}

void* CLuObjArena::Allocate(size_t bytes)
{
    if (LU_OBJ_ARENA_ON && t_openArena && bytes <= kLargestBlock) {
        if (void* block = t_openArena->Cut(bytes))
            return block;
    }
    return ::operator new(bytes);
}

void CLuObjArena::Free(void* block) noexcept
{
    if (!block)
        return;
    if (!Holds(block)) {
        ::operator delete(block);
        return;
    }
    const uintptr_t start = g_arenaRangeStart.load(std::memory_order_relaxed);
    const uintptr_t offset = reinterpret_cast<uintptr_t>(block) - start;
    ReleaseFromChunk(reinterpret_cast<SChunk*>(start + (offset & ~(kChunkSize - 1))), 1);
}

bool CLuObjArena::Holds(const void* block) noexcept
{
    const uintptr_t start = g_arenaRangeStart.load(std::memory_order_relaxed);
    const auto at = reinterpret_cast<uintptr_t>(block);
    return start != 0 && at >= start && at - start < kArenaRangeSize;
}

size_t CLuObjArena::LiveChunks() noexcept
{
    return g_liveArenaChunks.load(std::memory_order_relaxed);
}

void* CLuObjArena::Cut(size_t bytes)
{
    bytes = bytes == 0 ? kAlignment : (bytes + kAlignment - 1) & ~(kAlignment - 1);
    if (!m_chunk || bytes > kChunkSize - m_used) {
        Leave();
        // The first chunk in small pages: most reads are short.
        m_chunk = TakeChunk(m_chunks > 0);
        if (!m_chunk)
            return nullptr;
        ++m_chunks;
        m_used = kChunkHeaderSize;
    }
    void* block = reinterpret_cast<unsigned char*>(m_chunk) + m_used;
    m_used += bytes;
    ++m_given;
    return block;
}

void CLuObjArena::Leave() noexcept
{
    if (!m_chunk)
        return;
    SChunk* chunk = std::exchange(m_chunk, nullptr);
    ReleaseFromChunk(chunk, kChunkHeld - std::exchange(m_given, 0));
}
