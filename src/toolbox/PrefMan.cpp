// The application's settings under "/Preferences", the day number and version comparison.

#include "toolbox/PrefMan.h"

#include <wx/tokenzr.h>

#include "toolbox/ScopedConfig.h"
#include "toolbox/StrConv.h"

namespace {

const wxString kGroup = "/Preferences";

}  // namespace

// Serves both enumerations from one table, which works because their values do not overlap (0x1001
// to 0x1004 and 0x2002). Defaults are ints; the bool accessors treat nonzero as true.
std::pair<wxString, int> CPrefMan::GetPrefInfo(int which)
{
    switch (which) {
    case prefPublishWithHtml:
        return {"publish with html", 1};
    case prefTimelineOnLarge:
        return {"timeline on large", 0};
    case prefCheckUpdates:
        return {"check updates", 0};
    case prefAskCheckUpdates:
        return {"ask check updates", 1};
    case prefWhenUpdatesChecked:
        return {"when updates checked", 0};
    default:
        return {wxString(), 0};
    }
}

bool CPrefMan::GetPreference(EPreferenceBool which)
{
    const auto info = GetPrefInfo(which);
    if (info.first.empty())
        return false;
    // Makes the group the current path until this object is destroyed, so the bare key below
    // resolves inside it.
    luwx::SScopedConfig config(kGroup);
    bool value = info.second != 0;
    config->Read(info.first, &value, info.second != 0);
    return value;
}

int CPrefMan::GetPreference(EPreferenceInt which)
{
    const auto info = GetPrefInfo(which);
    if (info.first.empty())
        return 0;
    luwx::SScopedConfig config(kGroup);
    // The setter writes a long, so the value is read as one and narrowed on return.
    long value = info.second;
    config->Read(info.first, &value, info.second);
    return static_cast<int>(value);
}

void CPrefMan::SetPreference(EPreferenceBool which, bool value)
{
    const auto info = GetPrefInfo(which);
    if (info.first.empty())
        return;
    luwx::SScopedConfig config(kGroup);
    config->Write(info.first, value);
    config->Flush();
}

void CPrefMan::SetPreference(EPreferenceInt which, int value)
{
    const auto info = GetPrefInfo(which);
    if (info.first.empty())
        return;
    luwx::SScopedConfig config(kGroup);
    config->Write(info.first, static_cast<long>(value));
    config->Flush();
}

std::function<wxDateTime()>& CPrefMan::Clock()
{
    // Starts empty and lives as long as the program; assigning through the returned reference
    // changes what later GetIntDate calls see.
    static std::function<wxDateTime()> clock;
    return clock;
}

int CPrefMan::IntDateOf(const wxDateTime& day)
{
    // Counting 366 days for every year keeps later days larger, but differences are not exact day
    // counts: 31 December 2023 gives 740783 and 1 January 2024 gives 740785.
    return day.GetYear() * 366 + day.GetDayOfYear();
}

int CPrefMan::GetIntDate()
{
    return IntDateOf(Clock() ? Clock()() : wxDateTime::Now());
}

CCompareVersion::CCompareVersion(const wxString& version)
{
    // Numbers, not text, are compared later: "1.10" becomes {1, 10} and ranks above "1.9", which
    // is {1, 9}.
    wxStringTokenizer tokens(version, ".");
    while (tokens.HasMoreTokens())
        m_numbers.push_back(luwx::Atoi(tokens.GetNextToken()));
}
