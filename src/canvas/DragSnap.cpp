// Grid and angle rounding of the drag tools, the view host and the drag threshold.

#include "canvas/DragSnap.h"

#include "view/MainView.h"

#include <cmath>
#include <wx/settings.h>

using luwx::geom::CPointF;

bool CViewToolHost::IsSnapToGrid() const
{
    return m_view.GetBoolStatus(CMainView::id_SnapToGrid);
}

wxSize CViewToolHost::GetGridSize() const
{
    return m_view.GetGridSize();
}

IDrawTool* CViewToolHost::GetDrawTool() const
{
    return m_view.GetDrawTool();
}

double CViewToolHost::GetCanvasScreenScale() const
{
    return m_view.GetCanvasScreenScale();
}

CToolHostRef::CToolHostRef(const CMainView* view)
{
    // A null view leaves the reference empty, so the bool test on it fails just as for a
    // default-made one.
    if (view)
        m_host = std::make_shared<CViewToolHost>(*view);
}

double GetApproximateValue(double v, double step)
{
    return step * std::floor(v / step + 0.5);
}

double GetApproximateValue2(double v, double step)
{
    // Using the size of the step keeps halves going upwards for a negative step too: 2.5 with step
    // -1 gives 3 here, but 2 in GetApproximateValue.
    const double s = std::fabs(step);
    if (s == 0)
        return v;
    return std::floor(v / s + 0.5) * s;
}

double GetApproximateValueForShear(double v, double step)
{
    const double r = GetApproximateValue(v, step);
    if (std::fabs(std::sin(r)) > 0.01)
        return r;
    // Adding one step, rounding to double steps and taking the step off again leaves odd multiples
    // only. With a step of 15 degrees, 3 degrees first rounds to 0, then 18 rounds to 30 and the
    // result is 15.
    return GetApproximateValue(v + step, 2 * step) - step;
}

CPointF GetApproximateValuePoint(const CPointF& p, const wxSize& grid)
{
    return CPointF(GetApproximateValue2(p.x, grid.GetWidth()), GetApproximateValue2(p.y, grid.GetHeight()));
}

CPointF GetSnappedPoint(const CToolHostRef& host, const CPointF& p)
{
    if (host && host->IsSnapToGrid())
        return GetApproximateValuePoint(p, host->GetGridSize());
    return p;
}

CNearestTo& CNearestTo::operator()(double candidate)
{
    // The first candidate is taken whatever its distance; after that the strict comparison makes a
    // tie keep the earlier one.
    if (!m_found || std::fabs(candidate - m_target) < std::fabs(m_best - m_target)) {
        m_best = candidate;
        m_found = true;
    }
    return *this;
}

namespace NDragThreshold {

namespace {
lulib::TSeam<std::optional<double>>& TestLimit()
{
    static lulib::TSeam<std::optional<double>> seam;
    return seam;
}
}  // namespace

double LimitFromMetrics(int dragX, int dragY)
{
    // Each axis falls back on its own: (-1, 4) gives 8 * 4 = 32, and two unknown distances give
    // 64.
    const double x = dragX <= 0 ? kDefaultPixels : dragX;
    const double y = dragY <= 0 ? kDefaultPixels : dragY;
    return x * y;
}

double Limit()
{
    // The test value is looked up before the cached one, so it takes effect even after the
    // toolkit's limit was read.
    if (const std::optional<double>& limit = TestLimit().Get())
        return *limit;
    static const double limit =
        LimitFromMetrics(wxSystemSettings::GetMetric(wxSYS_DRAG_X), wxSystemSettings::GetMetric(wxSYS_DRAG_Y));
    return limit;
}

std::optional<double> SetLimitForTesting(std::optional<double> limit)
{
    return TestLimit().Set(limit);
}

}  // namespace NDragThreshold
