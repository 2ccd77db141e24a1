// The page written beside a published movie, with the folder "ruffle" written beside it, plays
// its movie when that folder is served as it stands by a web server: Ruffle, loaded from the
// folder itself, takes the place of the page's plug-in element, and the page asks for nothing
// outside the folder.

#include "publish/html/HtmlPage.h"
#include "publish/preview/PreviewScheme.h"
#include "publish/movie/SwfPublish.h"
#include "publish/movie/SwfPublishCommand.h"
#include "resources/LocDependString.h"

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuLetter.h"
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
#include <memory>
#include <sstream>

using namespace quillo_test;
namespace S = NLocDependString;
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

    // Publishes the document for its own target as the Publish command does, the page and
    // Ruffle's folder beside the movie.
    static void PublishWithPage(CQuilloDocument& document, const fs::path& movie)
    {
        document.GetDocRoot()->Set(NPropId::ip_CreateHTML, true);
        SSwfPublishSeams seams;
        seams.askPath = [&](wxWindow*, const wxString&, const wxString&) { return wxString(movie.string()); };
        std::vector<wxString> warnings;
        seams.warn = [&](const wxString& text) { warnings.push_back(text); };
        seams.publish = [](const wxString& path, const std::shared_ptr<CLuDocRoot>& root, int target, int flags,
                           wxWindow*) {
            return CSwfPublish(-1, -1, nullptr).Publish(path, root, root, target, flags, nullptr);
        };
        DoSwfPublish(document, 0, seams);
        ASSERT_TRUE(warnings.empty()) << warnings[0];
        ASSERT_TRUE(fs::exists(fs::path(movie).replace_extension(".html")));
        ASSERT_TRUE(fs::exists(movie.parent_path() / "ruffle" / "ruffle.js"));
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
        root->Set(NPropId::ip_BackColor, 0xFF0000);                               // blue in the high byte
        auto rect = quillo_test::SolidRect(160, 120, 100, 80, int(0xFF00FFFFu));  // yellow
        root->GetPageAt(0)->PushBackItem(rect);
        ASSERT_NO_FATAL_FAILURE(PublishWithPage(document, published / "my show.swf"));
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

// The dark pixels of the page's picture inside a box of the stage (the movie starts inside the
// body's margin of 8 pixels).
int DarkPixels(const CFrameImage& frame, int x, int y, int width, int height)
{
    int dark = 0;
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < x + width; ++px) {
            const SRgb c = frame.At(8 + px, 8 + py);
            dark += c.r < 96 && c.g < 96 && c.b < 96;
        }
    return dark;
}

TEST_F(PublishedPageRuffle, TheAddressAndTheMessageShowTheValuesThePageGivesThemAtEveryTarget)
{
    // A white page with an address item over a message item, published for each player version
    // with the two values added to the page as the manual says: a FlashVars parameter in the
    // OBJECT tag and its attribute in the EMBED tag.
    const std::string values = "_atena=MMMMMMMM&_message=WWWWWWWW";
    struct SCase {
        int index;  // the player choice of New Document
        const char* name;
    };
    const SCase cases[] = {{0, "player 9"}, {1, "player 8"}, {2, "player 7"},
                           {3, "lite 2.1"}, {4, "lite 2.0"}, {5, "lite 1.1"}};
    std::vector<std::unique_ptr<CScratchDir>> folders;
    CRuffleBatch batch;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        folders.push_back(std::make_unique<CScratchDir>());
        const fs::path folder = folders.back()->Path();
        CQuilloDocument document;
        const auto root = document.GetDocRoot();
        root->SetSize(luwx::geom::CSizeI(320, 240));
        root->Set(NPropId::ip_BackColor, 0xFFFFFF);
        root->Set(NPropId::ip_FlashVersion, c.index);
        for (const auto& [variable, y] : {std::pair{S::rs_varname_atena, 40}, std::pair{S::rs_varname_message, 140}}) {
            auto field = CLuDynamicTextItem::New();
            field->Set(NPropId::ip_DynVarName, wxString(variable));
            field->GetLetter()->Set(NPropId::ip_LetterFontName, wxString("DejaVu Sans"));
            field->GetLetter()->Set(NPropId::ip_LetterFontHeight, 20);
            field->Set(NPropId::ip_SizeF_X, 200.0);
            field->Set(NPropId::ip_SizeF_Y, 40.0);
            field->Set(NPropId::ip_PositionF_X, 160.0);
            field->Set(NPropId::ip_PositionF_Y, double(y));
            root->GetPageAt(0)->PushBackItem(field);
        }
        root->NotifyDocRoot();
        ASSERT_NO_FATAL_FAILURE(PublishWithPage(document, folder / "card.swf"));

        std::ostringstream read;
        read << std::ifstream(folder / "card.html").rdbuf();
        std::string page = read.str();
        const auto object = page.find("<PARAM NAME='movie'");
        const auto embed = page.find("<EMBED ");
        ASSERT_NE(object, std::string::npos);
        ASSERT_NE(embed, std::string::npos);
        page.insert(embed + 7, "flashvars='" + values + "' ");
        page.insert(object, "<param name='FlashVars' value='" + values + "'>\n");
        std::ofstream(folder / "card.html", std::ios::trunc) << page;
        batch.Add(Served(c.name, folder, "card.swf"));
    }
    const auto results = batch.Run();
    ASSERT_EQ(results.size(), std::size(cases));
    for (const SMovieResult& result : results) {
        SCOPED_TRACE(result.name);
        ASSERT_TRUE(result.metadata) << result.Report();
        EXPECT_TRUE(result.panic.empty()) << result.panic;
        // Each field shows its eight wide letters to the right of its position; the space
        // between the fields stays white.
        EXPECT_GT(DarkPixels(result.frame, 160, 30, 150, 60), 40);
        EXPECT_GT(DarkPixels(result.frame, 160, 130, 150, 60), 40);
        EXPECT_EQ(DarkPixels(result.frame, 0, 95, 300, 30), 0);
    }
}

}  // namespace
