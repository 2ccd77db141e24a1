// What ships beside the program, published and played in Ruffle: the "Next Button" template's
// button turns to the second page, the Grid Album's thumbnails and buttons lead from photo to
// photo and back to the photo's own index page with no empty place shown, also as a published
// page in Chromium, and a movie with a loading page places the loading animation of "nlobj" on
// its loading frames.

#include "app/DigiCamAlbumCreator.h"
#include "document/QuilloDocument.h"
#include "model/archive/LuArchive.h"
#include "model/items/LuGeometryItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "publish/movie/SwfPublish.h"
#include "publish/movie/SwfPublishCommand.h"
#include "publish/preview/PreviewScheme.h"
#include "support/StartAfresh.h"
#include "support/TestPaths.h"
#include "support/UserFiles.h"
#include "swfplayer/RuffleBatch.h"
#include "swfwriters/SwfWriters.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <wx/mstream.h>

namespace fs = std::filesystem;
using namespace NPropId;
using quillo_test::CRuffleBatch;
using quillo_test::CSwfTagList;
using quillo_test::PixelNear;
using quillo_test::SMovieRequest;

namespace {

const fs::path kProgramDir = QUILLO_EXECUTABLE_DIR;

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The document published to the folder; empty when the run failed.
std::vector<uint8_t> Publish(const std::shared_ptr<CLuDocRoot>& root, const fs::path& folder, int flags)
{
    fs::create_directories(folder);
    const fs::path path = folder / "movie.swf";
    CSwfPublish publish(-1, -1, nullptr);
    if (!publish.Publish(path.string(), root, root, 80, flags, nullptr))
        return {};
    return ReadBytes(path);
}

uint16_t U16(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint16_t(bytes[at] | (bytes[at + 1] << 8));
}

class ShippedContentPlayed : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        quillo_test::StartToolkitOnce();
        StartSwfWriters();
    }
    quillo_test::CScratchDir scratch;
};

// Held at the last frame of the first page (which stops there, waiting), a click on the Next
// button shows the second page; beside the button nothing happens.
TEST_F(ShippedContentPlayed, TheNextButtonTemplatesButtonTurnsToTheSecondPage)
{
    const auto root = quillo_test::ReadDocumentFile((kProgramDir / "template" / "doc" / "Next Button.qlot").string());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 2);
    root->Set(ip_EnableLadingPage, false);
    const int firstPage = root->GetPageAt(0)->GetFrameCount();
    const auto bytes = Publish(root, scratch / "next", 0);
    ASSERT_FALSE(bytes.empty());

    CRuffleBatch batch;
    SMovieRequest beside{"beside the button", bytes, firstPage - 1};
    beside.clicks.push_back({320, 300, "", 4});
    batch.Add(beside);
    SMovieRequest on{"on the button", bytes, firstPage - 1};
    on.clicks.push_back({584, 400, "", 4});  // the button's right part, clear of its label
    batch.Add(on);
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results)
        ASSERT_TRUE(r.Ok()) << r.Report();
    // Page 1's pale blue panel, page 2's pale yellow one.
    EXPECT_TRUE(PixelNear(results[0].frame, 320, 300, {0xE3, 0xF0, 0xFF}, 8));
    ASSERT_EQ(results[0].afterClicks.size(), 1u);
    EXPECT_TRUE(PixelNear(results[0].afterClicks[0], 320, 300, {0xE3, 0xF0, 0xFF}, 8)) << "the page waits";
    ASSERT_EQ(results[1].afterClicks.size(), 1u);
    EXPECT_TRUE(PixelNear(results[1].afterClicks[0], 320, 300, {0xFF, 0xF0, 0xC8}, 8)) << "the second page shows";
}

// Photo k of an album: a plain picture in a colour of its own.
quillo_test::SRgb PhotoColour(int k)
{
    static const quillo_test::SRgb colours[] = {{220, 40, 40},  {40, 180, 60},  {240, 200, 40}, {40, 90, 220},
                                                {200, 60, 200}, {40, 200, 200}, {250, 130, 20}, {120, 60, 20},
                                                {20, 20, 90},   {150, 220, 110}};
    return colours[k % 10];
}

std::vector<wxImage> AlbumPhotos(int count)
{
    std::vector<wxImage> photos;
    for (int k = 0; k < count; ++k) {
        const auto c = PhotoColour(k);
        wxImage photo(160, 120);
        photo.SetRGB(wxRect(0, 0, 160, 120), c.r, c.g, c.b);
        photos.push_back(photo);
    }
    return photos;
}

const fs::path kGridAlbum = kProgramDir / "digicam" / "album" / "doc" / "Grid Album.qlod";
// The Grid Album's page colour, where no card lies.
constexpr quillo_test::SRgb kPaper{0xED, 0xE8, 0xDF};

// Where an item titled so lies on a page of the document (its centre, or a point inside its
// left part).
wxPoint ItemAt(const CLuDocRoot& root, int page, const wxString& title, double along)
{
    const auto items = root.GetPageAt(page);
    for (int i = 0; i < items->GetItemCount(); ++i)
        if (const auto item = std::dynamic_pointer_cast<CLuGeometryItem>(items->GetItemAt(i));
            item && item->Get(ip_Title) == title) {
            const auto box = item->GetBoundingRect();
            return wxPoint(int(box.Left() + box.Width() * along), int(box.Top() + box.Height() / 2));
        }
    ADD_FAILURE() << title << " on page " << page;
    return wxPoint();
}

// The Grid Album built from three photos, held where its index page stops: a click on the top
// left thumbnail shows the first photo's page, its "Next" button the second photo, its "Index"
// button the index again; the index's places without a photo show the page, not an empty place.
// Built from ten photos (two index pages), the seventh photo is reached through "Next" on the
// first index page and its thumbnail on the second, and its "Index" leads back to the second.
TEST_F(ShippedContentPlayed, TheGridAlbumsThumbnailsAndButtonsLeadFromPhotoToPhotoAndBack)
{
    CDigiCamAlbumCreator creator;
    const auto root = creator.CreateAlbum(wxString::FromUTF8(kGridAlbum.string()), AlbumPhotos(3), "Album");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetPageCount(), 4);
    root->Set(ip_EnableLadingPage, false);
    const auto layout = quillo_test::ReadDocumentFile(kGridAlbum.string());
    ASSERT_NE(layout, nullptr);
    const wxPoint firstThumb = ItemAt(*root, 0, "image:1", 0.5), thirdThumb = ItemAt(*root, 0, "image:3", 0.5);
    const wxPoint fourthPlace = ItemAt(*layout, 0, "image:4", 0.5), sixthPlace = ItemAt(*layout, 0, "image:6", 0.5);
    const wxPoint next = ItemAt(*root, 1, "next:", 0.1), index = ItemAt(*root, 1, "top:", 0.1),
                  photo = ItemAt(*root, 1, "image:photo", 0.5);
    const auto bytes = Publish(root, scratch / "album", 0);
    ASSERT_FALSE(bytes.empty());

    const auto ten = creator.CreateAlbum(wxString::FromUTF8(kGridAlbum.string()), AlbumPhotos(10), "Album");
    ASSERT_NE(ten, nullptr);
    ASSERT_EQ(ten->GetPageCount(), 2 + 10);
    ten->Set(ip_EnableLadingPage, false);
    const wxPoint nextIndex = ItemAt(*ten, 0, "next:", 0.1), seventhIndex = ItemAt(*ten, 2 + 6, "top:", 0.1);
    const wxPoint fifthPlace = ItemAt(*layout, 0, "image:5", 0.5);
    const auto tenBytes = Publish(ten, scratch / "ten", 0);
    ASSERT_FALSE(tenBytes.empty());

    CRuffleBatch batch;
    SMovieRequest album{"grid album", bytes, root->GetPageAt(0)->GetFrameCount() - 1};
    for (const wxPoint& click : {firstThumb, next, index})
        album.clicks.push_back({click.x, click.y, "", 14});  // past the photo's fade-in
    batch.Add(album);
    SMovieRequest tenPhotos{"grid album of ten", tenBytes, ten->GetPageAt(0)->GetFrameCount() - 1};
    for (const wxPoint& click : {nextIndex, firstThumb, seventhIndex})
        tenPhotos.clicks.push_back({click.x, click.y, "", 14});
    batch.Add(tenPhotos);
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 2u);
    for (const auto& result : results)
        ASSERT_TRUE(result.Ok()) << result.Report();
    fs::create_directories(QUILLO_SCREENSHOT_DIR);
    results[0].frame.SavePng(fs::path(QUILLO_SCREENSHOT_DIR) / "ShippedAlbum played index.png");
    EXPECT_TRUE(PixelNear(results[0].frame, firstThumb.x, firstThumb.y, PhotoColour(0), 8))
        << "the first photo top left";
    EXPECT_TRUE(PixelNear(results[0].frame, thirdThumb.x, thirdThumb.y, PhotoColour(2), 8));
    for (const wxPoint& empty : {fourthPlace, sixthPlace})
        EXPECT_TRUE(PixelNear(results[0].frame, empty.x, empty.y, kPaper, 8)) << "no empty place, only the page";
    ASSERT_EQ(results[0].afterClicks.size(), 3u);
    results[0].afterClicks[1].SavePng(fs::path(QUILLO_SCREENSHOT_DIR) / "ShippedAlbum played second photo.png");
    EXPECT_TRUE(PixelNear(results[0].afterClicks[0], photo.x, photo.y, PhotoColour(0), 8)) << "the first photo's page";
    EXPECT_TRUE(PixelNear(results[0].afterClicks[1], photo.x, photo.y, PhotoColour(1), 8)) << "Next: the second photo";
    EXPECT_TRUE(PixelNear(results[0].afterClicks[2], thirdThumb.x, thirdThumb.y, PhotoColour(2), 8)) << "Index";

    const auto& played = results[1];
    ASSERT_EQ(played.afterClicks.size(), 3u);
    played.afterClicks[2].SavePng(fs::path(QUILLO_SCREENSHOT_DIR) /
                                  "ShippedAlbum played index of the seventh photo.png");
    EXPECT_TRUE(PixelNear(played.afterClicks[0], firstThumb.x, firstThumb.y, PhotoColour(6), 8)) << "the second index";
    EXPECT_TRUE(PixelNear(played.afterClicks[1], photo.x, photo.y, PhotoColour(6), 8)) << "the seventh photo's page";
    EXPECT_TRUE(PixelNear(played.afterClicks[2], firstThumb.x, firstThumb.y, PhotoColour(6), 8))
        << "Index from the seventh photo: the index page that shows it";
    EXPECT_TRUE(PixelNear(played.afterClicks[2], fifthPlace.x, fifthPlace.y, kPaper, 8)) << "no empty place";
}

// The Grid Album of three photos published as Publish does it, with its page and Ruffle's folder
// beside the movie, and that folder served as it stands to Chromium: the page shows the three
// photos and the page's colour where the template's other places were.
TEST_F(ShippedContentPlayed, TheGridAlbumOfThreePhotosPublishedWithItsPageShowsOnlyItsPhotosInChromium)
{
    const NPreviewScheme::CScopedRuffleFolder ruffle{
        (quillo_test::SourceDir() / "node_modules" / "@ruffle-rs" / "ruffle").string()};
    ASSERT_TRUE(NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder())) << "npm ci has not run";
    CDigiCamAlbumCreator creator;
    const auto album = creator.CreateAlbum(wxString::FromUTF8(kGridAlbum.string()), AlbumPhotos(3), "Album");
    ASSERT_NE(album, nullptr);
    // Opened as the wizard opens it: a new document that writes its page beside the movie.
    CQuilloDocument document;
    {
        wxMemoryOutputStream out;
        {
            CLuArchive ar(out);
            // clang-format off
            ar & *album;
            // clang-format on
        }
        wxMemoryInputStream in(out);
        document.ReadRoot(in);
    }
    const auto root = document.GetDocRoot();
    root->Set(ip_CreateHTML, true);
    root->Set(ip_EnableLadingPage, false);
    const fs::path published = scratch / "published";
    fs::create_directories(published);
    SSwfPublishSeams seams;
    seams.askPath = [&](wxWindow*, const wxString&, const wxString&) {
        return wxString((published / "Holiday.swf").string());
    };
    std::vector<wxString> warnings;
    seams.warn = [&](const wxString& text) { warnings.push_back(text); };
    seams.publish = [](const wxString& path, const std::shared_ptr<CLuDocRoot>& doc, int target, int flags, wxWindow*) {
        return CSwfPublish(-1, -1, nullptr).Publish(path, doc, doc, target, flags, nullptr);
    };
    DoSwfPublish(document, 0, seams);
    ASSERT_TRUE(warnings.empty()) << warnings[0];
    ASSERT_TRUE(fs::exists(published / "Holiday.html"));

    const auto layout = quillo_test::ReadDocumentFile(kGridAlbum.string());
    ASSERT_NE(layout, nullptr);
    SMovieRequest request{"published grid album", {}, SMovieRequest::kNoStop};
    request.servedFolder = published;
    request.pageFileName = "Holiday.html";
    request.movieFileName = "Holiday.swf";
    request.settleMilliseconds = 3000;  // the index page has played to its end and waits
    CRuffleBatch batch;
    batch.Add(request);
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    const auto& frame = results[0].frame;
    fs::create_directories(QUILLO_SCREENSHOT_DIR);
    frame.SavePng(fs::path(QUILLO_SCREENSHOT_DIR) / "ShippedAlbum published three photos in Chromium.png");
    // The movie starts inside the body's margin of 8 pixels.
    for (int k = 1; k <= 6; ++k) {
        const wxPoint place = ItemAt(*layout, 0, wxString::Format("image:%d", k), 0.5);
        EXPECT_TRUE(PixelNear(frame, 8 + place.x, 8 + place.y, k <= 3 ? PhotoColour(k - 1) : kPaper, 8))
            << "place " << k;
    }
}
// The loading page of a movie places the movie clip of "nlobj" (a ring of dots) above the
// middle of the stage from its third frame.
TEST_F(ShippedContentPlayed, AMovieWithALoadingPagePlacesTheShippedLoadingAnimation)
{
    ASSERT_TRUE(fs::exists(kProgramDir / "nlobj"));
    const char* old = std::getenv("QUILLO_MODULE_DIR");
    const std::optional<std::string> previous = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("QUILLO_MODULE_DIR", kProgramDir.c_str(), 1);
    auto root = CLuDocRoot::New();
    root->Init();
    root->SetSize({320, 240});
    root->Set(ip_BackColor, 0xFFFFFF);
    root->Set(ip_EnableLadingPage, true);
    root->Set(ip_LoopMovie, false);
    // The preview's loading page waits three seconds before the movie goes on, so its frames
    // are played even though the whole movie is there at once.
    const auto bytes = Publish(root, scratch / "loading", kPublishPreview);
    if (previous)
        ::setenv("QUILLO_MODULE_DIR", previous->c_str(), 1);
    else
        ::unsetenv("QUILLO_MODULE_DIR");
    ASSERT_FALSE(bytes.empty());

    // A sprite defined at movie level and placed on the loading page's third frame.
    const CSwfTagList list = CSwfTagList::Read(bytes);
    ASSERT_TRUE(list.Ok()) << list.ProblemText();
    const auto& body = list.Uncompressed();
    std::vector<int> sprites;
    int frame = 0;
    std::optional<int> placedAt;
    for (const auto& tag : list.Tags()) {
        if (tag.sprite != -1)
            continue;
        if (tag.code == 39)
            sprites.push_back(U16(body, tag.BodyOffset()));
        if (tag.code == 1)
            ++frame;
        if ((tag.code == 26 || tag.code == 70) && !placedAt) {
            const size_t flags = tag.BodyOffset();
            const size_t id = flags + (tag.code == 70 ? 2 : 1) + 2;
            if ((body[flags] & 0x02) && std::count(sprites.begin(), sprites.end(), U16(body, id)))
                placedAt = frame;
        }
    }
    ASSERT_TRUE(placedAt.has_value()) << "the loading animation's clip is placed";
    EXPECT_EQ(*placedAt, 2);

    CRuffleBatch batch;
    batch.Add({"loading frame", bytes, 2});
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Ok()) << results[0].Report();
    // The clip's 48 x 48 box is centred 34 pixels above the middle of the stage: its dot on the
    // right of the ring (grey, or blue when its turn) lies 18 pixels right of the box's centre.
    const auto dot = results[0].frame.At(160 + 18, 120 - 34);
    EXPECT_LT(dot.r, 200) << "not the white stage";
    EXPECT_GT(dot.b, dot.r) << "a blue-grey dot";
    EXPECT_TRUE(PixelNear(results[0].frame, 160, 120 - 34, {255, 255, 255}, 8)) << "the ring is open in its middle";
}

}  // namespace
