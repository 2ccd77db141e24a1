// Speed of the rich text control with a long text: pasting thousands of characters from the
// clipboard (measuring each new letter) and laying out and drawing them all. Needs a display
// (run under Xvfb); without one it says so and stops.

#include "widgets/LuRichTextControl.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

class CTestRichText : public luwx::CLuRichTextControl {
public:
    using CLuRichTextControl::CLuRichTextControl;
    void Clear()
    {
        m_letters.clear();
        CLuRichTextControlData::m_cursor.Set(0, 0);
    }
};

wxString LongText(int length)
{
    wxString text;
    for (int i = 0; i < length; ++i)
        text += (i % 60 == 59) ? wxUniChar('\n') : wxUniChar('a' + i % 26);
    return text;
}

void BM_PasteText(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* control = new CTestRichText(frame, wxID_ANY);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject(LongText(static_cast<int>(state.range(0)))));
        wxTheClipboard->Close();
    }
    for (auto _ : state) {
        control->Clear();
        control->Paste();
        benchmark::DoNotOptimize(control->GetLetterCount());
    }
    frame->Destroy();
}
BENCHMARK(BM_PasteText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LayOutAndDraw(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* control = new CTestRichText(frame, wxID_ANY);
    const CTestRichText::CLetter look;
    const wxString text = LongText(static_cast<int>(state.range(0)));
    for (const wxUniChar c : text)
        control->PushBackLetter(look.NewLetter(c.GetValue()));
    wxBitmap bitmap(800, 600);
    wxMemoryDC dc(bitmap);
    for (auto _ : state)
        control->OnDraw(dc);
    frame->Destroy();
}
BENCHMARK(BM_LayOutAndDraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "widgets_bench needs a display (run it under Xvfb)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
