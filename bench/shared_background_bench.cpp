// Publishing pages that share one background: the shared-background document (a group of 4000
// small rectangles named by every page, one frame a page) scaled to 256 and 1024 pages. The
// background is composed once for the movie and written once as a sprite each page places;
// BM_PublishSharedBackgroundAsShapes writes the same movie with each page placing the
// background's shapes itself (composed once all the same), the way every page was written
// before the sprite. The counters give the movie's bytes and the compositions. BM_VideoFrames
// draws the frames of the video export of the same pages off screen (no display needed);
// BM_VideoFramesComposingEachFrame the same frames with the background composed for each.
//
// BM_PublishDocumentFile publishes the document file QUILLO_SHARED_BACKGROUND_DOC names (such
// as the full shared-background document of 8192 pages), and its preview, once each; it is
// skipped when the variable is not set. Run it under /usr/bin/time -v for the peak memory.
// BM_VideoExportOfDocumentFile exports the same file as a video.

#include "publish/movie/SwfPublish.h"
#include "publish/video/BmpToVideo.h"
#include "publish/video/ComposerFrameRenderer.h"
#include "publish/video/VideoFrameSource.h"

#include "document/QuilloDocument.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"
#include "support/StartAfresh.h"
#include "swfwriters/SwfWriters.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <wx/wfstream.h>

namespace {

std::shared_ptr<CLuDocRoot> PagesSharingOneBackground(int pages)
{
    auto root = CLuDocRoot::New();
    root->Set(NPropId::ip_EnableLadingPage, false);
    const auto group = quillo_test::RectangleGrid(4000);
    for (int p = 0; p < pages; ++p) {
        auto page = CLuPage::New();
        page->Set(NPropId::ip_AutomaticLifeTime, false);
        page->SetFrameCount(1);
        page->SetBackground(group);
        root->PushBackPage(page);
    }
    return root;
}

void Publish(benchmark::State& state, bool whole, int flags)
{
    quillo_test::StartToolkitOnce();
    StartSwfWriters();
    const CScopedPlaceSharedBackgroundsWhole setting(whole);
    const auto root = PagesSharingOneBackground(int(state.range(0)));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "shared_background_bench.swf";
    int composed = 0;
    for (auto _ : state) {
        CSwfPublish publish(-1, -1, nullptr);
        if (!publish.Publish(path.string(), root, root, 90, flags, nullptr))
            state.SkipWithError("the publish failed");
        composed = publish.Backgrounds().GetComposedCount();
    }
    state.counters["movieBytes"] = double(std::filesystem::file_size(path));
    state.counters["compositions"] = composed;
    std::filesystem::remove(path);
}

void BM_PublishSharedBackground(benchmark::State& state)
{
    Publish(state, true, 0);
}
BENCHMARK(BM_PublishSharedBackground)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewPublishSharedBackground(benchmark::State& state)
{
    Publish(state, true, kPublishPreview);
}
BENCHMARK(BM_PreviewPublishSharedBackground)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PublishSharedBackgroundAsShapes(benchmark::State& state)
{
    Publish(state, false, 0);
}
BENCHMARK(BM_PublishSharedBackgroundAsShapes)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VideoFrames(benchmark::State& state)
{
    quillo_test::StartToolkitOnce();
    const auto root = PagesSharingOneBackground(int(state.range(0)));
    int composed = 0;
    for (auto _ : state) {
        CComposerFrameRenderer renderer;
        CDocumentFrameSource source(root, renderer);
        CRgbaImage image;
        while (source.NextFrame(&image))
            benchmark::DoNotOptimize(image.GetData());
        composed = source.Backgrounds().GetComposedCount();
    }
    state.counters["compositions"] = composed;
    state.counters["frames"] = double(state.range(0));
}
BENCHMARK(BM_VideoFrames)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

// The composer's renderer given each frame's context without the run's backgrounds: every
// frame composes the background again, as every frame of the export did before.
class CComposingEachFrame : public IPageFrameRenderer {
public:
    bool RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size, int background,
                     CRgbaImage* image) override
    {
        const auto alone = info.Clone();
        alone->SetBackgroundMemory(nullptr);
        return m_renderer.RenderFrame(*alone, size, background, image);
    }

private:
    CComposerFrameRenderer m_renderer;
};

void BM_VideoFramesComposingEachFrame(benchmark::State& state)
{
    quillo_test::StartToolkitOnce();
    const auto root = PagesSharingOneBackground(int(state.range(0)));
    for (auto _ : state) {
        CComposingEachFrame renderer;
        CDocumentFrameSource source(root, renderer);
        CRgbaImage image;
        while (source.NextFrame(&image))
            benchmark::DoNotOptimize(image.GetData());
    }
    state.counters["frames"] = double(state.range(0));
}
BENCHMARK(BM_VideoFramesComposingEachFrame)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reads the document file QUILLO_SHARED_BACKGROUND_DOC names into doc, with the toolkit
// started; false, with the benchmark skipped, when the variable names none.
bool ReadDocumentFile(benchmark::State& state, CQuilloDocument& doc)
{
    const char* file = std::getenv("QUILLO_SHARED_BACKGROUND_DOC");
    if (!file || !*file) {
        state.SkipWithError("QUILLO_SHARED_BACKGROUND_DOC names no document");
        return false;
    }
    quillo_test::StartToolkitOnce();
    wxFileInputStream in(wxString::FromUTF8(file));
    doc.ReadRoot(in);
    return true;
}

void BM_PublishDocumentFile(benchmark::State& state)
{
    CQuilloDocument doc;
    if (!ReadDocumentFile(state, doc))
        return;
    StartSwfWriters();
    const auto root = doc.GetDocRoot();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "shared_background_file.swf";
    const int flags = state.range(0) ? kPublishPreview : 0;
    int composed = 0;
    for (auto _ : state) {
        CSwfPublish publish(-1, -1, nullptr);
        if (!publish.Publish(path.string(), root, root, doc.GetPublishSwfVersion(), flags, nullptr))
            state.SkipWithError("the publish failed");
        composed = publish.Backgrounds().GetComposedCount();
    }
    state.counters["pages"] = root->GetPageCount();
    state.counters["movieBytes"] = std::filesystem::exists(path) ? double(std::filesystem::file_size(path)) : 0.0;
    state.counters["compositions"] = composed;
    std::filesystem::remove(path);
}
BENCHMARK(BM_PublishDocumentFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The video export of the same document file as the export dialog runs it, drawn off screen
// and encoded: its first 512 frames, and all of them (argument 0). Its counters give the
// frames and the frames drawn over the kept copy of the background.
void BM_VideoExportOfDocumentFile(benchmark::State& state)
{
    CQuilloDocument doc;
    if (!ReadDocumentFile(state, doc))
        return;
    const auto root = doc.GetDocRoot();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "shared_background_file.mov";
    const int most = state.range(0) > 0 ? int(state.range(0)) : std::numeric_limits<int>::max();
    int frames = 0, overTheCopy = 0;
    for (auto _ : state) {
        CComposerFrameRenderer renderer;
        CDocumentFrameSource source(root, renderer);
        CBmpToVideo encoder;
        if (!encoder.SetOutputFile(path.string(), 12, source.GetFrameSize(), 1'000'000))
            state.SkipWithError("the video could not be made");
        CRgbaImage image;
        for (frames = 0; frames < most && source.NextFrame(&image); ++frames)
            encoder.HandOverFrame(&image);
        if (!encoder.CloseVideo())
            state.SkipWithError("the video could not be finished");
        overTheCopy = renderer.GetUnderlayReuses();
    }
    state.counters["frames"] = frames;
    state.counters["framesOverTheCopy"] = overTheCopy;
    std::filesystem::remove(path);
}
BENCHMARK(BM_VideoExportOfDocumentFile)->Arg(512)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
