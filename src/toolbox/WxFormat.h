#pragma once
// Formatting with Boost.Format patterns: positional "%1%", "%2%" and printf-style "%s", "%d",
// "%02x". Arguments beyond those the pattern uses are ignored. Patterns are constants of the
// program or of its string table, so a malformed pattern or a missing argument is a
// programming error and throws boost::io::format_error.

#include <boost/format.hpp>
#include <string>
#include <type_traits>
#include <wx/string.h>

namespace lulib {

namespace wx_format_detail {

inline std::wstring arg(const wxString& s)
{
    return s.ToStdWstring();
}
inline std::wstring arg(const char* s)
{
    return wxString::FromUTF8(s).ToStdWstring();
}
inline std::wstring arg(const wchar_t* s)
{
    return s;
}
inline std::wstring arg(const std::string& s)
{
    return wxString::FromUTF8(s).ToStdWstring();
}
inline const std::wstring& arg(const std::wstring& s)
{
    return s;
}
template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
T arg(T value)
{
    return value;
}

}  // namespace wx_format_detail

template <class... Args>
wxString wx_format(const wxString& pattern, const Args&... args)
{
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 6, "wx_format takes one to six arguments");
    boost::wformat f(pattern.ToStdWstring());
    f.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
    (f % ... % wx_format_detail::arg(args));
    return wxString(f.str());
}

}  // namespace lulib
