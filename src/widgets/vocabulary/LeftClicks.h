#pragma once
// The left button of a window read as clicks: one press and one release for each click, the
// second press of a double click marked, however the toolkit reports a quick second click.
//
// The desktop makes a second press within its double-click time and distance a double click
// (GTK's gtk-double-click-time and gtk-double-click-distance), and the toolkit reports it as a
// double-click event: in place of the plain press when the double click is already queued
// behind it (the usual case), after the plain press when it comes a little later. A window that
// looked only at presses lost the second click in the first case; one that looked only at
// double clicks acted twice in the second. Every window that acts on clicks (the stage, the
// timeline, the list panes, the tool buttons) reads its left-button events here instead:
//  - a press is a press;
//  - a double click after a release is the press it stands for, the second of a double click;
//  - a double click after its own press (the same moment) only marks that press as the second
//    of a double click: the press was already read.

#include <wx/event.h>

class CLeftClicks {
public:
    struct SStep {
        // The button went down: once for each click.
        bool press = false;
        // This click is the second of a double click. Without press: the press was read before.
        bool doubleClick = false;
        // The button went up.
        bool release = false;
    };

    // Reads one mouse event; anything but a left press, double click or release gives an
    // empty step.
    SStep Read(const wxMouseEvent& event);
    // Between a press this window read and its release.
    bool IsPressed() const { return m_pressed; }

private:
    bool m_pressed = false;
    // The toolkit's time of the last press read.
    long m_pressTime = 0;
};
