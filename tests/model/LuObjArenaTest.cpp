// The arena that the blocks of a file being read come from: which blocks it gives out, that
// its chunks live exactly as long as a block of theirs does, and that a read document's
// objects come from it, go back with the document and outlive it when something else holds
// them.

#include "model/store/LuObjArena.h"

#include "model/archive/LuArchive.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "support/DocumentGenerator.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

using namespace NPropId;

namespace {

// Blocks filled with a pattern of their own, checked before each is freed.
class CFilledBlocks {
public:
    void Add(size_t bytes)
    {
        auto* block = static_cast<unsigned char*>(CLuObjArena::Allocate(bytes));
        std::memset(block, static_cast<int>(m_blocks.size() % 251), bytes);
        m_blocks.push_back({block, bytes});
    }
    // Whether every block still holds its pattern (no two overlap).
    bool Intact() const
    {
        for (size_t i = 0; i < m_blocks.size(); ++i) {
            for (size_t b = 0; b < m_blocks[i].bytes; ++b) {
                if (m_blocks[i].block[b] != static_cast<unsigned char>(i % 251))
                    return false;
            }
        }
        return true;
    }
    const unsigned char* At(size_t index) const { return m_blocks[index].block; }
    void FreeAll()
    {
        for (const auto& entry : m_blocks)
            CLuObjArena::Free(entry.block);
        m_blocks.clear();
    }

private:
    struct SEntry {
        unsigned char* block;
        size_t bytes;
    };
    std::vector<SEntry> m_blocks;
};

TEST(LuObjArena, BlocksComeFromAnOpenArenaUpToTheLargestSizeAndFromTheHeapOtherwise)
{
    struct SCase {
        bool open;
        size_t bytes;
        bool fromArena;
    };
    const SCase cases[] = {
        {false, 24, false},
        {false, 1, false},
        {true, 0, true},
        {true, 1, true},
        {true, 24, true},
        {true, CLuObjArena::kLargestBlock, true},
        {true, CLuObjArena::kLargestBlock + 1, false},
        {true, CLuObjArena::kChunkSize, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "open " << c.open << ", " << c.bytes << " bytes");
        void* block;
        {
            std::unique_ptr<CLuObjArena> arena(c.open ? new CLuObjArena : nullptr);
            block = CLuObjArena::Allocate(c.bytes);
        }
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(CLuObjArena::Holds(block), c.fromArena);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % CLuObjArena::kAlignment, 0u);
        CLuObjArena::Free(block);
    }
    CLuObjArena::Free(nullptr);
}

TEST(LuObjArena, AChunkGoesWithTheLastOfItsBlocksNotBeforeAndNotWithItsArena)
{
    const size_t before = CLuObjArena::LiveChunks();
    CFilledBlocks first;
    CFilledBlocks second;
    {
        CLuObjArena arena;
        first.Add(40);
        first.Add(40);
        // All its blocks freed while the arena still cuts from the chunk: the chunk stays.
        first.FreeAll();
        EXPECT_EQ(CLuObjArena::LiveChunks(), before + 1);
        second.Add(100);
        second.Add(8);
    }
    // The arena closed; its blocks hold the chunk.
    EXPECT_EQ(CLuObjArena::LiveChunks(), before + 1);
    EXPECT_TRUE(second.Intact());
    second.FreeAll();
    EXPECT_EQ(CLuObjArena::LiveChunks(), before);

    // An arena that gave out nothing leaves nothing.
    {
        CLuObjArena empty;
    }
    EXPECT_EQ(CLuObjArena::LiveChunks(), before);
}

TEST(LuObjArena, BlocksOverSeveralChunksNeverOverlapAndAllChunksGoWithThem)
{
    const size_t before = CLuObjArena::LiveChunks();
    CFilledBlocks blocks;
    {
        CLuObjArena arena;
        // Three chunks' worth, in sizes that do not divide a chunk, so that chunk ends are
        // crossed mid-block.
        size_t total = 0;
        for (size_t i = 0; total < 3 * CLuObjArena::kChunkSize; ++i) {
            const size_t bytes = 8 + (i * 37) % 4000;
            blocks.Add(bytes);
            total += bytes;
        }
        EXPECT_GE(CLuObjArena::LiveChunks(), before + 3);
    }
    EXPECT_TRUE(blocks.Intact());
    blocks.FreeAll();
    EXPECT_EQ(CLuObjArena::LiveChunks(), before);
}

TEST(LuObjArena, AnArenaOpenedInsideAnotherServesUntilItClosesAndBlocksMayBeFreedOnAnotherThread)
{
    const size_t before = CLuObjArena::LiveChunks();
    CFilledBlocks outer;
    CFilledBlocks inner;
    {
        CLuObjArena a;
        outer.Add(16);
        {
            CLuObjArena b;
            inner.Add(16);
        }
        outer.Add(16);
        EXPECT_EQ(CLuObjArena::LiveChunks(), before + 2);
    }
    // The outer arena's two blocks lie one after the other in its chunk.
    EXPECT_EQ(outer.At(1), outer.At(0) + 16);
    EXPECT_TRUE(outer.Intact());
    EXPECT_TRUE(inner.Intact());
    std::thread([&] {
        outer.FreeAll();
        inner.FreeAll();
    }).join();
    EXPECT_EQ(CLuObjArena::LiveChunks(), before);
    // No arena is open here any more.
    void* block = CLuObjArena::Allocate(16);
    EXPECT_FALSE(CLuObjArena::Holds(block));
    CLuObjArena::Free(block);
}

// The shapes document of the generator, written and read back.
std::shared_ptr<CLuDocRoot> ReadBack(const CLuDocRoot& root)
{
    std::stringstream bytes;
    {
        CLuArchive ar(static_cast<std::ostream&>(bytes));
        // clang-format off
        ar & const_cast<CLuDocRoot&>(root);
        // clang-format on
    }
    auto read = CLuDocRoot::New();
    read->Init();
    CLuArchive ar(static_cast<std::istream&>(bytes));
    // clang-format off
    ar & *read;
    // clang-format on
    return read;
}

TEST(LuObjArena, AReadDocumentsObjectsComeFromItGoWithItAndOutliveItWhenHeldElsewhere)
{
    const size_t before = CLuObjArena::LiveChunks();
    const auto made = quillo_test::CDocumentGenerator(7).MakeShapesDocument(3, 400);
    // Made outside any arena.
    EXPECT_FALSE(CLuObjArena::Holds(made->GetPageAt(0)->GetItemAt(0).get()));

    auto read = ReadBack(*made);
    ASSERT_EQ(read->GetPageCount(), 3);
    std::shared_ptr<CLuItem> kept = read->GetPageAt(2)->GetItemAt(399);
    auto shape = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(kept);
    ASSERT_TRUE(shape);
    EXPECT_TRUE(CLuObjArena::Holds(kept.get()));
    EXPECT_TRUE(CLuObjArena::Holds(shape->GetMoveUnitAt(0).get()));
    EXPECT_GT(CLuObjArena::LiveChunks(), before);
    const wxString title = kept->Get(ip_Title);
    const int start = kept->Get(ip_StartFrame);
    EXPECT_EQ(title, made->GetPageAt(2)->GetItemAt(399)->Get(ip_Title));

    // The document goes; the item held elsewhere (as one moved into another document is)
    // keeps its values and units.
    read.reset();
    EXPECT_GT(CLuObjArena::LiveChunks(), before);
    EXPECT_EQ(kept->Get(ip_Title), title);
    EXPECT_EQ(kept->Get(ip_StartFrame), start);
    EXPECT_EQ(shape->GetAlphaUnitCount(), 1);
    kept->Set(ip_Title, wxString("Kept and changed"));
    EXPECT_EQ(kept->Get(ip_Title), "Kept and changed");

    // Its last holder lets go: every chunk of the read is gone.
    kept.reset();
    shape.reset();
    EXPECT_EQ(CLuObjArena::LiveChunks(), before);
}

}  // namespace
