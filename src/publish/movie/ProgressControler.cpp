// Nested progress of a publish or an export over one bar.

#include "publish/movie/ProgressControler.h"

#include <wx/progdlg.h>

#include <algorithm>
#include <cmath>

namespace {

// The toolkit's progress dialog, application-modal while it is up.
class CDialogSink : public IProgressSink {
public:
    CDialogSink(const wxString& title, const wxString& message, wxWindow* parent)
        : m_dialog(
              new wxProgressDialog(title, message, CProgressControler::kMaximum, parent, wxPD_APP_MODAL | wxPD_SMOOTH))
    {
    }
    ~CDialogSink() override { delete m_dialog; }  // gives the other windows back at once

    // The dialog's answer is ignored because it is opened without a cancel button.
    void Update(int value, const wxString& message) override { m_dialog->Update(value, message); }

private:
    wxProgressDialog* m_dialog;
};

}  // namespace

// Cuts the range into equal steps and returns the current one: with 1 of 4 done, 0..1 becomes
// 0.25..0.5. The clamps hold a level that reports more steps than it announced at the upper end,
// so it cannot spill into its parent's next step.
std::pair<double, double> SProgressWork::Calc(std::pair<double, double> range) const
{
    if (total < 1)
        return range;
    const double lo = range.first, hi = range.second, span = hi - lo;
    const double upper = std::clamp((done + 1) * span / total + lo, lo, hi);
    const double lower = std::clamp(done * span / total + lo, lo, hi);
    return {lower, upper};
}

CProgressControler::CProgressControler(const wxString& title, const wxString& message, wxWindow* parent)
    : m_message(message), m_sink(std::make_unique<CDialogSink>(title, message, parent))
{
}

CProgressControler::CProgressControler(std::unique_ptr<IProgressSink> sink, const wxString& message)
    : m_message(message), m_sink(std::move(sink))
{
}

CProgressControler::~CProgressControler() = default;

void CProgressControler::AddWork(int total)
{
    m_justEnded = false;
    m_works.push_back({total, 0});
}

void CProgressControler::RemoveWork()
{
    // The first level stays for the controller's life.
    if (m_works.size() > 1)
        m_works.pop_back();
    // Closing a level does not count a step in its parent. The flag makes Calc use the upper end
    // of the parent's current step instead, the same point the parent reaches once it reports that
    // step.
    m_justEnded = true;
}

void CProgressControler::ProgressWork(int n)
{
    m_justEnded = false;
    m_works.back().done += n;
    UpdateMessage(wxString());
}

double CProgressControler::Calc() const
{
    std::pair<double, double> range{0.0, 1.0};
    // Runs from the outermost level inwards, each narrowing the range left by the one before: 2 of
    // 4 gives 0.5..0.75, then 1 of 2 inside it gives 0.625..0.75.
    for (const SProgressWork& work : m_works)
        range = work.Calc(range);
    return m_justEnded ? range.second : range.first;
}

void CProgressControler::UpdateMessage(const wxString& text)
{
    const int before = m_lastValue;
    int value = static_cast<int>(std::ceil(Calc() * kHighest));
    // A fraction of 0.625 gives 400 of 640. A new level or a late count may yield less than
    // before, and the last value then stands.
    value = std::min(std::max(value, m_lastValue), kHighest);
    m_lastValue = value;
    // New text is sent even when the bar stands still; without it the sink is called only on a
    // changed value. The last value starts at -1, so the first update gets through even at 0.
    if (!text.empty() && text != m_message) {
        m_sink->Update(value, text);
        m_message = text;
    } else if (value != before) {
        m_sink->Update(value, wxString());
    }
}

CProgressStepper::CProgressStepper(std::shared_ptr<CProgressControler> controler, int total)
    : m_controler(std::move(controler)), m_total(total)
{
    if (m_controler)
        m_controler->AddWork(total);
}

CProgressStepper::~CProgressStepper()
{
    // This closes the innermost level, whichever stepper opened it, so steppers on one controller
    // must end in the reverse order of their creation.
    if (m_controler)
        m_controler->RemoveWork();
}

void CProgressStepper::Progress(int n)
{
    if (m_controler)
        m_controler->ProgressWork(n);
}
