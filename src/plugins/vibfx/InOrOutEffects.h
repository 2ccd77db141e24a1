#pragma once
// The appear and disappear effects of vibfx: letters that zoom while fading, blur in or out,
// flip in or out edge-on, slide with a swinging lean, or slide while blurred. One class serves
// an appear and a disappear effect (and a left and a right one) through its constructor.
//
// Every effect works from the progress p of CInOrOut, the letter's distance from rest (an
// appear effect runs from 1 to 0, a disappear effect from 0 to 1), with the same p for every
// letter. L is the letter's matrix, T(L) its translation (the letter's centre).

#include "plugins/vibfx/InOrOut.h"

#include <optional>

// What the zooming and the blurring effects share: the per-letter steps with their progress,
// and the zoom factor along the progress.
class CInflateDeflateBase : public CEffectWithoutWizard, public CInOrOut {
public:
    using Properties_t = wxLUEffectTypes::Properties_t;
    using Recipes_t = wxLUEffectTypes::Recipes_t;

    CInflateDeflateBase(bool appear, bool grow, SEffectIdentity identity);

    // The steps of the per-letter effects with the progress as the time, then GetRecipeCore
    // with full alpha.
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override;
    int GetEffectType() const override;
    int GetEffectCategory() const override;
    virtual bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress, double alpha) const = 0;

protected:
    // The letter's scale at the progress: 1 at rest and, at p = 1, the peak factor h of the
    // level (8 at level 4) when the effect's appear flag differs from its grow flag, 1 / (2 - 1/h)
    // when they are the same.
    double ZoomAt(const Properties_t& p, double progress) const;

private:
    bool m_grow;
};

// "Fade in back", "Fade in front", "Fade out back", "Fade out front": the letter zooms about
// its centre, turns by ip_Rotation degrees over the unit and fades unless told not to.
class CInflateDeflateEffect : public CInflateDeflateBase {
public:
    CInflateDeflateEffect(bool appear, bool grow, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress, double alpha) const override;
};

// "Blur in", "Blur out": the letter stays in place and blurs by the zoom it would have,
// (h - 1) times its size at p = 1, along ip_SfxHorzVertBoth.
class CBlurInflateDeflateEffect : public CInflateDeflateBase {
public:
    CBlurInflateDeflateEffect(bool appear, bool grow, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress, double alpha) const override;
};

// "Fade in spinning", "Fade out spinning": the letter flips about its vertical
// (ip_SfxHorzVert 0) or horizontal axis, edge-on at p = 1 for one turn.
class CSpinInOrOut : public CStandardInOrOut {
public:
    CSpinInOrOut(bool appear, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress) const override;
};

// "Slide-fade in right" and its three siblings: the letter slides from beyond a page edge (or
// off beyond it) in three stages. Near rest it swings from upright to leaning by Shear0, then
// over to Shear1; beyond the bound T2 it slides, leaning by Shear1, between rest and the
// target beyond the page edge. The bounds and the lean grow with the energy ip_SfxImpetus.
class CInOrOut_Side : public CStandardInOrOut {
public:
    CInOrOut_Side(bool appear, bool right, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress) const override;
    // Stage 1, q from 0 to 1: from upright to leaning by Shear0.
    virtual wxLUEffectTypes::Recipe_t GetRecipePhase1(const Properties_t& p, double q) const;

    // Stage 2, q from 0 to 1: from Shear0 over to Shear1.
    wxLUEffectTypes::Recipe_t GetRecipePhase2(const Properties_t& p, double q) const;
    // Stage 3, q from 0 to 1: the slide from rest to the target beyond the page edge.
    wxLUEffectTypes::Recipe_t GetRecipePhase3(const Properties_t& p, double q) const;
    // The letter leaning by the angle, its bottom edge kept in place.
    wxLUEffectTypes::Recipe_t GetRecipeShear(const Properties_t& p, double angle) const;
    // The lean in radians: 0 to 40 degrees over the energies 0 to 4.
    double ShearBase(const Properties_t& p) const;
    double Shear0(const Properties_t& p) const;
    // The lean on the slide: toward the side the letter slides to.
    double Shear1(const Properties_t& p) const;

private:
    bool m_right;
};

// "Blur-slide in", "Blur-slide out": the letter slides, blurred along x, between rest and the
// right (ip_SfxRightOrLeft 0) or left (1) page edge; any other side slides toward (0, 0).
class CInOrOut_Blur_Side : public CStandardInOrOut {
public:
    CInOrOut_Blur_Side(bool appear, std::wstring name, std::int32_t id);

    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double progress) const override;

    wxLUEffectTypes::Recipe_t GetRecipeSub(const Properties_t& p, double q) const;
};
