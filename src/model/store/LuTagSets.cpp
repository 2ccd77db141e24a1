#include "model/store/LuTagSets.h"

namespace NDeclaredTags {

using namespace NPropId;

TagSet Make(std::initializer_list<const CTagBase*> tags)
{
    return Make(TagSet(), tags);
}

TagSet Make(const TagSet& from, std::initializer_list<const CTagBase*> tags)
{
    TagSet set = from;
    for (const CTagBase* tag : tags)
        set.insert(tag->Id());
    return set;
}

namespace {

TagSet Union(const TagSet& a, const TagSet& b)
{
    TagSet set = a;
    set.insert(b.begin(), b.end());
    return set;
}

TagSet Without(const TagSet& from, std::initializer_list<const CTagBase*> tags)
{
    TagSet set = from;
    for (const CTagBase* tag : tags)
        set.erase(tag->Id());
    return set;
}

}  // namespace

const TagSet& None()
{
    static const TagSet set;
    return set;
}

const TagSet& Geometry()
{
    static const TagSet set = Make({&ip_SizeF_X, &ip_SizeF_Y, &ip_PositionF_X, &ip_PositionF_Y, &ip_Shearing,
                                    &ip_Rotation, &ip_ItemAngleUI, &ip_IsFlip});
    return set;
}

const TagSet& AccType()
{
    static const TagSet set = Make({&ip_StartAccType, &ip_EndAccType});
    return set;
}

const TagSet& ColorSolid()
{
    static const TagSet set = Make({&ip_ColorValue});
    return set;
}

const TagSet& ColorUnit()
{
    static const TagSet set = Make({&ip_ColorValue, &ip_ColorPoint});
    return set;
}

const TagSet& ColorGradL()
{
    static const TagSet set = Make({&ip_Rotation});
    return set;
}

const TagSet& ScriptUnit()
{
    static const TagSet set =
        Make({&ip_ScriptTrigger, &ip_ScriptTriggerParamI, &ip_ScriptTriggerParamS, &ip_ScriptConditionS, &ip_ScriptType,
              &ip_ScriptParamI, &ip_ScriptParamS, &ip_ScriptObject});
    return set;
}

const TagSet& Variable()
{
    static const TagSet set = Make({&ip_VariableName, &ip_VariableDefaultValue, &ip_VariableId});
    return set;
}

const TagSet& Letter()
{
    static const TagSet set = Make({&ip_PositionF_X, &ip_PositionF_Y, &ip_LetterCharCode, &ip_LetterFontName,
                                    &ip_LetterFontStyle, &ip_LetterFontHeight, &ip_ForeColor, &ip_Alpha});
    return set;
}

const TagSet& BinaryData()
{
    static const TagSet set = Make({&ip_BinaryData});
    return set;
}

const TagSet& MoveUnit()
{
    static const TagSet set =
        Make(Union(Geometry(), AccType()),
             {&ip_Alpha, &ip_StartFrame, &ip_LifeTime, &ip_IsLineFlip, &ip_StrLineLength, &ip_PencilItemScale_X,
              &ip_PencilItemScale_Y, &ip_SpecialMoveId, &ip_MovefxAmplitude, &ip_MovefxCount});
    return set;
}

const TagSet& AlphaUnit()
{
    static const TagSet set =
        Make({&ip_Alpha, &ip_StartFrame, &ip_LifeTime, &ip_StartAccType, &ip_EndAccType, &ip_FadeIn});
    return set;
}

const TagSet& SfxUnit()
{
    static const TagSet set = Make({&ip_StartFrame, &ip_LifeTime, &ip_SfxID});
    return set;
}

const TagSet& Item()
{
    static const TagSet set =
        Make({&ip_Title, &ip_StartFrame, &ip_LifeTime, &ip_DieAtEndOfPage, &ip_ShowInView, &ip_ToBePublished,
              &ip_Locked, &ip_DeformType, &ip_DeformValue, &ip_ItemNameForScript, &ip_ShowInTL, &ip_FolderDepth,
              &ip_FolderNumber, &ip_LockedEdit});
    return set;
}

const TagSet& FolderItem()
{
    static const TagSet set = Make(Item(), {&ip_FolderSelfNumber, &ip_FolderSelfOpened});
    return set;
}

const TagSet& GeometryItem()
{
    static const TagSet set = Make(Union(Geometry(), Item()), {&ip_ShowMoves, &ip_KeepAspectRatio});
    return set;
}

const TagSet& GeometryItemWithAlpha()
{
    static const TagSet set = Make(GeometryItem(), {&ip_Alpha});
    return set;
}

const TagSet& PolygonItemBase()
{
    static const TagSet set =
        Make(GeometryItemWithAlpha(), {&ip_Thickness, &ip_MaskDepth, &ip_MaskFriendWithFollowing});
    return set;
}

const TagSet& PathItem()
{
    static const TagSet set = Make(PolygonItemBase(), {&ip_LineWidth, &ip_PencilItemScale_X, &ip_PencilItemScale_Y});
    return set;
}

const TagSet& StraightItem()
{
    static const TagSet set = Make(PolygonItemBase(), {&ip_IsLineFlip, &ip_LineWidth, &ip_PencilItemScale_X,
                                                       &ip_PencilItemScale_Y, &ip_StrLineLength});
    return set;
}

const TagSet& StarPolygonItem()
{
    static const TagSet set = Make(PolygonItemBase(), {&ip_ApexCount, &ip_StarDent, &ip_StarDentUI});
    return set;
}

const TagSet& RegPolygonItem()
{
    static const TagSet set = Make(PolygonItemBase(), {&ip_ApexCount});
    return set;
}

const TagSet& FixedGeometryItem()
{
    static const TagSet set = Make(GeometryItemWithAlpha(), {&ip_OrgSizeF_X, &ip_OrgSizeF_Y});
    return set;
}

const TagSet& VideoItem()
{
    static const TagSet set =
        Make(FixedGeometryItem(), {&ip_MaskDepth, &ip_MaskFriendWithFollowing, &ip_VideoFrames, &ip_VideoFrameRate});
    return set;
}

const TagSet& TiedItem()
{
    static const TagSet set = Make(FixedGeometryItem(), {&ip_MaskDepth, &ip_MaskFriendWithFollowing});
    return set;
}

const TagSet& TextItem()
{
    static const TagSet set = Make(FixedGeometryItem(), {&ip_TextDir, &ip_TextLineGap, &ip_TextAlign});
    return set;
}

const TagSet& DynamicTextItem()
{
    // A dynamic text field has no opacity of its own: its letter carries it.
    static const TagSet set =
        Make(Without(FixedGeometryItem(), {&ip_Alpha}),
             {&ip_DynVarType, &ip_DynVarName, &ip_DynFontName, &ip_TextDir, &ip_TextLineGap, &ip_TextAlign});
    return set;
}

const TagSet& Page()
{
    static const TagSet set =
        Make({&ip_Title, &ip_LifeTime, &ip_RequestClickOnEnd, &ip_ObjectId, &ip_AutomaticLifeTime, &ip_ShowPreScene});
    return set;
}

const TagSet& PageOwner()
{
    static const TagSet set = Make({&ip_Title, &ip_PageSize_X, &ip_PageSize_Y, &ip_LoopMovie, &ip_MaskOutOfRange});
    return set;
}

const TagSet& DrawingPad()
{
    static const TagSet set = Make(PageOwner(), {&ip_SceneLifeTime, &ip_ShowScenes});
    return set;
}

const TagSet& DocRoot()
{
    static const TagSet set =
        Make(PageOwner(),
             {&ip_BackColor,      &ip_FramePerSec,  &ip_FramePerSecOld, &ip_Protect,          &ip_LoopMovie,
              &ip_MaskOutOfRange, &ip_Compress,     &ip_JpegQuality,    &ip_Synchronize,      &ip_EnableLadingPage,
              &ip_NewMC_Number,   &ip_NewObject_Id, &ip_SwfFile,        &ip_UseNetwork,       &ip_FlashVersion,
              &ip_NewDP_Number,   &ip_NewFB_Number, &ip_CreateHTML,     &ip_HTML_Transparent, &ip_MovFile});
    return set;
}

}  // namespace NDeclaredTags
