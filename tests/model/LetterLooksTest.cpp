// The count of different letters the busiest page of a document shows: what makes two letters
// different, where a page's letters stand (texts, groups, background, pre-scene, movie clips
// and drawing pads, the library's own pages), and a count that stops past the most.

#include "model/services/LetterLooks.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuLetter.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace letter_looks_test {

using namespace NPropId;

namespace {

// Two calls with the same colour give two separate objects that look alike. Character code and
// colour are the only properties set, so letters from here differ in look by colour alone.
std::shared_ptr<CLuLetter> Letter(int colour)
{
    auto letter = CLuLetter::New();
    letter->Set(ip_LetterCharCode, int('A'));
    letter->Set(ip_ForeColor, colour);
    return letter;
}

// A text of the letter "A" in the colours first ... first + count - 1.
std::shared_ptr<CLuTextItem> Coloured(int count, int first = 0)
{
    auto text = CLuTextItem::New();
    for (int i = 0; i < count; ++i)
        text->PushBackLetter(Letter(first + i));
    return text;
}

// Pages are added until index p exists, so a case can ask for any page without preparing the
// earlier ones, and asking again for the same p gives the same page.
std::shared_ptr<CLuPage> PageAt(CLuDocRoot& root, int p)
{
    while (root.GetPageCount() <= p)
        root.PushBackPage(CLuPage::New());
    return root.GetPageAt(p);
}

// A movie clip of one page, in the library.
std::shared_ptr<CLuMovieClip> Clip(CLuDocRoot& root)
{
    // The clip goes into the library only. A page shows it once an item from Showing is put on
    // that page.
    auto clip = CLuMovieClip::New();
    clip->PushBackPage(CLuPage::New());
    root.PushBackLibraryItem(clip);
    return clip;
}

// Each call makes a new item that refers to the clip it is given, so one clip can stand in several
// places, even on its own page.
std::shared_ptr<CLuMovieClipItem> Showing(const std::shared_ptr<CLuMovieClip>& clip)
{
    auto item = CLuMovieClipItem::New();
    item->SetMovieClip(clip);
    return item;
}

}  // namespace

TEST(LetterLooks, TheBusiestPageCountsEachLookOnceWhereverItsLettersStand)
{
    const struct {
        const char* what;
        std::function<void(CLuDocRoot&)> fill;
        std::size_t most;
    } cases[] = {
        {"no text", [](CLuDocRoot&) {}, 0},
        {"one letter named 1,000 times",
         [](CLuDocRoot& r) {
             auto text = CLuTextItem::New();
             // One letter object is pushed every time, so the text has 1,000 entries but a single
             // look.
             const auto letter = Letter(5);
             for (int i = 0; i < 1000; ++i)
                 text->PushBackLetter(letter);
             PageAt(r, 0)->PushBackItem(text);
         },
         1},
        {"a letter and one copy of it changed in each part of its look",
         [](CLuDocRoot& r) {
             // Colours 0 and 1 give two looks. The five copies below that differ in character,
             // font name, style, height or opacity add one each, which makes 7.
             auto text = Coloured(2);
             const auto base = text->GetLetterAt(0);
             // Every copy starts from the unchanged first letter, so the changes do not add up and
             // each look differs from it in one property.
             const auto changed = [&](auto change) {
                 auto copy = LuObjCast<CLuLetter>(base->CreateCopy());
                 change(*copy);
                 text->PushBackLetter(copy);
             };
             changed([](CLuLetter& l) { l.Set(ip_LetterCharCode, int('B')); });
             changed([](CLuLetter& l) { l.Set(ip_LetterFontName, wxString("Serif")); });
             changed([](CLuLetter& l) { l.Set(ip_LetterFontStyle, 1); });
             changed([](CLuLetter& l) { l.Set(ip_LetterFontHeight, 40); });
             changed([](CLuLetter& l) { l.Set(ip_Alpha, 7.0); });
             // The same look as the second letter: no new one.
             changed([](CLuLetter& l) { l.Set(ip_ForeColor, 1); });
             PageAt(r, 0)->PushBackItem(text);
         },
         7},
        {"two texts of one page sharing 3 of their looks",
         [](CLuDocRoot& r) {
             // Colours 0 to 4 here and 2 to 6 in the next text overlap in 2, 3 and 4, so the page
             // shows 0 to 6, which is 7 looks and not 10.
             PageAt(r, 0)->PushBackItem(Coloured(5));
             PageAt(r, 0)->PushBackItem(Coloured(5, 2));
         },
         7},
        {"pages of 3 and of 5",
         [](CLuDocRoot& r) {
             // The two pages have no colour in common, so a sum over the document would give 8.
             // The expected 5 is the larger page alone.
             PageAt(r, 0)->PushBackItem(Coloured(3));
             PageAt(r, 1)->PushBackItem(Coloured(5, 100));
         },
         5},
        {"a background shared by pages of their own, and a pre-scene",
         [](CLuDocRoot& r) {
             auto group = CLuTiedItem::New();
             group->PushBackItem(Coloured(10));
             for (int p = 0; p < 3; ++p) {
                 // All three pages get the same group, whose 10 looks count on each of them. With
                 // their own letters the pages reach 11, 12 and 13.
                 PageAt(r, p)->SetBackground(group);
                 PageAt(r, p)->PushBackItem(Coloured(p + 1, 100 * (p + 1)));
             }
             auto scene = CLuTiedItem::New();
             scene->PushBackItem(Coloured(4, 1000));
             // The four pre-scene looks lift page 0 from 11 to 15, past page 2 with its 13.
             PageAt(r, 0)->SetPrescene(scene);
         },
         15},
        {"groups within groups",
         [](CLuDocRoot& r) {
             auto inner = CLuTiedItem::New();
             inner->PushBackItem(Coloured(6));
             auto outer = CLuTiedItem::New();
             outer->PushBackItem(inner);
             // Colours 50 and 51 stand apart from the inner group's 0 to 5, so missing either
             // level of grouping would change the 8.
             outer->PushBackItem(Coloured(2, 50));
             PageAt(r, 0)->PushBackItem(outer);
         },
         8},
        {"a clip shown twice beside letters of its own, and a clip inside it",
         [](CLuDocRoot& r) {
             const auto inner = Clip(r);
             inner->GetPageAt(0)->PushBackItem(Coloured(2, 500));
             const auto clip = Clip(r);
             clip->PushBackPage(CLuPage::New());
             clip->GetPageAt(0)->PushBackItem(Coloured(4));
             // Both pages of the clip count towards the page that shows it: colours 0 to 3 and 2
             // to 5 make 6 looks. The inner clip adds 2 and the page's own letter 1, which gives
             // 9. Showing the clip a second time adds nothing.
             clip->GetPageAt(1)->PushBackItem(Coloured(4, 2));
             clip->GetPageAt(1)->PushBackItem(Showing(inner));
             PageAt(r, 0)->PushBackItem(Showing(clip));
             PageAt(r, 0)->PushBackItem(Showing(clip));
             PageAt(r, 0)->PushBackItem(Coloured(1, 900));
         },
         9},
        {"a drawing pad shown",
         [](CLuDocRoot& r) {
             auto pad = CLuDrawingPad::New();
             pad->PushBackPage(CLuPage::New());
             pad->GetPageAt(0)->PushBackItem(Coloured(12));
             r.PushBackLibraryItem(pad);
             auto item = CLuDrawingPadItem::New();
             item->SetDrawingPad(pad);
             PageAt(r, 0)->PushBackItem(item);
         },
         12},
        {"a clip page of the library no page shows",
         [](CLuDocRoot& r) { Clip(r)->GetPageAt(0)->PushBackItem(Coloured(20)); }, 20},
        {"a clip that shows itself",
         [](CLuDocRoot& r) {
             const auto clip = Clip(r);
             clip->GetPageAt(0)->PushBackItem(Coloured(3));
             // The clip now contains itself, so a count that followed each shown clip without
             // remembering where it had been would never end.
             clip->GetPageAt(0)->PushBackItem(Showing(clip));
             PageAt(r, 0)->PushBackItem(Showing(clip));
         },
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto root = CLuDocRoot::New();
        root->Init();
        c.fill(*root);
        // The limit of 4096 is far above every expected value, so the result is the exact count
        // here.
        EXPECT_EQ(NLetterLooks::MostOnOnePage(*root, 4096), c.most);
    }
}

// Past the most, the count stops: it says only that some page is past.
TEST(LetterLooks, ACountPastTheMostStopsPastIt)
{
    const auto root = CLuDocRoot::New();
    root->Init();
    PageAt(*root, 0)->PushBackItem(Coloured(3));
    // The busiest page stands between two small ones, so neither the first nor the last page gives
    // the answer.
    PageAt(*root, 1)->PushBackItem(Coloured(50));
    PageAt(*root, 2)->PushBackItem(Coloured(3));
    // A count equal to the limit is not past it and is still exact.
    EXPECT_EQ(NLetterLooks::MostOnOnePage(*root, 50), 50u);
    // Past the limit only "greater than" is checked, because the value returned then need not be
    // the page's full count of 50.
    EXPECT_GT(NLetterLooks::MostOnOnePage(*root, 49), 49u);
    EXPECT_GT(NLetterLooks::MostOnOnePage(*root, 10), 10u);
}

}  // namespace letter_looks_test
