// Generated actions played in Ruffle: item clicks and key presses at the targets with buttons
// and with clip events, a loading page and a clip's button as SWF 4, and text fields fitted
// into their boxes.

#include "ActionListing.h"
#include "WriterTestKit.h"

#include "support/ItemKit.h"
#include "support/SwfPublishFake.h"
#include "swfwriters/ASCompiler.h"
#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfButton.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfText.h"

#include "model/owners/LuLibrarySymbols.h"
#include "model/store/PropId.h"
#include "model/units/ScriptUnitObj.h"
#include "swfkit/DefineButton.h"
#include "swfplayer/RuffleBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

using namespace NSwfKit;
using namespace NPropId;
using namespace NScriptUnitObj;
using namespace quillo_test;
using namespace swfwriters_test;

namespace {

// Page ids 1000, 1001, ... are pages 0, 1, ...
class CPages : public ILuPageTitleLookup {
public:
    int PageIndexFromPageId(int pageId) const override { return pageId - 1000; }
    wxString GetPageTitleAt(int) const override { return wxString(); }
};

// A 400 x 300 pixel movie on white, as the publisher starts one.
std::unique_ptr<luSwfMovie> NewMovie(int target)
{
    auto movie = std::make_unique<luSwfMovie>(false, false, 0, target);
    movie->SetFrameSize(400 * 20, 300 * 20);
    StartMovie(*movie);
    return movie;
}

void Label(luSwfMovie& movie, int frame, const std::string& label)
{
    movie.Frame(frame)->AddObject(std::make_shared<luSwfNoShape>(std::make_shared<CFrameLabel>(label)), frame);
}

void Script(luSwfMovie& movie, int frame, const wxString& text)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(movie.CompileScript(text, bytes)) << text;
    movie.Frame(frame)->AddObject(std::make_shared<luSwfNoShape>(std::make_shared<CDoAction>(bytes)), frame);
}

std::shared_ptr<luSwfRectangle> Box(int x, int y, int width, int height)
{
    auto box = std::make_shared<luSwfRectangle>(x * 20, y * 20, (x + width) * 20, (y + height) * 20);
    box->SetSolidFill(SColor{40, 90, 200, 255});
    return box;
}

// Page 0 at frame 0 with two items of 100 x 100 pixels: at (20, 20) a release action going to
// page 1, at (200, 20) a press and a release action that trace. Page 1 (frame 1) traces its
// label and stops. Items carry clip events from target code 50, else they are buttons.
std::vector<uint8_t> ItemsMovie(int target)
{
    auto movie = NewMovie(target);
    const CPages pages;
    Label(*movie, 0, "_page0");
    const auto item = [&](int x, const LuScriptUnitVector& units, uint16_t depth) {
        auto clip = std::make_shared<luSwfOneFrameClip>();
        auto placement = std::make_shared<CShapeModify>(Box(x, 20, 100, 100));
        clip->AddShape(placement);
        std::shared_ptr<luSwfShape> placed = clip;
        if (target < 50)
            placed = std::make_shared<luSwfActionButton>(clip);
        placed->CreateClipEvent(*movie, 0, pages, units);
        placed->SetDepth(depth);
        movie->Frame(0)->AddObject(placed, 0);
    };
    item(20, {ScriptUnit(et_MouseRelease, ea_AbsolutePage, 1001)}, 1);
    item(200,
         {ScriptUnit(et_MouseRelease, ea_UserScript, 0, "trace(\"release\")"),
          ScriptUnit(et_MousePress, ea_UserScript, 0, "trace(\"press\")")},
         2);
    Label(*movie, 1, "_page1");
    Script(*movie, 1, "trace(\"_page1\"); stop();");
    EXPECT_TRUE(movie->GetNotices().empty());
    return movie->WriteMovieBytes();
}

// One page of one frame whose key action for "A" traces; the holder is removed in frame 1.
std::vector<uint8_t> KeyMovie(int target)
{
    auto movie = NewMovie(target);
    movie->nextHolderDepth = 50;
    ASCompiler(target).CreatePageAction(*movie, 0, CPages(),
                                        {ScriptUnit(et_KeyPress, ea_UserScript, 0, "trace(\"key a\")", 'A')}, 1);
    Script(*movie, 1, "stop();");
    EXPECT_TRUE(movie->GetNotices().empty());
    return movie->WriteMovieBytes();
}

// Every action list among the records holds only what an SWF 4 player knows.
void ExpectSwf4Actions(const TSwfRecords& records, const std::string& what)
{
    for (const auto& action : RecordsOf<CDoAction>(records))
        EXPECT_EQ(BeyondSwf4(ListActions(action->Actions())), "") << what;
    for (const auto& button : RecordsOf<CDefineButton2>(records))
        for (const SButtonCondAction& action : button->Actions())
            EXPECT_EQ(BeyondSwf4(ListActions(action.actions)), "") << what;
}

// The loading page of a real publish as SWF 4: its progress bar and its three frame scripts in
// frames 1 to 3 of a four-frame page, then page 1 at frame 4, which traces.
std::vector<uint8_t> LoadingPageMovie()
{
    auto movie = NewMovie(11);
    const std::string tabs(10, '\t');
    const LuScriptUnitVector units = {
        ScriptUnit(et_Frame, ea_UserScript, 0, "if (_framesloaded>=_totalframes) { gotoAndPlay(\"_root._page1\"); }",
                   1),
        ScriptUnit(et_Frame, ea_UserScript, 0,
                   "if (_framesloaded>=_totalframes){gotoAndPlay(5);} " + tabs +
                       "_loadper = Math.round ((_framesloaded/_totalframes)*100); " + tabs +
                       "_root._progitem._xscale=_loadper;" + tabs,
                   2),
        ScriptUnit(et_Frame, ea_UserScript, 0, "_root.gotoAndPlay(3);", 3),
    };
    Label(*movie, 0, "_page0");
    // The progress bar the second script scales.
    auto bar = std::make_shared<luSwfNoShapeClip>();
    bar->SetName("_progitem");
    movie->Frame(0)->AddObject(bar, 0);
    ASCompiler(11).CreatePageAction(*movie, 0, CPages(), units, 4);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(RecordsOf<CDoAction>(movie->Frame(frame)->Records()).size(), 1u) << frame;
        ExpectSwf4Actions(movie->Frame(frame)->Records(), "loading page frame " + std::to_string(frame));
    }
    Label(*movie, 4, "_page1");
    Script(*movie, 4, "trace(\"_page1\"); stop();");
    EXPECT_TRUE(movie->GetNotices().empty());
    return movie->WriteMovieBytes();
}

// A movie clip of SWF 4 holding a button over (100, 50) - (300, 200) whose release traces.
std::vector<uint8_t> ClipButtonMovie()
{
    auto movie = NewMovie(11);
    auto button = std::make_shared<luSwfActionButton>(Box(100, 50, 200, 150));
    button->CreateClipEvent(*movie, 0, CPages(),
                            {ScriptUnit(et_MouseRelease, ea_UserScript, 0, "trace(\"clip button\")")});
    EXPECT_EQ(button->ButtonEvents().size(), 1u);
    CSwfPublishFake fake;
    fake.nestedFrames = {{button}};
    const CInstalledPublishFake installed(fake);
    auto clip = std::make_shared<luSwfMovieClip>(400 * 20, 300 * 20, nullptr, CLuMovieClip::New());
    movie->Frame(0)->AddObject(clip, 0);
    ExpectSwf4Actions(movie->Frame(0)->Records(), "clip with a button");
    return movie->WriteMovieBytes();
}

struct SFitted {
    double xscale = 0, yscale = 0, width = 0, height = 0;
};

// Two text fields bound to v, set to "Hello" by the first action of the frame, fitted into a
// box of 200 x 60 pixels at (20, 20) (its height limits) and one of 100 x 120 at (20, 150) (its
// width limits). A last action traces each field's scales and size.
std::vector<uint8_t> FittedTextMovie()
{
    auto movie = NewMovie(80);
    Script(*movie, 0, "v = \"Hello\";");
    auto font = std::make_shared<luSwfFont>("Sans", 12, false, false, true);
    std::vector<wxString> names;
    const auto field = [&](int x, int y, double width, double height) {
        auto text = std::make_shared<luSwfDynamicText>(0, 0, 2000, 400, font);
        text->SetVariable("v");
        text->boundWidth = width;
        text->boundHeight = height;
        auto clip = std::make_shared<luSwfOneFrameDynClip>();
        clip->AddShape(std::make_shared<CShapeModify>(text));
        const float matrix[9] = {1, 0, float(x * 20), 0, 1, float(y * 20), 0, 0, 1};
        clip->SetMatrix(matrix);
        clip->SetDepth(static_cast<uint16_t>(names.size() + 1));
        movie->Frame(0)->AddObject(clip, 0);
        names.push_back(wxString::Format("movie%d", clip->GetCharacterId()));
    };
    field(20, 20, 200, 60);
    field(20, 150, 100, 120);
    wxString report;
    for (const wxString& name : names) {
        const wxString f = "this." + name + ".txtfield";
        report += "trace(" + f + "._xscale + \" \" + " + f + "._yscale + \" \" + " + f + "._width + \" \" + " + f +
                  "._height);";
    }
    Script(*movie, 0, report);
    EXPECT_TRUE(movie->GetNotices().empty());
    return movie->WriteMovieBytes();
}

SFitted ParseFitted(const std::string& line)
{
    SFitted f;
    std::istringstream in(line);
    in >> f.xscale >> f.yscale >> f.width >> f.height;
    return f;
}

// The box around the dark pixels inside a region: left, top, right, bottom (inclusive); all -1
// when there are none.
std::array<int, 4> InkBox(const CFrameImage& image, int x0, int y0, int x1, int y1)
{
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const SRgb c = image.At(x, y);
            if (c.r > 128 || c.g > 128 || c.b > 128)
                continue;
            if (box[0] < 0 || x < box[0])
                box[0] = x;
            if (box[1] < 0 || y < box[1])
                box[1] = y;
            box[2] = std::max(box[2], x);
            box[3] = std::max(box[3], y);
        }
    return box;
}

}  // namespace

TEST(SwfScriptsRuffle, GeneratedActionsRunInRuffle)
{
    CRuffleBatch batch;
    for (const int target : {21, 80}) {
        // Release actions fire on the press; press records come first.
        SMovieRequest items("items at " + std::to_string(target), ItemsMovie(target), 0);
        items.clicks.push_back({250, 70, "release"});
        items.clicks.push_back({70, 70, "_page1"});
        batch.Add(items);
        SMovieRequest keys("key holder at " + std::to_string(target), KeyMovie(target), 0);
        keys.clicks.push_back({390, 290, "key a", 3, "a"});
        batch.Add(keys);
    }
    batch.Add({"loading page, SWF 4", LoadingPageMovie()});
    SMovieRequest clipButton("button in a clip, SWF 4", ClipButtonMovie());
    clipButton.clicks.push_back({200, 125, "clip button"});
    batch.Add(clipButton);
    batch.Add({"fitted text fields", FittedTextMovie()});

    const std::vector<SMovieResult> results = batch.Run();
    ASSERT_EQ(results.size(), 7u);
    for (const SMovieResult& result : results)
        EXPECT_TRUE(result.Ok()) << result.name << "\n" << result.Report();
    for (const size_t i : {0u, 2u})
        EXPECT_EQ(results[i].traces, (std::vector<std::string>{"press", "release", "_page1"})) << results[i].name;
    for (const size_t i : {1u, 3u})
        EXPECT_EQ(results[i].traces, std::vector<std::string>{"key a"}) << results[i].name;
    EXPECT_EQ(results[4].traces, std::vector<std::string>{"_page1"});
    ASSERT_TRUE(results[4].metadata);
    EXPECT_EQ(results[4].metadata->swfVersion, 4);
    EXPECT_EQ(results[5].traces, std::vector<std::string>{"clip button"});
    EXPECT_EQ(results[5].metadata->swfVersion, 4);

    // The fitted fields: the tall box's height and the wide box's width are filled, with equal
    // scales on both axes, and the letters grow with the scales.
    const SMovieResult& fitted = results[6];
    ASSERT_EQ(fitted.traces.size(), 2u) << fitted.Report();
    const SFitted tall = ParseFitted(fitted.traces[0]);
    const SFitted wide = ParseFitted(fitted.traces[1]);
    EXPECT_NEAR(tall.xscale, tall.yscale, 0.01 * tall.yscale) << fitted.traces[0];
    EXPECT_NEAR(wide.xscale, wide.yscale, 0.01 * wide.yscale) << fitted.traces[1];
    EXPECT_NEAR(tall.height, 60, 1) << fitted.traces[0];
    EXPECT_LE(tall.width, 200) << fitted.traces[0];
    EXPECT_NEAR(wide.width, 100, 1) << fitted.traces[1];
    EXPECT_LE(wide.height, 120) << fitted.traces[1];
    const std::array<int, 4> tallInk = InkBox(fitted.frame, 0, 0, 400, 140);
    const std::array<int, 4> wideInk = InkBox(fitted.frame, 0, 140, 400, 300);
    ASSERT_GE(tallInk[0], 0) << "no letters in the tall box";
    ASSERT_GE(wideInk[0], 0) << "no letters in the wide box";
    // Inside their boxes (a pixel of anti-aliasing either way).
    EXPECT_GE(tallInk[0], 19);
    EXPECT_GE(tallInk[1], 19);
    EXPECT_LE(tallInk[2], 20 + tall.width + 1);
    EXPECT_LE(tallInk[3], 20 + tall.height + 1);
    EXPECT_GE(wideInk[1], 149);
    EXPECT_LE(wideInk[2], 20 + wide.width + 1);
    const double inkWidthRatio = double(tallInk[2] - tallInk[0] + 1) / (wideInk[2] - wideInk[0] + 1);
    const double inkHeightRatio = double(tallInk[3] - tallInk[1] + 1) / (wideInk[3] - wideInk[1] + 1);
    EXPECT_NEAR(inkWidthRatio, tall.xscale / wide.xscale, 0.1 * tall.xscale / wide.xscale);
    EXPECT_NEAR(inkHeightRatio, tall.yscale / wide.yscale, 0.1 * tall.yscale / wide.yscale);
}
