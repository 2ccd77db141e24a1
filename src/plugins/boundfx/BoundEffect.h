#pragma once
// The bound family: each letter moves along a straight line between its rest place and a
// point at a given distance and angle like a bouncing ball, in hops whose height and length
// shrink by the restitution, squashing against the ground at each contact. "Bound-in" and
// "Bound-out" are adjustable through their properties and a wizard; the presets of
// BoundPresets.h fix most settings.

#include "plugins/boundfx/EffectBase.h"
#include "plugins/boundfx/SfxCommonBase.h"

class CBoundEffect : public CEffectBasePlus {
public:
    using CEffectBasePlus::CEffectBasePlus;

    // One copy recipe per letter in phase 0 (none for a letter not drawn); nothing in the
    // phases before and after the letters.
    bool GetRecipe(const Properties_t& p, Recipes_t& recipes) const override;
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    void GetSfxWizInfo(NSfxWizInfo::SWizard& wizard, bool withOrder) const override;

    // Where the squash falls: 0 the motion starts or ends at the top of the first hop and
    // squashes at the end of each hop; 1 it starts on the ground and squashes at the start of
    // each hop; 2 on the ground, squashing at the end.
    virtual int GetEndPhase(const Properties_t& p) const = 0;
    // The squash share of a hop, 0..0.999.
    virtual double GetCrush(const Properties_t& p) const;
    // The restitution, 0.001..0.999.
    virtual double GetResti(const Properties_t& p) const;
    // The current hop (power, 0 for the first) and the position within it (phase, 0..1).
    virtual void GetPhase(const Properties_t& p, double& phase, double& power) const;

    // The length of the chord through the centre of a box of size (p.x, p.y) in direction
    // angle; 0 where the box has no extent in that direction.
    static double BoundLen(const luwx::geom::CPointF& p, double angle);
};

// "Bound-in".
class CBoundEffectIn : public CBoundEffect {
public:
    CBoundEffectIn();
    bool IsToAppear() const override { return true; }
    int GetEndPhase(const Properties_t& p) const override;
};

// "Bound-out": its end phase selector counts the other way round (0, 1, 2 give 0, 2, 1).
class CBoundEffectOut : public CBoundEffect {
public:
    CBoundEffectOut();
    bool IsToAppear() const override { return false; }
    int GetEndPhase(const Properties_t& p) const override;
};

// The base of the bound presets: squash share 0.1, restitution 0.5, end phase 0.
class CSpecializedBoundEffect : public TSfxCommonBase<CBoundEffect> {
public:
    using TSfxCommonBase::TSfxCommonBase;
    int GetEndPhase(const Properties_t&) const override { return 0; }
    double GetCrush(const Properties_t&) const override { return 0.1; }
    double GetResti(const Properties_t&) const override { return 0.5; }
};
