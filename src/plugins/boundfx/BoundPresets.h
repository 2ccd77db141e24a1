#pragma once
// The bound presets: fixed settings of the bound family, adjusted only through two or three
// coarse steps (stagger, distance, side). Distances follow the page size.

#include "plugins/boundfx/BoundEffect.h"

// Letters drop onto their places ("Drop down", "Rise up") or leave them ("Fade out upward",
// "Fade out downward"), from above or below.
class CSfx_B_Drop : public CSpecializedBoundEffect {
public:
    CSfx_B_Drop(bool appear, bool above, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    double GetZoomSfxScale(const Properties_t& p) const override;
    double GetResti(const Properties_t& p) const override;
    double GetCrush(const Properties_t& p) const override;

private:
    bool m_above;
};

// Letters fall in a random order from high above and bounce, or leave the same way.
class CSfx_B_Fall : public CSpecializedBoundEffect {
public:
    CSfx_B_Fall(bool appear, bool above, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    int GetSfxItemOrder(const Properties_t& p) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetResti(const Properties_t& p) const override;
    double GetCrush(const Properties_t& p) const override;

private:
    bool m_above;
};

// Letters zoom in from one side, small and far, or zoom out to it; ip_SfxRightOrLeft picks
// the side (0 right).
class CSfx_B_Zoom : public CSpecializedBoundEffect {
public:
    CSfx_B_Zoom(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    int GetSfxItemOrder(const Properties_t& p) const override;
    int GetStartAccType(const Properties_t& p) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    double GetZoomSfxScale(const Properties_t& p) const override;
    double GetResti(const Properties_t& p) const override;
    double GetCrush(const Properties_t& p) const override;

    bool IsRight(const Properties_t& p) const;
};

// Letters slide in from the right one after the other, or out to the left.
class CSfx_B_Train : public CSpecializedBoundEffect {
public:
    CSfx_B_Train(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    double GetResti(const Properties_t& p) const override;
    double GetCrush(const Properties_t& p) const override;
};

// Even letters come from above, odd letters from below, in a random order.
class CSfx_B_Chaos : public CSpecializedBoundEffect {
public:
    CSfx_B_Chaos(bool appear, std::wstring name, std::int32_t id);
    bool GetInitialProperties(const std::vector<int>& answers, const wxSize& pageSize,
                              std::map<int, double>& properties) const override;
    int GetSfxItemOrder(const Properties_t& p) const override;
    double GetSfxScatter(const Properties_t& p) const override;
    double GetSfxDistance(const Properties_t& p) const override;
    double GetAngle(const Properties_t& p) const override;
    double GetAlphaUI(const Properties_t& p) const override;
    double GetResti(const Properties_t& p) const override;
    double GetCrush(const Properties_t& p) const override;
};
