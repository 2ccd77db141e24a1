// The shape builders: which primitives an item becomes in the ordinary, mask and outline cases,
// where the outlines go and which flags they carry, and the types without a builder.

#include "composer/ObjBuilder.h"

#include "ComposerItems.h"
#include "composer/PointShapes.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace NImageBuilder;
using namespace NObjBuilder;

namespace {

enum class ECase { Ordinary, Mask, Outline };

// The list as words; interface primitives marked "ui", primitives naming no item "-".
std::string Describe(const CPrimitiveList& list)
{
    std::ostringstream out;
    for (const auto& p : list) {
        if (std::dynamic_pointer_cast<CPolyLine>(p))
            out << "Line";
        else if (std::dynamic_pointer_cast<CQStrip>(p))
            out << "Strip";
        else if (std::dynamic_pointer_cast<CTriangleFan>(p))
            out << "Fan";
        else if (std::dynamic_pointer_cast<CConvexPolygon>(p))
            out << "Polygon";
        else if (std::dynamic_pointer_cast<COval>(p))
            out << "Oval";
        else if (std::dynamic_pointer_cast<CLineList>(p))
            out << "Lines";
        else
            out << "Other";
        if (p->IsAsUI())
            out << ":ui";
        if (!p->GetItem())
            out << ":-";
        out << " ";
    }
    return out.str();
}

// The item built in a view context with the mask edge shown, after a marker already in the
// list (so that what goes to the front shows before it).
std::string Build(const std::shared_ptr<CLuGeometryItem>& item, ECase how)
{
    auto root = CLuDocRoot::New();
    auto page = CLuPage::New();
    root->SetSize(luwx::geom::CSizeI(640, 480));
    root->PushBackPage(page);
    page->PushBackItem(item);
    item->Set(NPropId::ip_Thickness, 2.0);
    if (how == ECase::Mask)
        item->Set(NPropId::ip_MaskDepth, 1);
    CInfoForUI info(root, root, page, 0, 1);
    auto builder = NewObjBuilder(item->GetTypeId());
    if (!builder)
        return "no builder";
    builder->Init(item, &info);
    CBuildContext context;
    context.outlineOnly = how == ECase::Outline;
    CPrimitiveList out = {CNullPrimitive::New()};
    builder->Build(&context, &out);
    std::string described = Describe(out);
    return described.replace(described.find("Other:-"), 7, "|");
}

}  // namespace

TEST(ObjBuilder, BuildsEachShapeKindInItsThreeCases)
{
    using quillo_test::ShapeItem;
    const struct {
        const char* what;
        std::shared_ptr<CLuGeometryItem> item;
        ECase how;
        const char* built;
    } cases[] = {
        {"rectangle", ShapeItem<CLuRectItem>(40, 20), ECase::Ordinary, "| Polygon Strip "},
        {"rectangle mask", ShapeItem<CLuRectItem>(40, 20), ECase::Mask, "Line:ui:- | Polygon "},
        {"rectangle outline", ShapeItem<CLuRectItem>(40, 20), ECase::Outline, "Line:ui:- | "},
        {"regular polygon", ShapeItem<CLuRegPolygonItem>(40, 20), ECase::Ordinary, "| Strip Strip "},
        {"regular polygon mask", ShapeItem<CLuRegPolygonItem>(40, 20), ECase::Mask, "| Line:ui:- Strip "},
        {"regular polygon outline", ShapeItem<CLuRegPolygonItem>(40, 20), ECase::Outline, "| Line:ui:- "},
        {"star", ShapeItem<CLuStarPolygonItem>(40, 20), ECase::Ordinary, "| Fan Strip "},
        {"star mask", ShapeItem<CLuStarPolygonItem>(40, 20), ECase::Mask, "| Line:ui:- Fan "},
        {"star outline", ShapeItem<CLuStarPolygonItem>(40, 20), ECase::Outline, "| Line:ui:- "},
        {"oval", ShapeItem<CLuOvalItem>(40, 20), ECase::Ordinary, "| Strip Strip "},
        {"oval mask", ShapeItem<CLuOvalItem>(40, 20), ECase::Mask, "| Line:ui:- Strip "},
        {"oval outline", ShapeItem<CLuOvalItem>(40, 20), ECase::Outline, "| Line:ui:- "},
        {"straight line", ShapeItem<CLuStraightItem>(40, 20), ECase::Ordinary, "| Lines "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Build(c.item, c.how), c.built);
    }
}

TEST(ObjBuilder, DrawsAnOvalWithoutALineAsOneEllipse)
{
    auto oval = quillo_test::ShapeItem<CLuOvalItem>(40, 20);
    auto root = CLuDocRoot::New();
    auto page = CLuPage::New();
    root->PushBackPage(page);
    page->PushBackItem(oval);
    oval->Set(NPropId::ip_Thickness, 0.0);
    CInfo info(root, root, page, 0, 1, true);
    auto builder = NewObjBuilder(CLuOvalItem::TypeId);
    builder->Init(oval, &info);
    CBuildContext context;
    CPrimitiveList out;
    builder->Build(&context, &out);
    EXPECT_EQ(Describe(out), "Oval ");
}

TEST(ObjBuilder, KnowsNoBuilderForPagesLettersOrUnknownTypes)
{
    EXPECT_TRUE(NewObjBuilder(CLuFolderItem::TypeId)) << "a folder has one, drawing nothing";
    for (const int typeId : {60911, 6158, 0, -1})
        EXPECT_FALSE(NewObjBuilder(typeId)) << typeId;
}
