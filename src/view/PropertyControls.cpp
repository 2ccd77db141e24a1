// The controls of the property rows: the tag table, the generators, the length-limited text
// box and its key filter.

#include "view/PropertyControls.h"

#include "model/store/ExtraTags.h"
#include "model/store/PropId.h"
#include "resources/LocDependString.h"
#include "toolbox/ColourMath.h"
#include "widgets/ColorPickerButton.h"
#include "widgets/ControlStrings.h"
#include "widgets/LuSpinCtrl.h"
#include "widgets/vocabulary/ToolResourceCache.h"
#include "view/ViewSeams.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace S = NLocDependString;

namespace {

// ---------------------------------------------------------------------------------------------
// The tag table

enum class ERow { number, checkBox, text, colour, choice, extra };

// Each value names one list in ChoiceList, not a property, so several rows can share one:
// amplitude serves both ip_SfxAmplitude and ip_MovefxAmplitude. A new value needs a case in
// ChoiceList as well, otherwise its combo box would have no entries.
enum class EList {
    none,
    easing,
    phase,
    flashVersion,
    letterOrder,
    horzVertBoth,
    horzVert,
    amplitude,
    density,
    impetus,
    afterImage,
    strength,
    letterGap1,
    letterGap2,
    inflateDeflate,
    inflateDeflate2,
    deltaDirHorz,
    distance2,
    upOrDown,
    rightOrLeft,
    rotRightOrLeft,
};

// One property's row. The fields depend on the kind: caption is null only in extra rows, unit is
// null where nothing follows the control, and list is read only for choice rows. minWidth reaches
// the control only in text and choice rows; GetPropertyControl passes -1 for numbers and ignores
// it for the rest.
struct STagRow {
    ERow row;
    // The row holds addresses, not copies, so the string objects must live as long as the static
    // table. The text behind them is read each time a caption or unit is asked for.
    const wxString* caption;
    const wxString* unit;
    int minWidth;
    EList list;
};

// The map is built on the first call instead of at program start, so the tag objects are not asked
// for their ids while other source files may still be initialising theirs. A map keeps one row per
// id: if two rows had the same id, one would be dropped without any message.
const std::map<int, STagRow>& TagTable()
{
    using R = ERow;
    using L = EList;
    const wxString* none = nullptr;
    // These short names keep the rows readable. A row with a unit of its own, such as
    // ip_FramePerSec, takes the address of that string directly.
    const wxString* px = &S::pvi_postfix_pixels;
    const wxString* deg = &S::pvi_postfix_degree;
    const wxString* pct = &S::pvi_postfix_percent;
    const wxString* clock = &S::pvi_ip_SfxClockDir_post;
    static const std::map<int, STagRow> table = {
        {NPropId::ip_Title.Id(), {R::text, &S::pvi_ip_Title, none, 100, L::none}},
        {NPropId::ip_BackColor.Id(), {R::colour, &S::pvi_ip_BackColor, none, -1, L::none}},
        {NPropId::ip_ToBePublished.Id(), {R::checkBox, &S::pvi_ip_ToBePublished, none, -1, L::none}},
        {NPropId::ip_ShowInView.Id(), {R::checkBox, &S::pvi_ip_ShowInView, none, -1, L::none}},
        {NPropId::ip_Locked.Id(), {R::checkBox, &S::pvi_ip_Locked, none, -1, L::none}},
        {NPropId::ip_ObjectId.Id(), {R::extra, nullptr, none, -1, L::none}},
        {NPropId::ip_ShowMoves.Id(), {R::checkBox, &S::pvi_ip_ShowMoves, none, -1, L::none}},
        {NPropId::ip_SizeF_X.Id(), {R::number, &S::pvi_ip_SizeF_X, px, -1, L::none}},
        {NPropId::ip_SizeF_Y.Id(), {R::number, &S::pvi_ip_SizeF_Y, px, -1, L::none}},
        {NPropId::ip_PositionF_X.Id(), {R::number, &S::pvi_ip_PositionF_X, px, -1, L::none}},
        {NPropId::ip_PositionF_Y.Id(), {R::number, &S::pvi_ip_PositionF_Y, px, -1, L::none}},
        {NPropId::ip_Shearing.Id(), {R::number, &S::pvi_ip_Shearing, deg, -1, L::none}},
        {NPropId::ip_IsFlip.Id(), {R::checkBox, &S::pvi_ip_IsFlip, none, -1, L::none}},
        {NPropId::ip_SfxRotationUI.Id(), {R::number, &S::pvi_ip_SfxRotationUI, deg, -1, L::none}},
        {NPropId::ip_ItemAngleUI.Id(), {R::number, &S::pvi_ip_ItemAngleUI, deg, -1, L::none}},
        {NPropId::ip_StrLineLength.Id(), {R::number, &S::pvi_ip_StrLineLength, px, -1, L::none}},
        {NPropId::ip_StartFrame.Id(), {R::number, &S::pvi_ip_StartFrame, none, -1, L::none}},
        {NPropId::ip_LifeTime.Id(), {R::number, &S::pvi_ip_LifeTime, none, -1, L::none}},
        {NPropId::ip_DieAtEndOfPage.Id(), {R::checkBox, &S::pvi_ip_DieAtEndOfPage, none, -1, L::none}},
        {NPropId::ip_SceneLifeTime.Id(), {R::number, &S::pvi_ip_SceneLifeTime, none, -1, L::none}},
        {NPropId::ip_PageSize_X.Id(), {R::number, &S::pvi_ip_PageSize_X, px, -1, L::none}},
        {NPropId::ip_PageSize_Y.Id(), {R::number, &S::pvi_ip_PageSize_Y, px, -1, L::none}},
        {NPropId::ip_FramePerSec.Id(), {R::number, &S::pvi_ip_FramePerSec, &S::pvi_postfix_fps, -1, L::none}},
        {NPropId::ip_Protect.Id(), {R::checkBox, &S::pvi_ip_Protect, none, -1, L::none}},
        {NPropId::ip_Compress.Id(), {R::checkBox, &S::pvi_ip_Compress, none, -1, L::none}},
        {NPropId::ip_JpegQuality.Id(), {R::number, &S::pvi_ip_JpegQuality, pct, -1, L::none}},
        {NPropId::ip_Synchronize.Id(), {R::checkBox, &S::pvi_ip_Synchronize, none, -1, L::none}},
        {NPropId::ip_EnableLadingPage.Id(), {R::checkBox, &S::pvi_ip_EnableLadingPage, none, -1, L::none}},
        {NPropId::ip_CreateHTML.Id(), {R::checkBox, &S::pvi_ip_CreateHTML, none, -1, L::none}},
        {NPropId::ip_HTML_Transparent.Id(), {R::checkBox, &S::pvi_ip_HTML_Transparent, none, -1, L::none}},
        {NPropId::ip_LoopMovie.Id(), {R::checkBox, &S::pvi_ip_LoopMovie, none, -1, L::none}},
        {NPropId::ip_MaskOutOfRange.Id(), {R::checkBox, &S::pvi_ip_MaskOutOfRange, none, -1, L::none}},
        {NPropId::ip_ShowPreScene.Id(), {R::checkBox, &S::pvi_ip_ShowPreScene, none, -1, L::none}},
        {NPropId::ip_FlashVersion.Id(), {R::choice, &S::pvi_ip_FlashVersion, none, 100, L::flashVersion}},
        {NPropId::ip_RequestClickOnEnd.Id(), {R::checkBox, &S::pvi_ip_RequestClickOnEnd, none, -1, L::none}},
        {NPropId::ip_AutomaticLifeTime.Id(), {R::checkBox, &S::pvi_ip_AutomaticLifeTime, none, -1, L::none}},
        {NPropId::ip_ShowScenes.Id(), {R::number, &S::pvi_ip_ShowScenes, none, -1, L::none}},
        {NPropId::ip_AlphaUI.Id(), {R::number, &S::pvi_ip_AlphaUI, none, -1, L::none}},
        {NPropId::ip_Thickness.Id(), {R::number, &S::pvi_ip_Thickness, px, -1, L::none}},
        {NPropId::ip_CornerRound.Id(), {R::number, &S::pvi_ip_CornerRound, none, -1, L::none}},
        {NPropId::ip_ApexCount.Id(), {R::number, &S::pvi_ip_ApexCount, none, -1, L::none}},
        {NPropId::ip_LineWidth.Id(), {R::number, &S::pvi_ip_LineWidth, px, -1, L::none}},
        {NPropId::ip_StarDentUI.Id(), {R::number, &S::pvi_ip_StarDent, pct, -1, L::none}},
        {NPropId::ip_MaskFriendWithFollowing.Id(),
         {R::checkBox, &S::pvi_ip_MaskFriendWithFollowing, none, -1, L::none}},
        {NPropId::ip_StartAccType.Id(), {R::choice, &S::pvi_ip_StartAccType, none, -1, L::easing}},
        {NPropId::ip_EndAccType.Id(), {R::choice, &S::pvi_ip_EndAccType, none, -1, L::easing}},
        {NPropId::ip_SpecialMoveId.Id(), {R::extra, nullptr, none, -1, L::none}},
        {NPropId::ip_SfxAngleFirst.Id(), {R::number, &S::pvi_ip_SfxAngleFirst, deg, -1, L::none}},
        {NPropId::ip_SfxAngleLast.Id(), {R::number, &S::pvi_ip_SfxAngleLast, deg, -1, L::none}},
        {NPropId::ip_SfxDistance.Id(), {R::number, &S::pvi_ip_SfxDistance, px, -1, L::none}},
        {NPropId::ip_SfxDistanceX.Id(), {R::number, &S::pvi_ip_SfxDistanceX, px, -1, L::none}},
        {NPropId::ip_SfxDistanceY.Id(), {R::number, &S::pvi_ip_SfxDistanceY, px, -1, L::none}},
        {NPropId::ip_SfxScale.Id(), {R::number, &S::pvi_ip_SfxScale, pct, -1, L::none}},
        {NPropId::ip_SfxScaleX.Id(), {R::number, &S::pvi_ip_SfxScaleX, pct, -1, L::none}},
        {NPropId::ip_SfxScaleY.Id(), {R::number, &S::pvi_ip_SfxScaleY, pct, -1, L::none}},
        {NPropId::ip_SfxStraight.Id(), {R::checkBox, &S::pvi_ip_SfxStraight, none, -1, L::none}},
        {NPropId::ip_SfxItemOrder.Id(), {R::choice, &S::pvi_ip_SfxItemOrder, none, -1, L::letterOrder}},
        {NPropId::ip_SfxScatter.Id(), {R::number, &S::pvi_ip_SfxScatter, pct, -1, L::none}},
        {NPropId::ip_SfxRestitution.Id(), {R::number, &S::pvi_ip_SfxRestitution, pct, -1, L::none}},
        {NPropId::ip_SfxCrush.Id(), {R::number, &S::pvi_ip_SfxCrush, pct, -1, L::none}},
        {NPropId::ip_SfxStartPhaseForBound.Id(), {R::choice, &S::pvi_ip_SfxStartPhaseForBound, none, -1, L::phase}},
        {NPropId::ip_SfxEndPhaseForBound.Id(), {R::choice, &S::pvi_ip_SfxEndPhaseForBound, none, -1, L::phase}},
        {NPropId::ip_SfxRandomSeed.Id(), {R::number, &S::pvi_ip_SfxRandomSeed, none, -1, L::none}},
        {NPropId::ip_SfxVibCount.Id(), {R::number, &S::pvi_ip_SfxVibCount, none, -1, L::none}},
        {NPropId::ip_SfxAmplitude.Id(), {R::choice, &S::pvi_ip_SfxAmplitude, none, -1, L::amplitude}},
        {NPropId::ip_SfxHorzVertBoth.Id(), {R::choice, &S::pvi_ip_SfxHorzVertBoth, none, -1, L::horzVertBoth}},
        {NPropId::ip_SfxHorzVert.Id(), {R::choice, &S::pvi_ip_SfxHorzVert, none, -1, L::horzVert}},
        {NPropId::ip_SfxRotCount.Id(), {R::number, &S::pvi_ip_SfxRotCount, none, -1, L::none}},
        {NPropId::ip_SfxFadeIn.Id(), {R::checkBox, &S::pvi_ip_SfxFadeIn, none, -1, L::none}},
        {NPropId::ip_SfxFadeOut.Id(), {R::checkBox, &S::pvi_ip_SfxFadeOut, none, -1, L::none}},
        {NPropId::ip_SfxClockDir.Id(), {R::number, &S::pvi_ip_SfxClockDir, clock, -1, L::none}},
        {NPropId::ip_SfxClockDirAx.Id(), {R::number, &S::pvi_ip_SfxClockDirAx, clock, -1, L::none}},
        {NPropId::ip_SfxAfterImage.Id(), {R::choice, &S::pvi_ip_SfxAfterImage, none, -1, L::afterImage}},
        {NPropId::ip_SfxImpetus.Id(), {R::choice, &S::pvi_ip_SfxImpetus, none, -1, L::impetus}},
        {NPropId::ip_SfxDensity.Id(), {R::choice, &S::pvi_ip_SfxDensity, none, -1, L::density}},
        {NPropId::ip_MovefxCount.Id(), {R::number, &S::pvi_ip_MovefxCount, none, -1, L::none}},
        {NPropId::ip_MovefxAmplitude.Id(), {R::choice, &S::pvi_ip_MovefxAmplitude, none, -1, L::amplitude}},
        {NPropId::ip_SfxLetterGap1.Id(), {R::choice, &S::pvi_ip_SfxLetterGap1, none, -1, L::letterGap1}},
        {NPropId::ip_SfxLetterGap2.Id(), {R::choice, &S::pvi_ip_SfxLetterGap2, none, -1, L::letterGap2}},
        {NPropId::ip_SfxInflateDeflate.Id(), {R::choice, &S::pvi_ip_SfxInflateDeflate, none, -1, L::inflateDeflate}},
        {NPropId::ip_SfxInflateDeflate2.Id(), {R::choice, &S::pvi_ip_SfxInflateDeflate2, none, -1, L::inflateDeflate2}},
        {NPropId::ip_SfxDistance2.Id(), {R::choice, &S::pvi_ip_SfxDistance2, none, -1, L::distance2}},
        {NPropId::ip_SfxDeltaDirHorz.Id(), {R::choice, &S::pvi_ip_SfxDeltaDirHorz, none, -1, L::deltaDirHorz}},
        {NPropId::ip_SfxUpOrDown.Id(), {R::choice, &S::pvi_ip_SfxUpOrDown, none, -1, L::upOrDown}},
        {NPropId::ip_SfxRightOrLeft.Id(), {R::choice, &S::pvi_ip_SfxRightOrLeft, none, -1, L::rightOrLeft}},
        {NPropId::ip_SfxRotRightOrLeft.Id(), {R::choice, &S::pvi_ip_SfxRotRightOrLeft, none, -1, L::rotRightOrLeft}},
        {NPropId::ip_SfxChangeSize.Id(), {R::choice, &S::pvi_ip_SfxChangeSize, none, -1, L::strength}},
        {NPropId::ip_SfxSyncHorzVertSize.Id(), {R::checkBox, &S::pvi_ip_SfxSyncHorzVertSize, none, -1, L::none}},
        {NPropId::ip_SfxChangeAngle.Id(), {R::choice, &S::pvi_ip_SfxChangeAngle, none, -1, L::strength}},
        {NPropId::ip_SfxChangeShear.Id(), {R::choice, &S::pvi_ip_SfxChangeShear, none, -1, L::strength}},
        {NPropId::ip_SfxChangePosX.Id(), {R::choice, &S::pvi_ip_SfxChangePosX, none, -1, L::strength}},
        {NPropId::ip_SfxChangePosY.Id(), {R::choice, &S::pvi_ip_SfxChangePosY, none, -1, L::strength}},
    };
    return table;
}

// Copies the texts as they are at the time of the call, in the order given. Each pointer is
// dereferenced without a test, so none of them may be null.
wxArrayString Strings(std::initializer_list<const wxString*> rows)
{
    wxArrayString list;
    for (const wxString* row : rows)
        list.Add(*row);
    return list;
}

// Order is meaning here: a combo box is read back as its selected index, so each entry's position
// is the property's value. For easing, rs_easing_slow is 0, rs_easing_normal is 1 and
// rs_easing_rapid is 2. Putting an entry in the middle or sorting a list would change what stored
// values select; EList::none gives an empty list.
wxArrayString ChoiceList(EList list)
{
    switch (list) {
    case EList::easing:
        return Strings({&S::rs_easing_slow, &S::rs_easing_normal, &S::rs_easing_rapid});
    case EList::phase:
        return Strings({&S::rs_phase_bound_summit, &S::rs_phase_bound_precrush, &S::rs_phase_bound_postcrush});
    case EList::flashVersion:
        // The value is the position, not a version number: rs_flash_version9 is 0 and
        // rs_flash_version_lite11 is 5.
        return Strings({&S::rs_flash_version9, &S::rs_flash_version8, &S::rs_flash_version7,
                        &S::rs_flash_version_lite21, &S::rs_flash_version_lite20, &S::rs_flash_version_lite11});
    case EList::letterOrder: {
        // This list is filled once, on first use, and handed out as a copy each time; the other
        // cases read their strings anew on every call.
        static const wxArrayString order =
            Strings({&S::rs_itemorder_std, &S::rs_itemorder_rev, &S::rs_itemorder_random});
        return order;
    }
    case EList::horzVertBoth:
        return Strings({&S::pvi_ip_SfxParam_Horizontal, &S::pvi_ip_SfxParam_Vertical, &S::pvi_ip_SfxParam_HorzVert});
    case EList::horzVert:
        return Strings({&S::pvi_ip_SfxParam_Horizontal, &S::pvi_ip_SfxParam_Vertical});
    case EList::amplitude:
        return Strings({&S::pvi_ip_SfxParam_Amplitude1, &S::pvi_ip_SfxParam_Amplitude2, &S::pvi_ip_SfxParam_Amplitude3,
                        &S::pvi_ip_SfxParam_Amplitude4, &S::pvi_ip_SfxParam_Amplitude5});
    case EList::density:
        return Strings({&S::pvi_ip_SfxParam_Density1, &S::pvi_ip_SfxParam_Density2, &S::pvi_ip_SfxParam_Density3,
                        &S::pvi_ip_SfxParam_Density4, &S::pvi_ip_SfxParam_Density5});
    case EList::impetus:
        return Strings({&S::pvi_ip_SfxParam_Impetus_1, &S::pvi_ip_SfxParam_Impetus_2, &S::pvi_ip_SfxParam_Impetus_3,
                        &S::pvi_ip_SfxParam_Impetus_4, &S::pvi_ip_SfxParam_Impetus_5});
    case EList::afterImage:
        return Strings({&S::pvi_ip_SfxParam_AfterImage1, &S::pvi_ip_SfxParam_AfterImage2,
                        &S::pvi_ip_SfxParam_AfterImage3, &S::pvi_ip_SfxParam_AfterImage4,
                        &S::pvi_ip_SfxParam_AfterImage5});
    case EList::strength:
        return Strings({&S::pvi_ip_SfxParam_Strength1, &S::pvi_ip_SfxParam_Strength2, &S::pvi_ip_SfxParam_Strength3,
                        &S::pvi_ip_SfxParam_Strength4, &S::pvi_ip_SfxParam_Strength5});
    case EList::letterGap1:
        return Strings({&S::pvi_ip_SfxParam_LetterGap1_1, &S::pvi_ip_SfxParam_LetterGap1_2,
                        &S::pvi_ip_SfxParam_LetterGap1_3, &S::pvi_ip_SfxParam_LetterGap1_4,
                        &S::pvi_ip_SfxParam_LetterGap1_5});
    case EList::letterGap2:
        return Strings({&S::pvi_ip_SfxParam_LetterGap2_1, &S::pvi_ip_SfxParam_LetterGap2_2,
                        &S::pvi_ip_SfxParam_LetterGap2_3, &S::pvi_ip_SfxParam_LetterGap2_4,
                        &S::pvi_ip_SfxParam_LetterGap2_5});
    case EList::inflateDeflate:
        return Strings({&S::pvi_ip_SfxParam_InflateDeflate1, &S::pvi_ip_SfxParam_InflateDeflate2,
                        &S::pvi_ip_SfxParam_InflateDeflate3, &S::pvi_ip_SfxParam_InflateDeflate4,
                        &S::pvi_ip_SfxParam_InflateDeflate5, &S::pvi_ip_SfxParam_InflateDeflate6,
                        &S::pvi_ip_SfxParam_InflateDeflate7});
    case EList::inflateDeflate2:
        return Strings({&S::pvi_ip_SfxParam_InflateDeflate2_1, &S::pvi_ip_SfxParam_InflateDeflate2_2,
                        &S::pvi_ip_SfxParam_InflateDeflate2_3, &S::pvi_ip_SfxParam_InflateDeflate2_4,
                        &S::pvi_ip_SfxParam_InflateDeflate2_5, &S::pvi_ip_SfxParam_InflateDeflate2_6});
    case EList::deltaDirHorz:
        return Strings({&S::pvi_ip_SfxParam_DeltaDirHorz1, &S::pvi_ip_SfxParam_DeltaDirHorz2,
                        &S::pvi_ip_SfxParam_DeltaDirHorz3, &S::pvi_ip_SfxParam_DeltaDirHorz4,
                        &S::pvi_ip_SfxParam_DeltaDirHorz5});
    case EList::distance2:
        return Strings({&S::pvi_ip_SfxParam_Distance2_1, &S::pvi_ip_SfxParam_Distance2_2,
                        &S::pvi_ip_SfxParam_Distance2_3, &S::pvi_ip_SfxParam_Distance2_4,
                        &S::pvi_ip_SfxParam_Distance2_5});
    case EList::upOrDown:
        return Strings({&S::pvi_ip_SfxParam_UpOrDown1, &S::pvi_ip_SfxParam_UpOrDown2});
    case EList::rightOrLeft:
        return Strings({&S::pvi_ip_SfxParam_RightOrLeft1, &S::pvi_ip_SfxParam_RightOrLeft2});
    case EList::rotRightOrLeft:
        return Strings({&S::pvi_ip_SfxRotRightOrLeft1, &S::pvi_ip_SfxRotRightOrLeft2});
    case EList::none:
        break;
    }
    return {};
}

// The single place where the replaceable lookup is kept, shared by SetExtraTagLookup, which writes
// it, and ExtraInfo, which reads it. As a function-local static it exists before its first use,
// whichever caller comes first.
lulib::TSeam<NPropertyControls::ExtraTagLookup>& ExtraLookup()
{
    static lulib::TSeam<NPropertyControls::ExtraTagLookup> seam;
    return seam;
}

// An empty function in the seam means the default lookup, so the test has to come before the call:
// calling an empty std::function throws. The result may be null for an id nobody describes, and
// both callers test for that.
const NPropId::SExtraTagInfo* ExtraInfo(int id)
{
    const auto& lookup = ExtraLookup().Get();
    return lookup ? lookup(id) : NPropId::GetExtraTagInfoById(id);
}

// ---------------------------------------------------------------------------------------------
// The generators

using Kind = SCtrlDescriptor::EKind;

// Common base of the caption and unit labels. The text is settled in the constructor, so Describe
// and Generate work from the same string and a later change of the extra-tag lookup does not reach
// generators already made.
class CStaticTextGenerator : public C_MV::CCtrlGenerator {
public:
    CStaticTextGenerator(Kind kind, wxString text) : m_kind(kind), m_text(std::move(text)) {}
    wxWindow* Generate(wxWindow* panel) override
    {
        // An empty text gives null instead of an empty label, the same condition that
        // SCtrlDescriptor::MakesWindow tests. The two must stay in step, or the description would
        // promise a window that is not made.
        return m_text.empty() ? nullptr : new wxStaticText(panel, wxID_ANY, m_text);
    }
    SCtrlDescriptor Describe() const override
    {
        SCtrlDescriptor d;
        d.kind = m_kind;
        d.text = m_text;
        d.minWidth = m_minWidth;
        return d;
    }

private:
    Kind m_kind;
    wxString m_text;
};

// The caption followed by the separator, before the control.
class CPreStaticTextGenerator : public CStaticTextGenerator {
public:
    // The separator is joined on here, so PropertyItemCaptionFromTagId returns the bare caption
    // and the check box, which has no separator, can use the same table string.
    explicit CPreStaticTextGenerator(int id)
        : CStaticTextGenerator(SCtrlDescriptor::k_Caption,
                               NPropertyControls::PropertyItemCaptionFromTagId(id).first + S::rs_caption_separator)
    {
    }
};

// The unit after the control; no window when the tag has none.
class CPostStaticTextGenerator : public CStaticTextGenerator {
public:
    explicit CPostStaticTextGenerator(int id)
        : CStaticTextGenerator(SCtrlDescriptor::k_Unit, NPropertyControls::PropertyItemCaptionFromTagId(id).second)
    {
    }
};

// Base for controls that need settings after construction. Each derived Generate creates the
// control and then calls PostGenerate itself; nothing here makes that call. The template parameter
// gives PostGenerate the concrete control type, so it needs no cast.
template <class Control>
class TSimpleCtrlGenerator : public C_MV::CCtrlGenerator {
public:
    TSimpleCtrlGenerator(bool readOnly, int minWidth) : CCtrlGenerator(minWidth), m_readOnly(readOnly) {}
    virtual void PostGenerate(Control* control) = 0;

protected:
    bool m_readOnly;
};

// Makes the text box for string rows and for read-only numbers. The prompts pointer is borrowed:
// it passes through the validator into the text box, where a refused key uses it, so a non-null
// one must outlive both this generator and the boxes it makes.
class CTextCtrlGenerator : public TSimpleCtrlGenerator<CTextCtrlWithLengthLimit> {
public:
    CTextCtrlGenerator(bool readOnly, int minWidth, IViewPrompts* prompts)
        : TSimpleCtrlGenerator(readOnly, minWidth), m_prompts(prompts)
    {
    }
    wxWindow* Generate(wxWindow* panel) override
    {
        auto* text = new CTextCtrlWithLengthLimit(panel, wxID_ANY, wxEmptyString);
        text->SetAcceleratorTable(wxAcceleratorTable());
        PostGenerate(text);
        return text;
    }
    // Sets up the box in three parts: its read-only state, the length limit and the panel's
    // handler. The limit is given twice because the validator stops typed keys while the box
    // itself cuts what GetValue returns. Pasting 70 characters, for example, reads back as the
    // first 64, and further typing is then refused.
    void PostGenerate(CTextCtrlWithLengthLimit* text) override
    {
        if (m_readOnly) {
            text->SetEditable(false);
            text->Enable(false);
        }
        // A local copy is taken so that setting the prompts does not alter the process-wide
        // validator. SetValidator makes its own clone, so the local may go out of scope, but the
        // prompts must be set before that call to be part of the clone.
        CTextValidator_MaxLen validator(CTextValidator_MaxLen::Shared());
        validator.SetPrompts(m_prompts);
        text->SetValidator(validator);
        // Must be the same constant that the shared validator was built with. With a smaller limit
        // here, the value read would never grow as long as the filter's limit, and the filter
        // would let keys through without end.
        text->SetMaxLength(NPropertyControls::kMaxTextLength);
        // A parent that is not an IPropertyPanel, or that offers no handler, leaves the box
        // working without one. A pushed handler sees the events before the box does, and wxWidgets
        // requires it to be taken off again before the window is destroyed.
        if (auto* owner = dynamic_cast<IPropertyPanel*>(text->GetParent()))
            if (wxEvtHandler* handler = owner->HandlerForTextCtrl())
                text->PushEventHandler(handler);
    }
    SCtrlDescriptor Describe() const override
    {
        SCtrlDescriptor d;
        d.kind = SCtrlDescriptor::k_Text;
        d.readOnly = m_readOnly;
        d.minWidth = m_minWidth;
        return d;
    }

private:
    IViewPrompts* m_prompts;
};

// Used for editable numbers only, hence the fixed false for read-only: AddCtrlForNumber shows a
// read-only number in a disabled text box instead.
class CSpinCtrlGenerator : public TSimpleCtrlGenerator<luwx::CLuSpinCtrl> {
public:
    CSpinCtrlGenerator(int minimum, int maximum) : TSimpleCtrlGenerator(false, -1), m_min(minimum), m_max(maximum) {}
    wxWindow* Generate(wxWindow* panel) override
    {
        // The range 0 to 100 is only a starting value that PostGenerate replaces at once.
        // wxTE_PROCESS_ENTER makes Return arrive as a text-enter event instead of going to the
        // dialog's default handling.
        auto* spin = new luwx::CLuSpinCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0, 100, 0, luwx::CLuSpinCtrl::Name());
        PostGenerate(spin);
        return spin;
    }
    void PostGenerate(luwx::CLuSpinCtrl* spin) override
    {
        // The range is set before the handler is pushed, so the panel's handler does not receive
        // any event this step might cause.
        spin->SetRange(m_min, m_max);
        if (auto* owner = dynamic_cast<IPropertyPanel*>(spin->GetParent()))
            if (wxEvtHandler* handler = owner->HandlerForSpinCtrl())
                spin->PushEventHandler(handler);
    }
    SCtrlDescriptor Describe() const override
    {
        SCtrlDescriptor d;
        d.kind = SCtrlDescriptor::k_Spin;
        d.minimum = m_min;
        d.maximum = m_max;
        d.minWidth = m_minWidth;
        return d;
    }

private:
    // Both ends are inclusive and come from SpinRangeOf, already converted to int.
    int m_min, m_max;
};

// The button has a fixed size and passes -1 as its minimum width, which is also the descriptor's
// default, so Describe leaves that field alone. Read-only disables the button but still shows the
// colour.
class CColorPickerButtonGenerator : public TSimpleCtrlGenerator<CColorPickerButton> {
public:
    explicit CColorPickerButtonGenerator(bool readOnly) : TSimpleCtrlGenerator(readOnly, -1) {}
    wxWindow* Generate(wxWindow* panel) override
    {
        auto* button =
            new CColorPickerButton(panel, wxID_ANY, wxDefaultPosition, wxSize(60, 20), wxDefaultValidator, "button");
        button->SetAcceleratorTable(wxAcceleratorTable());
        PostGenerate(button);
        return button;
    }
    void PostGenerate(CColorPickerButton* button) override
    {
        if (m_readOnly)
            button->Enable(false);
    }
    SCtrlDescriptor Describe() const override
    {
        SCtrlDescriptor d;
        d.kind = SCtrlDescriptor::k_Colour;
        d.readOnly = m_readOnly;
        return d;
    }
};

// The check box carries the caption as its own label, so its row consists of this one generator
// with no caption or unit beside it.
class CCheckBoxGenerator : public C_MV::CCtrlGenerator {
public:
    CCheckBoxGenerator(bool readOnly, wxString label) : m_readOnly(readOnly), m_label(std::move(label)) {}
    wxWindow* Generate(wxWindow* panel) override
    {
        // With wxCHK_3STATE alone the program can show the undetermined state, but a click by the
        // user moves only between checked and unchecked. Letting the user choose the third state
        // would take a further style flag.
        auto* box = new wxCheckBox(panel, wxID_ANY, m_label, wxDefaultPosition, wxSize(m_minWidth, -1), wxCHK_3STATE);
        if (m_readOnly)
            box->Enable(false);
        return box;
    }
    SCtrlDescriptor Describe() const override
    {
        SCtrlDescriptor d;
        d.kind = SCtrlDescriptor::k_CheckBox;
        d.text = m_label;
        d.readOnly = m_readOnly;
        return d;
    }

private:
    bool m_readOnly;
    wxString m_label;
};

// Holds its own copy of the choices, so the entries of the window and those in the description are
// the same even if the strings change in between.
class CComboBoxGenerator : public C_MV::CCtrlGenerator {
public:
    CComboBoxGenerator(wxArrayString choices, int minWidth) : CCtrlGenerator(minWidth), m_choices(std::move(choices)) {}
    wxWindow* Generate(wxWindow* panel) override
    {
        // wxCB_READONLY concerns typing, not the row: the user can pick an entry but cannot enter
        // free text, so the value can be expressed as an index into the list.
        return new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(m_minWidth, -1), m_choices,
                              wxCB_READONLY);
    }
    SCtrlDescriptor Describe() const override
    {
        SCtrlDescriptor d;
        d.kind = SCtrlDescriptor::k_Combo;
        d.choices = m_choices;
        d.minWidth = m_minWidth;
        return d;
    }

private:
    wxArrayString m_choices;
};

// Forwards the arguments to the generator's constructor and stores the result as a shared pointer
// to the base class, so copies of the list share the same generators.
template <class Generator, class... Args>
void AddGenerator(CtrlGenerators& list, Args&&... args)
{
    list.push_back(std::make_shared<Generator>(std::forward<Args>(args)...));
}

// Adds caption, control and unit. The read-only branch needs no range and so works without a tag
// object; the editable branch takes its limits from the tag. minWidth matters only to the
// read-only text box, since the spin control takes no width.
void AddCtrlForNumber(CtrlGenerators& list, int id, bool readOnly, int minWidth, IViewPrompts* prompts)
{
    if (readOnly) {
        AddGenerator<CPreStaticTextGenerator>(list, id);
        AddGenerator<CTextCtrlGenerator>(list, true, minWidth, prompts);
        AddGenerator<CPostStaticTextGenerator>(list, id);
        return;
    }
    const NPropId::CTagBase* tag = NPropId::TagFromId(id);
    // Leaves before anything is appended, so a number id without a tag object adds no caption
    // standing alone without its control.
    if (!tag)
        return;
    const auto [minimum, maximum] = NPropertyControls::SpinRangeOf(*tag);
    AddGenerator<CPreStaticTextGenerator>(list, id);
    AddGenerator<CSpinCtrlGenerator>(list, minimum, maximum);
    AddGenerator<CPostStaticTextGenerator>(list, id);
}

// Unlike a number row, a string row gets a unit generator only if there is a unit, so it adds two
// or three generators. A number row that adds anything adds three, the last of which makes no
// window when its text is empty.
void AddCtrlForString(CtrlGenerators& list, int id, bool readOnly, int minWidth, IViewPrompts* prompts)
{
    AddGenerator<CPreStaticTextGenerator>(list, id);
    AddGenerator<CTextCtrlGenerator>(list, readOnly, minWidth, prompts);
    if (!NPropertyControls::PropertyItemCaptionFromTagId(id).second.empty())
        AddGenerator<CPostStaticTextGenerator>(list, id);
}

// The unit is not added: the choice rows in the table have none, and a unit given to one would not
// appear.
void AddCtrl_FixedSelectionCombo(CtrlGenerators& list, int id, wxArrayString choices, int minWidth)
{
    AddGenerator<CPreStaticTextGenerator>(list, id);
    AddGenerator<CComboBoxGenerator>(list, std::move(choices), minWidth);
}

}  // namespace

namespace NPropertyControls {

ExtraTagLookup SetExtraTagLookup(ExtraTagLookup lookup)
{
    return ExtraLookup().Set(std::move(lookup));
}

// The controller's dynamic type decides: a double range is tried first, then an int range. A tag
// with no controller, or with one of another type, fails both casts and gets the full int range,
// so its spin control sets no narrower limit.
std::pair<int, int> SpinRangeOf(const NPropId::CTagBase& tag)
{
    const lulib::polymorphic* controller = tag.GetValueControler();
    if (const auto* range = dynamic_cast<const NPropId::TNumericRange<double>*>(controller)) {
        // Truncated toward zero, each brought into the int range first.
        const auto toInt = [](double v) {
            // NaN has to be caught first: std::clamp would hand it through unchanged, because
            // every comparison with it is false, and converting NaN to int is undefined behaviour.
            if (std::isnan(v))
                return 0;
            // The clamp comes before the cast because converting a double outside the int range is
            // undefined. So 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647. A double
            // represents both int limits exactly, so the clamp itself does not round past them.
            return static_cast<int>(std::trunc(
                std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()))));
        };
        return {toInt(range->GetMin()), toInt(range->GetMax())};
    }
    if (const auto* range = dynamic_cast<const NPropId::TNumericRange<int>*>(controller))
        return {range->GetMin(), range->GetMax()};
    return {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

// The table is asked first, so an id with an ordinary row never reaches the extra-tag lookup. Ids
// the table lacks take the caption and unit of their extra-tag description, and an id unknown to
// both gets the undefined caption and an empty unit.
std::pair<wxString, wxString> PropertyItemCaptionFromTagId(int id)
{
    const auto& table = TagTable();
    if (const auto found = table.find(id); found != table.end()) {
        const STagRow& row = found->second;
        // This test must stay ahead of the line below, since extra rows have a null caption
        // pointer that would be dereferenced there.
        if (row.row == ERow::extra)
            return {};
        return {*row.caption, row.unit ? *row.unit : wxString()};
    }
    if (const NPropId::SExtraTagInfo* info = ExtraInfo(id))
        return {info->caption, info->unit};
    return {S::pvi_ip_undefined, wxString()};
}

// Appends in display order and never clears the list, so a caller that wants one row alone must
// pass an empty list. The table's row kind picks the controls, while the captions and units are
// looked up again from the id inside the label generators.
void GetPropertyControl(int id, bool readOnly, CtrlGenerators& list, IViewPrompts* prompts)
{
    const auto& table = TagTable();
    const auto found = table.find(id);
    // Ids missing from the table and ids marked extra take the same path; the control is then
    // chosen by the extra-tag description.
    if (found == table.end() || found->second.row == ERow::extra) {
        const NPropId::SExtraTagInfo* info = ExtraInfo(id);
        // Only the exact text "number" gives a number row. Any other control name, or no
        // description at all, falls back to a text row, so an unknown id still shows up on the
        // panel.
        if (info && info->control == "number")
            AddCtrlForNumber(list, id, readOnly, -1, prompts);
        else
            AddCtrlForString(list, id, readOnly, -1, prompts);
        return;
    }
    const STagRow& row = found->second;
    switch (row.row) {
    case ERow::number:
        // The width is a literal -1 here, so a minWidth entered in the table for a number row has
        // no effect.
        AddCtrlForNumber(list, id, readOnly, -1, prompts);
        break;
    case ERow::checkBox:
        AddGenerator<CCheckBoxGenerator>(list, readOnly, *row.caption);
        break;
    case ERow::text:
        AddCtrlForString(list, id, readOnly, row.minWidth, prompts);
        break;
    case ERow::colour:
        AddGenerator<CPreStaticTextGenerator>(list, id);
        AddGenerator<CColorPickerButtonGenerator>(list, readOnly);
        break;
    case ERow::choice:
        // The width comes from the table: 100 for ip_FlashVersion and -1, meaning the default
        // width, for the other choice rows.
        AddCtrl_FixedSelectionCombo(list, id, ChoiceList(row.list), row.minWidth);
        break;
    // Already dealt with by the early return above; the case is listed so that the switch names
    // every ERow value.
    case ERow::extra:
        break;
    }
}

// No value and an empty string are different answers: nullopt means the control has nothing to
// read. The order of the tests matters, since the colour button is recognised before the general
// wxButton test and is therefore read as a colour even if it is a kind of wxButton.
std::optional<wxString> GetStringFromControlEx(wxWindow* control)
{
    if (auto* button = dynamic_cast<CColorPickerButton*>(control)) {
        // An unset colour gives no value. With alpha in the top byte, opaque colours come out
        // negative: opaque red is 255 in the low byte and 255 in the top byte, 0xFF0000FF, which
        // as a signed int reads "-16776961".
        const wxColour colour = button->GetColor();
        if (!colour.IsOk())
            return std::nullopt;
        // The model's int, alpha in the top byte: read back as the same int.
        return wxString::Format("%d", luwx::IntFromWxColour(colour, colour.Alpha()));
    }
    // Labels, pictures, boxes, lines and plain buttons hold no value.
    if (dynamic_cast<wxStaticText*>(control) || dynamic_cast<wxStaticBitmap*>(control) ||
        dynamic_cast<wxStaticBox*>(control) || dynamic_cast<wxStaticLine*>(control) || dynamic_cast<wxButton*>(control))
        return std::nullopt;
    return luwx::GetStringFromControl(control);
}

}  // namespace NPropertyControls

// ---------------------------------------------------------------------------------------------
// Length-limited text box and key filter

void CTextCtrlWithLengthLimit::SetMaxLength(unsigned long length)
{
    // Kept here, not handed to the native entry: GTK would drop a key beyond the limit before
    // the key filter sees it (with a bell of its own, and with a paste longer than the rest
    // of the room it drops the whole paste). The filter refuses typed keys; GetValue cuts.
    m_maxLength = length;
}

// Only the returned copy is cut; the box goes on showing and holding its whole text. Until
// SetMaxLength is called the limit is the largest unsigned long, so nothing is cut.
wxString CTextCtrlWithLengthLimit::GetValue() const
{
    // The explicit base class name is needed: a plain GetValue() would call this override again
    // without end.
    const wxString value = wxTextCtrl::GetValue();
    return value.length() > m_maxLength ? value.Left(m_maxLength) : value;
}

// This entry is searched before those of wxTextValidator, so OnChar sees each character first. A
// skipped event then goes on to the base class, which lets it pass because it was constructed with
// wxFILTER_NONE.
wxBEGIN_EVENT_TABLE(CTextValidator_MaxLen, wxTextValidator)
    EVT_CHAR(CTextValidator_MaxLen::OnChar)
wxEND_EVENT_TABLE()

CTextValidator_MaxLen::CTextValidator_MaxLen(int maxLength, IViewPrompts* prompts)
    : wxTextValidator(wxFILTER_NONE), m_maxLength(maxLength), m_prompts(prompts)
{
}

// Clone uses this constructor when a validator is given to a window. The two members of this class
// have no value until Copy sets them, so the call is needed even though the base part is already
// copied.
CTextValidator_MaxLen::CTextValidator_MaxLen(const CTextValidator_MaxLen& other) : wxTextValidator(other)
{
    Copy(other);
}

// Any field added to the class must be copied here too, or the clone that a text box keeps would
// lack it. The prompts are copied as a pointer, so all copies refer to the same object and none
// owns it.
bool CTextValidator_MaxLen::Copy(const CTextValidator_MaxLen& other)
{
    wxTextValidator::Copy(other);
    m_maxLength = other.m_maxLength;
    m_prompts = other.m_prompts;
    return true;
}

// Answers whether the key may go through: true for a key that is not printable or for a box with
// room left. It only decides; OnChar does the skipping and the bell. As it is virtual, a derived
// class can change the rule without touching that handling.
bool CTextValidator_MaxLen::IsAcceptableCharEvent(const wxKeyEvent& event) const
{
    // The length can only be checked on a wxTextCtrl. Attached to another kind of window, or to
    // none, the validator limits nothing.
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!text)
        return true;
    // A printable character, whatever the script: the toolkit may report such a key with no
    // key code at all, only its Unicode character.
    const wxChar unicode = event.GetUnicodeKey();
    bool printable;
    if (unicode != WXK_NONE) {
        // Below 32 are control characters such as Tab (9) and Return (13), and 127 is Delete.
        // Everything else with a Unicode value counts as text, so 'a' (97) and a letter far beyond
        // the ASCII range are treated alike.
        printable = unicode >= 32 && unicode != 127;
    } else {
        const int code = event.GetKeyCode();
        // Reached only when the event has no Unicode character. Codes above 300 are counted as
        // special keys; 32 to 300, apart from 127, are counted as printable.
        printable = !(code < 32 || code == 127 || code > 300);
    }
    // Passing these keys whatever the length is what lets the user still delete, move about and
    // commit the row when the box is full.
    if (!printable)
        return true;
    // GetValue is virtual, so for the property text box this is the length after cutting, at most
    // 64. With a limit of 64, a key is accepted at 63 characters and refused at 64, and also when
    // a longer paste is in the box.
    return static_cast<int>(text->GetValue().length()) < m_maxLength;
}

// Skip passes the event on to the text box. Returning without it consumes the key, and that alone
// is what refuses the character; the bell is only the signal to the user.
void CTextValidator_MaxLen::OnChar(wxKeyEvent& event)
{
    if (!GetWindow() || IsAcceptableCharEvent(event)) {
        event.Skip();
        return;
    }
    // The silent flag belongs to wxValidator and holds for all validators at once. It suppresses
    // the sound only: the key is refused either way.
    if (!IsSilent())
        (m_prompts ? *m_prompts : DefaultViewPrompts()).Bell();
}

// The factory builds the validator with the property limit and no prompts; a row that wants
// prompts sets them on its own copy. The cast is unchecked and relies on the name "property text"
// being used in the cache for this type alone.
const CTextValidator_MaxLen& CTextValidator_MaxLen::Shared()
{
    const wxValidator& shared = CToolResourceCache::Get().SharedValidator(
        "property text", [] { return std::make_unique<CTextValidator_MaxLen>(NPropertyControls::kMaxTextLength); });
    return static_cast<const CTextValidator_MaxLen&>(shared);
}
