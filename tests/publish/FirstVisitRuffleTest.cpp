// The page written beside a published movie, opened by a first-time visitor in Chromium with the
// browser's own autoplay rules: the first click reaches the movie, and lets its sound start.

#include "PageTurnMovie.h"

#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "publish/html/HtmlPage.h"
#include "publish/preview/PreviewScheme.h"
#include "support/StartAfresh.h"
#include "support/TestPaths.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace quillo_test;
namespace fs = std::filesystem;

namespace {

class FirstVisit : public testing::Test {
protected:
    static void SetUpTestSuite() { StartToolkitOnce(); }
    void SetUp() override
    {
        ASSERT_TRUE(NPreviewScheme::RuffleFilesPresent(NPreviewScheme::RuffleFolder())) << "npm ci has not run";
    }
    const NPreviewScheme::CScopedRuffleFolder ruffle{(SourceDir() / "node_modules" / "@ruffle-rs" / "ruffle").string()};
};

TEST_F(FirstVisit, OneClickOnTheButtonOfThePublishedPageTurnsThePageWithAndWithoutSound)
{
    struct SCase {
        const char* name;
        bool sound;
    };
    for (const SCase& c : {SCase{"silent", false}, SCase{"with sound", true}}) {
        SCOPED_TRACE(c.name);
        // The movie and its page as publishing writes them: the page, and Ruffle's folder, beside it.
        CScratchDir published;
        SPageTurnMovie shape;
        shape.sound = c.sound;
        const auto bytes = PageTurnMovie(shape);
        std::ofstream(published / "album.swf", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto root = std::make_shared<CLuDocRoot>();
        root->Set(NPropId::ip_BackColor, kFirstPage[0] | kFirstPage[1] << 8 | kFirstPage[2] << 16);  // red lowest
        root->Set(NPropId::ip_PageSize_X, shape.width);
        root->Set(NPropId::ip_PageSize_Y, shape.height);
        std::vector<wxString> warnings;
        CreateHTML(*root, (published / "album.swf").string(), [&](const wxString& w) { warnings.push_back(w); });
        ASSERT_TRUE(warnings.empty()) << warnings[0];

        // The movie starts inside the body's margin of 8 pixels; the click falls in the button's
        // middle, the probe on the stage beside the button.
        SFirstVisit visit;
        visit.folder = published.Path();
        visit.page = "album.html";
        visit.width = 600;
        visit.height = 400;
        visit.clickX = 8 + shape.buttonX + shape.buttonWidth / 2;
        visit.clickY = 8 + shape.buttonY + shape.buttonHeight / 2;
        visit.probeX = 8 + 30;
        visit.probeY = 8 + 30;
        visit.probe = {kSecondPage[0], kSecondPage[1], kSecondPage[2]};
        const SFirstVisitResult seen = VisitForTheFirstTime(visit);
        ASSERT_TRUE(seen.loaded) << seen.Report();
        EXPECT_TRUE(
            PixelNear(seen.before, visit.probeX, visit.probeY, {kFirstPage[0], kFirstPage[1], kFirstPage[2]}, 8))
            << "the first page is not shown as it is: " << seen.Report();
        // Before the click the browser keeps the sound back, as it does for a first visit.
        ASSERT_FALSE(seen.audioBefore.empty()) << seen.Report();
        EXPECT_NE(seen.audioBefore.front(), "running") << "not a first visit: " << seen.Report();
        EXPECT_FALSE(seen.overlayShown) << seen.Report();
        EXPECT_TRUE(seen.reached) << seen.Report();
        EXPECT_FALSE(seen.boxShown) << seen.Report();
        for (const auto& state : seen.audioAfter)
            EXPECT_EQ(state, "running") << seen.Report();
        EXPECT_TRUE(
            PixelNear(seen.after, visit.clickX, visit.clickY, {kSecondPage[0], kSecondPage[1], kSecondPage[2]}, 8))
            << seen.Report();
    }
}

}  // namespace
