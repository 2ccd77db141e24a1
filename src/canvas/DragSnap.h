#pragma once
// Grid and angle rounding shared by the drag tools of the editing stage, what the tools read
// of their view (snap status, grid, drawing-tool options, zoom), and the drag threshold.
//
// Every rounding function rounds halves upwards (floor(v / step + 0.5)).

#include "resources/CommandIds.h"
#include "toolbox/Geometry.h"
#include "toolbox/Seam.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <wx/gdicmn.h>

class CMainView;
class IDrawTool;

// What a drag tool reads of the view it works for. The view itself answers through
// CViewToolHost; tests hand in a host of their own.
class IDragToolHost {
public:
    virtual ~IDragToolHost() = default;
    virtual bool IsSnapToGrid() const = 0;
    // Width and height of the grid in page units.
    virtual wxSize GetGridSize() const = 0;
    // The drawing-tool options, or null when the window has none.
    virtual IDrawTool* GetDrawTool() const = 0;
    // Screen pixels per page unit.
    virtual double GetCanvasScreenScale() const = 0;
};

// The host that reads a document view: snap status cid_grid_snap, the view's grid, its window's
// drawing-tool options and the editing canvas's zoom.
class CViewToolHost final : public IDragToolHost {
public:
    explicit CViewToolHost(const CMainView& view) : m_view(view) {}
    bool IsSnapToGrid() const override;
    wxSize GetGridSize() const override;
    IDrawTool* GetDrawTool() const override;
    double GetCanvasScreenScale() const override;

private:
    const CMainView& m_view;
};

// A tool's link to its host: none, a document view, or a host of the caller's. Made
// implicitly from either, so a view pointer can be passed wherever a tool wants its view.
class CToolHostRef {
public:
    CToolHostRef() = default;
    CToolHostRef(std::nullptr_t) {}
    CToolHostRef(const CMainView* view);
    template <class T, class = std::enable_if_t<std::is_convertible_v<T*, const IDragToolHost*>>>
    CToolHostRef(std::shared_ptr<T> host) : m_host(std::move(host))
    {
    }
    const IDragToolHost* get() const { return m_host.get(); }
    const IDragToolHost* operator->() const { return m_host.get(); }
    explicit operator bool() const { return m_host != nullptr; }

private:
    std::shared_ptr<const IDragToolHost> m_host;
};

// Half a turn in radians: the angle steps the tools snap to are parts of it.
inline constexpr double kHalfTurn = 3.14159265358979323846;

// step · floor(v / step + 0.5): the multiple of step nearest to v. step must not be 0.
double GetApproximateValue(double v, double step);
// The same with |step|; v unchanged when step is 0.
double GetApproximateValue2(double v, double step);
// The multiple of step nearest to v, unless its sine is 0.01 or less in size: then the
// nearest odd multiple. A shear angle snapped this way never flattens a box.
double GetApproximateValueForShear(double v, double step);
// Each coordinate to the nearest multiple of its own grid step (a step of 0 leaves it).
luwx::geom::CPointF GetApproximateValuePoint(const luwx::geom::CPointF& p, const wxSize& grid);
// The point on the grid when the host snaps to the grid; otherwise the point itself.
luwx::geom::CPointF GetSnappedPoint(const CToolHostRef& host, const luwx::geom::CPointF& p);

// Picks, among the candidates fed to it, the one nearest to a target; a tie keeps the one
// fed first.
class CNearestTo {
public:
    explicit CNearestTo(double target) : m_target(target) {}
    CNearestTo& operator()(double candidate);
    std::optional<double> Best() const { return m_found ? std::optional<double>(m_best) : std::nullopt; }
    double BestOr(double fallback) const { return m_found ? m_best : fallback; }

private:
    double m_target;
    double m_best = 0;  // the nearest candidate, once one was fed
    bool m_found = false;
};

namespace NDragThreshold {

// GTK's own default distance, in pixels, before a press becomes a drag.
constexpr int kDefaultPixels = 8;

// The squared-pixel limit from the toolkit's drag distances in x and y; a distance the
// toolkit cannot tell (negative) or gives as 0 counts as the default.
double LimitFromMetrics(int dragX, int dragY);
// The limit of this process: read once from the toolkit, unless a test has set one.
double Limit();
// Sets the limit (tests); an empty value returns to the toolkit's. Answers the one it replaced.
std::optional<double> SetLimitForTesting(std::optional<double> limit);
using CScopedLimit = lulib::TScopedSeam<std::optional<double>, &SetLimitForTesting>;

}  // namespace NDragThreshold
