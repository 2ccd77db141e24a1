#include "model/clipboard/LuDataObjects.h"

#include "model/units/LuAlphaUnit.h"
#include "model/items/LuItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuMoveUnit.h"
#include "model/owners/LuPage.h"
#include "model/units/LuSfxUnit.h"
#include "resources/LocDependString.h"
#include "toolbox/UniqId.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <cstring>

std::shared_ptr<LuObjVector> CLuDataObject_Common::s_clipboard_body = std::make_shared<LuObjVector>();

CLuDataObject_Common::CLuDataObject_Common(const std::shared_ptr<LuObjVector>& objects)
{
    if (!objects)
        return;
    // Buried copies: the clipboard content is detached from the document, so it pastes any
    // number of times and survives the originals being deleted.
    m_objects = LuCreateCopyV(objects);
    for (const auto& copy : *m_objects) {
        if (copy)
            copy->Bury();
    }
}

const wchar_t* CLuDataObject_Common::FormatId() const
{
    wchar_t* buffer = FormatIdBuffer();
    if (!buffer[0]) {
        const std::wstring id =
            lulib::wx_format(NLocDependString::rs_format_id, luwx::GetUniqId(), FormatName()).ToStdWstring();
        const size_t length = std::min(id.size(), kFormatIdLength);
        std::copy_n(id.begin(), length, buffer);
        buffer[length] = L'\0';
    }
    return buffer;
}

bool CLuDataObject_Common::IsOurFormat(const wxDataFormat& format) const
{
    return format == wxDataFormat(wxString(FormatId()));
}

wxDataFormat CLuDataObject_Common::GetPreferredFormat(Direction) const
{
    return wxDataFormat(wxString(FormatId()));
}

size_t CLuDataObject_Common::GetFormatCount(Direction) const
{
    return 1;
}

void CLuDataObject_Common::GetAllFormats(wxDataFormat* formats, Direction dir) const
{
    formats[0] = GetPreferredFormat(dir);
}

size_t CLuDataObject_Common::GetDataSize(const wxDataFormat& format) const
{
    return IsOurFormat(format) ? sizeof(const void*) : 0;
}

bool CLuDataObject_Common::GetDataHere(const wxDataFormat& format, void* buf) const
{
    if (!buf || !IsOurFormat(format))
        return false;
    s_clipboard_body = m_objects;
    const void* address = HolderAddress();
    std::memcpy(buf, &address, sizeof address);
    return true;
}

bool CLuDataObject_Common::SetData(const wxDataFormat& format, size_t len, const void* buf)
{
    if (!IsOurFormat(format))
        return false;
    m_objects.reset();
    if (!buf || len != sizeof(const void*))
        return false;
    // The bytes are only compared: an address from outside is never followed.
    const void* received = nullptr;
    std::memcpy(&received, buf, sizeof received);
    if (received != HolderAddress())
        return false;
    m_objects = s_clipboard_body;
    return true;
}

void CLuDataObject_Common::InitByClipboard(wxClipboard& clipboard)
{
    // The toolkit refuses (with an assertion) to read a clipboard that is not open.
    if (!clipboard.IsOpened() || !clipboard.GetData(*this))
        m_objects.reset();
}

CLuDataObject_Common::operator bool() const
{
    if (!m_objects)
        return false;
    return std::all_of(m_objects->begin(), m_objects->end(),
                       [this](const std::shared_ptr<ILuObj>& obj) { return IsAcceptable(obj); });
}

std::shared_ptr<LuObjVector> CLuDataObject_Common::Detach()
{
    return std::move(m_objects);
}

namespace {

// Each kind's format id, fixed on first use.
wchar_t s_itemFormatId[CLuDataObject_Common::kFormatIdLength + 1];
wchar_t s_pageFormatId[CLuDataObject_Common::kFormatIdLength + 1];
wchar_t s_effectFormatId[CLuDataObject_Common::kFormatIdLength + 1];
wchar_t s_libraryFormatId[CLuDataObject_Common::kFormatIdLength + 1];

template <class... T>
bool IsOneOf(const std::shared_ptr<ILuObj>& obj)
{
    return (... || (dynamic_cast<const T*>(obj.get()) != nullptr));
}

}  // namespace

wxString CLuDataObject_Item::FormatName() const
{
    return "zorvel_item";
}
wchar_t* CLuDataObject_Item::FormatIdBuffer() const
{
    return s_itemFormatId;
}
bool CLuDataObject_Item::IsAcceptable(const std::shared_ptr<ILuObj>& obj) const
{
    return IsOneOf<CLuItem>(obj);
}

wxString CLuDataObject_Page::FormatName() const
{
    return "zorvel_page";
}
wchar_t* CLuDataObject_Page::FormatIdBuffer() const
{
    return s_pageFormatId;
}
bool CLuDataObject_Page::IsAcceptable(const std::shared_ptr<ILuObj>& obj) const
{
    return IsOneOf<CLuPage>(obj);
}

wxString CLuDataObject_Effect::FormatName() const
{
    return "zorvel_effect";
}
wchar_t* CLuDataObject_Effect::FormatIdBuffer() const
{
    return s_effectFormatId;
}
bool CLuDataObject_Effect::IsAcceptable(const std::shared_ptr<ILuObj>& obj) const
{
    return IsOneOf<CLuMoveUnit, CLuAlphaUnit, CLuSfxUnit>(obj);
}

wxString CLuDataObject_Library::FormatName() const
{
    return "zorvel_clip";
}
wchar_t* CLuDataObject_Library::FormatIdBuffer() const
{
    return s_libraryFormatId;
}
bool CLuDataObject_Library::IsAcceptable(const std::shared_ptr<ILuObj>& obj) const
{
    return IsOneOf<CLuMovieClip, CLuDrawingPad>(obj);
}

void InitDataObjectFormatIds()
{
    const auto none = std::make_shared<LuObjVector>();
    CLuDataObject_Item(none).FormatId();
    CLuDataObject_Page(none).FormatId();
    CLuDataObject_Effect(none).FormatId();
    CLuDataObject_Library(none).FormatId();
}
