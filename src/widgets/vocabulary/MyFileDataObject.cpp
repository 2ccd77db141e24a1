// The drag payload of materials, library entries and plain files: its two formats, the
// private payload's writer and its bounded reader.

#include "widgets/vocabulary/MyFileDataObject.h"

#include "toolbox/UniqId.h"

#include <cstring>

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

uint32_t GetU32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

}  // namespace

// The standard file-name format, with a way to empty its list.
class CMyFileDataObject::CFilePart : public wxFileDataObject {
public:
    void Clear() { m_filenames.Clear(); }
};

// The private format: reads and writes the owner's payload.
class CMyFileDataObject::CPrivatePart : public wxDataObjectSimple {
public:
    explicit CPrivatePart(CMyFileDataObject* owner)
        : wxDataObjectSimple(wxDataFormat(CMyFileDataObject::PrivateFormatName())), m_owner(owner)
    {
    }

    size_t GetDataSize() const override { return m_owner->GetPayload().size(); }
    bool GetDataHere(void* buf) const override
    {
        const std::vector<uint8_t> payload = m_owner->GetPayload();
        std::memcpy(buf, payload.data(), payload.size());
        return true;
    }
    bool SetData(size_t len, const void* buf) override
    {
        m_owner->SetPayload(buf, len);
        return true;
    }

private:
    CMyFileDataObject* m_owner;  // the composite that owns this part
};

const char* CMyFileDataObject::PrivateFormatName()
{
    return "application/x-quillo-drag";
}

CMyFileDataObject::CMyFileDataObject(EDataType type)
    : m_files(new CFilePart), m_private(new CPrivatePart(this)), m_dataType(type), m_sourceInstance(luwx::GetUniqId())
{
    Add(m_private, true);
    Add(m_files);
}

void CMyFileDataObject::AddFile(const wxString& name)
{
    m_files->AddFile(name);
}

const wxArrayString& CMyFileDataObject::GetFilenames() const
{
    return m_files->GetFilenames();
}

CMyFileDataObject& CMyFileDataObject::SetDataType(EDataType type)
{
    m_dataType = type;
    return *this;
}

CMyFileDataObject& CMyFileDataObject::SetPartsType(NMaterialListView::EPartsType type)
{
    m_partsType = type;
    return *this;
}

CMyFileDataObject& CMyFileDataObject::SetLibraryId(int id)
{
    m_libraryId = id;
    return *this;
}

CMyFileDataObject& CMyFileDataObject::SetSource(const wxString& instanceId, uint32_t serial)
{
    m_sourceInstance = instanceId;
    m_sourceSerial = serial;
    return *this;
}

size_t CMyFileDataObject::GetDataSizeForMac() const
{
    const wxArrayString& names = GetFilenames();
    if (names.empty())
        return 4;
    size_t size = 0;
    for (const wxString& name : names)
        size += name.length() * 4 + 4;
    return size;
}

std::vector<uint8_t> CMyFileDataObject::GetPayload() const
{
    std::vector<uint8_t> out;
    out.reserve(GetDataSizeForMac() + kTrailerSize);
    const wxArrayString& names = GetFilenames();
    if (names.empty())
        PutU32(out, 0);
    for (const wxString& name : names) {
        for (wxUniChar c : name)
            PutU32(out, uint32_t(c.GetValue()));
        PutU32(out, 0);
    }
    PutU32(out, uint32_t(m_dataType));
    uint32_t value = 0;
    if (m_dataType == dt_Parts)
        value = uint32_t(m_partsType);
    else if (m_dataType == dt_Library)
        value = uint32_t(m_libraryId);
    PutU32(out, value);
    PutU32(out, 0);  // spare
    const wxScopedCharBuffer id = m_sourceInstance.ToAscii();
    for (size_t i = 0; i < kInstanceIdLength; ++i)
        out.push_back(i < id.length() ? uint8_t(id.data()[i]) : uint8_t(0));
    PutU32(out, m_sourceSerial);
    return out;
}

void CMyFileDataObject::ResetToPlainFiles()
{
    m_dataType = dt_Files;
    m_partsType = NMaterialListView::pt_Item;
    m_libraryId = 0;
    m_sourceInstance.clear();
    m_sourceSerial = 0;
}

namespace {

// The names of a name block of `len` bytes: each name's 32-bit characters up to a 32-bit 0.
// complete is false when the block is not wholly made of such names (a name whose 0 lies
// outside it, a character that is no Unicode scalar value, an empty name before the end);
// the names read before the fault are kept.
wxArrayString ReadNameBlock(const uint8_t* bytes, size_t len, bool* complete)
{
    wxArrayString names;
    *complete = false;
    if (len == 4 && GetU32(bytes) == 0) {
        *complete = true;  // the block of no names
        return names;
    }
    size_t pos = 0;
    wxString name;
    while (pos + 4 <= len) {
        const uint32_t c = GetU32(bytes + pos);
        pos += 4;
        if (c == 0) {
            if (name.empty())
                return names;
            names.push_back(name);
            name.clear();
            continue;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return names;
        name += wxUniChar(c);
    }
    *complete = name.empty() && pos == len && !names.empty();
    return names;
}

}  // namespace

bool CMyFileDataObject::SetPayload(const void* buf, size_t len)
{
    m_files->Clear();
    ResetToPlainFiles();
    const uint8_t* bytes = static_cast<const uint8_t*>(buf);
    if (!bytes || len == 0)
        return false;
    // The fields after the names have a fixed size, so the name block is what precedes them.
    // Bytes too short for them are no payload of ours: they carry nothing.
    if (len < kTrailerSize + 4)
        return false;
    const size_t blockLength = len - kTrailerSize;
    bool complete = false;
    const wxArrayString names = ReadNameBlock(bytes, blockLength, &complete);
    for (const wxString& name : names)
        m_files->AddFile(name);
    if (!complete)
        return !names.empty();
    const uint8_t* fields = bytes + blockLength;
    const uint32_t type = GetU32(fields);
    const uint32_t value = GetU32(fields + 4);
    if (type == dt_Parts) {
        m_dataType = dt_Parts;
        m_partsType = value == 1 ? NMaterialListView::pt_Background : NMaterialListView::pt_Item;
    } else if (type == dt_Library) {
        m_dataType = dt_Library;
        m_libraryId = int(value);
    }
    const char* id = reinterpret_cast<const char*>(fields + 12);
    m_sourceInstance.clear();
    for (size_t i = 0; i < kInstanceIdLength && id[i]; ++i)
        m_sourceInstance += (id[i] > 0 && id[i] < 0x7F) ? wxUniChar(id[i]) : wxUniChar('?');
    m_sourceSerial = GetU32(fields + 12 + kInstanceIdLength);
    return true;
}

bool CMyFileDataObject::ReceivedPrivateFormat() const
{
    return GetReceivedFormat() == wxDataFormat(PrivateFormatName());
}

bool CMyFileDataObject::SetData(const wxDataFormat& format, size_t len, const void* buf)
{
    // Whatever arrives replaces what was held; bytes of the file-name format are plain files.
    ResetToPlainFiles();
    if (format != wxDataFormat(PrivateFormatName()))
        m_files->Clear();
    return wxDataObjectComposite::SetData(format, len, buf);
}
