/*
 * Makes names differ by splitting each into a base text and a number, then counting on from the
 * highest number in use for that base. ModifyNamesToBeUniq first enters the names already present,
 * then takes the new ones in order, entering each before it looks at the next, so that new names
 * are also kept apart from one another. Comparison works on the split form, so a difference in
 * blanks around the bracket does not make two names distinct.
 */
#include "toolbox/UniqueNames.h"

#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <map>
#include <set>

namespace luwx {

namespace NModifyNamesToBeUniq {

namespace {

bool IsBlankChar(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// Numbers past this are not read as numbers: the name stays whole, so that the next number
// after the highest in use can always be counted without overflow.
constexpr std::int64_t kLargestNumber = 999'999'999'999'999'999;

wxString TrimEnd(const wxString& text)
{
    size_t end = text.length();
    while (end > 0 && IsBlankChar(text[end - 1]))
        --end;
    return text.Left(end);
}

wxString BaseOrUntitled(const wxString& base)
{
    return base.empty() ? NLocDependString::rs_unnamed_obj : base;
}

// Reads "base ( digits )" at the end of t; false when t does not end that way.
bool SplitBracketedNumber(const wxString& t, wxString& base, std::int64_t& number)
{
    const long n = static_cast<long>(t.length());
    if (n <= 2 || t[n - 1] != ')')
        return false;
    // Scans backwards from the closing bracket over blanks, digits, blanks and the opening
    // bracket. In "Rect ( 3 )" the only digit is at index 7 and the bracket at 5, so the base is
    // cut from the first five characters.
    long i = n - 2;
    while (i >= 0 && IsBlankChar(t[i]))
        --i;
    const long lastDigit = i;
    while (i >= 0 && IsDigit(t[i]))
        --i;
    const long firstDigit = i + 1;
    if (firstDigit > lastDigit || i < 0)
        return false;
    while (i >= 0 && IsBlankChar(t[i]))
        --i;
    if (i < 0 || t[i] != '(')
        return false;
    std::int64_t value = 0;
    for (long d = firstDigit; d <= lastDigit; ++d) {
        value = value * 10 + (static_cast<int>(t[d].GetValue()) - '0');
        if (value > kLargestNumber)
            return false;
    }
    if (value <= 0)
        return false;
    // Written only after everything has matched: on false the caller's base and number are
    // untouched.
    base = BaseOrUntitled(TrimEnd(t.Left(i)));
    number = value;
    return true;
}

}  // namespace

SObjName::SObjName(const wxString& base_, std::int64_t number_) : base(base_), number(number_) {}

SObjName::SObjName(const wxString& text)
{
    const wxString t = TrimEnd(text);
    if (!SplitBracketedNumber(t, base, number)) {
        base = BaseOrUntitled(t);
        number = 1;
    }
}

wxString SObjName::ToString() const
{
    if (number == 1)
        return base;
    return lulib::wx_format("%s(%d)", base, number);
}

bool SObjName::operator<(const SObjName& other) const
{
    const int c = base.compare(other.base);
    return c != 0 ? c < 0 : number < other.number;
}

bool SObjName::operator==(const SObjName& other) const
{
    return base == other.base && number == other.number;
}

}  // namespace NModifyNamesToBeUniq

void ModifyNamesToBeUniq(wxArrayString& namesToPlace, const wxArrayString& present)
{
    using NModifyNamesToBeUniq::SObjName;
    std::map<wxString, std::int64_t> highest;
    std::set<SObjName> seen;
    auto enter = [&](const SObjName& name) {
        // A base met for the first time starts at 0, below every number a name can be read with.
        auto& top = highest[name.base];
        if (name.number > top)
            top = name.number;
        seen.insert(name);
    };
    for (const auto& name : present)
        enter(SObjName(name));
    for (auto& name : namesToPlace) {
        const SObjName split(name);
        // With "Star" and "Star(4)" present, a new "Star" becomes "Star(5)": gaps in the numbering
        // are not filled.
        if (seen.count(split) != 0)
            name = SObjName(split.base, highest[split.base] + 1).ToString();
        enter(SObjName(name));
    }
}

}  // namespace luwx
