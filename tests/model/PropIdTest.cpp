// The table of property ids: unique ids found by tag, their types, defaults and ranges, clamping
// on write, and the conversions of stored values to numbers and text.

#include "model/store/PropId.h"

#include "TestObjects.h"
#include "model/store/ExtraTags.h"
#include "model/store/LuObj.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

using namespace NPropId;
using quillo_test::CTestObj;

namespace {

struct STagRow {
    const CTagBase* tag;
    int id;
    const char* name;
    int type;
    double defval;  // texts: empty; bools: 1 or 0; binary: none
    bool ranged;
    double min;
    double max;
};

// Every built-in tag: id, value type, default and clamp range.
const STagRow kTags[] = {
    {&ip_Title, 0x2000, "ip_Title", vt_Text, 0, false, 0, 0},
    {&ip_ForeColor, 0x2001, "ip_ForeColor", vt_Int, 0x000000, false, 0, 0},
    {&ip_BackColor, 0x2003, "ip_BackColor", vt_Int, 0xFFFFFF, false, 0, 0},
    {&ip_ToBePublished, 0x200F, "ip_ToBePublished", vt_Bool, 1, false, 0, 0},
    {&ip_ShowInView, 0x2010, "ip_ShowInView", vt_Bool, 1, false, 0, 0},
    {&ip_Locked, 0x2011, "ip_Locked", vt_Bool, 0, false, 0, 0},
    {&ip_ObjectId, 0x2012, "ip_ObjectId", vt_Int, -1, false, 0, 0},
    {&ip_ShowMoves, 0x2013, "ip_ShowMoves", vt_Bool, 1, false, 0, 0},
    {&ip_LockedEdit, 0x2014, "ip_LockedEdit", vt_Bool, 0, false, 0, 0},
    {&ip_SizeF_X, 0x2110, "ip_SizeF_X", vt_Double, 100, true, 1, 2880},
    {&ip_SizeF_Y, 0x2111, "ip_SizeF_Y", vt_Double, 100, true, 1, 2880},
    {&ip_PositionF_X, 0x2112, "ip_PositionF_X", vt_Double, 0, true, -5760, 5760},
    {&ip_PositionF_Y, 0x2113, "ip_PositionF_Y", vt_Double, 0, true, -5760, 5760},
    {&ip_OrgSizeF_X, 0x2114, "ip_OrgSizeF_X", vt_Double, 100, true, 1, 2880},
    {&ip_OrgSizeF_Y, 0x2115, "ip_OrgSizeF_Y", vt_Double, 100, true, 1, 2880},
    {&ip_Shearing, 0x2116, "ip_Shearing", vt_Double, 0, true, -28800, 28800},
    {&ip_Rotation, 0x2120, "ip_Rotation", vt_Double, 0, true, -28800, 28800},
    {&ip_IsFlip, 0x2121, "ip_IsFlip", vt_Bool, 0, false, 0, 0},
    {&ip_SfxRotationUI, 0x2122, "ip_SfxRotationUI", vt_Double, 0, true, -28800, 28800},
    {&ip_ItemAngleUI, 0x2123, "ip_ItemAngleUI", vt_Double, 0, true, -28800, 28800},
    {&ip_IsLineFlip, 0x2130, "ip_IsLineFlip", vt_Bool, 0, false, 0, 0},
    {&ip_PencilItemScale_X, 0x2131, "ip_PencilItemScale_X", vt_Double, 0, true, -5760, 5760},
    {&ip_PencilItemScale_Y, 0x2132, "ip_PencilItemScale_Y", vt_Double, 0, true, -5760, 5760},
    {&ip_StrLineLength, 0x2133, "ip_StrLineLength", vt_Double, 100, true, 1, 2880},
    {&ip_StartFrame, 0x3000, "ip_StartFrame", vt_Int, 0, true, 0, 16000},
    {&ip_LifeTime, 0x3001, "ip_LifeTime", vt_Int, 1, true, 1, 16000},
    {&ip_DieAtEndOfPage, 0x3002, "ip_DieAtEndOfPage", vt_Bool, 0, false, 0, 0},
    {&ip_SceneLifeTime, 0x3003, "ip_SceneLifeTime", vt_Int, 1, true, 1, 16000},
    {&ip_PageSize_X, 0x4000, "ip_PageSize_X", vt_Int, 640, true, 1, 2880},
    {&ip_PageSize_Y, 0x4001, "ip_PageSize_Y", vt_Int, 480, true, 1, 2880},
    {&ip_FramePerSec, 0x4009, "ip_FramePerSec", vt_Double, 12, true, 1, 120},
    {&ip_FramePerSecOld, 0x4010, "ip_FramePerSecOld", vt_Int, 12, true, 1, 120},
    {&ip_Protect, 0x4011, "ip_Protect", vt_Bool, 0, false, 0, 0},
    {&ip_Compress, 0x4012, "ip_Compress", vt_Bool, 1, false, 0, 0},
    {&ip_JpegQuality, 0x4013, "ip_JpegQuality", vt_Int, 95, true, 30, 100},
    {&ip_Synchronize, 0x4014, "ip_Synchronize", vt_Bool, 0, false, 0, 0},
    {&ip_EnableLadingPage, 0x4015, "ip_EnableLadingPage", vt_Bool, 0, false, 0, 0},
    {&ip_SwfFile, 0x4016, "ip_SwfFile", vt_Text, 0, false, 0, 0},
    {&ip_CreateHTML, 0x4017, "ip_CreateHTML", vt_Bool, 1, false, 0, 0},
    {&ip_UseNetwork, 0x4018, "ip_UseNetwork", vt_Bool, 0, false, 0, 0},
    {&ip_HTML_Transparent, 0x4020, "ip_HTML_Transparent", vt_Bool, 0, false, 0, 0},
    {&ip_MovFile, 0x4030, "ip_MovFile", vt_Text, 0, false, 0, 0},
    {&ip_NewMC_Number, 0x4100, "ip_NewMC_Number", vt_Int, 1, false, 0, 0},
    {&ip_NewObject_Id, 0x4101, "ip_NewObject_Id", vt_Int, 1, false, 0, 0},
    {&ip_NewDP_Number, 0x4102, "ip_NewDP_Number", vt_Int, 1, false, 0, 0},
    {&ip_NewFB_Number, 0x4103, "ip_NewFB_Number", vt_Int, 1, false, 0, 0},
    {&ip_LoopMovie, 0x4201, "ip_LoopMovie", vt_Bool, 1, false, 0, 0},
    {&ip_MaskOutOfRange, 0x4202, "ip_MaskOutOfRange", vt_Bool, 0, false, 0, 0},
    {&ip_ShowPreScene, 0x4203, "ip_ShowPreScene", vt_Bool, 1, false, 0, 0},
    {&ip_FlashVersion, 0x4210, "ip_FlashVersion", vt_Int, 90, false, 0, 0},
    {&ip_RequestClickOnEnd, 0x5001, "ip_RequestClickOnEnd", vt_Bool, 1, false, 0, 0},
    {&ip_AutomaticLifeTime, 0x5002, "ip_AutomaticLifeTime", vt_Bool, 1, false, 0, 0},
    {&ip_ShowScenes, 0x5101, "ip_ShowScenes", vt_Int, 1, true, 0, 100},
    {&ip_Alpha, 0x6000, "ip_Alpha", vt_Double, 255, true, 0, 255},
    {&ip_AlphaUI, 0x6001, "ip_AlphaUI", vt_Int, 100, true, 0, 100},
    {&ip_TextDir, 0x6100, "ip_TextDir", vt_Int, 0, false, 0, 0},
    {&ip_TextLineGap, 0x6101, "ip_TextLineGap", vt_Double, 2, true, 0, 1000},
    {&ip_TextAlign, 0x6102, "ip_TextAlign", vt_Int, 0, false, 0, 0},
    {&ip_LetterCharCode, 0x6180, "ip_LetterCharCode", vt_Int, 32, false, 0, 0},
    {&ip_LetterFontName, 0x6181, "ip_LetterFontName", vt_Text, 0, false, 0, 0},
    {&ip_LetterFontStyle, 0x6182, "ip_LetterFontStyle", vt_Int, 0, false, 0, 0},
    {&ip_LetterFontHeight, 0x6183, "ip_LetterFontHeight", vt_Int, 36, true, 1, 1600},
    {&ip_LetterSpacing, 0x6184, "ip_LetterSpacing", vt_Int, 0, false, 0, 0},
    {&ip_DynVarType, 0x6190, "ip_DynVarType", vt_Int, 0, false, 0, 0},
    {&ip_DynVarName, 0x6191, "ip_DynVarName", vt_Text, 0, false, 0, 0},
    {&ip_DynFontName, 0x6192, "ip_DynFontName", vt_Text, 0, false, 0, 0},
    {&ip_DynAutoFit, 0x6193, "ip_DynAutoFit", vt_Bool, 1, false, 0, 0},
    {&ip_Thickness, 0x6200, "ip_Thickness", vt_Double, 1, true, 0, 100},
    {&ip_CornerRound, 0x6201, "ip_CornerRound", vt_Double, 0, true, 0, 100},
    {&ip_ApexCount, 0x6202, "ip_ApexCount", vt_Int, 6, true, 3, 100},
    {&ip_LineWidth, 0x6203, "ip_LineWidth", vt_Double, 1, true, 0.05, 100},
    {&ip_StarDent, 0x6210, "ip_StarDent", vt_Double, 0.5, true, 0, 0.99},
    {&ip_StarDentUI, 0x6211, "ip_StarDentUI", vt_Double, 50, true, 0, 99},
    {&ip_ColorValue, 0x6300, "ip_ColorValue", vt_Int, 0xFFFFFF, false, 0, 0},
    {&ip_ColorPoint, 0x6301, "ip_ColorPoint", vt_Double, 0, true, 0, 1},
    {&ip_KeepAspectRatio, 0x6380, "ip_KeepAspectRatio", vt_Bool, 0, false, 0, 0},
    {&ip_MaskDepth, 0x6500, "ip_MaskDepth", vt_Int, 0, true, 0, 32767},
    {&ip_MaskFriendWithFollowing, 0x6501, "ip_MaskFriendWithFollowing", vt_Bool, 0, false, 0, 0},
    {&ip_VideoFrames, 0x6600, "ip_VideoFrames", vt_Int, 0, false, 0, 0},
    {&ip_VideoFrameRate, 0x6601, "ip_VideoFrameRate", vt_Double, 12, true, 1, 120},
    {&ip_ShowInTL, 0x6700, "ip_ShowInTL", vt_Bool, 1, false, 0, 0},
    {&ip_FolderDepth, 0x6701, "ip_FolderDepth", vt_Int, 0, true, 0, 32767},
    {&ip_FolderNumber, 0x6702, "ip_FolderNumber", vt_Int, 0, true, 0, 32767},
    {&ip_FolderSelfNumber, 0x6703, "ip_FolderSelfNumber", vt_Int, 0, true, 0, 32767},
    {&ip_FolderSelfOpened, 0x6704, "ip_FolderSelfOpened", vt_Bool, 0, false, 0, 0},
    {&ip_StartAccType, 0x7000, "ip_StartAccType", vt_Int, 1, true, 0, 2},
    {&ip_EndAccType, 0x7001, "ip_EndAccType", vt_Int, 1, true, 0, 2},
    {&ip_SfxID, 0x7010, "ip_SfxID", vt_Int, 0, false, 0, 0},
    {&ip_SpecialMoveId, 0x7011, "ip_SpecialMoveId", vt_Int, 0, false, 0, 0},
    {&ip_FadeIn, 0x7021, "ip_FadeIn", vt_Bool, 1, false, 0, 0},
    {&ip_ScriptTrigger, 0x8000, "ip_ScriptTrigger", vt_Int, 0, false, 0, 0},
    {&ip_ScriptTriggerParamI, 0x8001, "ip_ScriptTriggerParamI", vt_Int, 0, false, 0, 0},
    {&ip_ScriptTriggerParamS, 0x8002, "ip_ScriptTriggerParamS", vt_Text, 0, false, 0, 0},
    {&ip_ScriptConditionS, 0x8003, "ip_ScriptConditionS", vt_Text, 0, false, 0, 0},
    {&ip_ScriptType, 0x8010, "ip_ScriptType", vt_Int, 0, false, 0, 0},
    {&ip_ScriptParamI, 0x8011, "ip_ScriptParamI", vt_Int, 0, false, 0, 0},
    {&ip_ScriptParamS, 0x8012, "ip_ScriptParamS", vt_Text, 0, false, 0, 0},
    {&ip_ScriptObject, 0x8020, "ip_ScriptObject", vt_Text, 0, false, 0, 0},
    {&ip_ItemNameForScript, 0x8030, "ip_ItemNameForScript", vt_Text, 0, false, 0, 0},
    {&ip_DeformType, 0x8080, "ip_DeformType", vt_Int, 0, false, 0, 0},
    {&ip_DeformValue, 0x8081, "ip_DeformValue", vt_Text, 0, false, 0, 0},
    {&ip_VariableName, 0x8100, "ip_VariableName", vt_Text, 0, false, 0, 0},
    {&ip_VariableDefaultValue, 0x8101, "ip_VariableDefaultValue", vt_Double, 0, true, -32768, 32767},
    {&ip_VariableId, 0x8102, "ip_VariableId", vt_Int, 0, false, 0, 0},
    {&ip_BinaryData, 0x8800, "ip_BinaryData", vt_Binary, 0, false, 0, 0},
    {&ip_SfxAngleFirst, 0x9000, "ip_SfxAngleFirst", vt_Double, 0, true, -28800, 28800},
    {&ip_SfxAngleLast, 0x9001, "ip_SfxAngleLast", vt_Double, 0, true, -28800, 28800},
    {&ip_SfxDistance, 0x9010, "ip_SfxDistance", vt_Double, 0, true, 0, 32767},
    {&ip_SfxDistanceX, 0x9011, "ip_SfxDistanceX", vt_Double, 0, true, 0, 32767},
    {&ip_SfxDistanceY, 0x9012, "ip_SfxDistanceY", vt_Double, 0, true, 0, 32767},
    {&ip_SfxScale, 0x9016, "ip_SfxScale", vt_Double, 100, true, -32768, 32767},
    {&ip_SfxScaleX, 0x9017, "ip_SfxScaleX", vt_Double, 100, true, -32768, 32767},
    {&ip_SfxScaleY, 0x9018, "ip_SfxScaleY", vt_Double, 100, true, -32768, 32767},
    {&ip_SfxStraight, 0x9020, "ip_SfxStraight", vt_Bool, 1, false, 0, 0},
    {&ip_SfxItemOrder, 0x9021, "ip_SfxItemOrder", vt_Int, 0, true, 0, 2},
    {&ip_SfxScatter, 0x9030, "ip_SfxScatter", vt_Double, 50, true, 0, 10000},
    {&ip_SfxRestitution, 0x9033, "ip_SfxRestitution", vt_Double, 50, true, 0, 100},
    {&ip_SfxCrush, 0x9034, "ip_SfxCrush", vt_Double, 10, true, 0, 100},
    {&ip_SfxStartPhaseForBound, 0x9035, "ip_SfxStartPhaseForBound", vt_Int, 0, false, 0, 0},
    {&ip_SfxEndPhaseForBound, 0x9036, "ip_SfxEndPhaseForBound", vt_Int, 0, false, 0, 0},
    {&ip_SfxRandomSeed, 0x9040, "ip_SfxRandomSeed", vt_Int, 0, false, 0, 0},
    {&ip_SfxVibCount, 0x9050, "ip_SfxVibCount", vt_Int, 1, false, 0, 0},
    {&ip_SfxAmplitude, 0x9051, "ip_SfxAmplitude", vt_Int, 2, false, 0, 0},
    {&ip_SfxHorzVertBoth, 0x9052, "ip_SfxHorzVertBoth", vt_Int, 0, false, 0, 0},
    {&ip_SfxHorzVert, 0x9053, "ip_SfxHorzVert", vt_Int, 0, false, 0, 0},
    {&ip_SfxRotCount, 0x9054, "ip_SfxRotCount", vt_Double, 1, false, 0, 0},
    {&ip_SfxFadeIn, 0x9060, "ip_SfxFadeIn", vt_Bool, 1, false, 0, 0},
    {&ip_SfxFadeOut, 0x9061, "ip_SfxFadeOut", vt_Bool, 1, false, 0, 0},
    {&ip_SfxClockDir, 0x9062, "ip_SfxClockDir", vt_Double, 0, true, -28800, 28800},
    {&ip_SfxClockDirAx, 0x9063, "ip_SfxClockDirAx", vt_Double, 0, true, -28800, 28800},
    {&ip_SfxAfterImage, 0x9064, "ip_SfxAfterImage", vt_Int, 0, false, 0, 0},
    {&ip_SfxImpetus, 0x9068, "ip_SfxImpetus", vt_Int, 3, false, 0, 0},
    {&ip_SfxDensity, 0x9069, "ip_SfxDensity", vt_Int, 2, false, 0, 0},
    {&ip_MovefxCount, 0x9080, "ip_MovefxCount", vt_Int, 1, false, 0, 0},
    {&ip_MovefxAmplitude, 0x9081, "ip_MovefxAmplitude", vt_Int, 2, false, 0, 0},
    {&ip_SfxLetterGap1, 0x9090, "ip_SfxLetterGap1", vt_Int, 2, false, 0, 0},
    {&ip_SfxLetterGap2, 0x9091, "ip_SfxLetterGap2", vt_Int, 2, false, 0, 0},
    {&ip_SfxInflateDeflate, 0x9093, "ip_SfxInflateDeflate", vt_Int, 2, false, 0, 0},
    {&ip_SfxInflateDeflate2, 0x9094, "ip_SfxInflateDeflate2", vt_Int, 2, false, 0, 0},
    {&ip_SfxDistance2, 0x9095, "ip_SfxDistance2", vt_Int, 2, false, 0, 0},
    {&ip_SfxDeltaDirHorz, 0x9096, "ip_SfxDeltaDirHorz", vt_Int, 2, false, 0, 0},
    {&ip_SfxUpOrDown, 0x9097, "ip_SfxUpOrDown", vt_Int, 0, false, 0, 0},
    {&ip_SfxRightOrLeft, 0x9098, "ip_SfxRightOrLeft", vt_Int, 0, false, 0, 0},
    {&ip_SfxRotRightOrLeft, 0x9099, "ip_SfxRotRightOrLeft", vt_Int, 0, false, 0, 0},
    {&ip_SfxChangeSize, 0x909A, "ip_SfxChangeSize", vt_Int, 0, false, 0, 0},
    {&ip_SfxSyncHorzVertSize, 0x909B, "ip_SfxSyncHorzVertSize", vt_Bool, 1, false, 0, 0},
    {&ip_SfxChangeAngle, 0x909C, "ip_SfxChangeAngle", vt_Int, 0, false, 0, 0},
    {&ip_SfxChangeShear, 0x909D, "ip_SfxChangeShear", vt_Int, 0, false, 0, 0},
    {&ip_SfxChangePosX, 0x909E, "ip_SfxChangePosX", vt_Int, 0, false, 0, 0},
    {&ip_SfxChangePosY, 0x909F, "ip_SfxChangePosY", vt_Int, 0, false, 0, 0},
};

const std::set<int>& AllIds()
{
    static const std::set<int> ids = [] {
        std::set<int> s;
        for (const auto& row : kTags)
            s.insert(row.id);
        return s;
    }();
    return ids;
}

template <class T>
const TTag<T>& As(const CTagBase* tag)
{
    return dynamic_cast<const TTag<T>&>(*tag);
}

}  // namespace

TEST(PropIdTable, HasOneHundredFiftyUniqueIdsFoundByTagFromId)
{
    EXPECT_EQ(std::size(kTags), 150u);
    EXPECT_EQ(AllIds().size(), 150u);
    for (const auto& row : kTags) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.tag->Id(), row.id);
        EXPECT_EQ(TagFromId(row.id), row.tag);
    }
}

TEST(PropIdTable, TypesDefaultsAndRanges)
{
    for (const auto& row : kTags) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.tag->GetValueType(), row.type);
        switch (row.type) {
        case vt_Text:
            EXPECT_EQ(As<wxString>(row.tag).DefaultValue(), wxString());
            EXPECT_NE(row.tag->GetValueControler(), nullptr);
            break;
        case vt_Bool:
            EXPECT_EQ(As<bool>(row.tag).DefaultValue(), row.defval != 0);
            break;
        case vt_Int: {
            const auto& tag = As<int>(row.tag);
            EXPECT_EQ(tag.DefaultValue(), static_cast<int>(row.defval));
            auto* range = dynamic_cast<const TNumericRange<int>*>(tag.GetValueControler());
            ASSERT_EQ(range != nullptr, row.ranged);
            if (range) {
                EXPECT_EQ(range->GetMin(), static_cast<int>(row.min));
                EXPECT_EQ(range->GetMax(), static_cast<int>(row.max));
            }
            break;
        }
        case vt_Double: {
            const auto& tag = As<double>(row.tag);
            EXPECT_EQ(tag.DefaultValue(), row.defval);
            auto* range = dynamic_cast<const TNumericRange<double>*>(tag.GetValueControler());
            ASSERT_EQ(range != nullptr, row.ranged);
            if (range) {
                EXPECT_EQ(range->GetMin(), row.min);
                EXPECT_EQ(range->GetMax(), row.max);
            }
            break;
        }
        case vt_Binary:
            EXPECT_EQ(row.tag->GetValueControler(), nullptr);
            break;
        }
    }
}

// Writes through the tag land clamped in the store and read back as doubles; a store that
// never held the id reads the default.
TEST(PropIdTable, WritesThroughTheTagClampToTheRange)
{
    const auto obj = CTestObj::New(AllIds());
    const std::shared_ptr<ILuObj> any = obj;
    const double fixedStep = 1.0 / 65536;
    for (const auto& row : kTags) {
        SCOPED_TRACE(row.name);
        if (row.type == vt_Int || row.type == vt_Double || row.type == vt_Bool) {
            EXPECT_EQ(row.tag->Get(any), row.defval);
        }
        if (row.type == vt_Int) {
            const double low = row.ranged ? row.min - 1000 : -123456;
            const double high = row.ranged ? row.max + 1000 : 123456;
            row.tag->Set(any, low);
            EXPECT_EQ(row.tag->Get(any), row.ranged ? row.min : low);
            row.tag->Set(any, high);
            EXPECT_EQ(row.tag->Get(any), row.ranged ? row.max : high);
        } else if (row.type == vt_Double) {
            const double low = row.ranged ? row.min - 0.5 : -1234.5;
            const double high = row.ranged ? row.max + 0.5 : 1234.5;
            row.tag->Set(any, low);
            EXPECT_NEAR(row.tag->Get(any), row.ranged ? row.min : low, fixedStep);
            row.tag->Set(any, high);
            EXPECT_NEAR(row.tag->Get(any), row.ranged ? row.max : high, fixedStep);
        }
    }
}

TEST(PropIdTable, NanPassesTheDoubleClampUnchanged)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& row : kTags) {
        if (row.type != vt_Double)
            continue;
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(std::isnan(As<double>(row.tag).NearestLegalValue(nan)));
    }
}

TEST(TagFromId, KnownAndUnknownIds)
{
    EXPECT_EQ(TagFromId(0x2000), &ip_Title);
    EXPECT_EQ(TagFromId(0x909F), &ip_SfxChangePosY);
    EXPECT_EQ(TagFromId(0x2002), nullptr);
    EXPECT_EQ(TagFromId(0), nullptr);
    EXPECT_EQ(TagFromId(-1), nullptr);
    EXPECT_EQ(TagFromId(0x7FFFFFFF), nullptr);
}

TEST(NumericRange, ClampsMaximumFirstAndMinimumLast)
{
    EXPECT_EQ(NumericRangeF_wh(100)->NearestLegalValue(0.5), 1.0);
    EXPECT_EQ(NumericRangeF_wh(100)->NearestLegalValue(3000), 2880.0);
    EXPECT_EQ(NumericRangeF_wh(100)->GetDefval(), 100.0);
    EXPECT_EQ(NumericRangeI_frame(0)->NearestLegalValue(-1), 0);
    EXPECT_TRUE(NumericRangeI_fps(12)->IsValid(120));
    EXPECT_FALSE(NumericRangeI_fps(12)->IsValid(121));

    // A minimum above the maximum turns every value into the minimum.
    const TNumericRange<int> inverted(0, 10, 5);
    for (int v : {-3, 0, 7, 10, 99})
        EXPECT_EQ(inverted.NearestLegalValue(v), 10) << v;
    EXPECT_FALSE(inverted.IsValid(7));

    const TValControler<int> plain(4);
    EXPECT_EQ(plain.NearestLegalValue(-99999), -99999);
    EXPECT_TRUE(plain.IsValid(-99999));
}

TEST(LexcastDoubleToString, WholeNumbersBareOthersWithTwoOrThreeDecimals)
{
    struct Case {
        double in;
        const char* out;
    };
    const Case cases[] = {
        {3, "3"},           {2.99999, "3"},
        {2.00003, "2"},  // within 1/16384 of a whole number
        {0.1234, "0.123"},  {2.5, "2.500"},
        {-0.2, "-0.200"},   {10, "10"},
        {10.5, "10.50"},    {12.25, "12.25"},
        {-12.25, "-12.25"}, {-7, "-7"},
        {0.5, "0.500"},   // a half is not rounded to a whole number
        {-0.00001, "0"},  // never "-0"
        {28800, "28800"},   {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexcast_double_to_string(c.in), wxString(c.out)) << c.in;
}

TEST(LexcastBool, LeadingIntegerNotZero)
{
    EXPECT_TRUE((lexcast<bool, wxString>("1")));
    EXPECT_TRUE((lexcast<bool, wxString>("2x")));
    EXPECT_TRUE((lexcast<bool, wxString>(" -3")));
    EXPECT_FALSE((lexcast<bool, wxString>("0")));
    EXPECT_FALSE((lexcast<bool, wxString>("yes")));
    EXPECT_FALSE((lexcast<bool, wxString>("")));
    EXPECT_FALSE((lexcast<bool, wxString>("0x1")));  // decimal only: the integer is 0
}

// Reading and writing any value as a double, by tag type.
TEST(TagAsDouble, ConvertsPerValueType)
{
    const auto obj = CTestObj::New(AllIds());
    const std::shared_ptr<ILuObj> any = obj;

    ip_StartFrame.Set(any, 2.5);  // half up
    EXPECT_EQ(obj->Get(ip_StartFrame), 3);
    ip_StartFrame.Set(any, -2.5);
    EXPECT_EQ(obj->Get(ip_StartFrame), 0);  // rounded to -2, then clamped
    ip_NewMC_Number.Set(any, 1e12);         // saturates at the int range
    EXPECT_EQ(obj->Get(ip_NewMC_Number), std::numeric_limits<int>::max());

    ip_Locked.Set(any, 0.25);
    EXPECT_TRUE(obj->Get(ip_Locked));
    EXPECT_EQ(ip_Locked.Get(any), 1.0);
    ip_Locked.Set(any, 0);
    EXPECT_EQ(ip_Locked.Get(any), 0.0);

    ip_Title.Set(any, 12.25);
    EXPECT_EQ(obj->Get(ip_Title), "12.25");
    EXPECT_EQ(ip_Title.Get(any), 12.25);
    obj->Set(ip_Title, "abc");
    EXPECT_EQ(ip_Title.Get(any), 0.0);

    ip_BinaryData.Set(any, 5);
    EXPECT_EQ(obj->Get(ip_BinaryData), nullptr);
    EXPECT_EQ(ip_BinaryData.Get(any), 0.0);
}
