// The frames a symbol's sprite plays without scripts: pages one after the other, going back to
// the start when the symbol loops and holding the last frame when it does not; and the age of
// an item on one of its pages, renewed on every run unless the item lives through the run.

#include "swfwriters/SymbolTimeline.h"

#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

namespace {

using SPosition = CSymbolTimeline::SPosition;

TEST(CSymbolTimeline, PlaysThePagesInOrderAndLoopsOrHolds)
{
    // Pages are given by their frame counts, and age counts movie frames from 0 at the symbol's
    // placement. An empty position stands for nothing being shown.
    struct SCase {
        const char* name;
        std::vector<int> pages;
        bool loops;
        int age;
        SPosition at;
    };
    // Pages of 3 and 2 frames make a run of 5. Age 13 is 3 frames into the third run, which is
    // frame 0 of page 1. Without looping, any age past 4 stays at frame 1 of page 1.
    const SCase cases[] = {
        {"first frame", {3, 2}, true, 0, {0, 0}},
        {"last of page 0", {3, 2}, true, 2, {0, 2}},
        {"first of page 1", {3, 2}, true, 3, {1, 0}},
        {"last frame", {3, 2}, true, 4, {1, 1}},
        {"back to the start", {3, 2}, true, 5, {0, 0}},
        {"third run", {3, 2}, true, 13, {1, 0}},
        {"held at the last frame", {3, 2}, false, 5, {1, 1}},
        {"held long after", {3, 2}, false, 400, {1, 1}},
        {"page without frames passed over", {2, 0, 2}, true, 2, {2, 0}},
        {"negative frame counts count as none", {2, -4, 2}, true, 3, {2, 1}},
        {"before placement", {3, 2}, true, -1, {}},
        {"no frames at all", {0, 0}, true, 3, {}},
        {"no pages", {}, false, 0, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CSymbolTimeline timeline(c.pages, c.loops);
        const SPosition at = timeline.At(c.age);
        EXPECT_EQ(at.page, c.at.page);
        EXPECT_EQ(at.frame, c.at.frame);
    }
}

TEST(CSymbolTimeline, AnItemAgesFromItsPlacementAndOnlyAnItemOverTheWholeRunKeepsAgeing)
{
    // The item is on its page from frame start up to but not including end, both counted within
    // the page. An item age of −1 means that it is not there.
    struct SCase {
        const char* name;
        std::vector<int> pages;
        bool loops;
        int age;
        int page, start, end;
        int itemAge;
    };
    // With a looping run of 4 frames, age 6 is frame 2 of the second run: an item from frame 1 is
    // then 1 frame old, one over the whole run is 6. Filling a page is not enough when there are
    // two. When held, an item from frame 1 of page 1 starts at 2 + 1 = 3, so at age 9 it is 6.
    const SCase cases[] = {
        {"from the first frame, first run", {4}, true, 2, 0, 0, 4, 2},
        {"over the whole run, second run", {4}, true, 6, 0, 0, 4, 6},
        {"from frame 1, placed anew each run", {4}, true, 6, 0, 1, 4, 1},
        {"ending before the run does, placed anew", {4}, true, 5, 0, 0, 3, 1},
        {"whole page of two, placed anew", {2, 2}, true, 5, 0, 0, 2, 1},
        {"on the second page", {2, 2}, true, 7, 1, 0, 2, 1},
        {"not there yet", {4}, true, 4, 0, 1, 4, -1},
        {"other page", {2, 2}, true, 1, 1, 0, 2, -1},
        {"held: ages on", {2, 2}, false, 9, 1, 1, 2, 6},
        {"held: gone before the last frame", {2, 2}, false, 9, 1, 0, 1, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CSymbolTimeline timeline(c.pages, c.loops);
        EXPECT_EQ(timeline.ItemAge(c.age, c.page, c.start, c.end), c.itemAge);
    }
}

TEST(CSymbolTimeline, ReadsTheSymbolsPagesAndLoop)
{
    auto clip = CLuMovieClip::New();
    for (int frames : {3, 5}) {
        auto page = CLuPage::New();
        page->Set(NPropId::ip_AutomaticLifeTime, false);
        page->SetFrameCount(frames);
        clip->PushBackPage(page);
    }
    // Each check builds its timeline anew from the clip, so the change to the loop property below
    // is seen. A new clip loops without being told to.
    EXPECT_TRUE(CSymbolTimeline(*clip).Loops());
    EXPECT_EQ(CSymbolTimeline(*clip).GetLength(), 8);
    // Page 1 starts after the 3 frames of page 0.
    EXPECT_EQ(CSymbolTimeline(*clip).GetPageStart(1), 3);
    clip->Set(NPropId::ip_LoopMovie, false);
    EXPECT_FALSE(CSymbolTimeline(*clip).Loops());
    // Age 20 is past the 8 frames, so the symbol is held on its last page.
    EXPECT_EQ(CSymbolTimeline(*clip).At(20).page, 1);
}

}  // namespace
