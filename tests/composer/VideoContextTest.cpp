// The video export's context: a movie clip is composed from its symbol's page of the item's own
// frame, placed where its icon stands, nested clips at theirs, a clip inside itself shows
// nothing; the publishing context and the editing view keep the icon; a video asks for the
// frame of its own that the movie plays.

#include "ComposeKit.h"

#include "composer/Primitive.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuSymbolItems.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuLibrarySymbols.h"

#include <gtest/gtest.h>

using namespace NImageBuilder;
using namespace NPropId;
using namespace quillo_test;

namespace {

std::shared_ptr<CLuPage> SymbolPage(const std::shared_ptr<CLuPageOwner>& symbol, int frames)
{
    auto page = CLuPage::New();
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(frames);
    symbol->PushBackPage(page);
    return page;
}

std::shared_ptr<CLuMovieClipItem> ClipItem(const std::shared_ptr<CLuMovieClip>& clip, double x, double y, int start,
                                           int frames)
{
    auto item = CLuMovieClipItem::New();
    item->SetMovieClip(clip);
    item->Set(ip_PositionF_X, x);
    item->Set(ip_PositionF_Y, y);
    item->Set(ip_SizeF_X, double(clip->GetSize().x));
    item->Set(ip_SizeF_Y, double(clip->GetSize().y));
    item->Set(ip_StartFrame, start);
    item->Set(ip_LifeTime, frames);
    return item;
}

// The names of the primitives' items, topmost first, with "clip" for a clip's icon.
std::vector<std::string> Shown(const SComposePage& p, const CPrimitiveList& list)
{
    std::vector<std::string> names;
    for (const auto& primitive : list)
        names.push_back(std::dynamic_pointer_cast<CMovieClip>(primitive) ? "clip" : p.NameOf(primitive->GetItem()));
    return names;
}

// A page of 10 frames with a clip 40 x 20 centred at (100, 50) from frame 2: its pages show
// rectangle "a" for one frame and "b" for two.
struct SClipPage : SComposePage {
    std::shared_ptr<CLuMovieClip> clip = CLuMovieClip::New();
    std::shared_ptr<CLuMovieClipItem> item;

    SClipPage()
    {
        page->Set(ip_AutomaticLifeTime, false);
        page->SetFrameCount(10);
        clip->SetSize({40, 20});
        SymbolPage(clip, 1)->PushBackItem(Rect("a", 20, 10, 40, 20));
        auto b = Rect("b", 20, 10, 40, 20);
        b->Set(ip_LifeTime, 2);
        SymbolPage(clip, 2)->PushBackItem(b);
        item = Add(ClipItem(clip, 100, 50, 2, 8));
    }
};

std::shared_ptr<CVideo> FirstVideo(const CPrimitiveList& list)
{
    for (const auto& primitive : list)
        if (auto video = std::dynamic_pointer_cast<CVideo>(primitive))
            return video;
    return nullptr;
}

class CRecordingPictures : public IVideoPictures {
public:
    wxImage Picture(const std::shared_ptr<CLuVideoItem>&, int frame) override
    {
        asked.push_back(frame);
        return wxImage(4, 3);
    }
    std::vector<int> asked;
};

}  // namespace

TEST(CInfoForVideo, AClipShowsThePageOfItsOwnFrameWhereTheOtherContextsShowItsIcon)
{
    SClipPage p;
    struct SCase {
        int frame;
        std::vector<std::string> shown;
        int page, pageFrame;  // of the symbol
    };
    // Frame 2 is the clip's first; it loops every three frames.
    const SCase cases[] = {{2, {"a"}, 0, 0}, {3, {"b"}, 1, 0}, {4, {"b"}, 1, 1}, {5, {"a"}, 0, 0}, {9, {"b"}, 1, 1}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.frame);
        CInfoForVideo video(p.root, p.root, p.page, c.frame, nullptr);
        const CPrimitiveList list = p.Compose(video);
        EXPECT_EQ(Shown(p, list), c.shown);

        CInfo publish(p.root, p.root, p.page, c.frame, 1, true);
        const CPrimitiveList published = p.Compose(publish);
        EXPECT_EQ(Shown(p, published), std::vector<std::string>{"clip"});
        CInfoForUI view(p.root, p.root, p.page, c.frame, 1);
        view.showTiedBack = false;
        EXPECT_EQ(Shown(p, p.Compose(view)), std::vector<std::string>{"clip"});

        // The symbol's page, as it is composed on its own, stands where the icon stands.
        CInfo own(p.root, p.clip, p.clip->GetPageAt(c.page), c.pageFrame, 1, true);
        const auto alone = std::dynamic_pointer_cast<CBasicShape>(p.Compose(own).front());
        const auto nested = std::dynamic_pointer_cast<CBasicShape>(list.front());
        const auto icon = std::dynamic_pointer_cast<CBasicShape>(published.front());
        ASSERT_TRUE(alone && nested && icon);
        for (const luwx::geom::CPointF point : {luwx::geom::CPointF(0, 0), luwx::geom::CPointF(7, -3)}) {
            const luwx::geom::CPointF expected = icon->GetMatrix() * (alone->GetMatrix() * point);
            const luwx::geom::CPointF drawn = nested->GetMatrix() * point;
            EXPECT_NEAR(drawn.x, expected.x, 1e-9);
            EXPECT_NEAR(drawn.y, expected.y, 1e-9);
        }
    }
}

TEST(CInfoForVideo, NestedClipsPlayAtTheirOwnFramesAndAClipInsideItselfShowsNothing)
{
    SClipPage p;
    // An outer clip of one page of two frames holds the clip over both frames, and itself.
    auto outer = CLuMovieClip::New();
    outer->SetSize({100, 100});
    auto outerPage = SymbolPage(outer, 2);
    outerPage->PushBackItem(ClipItem(p.clip, 50, 50, 0, 2));
    outerPage->PushBackItem(ClipItem(outer, 50, 50, 0, 2));
    p.page->RemoveItemAt(0);
    p.Add(ClipItem(outer, 100, 100, 0, 10));
    // The inner clip lives through the outer clip's whole run: it ages on over its jumps back.
    const char* const inner[] = {"a", "b", "b", "a", "b", "b", "a"};
    for (int f = 0; f < 7; ++f) {
        SCOPED_TRACE(f);
        CInfoForVideo video(p.root, p.root, p.page, f, nullptr);
        EXPECT_EQ(Shown(p, p.Compose(video)), std::vector<std::string>{inner[f]});
    }
}

TEST(CInfoForVideo, AVideoAsksForTheFrameTheMovieHasPlayedSinceItAppeared)
{
    SComposePage p;
    auto video = CLuVideoItem::New();
    video->SetOrgSize({40, 30});
    video->Set(ip_StartFrame, 2);
    video->Set(ip_LifeTime, 6);
    p.Add(video);
    // In a looping clip of one page of four frames, from the page's frame 1: the movie writes
    // the video's frame on each frame of the clip, so it starts again with every run.
    auto clip = CLuMovieClip::New();
    clip->SetSize({40, 30});
    auto inClip = CLuVideoItem::New();
    inClip->SetOrgSize({40, 30});
    inClip->Set(ip_StartFrame, 1);
    inClip->Set(ip_LifeTime, 3);
    SymbolPage(clip, 4)->PushBackItem(inClip);
    p.Add(ClipItem(clip, 50, 50, 0, 10));

    auto pictures = std::make_shared<CRecordingPictures>();
    for (int f = 0; f < 8; ++f) {
        CInfoForVideo info(p.root, p.root, p.page, f, pictures);
        p.Compose(info);
    }
    // The page's video from frame 2: 0 ... 5; the clip's from its frame 1 of every run.
    EXPECT_EQ(pictures->asked, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 0, 4, 1, 5, 2}));

    // Without pictures a video shows nothing; the other contexts show the placeholder.
    CInfoForVideo bare(p.root, p.root, p.page, 3, nullptr);
    const auto none = FirstVideo(p.Compose(bare));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->GetImage().IsOk());
    CInfo publish(p.root, p.root, p.page, 3, 1, true);
    const auto placeholder = FirstVideo(p.Compose(publish));
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->GetImage().IsOk());
}
