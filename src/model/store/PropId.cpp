#include "model/store/PropId.h"

#include "model/store/ExtraTags.h"
#include "model/store/LuObj.h"
#include "toolbox/Cast.h"
#include "toolbox/StrConv.h"
#include "toolbox/WxFormat.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace NPropId {

// Through a tag, every numeric value reads and writes as a double.

template <class T>
void TTag<T>::Set(const std::shared_ptr<ILuObj>& obj, double x) const
{
    assert(obj);
    if constexpr (std::is_same_v<T, int>)
        obj->Set(*this, lulib::cast::nearest_cast<int>(x));
    else if constexpr (std::is_same_v<T, bool>)
        obj->Set(*this, x != 0);
    else if constexpr (std::is_same_v<T, wxString>)
        obj->Set(*this, lexcast_double_to_string(x));
    else
        obj->Set(*this, x);
}

template <class T>
double TTag<T>::Get(const std::shared_ptr<ILuObj>& obj) const
{
    assert(obj);
    if constexpr (std::is_same_v<T, bool>)
        return obj->Get(*this) ? 1.0 : 0.0;
    else if constexpr (std::is_same_v<T, wxString>)
        return luwx::StrToDouble(obj->Get(*this));
    else
        return obj->Get(*this);
}

template <class T>
int TTag<T>::GetValueType() const
{
    if constexpr (std::is_same_v<T, wxString>)
        return vt_Text;
    else if constexpr (std::is_same_v<T, double>)
        return vt_Double;
    else if constexpr (std::is_same_v<T, int>)
        return vt_Int;
    else
        return vt_Bool;
}

template <class T>
T TTag<T>::DefaultValue() const
{
    assert(m_controler);
    return m_controler ? m_controler->GetDefval() : T();
}

template class TTag<wxString>;
template class TTag<double>;
template class TTag<int>;
template class TTag<bool>;

std::unique_ptr<TNumericRange<int>> NumericRangeI_frame(int defval)
{
    return std::make_unique<TNumericRange<int>>(defval, 0, 16000);
}

std::unique_ptr<TNumericRange<int>> NumericRangeI_lifetime(int defval)
{
    return std::make_unique<TNumericRange<int>>(defval, 1, 16000);
}

std::unique_ptr<TNumericRange<int>> NumericRangeI_fps(int defval)
{
    return std::make_unique<TNumericRange<int>>(defval, 1, 120);
}

std::unique_ptr<TNumericRange<int>> NumericRangeI_wh(int defval)
{
    return std::make_unique<TNumericRange<int>>(defval, 1, 2880);
}

std::unique_ptr<TNumericRange<double>> NumericRangeF_xy(double defval)
{
    return std::make_unique<TNumericRange<double>>(defval, -5760.0, 5760.0);
}

std::unique_ptr<TNumericRange<double>> NumericRangeF_degree(double defval)
{
    return std::make_unique<TNumericRange<double>>(defval, -28800.0, 28800.0);
}

std::unique_ptr<TNumericRange<double>> NumericRangeF_fps(double defval)
{
    return std::make_unique<TNumericRange<double>>(defval, 1.0, 120.0);
}

std::unique_ptr<TNumericRange<double>> NumericRangeF_linethick(double defval)
{
    return std::make_unique<TNumericRange<double>>(defval, 0.0, 100.0);
}

std::unique_ptr<TNumericRange<double>> NumericRangeF_wh(double defval)
{
    return std::make_unique<TNumericRange<double>>(defval, 1.0, 2880.0);
}

namespace {

template <class T>
std::unique_ptr<TValControler<T>> Unranged(T defval)
{
    return std::make_unique<TValControler<T>>(std::move(defval));
}

template <class T>
std::unique_ptr<TNumericRange<T>> NumericRange(T defval, T minimum, T maximum)
{
    return std::make_unique<TNumericRange<T>>(defval, minimum, maximum);
}

}  // namespace

const TTag<wxString> ip_Title(0x2000, Unranged<wxString>(wxString()));
const TTag<int> ip_ForeColor(0x2001, Unranged<int>(0x000000));
const TTag<int> ip_BackColor(0x2003, Unranged<int>(0xFFFFFF));
const TTag<bool> ip_ToBePublished(0x200F, Unranged<bool>(true));
const TTag<bool> ip_ShowInView(0x2010, Unranged<bool>(true));
const TTag<bool> ip_Locked(0x2011, Unranged<bool>(false));
const TTag<int> ip_ObjectId(0x2012, Unranged<int>(-1));
const TTag<bool> ip_ShowMoves(0x2013, Unranged<bool>(true));
const TTag<bool> ip_LockedEdit(0x2014, Unranged<bool>(false));
const TTag<double> ip_SizeF_X(0x2110, NumericRangeF_wh(100.0));
const TTag<double> ip_SizeF_Y(0x2111, NumericRangeF_wh(100.0));
const TTag<double> ip_PositionF_X(0x2112, NumericRangeF_xy(0.0));
const TTag<double> ip_PositionF_Y(0x2113, NumericRangeF_xy(0.0));
const TTag<double> ip_OrgSizeF_X(0x2114, NumericRangeF_wh(100.0));
const TTag<double> ip_OrgSizeF_Y(0x2115, NumericRangeF_wh(100.0));
const TTag<double> ip_Shearing(0x2116, NumericRangeF_degree(0.0));
const TTag<double> ip_Rotation(0x2120, NumericRangeF_degree(0.0));
const TTag<bool> ip_IsFlip(0x2121, Unranged<bool>(false));
const TTag<double> ip_SfxRotationUI(0x2122, NumericRangeF_degree(0.0));
const TTag<double> ip_ItemAngleUI(0x2123, NumericRangeF_degree(0.0));
const TTag<bool> ip_IsLineFlip(0x2130, Unranged<bool>(false));
const TTag<double> ip_PencilItemScale_X(0x2131, NumericRangeF_xy(0.0));
const TTag<double> ip_PencilItemScale_Y(0x2132, NumericRangeF_xy(0.0));
const TTag<double> ip_StrLineLength(0x2133, NumericRangeF_wh(100.0));
const TTag<int> ip_StartFrame(0x3000, NumericRangeI_frame(0));
const TTag<int> ip_LifeTime(0x3001, NumericRangeI_lifetime(1));
const TTag<bool> ip_DieAtEndOfPage(0x3002, Unranged<bool>(false));
const TTag<int> ip_SceneLifeTime(0x3003, NumericRangeI_lifetime(1));
const TTag<int> ip_PageSize_X(0x4000, NumericRangeI_wh(640));
const TTag<int> ip_PageSize_Y(0x4001, NumericRangeI_wh(480));
const TTag<double> ip_FramePerSec(0x4009, NumericRangeF_fps(12.0));
const TTag<int> ip_FramePerSecOld(0x4010, NumericRangeI_fps(12));
const TTag<bool> ip_Protect(0x4011, Unranged<bool>(false));
const TTag<bool> ip_Compress(0x4012, Unranged<bool>(true));
const TTag<int> ip_JpegQuality(0x4013, NumericRange<int>(95, 30, 100));
const TTag<bool> ip_Synchronize(0x4014, Unranged<bool>(false));
const TTag<bool> ip_EnableLadingPage(0x4015, Unranged<bool>(false));
const TTag<wxString> ip_SwfFile(0x4016, Unranged<wxString>(wxString()));
const TTag<bool> ip_CreateHTML(0x4017, Unranged<bool>(true));
const TTag<bool> ip_UseNetwork(0x4018, Unranged<bool>(false));
const TTag<bool> ip_HTML_Transparent(0x4020, Unranged<bool>(false));
const TTag<wxString> ip_MovFile(0x4030, Unranged<wxString>(wxString()));
const TTag<int> ip_NewMC_Number(0x4100, Unranged<int>(1));
const TTag<int> ip_NewObject_Id(0x4101, Unranged<int>(1));
const TTag<int> ip_NewDP_Number(0x4102, Unranged<int>(1));
const TTag<int> ip_NewFB_Number(0x4103, Unranged<int>(1));
const TTag<bool> ip_LoopMovie(0x4201, Unranged<bool>(true));
const TTag<bool> ip_MaskOutOfRange(0x4202, Unranged<bool>(false));
const TTag<bool> ip_ShowPreScene(0x4203, Unranged<bool>(true));
const TTag<int> ip_FlashVersion(0x4210, Unranged<int>(90));
const TTag<bool> ip_RequestClickOnEnd(0x5001, Unranged<bool>(true));
const TTag<bool> ip_AutomaticLifeTime(0x5002, Unranged<bool>(true));
const TTag<int> ip_ShowScenes(0x5101, NumericRange<int>(1, 0, 100));
const TTag<double> ip_Alpha(0x6000, NumericRange<double>(255.0, 0.0, 255.0));
const TTag<int> ip_AlphaUI(0x6001, NumericRange<int>(100, 0, 100));
const TTag<int> ip_TextDir(0x6100, Unranged<int>(0));
const TTag<double> ip_TextLineGap(0x6101, NumericRange<double>(2.0, 0.0, 1000.0));
const TTag<int> ip_TextAlign(0x6102, Unranged<int>(0));
const TTag<int> ip_LetterCharCode(0x6180, Unranged<int>(32));
const TTag<wxString> ip_LetterFontName(0x6181, Unranged<wxString>(wxString()));
const TTag<int> ip_LetterFontStyle(0x6182, Unranged<int>(0));
const TTag<int> ip_LetterFontHeight(0x6183, NumericRange<int>(36, 1, 1600));
const TTag<int> ip_LetterSpacing(0x6184, Unranged<int>(0));
const TTag<int> ip_DynVarType(0x6190, Unranged<int>(0));
const TTag<wxString> ip_DynVarName(0x6191, Unranged<wxString>(wxString()));
const TTag<wxString> ip_DynFontName(0x6192, Unranged<wxString>(wxString()));
const TTag<bool> ip_DynAutoFit(0x6193, Unranged<bool>(true));
const TTag<double> ip_Thickness(0x6200, NumericRangeF_linethick(1.0));
const TTag<double> ip_CornerRound(0x6201, NumericRangeF_linethick(0.0));
const TTag<int> ip_ApexCount(0x6202, NumericRange<int>(6, 3, 100));
const TTag<double> ip_LineWidth(0x6203, NumericRange<double>(1.0, 0.05, 100.0));
const TTag<double> ip_StarDent(0x6210, NumericRange<double>(0.5, 0.0, 0.99));
const TTag<double> ip_StarDentUI(0x6211, NumericRange<double>(50.0, 0.0, 99.0));
const TTag<int> ip_ColorValue(0x6300, Unranged<int>(0xFFFFFF));
const TTag<double> ip_ColorPoint(0x6301, NumericRange<double>(0.0, 0.0, 1.0));
const TTag<bool> ip_KeepAspectRatio(0x6380, Unranged<bool>(false));
const TTag<int> ip_MaskDepth(0x6500, NumericRange<int>(0, 0, 32767));
const TTag<bool> ip_MaskFriendWithFollowing(0x6501, Unranged<bool>(false));
const TTag<int> ip_VideoFrames(0x6600, Unranged<int>(0));
const TTag<double> ip_VideoFrameRate(0x6601, NumericRangeF_fps(12.0));
const TTag<bool> ip_ShowInTL(0x6700, Unranged<bool>(true));
const TTag<int> ip_FolderDepth(0x6701, NumericRange<int>(0, 0, 32767));
const TTag<int> ip_FolderNumber(0x6702, NumericRange<int>(0, 0, 32767));
const TTag<int> ip_FolderSelfNumber(0x6703, NumericRange<int>(0, 0, 32767));
const TTag<bool> ip_FolderSelfOpened(0x6704, Unranged<bool>(false));
const TTag<int> ip_StartAccType(0x7000, NumericRange<int>(1, 0, 2));
const TTag<int> ip_EndAccType(0x7001, NumericRange<int>(1, 0, 2));
const TTag<int> ip_SfxID(0x7010, Unranged<int>(0));
const TTag<int> ip_SpecialMoveId(0x7011, Unranged<int>(0));
const TTag<bool> ip_FadeIn(0x7021, Unranged<bool>(true));
const TTag<int> ip_ScriptTrigger(0x8000, Unranged<int>(0));
const TTag<int> ip_ScriptTriggerParamI(0x8001, Unranged<int>(0));
const TTag<wxString> ip_ScriptTriggerParamS(0x8002, Unranged<wxString>(wxString()));
const TTag<wxString> ip_ScriptConditionS(0x8003, Unranged<wxString>(wxString()));
const TTag<int> ip_ScriptType(0x8010, Unranged<int>(0));
const TTag<int> ip_ScriptParamI(0x8011, Unranged<int>(0));
const TTag<wxString> ip_ScriptParamS(0x8012, Unranged<wxString>(wxString()));
const TTag<wxString> ip_ScriptObject(0x8020, Unranged<wxString>(wxString()));
const TTag<wxString> ip_ItemNameForScript(0x8030, Unranged<wxString>(wxString()));
const TTag<int> ip_DeformType(0x8080, Unranged<int>(0));
const TTag<wxString> ip_DeformValue(0x8081, Unranged<wxString>(wxString()));
const TTag<wxString> ip_VariableName(0x8100, Unranged<wxString>(wxString()));
const TTag<double> ip_VariableDefaultValue(0x8101, NumericRange<double>(0.0, -32768.0, 32767.0));
const TTag<int> ip_VariableId(0x8102, Unranged<int>(0));
const CTagBin ip_BinaryData(0x8800);
const TTag<double> ip_SfxAngleFirst(0x9000, NumericRangeF_degree(0.0));
const TTag<double> ip_SfxAngleLast(0x9001, NumericRangeF_degree(0.0));
const TTag<double> ip_SfxDistance(0x9010, NumericRange<double>(0.0, 0.0, 32767.0));
const TTag<double> ip_SfxDistanceX(0x9011, NumericRange<double>(0.0, 0.0, 32767.0));
const TTag<double> ip_SfxDistanceY(0x9012, NumericRange<double>(0.0, 0.0, 32767.0));
const TTag<double> ip_SfxScale(0x9016, NumericRange<double>(100.0, -32768.0, 32767.0));
const TTag<double> ip_SfxScaleX(0x9017, NumericRange<double>(100.0, -32768.0, 32767.0));
const TTag<double> ip_SfxScaleY(0x9018, NumericRange<double>(100.0, -32768.0, 32767.0));
const TTag<bool> ip_SfxStraight(0x9020, Unranged<bool>(true));
const TTag<int> ip_SfxItemOrder(0x9021, NumericRange<int>(0, 0, 2));
const TTag<double> ip_SfxScatter(0x9030, NumericRange<double>(50.0, 0.0, 10000.0));
const TTag<double> ip_SfxRestitution(0x9033, NumericRange<double>(50.0, 0.0, 100.0));
const TTag<double> ip_SfxCrush(0x9034, NumericRange<double>(10.0, 0.0, 100.0));
const TTag<int> ip_SfxStartPhaseForBound(0x9035, Unranged<int>(0));
const TTag<int> ip_SfxEndPhaseForBound(0x9036, Unranged<int>(0));
const TTag<int> ip_SfxRandomSeed(0x9040, Unranged<int>(0));
const TTag<int> ip_SfxVibCount(0x9050, Unranged<int>(1));
const TTag<int> ip_SfxAmplitude(0x9051, Unranged<int>(2));
const TTag<int> ip_SfxHorzVertBoth(0x9052, Unranged<int>(0));
const TTag<int> ip_SfxHorzVert(0x9053, Unranged<int>(0));
const TTag<double> ip_SfxRotCount(0x9054, Unranged<double>(1.0));
const TTag<bool> ip_SfxFadeIn(0x9060, Unranged<bool>(true));
const TTag<bool> ip_SfxFadeOut(0x9061, Unranged<bool>(true));
const TTag<double> ip_SfxClockDir(0x9062, NumericRangeF_degree(0.0));
const TTag<double> ip_SfxClockDirAx(0x9063, NumericRangeF_degree(0.0));
const TTag<int> ip_SfxAfterImage(0x9064, Unranged<int>(0));
const TTag<int> ip_SfxImpetus(0x9068, Unranged<int>(3));
const TTag<int> ip_SfxDensity(0x9069, Unranged<int>(2));
const TTag<int> ip_MovefxCount(0x9080, Unranged<int>(1));
const TTag<int> ip_MovefxAmplitude(0x9081, Unranged<int>(2));
const TTag<int> ip_SfxLetterGap1(0x9090, Unranged<int>(2));
const TTag<int> ip_SfxLetterGap2(0x9091, Unranged<int>(2));
const TTag<int> ip_SfxInflateDeflate(0x9093, Unranged<int>(2));
const TTag<int> ip_SfxInflateDeflate2(0x9094, Unranged<int>(2));
const TTag<int> ip_SfxDistance2(0x9095, Unranged<int>(2));
const TTag<int> ip_SfxDeltaDirHorz(0x9096, Unranged<int>(2));
const TTag<int> ip_SfxUpOrDown(0x9097, Unranged<int>(0));
const TTag<int> ip_SfxRightOrLeft(0x9098, Unranged<int>(0));
const TTag<int> ip_SfxRotRightOrLeft(0x9099, Unranged<int>(0));
const TTag<int> ip_SfxChangeSize(0x909A, Unranged<int>(0));
const TTag<bool> ip_SfxSyncHorzVertSize(0x909B, Unranged<bool>(true));
const TTag<int> ip_SfxChangeAngle(0x909C, Unranged<int>(0));
const TTag<int> ip_SfxChangeShear(0x909D, Unranged<int>(0));
const TTag<int> ip_SfxChangePosX(0x909E, Unranged<int>(0));
const TTag<int> ip_SfxChangePosY(0x909F, Unranged<int>(0));

namespace {

// The built-in tags sorted by id, for the binary search of TagFromId.
const CTagBase* const s_builtinTags[] = {
    &ip_Title,
    &ip_ForeColor,
    &ip_BackColor,
    &ip_ToBePublished,
    &ip_ShowInView,
    &ip_Locked,
    &ip_ObjectId,
    &ip_ShowMoves,
    &ip_LockedEdit,
    &ip_SizeF_X,
    &ip_SizeF_Y,
    &ip_PositionF_X,
    &ip_PositionF_Y,
    &ip_OrgSizeF_X,
    &ip_OrgSizeF_Y,
    &ip_Shearing,
    &ip_Rotation,
    &ip_IsFlip,
    &ip_SfxRotationUI,
    &ip_ItemAngleUI,
    &ip_IsLineFlip,
    &ip_PencilItemScale_X,
    &ip_PencilItemScale_Y,
    &ip_StrLineLength,
    &ip_StartFrame,
    &ip_LifeTime,
    &ip_DieAtEndOfPage,
    &ip_SceneLifeTime,
    &ip_PageSize_X,
    &ip_PageSize_Y,
    &ip_FramePerSec,
    &ip_FramePerSecOld,
    &ip_Protect,
    &ip_Compress,
    &ip_JpegQuality,
    &ip_Synchronize,
    &ip_EnableLadingPage,
    &ip_SwfFile,
    &ip_CreateHTML,
    &ip_UseNetwork,
    &ip_HTML_Transparent,
    &ip_MovFile,
    &ip_NewMC_Number,
    &ip_NewObject_Id,
    &ip_NewDP_Number,
    &ip_NewFB_Number,
    &ip_LoopMovie,
    &ip_MaskOutOfRange,
    &ip_ShowPreScene,
    &ip_FlashVersion,
    &ip_RequestClickOnEnd,
    &ip_AutomaticLifeTime,
    &ip_ShowScenes,
    &ip_Alpha,
    &ip_AlphaUI,
    &ip_TextDir,
    &ip_TextLineGap,
    &ip_TextAlign,
    &ip_LetterCharCode,
    &ip_LetterFontName,
    &ip_LetterFontStyle,
    &ip_LetterFontHeight,
    &ip_LetterSpacing,
    &ip_DynVarType,
    &ip_DynVarName,
    &ip_DynFontName,
    &ip_DynAutoFit,
    &ip_Thickness,
    &ip_CornerRound,
    &ip_ApexCount,
    &ip_LineWidth,
    &ip_StarDent,
    &ip_StarDentUI,
    &ip_ColorValue,
    &ip_ColorPoint,
    &ip_KeepAspectRatio,
    &ip_MaskDepth,
    &ip_MaskFriendWithFollowing,
    &ip_VideoFrames,
    &ip_VideoFrameRate,
    &ip_ShowInTL,
    &ip_FolderDepth,
    &ip_FolderNumber,
    &ip_FolderSelfNumber,
    &ip_FolderSelfOpened,
    &ip_StartAccType,
    &ip_EndAccType,
    &ip_SfxID,
    &ip_SpecialMoveId,
    &ip_FadeIn,
    &ip_ScriptTrigger,
    &ip_ScriptTriggerParamI,
    &ip_ScriptTriggerParamS,
    &ip_ScriptConditionS,
    &ip_ScriptType,
    &ip_ScriptParamI,
    &ip_ScriptParamS,
    &ip_ScriptObject,
    &ip_ItemNameForScript,
    &ip_DeformType,
    &ip_DeformValue,
    &ip_VariableName,
    &ip_VariableDefaultValue,
    &ip_VariableId,
    &ip_BinaryData,
    &ip_SfxAngleFirst,
    &ip_SfxAngleLast,
    &ip_SfxDistance,
    &ip_SfxDistanceX,
    &ip_SfxDistanceY,
    &ip_SfxScale,
    &ip_SfxScaleX,
    &ip_SfxScaleY,
    &ip_SfxStraight,
    &ip_SfxItemOrder,
    &ip_SfxScatter,
    &ip_SfxRestitution,
    &ip_SfxCrush,
    &ip_SfxStartPhaseForBound,
    &ip_SfxEndPhaseForBound,
    &ip_SfxRandomSeed,
    &ip_SfxVibCount,
    &ip_SfxAmplitude,
    &ip_SfxHorzVertBoth,
    &ip_SfxHorzVert,
    &ip_SfxRotCount,
    &ip_SfxFadeIn,
    &ip_SfxFadeOut,
    &ip_SfxClockDir,
    &ip_SfxClockDirAx,
    &ip_SfxAfterImage,
    &ip_SfxImpetus,
    &ip_SfxDensity,
    &ip_MovefxCount,
    &ip_MovefxAmplitude,
    &ip_SfxLetterGap1,
    &ip_SfxLetterGap2,
    &ip_SfxInflateDeflate,
    &ip_SfxInflateDeflate2,
    &ip_SfxDistance2,
    &ip_SfxDeltaDirHorz,
    &ip_SfxUpOrDown,
    &ip_SfxRightOrLeft,
    &ip_SfxRotRightOrLeft,
    &ip_SfxChangeSize,
    &ip_SfxSyncHorzVertSize,
    &ip_SfxChangeAngle,
    &ip_SfxChangeShear,
    &ip_SfxChangePosX,
    &ip_SfxChangePosY,
};

}  // namespace

const CTagBase* TagFromId(int id)
{
    const auto end = std::end(s_builtinTags);
    const auto it = std::lower_bound(std::begin(s_builtinTags), end, id,
                                     [](const CTagBase* tag, int key) { return tag->Id() < key; });
    if (it != end && (*it)->Id() == id)
        return *it;
    return GetExtraTag(id);
}

wxString lexcast_double_to_string(double value)
{
    const double whole = std::ceil(value - 0.5);
    const double fine = std::ceil(value * 16384 - 0.5) / 16384;
    if (whole == fine)
        return lulib::wx_format("%1%", whole + 0.0);  // + 0.0: a negative zero prints as 0
    if (std::isnan(value) || std::fabs(value) >= 10)
        return lulib::wx_format("%.2f", value);
    return lulib::wx_format("%.3f", value);
}

template <>
bool lexcast<bool, wxString>(const wxString& text)
{
    return luwx::Atoi(text) != 0;
}

}  // namespace NPropId
