// The application's settings: defaults, a round trip through a configuration file, enumerators
// outside the table, the day number and the comparison of dotted versions.

#include "support/TestPaths.h"
#include "toolbox/PrefMan.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>
#include <wx/fileconf.h>

namespace {

// Each test works on a configuration object of its own, installed as the global one that
// wxConfigBase hands out, so CPrefMan's static calls need no object passed to them. The scratch
// member is built before SetUp and destroyed after TearDown, so the directory outlasts the
// configuration object stored in it.
class PrefMan : public ::testing::Test {
protected:
    void SetUp() override { Install(); }
    // Set hands back the previously installed object, which the caller then owns; deleting it here
    // also leaves no global configuration behind for the next test.
    void TearDown() override { delete wxConfigBase::Set(nullptr); }
    // A fresh configuration object over the scratch file, as a new process would read it.
    void Install()
    {
        // The new object is built, and reads the file, before the old one is deleted. Values still
        // unflushed in the old object would therefore be missing from the new one. On the first
        // call there may be no old object, and deleting null does nothing.
        delete wxConfigBase::Set(new wxFileConfig("QuilloTest", "", path(), "", wxCONFIG_USE_LOCAL_FILE));
    }
    wxString path() const { return (scratch / "prefs.conf").string(); }

    quillo_test::CScratchDir scratch;
};

}  // namespace

TEST_F(PrefMan, AnswersTheDefaultsOfAFreshConfiguration)
{
    EXPECT_TRUE(CPrefMan::GetPreference(CPrefMan::prefPublishWithHtml));
    EXPECT_FALSE(CPrefMan::GetPreference(CPrefMan::prefTimelineOnLarge));
    EXPECT_FALSE(CPrefMan::GetPreference(CPrefMan::prefCheckUpdates));
    EXPECT_TRUE(CPrefMan::GetPreference(CPrefMan::prefAskCheckUpdates));
    EXPECT_EQ(CPrefMan::GetPreference(CPrefMan::prefWhenUpdatesChecked), 0);
}

TEST_F(PrefMan, StoresEveryValueAtOnceUnderItsOwnKey)
{
    CPrefMan::SetPreference(CPrefMan::prefPublishWithHtml, false);
    CPrefMan::SetPreference(CPrefMan::prefTimelineOnLarge, true);
    CPrefMan::SetPreference(CPrefMan::prefCheckUpdates, true);
    CPrefMan::SetPreference(CPrefMan::prefAskCheckUpdates, false);
    CPrefMan::SetPreference(CPrefMan::prefWhenUpdatesChecked, 737000);

    // Written to the file already (flushed), without deleting the configuration object.
    wxFileConfig onDisk("QuilloTest", "", path(), "", wxCONFIG_USE_LOCAL_FILE);
    // The fallback "?" tells a missing key from a stored false, which is written as "0".
    EXPECT_EQ(onDisk.Read("/Preferences/publish with html", "?"), "0");
    EXPECT_EQ(onDisk.Read("/Preferences/timeline on large", "?"), "1");
    EXPECT_EQ(onDisk.Read("/Preferences/check updates", "?"), "1");
    EXPECT_EQ(onDisk.Read("/Preferences/ask check updates", "?"), "0");
    EXPECT_EQ(onDisk.ReadLong("/Preferences/when updates checked", 0), 737000);

    // Replacing the configuration object makes the getters below answer from the file, not from
    // values held in memory.
    Install();
    EXPECT_FALSE(CPrefMan::GetPreference(CPrefMan::prefPublishWithHtml));
    EXPECT_TRUE(CPrefMan::GetPreference(CPrefMan::prefTimelineOnLarge));
    EXPECT_TRUE(CPrefMan::GetPreference(CPrefMan::prefCheckUpdates));
    EXPECT_FALSE(CPrefMan::GetPreference(CPrefMan::prefAskCheckUpdates));
    EXPECT_EQ(CPrefMan::GetPreference(CPrefMan::prefWhenUpdatesChecked), 737000);
}

TEST_F(PrefMan, AnEnumeratorOutsideTheTableAnswersNothingAndWritesNothing)
{
    const auto unknownBool = static_cast<CPrefMan::EPreferenceBool>(0x1005);
    const auto unknownInt = static_cast<CPrefMan::EPreferenceInt>(0x2001);
    CPrefMan::SetPreference(unknownBool, true);
    CPrefMan::SetPreference(unknownInt, 5);
    EXPECT_FALSE(CPrefMan::GetPreference(unknownBool));
    EXPECT_EQ(CPrefMan::GetPreference(unknownInt), 0);
    EXPECT_TRUE(CPrefMan::GetPrefInfo(0x1005).first.empty());
    // Passing false keeps Get from creating a configuration object on demand. The missing group
    // shows that neither setter above left an entry.
    EXPECT_FALSE(wxConfigBase::Get(false)->HasGroup("/Preferences"));
}

TEST(PrefDate, LastDayOfALeapYearAndTheNextNewYearDiffer)
{
    const wxDateTime newYearsEve(31, wxDateTime::Dec, 2024);
    const wxDateTime newYear(1, wxDateTime::Jan, 2025);
    // The year is multiplied by 366, the longest year's length, so day numbers never collide: here
    // 741150 is followed by 741151. With 365 both days would give 739126.
    EXPECT_EQ(CPrefMan::IntDateOf(newYearsEve), 2024 * 366 + 366);
    EXPECT_EQ(CPrefMan::IntDateOf(newYear), 2025 * 366 + 1);

    // The lambda refers to a local variable, so the clock has to be reset before this test
    // returns.
    CPrefMan::Clock() = [&] { return newYear; };
    EXPECT_EQ(CPrefMan::GetIntDate(), 2025 * 366 + 1);
    CPrefMan::Clock() = nullptr;
}

TEST(Version, ReadsDottedTextsAsTheirNumbers)
{
    // An empty or non-numeric part counts as 0, a trailing dot adds no number, and a part too
    // large for int is held at INT_MAX.
    const struct {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"3.0.2", {3, 0, 2}},
        {"3..2", {3, 0, 2}},
        {"3.x", {3, 0}},
        {"3.0.2.", {3, 0, 2}},
        {".3", {0, 3}},
        {"3.0.1234567890123456789012345678901234567890", {3, 0, INT_MAX}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCompareVersion(c.text).Numbers(), c.numbers) << c.text;
}

TEST(Version, ComparesNumberByNumberWithAPrefixTheSmaller)
{
    // "3.0.2" against "3.0.10" needs numeric order, since as text "10" sorts before "2". "3.0" is
    // below "3.0.0" although the extra number is 0, and "3.x" reads as 3, 0, a prefix of 3, 0, 2.
    const struct {
        const char* smaller;
        const char* larger;
    } cases[] = {
        {"3.0.2", "3.0.10"},  {"3.0", "3.0.2"},
        {"3.0.2", "3.0.2.1"}, {"3.0", "3.0.0"},
        {"3.x", "3.0.2"},     {"3.0.2", "3.1"},
        {"", "3.0.2"},        {"3.0.2", "3.0.1234567890123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(CCompareVersion(c.smaller) < CCompareVersion(c.larger)) << c.smaller << " < " << c.larger;
        // The reversed comparison must fail too, which an operator answering true for unequal
        // versions would not pass.
        EXPECT_FALSE(CCompareVersion(c.larger) < CCompareVersion(c.smaller)) << c.larger;
    }
    EXPECT_TRUE(CCompareVersion("3..2") == CCompareVersion("3.0.2"));
}
