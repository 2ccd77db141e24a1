// The page written beside a published movie, with the folder "ruffle" written beside it, plays
// its movie when that folder is served as it stands by a web server: Ruffle, loaded from the
// folder itself, takes the place of the page's plug-in element, and the page asks for nothing
// outside the folder.

#include "publish/html/HtmlPage.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/movie/SwfPublish.h"
#include "publish/movie/SwfPublishCommand.h"

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"
#include "support/StartAfresh.h"
#include "support/TestPaths.h"
#include "swfkit/ControlRecords.h"
#include "swfplayer/RuffleBatch.h"
#include "swfwriters/SwfMovie.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfWriters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

// 550 × 400 in the page's colour (0x12CD05), with a red 100 × 60 rectangle at (100, 100).
std::vector<uint8_t> ClipMovie()
{
    luSwfMovie movie(false, false, 0, 80);
    movie.SetFrameSize(550 * 20, 400 * 20);
    movie.Frame(0)->Records().push_back(
        std::make_shared<NSwfKit::CFileAttributes>(NSwfKit::CFileAttributes::kUseNetwork));
    movie.SetBackgroundColor(0x05CD12, 255);  // red in the low byte
    auto rect = std::make_shared<luSwfRectangle>(0, 0, 100 * 20, 60 * 20);
    rect->SetSolidFill({255, 0, 0, 255});
    const float at[9] = {1, 0, 100 * 20, 0, 1, 100 * 20, 0, 0, 1};
    rect->SetMatrix(at);
    movie.Frame(0)->AddObject(rect, 0);
    return movie.WriteMovieBytes();
}

class PublishedPageRuffle : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StartToolkitOnce();
        StartSwfWriters();
    }
    // Ruffle's files as the build has them beside the program: the npm package.
    void SetUp() override
    {
        ASSERT_TRUE(NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder())) << "npm ci has not run";
    }
    const NPreviewScheme::CScopedRuffleFolder ruffle{(SourceDir() / "node_modules" / "@ruffle-rs" / "ruffle").string()};

    // The folder served as it stands, its page playing the movie once it has settled.
    static SMovieRequest Served(const std::string& name, const fs::path& folder, const std::string& movie)
    {
        SMovieRequest request{name, {}, SMovieRequest::kNoStop};
        request.servedFolder = folder;
        request.pageFileName = fs::path(movie).stem().string() + ".html";
        request.movieFileName = movie;
        // Each page compiles Ruffle's WebAssembly afresh from its own folder.
        request.timeoutMilliseconds = 60000;
        return request;
    }
};

TEST_F(PublishedPageRuffle, ThePageBesideAPublishedMoviePlaysItFromItsFolderAlone)
{
    // The worked example of the page's own tests, beside its movie.
    CScratchDir golden;
    {
        const auto bytes = ClipMovie();
        std::ofstream(golden / "clip.swf", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto root = std::make_shared<CLuDocRoot>();
        root->Set(NPropId::ip_BackColor, 0x05CD12);
        root->Set(NPropId::ip_PageSize_X, 550);
        root->Set(NPropId::ip_PageSize_Y, 400);
        std::vector<wxString> warnings;
        CreateHTML(*root, (golden / "clip.swf").string(), [&](const wxString& w) { warnings.push_back(w); });
        ASSERT_TRUE(warnings.empty()) << warnings[0];
    }

    // A document on a blue page with a yellow rectangle, published as the Publish command does
    // it: the movie, its page and Ruffle's folder in a folder of their own ("my show" asks for
    // its address to be encoded).
    CScratchDir published;
    {
        CQuilloDocument document;
        const auto root = document.GetDocRoot();
        root->SetSize(luwx::geom::CSizeI(320, 240));
        root->Set(NPropId::ip_BackColor, 0xFF0000);  // blue in the high byte
        root->Set(NPropId::ip_CreateHTML, true);
        auto rect = quillo_test::SolidRect(160, 120, 100, 80, int(0xFF00FFFFu));  // yellow
        root->GetPageAt(0)->PushBackItem(rect);
        SSwfPublishSeams seams;
        seams.askPath = [&](wxWindow*, const wxString&, const wxString&) {
            return wxString((published / "my show.swf").string());
        };
        std::vector<wxString> warnings;
        seams.warn = [&](const wxString& text) { warnings.push_back(text); };
        seams.publish = [](const wxString& path, const std::shared_ptr<CLuDocRoot>& root, int target, int flags,
                           wxWindow*) {
            return CSwfPublish(-1, -1, nullptr).Publish(path, root, root, target, flags, nullptr);
        };
        DoSwfPublish(document, 0, seams);
        ASSERT_TRUE(warnings.empty()) << warnings[0];
        ASSERT_TRUE(fs::exists(published / "my show.html"));
        ASSERT_TRUE(fs::exists(published / "ruffle" / "ruffle.js"));
    }

    CRuffleBatch batch;
    batch.Add(Served("golden page", golden.Path(), "clip.swf"));
    batch.Add(Served("published page", published.Path(), "my show.swf"));
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), 2u);
    for (const auto& result : results) {
        ASSERT_TRUE(result.Ok()) << result.Report();
        ASSERT_TRUE(result.metadata);
    }
    // The movies start inside the body's margin of 8 pixels.
    const SMovieResult& clip = results[0];
    EXPECT_EQ(clip.metadata->width, 550);
    EXPECT_TRUE(PixelNear(clip.frame, 8 + 20, 8 + 20, {0x12, 0xCD, 0x05}, 8));
    EXPECT_TRUE(PixelNear(clip.frame, 8 + 150, 8 + 130, {255, 0, 0}, 8));
    EXPECT_TRUE(PixelNear(clip.frame, 8 + 210, 8 + 130, {0x12, 0xCD, 0x05}, 8));
    const SMovieResult& show = results[1];
    EXPECT_EQ(show.metadata->width, 320);
    EXPECT_TRUE(PixelNear(show.frame, 8 + 20, 8 + 20, {0, 0, 255}, 8));
    EXPECT_TRUE(PixelNear(show.frame, 8 + 160, 8 + 120, {255, 255, 0}, 8));
    EXPECT_TRUE(PixelNear(show.frame, 8 + 160, 8 + 200, {0, 0, 255}, 8));
}

}  // namespace
