// The count of different letters a page shows, which the document takes at open and after
// every edit that could add letters: on 8,192 pages sharing one background group (of 4,000
// rectangles, as the shared-background document, or of a text of 4,000 letters each in its own
// colour), on one text naming one letter 65,536 times and on a page of 4,096 colours, the most
// a page may show. BM_CountLetterLooks is the count alone; BM_SubmitAnEditOfAPage submits a
// property change to an item of the first page through the document's gate and undoes it,
// either moving a rectangle (no letter changes) or colouring a text (its letters count again).
// BM_CountLetterLooksOfAFile counts the document file QUILLO_LETTER_LOOKS_DOC names (such as
// the full shared-background document of 8,192 pages); it is skipped when the variable is not
// set. No display needed.

#include "commands/ChangeProperties.h"
#include "document/QuilloDocument.h"
#include "model/items/LuGroupItems.h"
#include "model/items/LuLetter.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/services/LetterLooks.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <wx/cmdproc.h>
#include <wx/wfstream.h>

using namespace NPropId;

namespace {

// A text of the letter "A" in the colours 0 ... count - 1, or the one letter named count times.
std::shared_ptr<CLuTextItem> Letters(int count, bool oneLetter)
{
    auto text = CLuTextItem::New();
    auto letter = CLuLetter::New();
    letter->Set(ip_LetterCharCode, int('A'));
    for (int i = 0; i < count; ++i) {
        if (!oneLetter) {
            letter = LuObjCast<CLuLetter>(letter->CreateCopy());
            letter->Set(ip_ForeColor, i);
        }
        text->PushBackLetter(letter);
    }
    return text;
}

enum EDocument { pages_sharing_rectangles, pages_sharing_letters, one_letter_65536_times, colours_4096 };

// The document, with a rectangle and a text of one letter on its first page for the edits.
void Fill(CLuDocRoot& root, EDocument kind)
{
    const auto first = root.GetPageAt(0);
    first->PushBackItem(CLuRectItem::New());
    first->PushBackItem(Letters(1, true));
    switch (kind) {
    case pages_sharing_rectangles:
    case pages_sharing_letters: {
        std::shared_ptr<CLuTiedItem> group;
        if (kind == pages_sharing_rectangles) {
            group = quillo_test::RectangleGrid(4000);
        } else {
            group = CLuTiedItem::New();
            group->PushBackItem(Letters(4000, false));
        }
        for (int p = 0; p < 8192; ++p) {
            if (p >= root.GetPageCount())
                root.PushBackPage(CLuPage::New());
            root.GetPageAt(p)->SetBackground(group);
        }
        break;
    }
    case one_letter_65536_times:
        first->PushBackItem(Letters(65536, true));
        break;
    case colours_4096:
        first->PushBackItem(Letters(4095, false));
        break;
    }
}

void BM_CountLetterLooks(benchmark::State& state, EDocument kind)
{
    CQuilloDocument doc;
    Fill(*doc.GetDocRoot(), kind);
    std::size_t most = 0;
    for (auto _ : state)
        most = NLetterLooks::MostOnOnePage(*doc.GetDocRoot(), NLetterLooks::kMostLetterLooks);
    state.counters["most_on_a_page"] = double(most);
}

void BM_CountLetterLooksOfAFile(benchmark::State& state)
{
    const char* path = std::getenv("QUILLO_LETTER_LOOKS_DOC");
    if (!path || !*path) {
        state.SkipWithError("QUILLO_LETTER_LOOKS_DOC names no document");
        return;
    }
    CQuilloDocument doc;
    wxFileInputStream in(wxString::FromUTF8(path));
    if (!in.IsOk()) {
        state.SkipWithError("the document does not open");
        return;
    }
    doc.ReadRoot(in);
    std::size_t most = 0;
    for (auto _ : state)
        most = NLetterLooks::MostOnOnePage(*doc.GetDocRoot(), NLetterLooks::kMostLetterLooks);
    state.counters["pages"] = doc.GetDocRoot()->GetPageCount();
    state.counters["most_on_a_page"] = double(most);
}

// Each run submits the change and undoes it.
void BM_SubmitAnEditOfAPage(benchmark::State& state, EDocument kind, bool colourTheText)
{
    CQuilloDocument doc;
    Fill(*doc.GetDocRoot(), kind);
    const auto page = doc.GetDocRoot()->GetPageAt(0);
    const std::shared_ptr<ILuObj> target = page->GetItemAt(colourTheText ? 1 : 0);
    int value = 0;
    for (auto _ : state) {
        auto targets = std::make_shared<NLuCommand::LuObjSet>(NLuCommand::LuObjSet{target});
        const auto id = colourTheText ? ip_ForeColor.Id() : ip_PositionF_X.Id();
        if (!doc.SubmitCommand(new NLuCommand::CChangeProperties(&doc, target, targets, id,
                                                                 wxString::Format("%d", ++value % 200 + 1), true))) {
            state.SkipWithError("the edit was refused");
            break;
        }
        doc.GetCommandProcessor()->Undo();
    }
    doc.Modify(false);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CountLetterLooks, pages_sharing_rectangles, pages_sharing_rectangles)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountLetterLooks, pages_sharing_letters, pages_sharing_letters)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountLetterLooks, one_letter_65536_times, one_letter_65536_times)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountLetterLooks, colours_4096, colours_4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLetterLooksOfAFile)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_SubmitAnEditOfAPage, move_on_pages_sharing_rectangles, pages_sharing_rectangles, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubmitAnEditOfAPage, colour_on_pages_sharing_rectangles, pages_sharing_rectangles, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubmitAnEditOfAPage, colour_on_pages_sharing_letters, pages_sharing_letters, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubmitAnEditOfAPage, colour_beside_one_letter_65536_times, one_letter_65536_times, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SubmitAnEditOfAPage, colour_beside_4096_colours, colours_4096, true)
    ->Unit(benchmark::kMillisecond);
