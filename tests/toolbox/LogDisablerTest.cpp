// The scope that silences the toolkit's logging and turns it back on as it was, also when there was
// no log target yet.

#include "toolbox/LogDisabler.h"

#include <gtest/gtest.h>
#include <memory>
#include <wx/log.h>

namespace {

// Counts the messages that reach it.
class CCountingLog : public wxLog {
public:
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

}  // namespace

TEST(LogDisabler, SilencesLoggingForItsScope)
{
    auto* log = new CCountingLog;
    std::unique_ptr<wxLog> old(wxLog::SetActiveTarget(log));
    wxLog::EnableLogging(true);
    {
        luwx::CLogDisabler quiet;
        EXPECT_FALSE(wxLog::IsEnabled());
        wxLogError("image did not load");
        {
            luwx::CLogDisabler nested;
            wxLogError("still quiet");
        }
        EXPECT_FALSE(wxLog::IsEnabled());
    }
    EXPECT_TRUE(wxLog::IsEnabled());
    wxLogError("heard");
    wxLog::FlushActive();
    EXPECT_EQ(log->count, 1);
    delete wxLog::SetActiveTarget(old.release());
}

TEST(LogDisabler, LeavesLoggingOnWhenThereWasNoTargetYet)
{
    // Logging made quiet before any target exists must be on again for the target that
    // comes later.
    std::unique_ptr<wxLog> old(wxLog::SetActiveTarget(nullptr));
    wxLog::DontCreateOnDemand();
    wxLog::EnableLogging(true);
    {
        luwx::CLogDisabler quiet;
        EXPECT_FALSE(wxLog::IsEnabled());
    }
    EXPECT_TRUE(wxLog::IsEnabled());

    // And logging switched off by someone else stays off.
    wxLog::EnableLogging(false);
    {
        luwx::CLogDisabler quiet;
    }
    EXPECT_FALSE(wxLog::IsEnabled());
    wxLog::EnableLogging(true);
    wxLog::DoCreateOnDemand();
    wxLog::SetActiveTarget(old.release());
}
