#pragma once
// What the tests of saved documents share: a document read back through the model library, and
// a rectangle of a given place and fill to put in a fixture document.

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"

#include <memory>
#include <string>
#include <wx/wfstream.h>

namespace quillo_test {

// The root of the document at the path; none when it cannot be read.
inline std::shared_ptr<CLuDocRoot> ReadDocument(const std::string& path)
{
    auto doc = std::make_unique<CQuilloDocument>();
    wxFileInputStream in(wxString::FromUTF8(path));
    if (!in.IsOk())
        return nullptr;
    try {
        doc->ReadRoot(in);
    } catch (...) {
        return nullptr;
    }
    return doc->GetDocRoot();
}

// An 80 x 50 rectangle centred on (x, y) with a solid fill of the packed colour (red in the
// lowest byte, alpha in the highest).
inline std::shared_ptr<CLuRectItem> NewRect(double x, double y, unsigned fill)
{
    auto rect = CLuRectItem::New();
    rect->Init();
    rect->Set(NPropId::ip_PositionF_X, x);
    rect->Set(NPropId::ip_PositionF_Y, y);
    rect->Set(NPropId::ip_SizeF_X, 80.0);
    rect->Set(NPropId::ip_SizeF_Y, 50.0);
    auto solid = CLuColorSolid::New();
    solid->Set(NPropId::ip_ColorValue, static_cast<int>(fill));
    rect->SetColorAt(0, solid);
    return rect;
}

}  // namespace quillo_test
