#pragma once
// What the tests of saved documents share: a rectangle of a given place and fill to put in a
// fixture document, and a document of two such rectangles (the saved document is read back with
// support/UserFiles.h's ReadDocumentFile).

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/UserFiles.h"

#include <memory>
#include <string>
#include <wx/wfstream.h>

namespace quillo_test {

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

// A 640 x 480 document whose first page holds a red rectangle at (150, 150) and a blue one at
// (400, 300), written to the path.
inline void WriteTwoRectangles(const std::string& path)
{
    CQuilloDocument doc;
    const auto root = doc.GetDocRoot();
    root->SetSize(luwx::geom::CSizeI(640, 480));
    const auto page = root->GetPageAt(0);
    page->PushBackItem(NewRect(150, 150, 0xFF0000FF));
    page->PushBackItem(NewRect(400, 300, 0xFFFF0000));
    wxFileOutputStream out(wxString::FromUTF8(path));
    doc.WriteRoot(out);
}

}  // namespace quillo_test
