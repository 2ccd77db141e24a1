#pragma once
// The eight emphasis effects of vibfx. Each letter pulses, tilts, sways, shakes, turns, spins,
// shivers or blurs about its own centre while the unit runs, with one copy of the letter per
// frame. Only Shiver looks at the letter: its jitter is seeded per letter and frame.
//
// Notation of the comments: L is the letter's matrix, n the unit's number of oscillations
// (ip_SfxVibCount, 1 when absent), t the time in 0..1, level the unit's ip_SfxAmplitude.

#include "plugins/vibfx/VibEffectBase.h"

// The letter grows to the peak factor (5 at level 4) and back, once per oscillation.
class CSizeVib : public CVibEffectBase {
public:
    CSizeVib();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
};

// The letter tilts by up to ip_Rotation degrees (45 when absent) either way.
class CAngleVib : public CVibEffectBase {
public:
    CAngleVib();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
};

// The letter leans by up to ip_Shearing degrees (15 when absent) either way; with
// ip_SfxHorzVert 1 the lean is turned back so the letter sways upright.
class CShearVib : public CVibEffectBase {
public:
    CShearVib();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
};

// The letter moves to and fro by a share of the page diagonal, along the clock direction
// ip_SfxClockDir (3 along +x, 0 along -y).
class CPosVib : public CVibEffectBase {
public:
    CPosVib();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
    // The largest displacement: by level 0.01, 0.022, 0.05, 0.112, 0.25 of the page diagonal
    // (0.05 for any other level).
    virtual double GetDistance(const Properties_t& p) const;
};

// The letter makes ip_SfxRotCount whole turns (1 when absent), the positive way only for
// ip_SfxRotRightOrLeft 0.
class CRotation : public CVibEffectBase {
public:
    CRotation();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
};

// The letter is squeezed flat and flipped ip_SfxRotCount times along the clock axis
// ip_SfxClockDirAx (30 degrees per hour).
class CSpin : public CVibEffectBase {
public:
    CSpin();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
};

// A random jitter of size, angle, shear and place in the letter's own square, new in every
// frame and the same for the same item, letter, unit length and time.
class CRandom : public CVibEffectBase {
public:
    CRandom();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
    // The seed mixed from the item's position, start frame, life time and effect id, the
    // letter index, the unit length and the time (NSfxUtils::SeedFromValue of the sum).
    virtual int GetSfxRandomSeed(const Properties_t& p) const;
};

// The letter blurs by up to (peak factor - 1) times its size (3 at level 4) and sharpens again,
// once per oscillation.
class CSizeBlur : public CVibEffectBase {
public:
    CSizeBlur();
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetRecipeCore(const Properties_t& p, Recipes_t& recipes, double t) const override;
};
