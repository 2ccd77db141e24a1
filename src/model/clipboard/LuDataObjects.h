#pragma once
// Copies of model objects on the system clipboard, within one running instance only.
//
// The clipboard never carries the objects themselves: the copies are parked in one
// process-wide holder and the clipboard carries that holder's address under a private format
// whose name embeds the instance's unique id. On paste the received bytes are only compared
// with our own holder's address, never followed: clipboard bytes come from outside (another
// process, or a stale clipboard, may put anything under a format of the same name), so
// anything but our own address is no data.

#include "model/store/LuObj.h"

#include <memory>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

class CLuDataObject_Common : public wxDataObject {
public:
    // Longest format id kept; its buffer holds one more character for the end mark.
    static constexpr size_t kFormatIdLength = 1024;

    ~CLuDataObject_Common() override = default;

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formats, Direction dir = Get) const override;
    // The width of an address for our format, else 0.
    size_t GetDataSize(const wxDataFormat& format) const override;
    // Parks the carried objects in the holder and writes the holder's address.
    bool GetDataHere(const wxDataFormat& format, void* buf) const override;
    // Drops the carried objects; takes the holder's objects only when the bytes are exactly
    // our holder's address.
    bool SetData(const wxDataFormat& format, size_t len, const void* buf) override;

    // The class's format id: "<unique id>[<format name>]", fixed on first use.
    virtual const wchar_t* FormatId() const;
    virtual wxString FormatName() const = 0;
    // The class's own buffer for its format id, empty until FormatId fills it.
    virtual wchar_t* FormatIdBuffer() const = 0;
    // Whether obj is of a kind this class carries.
    virtual bool IsAcceptable(const std::shared_ptr<ILuObj>& obj) const = 0;
    // Reads the clipboard (which must be open); without data of our format, no objects.
    virtual void InitByClipboard(wxClipboard& clipboard);
    // False without objects; otherwise whether every carried object is acceptable.
    virtual explicit operator bool() const;
    // The carried objects; the data object is left with none.
    virtual std::shared_ptr<LuObjVector> Detach();

    // The carried objects as they are (null when there are none), for checks.
    const std::shared_ptr<LuObjVector>& Objects() const { return m_objects; }

    // The holder's address as the clipboard carries it.
    static const void* HolderAddress() { return &s_clipboard_body; }

protected:
    CLuDataObject_Common() = default;
    // Buried deep copies of objects (none when objects is null).
    explicit CLuDataObject_Common(const std::shared_ptr<LuObjVector>& objects);

    bool IsOurFormat(const wxDataFormat& format) const;

private:
    std::shared_ptr<LuObjVector> m_objects;

    // The objects of the data object most recently asked for its data, of whatever kind.
    static std::shared_ptr<LuObjVector> s_clipboard_body;
};

// Items of any kind.
class CLuDataObject_Item : public CLuDataObject_Common {
public:
    CLuDataObject_Item() = default;
    explicit CLuDataObject_Item(const std::shared_ptr<LuObjVector>& objects) : CLuDataObject_Common(objects) {}
    explicit CLuDataObject_Item(wxClipboard& clipboard) { InitByClipboard(clipboard); }

    wxString FormatName() const override;
    wchar_t* FormatIdBuffer() const override;
    bool IsAcceptable(const std::shared_ptr<ILuObj>& obj) const override;
};

// Pages.
class CLuDataObject_Page : public CLuDataObject_Common {
public:
    CLuDataObject_Page() = default;
    explicit CLuDataObject_Page(const std::shared_ptr<LuObjVector>& objects) : CLuDataObject_Common(objects) {}
    explicit CLuDataObject_Page(wxClipboard& clipboard) { InitByClipboard(clipboard); }

    wxString FormatName() const override;
    wchar_t* FormatIdBuffer() const override;
    bool IsAcceptable(const std::shared_ptr<ILuObj>& obj) const override;
};

// Move, alpha and effect units.
class CLuDataObject_Effect : public CLuDataObject_Common {
public:
    CLuDataObject_Effect() = default;
    explicit CLuDataObject_Effect(const std::shared_ptr<LuObjVector>& objects) : CLuDataObject_Common(objects) {}
    explicit CLuDataObject_Effect(wxClipboard& clipboard) { InitByClipboard(clipboard); }

    wxString FormatName() const override;
    wchar_t* FormatIdBuffer() const override;
    bool IsAcceptable(const std::shared_ptr<ILuObj>& obj) const override;
};

// Library movie clips, drawing pads and flip animations; folders are not carried.
class CLuDataObject_Library : public CLuDataObject_Common {
public:
    CLuDataObject_Library() = default;
    explicit CLuDataObject_Library(const std::shared_ptr<LuObjVector>& objects) : CLuDataObject_Common(objects) {}
    explicit CLuDataObject_Library(wxClipboard& clipboard) { InitByClipboard(clipboard); }

    wxString FormatName() const override;
    wchar_t* FormatIdBuffer() const override;
    bool IsAcceptable(const std::shared_ptr<ILuObj>& obj) const override;
};

// Fixes the four format ids; the application calls it once at start-up.
void InitDataObjectFormatIds();
