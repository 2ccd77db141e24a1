// Documents in which the program's own commands share objects (a fade, items recoloured at
// once, a copied and pasted page with its background) save to the stored fixtures and open
// again with those objects still shared.

#include "CommandTestKit.h"
#include "PlacedItemKit.h"
#include "commands/AnimationUnitCommands.h"
#include "commands/PageCommands.h"
#include "commands/PageItemCommands.h"
#include "model/clipboard/LuDataObjects.h"
#include "model/fills/LuColorBase.h"
#include "model/owners/LuPage.h"
#include "model/units/LuAlphaUnit.h"
#include "resources/CommandIds.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

using namespace quillo_test;
using NLuCommand::LuObjSet;

namespace {

// Opens in binary mode and copies through stream-buffer iterators, so no line-end translation or
// whitespace skipping changes what is compared. A path that can't be opened gives an empty string
// instead of an error, so a missing stored fixture shows up as a byte difference.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Null when the item at the index is of another type; the sharing checks test for that before they
// dereference the result.
std::shared_ptr<CLuRectItem> RectAt(const CLuPage& page, int index)
{
    return std::dynamic_pointer_cast<CLuRectItem>(page.GetItemAt(index));
}

}  // namespace

TEST(SharedObjectsSave, DocumentsWhoseCommandsShareObjectsSaveAsStoredAndReopenShared)
{
    const struct {
        const char* fixture;
        // Builds the document through the commands, on the document's first page.
        std::function<void(CDocumentWithView&)> make;
        // Whether the opened document shares what the commands made shared.
        std::function<bool(const CLuDocRoot&)> shared;
    } cases[] = {
        {"shared-fade.qlo",
         [](CDocumentWithView& f) {
             const auto rect = PlaceRect(*f.FirstPage(), "Faded");
             // An ASSERT in a lambda leaves only that lambda, so after a refused command the test
             // goes on to the sharing check, which then ends it.
             ASSERT_TRUE(f.Doc()->SubmitCommand(new NLuCommand::CAdd_FadeIn(
                 f.Doc(), f.FirstPage(), std::make_shared<LuObjSet>(LuObjSet{rect}), nullptr)));
         },
         [](const CLuDocRoot& root) {
             const auto rect = RectAt(*root.GetPageAt(0), 0);
             // Besides the count, the fade must name as its owner the very item it was reached
             // from, not a second copy of it.
             return rect && rect->GetAlphaUnitCount() == 1 && rect->GetAlphaUnitAt(0)->GetOwner() == rect;
         }},
        {"shared-recolour.qlo",
         [](CDocumentWithView& f) {
             const auto first = PlaceRect(*f.FirstPage(), "One");
             const auto second = PlaceRect(*f.FirstPage(), "Two");
             auto fill = CLuColorSolid::New();
             fill->Set(NPropId::ip_ColorValue, 0xFF00FF00);
             ASSERT_TRUE(f.Doc()->SubmitCommand(new NLuCommand::CChangeColor(
                 f.Doc(), f.FirstPage(), std::make_shared<LuObjSet>(LuObjSet{first, second}), fill, 0)));
         },
         [](const CLuDocRoot& root) {
             const auto first = RectAt(*root.GetPageAt(0), 0);
             const auto second = RectAt(*root.GetPageAt(0), 1);
             // Compares the objects, not their colour values: two equal but separate green fills
             // would fail here.
             return first && second && first->GetColorAt(0) == second->GetColorAt(0);
         }},
        {"shared-background.qlo",
         [](CDocumentWithView& f) {
             PlaceRect(*f.FirstPage(), "Front");
             auto back = CLuRectItem::New();
             back->Set(NPropId::ip_Title, wxString("Back"));
             ASSERT_TRUE(f.Doc()->SubmitCommand(
                 new NLuCommand::CBackgroundItem(f.Doc(), cid_nomenu_paste_item, f.FirstPage(), back)));
             // Copied only after the background is in place, so that the pasted page brings it
             // along.
             const auto copied =
                 CLuDataObject_Page(std::make_shared<LuObjVector>(LuObjVector{f.FirstPage()})).Objects();
             ASSERT_TRUE(f.Doc()->SubmitCommand(new NLuCommand::CPastePage(f.Doc(), f.Root(), copied)));
         },
         [](const CLuDocRoot& root) {
             // The background is tested for null first, as two pages without one would also
             // compare equal. The front items must differ: the pages share the background but not
             // their items.
             return root.GetPageCount() == 2 && root.GetPageAt(0)->GetBackground() &&
                    root.GetPageAt(0)->GetBackground() == root.GetPageAt(1)->GetBackground() &&
                    root.GetPageAt(0)->GetItemAt(0) != root.GetPageAt(1)->GetItemAt(0);
         }},
    };
    const std::filesystem::path stored = SourceDir() / "tests/model/data";
    CScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto path = dir / c.fixture;
        {
            CDocumentWithView f;
            c.make(f);
            // Checked before saving too, so that commands which stopped sharing are told apart
            // from an archive that loses the sharing.
            ASSERT_TRUE(c.shared(*f.Root())) << "the commands share";
            ASSERT_TRUE(f.Doc()->OnSaveDocument(wxString::FromUTF8(path.string())));
        }
        const std::string saved = ReadBytes(path);
        // An EXPECT, so that a difference from the stored file still lets the reopening checks
        // run.
        EXPECT_TRUE(SameBytes("saving", ReadBytes(stored / c.fixture), saved));

        CDocumentWithView opened;
        ASSERT_TRUE(opened.Doc()->OnOpenDocument(wxString::FromUTF8(path.string())));
        EXPECT_TRUE(c.shared(*opened.Root()));
        // Archiving the reopened document must give the saved bytes again, so a load that dropped
        // or duplicated a stored object would show.
        EXPECT_TRUE(SameBytes("reopening", saved, ArchiveBytes(*opened.Doc())));
    }
}
