// Which property ids each kind of object declares: only built-in ids, never panel-only ids or
// effect parameters, geometry where geometry is kept, publish settings on the root only.

#include "model/store/LuTagSets.h"

#include <gtest/gtest.h>
#include <vector>

using namespace NPropId;
namespace D = NDeclaredTags;

namespace {

struct SNamedSet {
    const char* name;
    const D::TagSet& ids;
};

std::vector<SNamedSet> AllSets()
{
    return {
        {"Geometry", D::Geometry()},
        {"AccType", D::AccType()},
        {"ColorSolid", D::ColorSolid()},
        {"ColorUnit", D::ColorUnit()},
        {"ColorGradL", D::ColorGradL()},
        {"ScriptUnit", D::ScriptUnit()},
        {"Variable", D::Variable()},
        {"Letter", D::Letter()},
        {"BinaryData", D::BinaryData()},
        {"MoveUnit", D::MoveUnit()},
        {"AlphaUnit", D::AlphaUnit()},
        {"SfxUnit", D::SfxUnit()},
        {"Item", D::Item()},
        {"FolderItem", D::FolderItem()},
        {"GeometryItem", D::GeometryItem()},
        {"GeometryItemWithAlpha", D::GeometryItemWithAlpha()},
        {"PolygonItemBase", D::PolygonItemBase()},
        {"PathItem", D::PathItem()},
        {"StraightItem", D::StraightItem()},
        {"StarPolygonItem", D::StarPolygonItem()},
        {"RegPolygonItem", D::RegPolygonItem()},
        {"FixedGeometryItem", D::FixedGeometryItem()},
        {"VideoItem", D::VideoItem()},
        {"TiedItem", D::TiedItem()},
        {"TextItem", D::TextItem()},
        {"DynamicTextItem", D::DynamicTextItem()},
        {"Page", D::Page()},
        {"PageOwner", D::PageOwner()},
        {"DrawingPad", D::DrawingPad()},
        {"DocRoot", D::DocRoot()},
    };
}

}  // namespace

TEST(DeclaredTags, HoldOnlyBuiltInIds)
{
    EXPECT_TRUE(D::None().empty());
    for (const auto& set : AllSets()) {
        EXPECT_FALSE(set.ids.empty()) << set.name;
        for (const int id : set.ids)
            EXPECT_NE(TagFromId(id), nullptr) << set.name << " " << id;
    }
}

// Values that the panel shows in place of stored ones, and effect parameters that effect
// units keep themselves, never reach a property store.
TEST(DeclaredTags, PanelOnlyIdsAndEffectParametersAreNeverDeclared)
{
    std::vector<int> never = {ip_AlphaUI.Id(), ip_SfxRotationUI.Id(), ip_LetterSpacing.Id(), ip_DynAutoFit.Id(),
                              ip_CornerRound.Id()};
    for (int id = 0x9000; id <= 0x909F; ++id) {
        if (TagFromId(id) && id != ip_MovefxCount.Id() && id != ip_MovefxAmplitude.Id())
            never.push_back(id);
    }
    EXPECT_EQ(never.size(), 5u + 43u);
    for (const auto& set : AllSets()) {
        for (const int id : never)
            EXPECT_EQ(set.ids.count(id), 0u) << set.name << " declares " << id;
    }
}

// Geometry items and move units keep their geometry; a dynamic text keeps it too but has no
// opacity of its own, which its letter carries.
TEST(DeclaredTags, GeometryIdsAreDeclaredWhereGeometryIsKept)
{
    EXPECT_EQ(D::Geometry().size(), 8u);
    for (const auto& set : AllSets()) {
        const std::string name = set.name;
        const bool hasGeometry = name.find("Item") != std::string::npos && name != "Item" && name != "FolderItem";
        if (!hasGeometry && name != "MoveUnit")
            continue;
        for (const int id : D::Geometry())
            EXPECT_EQ(set.ids.count(id), 1u) << name << " " << id;
    }
    D::TagSet dynamicWithAlpha = D::DynamicTextItem();
    dynamicWithAlpha.insert(ip_Alpha.Id());
    EXPECT_EQ(D::Make(D::FixedGeometryItem(),
                      {&ip_DynVarType, &ip_DynVarName, &ip_DynFontName, &ip_TextDir, &ip_TextLineGap, &ip_TextAlign}),
              dynamicWithAlpha);
    EXPECT_EQ(D::DynamicTextItem().count(ip_Alpha.Id()), 0u);
    EXPECT_EQ(D::Letter().count(ip_Alpha.Id()), 1u);
}

// The publish settings belong to the document root alone: whether an HTML page is written beside
// the movie, whether that page is transparent, and the name of the last exported video.
TEST(DeclaredTags, OnlyTheDocumentRootKeepsThePublishSettings)
{
    for (const auto& set : AllSets()) {
        const bool root = std::string(set.name) == "DocRoot";
        for (const int id : {ip_CreateHTML.Id(), ip_HTML_Transparent.Id(), ip_MovFile.Id()})
            EXPECT_EQ(set.ids.count(id), root ? 1u : 0u) << set.name << " " << id;
    }
}
