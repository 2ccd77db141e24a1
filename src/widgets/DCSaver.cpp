#include "widgets/DCSaver.h"

namespace luwx {

CDCSaver::~CDCSaver()
{
    for (auto it = m_savers.rbegin(); it != m_savers.rend(); ++it)
        (*it)->restore(m_dc);
}

void CDCSaver::Save()
{
    for (auto& saver : m_savers)
        saver->save(m_dc);
}

std::unique_ptr<CDCSaver> CDCSaver::ForText(wxDC& dc)
{
    auto guard = std::make_unique<CDCSaver>(dc);
    guard->add<wxPen>([](const wxDC& d) { return d.GetPen(); }, [](wxDC& d, const wxPen& p) { d.SetPen(p); });
    guard->add<wxFont>([](const wxDC& d) { return d.GetFont(); }, [](wxDC& d, const wxFont& f) { d.SetFont(f); });
    guard->add<wxColour>([](const wxDC& d) { return d.GetTextForeground(); },
                         [](wxDC& d, const wxColour& c) { d.SetTextForeground(c); });
    guard->add<wxColour>([](const wxDC& d) { return d.GetTextBackground(); },
                         [](wxDC& d, const wxColour& c) { d.SetTextBackground(c); });
    guard->add<int>([](const wxDC& d) { return d.GetBackgroundMode(); },
                    [](wxDC& d, const int& mode) { d.SetBackgroundMode(mode); });
    guard->Save();
    return guard;
}

}  // namespace luwx
