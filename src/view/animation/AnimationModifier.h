#pragma once
// From a chosen preset to the change of the document: the modifier family (a fade, a plug-in
// effect, a straight or special motion) made from a preset id, the page size and the chosen
// variant; the animation unit that "Replace animation" replaces; and AddOrChangeAnimation,
// which puts the two together.

#include "commands/AnimationUnitCommands.h"
#include "view/animation/AnimationHost.h"

#include <memory>
#include <wx/gdicmn.h>

class CAnimationModifier {
public:
    CAnimationModifier() = default;
    CAnimationModifier(const CAnimationModifier&) = delete;
    CAnimationModifier& operator=(const CAnimationModifier&) = delete;
    virtual ~CAnimationModifier() = default;

    // Adds the animation to the host's selected geometry items, replacing the target (an
    // animation unit, or none). False when nothing was submitted.
    virtual bool Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const = 0;

    // The modifier of the preset id for a page of that size and the chosen variant; none for
    // an id that is no preset.
    static std::shared_ptr<CAnimationModifier> FromId(const wxSize& pageSize, int id, int param);
};

class CFadeXXXAnimationModifier : public CAnimationModifier {
public:
    bool Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const override;
    virtual bool IsFadeIn() const = 0;
};

class CFadeInAnimationModifier : public CFadeXXXAnimationModifier {
public:
    bool IsFadeIn() const override { return true; }
};

class CFadeOutAnimationModifier : public CFadeXXXAnimationModifier {
public:
    bool IsFadeIn() const override { return false; }
};

class CSfxAnimationModifier : public CAnimationModifier {
public:
    CSfxAnimationModifier(int effectId, int param) : m_effectId(effectId), m_param(param) {}
    bool Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const override;
    int GetEffectId() const { return m_effectId; }
    int GetParam() const { return m_param; }

private:
    int m_effectId;
    int m_param;
};

class CMoveAnimationModifier : public CAnimationModifier, public NLuCommand::IMoveStraightModifier {
public:
    CMoveAnimationModifier(double x, double y, int turns) : m_x(x), m_y(y), m_turns(turns) {}
    bool Add(IAnimationHost& host, const std::shared_ptr<ILuObj>& target) const override;
    virtual int GetSpecialMoveId() const { return 0; }
    // The unit goes to the reference's position plus the offset, turned by whole turns from
    // the reference's rotation, with the special move id.
    void Modify(const std::shared_ptr<CLuMoveUnit>& unit, const std::shared_ptr<ILuGeometry>& reference) const override;

    luwx::geom::CPointF GetOffset() const { return {m_x, m_y}; }
    int GetTurns() const { return m_turns; }

private:
    double m_x;
    double m_y;
    int m_turns;
};

class CMoveSpecialAnimationModifier : public CMoveAnimationModifier {
public:
    CMoveSpecialAnimationModifier(double x, double y, int specialMoveId)
        : CMoveAnimationModifier(x, y, 0), m_specialMoveId(specialMoveId)
    {
    }
    int GetSpecialMoveId() const override { return m_specialMoveId; }

private:
    int m_specialMoveId;
};

// The unit that replacing an animation of the kind (a type number) replaces: of the first
// selected geometry item in timeline order, for appear the matching unit that starts first,
// for the other kinds the one that ends last; on a tie the later one in the item's list.
std::shared_ptr<ILuObj> GetAnimationUnitToReplace(IAnimationHost& host, int typeNum);

// Target modes of AddOrChangeAnimation.
enum { tm_Add = 0, tm_ReplaceSelected = 1, tm_ReplaceOfKind = 2 };

// Adds the preset's animation (or replaces a unit, by the target mode). Without a single
// selected page owner, or for an id that is no preset, nothing is submitted. The selected
// object is replaced only when it is an animation unit; otherwise the animation is added.
bool AddOrChangeAnimation(IAnimationHost& host, int presetId, int param, int targetMode, int typeNum);
