// What pressing OK in the text dialog costs: turning pasted contents of 1,000 and 10,000
// characters into a text item (reading every character's style from the rich control,
// measuring it on the screen and laying it out). Needs a display (run it under Xvfb).

#include "model/items/LuTextItem.h"
#include "view/dialogs/NewTextDialog.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

wxString PastedText(int length)
{
    const wxString line = "The quick brown fox jumps over the lazy dog. ";
    wxString text;
    while (int(text.length()) < length)
        text += (text.length() % 400 < 45) ? wxString("\n") : line;
    return text.Left(length);
}

void BM_OkOnPastedContents(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    CNewTextDialog2 dialog;
    dialog.Prepare(frame);
    dialog.GetContents()->WriteText(PastedText(int(state.range(0))));
    for (auto _ : state) {
        const auto item = dialog.NewLuTextItem(true);
        benchmark::DoNotOptimize(item);
        if (!item || item->GetLetterCount() != state.range(0))
            state.SkipWithError("wrong letter count");
    }
    dialog.Destroy();
    frame->Destroy();
}
BENCHMARK(BM_OkOnPastedContents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "text_dialog_bench needs a display (run it under Xvfb)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
