#pragma once
// Pages for composer tests: a document with one page of coloured rectangles, mask settings,
// and a readable dump of a primitive list (kind, item name, flags, head of mask).

#include "composer/BuildContext.h"
#include "composer/MediaPrimitives.h"
#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"
#include "model/fills/LuColorBase.h"
#include "model/items/LuShapeItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/ItemKit.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace quillo_test {

struct SComposePage {
    std::shared_ptr<CLuDocRoot> root = CLuDocRoot::New();
    std::shared_ptr<CLuPage> page = CLuPage::New();
    std::map<const CLuObj*, std::string> names;

    explicit SComposePage(int width = 200, int height = 200, int background = 0xFFFFFF)
    {
        root->SetSize({width, height});
        root->Set(NPropId::ip_BackColor, background);
        root->PushBackPage(page);
    }

    // An opaque solid rectangle of the colour (red | green << 8 | blue << 16), no edge.
    std::shared_ptr<CLuRectItem> Rect(const std::string& name, double x, double y, double w, double h,
                                      int colour = 0x0000FF)
    {
        auto item = quillo_test::SolidRect(x, y, w, h, int(0xFF000000u | unsigned(colour)));
        names[item.get()] = name;
        return item;
    }

    template <class Item>
    std::shared_ptr<Item> Add(const std::shared_ptr<Item>& item)
    {
        page->PushBackItem(item);
        return item;
    }

    std::shared_ptr<CLuObj> Name(const std::shared_ptr<CLuObj>& object, const std::string& name)
    {
        names[object.get()] = name;
        return object;
    }

    NImageBuilder::CPrimitiveList Compose(NImageBuilder::CInfo& info) const
    {
        NImageBuilder::CPrimitiveList list;
        info.Update(&list);
        return list;
    }

    std::string NameOf(const std::shared_ptr<CLuObj>& object) const
    {
        if (!object)
            return "-";
        const auto found = names.find(object.get());
        return found == names.end() ? "?" : found->second;
    }
};

inline std::string KindOf(const std::shared_ptr<NImageBuilder::CPrimitive>& p)
{
    using namespace NImageBuilder;
    if (std::dynamic_pointer_cast<CEndOfMask>(p))
        return "End";
    if (std::dynamic_pointer_cast<CNullPrimitive>(p))
        return "Null";
    if (std::dynamic_pointer_cast<CPolyLine>(p))
        return "PolyLine";
    if (std::dynamic_pointer_cast<CConvexPolygon>(p))
        return "Convex";
    if (std::dynamic_pointer_cast<CQStrip>(p))
        return "QStrip";
    if (std::dynamic_pointer_cast<CTriangleFan>(p))
        return "Fan";
    if (std::dynamic_pointer_cast<COval>(p))
        return "Oval";
    if (const auto letter = std::dynamic_pointer_cast<CLetter>(p))
        return "Letter(" + letter->GetText().utf8_string() + ")";
    if (std::dynamic_pointer_cast<CImage>(p))
        return "Image";
    return "Other";
}

// One line per primitive: kind, item, then u (interface), n (not interactive), m (merges
// with its mask), h (hidden outside its mask), and the head of its mask run.
inline std::vector<std::string> Dump(const SComposePage& page, const NImageBuilder::CPrimitiveList& list)
{
    std::vector<std::string> lines;
    for (const auto& p : list) {
        std::string line = KindOf(p) + " " + page.NameOf(p->GetItem());
        std::string flags;
        if (p->IsAsUI())
            flags += 'u';
        if (!p->IsInteractive())
            flags += 'n';
        if (p->GetMergeMask())
            flags += 'm';
        if (!p->GetShowMasked())
            flags += 'h';
        if (!flags.empty())
            line += " " + flags;
        if (const auto head = p->GetHeadOfMask())
            line += " head=" + page.NameOf(head);
        if (const auto end = std::dynamic_pointer_cast<NImageBuilder::CEndOfMask>(p))
            line += " closes=" + KindOf(end->GetShape()) + ":" + page.NameOf(end->GetShape()->GetItem());
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quillo_test
