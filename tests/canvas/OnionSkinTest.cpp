// The onion skin of drawing pads and flip animations built from stand-in page images: which
// earlier pages show, how faint, in which order, and when nothing is built at all.

#include "canvas/OnionSkin.h"

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace onion_skin_test {

using namespace NOnionSkin;

namespace {

// Pages go in by PushBackPage one after another, so page k is the k-th one made and GetPageAt(k)
// finds it again. The 6 by 2 size is also the size Build has to request for every page image, and
// it leaves a column of row 0 for each of up to six pages.
template <class Owner>
std::shared_ptr<Owner> OwnerWithPages(int count)
{
    auto owner = Owner::New();
    owner->SetSize(luwx::geom::CSizeI(6, 2));
    for (int i = 0; i < count; ++i) {
        auto page = CLuPage::New();
        page->Init();
        owner->PushBackPage(page);
    }
    return owner;
}

// Channels are ints, not bytes, so a failed comparison prints them as numbers and not as
// characters.
struct SRgb {
    int r, g, b;
    bool operator==(const SRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// GoogleTest finds this operator by argument-dependent lookup, so it has to stay in the same
// namespace as SRgb. Without it a failed EXPECT_EQ would show only raw bytes.
std::ostream& operator<<(std::ostream& out, const SRgb& c)
{
    return out << c.r << "," << c.g << "," << c.b;
}

// Reads the colour alone. A pixel's alpha does not enter the result, which is why the blending
// test checks HasAlpha separately.
SRgb At(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Page k's image: transparent black, with an opaque red pixel in column k of row 0 and, on
// page 3, a blue pixel at (3, 1) and a black one at alpha 200 at (0, 1).
struct CFakePages {
    // Tests pass this object through std::ref, because asked and sizes are read after Build
    // returns. A plain copy would collect the calls in its own vectors and leave the test's empty.
    explicit CFakePages(const std::shared_ptr<CLuPageOwner>& owner) : owner(owner) {}
    wxImage operator()(const std::shared_ptr<CLuPage>& page, const wxSize& size)
    {
        int k = 0;
        // Finds the index by pointer identity. The page must belong to owner, since only a match
        // ends the loop.
        while (owner->GetPageAt(k) != page)
            ++k;
        asked.push_back(k);
        sizes.push_back(size);
        wxImage image(size.x, size.y, true);
        // SetAlpha without data only allocates the channel and leaves its bytes undefined, so the
        // fill that follows is what makes the image transparent.
        image.SetAlpha();
        std::fill(image.GetAlpha(), image.GetAlpha() + size.x * size.y, 0);
        auto set = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
            image.SetRGB(x, y, r, g, b);
            image.SetAlpha(x, y, a);
        };
        // Keeps the red marker inside the image when there are more pages than columns.
        if (k < size.x)
            set(k, 0, 255, 0, 0, 255);
        // Pages 1 and 3 both paint (3, 1), in different colours, so the blended result there
        // reveals which ghost was drawn last.
        if (k == 1)
            set(3, 1, 0, 0, 255, 255);
        if (k == 3) {
            set(3, 1, 255, 0, 0, 255);
            set(0, 1, 0, 0, 0, 200);
        }
        return image;
    }
    std::shared_ptr<CLuPageOwner> owner;
    std::vector<int> asked;
    std::vector<wxSize> sizes;
};

}  // namespace

// Each step is an integer halving that drops the remainder: 255 / 2 = 127, 127 / 2 = 63, and at
// eight pages back 1 / 2 = 0, which is fully transparent. Index 0 stands for no distance at all
// and keeps 255.
TEST(OnionSkinTest, GhostsFadeByHalfForEachPageBack)
{
    const std::vector<int> expected = {255, 127, 63, 31, 15, 7, 3, 1, 0};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        EXPECT_EQ(GhostAlpha(i), expected[i]) << i;
}

TEST(OnionSkinTest, EarlierPagesShowThroughAtFallingAlphasWithFartherPagesDrawnOverNearerOnes)
{
    struct SCase {
        int showScenes;
        int index;
        // Compared as a whole vector, so the order counts as well: the nearest page is requested
        // first, and none is requested twice.
        std::vector<int> asked;
        // Row 0, columns 0 … 5: red at alpha a over white is (255, 255 − a, 255 − a) (the
        // blend (c·a + 255·(255 − a) + 127) div 255 with c = 0).
        std::vector<SRgb> row0;
    };
    const SRgb white{255, 255, 255};
    // Column k of row 0 belongs to page k alone, so each column shows one ghost's alpha. With
    // index 4, column 3 is 255 − 127 = 128, column 2 is 255 − 63 = 192 and column 1 is 255 − 31 =
    // 224. Column 4 stays white because the current page is not part of its own onion skin.
    const std::vector<SCase> cases = {
        // Pages 3, 2, 1 at 127, 63, 31; page 0 is four back and does not show.
        {3, 4, {3, 2, 1}, {white, {255, 224, 224}, {255, 192, 192}, {255, 128, 128}, white, white}},
        // The second page shows only the first, at 127.
        {3, 1, {0}, {{255, 128, 128}, white, white, white, white, white}},
        // No earlier page asked for: plain white.
        {0, 4, {}, {white, white, white, white, white, white}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "show " << c.showScenes << " on index " << c.index);
        auto pad = OwnerWithPages<CLuDrawingPad>(5);
        pad->Set(NPropId::ip_ShowScenes, c.showScenes);
        CFakePages pages(pad);
        const auto image = Build(pad, c.index, false, std::ref(pages));
        // Both parts matter: Build can return no value, and it can also return a value holding an
        // invalid image. The assertion ends the test before the pixel reads below.
        ASSERT_TRUE(image && image->IsOk());
        EXPECT_EQ(image->GetSize(), wxSize(6, 2));
        // The ghosts are already blended onto white, so the result is opaque and carries no alpha
        // channel.
        EXPECT_FALSE(image->HasAlpha());
        EXPECT_EQ(pages.asked, c.asked);
        for (const wxSize& size : pages.sizes)
            EXPECT_EQ(size, wxSize(6, 2));
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(At(*image, x, 0), c.row0[x]) << x;
    }

    // Same setup as the first case, now for row 1, where ghosts overlap. Were the nearer page
    // drawn last, (3, 1) would come out as (239, 112, 128): blue at 31 over white gives (224, 224,
    // 255), then red at 127 goes over it.
    auto pad = OwnerWithPages<CLuDrawingPad>(5);
    pad->Set(NPropId::ip_ShowScenes, 3);
    CFakePages pages(pad);
    const auto image = Build(pad, 4, false, std::ref(pages));
    ASSERT_TRUE(image);
    // Page 3's pure black at its own alpha 200, not 127: 255·55 + 127 = 14152, div 255 = 55.
    EXPECT_EQ(At(*image, 0, 1), (SRgb{55, 55, 55}));
    // Page 3's red at 127 → (255, 128, 128); then page 1's blue at 31 over it:
    // R (0·31 + 255·224 + 127) div 255 = 224, G (128·224 + 127) div 255 = 112,
    // B (255·31 + 128·224 + 127) div 255 = 143.
    EXPECT_EQ(At(*image, 3, 1), (SRgb{224, 112, 143}));
}

TEST(OnionSkinTest, NothingIsBuiltForTheFirstPageAOnePagePadAMovieClipOrTheMainPageList)
{
    const auto pad = OwnerWithPages<CLuDrawingPad>(3);
    const auto single = OwnerWithPages<CLuDrawingPad>(1);
    // The clip has an earlier page at index 1, just as a pad would, so only the kind of owner can
    // be the reason that nothing is built.
    const auto clip = OwnerWithPages<CLuMovieClip>(3);
    auto root = CLuDocRoot::New();
    root->Init();
    for (int i = 0; i < 2; ++i) {
        auto page = CLuPage::New();
        page->Init();
        root->PushBackPage(page);
    }
    struct SCase {
        const char* name;
        // The base class pointer lets pads, a clip, the document root and null share one table.
        std::shared_ptr<CLuPageOwner> owner;
        int index;
    };
    for (const SCase& c :
         {SCase{"first page", pad, 0}, SCase{"no page selected", pad, -1}, SCase{"one-page pad", single, 0},
          SCase{"movie clip", clip, 1}, SCase{"main page list", root, 1}, SCase{"no owner", nullptr, 1}}) {
        int asked = 0;
        // The counter proves that Build gives up before requesting a page image, not merely that
        // it drops the result.
        const auto image = Build(c.owner, c.index, false, [&asked](const std::shared_ptr<CLuPage>&, const wxSize&) {
            ++asked;
            return wxImage();
        });
        EXPECT_FALSE(image.has_value()) << c.name;
        EXPECT_EQ(asked, 0) << c.name;
    }
}

TEST(OnionSkinTest, OnlyTheRebuildConsultsThePagesShowPreSceneAndThenClearsTheImage)
{
    // ip_ShowScenes is left at its default, which lets at least the page directly before show, as
    // the later checks rely on.
    const auto pad = OwnerWithPages<CLuDrawingPad>(2);
    // The flag is set on the current page, not on page 0, whose ghost it governs.
    pad->GetPageAt(1)->Set(NPropId::ip_ShowPreScene, false);
    CFakePages pages(pad);
    const auto fromRebuild = Build(pad, 1, true, std::ref(pages));
    // A value with an invalid image differs from no value at all: here the rebuild has an answer,
    // and that answer is an empty image.
    ASSERT_TRUE(fromRebuild.has_value());
    EXPECT_FALSE(fromRebuild->IsOk());
    EXPECT_TRUE(pages.asked.empty());

    // The flag is still false, yet page 0 shows at 127, because the third argument says that this
    // is not a rebuild.
    const auto fromNewPage = Build(pad, 1, false, std::ref(pages));
    ASSERT_TRUE(fromNewPage && fromNewPage->IsOk());
    EXPECT_EQ(At(*fromNewPage, 0, 0), (SRgb{255, 128, 128}));

    pad->GetPageAt(1)->Set(NPropId::ip_ShowPreScene, true);
    const auto shown = Build(pad, 1, true, std::ref(pages));
    ASSERT_TRUE(shown && shown->IsOk());
    EXPECT_EQ(At(*shown, 0, 0), (SRgb{255, 128, 128}));
}

TEST(OnionSkinTest, APageOfAPadOrFlipAnimationCountsByItsOwnerEvenWithTheKindOfAPageReadFromAFile)
{
    const auto pad = OwnerWithPages<CLuDrawingPad>(1);
    const auto flip = OwnerWithPages<CLuDrawingPad>(1);
    // A flip animation uses the same class as a drawing pad and differs by this switch, so both
    // must count.
    flip->SetDrawingPad(false);
    const auto clip = OwnerWithPages<CLuMovieClip>(1);
    auto root = CLuDocRoot::New();
    root->Init();
    struct SCase {
        const char* name;
        std::shared_ptr<CLuPageOwner> owner;
        int kind;
        bool padPage;
    };
    // pk_Ordinary appears with both outcomes, true for the pad and the flip animation and false
    // for the clip, the root and null, so the page's kind alone cannot decide.
    for (const SCase& c : {SCase{"pad page as read", pad, CLuPage::pk_Ordinary, true},
                           SCase{"flip page as read", flip, CLuPage::pk_Ordinary, true},
                           SCase{"flip page marked", flip, CLuPage::pk_FlipAnimation, true},
                           SCase{"pad page marked", pad, CLuPage::pk_DrawingPad, true},
                           SCase{"movie clip page", clip, CLuPage::pk_Ordinary, false},
                           SCase{"main page", root, CLuPage::pk_Ordinary, false},
                           SCase{"no owner", nullptr, CLuPage::pk_Ordinary, false}}) {
        // The page is never added to the owner. IsPadPage has to judge by the owner it is handed.
        auto page = CLuPage::New();
        page->Init();
        page->SetPageKind(c.kind);
        EXPECT_EQ(IsPadPage(c.owner, *page), c.padPage) << c.name;
    }
}

}  // namespace onion_skin_test
