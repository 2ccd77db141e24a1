#pragma once
// Reading the clipboard: a guard that keeps it open for a scope, a reader that fetches one
// kind of data from it, and the files a file manager copied.

#include <cstddef>
#include <optional>
#include <wx/arrstr.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace luwx {

// The files a list of addresses names, as file managers put copied files on the clipboard.
struct SCopiedFiles {
    // The local files ("file:" addresses of this computer), decoded, in the list's order.
    wxArrayString paths;
    // How many addresses named no local file (another computer, another scheme, a damaged
    // escape).
    int others = 0;
};

// The forms of the list: "text/uri-list" (one address a line, lines ended by CR LF or LF,
// lines starting with "#" comments) and "x-special/gnome-copied-files" (a first line "copy"
// or "cut", then one address a line). A local address is "file:" followed by "//" with an
// empty host or "localhost" and an absolute path, or by the absolute path alone; its "%XX"
// escapes are the bytes of the file's name. The bytes end at the first NUL byte, if any.
enum class ECopiedFilesForm { kUriList, kGnomeCopiedFiles };
SCopiedFiles ReadCopiedFiles(const void* bytes, std::size_t size, ECopiedFilesForm form);

// The files that the open clipboard offers as a file manager's copy ("x-special/gnome-copied-
// files" preferred, else "text/uri-list"); nothing when it offers neither or delivers none.
std::optional<SCopiedFiles> GetCopiedFiles(wxClipboard* clipboard = wxTheClipboard);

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
