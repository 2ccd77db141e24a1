/*
 * Packs the selected letters into one flat byte buffer for the clipboard and hands the bytes out
 * again as a stream. The constructor writes the letters through a memory stream into m_bytes,
 * which the size and copy calls then serve. On the receiving side SetData replaces the buffer
 * before GetInputStream reads it.
 */
#include "widgets/LettersDataObject.h"

#include "resources/LocDependString.h"

#include <cstring>
#include <wx/mstream.h>

namespace luwx {

namespace {

// Keeps its own copy of the bytes it streams, so that it may outlive the data object.
struct COwnedBytes {
    explicit COwnedBytes(std::vector<unsigned char> bytes) : m_owned(std::move(bytes)) {}
    std::vector<unsigned char> m_owned;
};

// COwnedBytes is the first base so that m_owned exists before the wx stream takes its pointer, and
// is destroyed after that stream.
class COwningMemoryInputStream : private COwnedBytes, public wxMemoryInputStream {
public:
    explicit COwningMemoryInputStream(std::vector<unsigned char> bytes)
        : COwnedBytes(std::move(bytes)), wxMemoryInputStream(m_owned.data(), m_owned.size())
    {
    }
};

}  // namespace

CLettersDataObject::CLettersDataObject() : wxDataObjectSimple(wxDataFormat(NLocDependString::rs_dataobject_text)) {}

CLettersDataObject::CLettersDataObject(const CLetters& letters, const CLuCursorPos& cursor) : CLettersDataObject()
{
    wxMemoryOutputStream out;
    for (size_t i = 0; i < letters.size(); ++i) {
        if (cursor.IsSelected(static_cast<int>(i)))
            out << letters[i];
    }
    m_bytes.resize(out.GetSize());
    if (!m_bytes.empty())
        out.CopyTo(m_bytes.data(), m_bytes.size());
}

size_t CLettersDataObject::GetDataSize() const
{
    return m_bytes.size();
}

// The buffer must have room for GetDataSize() bytes; with nothing held the call succeeds without
// writing.
bool CLettersDataObject::GetDataHere(void* buf) const
{
    if (!buf)
        return false;
    if (!m_bytes.empty())
        std::memcpy(buf, m_bytes.data(), m_bytes.size());
    return true;
}

bool CLettersDataObject::SetData(size_t len, const void* buf)
{
    if (len > 0 && !buf)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(buf);
    m_bytes.assign(bytes, bytes + len);
    return true;
}

wxInputStream* CLettersDataObject::GetInputStream() const
{
    return new COwningMemoryInputStream(m_bytes);
}

}  // namespace luwx
