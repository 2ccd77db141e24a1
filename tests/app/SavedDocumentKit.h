#pragma once
// What the tests of saved documents share: a rectangle of a given place and fill to put in a
// fixture document (the saved document is read back with support/UserFiles.h's ReadDocumentFile).

#include "document/QuilloDocument.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "support/UserFiles.h"

#include <memory>
#include <string>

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

}  // namespace quillo_test
