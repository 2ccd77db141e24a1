#pragma once
// Nested progress of a publish or an export over one bar: each level knows only how many steps
// it has, and the controller maps the position in all open levels to one bar value that never
// moves back.

#include <wx/string.h>

#include <memory>
#include <vector>

class wxWindow;

// One open level: how many steps it has and how many are done.
struct SProgressWork {
    int total = 0;
    int done = 0;

    // The part of [lo, hi] that the level's current step covers; a level of no steps leaves
    // the range as it is.
    std::pair<double, double> Calc(std::pair<double, double> range) const;
};

// Where the controller's values go: the progress dialog, or a test's recorder.
class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    // The bar value, and the new message or an empty text for the one shown.
    virtual void Update(int value, const wxString& message) = 0;
};

class CProgressControler {
public:
    // The dialog's maximum; the bar never goes beyond one below it, so the dialog never reaches
    // its end state by itself.
    static constexpr int kMaximum = 641;
    static constexpr int kHighest = kMaximum - 1;

    // Opens an application-modal progress dialog with a smooth bar over the parent.
    CProgressControler(const wxString& title, const wxString& message, wxWindow* parent);
    // Sends the values to the sink instead (the message is taken as already shown).
    CProgressControler(std::unique_ptr<IProgressSink> sink, const wxString& message);
    virtual ~CProgressControler();

    CProgressControler(const CProgressControler&) = delete;
    CProgressControler& operator=(const CProgressControler&) = delete;

    void AddWork(int total);
    void RemoveWork();
    void ProgressWork(int n);
    // Moves the bar to the current position (never back) and shows the text when it is new.
    void UpdateMessage(const wxString& text);
    // The current fraction: the lower end of the innermost step, or its upper end just after
    // a level was closed.
    double Calc() const;

    IProgressSink* Sink() const { return m_sink.get(); }

private:
    std::vector<SProgressWork> m_works{SProgressWork{1, 0}};
    bool m_justEnded = false;
    int m_lastValue = -1;
    wxString m_message;
    std::unique_ptr<IProgressSink> m_sink;
};

// One level of a controller for the life of a scope. Does nothing without a controller.
class CProgressStepper {
public:
    CProgressStepper(std::shared_ptr<CProgressControler> controler, int total);
    virtual ~CProgressStepper();

    CProgressStepper(const CProgressStepper&) = delete;
    CProgressStepper& operator=(const CProgressStepper&) = delete;

    void Progress(int n);

private:
    std::shared_ptr<CProgressControler> m_controler;
    int m_total;
};

// Called once per placement by the track loops; the bar's updates are the only refresh.
inline void PassiveSafeYield() {}
