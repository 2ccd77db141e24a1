// Loading a component: symbols at the end of the library and the ones they place at its head,
// pages joining the chosen owner with fresh ids and their jumps, bad components (those naming a
// page or item twice among them) refused with their message before anything changes, and exact
// undo.

#include "commands/PartialLoad.h"

#include "PlacedItemKit.h"
#include "document/QuilloDocument.h"
#include "resources/LocDependString.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace partial_load_test {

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

// The range constructor converts each const char* to a wxString, the element type that
// LibraryTitles returns.
std::vector<wxString> V(std::initializer_list<const char*> titles)
{
    return std::vector<wxString>(titles.begin(), titles.end());
}

// Clip M whose page places clip N, as a component file would hold them.
std::shared_ptr<CLuMovieClip> ClipPlacingAnother()
{
    // Only M is returned. N can be reached solely through the item on M's page, so a load has to
    // find it by walking the placed items.
    auto m = MakeClip("M");
    PlaceClip(*m->GetPageAt(0), MakeClip("N"), "N-1");
    return m;
}

// Lets a test mix clips, pages and items in one component. A list holding only nullptr gives a
// vector with one empty entry, not an empty vector.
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
    // One jump sits in the page's own scripts and the other in the scripts of an item, so
    // renumbering has to reach both places.
    AddJump(*first, 8);
    AddJump(*PlaceRect(*second, "Back"), 7);
    return Objects({first, second});
}

// Records the codes that the creator would show.
struct SShown {
    std::vector<int> codes;
    ComponentErrorSink Sink()
    {
        // The sink captures this object by pointer, so the SShown must outlive every call that may
        // use the sink.
        return [this](int code) {
            codes.push_back(code);
            return wxOK;
        };
    }
};

// A document that answers the component file's path itself and records the failures it would
// show, with a recording view as the framework gives it.
class CAnsweringDocument {
public:
    class CDocument : public CQuilloDocument {
    public:
        // The path handed back in place of a file dialog; a test sets it before it calls
        // LoadComponent.
        wxString answer;
        std::vector<wxString> failures;

    protected:
        wxString AskComponentPath(const wxString&, bool) override { return answer; }
        void ShowFailure(const wxString& message) override { failures.push_back(message); }
    };

    // Attaching the view ties the document's lifetime to it, which the destructor relies on.
    CAnsweringDocument() : m_doc(new CDocument), m_view(new CRecordingView) { m_view->SetDocument(m_doc); }
    ~CAnsweringDocument()
    {
        // In wxWidgets a document deletes itself when its last view goes, after asking about
        // unsaved changes. Clearing the flag first avoids that question, and deleting the view
        // then frees the document too, so m_doc must not be deleted here.
        m_doc->Modify(false);
        delete m_view;
    }
    // A copy would delete the same view a second time.
    CAnsweringDocument(const CAnsweringDocument&) = delete;
    CAnsweringDocument& operator=(const CAnsweringDocument&) = delete;

    CDocument& Doc() const { return *m_doc; }
    const std::shared_ptr<CLuDocRoot>& Root() const { return m_doc->GetDocRoot(); }
    std::shared_ptr<CLuPage> FirstPage() const { return Root()->GetPageAt(0); }

private:
    CDocument* m_doc;
    CRecordingView* m_view;
};

wxString WxPath(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

}  // namespace

// M was loaded and goes to the end; N is only placed by M and goes to the head. A library of Own
// therefore becomes N, Own, M, and undo leaves Own alone again.
TEST(PartialLoad, SymbolsGoToTheEndAndWhatTheyPlaceToTheHead)
{
    CDocumentWithView f;
    f.Root()->PushBackLibraryItem(MakeClip("Own"));
    const auto m = ClipPlacingAnother();
    ASSERT_TRUE(DoUndoRedoUndo(*f.Doc(), new CPartialLoad(f.Doc(), Objects({m}), f.Root(), f.FirstPage())));
    EXPECT_EQ(V({"Own"}), LibraryTitles(*f.Root()));
    // Undo selects the owner that was the target, here the document root, whereas doing the
    // command selects nothing.
    EXPECT_EQ(AsLuObj(f.Root()), f.Hints().back().objToSelect);
    ASSERT_TRUE(f.History().Redo());
    EXPECT_EQ(V({"N", "Own", "M"}), LibraryTitles(*f.Root()));
    // The loaded clip itself enters the library, not a copy.
    EXPECT_EQ(m, f.Root()->GetLibraryItemAt(2));
    EXPECT_FALSE(f.Hints().back().objToSelect);
    EXPECT_TRUE(f.Hints().back().libraryItemCountChanged);
    EXPECT_TRUE(f.Hints().back().pageListCountChanged);
}

// Each call builds new clips, so equal titles do not make them the same symbol. The first load
// gives N, M; the second puts its N at the head and its M at the end, giving N, N, M, M.
TEST(PartialLoad, LoadingTwiceGivesTwoOfEach)
{
    CDocumentWithView f;
    SShown shown;
    ASSERT_TRUE(SubmitPartialLoad(*f.Doc(), Objects({ClipPlacingAnother()}), nullptr, nullptr, shown.Sink()));
    ASSERT_TRUE(SubmitPartialLoad(*f.Doc(), Objects({ClipPlacingAnother()}), nullptr, nullptr, shown.Sink()));
    EXPECT_EQ(V({"N", "N", "M", "M"}), LibraryTitles(*f.Root()));
    EXPECT_TRUE(shown.codes.empty());
}

// N is both placed by M and listed by the component. The listing wins: N follows M at the end and
// is not entered at the head as well.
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

// The clip and the document each start with one page, so two loaded pages give three in either
// round. A selected rectangle owns no pages, and the target falls back to the document.
TEST(PartialLoad, PagesJoinTheSelectedClipOrElseTheDocumentWithFreshIdsAndTheirJumps)
{
    for (const bool clipSelected : {true, false}) {
        SCOPED_TRACE(clipSelected ? "a clip selected" : "an item selected");
        CDocumentWithView f;
        const auto clip = MakeClip("Clip");
        f.Root()->PushBackLibraryItem(clip);
        const std::shared_ptr<ILuObj> selection =
            clipSelected ? AsLuObj(clip) : AsLuObj(PlaceRect(*f.FirstPage(), "Not an owner"));
        // Read before the load, because the load takes its new ids from this counter.
        const int next = f.Root()->Get(ip_NewObject_Id);
        const auto objects = PagesJumpingToEachOther();
        SShown shown;
        ASSERT_TRUE(SubmitPartialLoad(*f.Doc(), objects, selection, f.FirstPage(), shown.Sink()));

        // The explicit conversion is needed because a clip pointer and a root pointer have no
        // common type for the conditional operator.
        const std::shared_ptr<CLuPageOwner> owner = clipSelected ? std::shared_ptr<CLuPageOwner>(clip) : f.Root();
        ASSERT_EQ(3, owner->GetPageCount());
        const auto first = owner->GetPageAt(1);
        const auto second = owner->GetPageAt(2);
        EXPECT_EQ((*objects)[0], AsLuObj(first));
        EXPECT_EQ(next, first->Get(ip_ObjectId));
        EXPECT_EQ(next + 1, second->Get(ip_ObjectId));
        // Jumps follow the renumbering: if next is 20, pages 7 and 8 become 20 and 21, the jump to
        // 8 now names 21 and the one to 7 names 20.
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
        // The builder receives the test document because some cases reuse its own pages or items.
        std::function<std::shared_ptr<LuObjVector>(CDocumentWithView&)> objects;
        bool withTarget;
        int code;
    };
    const auto clipOfOnePage = [] {
        auto clip = MakeClip("C");
        PlaceRect(*clip->GetPageAt(0), "R");
        return clip;
    };
    const SCase cases[] = {
        {"an item after a valid clip",
         [](CDocumentWithView&) {
             // The valid clip comes first, so the refusal has to happen before anything is
             // inserted, or M and N would be left in the library.
             return Objects({ClipPlacingAnother(), CLuRectItem::New()});
         },
         true, CPartialLoad::e_InvalidObject},
        {"an empty object", [](CDocumentWithView&) { return Objects({nullptr}); }, true, CPartialLoad::e_InvalidObject},
        {"a page without a target owner", [](CDocumentWithView&) { return PagesJumpingToEachOther(); }, false,
         CPartialLoad::e_NoTargetPageOwner},
        // Each of these would leave a document whose file is refused on open.
        {"one page twice",
         [](CDocumentWithView&) {
             auto page = CLuPage::New();
             return Objects({page, page});
         },
         true, CPartialLoad::e_NamedTwice},
        {"a movie clip and one of its own pages",
         [&](CDocumentWithView&) {
             auto clip = clipOfOnePage();
             // The page would belong to the clip in the library and to the target owner as well.
             return Objects({clip, clip->GetPageAt(0)});
         },
         true, CPartialLoad::e_NamedTwice},
        {"two pages listing one item",
         [](CDocumentWithView&) {
             auto first = CLuPage::New();
             auto second = CLuPage::New();
             // PlaceRect appends the rectangle to the first page and returns it, so both pages end
             // up listing one object.
             second->PushBackItem(PlaceRect(*first, "Shared"));
             return Objects({first, second});
         },
         true, CPartialLoad::e_NamedTwice},
        {"a page the document holds", [](CDocumentWithView& f) { return Objects({f.FirstPage()}); }, true,
         CPartialLoad::e_NamedTwice},
        {"a movie clip listing a page of the document",
         [](CDocumentWithView& f) {
             auto clip = MakeClip("C");
             clip->PushBackPage(f.FirstPage());
             return Objects({clip});
         },
         true, CPartialLoad::e_NamedTwice},
        {"a page listing an item of a library clip",
         [](CDocumentWithView& f) {
             // Index 0 is the clip Own, which the loop below adds before it calls this builder.
             auto own = std::dynamic_pointer_cast<CLuMovieClip>(f.Root()->GetLibraryItemAt(0));
             auto page = CLuPage::New();
             page->PushBackItem(PlaceRect(*own->GetPageAt(0), "Own rect"));
             return Objects({page});
         },
         true, CPartialLoad::e_NamedTwice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDocumentWithView f;
        f.Root()->PushBackLibraryItem(MakeClip("Own"));
        // The builder runs before the snapshot because the last case adds a rectangle to the
        // document's own clip. Taken earlier, the snapshot would differ even after a correct
        // refusal.
        const auto objects = c.objects(f);
        const std::string before = ArchiveBytes(*f.Doc());
        std::vector<int> codes;
        if (c.withTarget) {
            SShown shown;
            // With nothing selected the creator takes the document as target, catches the refusal
            // and reports its code through the sink.
            EXPECT_FALSE(SubmitPartialLoad(*f.Doc(), objects, nullptr, f.FirstPage(), shown.Sink()));
            codes = shown.codes;
        } else {
            // The creator always has a target; a command built without one refuses pages.
            try {
                // The error leaves SubmitCommand as an exception here. Should none be thrown,
                // codes stays empty and the comparison below fails.
                f.Doc()->SubmitCommand(new CPartialLoad(f.Doc(), objects, nullptr, f.FirstPage()));
            } catch (CPartialLoad::EError code) {
                codes.push_back(code);
            }
        }
        // Exactly one code is expected by either route, so a missing or repeated message fails
        // too.
        EXPECT_EQ(std::vector<int>{c.code}, codes);
        EXPECT_EQ(before, ArchiveBytes(*f.Doc()));
        EXPECT_FALSE(f.Doc()->IsModified());
        EXPECT_FALSE(f.History().CanUndo());
        EXPECT_TRUE(f.Hints().empty());
        // The gate is open again.
        EXPECT_TRUE(SubmitPartialLoad(*f.Doc(), Objects({MakeClip("Later")}), nullptr, nullptr));
    }
}

// The component files that once put a page into the document twice (a page list naming one
// page twice; a movie clip and one of its own pages): Load Component refuses each as a file
// that failed to load, adds nothing, and the document saves and opens again to the same bytes.
TEST(PartialLoad, ComponentFilesNamingAPageTwiceAreRefusedAndTheDocumentSavesAndReopensTheSame)
{
    for (const char* name : {"component-page-named-twice.qloc", "component-clip-and-its-page.qloc"}) {
        SCOPED_TRACE(name);
        // LoadComponent asks the document for a path, so the document that answers by itself is
        // needed here.
        CAnsweringDocument f;
        // Gives the document content that a faulty load could disturb. Only M enters the library,
        // N being merely placed, which is why one library item is expected below.
        f.Root()->PushBackLibraryItem(ClipPlacingAnother());
        PlaceRect(*f.FirstPage(), "Kept");
        const std::string before = ArchiveBytes(f.Doc());
        f.Doc().answer = WxPath(quillo_test::SourceDir() / "tests/document/data" / name);
        SShown shown;
        EXPECT_FALSE(LoadComponent(f.Doc(), nullptr, f.FirstPage(), shown.Sink()));
        // The file is refused while it is being read, so the message comes through the document's
        // ShowFailure and the sink receives no code.
        EXPECT_EQ(std::vector<wxString>{NLocDependString::msg_e_failed_to_open}, f.Doc().failures);
        EXPECT_TRUE(shown.codes.empty());
        EXPECT_EQ(1, f.Root()->GetPageCount());
        EXPECT_EQ(1, f.Root()->GetLibraryItemCount());
        EXPECT_FALSE(f.Doc().IsModified());
        EXPECT_FALSE(f.Doc().GetCommandProcessor()->CanUndo());
        const std::string saved = ArchiveBytes(f.Doc());
        EXPECT_EQ(before, saved);

        CQuilloDocument reopened;
        // The stream reads the string's buffer without copying it, so saved must stay alive and
        // unchanged until the root has been read.
        wxMemoryInputStream in(saved.data(), saved.size());
        ASSERT_NO_THROW(reopened.ReadRoot(in));
        // Saving the reopened document must give the same bytes, which shows that nothing was lost
        // or renumbered on the way.
        EXPECT_EQ(saved, ArchiveBytes(reopened));
    }
}

// The codes are written as numbers, which pins the values as well as the texts. Code 2 and a value
// outside the range, such as -4, share the unknown-error message.
TEST(PartialLoad, EachCodeHasItsMessage)
{
    EXPECT_EQ(NLocDependString::msg_e_partialload_no_target_pageowner, CPartialLoad::ErrorText(0));
    EXPECT_EQ(NLocDependString::msg_e_partialload_invalid_obj, CPartialLoad::ErrorText(1));
    EXPECT_EQ(NLocDependString::msg_e_partialload_unknown, CPartialLoad::ErrorText(2));
    EXPECT_EQ(NLocDependString::msg_e_failed_to_open, CPartialLoad::ErrorText(3));
    EXPECT_EQ(NLocDependString::msg_e_partialload_unknown, CPartialLoad::ErrorText(-4));
}

}  // namespace partial_load_test
