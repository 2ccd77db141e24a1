// New movie clips, drawing pads and flip animations, deleted and pasted library objects: what
// a new symbol holds, where objects go and come back, what the view selects, the symbols a
// paste brings, and exact undo over small documents.

#include "commands/LibraryCommands.h"

#include "PlacedItemKit.h"
#include "model/clipboard/LuDataObjects.h"
#include "resources/CommandIds.h"

#include <functional>
#include <gtest/gtest.h>

using namespace NPropId;
using namespace NLuCommand;
using namespace quillo_test;
using luwx::geom::CSizeI;

namespace {

std::shared_ptr<LuObjVector> LibraryOnClipboard(const LuObjVector& objects)
{
    return CLuDataObject_Library(std::make_shared<LuObjVector>(objects)).Objects();
}

}  // namespace

// A new movie clip goes last in the library with its name and size and one page "Page1" of
// the default length; it is selected after do, and undo takes it out and selects the
// document.
TEST(LibraryCommands, ANewMovieClipGoesLastWithOnePage)
{
    CDocumentWithView fixture;
    const auto root = fixture.Root();
    root->PushBackLibraryItem(MakeClip("Before"));
    const int id = root->Get(ip_NewObject_Id);

    auto* command = new CNewMovieClip(fixture.Doc(), "Walk", CSizeI(320, 240));
    const auto clip = command->GetTarget();
    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command));
    EXPECT_EQ(root->GetLibraryItemCount(), 1);
    ASSERT_TRUE(fixture.History().Redo());

    ASSERT_EQ(root->GetLibraryItemCount(), 2);
    EXPECT_EQ(root->GetLibraryItemAt(1), clip);
    EXPECT_EQ(clip->Get(ip_Title), "Walk");
    EXPECT_EQ(clip->GetSize(), CSizeI(320, 240));
    ASSERT_EQ(clip->GetPageCount(), 1);
    const auto page = clip->GetPageAt(0);
    EXPECT_EQ(page->Get(ip_Title), "Page1");
    EXPECT_EQ(page->Get(ip_LifeTime), ip_LifeTime.DefaultValue());
    EXPECT_EQ(page->Get(ip_ObjectId), id);
    EXPECT_EQ(page->GetPageKind(), CLuPage::pk_Ordinary);

    const auto& hints = fixture.Hints();
    EXPECT_EQ(hints[0].objToSelect, std::shared_ptr<ILuObj>(clip));
    EXPECT_EQ(hints[1].objToSelect, std::shared_ptr<ILuObj>(root));
    EXPECT_TRUE(hints[0].libraryItemCountChanged && hints[1].libraryItemCountChanged);
    EXPECT_TRUE(hints[0].changeLastClickPane && !hints[1].changeLastClickPane);
}

// A flip animation keeps the frames per exposure and shown exposures it is given, a drawing
// pad 1 and 0; the flag tells them apart, and so does the kind of their page "Exposure1".
TEST(LibraryCommands, ANewDrawingPadOrFlipAnimationHoldsItsExposureValues)
{
    for (const bool flip : {true, false}) {
        CDocumentWithView fixture;
        auto* command = flip ? new CNewDrawingPad(fixture.Doc(), "Flip", CSizeI(100, 80), 3, 2)
                             : new CNewDrawingPad(fixture.Doc(), "Pad", CSizeI(100, 80));
        const auto pad = command->GetTarget();
        ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), command)) << flip;
        ASSERT_TRUE(fixture.History().Redo());

        EXPECT_EQ(fixture.Root()->GetLibraryItemAt(0), pad) << flip;
        EXPECT_EQ(fixture.Hints()[0].cmdId, flip ? cid_flipbook_new : cid_drawingpad_new);
        EXPECT_EQ(pad->Get(ip_SceneLifeTime), flip ? 3 : 1);
        EXPECT_EQ(pad->Get(ip_ShowScenes), flip ? 2 : 0);
        EXPECT_EQ(pad->IsDrawingPad(), !flip);
        EXPECT_EQ(pad->GetSize(), CSizeI(100, 80));
        ASSERT_EQ(pad->GetPageCount(), 1);
        EXPECT_EQ(pad->GetPageAt(0)->Get(ip_Title), "Exposure1");
        EXPECT_EQ(pad->GetPageAt(0)->GetPageKind(), flip ? CLuPage::pk_FlipAnimation : CLuPage::pk_DrawingPad);
    }
}

// Deleting library objects 0 and 2 leaves 1 and 3; undo puts the same objects back at 0 and
// 2. The document is selected both ways and every list is told.
TEST(LibraryCommands, DeletedLibraryObjectsComeBackInPlace)
{
    CDocumentWithView fixture;
    const auto root = fixture.Root();
    root->PushBackLibraryItem(MakeClip("A"));
    auto pad = CLuDrawingPad::New();
    pad->PushBackPage(CLuPage::New());
    root->PushBackLibraryItem(pad);
    root->PushBackLibraryItem(MakeClip("C"));
    root->PushBackLibraryItem(CLuFolder::New());
    const auto before = Library(*root);

    ASSERT_TRUE(DoUndoRedoUndo(*fixture.Doc(), new CDeleteLibraryItem(fixture.Doc(), root, {0, 2})));
    EXPECT_EQ(Library(*root), before);
    ASSERT_TRUE(fixture.History().Redo());
    EXPECT_EQ(Library(*root), (std::vector{before[1], before[3]}));
    for (const auto& hint : fixture.Hints()) {
        EXPECT_EQ(hint.objToSelect, std::shared_ptr<ILuObj>(root));
        EXPECT_TRUE(hint.libraryItemCountChanged && hint.valueOnPageOwnerListChanged && hint.valueOnPageListChanged &&
                    hint.valueOnTLItemListChanged);
    }
}

// A pasted clip goes last, titled "Clip(2)" when the library has a "Clip", and is selected
// after do and after undo (the library's last object then, or the document). A clip that its
// pages place and the library lacks goes to the head; undo restores the library.
TEST(LibraryCommands, APastedClipIsRetitledAndBringsTheClipsItPlaces)
{
    enum EPlaced { kMissing, kPresent, kNone };
    for (const EPlaced placed : {kMissing, kPresent, kNone}) {
        CDocumentWithView fixture;
        const auto root = fixture.Root();
        const auto existing = MakeClip("Clip");
        root->PushBackLibraryItem(existing);
        const auto inner = MakeClip("Inner");
        if (placed == kPresent)
            root->PushBackLibraryItem(inner);
        const auto copied = MakeClip("Clip");
        if (placed != kNone)
            PlaceClip(*copied->GetPageAt(0), inner, "Inner-1");
        const auto before = Library(*root);

        ASSERT_TRUE(
            DoUndoRedoUndo(*fixture.Doc(), new CPasteLibraryItem(fixture.Doc(), root, LibraryOnClipboard({copied}))))
            << placed;
        EXPECT_EQ(Library(*root), before) << placed;
        ASSERT_TRUE(fixture.History().Redo());

        const auto after = Library(*root);
        const size_t added = placed == kMissing ? 1 : 0;
        ASSERT_EQ(after.size(), before.size() + 1 + added) << placed;
        if (added) {
            EXPECT_EQ(after[0], inner) << placed;
        }
        EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin() + added)) << placed;
        const auto pasted = std::dynamic_pointer_cast<CLuMovieClip>(after.back());
        ASSERT_TRUE(pasted) << placed;
        EXPECT_NE(pasted, copied) << placed;
        EXPECT_EQ(pasted->Get(ip_Title), "Clip(2)") << placed;

        const auto& hints = fixture.Hints();
        EXPECT_EQ(hints[0].objToSelect, std::shared_ptr<ILuObj>(pasted)) << placed;
        EXPECT_EQ(hints[1].objToSelect, before.back()) << placed;
        for (const auto& hint : hints)
            EXPECT_TRUE(hint.libraryItemCountChanged) << placed;
    }
}

// An empty library after the undo of a paste: the document is selected.
TEST(LibraryCommands, UndoingAPasteIntoAnEmptyLibrarySelectsTheDocument)
{
    CDocumentWithView fixture;
    ASSERT_TRUE(DoUndoRedoUndo(
        *fixture.Doc(), new CPasteLibraryItem(fixture.Doc(), fixture.Root(), LibraryOnClipboard({MakeClip("Clip")}))));
    EXPECT_EQ(fixture.Hints()[1].objToSelect, std::shared_ptr<ILuObj>(fixture.Root()));
}

// Exact undo of every library command over the small documents.
TEST(LibraryCommands, LibraryCommandsUndoByteForByte)
{
    const std::vector<std::pair<const char*, std::function<wxCommand*(const CDocumentWithView&)>>> commands = {
        {"new clip", [](const CDocumentWithView& f) { return new CNewMovieClip(f.Doc(), "New", CSizeI(50, 40)); }},
        {"new pad", [](const CDocumentWithView& f) { return new CNewDrawingPad(f.Doc(), "Pad", CSizeI(50, 40)); }},
        {"new flip",
         [](const CDocumentWithView& f) { return new CNewDrawingPad(f.Doc(), "Flip", CSizeI(50, 40), 2, 1); }},
        {"delete", [](const CDocumentWithView& f) { return new CDeleteLibraryItem(f.Doc(), f.Root(), {0}); }},
        {"paste",
         [](const CDocumentWithView& f) {
             return new CPasteLibraryItem(f.Doc(), f.Root(), LibraryOnClipboard({f.Root()->GetLibraryItemAt(0)}));
         }},
    };
    for (const auto& document : SmallDocuments()) {
        for (const auto& [what, make] : commands) {
            CDocumentWithView fixture;
            document.build(fixture);
            fixture.Root()->PushBackLibraryItem(MakeClip("Kept"));
            EXPECT_TRUE(DoUndoRedoUndo(*fixture.Doc(), make(fixture))) << document.what << ": " << what;
        }
    }
}
