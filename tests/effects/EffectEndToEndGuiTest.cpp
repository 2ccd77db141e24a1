// Text drawn through a module's effect by the composer: the movie's frame shows what the effect
// made of the letters, the editing view shows them plainly, and nonsense answers harm nothing else.

#include "composer/BuildContext.h"
#include "composer/ComposeKit.h"
#include "composer/PageImage.h"
#include "effects/EffectLookup.h"
#include "effects/LUEffectManager.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/units/LuSfxUnit.h"
#include "support/GuiTestKit.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

using namespace NImageBuilder;
using namespace NPropId;
using luwx::geom::CSizeF;
using quillo_test::SComposePage;

namespace {

namespace fs = std::filesystem;

// Records every call and answers as module A's effect 1 does.
class CRecordingEffect : public wxLUEffect {
public:
    static constexpr int kId = 900;
    explicit CRecordingEffect(wxLUEffect* inner) : m_inner(inner) {}

    mutable std::vector<std::tuple<int, int, int>> calls;  // phase, letter index, letter count

    const wchar_t* GetName() const override { return L"Recording"; }
    std::int32_t GetID() const override { return kId; }
    const std::int32_t* GetPropertyIDs() const override { return m_inner->GetPropertyIDs(); }
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override
    {
        calls.emplace_back(p.phase, p.letterIndex, p.letterCount);
        return m_inner->GetRecipe(p, recipes);
    }
    int GetEffectType() const override { return et_Emphasis; }
    int GetEffectCategory() const override { return 3; }
    bool GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const override
    {
        return false;
    }
    void GetSfxWizInfo(NSfxWizInfo::SWizard&, bool) const override {}

private:
    wxLUEffect* m_inner;
};

// A 300 x 100 white page with "abc" in black at (60, 50), letters 20 pixels apart, under an
// effect unit of frames 0 to 9; the process-wide host holds module A, the garbage module and
// the recording effect.
class EffectEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(TESTFX_A, m_folder / "a.luefc");
        fs::copy_file(TESTFX_GARBAGE, m_folder / "garbage.luefc");
        auto manager = std::make_shared<wxLUEffectManager>();
        manager->SetEffectInfo(m_folder.Path().wstring().c_str());
        m_recording = std::make_unique<CRecordingEffect>(manager->GetEffect(1));
        ASSERT_TRUE(manager->AddInProcessEffect(m_recording.get()));
        installedManager.emplace(manager);
        NEffectHost::InstallEffectLookup();

        text->Set(ip_PositionF_X, 60.0);
        text->Set(ip_PositionF_Y, 50.0);
        text->Set(ip_OrgSizeF_X, 60.0);
        text->Set(ip_SizeF_X, 60.0);
        text->Set(ip_OrgSizeF_Y, 30.0);
        text->Set(ip_SizeF_Y, 30.0);
        const wxString letters = "abc";
        for (std::size_t i = 0; i < letters.length(); ++i) {
            auto letter = CLuLetter::New();
            letter->Set(ip_LetterCharCode, int(letters[i].GetValue()));
            letter->Set(ip_LetterFontName, wxString("DejaVu Sans"));
            letter->Set(ip_LetterFontHeight, 24);
            letter->Set(ip_PositionF_X, -30.0 + 20.0 * i);
            letter->Set(ip_PositionF_Y, -15.0);
            text->PushBackLetter(letter);
        }
        text->SetFrameCount(30);
        unit->SetFrameCount(10);
        text->InsertSfxUnitAt(0, unit);
        unit->SetStart(0);
        page.Add(text);
    }

    wxImage Frame()
    {
        CFrameRenderer renderer;
        return renderer.RenderFrame(page.root, page.root, page.page, 0, kSize);
    }

    wxImage View() { return GetPageImage(page.root, page.root, page.page, CSizeF(300, 100), wxRealPoint(0, 0), false); }

    const wxSize kSize{300, 100};
    quillo_test::CScratchDir m_folder;
    std::unique_ptr<CRecordingEffect> m_recording;
    SComposePage page{300, 100};
    // Released before the recording effect the manager hands out.
    const NLuEffectLookup::CScopedEffectLookup restoreLookup{nullptr};
    std::optional<NEffectHost::CScopedEffectManager> installedManager;
    std::shared_ptr<CLuTextItem> text = CLuTextItem::New();
    std::shared_ptr<CLuSfxUnit> unit = CLuSfxUnit::New();
};

bool Ink(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
}

// The first and last column of each run of columns holding ink, left to right.
std::vector<std::pair<int, int>> InkRuns(const wxImage& image)
{
    std::vector<std::pair<int, int>> runs;
    bool inside = false;
    for (int x = 0; x < image.GetWidth(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.GetHeight() && !ink; ++y)
            ink = Ink(image, x, y);
        if (ink && !inside)
            runs.emplace_back(x, x);
        if (ink)
            runs.back().second = x;
        inside = ink;
    }
    return runs;
}

}  // namespace

TEST_F(EffectEndToEnd, TheMovieShowsEachLetterMovedByItsIndexWhileTheEditingViewShowsThemPlainly)
{
    unit->SetSfxID(1);
    const wxImage frame = Frame();
    const wxImage view = View();
    ASSERT_TRUE(frame.IsOk() && view.IsOk());
    frame.SaveFile(quillo_test::ScreenshotPath("effect-moved-letters.png"), wxBITMAP_TYPE_PNG);
    view.SaveFile(quillo_test::ScreenshotPath("effect-plain-letters.png"), wxBITMAP_TYPE_PNG);
    const auto plain = InkRuns(view);
    const auto moved = InkRuns(frame);
    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(moved.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Plainly each letter sits in its own 20-pixel cell; moved, 10 pixels further per index.
        EXPECT_GE(plain[i].first, 30 + 20 * i - 1);
        EXPECT_LE(plain[i].second, 50 + 20 * i + 1);
        EXPECT_NEAR(moved[i].first, plain[i].first + 10 * i, 1);
        EXPECT_NEAR(moved[i].second, plain[i].second + 10 * i, 1);
    }
}

TEST_F(EffectEndToEnd, AsksTheEffectOnceBeforeOncePerLetterAndOnceAfter)
{
    unit->SetSfxID(CRecordingEffect::kId);
    const wxImage frame = Frame();
    ASSERT_TRUE(frame.IsOk());
    const std::vector<std::tuple<int, int, int>> expected = {{-1, -1, 0}, {0, 0, 3}, {0, 1, 3}, {0, 2, 3}, {1, -1, 0}};
    EXPECT_EQ(m_recording->calls, expected);
    EXPECT_TRUE(View().IsOk());
    EXPECT_EQ(m_recording->calls.size(), 5u) << "the editing view asks nothing";
}

TEST_F(EffectEndToEnd, NonsenseAnswersLeaveThePagesOtherItemsAsTheyWere)
{
    page.Add(page.Rect("left", 10, 10, 20, 80, 0x0000FF));
    page.Add(page.Rect("right", 250, 10, 40, 40, 0x00FF00));
    unit->SetSfxID(0);
    const wxImage before = Frame();
    unit->SetSfxID(6);
    const wxImage after = Frame();
    ASSERT_TRUE(before.IsOk() && after.IsOk());
    after.SaveFile(quillo_test::ScreenshotPath("effect-garbage.png"), wxBITMAP_TYPE_PNG);
    // Everything outside the text's stretch of the page is as before, pixel for pixel.
    for (int y = 0; y < kSize.y; ++y)
        for (int x = 0; x < kSize.x; ++x) {
            if (x >= 25 && x < 235)
                continue;
            ASSERT_EQ(std::make_tuple(before.GetRed(x, y), before.GetGreen(x, y), before.GetBlue(x, y)),
                      std::make_tuple(after.GetRed(x, y), after.GetGreen(x, y), after.GetBlue(x, y)))
                << x << ", " << y;
        }
    // The two rectangles are drawn at all: red on the left, green on the right.
    EXPECT_EQ(std::make_tuple(after.GetRed(5, 30), after.GetGreen(5, 30)), std::make_tuple(255, 0));
    EXPECT_EQ(std::make_tuple(after.GetRed(250, 15), after.GetGreen(250, 15)), std::make_tuple(0, 255));
}

namespace {

// The process-wide host scanning the executable's folder, where vibfx offers the shades, for
// one test's lifetime.
struct SShippedEffects {
    SShippedEffects()
    {
        NEffectHost::UseEffectFolder(QUILLO_EXECUTABLE_DIR);
        NEffectHost::InstallEffectLookup();
    }
    // Declared before the constructor runs, so they put back what was installed before it.
    const NLuEffectLookup::CScopedEffectLookup restoreLookup{nullptr};
    const NEffectHost::CScopedEffectManager restoreManager{nullptr};
};

// A 300 x 200 white page with a red 100 x 50 rectangle centred at (150, 100) under the effect
// for 1000 frames, drawn by the movie's frame renderer at the given frame.
wxImage ShadedFrame(std::int32_t effectId, const wchar_t* name, int frame)
{
    SComposePage page(300, 200);
    auto rect = page.Add(page.Rect("shaded", 150, 100, 100, 50, 0x0000FF));
    rect->SetFrameCount(1000);
    auto unit = CLuSfxUnit::New();
    unit->SetFrameCount(1000);
    rect->InsertSfxUnitAt(0, unit);
    unit->SetStart(0);
    unit->SetSfxID(effectId);
    EXPECT_EQ(std::wstring(NEffectHost::GetEffectManager().GetEffectName(unit->GetSfxID())), name);
    CFrameRenderer renderer;
    return renderer.RenderFrame(page.root, page.root, page.page, frame, wxSize(300, 200));
}

bool Red(const wxImage& frame, int x, int y)
{
    return frame.GetRed(x, y) > 192 && frame.GetGreen(x, y) < 64;
}

bool White(const wxImage& frame, int x, int y)
{
    return frame.GetRed(x, y) > 192 && frame.GetGreen(x, y) > 192;
}

}  // namespace

TEST(ShippedEffectEndToEnd, AShadeHalfWayOverARectangleShowsItsSolidBandAndStripesWhereTheItemsFramePutsThem)
{
    const SShippedEffects effects;
    // "Shade in from the right" at time 0.707, where the sweep is half way: in the effect's
    // frame the solid band covers u > 0.43 (u from -0.5 to 0.5 across the item) and stripe i < 7
    // a band of width (i + 0.5) / 53.2 around u = i/7 - 0.5. A whole item's frame is upright,
    // its u = -0.5 on the item's left edge, so on the page x = 150 + 100 u.
    const wxImage frame = ShadedFrame(0x46552F12, L"Shade in from the right", 707);
    ASSERT_TRUE(frame.IsOk());
    frame.SaveFile(quillo_test::ScreenshotPath("effect-shade-half-way.png"), wxBITMAP_TYPE_PNG);
    const struct {
        int x;
        bool shown;
        const char* what;
    } columns[] = {
        {209, false, "right of the item"}, {197, true, "the solid band"},
        {185, true, "stripe 6"},           {178, false, "between stripes 6 and 5"},
        {171, true, "stripe 5"},           {164, false, "between stripes 5 and 4"},
        {157, true, "stripe 4"},           {149, false, "the middle, between stripes 4 and 3"},
        {142, true, "stripe 3"},           {135, false, "between stripes 3 and 2"},
        {128, true, "stripe 2"},           {121, false, "between stripes 2 and 1"},
        {114, true, "stripe 1"},           {107, false, "between stripes 1 and 0"},
        {94, false, "left of the item"},
    };
    for (const auto& c : columns)
        for (int y : {80, 100, 120})
            EXPECT_TRUE(c.shown ? Red(frame, c.x, y) : White(frame, c.x, y))
                << c.what << " at (" << c.x << ", " << y << ")";
    for (int y : {70, 130})  // above and below the item
        EXPECT_TRUE(White(frame, 197, y)) << y;
}

// Each shade, half way through its sweep on the 100 x 50 rectangle (x 100..200, y 75..125):
// the side its name gives is the one already solid while the shade comes in, and the one still
// solid while it goes out; near the other side lies the clear gap between the first two
// stripes (u or v between -0.49 and -0.38 in the effect's frame).
TEST(ShippedEffectEndToEnd, EveryShadeSweepsFromTheSideItsNameGives)
{
    const SShippedEffects effects;
    const struct {
        std::int32_t id;
        const wchar_t* name;
        int frame;
        bool across;  // the sweep runs along x (points vary in x, checked down y)
        int solid, clear;
    } shades[] = {
        {0x46552F12, L"Shade in from the right", 707, true, 197, 107},
        {0x46552F17, L"Shade out to the right", 293, true, 197, 107},
        {0x46552F13, L"Shade in from the left", 707, true, 102, 192},
        {0x46552F18, L"Shade out to the left", 293, true, 102, 192},
        {0x46552F11, L"Shade in downward", 707, false, 77, 122},
        {0x46552F19, L"Shade out downward", 293, false, 123, 78},
        {0x46552F14, L"Shade in upward", 707, false, 123, 78},
        {0x46552F16, L"Shade out upward", 293, false, 77, 122},
    };
    for (const auto& s : shades) {
        SCOPED_TRACE(wxString(s.name).ToStdString());
        const wxImage frame = ShadedFrame(s.id, s.name, s.frame);
        ASSERT_TRUE(frame.IsOk());
        for (int along : s.across ? std::vector<int>{80, 100, 120} : std::vector<int>{110, 150, 190}) {
            const int sx = s.across ? s.solid : along, sy = s.across ? along : s.solid;
            const int cx = s.across ? s.clear : along, cy = s.across ? along : s.clear;
            EXPECT_TRUE(Red(frame, sx, sy)) << "solid at (" << sx << ", " << sy << ")";
            EXPECT_TRUE(White(frame, cx, cy)) << "clear at (" << cx << ", " << cy << ")";
        }
    }
}
