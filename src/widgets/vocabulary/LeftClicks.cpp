// The left button read as clicks; see LeftClicks.h.

#include "widgets/vocabulary/LeftClicks.h"

CLeftClicks::SStep CLeftClicks::Read(const wxMouseEvent& event)
{
    SStep step;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN) {
        step.press = true;
    } else if (type == wxEVT_LEFT_DCLICK) {
        step.doubleClick = true;
        // The toolkit's double click is a copy of its press, time and all: one that follows a
        // release, or comes at another moment than the press read (whose release went to
        // another window), stands for a press of its own.
        step.press = !m_pressed || event.GetTimestamp() != m_pressTime;
    } else if (type == wxEVT_LEFT_UP) {
        step.release = true;
        m_pressed = false;
        return step;
    } else {
        return step;
    }
    if (step.press) {
        m_pressed = true;
        m_pressTime = event.GetTimestamp();
    }
    return step;
}
