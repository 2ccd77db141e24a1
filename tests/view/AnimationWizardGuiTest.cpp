// The "Add Animation" wizard and the older motion and effect dialogs, scripted through the
// modal runner over a real document: which dialogs follow which answers, what is replaced or
// added, and the moves, fades and effect answers that end up in the document.

#include "resources/CommandIds.h"
#include "view/animation/AnimationModifier.h"
#include "view/animation/AnimationWizard.h"
#include "view/animation/MotionDialogs.h"

#include "AnimationHostKit.h"
#include "effects/EffectLookup.h"
#include "effects/LUEffectManager.h"
#include "support/GuiTestKit.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/listbox.h>
#include <wx/radiobox.h>

using namespace quillo_test;
using S = SAnimationSettingInfo;
using Met = std::vector<std::string>;

namespace {

// The fake effects of the command tests, with effect units reporting the category of effects.
class CEffectsWithCategory : public CFakeEffects {
public:
    int GetEffectCategory(int) const override { return 3; }
};

class AnimationWizard : public CGuiTest {
protected:
    void SetUp() override
    {
        CGuiTest::SetUp();
        item = PlaceItem(*host.fixture.FirstPage(), "A", 30);
        item->SetPos(luwx::geom::CPointF(100, 60));
        host.Select(item);
    }

    static CScriptedRunner::Step Choose(int id, int variant = -1) { return ChoosePreset(id, variant); }

    const CScopedThumbnailFolder thumbnails{QUILLO_THUMBNAILS_DIR};
    const NLuEffectLookup::CScopedEffectLookup effects{std::make_shared<CEffectsWithCategory>()};
    CTestAnimationHost host;
    std::shared_ptr<CLuRectItem> item;
};

}  // namespace

// With an appear unit on the item, choosing appear asks the question: "Replace animation"
// replaces the first-starting appear unit, "Add another animation" adds one, "< &Back" goes to
// the kind dialog again, closing the box ends everything.
TEST_F(AnimationWizard, TheAppearQuestionReplacesAddsOrGoesBackToTheKinds)
{
    const struct {
        const char* what;
        int answer;
        Met met;
        Spans fades;
        std::vector<long> submitted;
    } cases[] = {
        // A replacing fade keeps the span of the unit it replaces.
        {"replace", wxID_OK, {"kind", "question", "preset"}, {{5, 3}}, {cid_itemde_fadein}},
        // A new fade-in goes first, a third of the item long, and pushes the other one on.
        {"add another", wxID_YES, {"kind", "question", "preset"}, {{0, 10}, {10, 3}}, {cid_itemde_fadein}},
        {"back", wxID_BACKWARD, {"kind", "question", "kind"}, {{5, 3}}, {}},
        {"closed", wxID_CANCEL, {"kind", "question"}, {{5, 3}}, {}},
    };
    for (const auto& c : cases) {
        CTestAnimationHost local;
        auto rect = PlaceItem(*local.fixture.FirstPage(), "A", 30);
        AddFade(*rect, {5, 3}, true);
        local.Select(rect);
        CScriptedRunner runner;
        runner.Then(S::type_Appear).Then(c.answer).Then(Choose(0x1001));
        NewAnimationDialog(local, runner, wm_Add);
        EXPECT_EQ(runner.met, c.met) << c.what;
        EXPECT_EQ(FadeSpans(*ItemAt(*local.fixture.FirstPage(), 0)), c.fades) << c.what;
        EXPECT_EQ(local.submitted, c.submitted) << c.what;
    }
}

// Back from the preset dialog returns to the question when it was asked, else to the kinds;
// motions and emphases never ask, even when the item has units of that kind.
TEST_F(AnimationWizard, BackFromThePresetsReturnsToTheQuestionOnlyWhenItWasAsked)
{
    AddFade(*item, {0, 5}, false);
    AddMotion(*item, {5, 5});
    const struct {
        const char* what;
        int kind;
        Met met;
    } cases[] = {
        {"disappear, asked", S::type_Disappear, {"kind", "question", "preset", "question"}},
        {"move, not asked", S::type_Move, {"kind", "preset", "kind"}},
        {"emphasis, not asked", S::type_Emphasis, {"kind", "preset", "kind"}},
    };
    for (const auto& c : cases) {
        CScriptedRunner runner;
        runner.Then(c.kind);
        if (c.kind == S::type_Disappear)
            runner.Then(wxID_OK);
        runner.Then(wxID_BACKWARD);
        NewAnimationDialog(host, runner, wm_Add);
        EXPECT_EQ(runner.met, c.met) << c.what;
    }
    EXPECT_TRUE(host.submitted.empty());
}

// Change mode: the selected unit's category decides which kinds are offered, and the chosen
// preset replaces that unit; with two objects selected, or an item, the animation is added.
TEST_F(AnimationWizard, ChangeModeOffersTheKindsOfTheSelectedUnitAndReplacesIt)
{
    auto fade = AddFade(*item, {0, 5}, true);
    auto motion = AddMotion(*item, {5, 5});
    auto effect = AddEffect(*item, {10, 5}, CFakeEffects::kEntering);
    const struct {
        const char* what;
        std::vector<std::shared_ptr<ILuObj>> active;
        std::set<int> enabled;
    } cases[] = {
        {"fade", {fade}, {S::type_Appear, S::type_Disappear}},
        {"motion", {motion}, {S::type_Move}},
        {"effect", {effect}, {S::type_Appear, S::type_Disappear, S::type_Emphasis}},
        {"two objects", {fade, item}, {S::type_Appear, S::type_Disappear, S::type_Move, S::type_Emphasis}},
    };
    for (const auto& c : cases) {
        host.active = c.active;
        std::set<int> enabled;
        CScriptedRunner runner;
        runner.Then([&](wxWindow& window) {
            auto& kinds = dynamic_cast<CAniWiz0Dlg&>(window);
            for (const int k : {S::type_Emphasis, S::type_Appear, S::type_Move, S::type_Disappear})
                if (kinds.IsKindEnabled(k))
                    enabled.insert(k);
            return wxID_CANCEL;
        });
        NewAnimationDialog(host, runner, wm_Change);
        EXPECT_EQ(enabled, c.enabled) << c.what;
    }

    // The selected fade-in becomes a fade-out on its span.
    host.active = {fade};
    CScriptedRunner replace;
    replace.Then(S::type_Disappear).Then(Choose(0x2001));
    NewAnimationDialog(host, replace, wm_Change);
    EXPECT_EQ(replace.met, (Met{"kind", "preset"}));
    auto changed = ItemAt(*host.fixture.FirstPage(), 0);
    ASSERT_EQ(changed->GetAlphaUnitCount(), 1);
    EXPECT_FALSE(changed->GetAlphaUnitAt(0)->Get(NPropId::ip_FadeIn));
    EXPECT_EQ(FadeSpans(*changed), (Spans{{0, 5}}));

    // Two objects selected: added, nothing replaced.
    host.Select(changed);
    host.active = {changed->GetAlphaUnitAt(0), changed};
    CScriptedRunner add;
    add.Then(S::type_Appear).Then(Choose(0x1001));
    NewAnimationDialog(host, add, wm_Change);
    EXPECT_EQ(ItemAt(*host.fixture.FirstPage(), 0)->GetAlphaUnitCount(), 2);
}

// The unit that "Replace animation" replaces: for appear the first to start, for the others
// the last to end; on a tie the later one in the item's list (fades, motions, effects).
TEST_F(AnimationWizard, TheUnitToReplaceOnATieIsTheLaterOneInTheItemsList)
{
    AddFade(*item, {0, 5}, true);
    auto entering = AddEffect(*item, {0, 8}, CFakeEffects::kEntering);
    AddEffect(*item, {3, 5}, CFakeEffects::kEntering);
    auto fadeOut = AddFade(*item, {20, 10}, false);
    AddEffect(*item, {10, 5}, CFakeEffects::kLeaving);
    auto motion = AddMotion(*item, {2, 20});
    AddMotion(*item, {1, 5});
    EXPECT_EQ(GetAnimationUnitToReplace(host, S::type_Appear), entering);
    EXPECT_EQ(GetAnimationUnitToReplace(host, S::type_Disappear), fadeOut);
    EXPECT_EQ(GetAnimationUnitToReplace(host, S::type_Move), motion);
    EXPECT_EQ(GetAnimationUnitToReplace(host, S::type_Emphasis), nullptr);
    EXPECT_EQ(GetAnimationUnitToReplace(host, 6200), nullptr);
    host.items.clear();
    EXPECT_EQ(GetAnimationUnitToReplace(host, S::type_Appear), nullptr);
}

// Nothing is submitted without a page owner, for an id that is no preset, or for an effect
// that no plug-in supplies.
TEST_F(AnimationWizard, AChangeThatCannotBeMadeSubmitsNothing)
{
    host.hasPage = false;
    EXPECT_FALSE(AddOrChangeAnimation(host, 0x8001, 0, tm_Add, S::type_Move));
    host.hasPage = true;
    EXPECT_FALSE(AddOrChangeAnimation(host, 0x8000, 0, tm_Add, S::type_Move));
    EXPECT_FALSE(AddOrChangeAnimation(host, 0x1005, 1, tm_Add, S::type_Appear));
    EXPECT_TRUE(host.submitted.empty());
    // An item selected in change mode is not replaced: the motion is added.
    host.active = {item};
    EXPECT_TRUE(AddOrChangeAnimation(host, 0x8001, 0, tm_ReplaceSelected, S::type_Move));
    EXPECT_EQ(host.submitted, (std::vector<long>{NLuCommand::CAdd_MoveStraight::kCmdId}));
}

// ---- the older dialogs ----

namespace {

// An in-process effect with a wizard of the given pages.
class CWizardEffect : public wxLUEffect {
public:
    CWizardEffect(std::int32_t id, const wchar_t* name, NSfxWizInfo::SWizard wizard)
        : m_id(id), m_name(name), m_wizard(std::move(wizard))
    {
    }
    const wchar_t* GetName() const override { return m_name; }
    std::int32_t GetID() const override { return m_id; }
    const std::int32_t* GetPropertyIDs() const override
    {
        static const std::int32_t none[] = {0};
        return none;
    }
    bool GetRecipe(const Properties_t&, Recipes_t&) const override { return false; }
    int GetEffectType() const override { return 1; }
    int GetEffectCategory() const override { return 3; }
    bool GetInitialProperties(const std::vector<int>&, const wxSize&, std::map<int, double>&) const override
    {
        return true;
    }
    void GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const override
    {
        wizard = m_wizard;
        askedSplit = withOrder;
    }
    mutable bool askedSplit = false;

private:
    std::int32_t m_id;
    const wchar_t* m_name;
    NSfxWizInfo::SWizard m_wizard;
};

NSfxWizInfo::SWizard TwoPages()
{
    using NSfxWizInfo::SSelection;
    return NSfxWizInfo::SWizard()(256, SSelection(L"Style")(L"Drop", 7, 257)(L"Rise", 8, 257))(
        257, SSelection(L"Speed")(L"Slow", 1, 0)(L"Fast", 2, 0));
}

class LegacyDialogs : public AnimationWizard {
protected:
    void SetUp() override
    {
        AnimationWizard::SetUp();
        auto manager = std::make_shared<wxLUEffectManager>();
        manager->AddInProcessEffect(&withWizard);
        manager->AddInProcessEffect(&withoutWizard);
        installedManager.emplace(manager);
        NEffectHost::InstallEffectLookup();
    }

    CWizardEffect withWizard{1, L"Bouncy", TwoPages()};
    CWizardEffect withoutWizard{2, L"Plain", {}};
    std::optional<NEffectHost::CScopedEffectManager> installedManager;  // released before the effects
};

// The visible choice button at that position of the wizard's current page.
wxWindow* ChoiceButton(wxWindow& dialog, int position)
{
    wxWindow* found = nullptr;
    std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (child->GetId() == CSfxWizDlg::kFirstChoiceId + position && child->IsShown())
                found = child;
            walk(child);
        }
    };
    walk(&dialog);
    return found;
}

}  // namespace

// On 480 x 270 the moves go a quarter of the page; "Do Not Change Position" puts the motion at
// the item's own place; a fade needs no page size.
TEST_F(LegacyDialogs, TheMoveButtonsMoveByAQuarterOfThePage)
{
    const struct {
        int action;
        double x, y;
    } cases[] = {
        {CMotionDlg::act_Up, 0, -67},    {CMotionDlg::act_Down, 0, 67},  {CMotionDlg::act_Left, -120, 0},
        {CMotionDlg::act_Right, 120, 0}, {CMotionDlg::act_NoMove, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointFromAction(host, c.action), luwx::geom::CPointF(c.x, c.y)) << c.action;
        CTestAnimationHost local;
        auto rect = PlaceItem(*local.fixture.FirstPage(), "A", 30);
        rect->SetPos(luwx::geom::CPointF(100, 60));
        local.Select(rect);
        CScriptedRunner runner;
        runner.Then([&](wxWindow& dialog) {
            PressButton(&dialog, c.action);
            return dynamic_cast<wxDialog&>(dialog).GetReturnCode();
        });
        const SLegacyChoice choice = RunLegacyAnimationDialogs(local, runner);
        EXPECT_TRUE(choice.submitted);
        const auto moved = ItemAt(*local.fixture.FirstPage(), 0);
        ASSERT_EQ(moved->GetMoveUnitCount(), 1);
        EXPECT_EQ(moved->GetMoveUnitAt(0)->GetPos(), luwx::geom::CPointF(100 + c.x, 60 + c.y)) << c.action;
    }
    host.hasPage = false;
    EXPECT_EQ(PointFromAction(host, CMotionDlg::act_Up), luwx::geom::CPointF(0, 0));
}

// The fades are offered only with a plain item (or its unit) selected; a selected mask adds
// the note.
TEST_F(LegacyDialogs, AMaskSelectionDisablesTheFadesAndShowsTheNote)
{
    const struct {
        int maskState;
        bool fades;
        bool note;
    } cases[] = {{1, true, false}, {2, true, false}, {4, false, true}, {8, false, true}, {5, true, true}};
    for (const auto& c : cases) {
        host.maskState = c.maskState;
        CScriptedRunner runner;
        runner.Then([&](wxWindow& dialog) {
            EXPECT_EQ(dialog.FindWindow(CMotionDlg::act_FadeIn)->IsEnabled(), c.fades) << c.maskState;
            EXPECT_EQ(dialog.FindWindow(CMotionDlg::act_FadeOut)->IsEnabled(), c.fades) << c.maskState;
            bool note = false;
            for (wxWindow* child : dialog.GetChildren())
                note = note || child->GetLabel() == "* The fade effect cannot be applied to the mask.";
            EXPECT_EQ(note, c.note) << c.maskState;
            return wxID_CANCEL;
        });
        EXPECT_FALSE(RunLegacyAnimationDialogs(host, runner).submitted);
    }
}

// Only effects with a wizard are listed; back out of the wizard's first page shows the motion
// dialog again; back after two answers reopens the second page; OK on the second page submits
// the first answer alone.
TEST_F(LegacyDialogs, TheEffectWizardWalksItsPagesBackAndForth)
{
    wxArrayString listed;
    std::vector<int> pagesSeen;
    CScriptedRunner runner;
    auto pickEffect = [&](wxWindow& dialog) {
        auto* list = dynamic_cast<wxListBox*>(dialog.FindWindow(CMotionDlg::act_Effect));
        listed = list->GetStrings();
        list->SetSelection(0);
        wxCommandEvent chosen(wxEVT_LISTBOX, CMotionDlg::act_Effect);
        chosen.SetInt(0);
        list->GetEventHandler()->ProcessEvent(chosen);
        return dynamic_cast<wxDialog&>(dialog).GetReturnCode();
    };
    runner.Then(pickEffect).Then(wxID_BACKWARD).Then(pickEffect).Then([&](wxWindow& window) {
        auto& wizard = dynamic_cast<CSfxWizDlg&>(window);
        wizard.Choose(1);
        pagesSeen.push_back(wizard.GetCurrentSelectionId());
        wizard.Choose(0);
        pagesSeen.push_back(wizard.GetCurrentSelectionId());
        EXPECT_EQ(ChoiceButton(wizard, 0), nullptr);  // the wizard has ended
        wizard.TakeBack();
        pagesSeen.push_back(wizard.GetCurrentSelectionId());
        EXPECT_NE(ChoiceButton(wizard, 1), nullptr);  // the second page again
        return wxID_OK;
    });
    const SLegacyChoice choice = RunLegacyAnimationDialogs(host, runner);
    EXPECT_EQ(std::vector<wxString>(listed.begin(), listed.end()), std::vector<wxString>{"Bouncy"});
    EXPECT_EQ(runner.met, (Met{"motion", "effect wizard", "motion", "effect wizard"}));
    EXPECT_EQ(pagesSeen, (std::vector<int>{257, 0, 257}));
    EXPECT_EQ(choice.effectId, 1);
    EXPECT_EQ(choice.answers, std::vector<int>{8});
    EXPECT_TRUE(choice.submitted);
    EXPECT_FALSE(withWizard.askedSplit);  // a rectangle cannot be split into letters
}

// Wizard descriptions come from plug-ins: a next page that does not exist ends the walk, a
// page shows at most 256 choices, and a wizard leading back to an answered page still ends
// with OK.
TEST_F(LegacyDialogs, AWizardDescriptionOutOfBoundsStillEnds)
{
    using NSfxWizInfo::SSelection;
    SSelection many(L"");
    for (int i = 0; i < 300; ++i)
        many(L"", i, i == 0 ? 999 : 256);
    const NSfxWizInfo::SWizard wizard = NSfxWizInfo::SWizard()(256, many);
    CSfxWizDlg dialog;
    dialog.Init(nullptr, "Loop", &wizard);
    EXPECT_NE(ChoiceButton(dialog, 255), nullptr);
    EXPECT_EQ(ChoiceButton(dialog, 256), nullptr);
    dialog.Choose(5);  // back to page 256
    dialog.Choose(7);
    EXPECT_EQ(dialog.GetCurrentSelectionId(), 256);
    dialog.Choose(0);  // to page 999, which does not exist
    EXPECT_EQ(dialog.GetCurrentSelection(), nullptr);
    EXPECT_EQ(dialog.GetParams(), (std::vector<int>{5, 7, 0}));
    dialog.Destroy();
}

// With the modules shipped beside the program: "Side in", "To the left" and "Blur in",
// "Vertically" add units of the modules' effects with the parameter the preset passes, and the
// older dialog lists only effects whose module describes a wizard.
TEST(AnimationWithRealEffects, PresetsAddTheModulesEffectsAndTheOlderDialogListsThoseWithAWizard)
{
    const NLuEffectLookup::CScopedEffectLookup restoreLookup(nullptr);
    const NEffectHost::CScopedEffectManager restoreManager(nullptr);
    NEffectHost::UseEffectFolder(QUILLO_EXECUTABLE_DIR);
    NEffectHost::InstallEffectLookup();
    CTestAnimationHost host;
    auto item = PlaceItem(*host.fixture.FirstPage(), "A", 30);
    host.Select(item);
    EXPECT_TRUE(AddOrChangeAnimation(host, 0x1005, 1, tm_Add, S::type_Appear));
    host.Select(ItemAt(*host.fixture.FirstPage(), 0));
    EXPECT_TRUE(AddOrChangeAnimation(host, 0x1014, 1, tm_Add, S::type_Appear));
    const auto changed = ItemAt(*host.fixture.FirstPage(), 0);
    std::set<int> effects;
    for (int i = 0; i < changed->GetSfxUnitCount(); ++i)
        effects.insert(changed->GetSfxUnitAt(i)->GetSfxID());
    EXPECT_EQ(effects, (std::set<int>{0x465420A6, 0x46517136}));

    wxArrayString listed;
    CScriptedRunner runner;
    runner.Then([&](wxWindow& dialog) {
        listed = dynamic_cast<wxListBox*>(dialog.FindWindow(CMotionDlg::act_Effect))->GetStrings();
        return wxID_CANCEL;
    });
    RunLegacyAnimationDialogs(host, runner);
    wxLUEffectManager& manager = NEffectHost::GetEffectManager();
    std::vector<int> ids;
    manager.GetEffectIDVector(ids);
    size_t withWizard = 0;
    for (const int id : ids) {
        NSfxWizInfo::SWizard wizard;
        if (wxLUEffect* effect = manager.GetEffect(id); effect && manager.GetEffectName(id)) {
            effect->GetSfxWizInfo(wizard, false);
            withWizard += wizard.pages.empty() ? 0 : 1;
        }
    }
    EXPECT_GT(withWizard, 0u);
    EXPECT_EQ(listed.size(), withWizard);
}
