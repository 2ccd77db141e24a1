// Loading a component: symbols at the end of the library and the ones they place at its head,
// pages joining the chosen owner with fresh ids and their jumps, bad components refused with
// their message before anything changes, and exact undo.

#include "commands/PartialLoad.h"

#include "PlacedItemKit.h"
#include "resources/LocDependString.h"

#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;

namespace {

std::vector<wxString> LibraryTitles(const CLuDocRoot& root)
{
    std::vector<wxString> titles;
    for (int i = 0; i < root.GetLibraryItemCount(); ++i)
        titles.push_back(root.GetLibraryItemAt(i)->Get(ip_Title));
    return titles;
}

std::vector<wxString> V(std::initializer_list<const char*> titles)
{
    return std::vector<wxString>(titles.begin(), titles.end());
}

// Clip M whose page places clip N, as a component file would hold them.
std::shared_ptr<CLuMovieClip> ClipPlacingAnother()
{
    auto m = MakeClip("M");
    PlaceClip(*m->GetPageAt(0), MakeClip("N"), "N-1");
    return m;
}

std::shared_ptr<LuObjVector> Objects(std::initializer_list<std::shared_ptr<ILuObj>> objects)
{
    return std::make_shared<LuObjVector>(objects);
}

// Two pages (ids 7 and 8) that jump to each other.
std::shared_ptr<LuObjVector> PagesJumpingToEachOther()
{
    auto first = CLuPage::New();
    first->Init();
    first->Set(ip_ObjectId, 7);
    auto second = CLuPage::New();
    second->Init();
    second->Set(ip_ObjectId, 8);
    AddJump(*first, 8);
    AddJump(*PlaceRect(*second, "Back"), 7);
    return Objects({first, second});
}

// Records the codes that the creator would show.
struct SShown {
    std::vector<int> codes;
    ComponentErrorSink Sink()
    {
        return [this](int code) {
            codes.push_back(code);
            return wxOK;
        };
    }
};

}  // namespace

TEST(PartialLoad, SymbolsGoToTheEndAndWhatTheyPlaceToTheHead)
{
    CDocumentWithView f;
    f.Root()->PushBackLibraryItem(MakeClip("Own"));
    const auto m = ClipPlacingAnother();
    ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), new CPartialLoad(f.Doc(), Objects({m}), f.Root(), f.FirstPage())));
    EXPECT_EQ(V({"Own"}), LibraryTitles(*f.Root()));
    EXPECT_EQ(AsLuObj(f.Root()), f.Hints().back().objToSelect);
    ASSERT_TRUE(f.History().Redo());
    EXPECT_EQ(V({"N", "Own", "M"}), LibraryTitles(*f.Root()));
    EXPECT_EQ(m, f.Root()->GetLibraryItemAt(2));
    EXPECT_FALSE(f.Hints().back().objToSelect);
    EXPECT_TRUE(f.Hints().back().libraryItemCountChanged);
    EXPECT_TRUE(f.Hints().back().pageListCountChanged);
}

TEST(PartialLoad, LoadingTwiceGivesTwoOfEach)
{
    CDocumentWithView f;
    SShown shown;
    ASSERT_TRUE(SubmitPartialLoad(*f.Doc(), Objects({ClipPlacingAnother()}), nullptr, nullptr, shown.Sink()));
    ASSERT_TRUE(SubmitPartialLoad(*f.Doc(), Objects({ClipPlacingAnother()}), nullptr, nullptr, shown.Sink()));
    EXPECT_EQ(V({"N", "N", "M", "M"}), LibraryTitles(*f.Root()));
    EXPECT_TRUE(shown.codes.empty());
}

TEST(PartialLoad, ASymbolBothLoadedAndPlacedIsEnteredOnceWhereTheComponentPutIt)
{
    CDocumentWithView f;
    auto n = MakeClip("N");
    auto m = MakeClip("M");
    PlaceClip(*m->GetPageAt(0), n, "N-1");
    ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), new CPartialLoad(f.Doc(), Objects({m, n}), f.Root(), nullptr)));
    ASSERT_TRUE(f.History().Redo());
    EXPECT_EQ(V({"M", "N"}), LibraryTitles(*f.Root()));
    EXPECT_EQ(n, f.Root()->GetLibraryItemAt(1));
}

TEST(PartialLoad, PagesJoinTheSelectedClipOrElseTheDocumentWithFreshIdsAndTheirJumps)
{
    for (const bool clipSelected : {true, false}) {
        SCOPED_TRACE(clipSelected ? "a clip selected" : "an item selected");
        CDocumentWithView f;
        const auto clip = MakeClip("Clip");
        f.Root()->PushBackLibraryItem(clip);
        const std::shared_ptr<ILuObj> selection =
            clipSelected ? AsLuObj(clip) : AsLuObj(PlaceRect(*f.FirstPage(), "Not an owner"));
        const int next = f.Root()->Get(ip_NewObject_Id);
        const auto objects = PagesJumpingToEachOther();
        SShown shown;
        ASSERT_TRUE(SubmitPartialLoad(*f.Doc(), objects, selection, f.FirstPage(), shown.Sink()));

        const std::shared_ptr<CLuPageOwner> owner = clipSelected ? std::shared_ptr<CLuPageOwner>(clip) : f.Root();
        ASSERT_EQ(3, owner->GetPageCount());
        const auto first = owner->GetPageAt(1);
        const auto second = owner->GetPageAt(2);
        EXPECT_EQ((*objects)[0], AsLuObj(first));
        EXPECT_EQ(next, first->Get(ip_ObjectId));
        EXPECT_EQ(next + 1, second->Get(ip_ObjectId));
        EXPECT_EQ(next + 1, JumpOf(*first, 0));
        EXPECT_EQ(next, JumpOf(*second->GetItemAt(0), 0));
        ASSERT_TRUE(f.History().Undo());
        EXPECT_EQ(1, owner->GetPageCount());
        EXPECT_EQ(AsLuObj(owner), f.Hints().back().objToSelect);
    }
}

TEST(PartialLoad, BadComponentsShowTheirMessageAndChangeNothing)
{
    struct SCase {
        const char* what;
        std::function<std::shared_ptr<LuObjVector>()> objects;
        bool withTarget;
        int code;
    };
    const SCase cases[] = {
        {"an item after a valid clip",
         [] {
             return Objects({ClipPlacingAnother(), CLuRectItem::New()});
         },
         true, CPartialLoad::e_InvalidObject},
        {"an empty object", [] { return Objects({nullptr}); }, true, CPartialLoad::e_InvalidObject},
        {"a page without a target owner", [] { return PagesJumpingToEachOther(); }, false,
         CPartialLoad::e_NoTargetPageOwner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDocumentWithView f;
        f.Root()->PushBackLibraryItem(MakeClip("Own"));
        const std::string before = ArchiveBytes(*f.Doc());
        const auto objects = c.objects();
        std::vector<int> codes;
        if (c.withTarget) {
            SShown shown;
            EXPECT_FALSE(SubmitPartialLoad(*f.Doc(), objects, nullptr, f.FirstPage(), shown.Sink()));
            codes = shown.codes;
        } else {
            // The creator always has a target; a command built without one refuses pages.
            try {
                f.Doc()->SubmitCommand(new CPartialLoad(f.Doc(), objects, nullptr, f.FirstPage()));
            } catch (CPartialLoad::EError code) {
                codes.push_back(code);
            }
        }
        EXPECT_EQ(std::vector<int>{c.code}, codes);
        EXPECT_EQ(before, ArchiveBytes(*f.Doc()));
        EXPECT_FALSE(f.Doc()->IsModified());
        EXPECT_FALSE(f.History().CanUndo());
        EXPECT_TRUE(f.Hints().empty());
        // The gate is open again.
        EXPECT_TRUE(SubmitPartialLoad(*f.Doc(), Objects({MakeClip("Later")}), nullptr, nullptr));
    }
}

TEST(PartialLoad, EachCodeHasItsMessage)
{
    EXPECT_EQ(NLocDependString::msg_e_partialload_no_target_pageowner, CPartialLoad::ErrorText(0));
    EXPECT_EQ(NLocDependString::msg_e_partialload_invalid_obj, CPartialLoad::ErrorText(1));
    EXPECT_EQ(NLocDependString::msg_e_partialload_unknown, CPartialLoad::ErrorText(2));
    EXPECT_EQ(NLocDependString::msg_e_partialload_unknown, CPartialLoad::ErrorText(-4));
}
