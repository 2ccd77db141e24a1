// The arithmetic of the view's display commands.

#include "view/ViewArithmetic.h"

#include "resources/CommandIds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// The fixed magnifications of cid_view_magnify12 ... cid_view_magnify800.
constexpr int kFirstFixedId = cid_view_magnify12;
constexpr double kFixedScales[] = {0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0};

}  // namespace

double GetMagnifyScale(int id)
{
    const int index = id - kFirstFixedId;
    if (index < 0 || index >= static_cast<int>(std::size(kFixedScales)))
        return 1.0;
    return kFixedScales[index];
}

bool RegardSameScale(double a, double b)
{
    if (a == 0 || b == 0)
        return a == b;
    const double ratio = a / b;
    return 0.9 < ratio && ratio < 1.0 / 0.9;
}

namespace NZoomInOutAdjust {

double ZoomTarget(bool in, double s)
{
    double target = s;
    double best = std::numeric_limits<double>::infinity();
    for (const double candidate : kFixedScales) {
        if (in ? !(candidate > s) : !(candidate < s))
            continue;
        const double distance = std::fabs(candidate - s);
        if (distance < best) {
            best = distance;
            target = candidate;
        }
    }
    return target;
}

}  // namespace NZoomInOutAdjust

void CTimeLineRatio::MoveAbs(int level)
{
    m_level = std::clamp(level, GetMin(), GetMax());
}

double CTimeLineRatio::PPFAt(int level)
{
    level = std::clamp(level, GetMin(), GetMax());
    long power = 1;
    for (int i = 0; i < level / 3; ++i)
        power *= 10;
    static constexpr int kFactors[] = {1, 2, 5};
    return 8.0 / static_cast<double>(power * kFactors[level % 3]);
}

int GridAlphaToPercent(int alpha)
{
    return static_cast<int>(std::floor(alpha * 100.0 / 255.0 + 0.5));
}

int GridPercentToAlpha(int percent)
{
    return static_cast<int>(std::floor(percent * 255.0 / 100.0 + 0.5));
}

SPageJump PageJumpTarget(long typed, int pageCount)
{
    if (typed - 1 > pageCount - 1)
        return {pageCount, pageCount - 1};
    if (typed <= 1)
        return {1, 0};
    return {typed, static_cast<int>(typed - 1)};
}

std::optional<int> FlipIntervalMs(double lifeTime, double fps)
{
    // A page's duration in seconds times 100, not 1000: playback in the editing window runs
    // ten times faster than the movie, as it always has. One named factor holds that choice.
    constexpr float kMillisecondsPerUnit = 100.0f;
    const float rate = static_cast<float>(fps);
    if (!std::isfinite(rate) || rate <= 0.0f)
        return std::nullopt;
    const float interval = static_cast<float>(lifeTime) / rate * kMillisecondsPerUnit;
    if (!std::isfinite(interval) || interval < 1.0f ||
        interval > static_cast<float>(std::numeric_limits<int>::max() / 2))
        return std::nullopt;
    return static_cast<int>(interval);
}
