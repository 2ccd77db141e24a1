// The photo wizard with phone photos of 4032 x 3024: filling its list with 20 of them, and
// making the Grid Album of 60 (and of 150) and carrying it into a document as the wizard opens
// it. The photos are JPEG files written once into a folder of their own under the system's
// temporary folder and kept there for later runs. Peak memory: run one benchmark under
// /usr/bin/time -v, e.g.
//   /usr/bin/time -v build/bench/photo_album_bench --benchmark_filter=AlbumOfPhonePhotos/60
// (the list needs a DISPLAY; it skips without one). Also the page picture of a slide show of
// 60 and 150 photos standing at one place, as the page pane draws its icon (DISPLAY too).

#include "BenchDisplay.h"
#include "app/DigiCamAlbumCreator.h"
#include "app/PhotoWizard.h"
#include "composer/PageImage.h"
#include "model/items/LuImageItem.h"
#include "model/archive/LuArchive.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <wx/frame.h>
#include <wx/mstream.h>

namespace fs = std::filesystem;
namespace S = NLocDependString;

namespace {

constexpr int kPhotoWidth = 4032, kPhotoHeight = 3024;

// Photo k: smooth colour with a fine grain, so that its JPEG file is about as large as a
// phone's (a few megabytes).
wxImage PhonePhoto(int k)
{
    wxImage image(kPhotoWidth, kPhotoHeight, false);
    unsigned char* rgb = image.GetData();
    unsigned seed = 12345u + 7919u * unsigned(k);
    for (int y = 0; y < kPhotoHeight; ++y)
        for (int x = 0; x < kPhotoWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            *rgb++ = static_cast<unsigned char>(std::clamp(x * 255 / kPhotoWidth + grain, 0, 255));
            *rgb++ = static_cast<unsigned char>(std::clamp(y * 255 / kPhotoHeight + grain, 0, 255));
            *rgb++ = static_cast<unsigned char>(std::clamp(40 * (k % 6) + grain, 0, 255));
        }
    return image;
}

// The paths of `count` photos, written on first use.
wxArrayString Photos(int count)
{
    const fs::path folder = fs::temp_directory_path() / "quillo-bench-phone-photos";
    fs::create_directories(folder);
    wxArrayString paths;
    for (int k = 0; k < count; ++k) {
        const fs::path file = folder / ("IMG_" + std::to_string(1000 + k) + ".jpg");
        if (!fs::exists(file)) {
            wxImage photo = PhonePhoto(k);
            photo.SetOption(wxIMAGE_OPTION_QUALITY, 90);
            const fs::path part = folder / "writing.jpg";
            photo.SaveFile(part.string(), wxBITMAP_TYPE_JPEG);
            fs::rename(part, file);
        }
        paths.Add(file.string());
    }
    return paths;
}

const wxString& GridAlbum()
{
    static const wxString path = wxString(QUILLO_EXECUTABLE_DIR) + "/digicam/album/doc/Grid Album.qlod";
    return path;
}

// The album of range(0) photos made and carried into a fresh root through the archive, as the
// wizard opens it.
void BM_AlbumOfPhonePhotos(benchmark::State& state)
{
    wxInitAllImageHandlers();
    const wxArrayString photos = Photos(int(state.range(0)));
    for (auto _ : state) {
        CDigiCamAlbumCreator creator;
        const auto album = creator.CreateAlbum(GridAlbum(), photos, S::di_choice_type_album);
        if (!album) {
            state.SkipWithError("no album");
            return;
        }
        wxMemoryOutputStream out;
        {
            CLuArchive ar(out);
            // clang-format off
            ar & *album;
            // clang-format on
        }
        wxMemoryInputStream in(out);
        auto opened = CLuDocRoot::New();
        opened->ReadFile(in);
        benchmark::DoNotOptimize(opened->GetPageCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AlbumOfPhonePhotos)->Arg(60)->Arg(150)->Unit(benchmark::kSecond)->Iterations(1);

// The wizard's photo list filled with range(0) photos, thumbnails and all.
void BM_WizardListOfPhonePhotos(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    wxInitAllImageHandlers();
    const wxArrayString photos = Photos(int(state.range(0)));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    for (auto _ : state) {
        auto* list =
            new CDigicamFileListView(wxSize(88, 88), frame, wxID_ANY, wxDefaultPosition, wxSize(520, 120), wxLC_ICON);
        for (const wxString& path : photos)
            list->AddPhoto(path);
        benchmark::DoNotOptimize(list->GetItemCount());
        state.PauseTiming();
        list->Destroy();
        state.ResumeTiming();
    }
    frame->Destroy();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WizardListOfPhonePhotos)->Arg(20)->Unit(benchmark::kSecond)->Iterations(1);

// The page picture of a slide show of range(0) photos of 640 x 480, all standing at one place
// as the editing view composes them, drawn at the page's size as the page pane draws its icon.
void BM_SlideShowPagePicture(benchmark::State& state)
{
    if (!HaveDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    auto root = CLuDocRoot::New();
    root->SetSize({640, 480});
    auto page = CLuPage::New();
    root->PushBackPage(page);
    for (int k = 0; k < int(state.range(0)); ++k) {
        wxImage photo(640, 480, false);
        photo.SetRGB(wxRect(0, 0, 640, 480), static_cast<unsigned char>(4 * k), 128, 200);
        auto item = CLuImageItem::New();
        item->SetImageAndSize(photo);
        item->Set(NPropId::ip_PositionF_X, 320.0);
        item->Set(NPropId::ip_PositionF_Y, 240.0);
        page->PushBackItem(item);
    }
    for (auto _ : state) {
        const wxImage picture =
            NImageBuilder::GetPageImage(root, root, page, luwx::geom::CSizeF(640, 480), wxRealPoint(0, 0), false);
        benchmark::DoNotOptimize(picture.IsOk());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SlideShowPagePicture)->Arg(60)->Arg(150)->Unit(benchmark::kMillisecond);

}  // namespace
