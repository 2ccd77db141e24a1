// The progress bar of a publish: nested levels map to one value that never moves back and
// never reaches the dialog's end, and messages are passed only when they change.

#include "publish/movie/ProgressControler.h"

#include <gtest/gtest.h>

namespace {

struct SUpdate {
    int value;
    wxString message;
    bool operator==(const SUpdate& other) const { return value == other.value && message == other.message; }
};

class CRecordingSink : public IProgressSink {
public:
    explicit CRecordingSink(std::vector<SUpdate>* updates) : m_updates(updates) {}
    void Update(int value, const wxString& message) override { m_updates->push_back({value, message}); }

private:
    std::vector<SUpdate>* m_updates;
};

class ProgressControler : public ::testing::Test {
protected:
    std::vector<SUpdate> updates;
    std::shared_ptr<CProgressControler> controler =
        std::make_shared<CProgressControler>(std::make_unique<CRecordingSink>(&updates), "first");

    int Shown() const { return updates.empty() ? -1 : updates.back().value; }
};

TEST(ProgressStepper, OverAnEmptyControllerDoesNothing)
{
    CProgressStepper outer(nullptr, 3);
    outer.Progress(1);
    CProgressStepper inner(nullptr, 0);
    inner.Progress(5);
}

TEST_F(ProgressControler, ThreeNestedLevelsShowTheLowerEndOfTheCurrentStep)
{
    CProgressStepper outer(controler, 3);
    outer.Progress(1);
    CProgressStepper middle(controler, 10);
    middle.Progress(1);
    CProgressStepper inner(controler, 4);
    inner.Progress(2);
    // 1/3 + 1/30 + 2/120 = 0.38333..., times 640, rounded up.
    EXPECT_EQ(Shown(), 246);
}

TEST_F(ProgressControler, AClosedLevelShowsTheUpperEndAndTheBarNeverMovesBack)
{
    CProgressStepper outer(controler, 4);
    {
        CProgressStepper inner(controler, 2);
        inner.Progress(1);
        EXPECT_EQ(Shown(), 80);  // half of the first quarter
    }
    controler->UpdateMessage("");
    EXPECT_EQ(Shown(), 160);  // the upper end of the outer level's first step
    // Advancing by nothing computes the outer step's lower end, 0: the bar stays and nothing is sent.
    const size_t before = updates.size();
    outer.Progress(0);
    EXPECT_EQ(updates.size(), before);
    controler->UpdateMessage("next");
    EXPECT_EQ(updates.back(), (SUpdate{160, "next"}));
}

TEST_F(ProgressControler, ALevelOfNoStepsDoesNotNarrowTheRange)
{
    CProgressStepper outer(controler, 2);
    outer.Progress(1);
    CProgressStepper empty(controler, 0);
    CProgressStepper inner(controler, 4);
    inner.Progress(2);
    EXPECT_EQ(Shown(), 480);  // (1/2 + 2/8) x 640
}

TEST_F(ProgressControler, NothingEverExceedsTheHighestValue)
{
    CProgressStepper outer(controler, 2);
    outer.Progress(7);  // more steps done than the level has
    controler->RemoveWork();
    controler->UpdateMessage("last");
    for (const SUpdate& update : updates)
        EXPECT_LE(update.value, CProgressControler::kHighest);
    EXPECT_EQ(Shown(), 640);
}

TEST_F(ProgressControler, TheMessageIsPassedOnlyWhenItChanges)
{
    CProgressStepper outer(controler, 4);
    controler->UpdateMessage("first");  // shown since construction: nothing to send
    controler->UpdateMessage("second");
    controler->UpdateMessage("second");
    outer.Progress(1);
    controler->UpdateMessage("second");
    const std::vector<SUpdate> expected{{0, ""}, {0, "second"}, {160, ""}};
    EXPECT_EQ(updates, expected);
}

}  // namespace
