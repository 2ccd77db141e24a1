#pragma once
// The bytes of a document's root as a save writes them, for tests that check a refused edit
// left the document exactly as it was.

#include "document/QuilloDocument.h"

#include <wx/mstream.h>

#include <string>

namespace quillo_test {

inline std::string RootBytes(const CQuilloDocument& doc)
{
    wxMemoryOutputStream out;
    doc.WriteRoot(out);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace quillo_test
