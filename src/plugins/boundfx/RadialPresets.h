#pragma once
// The radial presets: fixed settings of the radial family, adjusted only through two or three
// coarse steps (stagger, zoom, distance, direction). Distances follow the page size.

#include "plugins/boundfx/RadialEffect.h"

// Letters grow (or shrink) into place while fading in, or the reverse.
class CSfx_S_Simple : public CSpecializedRadialEffect {
public:
    CSfx_S_Simple(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetZoomSfxScale(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    int GetStartAccType(const Properties_t& p) const override;
    int GetEndAccType(const Properties_t& p) const override;
};

// Letters pop up and drop back into place, or the reverse.
class CSfx_S_Pop : public CSpecializedRadialEffect {
public:
    CSfx_S_Pop(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetSfxStraight(const Properties_t& p) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetZoomSfxScale(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    int GetStartAccType(const Properties_t& p) const override;
    int GetEndAccType(const Properties_t& p) const override;
};

// Letters fly in from (or out to) directions and spins drawn per letter from its place.
class CSfx_S_Chaos : public CSpecializedRadialEffect {
public:
    CSfx_S_Chaos(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    bool GetSfxStraight(const Properties_t& p) const override;
    int GetSfxItemOrder(const Properties_t& p) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetSfxRotation(const Properties_t& p) const override;
    double GetZoomSfxScale(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    int GetStartAccType(const Properties_t& p) const override;
    int GetEndAccType(const Properties_t& p) const override;

    // The seeds of a letter centred at (cx, cy): the appear and disappear presets' differ by 1.
    static int AngleSeed(double cx, double cy, bool appear);
    static int SpinSeed(double cx, double cy, bool appear);
};

// Letters slide in one after the other from the right, or out to the left; the direction
// step tilts the path by 30 degrees a step.
class CSfx_S_Train : public CSpecializedRadialEffect {
public:
    CSfx_S_Train(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    int GetStartAccType(const Properties_t& p) const override;
    int GetEndAccType(const Properties_t& p) const override;
};

// Letters twist into place while zooming, or out of it.
class CSfx_S_Screw : public CSpecializedRadialEffect {
public:
    CSfx_S_Screw(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxRotation(const Properties_t& p) const override;
    double GetZoomSfxScale(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    int GetStartAccType(const Properties_t& p) const override;
    int GetEndAccType(const Properties_t& p) const override;
};
