#pragma once
// Letters on the clipboard: the records of the chosen letters one after another, under the
// program's own private format.

#include "widgets/LuRichTextControlData.h"

#include <vector>
#include <wx/dataobj.h>
#include <wx/stream.h>

namespace luwx {

class CLettersDataObject : public wxDataObjectSimple {
public:
    // Empty, ready to take data from the clipboard.
    CLettersDataObject();
    // Holds the records of the letters the cursor selects, in letter order.
    CLettersDataObject(const CLetters& letters, const CLuCursorPos& cursor);

    size_t GetDataSize() const override;
    bool GetDataHere(void* buf) const override;
    // Replaces the held bytes; refuses a missing buffer of a non-zero size.
    bool SetData(size_t len, const void* buf) override;

    // A stream over a copy of the held bytes, owned by the caller.
    wxInputStream* GetInputStream() const;

private:
    std::vector<unsigned char> m_bytes;
};

}  // namespace luwx
