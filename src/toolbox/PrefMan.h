#pragma once
// The application's own settings under "/Preferences" of the configuration (HTML page on
// publishing, timeline in the enlarged editing window, the automatic update check, whether the
// one-time question about it is still due, the day of the last check that reached the web
// site), the day number the update check compares, and the comparison of dotted versions.

#include <functional>
#include <utility>
#include <vector>
#include <wx/datetime.h>
#include <wx/string.h>

class CPrefMan {
public:
    enum EPreferenceBool {
        prefPublishWithHtml = 0x1001,
        prefTimelineOnLarge = 0x1002,
        prefCheckUpdates = 0x1003,
        prefAskCheckUpdates = 0x1004,
    };
    enum EPreferenceInt {
        prefWhenUpdatesChecked = 0x2002,
    };

    // The stored value, else the default; an enumerator outside the table answers false or 0
    // and reads nothing.
    static bool GetPreference(EPreferenceBool which);
    static int GetPreference(EPreferenceInt which);
    // Writes the value and flushes the configuration, so an answer survives a crash. An
    // enumerator outside the table writes nothing.
    static void SetPreference(EPreferenceBool which, bool value);
    static void SetPreference(EPreferenceInt which, int value);

    // The key and default of an enumerator; an empty key for one outside the table.
    static std::pair<wxString, int> GetPrefInfo(int which);

    // Today's day number: year * 366 + day of the year (1 for 1 January).
    static int GetIntDate();
    static int IntDateOf(const wxDateTime& day);
    // The clock GetIntDate reads (tests set a fixed day); empty restores the system clock.
    static std::function<wxDateTime()>& Clock();
};

// A dotted version as a list of numbers: the text is split at every "." (an empty token
// between adjacent dots and before a leading dot, none after a trailing dot), each token read
// by its leading digits (0 when none, saturating at the int limits). Lists compare element by
// element, a prefix being the smaller.
class CCompareVersion {
public:
    explicit CCompareVersion(const wxString& version);
    const std::vector<int>& Numbers() const { return m_numbers; }

    bool operator<(const CCompareVersion& other) const { return m_numbers < other.m_numbers; }
    bool operator==(const CCompareVersion& other) const { return m_numbers == other.m_numbers; }

private:
    std::vector<int> m_numbers;
};
