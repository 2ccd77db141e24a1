#include "plugins/boundfx/BoundFxStrings.h"

namespace NMMLocDependString {

#define BSTR(id, text) const std::wstring id = text;
#include "plugins/boundfx/BoundFxStrings.inc"
#undef BSTR

}  // namespace NMMLocDependString

std::wstring NLocDepends::DirString(const std::wstring& direction, bool appear)
{
    std::wstring text = appear ? NMMLocDependString::wiz_FromDir : NMMLocDependString::wiz_ToDir;
    const auto at = text.find(L"%s");
    if (at != std::wstring::npos)
        text.replace(at, 2, direction);
    return text;
}

const wchar_t* NLocDepends::NBound::Name(bool appear)
{
    return appear ? L"Bound-in" : L"Bound-out";
}

const wchar_t* NLocDepends::NRadial::Name(bool appear)
{
    return appear ? L"Slide-in" : L"Slide-out";
}
