// The animation dialogs on screen, driven with the display's own pointer (xdotool): picking a
// preset and its variant in the preset dialog, press-and-release and double-click on the
// preset buttons, the kind dialog's buttons, the motion dialog's "Up", and the remembered size.

#include "view/animation/AnimationDialog.h"
#include "view/animation/AnimationWizard.h"
#include "view/animation/MotionDialogs.h"

#include "AnimationHostKit.h"
#include "support/GuiTestKit.h"
#include "toolbox/ScopedConfig.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/mstream.h>
#include <wx/radiobox.h>

using namespace quillo_test;
using S = SAnimationSettingInfo;

namespace {

// Runs xdotool with the arguments and lets the toolkit handle what follows.
void Xdo(const std::string& arguments)
{
    ASSERT_EQ(std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()), 0) << arguments;
    PumpEvents(150);
}

std::string At(const wxPoint& point)
{
    return "mousemove --sync " + std::to_string(point.x) + " " + std::to_string(point.y);
}

wxPoint Middle(wxWindow* window)
{
    const wxRect area = window->GetScreenRect();
    return {area.x + area.width / 2, area.y + area.height / 2};
}

// The middle of the radio box's item, counted from the top of a one-column box whose items
// share the room under its title.
wxPoint RadioItem(wxRadioBox* box, int item)
{
    const wxRect area = box->GetScreenRect();
    const int title = 20;
    const int row = (area.height - title) / static_cast<int>(box->GetCount());
    return {area.x + 16, area.y + title + row * item + row / 2};
}

class AnimationDialogs : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        luwx::GetAppConfig()->DeleteGroup("/AniDlgPrefs");  // every dialog opens at 839 x 600
    }

    const CScopedThumbnailFolder thumbnails{QUILLO_THUMBNAILS_DIR};
};

}  // namespace

// "Add Animation" on a selected rectangle: Move, "Wavy to the side", "To the left". The preview
// becomes that variant's file; OK puts one motion into the saved file, at the rectangle's place
// + (-W/5, 0) with special move 1; undo gives the original bytes back.
TEST_F(AnimationDialogs, AWavyMoveToTheLeftChosenOnScreenIsSavedAndUndoneExactly)
{
    CTestAnimationHost host;
    auto item = PlaceItem(*host.fixture.FirstPage(), "A", 30);
    item->SetPos(luwx::geom::CPointF(100, 60));
    host.Select(item);
    const std::string original = ArchiveBytes(*host.fixture.Doc());

    wxString before, chosen, variant;
    CWhileModal act(
        [&](wxDialog* shown) {
            if (dynamic_cast<CAniWiz0Dlg*>(shown)) {
                Xdo(At(Middle(shown->FindWindow(S::type_Move))) + " click 1");
                return;
            }
            auto* dialog = dynamic_cast<CAnimationDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            PumpEvents(200);
            before = dialog->GetPreviewFile();
            wxWindow* wavy = dialog->FindWindow(S::FromId(0x8012)->GetIndex());
            ASSERT_NE(wavy, nullptr);
            Xdo(At(Middle(wavy)) + " click 1");
            chosen = dialog->GetPreviewFile();
            ASSERT_NE(dialog->GetRadioBox(), nullptr);
            Xdo(At(RadioItem(dialog->GetRadioBox(), 1)) + " click 1");
            variant = dialog->GetPreviewFile();
            PumpEvents(300);
            SaveScreenshot(dialog, "animation-presets-move.png");
            Xdo(At(Middle(dialog->FindWindow(wxID_OK))) + " click 1");
        },
        8000);
    OnCommandItemDynamicEffect(host, DefaultModalRunner(), false);
    EXPECT_EQ(act.opened.size(), 2u);
    EXPECT_TRUE(before.EndsWith("/0.gif")) << before;
    EXPECT_TRUE(chosen.EndsWith("/8012_00.gif")) << chosen;
    EXPECT_TRUE(variant.EndsWith("/8012_01.gif")) << variant;

    const std::string saved = ArchiveBytes(*host.fixture.Doc());
    CDocumentWithView reopened;
    wxMemoryInputStream in(saved.data(), saved.size());
    reopened.Doc()->ReadRoot(in);
    const auto moved = ItemAt(*reopened.FirstPage(), 0);
    ASSERT_EQ(moved->GetMoveUnitCount(), 1);
    EXPECT_EQ(moved->GetMoveUnitAt(0)->GetPos(), luwx::geom::CPointF(100 - 480 / 5, 60));
    EXPECT_EQ(moved->GetMoveUnitAt(0)->GetSpecialMoveId(), 1);

    ASSERT_TRUE(host.fixture.History().Undo());
    EXPECT_TRUE(SameBytes("undo", original, ArchiveBytes(*host.fixture.Doc())));
}

// A press on one button released outside it selects it; a double click on another selects
// and confirms it. A new selection starts from the preset's default variant.
TEST_F(AnimationDialogs, ReleaseOutsideSelectsThePressedButtonAndADoubleClickConfirms)
{
    CAnimationDialog dialog(nullptr, true, S::type_Appear, 0, 90);
    int afterRelease = 0;
    int blurDefault = -1;
    CWhileModal act(
        [&](wxDialog*) {
            PumpEvents(200);
            wxWindow* blur = dialog.FindWindow(S::FromId(0x1014)->GetIndex());
            wxWindow* side = dialog.FindWindow(S::FromId(0x1005)->GetIndex());
            ASSERT_TRUE(blur && side);
            SaveScreenshot(&dialog, "animation-presets-appear.png");
            const wxRect area = dialog.GetScreenRect();
            Xdo(At(Middle(blur)) + " mousedown 1 " + At({area.GetRight() - 40, area.GetBottom() - 80}) + " mouseup 1");
            afterRelease = dialog.GetSelectedInfo() ? dialog.GetSelectedInfo()->GetId() : 0;
            blurDefault = dialog.GetExtraParam();
            PumpEvents(600);  // past the double-click time: the press above starts no double click
            Xdo(At(Middle(side)) + " click --repeat 2 --delay 60 1");
        },
        8000);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(afterRelease, 0x1014);
    EXPECT_EQ(blurDefault, 2);  // "Both"
    ASSERT_NE(dialog.GetSelectedInfo(), nullptr);
    EXPECT_EQ(dialog.GetSelectedInfo()->GetId(), 0x1005);
    EXPECT_EQ(dialog.GetExtraParam(), 0);
}

// The kind dialog answers the type number of the clicked button; a disabled kind ignores the
// click.
TEST_F(AnimationDialogs, TheKindDialogAnswersTheClickedKind)
{
    CAniWiz0Dlg dialog(nullptr, 2);  // a motion being changed: only Move
    CWhileModal act([&](wxDialog*) {
        PumpEvents(100);
        SaveScreenshot(&dialog, "animation-kinds.png");
        Xdo(At(Middle(dialog.FindWindow(S::type_Appear))) + " click 1");
        Xdo(At(Middle(dialog.FindWindow(S::type_Move))) + " click 1");
    });
    EXPECT_EQ(dialog.ShowModal(), S::type_Move);
}

// Shift + "Add Animation" opens the motion dialog; "Up" puts a motion a quarter of the page
// higher into the saved file.
TEST_F(AnimationDialogs, ShiftOpensTheMotionDialogWhoseUpMovesAQuarterOfThePageHigher)
{
    CTestAnimationHost host;
    auto item = PlaceItem(*host.fixture.FirstPage(), "A", 30);
    item->SetPos(luwx::geom::CPointF(100, 60));
    host.Select(item);
    CWhileModal act([&](wxDialog* dialog) {
        EXPECT_NE(dynamic_cast<CMotionDlg*>(dialog), nullptr);
        SaveScreenshot(dialog, "animation-motion.png");
        Xdo(At(Middle(dialog->FindWindow(CMotionDlg::act_Up))) + " click 1");
    });
    OnCommandItemDynamicEffect(host, DefaultModalRunner(), true);
    EXPECT_EQ(act.opened.size(), 1u);

    const std::string saved = ArchiveBytes(*host.fixture.Doc());
    CDocumentWithView reopened;
    wxMemoryInputStream in(saved.data(), saved.size());
    reopened.Doc()->ReadRoot(in);
    const auto moved = ItemAt(*reopened.FirstPage(), 0);
    ASSERT_EQ(moved->GetMoveUnitCount(), 1);
    EXPECT_EQ(moved->GetMoveUnitAt(0)->GetPos(), luwx::geom::CPointF(100, 60 - 270 / 4));
}

// The dialog opens at the remembered size within the screen and the minimum, and remembers
// the size it ends with.
TEST_F(AnimationDialogs, TheDialogOpensAtTheRememberedSizeWithinLimits)
{
    const wxSize screen = wxGetDisplaySize();
    auto store = [](long width, long height) {
        luwx::SScopedConfig config("/AniDlgPrefs");
        config->Write("DlgSizeX", width);
        config->Write("DlgSizeY", height);
    };
    luwx::GetAppConfig()->DeleteGroup("/AniDlgPrefs");
    EXPECT_EQ(CAnimationDialog::PrevSize(), wxSize(839, 600));
    store(5000, 5000);
    EXPECT_EQ(CAnimationDialog::PrevSize(), screen);
    store(100, 100);
    EXPECT_EQ(CAnimationDialog::PrevSize(), wxSize(570, 430));

    store(700, 500);
    CAnimationDialog dialog(nullptr, false, S::type_Emphasis, 0, 90);
    EXPECT_EQ(dialog.GetTitle(), "Add Animation");
    EXPECT_EQ(dialog.GetSize(), wxSize(700, 500));
    CWhileModal act([&](wxDialog*) {
        dialog.SetSize(650, 480);
        PressButton(&dialog, wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(CAnimationDialog::PrevSize(), wxSize(650, 480));
}

// Every preset of every kind shows its whole name inside its button: the name's words in
// lines that fit the button's width and height ("Under and over in front" takes two lines).
TEST_F(AnimationDialogs, EveryPresetsNameFitsInsideItsButton)
{
    int wrapped = 0;
    for (int kind : {S::type_Emphasis, S::type_Appear, S::type_Move, S::type_Disappear}) {
        SCOPED_TRACE(kind);
        CAnimationDialog dialog(nullptr, false, kind, 0, 90);
        CWhileModal act(
            [&](wxDialog*) {
                PumpEvents(200);
                for (const S* info : PresetsFor(kind, 0, 90)) {
                    auto* button = dynamic_cast<CAnimationButton*>(dialog.FindWindow(info->GetIndex()));
                    ASSERT_NE(button, nullptr) << info->GetName();
                    const std::vector<wxString>& lines = button->GetLabelLines();
                    wxString joined;
                    for (const wxString& line : lines) {
                        joined += (joined.empty() ? "" : " ") + line;
                        EXPECT_LE(button->GetTextExtent(line).x + 2 * CAnimationButton::kLabelLeft, button->GetSize().x)
                            << "'" << line << "' of " << info->GetName();
                    }
                    EXPECT_EQ(joined, info->GetName());
                    EXPECT_LE(button->LabelTop() + static_cast<int>(lines.size()) * button->GetCharHeight(),
                              button->GetSize().y)
                        << info->GetName();
                    wrapped += lines.size() > 1;
                }
                if (kind == S::type_Move)
                    SaveScreenshot(&dialog, "animation-presets-labels.png");
                PressButton(&dialog, wxID_CANCEL);
            },
            8000);
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_GT(wrapped, 0);
}
