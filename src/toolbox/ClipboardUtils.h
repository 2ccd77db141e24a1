#pragma once
// Reading the clipboard: a guard that keeps it open for a scope, and a reader that fetches one
// kind of data from it.

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace luwx {

// Opens the clipboard for its lifetime and closes it at the end.
class CClipboardLocker {
public:
    explicit CClipboardLocker(wxClipboard* clipboard = wxTheClipboard);

    CClipboardLocker(const CClipboardLocker&) = delete;
    CClipboardLocker& operator=(const CClipboardLocker&) = delete;

    // False when the clipboard could not be opened.
    bool IsOpen() const { return !!m_locker; }

private:
    wxClipboardLocker m_locker;
};

// The toolkit's bitmap data object; setting its raw data reports whether the bytes were taken.
class CBitmapDataObject : public wxBitmapDataObject {
public:
    using wxBitmapDataObject::SetData;
    using wxBitmapDataObject::wxBitmapDataObject;

    bool SetData(size_t len, const void* buf) override;
};

// Asks the open clipboard for data of T's format on construction. HasData tells whether the
// clipboard delivered any; only then does GetDataObject hold it. A clipboard that is not open
// delivers nothing.
template <class T>
class CDataObjectGetter {
public:
    explicit CDataObjectGetter(wxClipboard* clipboard = wxTheClipboard)
        : m_hasData(clipboard && clipboard->IsOpened() && clipboard->GetData(m_data))
    {
    }
    virtual ~CDataObjectGetter() = default;

    CDataObjectGetter(const CDataObjectGetter&) = delete;
    CDataObjectGetter& operator=(const CDataObjectGetter&) = delete;

    bool HasData() const { return m_hasData; }
    T& GetDataObject() { return m_data; }
    const T& GetDataObject() const { return m_data; }

private:
    T m_data;
    bool m_hasData;
};

}  // namespace luwx
