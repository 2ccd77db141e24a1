// The left button read as clicks: one press and one release for each click, the second press of
// a double click marked, in both orders in which the toolkit reports a quick second click.

#include "widgets/vocabulary/LeftClicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SEvent {
    wxEventType type;
    // The toolkit's time; a double click carries the time of the press it copies.
    long time;
};

// The steps read from the events, one word each: "press", "press2" (the second of a double
// click), "2" (a double click whose press came before), "release", "-" (nothing).
std::string Steps(CLeftClicks& clicks, const std::vector<SEvent>& events)
{
    std::string out;
    for (const SEvent& e : events) {
        wxMouseEvent event(e.type);
        event.SetTimestamp(e.time);
        const CLeftClicks::SStep step = clicks.Read(event);
        std::string word = step.press         ? (step.doubleClick ? "press2" : "press")
                           : step.doubleClick ? "2"
                           : step.release     ? "release"
                                              : "-";
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

TEST(LeftClicks, EachClickIsOnePressAndOneReleaseHoweverTheDoubleClickComes)
{
    struct SCase {
        const char* how;
        std::vector<SEvent> events;
        const char* steps;
    } cases[] = {
        {"two clicks apart",
         {{wxEVT_LEFT_DOWN, 100}, {wxEVT_LEFT_UP, 150}, {wxEVT_LEFT_DOWN, 700}, {wxEVT_LEFT_UP, 750}},
         "press release press release"},
        {"double click in place of the second press",
         {{wxEVT_LEFT_DOWN, 100}, {wxEVT_LEFT_UP, 150}, {wxEVT_LEFT_DCLICK, 220}, {wxEVT_LEFT_UP, 270}},
         "press release press2 release"},
        {"double click after the second press",
         {{wxEVT_LEFT_DOWN, 100},
          {wxEVT_LEFT_UP, 150},
          {wxEVT_LEFT_DOWN, 220},
          {wxEVT_LEFT_DCLICK, 220},
          {wxEVT_LEFT_UP, 270}},
         "press release press 2 release"},
        // The first release went to another window: the double click is a press of its own.
        {"double click without the first release",
         {{wxEVT_LEFT_DOWN, 100}, {wxEVT_LEFT_DCLICK, 220}, {wxEVT_LEFT_UP, 270}},
         "press press2 release"},
        {"a triple click (the third comes as a press)",
         {{wxEVT_LEFT_DOWN, 100},
          {wxEVT_LEFT_UP, 150},
          {wxEVT_LEFT_DCLICK, 220},
          {wxEVT_LEFT_UP, 270},
          {wxEVT_LEFT_DOWN, 340},
          {wxEVT_LEFT_UP, 390}},
         "press release press2 release press release"},
        {"other buttons and motion",
         {{wxEVT_RIGHT_DOWN, 100}, {wxEVT_MOTION, 120}, {wxEVT_RIGHT_DCLICK, 220}, {wxEVT_MIDDLE_UP, 300}},
         "- - - -"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        CLeftClicks clicks;
        EXPECT_EQ(Steps(clicks, c.events), c.steps);
        EXPECT_FALSE(clicks.IsPressed());
    }
}

TEST(LeftClicks, APressHoldsTheButtonUntilItsRelease)
{
    CLeftClicks clicks;
    EXPECT_EQ(Steps(clicks, {{wxEVT_LEFT_DOWN, 10}}), "press");
    EXPECT_TRUE(clicks.IsPressed());
    EXPECT_EQ(Steps(clicks, {{wxEVT_LEFT_DCLICK, 10}}), "2");
    EXPECT_TRUE(clicks.IsPressed());
    EXPECT_EQ(Steps(clicks, {{wxEVT_LEFT_UP, 60}}), "release");
    EXPECT_FALSE(clicks.IsPressed());
}

}  // namespace
