#pragma once
// Property ids of the model. Every value an object stores is keyed by an id; the tag of an id
// (ip_Title, ip_LifeTime, ...) carries its value type, its default and, for numbers, the range
// that every write is clamped to. The archive writes the ids, commands and the property panel
// address values by them, and code that only has an id turns it back into its tag with
// TagFromId.

#include "model/store/LuObjTypes.h"
#include "toolbox/Inherit.h"

#include <boost/core/noncopyable.hpp>
#include <memory>
#include <set>
#include <wx/string.h>

class ILuObj;

namespace NPropId {

// What GetValueType answers.
enum EValueType : int {
    vt_Text = 1,
    vt_Double = 2,
    vt_Int = 3,
    vt_Bool = 4,
    vt_Binary = 5,
};

// The default value of a tag; the base accepts every value.
template <class T>
class TValControler : public lulib::polymorphic, public CLuObjTypes {
public:
    explicit TValControler(T defval) : m_defval(std::move(defval)) {}

    virtual bool IsValid(const T&) const { return true; }
    virtual T GetDefval() const { return m_defval; }
    virtual T NearestLegalValue(T value) const { return value; }

private:
    T m_defval;
};

// A default with an inclusive range, for ints and doubles.
template <class T>
class TNumericRange : public TValControler<T> {
public:
    TNumericRange(T defval, T minimum, T maximum) : TValControler<T>(defval), m_min(minimum), m_max(maximum) {}

    T GetMin() const { return m_min; }
    T GetMax() const { return m_max; }

    bool IsValid(const T& value) const override { return m_min <= value && value <= m_max; }

    // The maximum caps first and the minimum wins last, so a range whose minimum is above
    // its maximum turns every value into the minimum. A NaN fails both tests and passes.
    T NearestLegalValue(T value) const override
    {
        T v = value > m_max ? m_max : value;
        return m_min > v ? m_min : v;
    }

private:
    T m_min;
    T m_max;
};

// Base of every tag: the property id and the operations that work on any value type.
class CTagBase : private boost::noncopyable, public lulib::polymorphic, public CLuObjTypes {
public:
    explicit CTagBase(int id) : m_id(id) {}

    int Id() const { return m_id; }

    // The tag's TValControler (of the tag's value type), or null.
    virtual const lulib::polymorphic* GetValueControler() const = 0;
    // Write and read any numeric value as a double, through the object's own typed Set and
    // Get. The object must be present.
    virtual void Set(const std::shared_ptr<ILuObj>& obj, double x) const = 0;
    virtual double Get(const std::shared_ptr<ILuObj>& obj) const = 0;
    virtual int GetValueType() const = 0;

private:
    const int m_id;
};

// The tag of a text (wxString), double, int or bool value. It owns its controller.
template <class T>
class TTag : public CTagBase {
public:
    TTag(int id, std::unique_ptr<TValControler<T>> controler) : CTagBase(id), m_controler(std::move(controler)) {}

    const lulib::polymorphic* GetValueControler() const override { return m_controler.get(); }
    const TValControler<T>* Controler() const { return m_controler.get(); }

    void Set(const std::shared_ptr<ILuObj>& obj, double x) const override;
    double Get(const std::shared_ptr<ILuObj>& obj) const override;
    int GetValueType() const override;

    virtual T NearestLegalValue(T value) const
    {
        return m_controler ? m_controler->NearestLegalValue(std::move(value)) : value;
    }
    // What a read of a value that was never stored gives. Every tag of the table has a
    // controller; asking a tag without one is a programming error.
    T DefaultValue() const;

private:
    std::unique_ptr<TValControler<T>> m_controler;
};

// The tag of a binary value: no controller, default or range.
class CTagBin : public CTagBase {
public:
    explicit CTagBin(int id) : CTagBase(id) {}

    const lulib::polymorphic* GetValueControler() const override { return nullptr; }
    void Set(const std::shared_ptr<ILuObj>&, double) const override {}
    double Get(const std::shared_ptr<ILuObj>&) const override { return 0; }
    int GetValueType() const override { return vt_Binary; }
};

extern template class TTag<wxString>;
extern template class TTag<double>;
extern template class TTag<int>;
extern template class TTag<bool>;

// The fixed ranges shared by many tags; each makes a new controller with the given default.
std::unique_ptr<TNumericRange<int>> NumericRangeI_frame(int defval);            // 0 ... 16000
std::unique_ptr<TNumericRange<int>> NumericRangeI_lifetime(int defval);         // 1 ... 16000
std::unique_ptr<TNumericRange<int>> NumericRangeI_fps(int defval);              // 1 ... 120
std::unique_ptr<TNumericRange<int>> NumericRangeI_wh(int defval);               // 1 ... 2880
std::unique_ptr<TNumericRange<double>> NumericRangeF_xy(double defval);         // -5760 ... 5760
std::unique_ptr<TNumericRange<double>> NumericRangeF_degree(double defval);     // -28800 ... 28800
std::unique_ptr<TNumericRange<double>> NumericRangeF_fps(double defval);        // 1 ... 120
std::unique_ptr<TNumericRange<double>> NumericRangeF_linethick(double defval);  // 0 ... 100
std::unique_ptr<TNumericRange<double>> NumericRangeF_wh(double defval);         // 1 ... 2880

// The built-in tags, in increasing id order. They exist from before main until exit.
extern const TTag<wxString> ip_Title;
extern const TTag<int> ip_ForeColor;
extern const TTag<int> ip_BackColor;
extern const TTag<bool> ip_ToBePublished;
extern const TTag<bool> ip_ShowInView;
extern const TTag<bool> ip_Locked;
extern const TTag<int> ip_ObjectId;
extern const TTag<bool> ip_ShowMoves;
extern const TTag<bool> ip_LockedEdit;
extern const TTag<double> ip_SizeF_X;
extern const TTag<double> ip_SizeF_Y;
extern const TTag<double> ip_PositionF_X;
extern const TTag<double> ip_PositionF_Y;
extern const TTag<double> ip_OrgSizeF_X;
extern const TTag<double> ip_OrgSizeF_Y;
extern const TTag<double> ip_Shearing;
extern const TTag<double> ip_Rotation;
extern const TTag<bool> ip_IsFlip;
extern const TTag<double> ip_SfxRotationUI;
extern const TTag<double> ip_ItemAngleUI;
extern const TTag<bool> ip_IsLineFlip;
extern const TTag<double> ip_PencilItemScale_X;
extern const TTag<double> ip_PencilItemScale_Y;
extern const TTag<double> ip_StrLineLength;
extern const TTag<int> ip_StartFrame;
extern const TTag<int> ip_LifeTime;
extern const TTag<bool> ip_DieAtEndOfPage;
extern const TTag<int> ip_SceneLifeTime;
extern const TTag<int> ip_PageSize_X;
extern const TTag<int> ip_PageSize_Y;
extern const TTag<double> ip_FramePerSec;
extern const TTag<int> ip_FramePerSecOld;
extern const TTag<bool> ip_Protect;
extern const TTag<bool> ip_Compress;
extern const TTag<int> ip_JpegQuality;
extern const TTag<bool> ip_Synchronize;
extern const TTag<bool> ip_EnableLadingPage;
extern const TTag<wxString> ip_SwfFile;
extern const TTag<bool> ip_CreateHTML;
extern const TTag<bool> ip_UseNetwork;
extern const TTag<bool> ip_HTML_Transparent;
extern const TTag<wxString> ip_MovFile;
extern const TTag<int> ip_NewMC_Number;
extern const TTag<int> ip_NewObject_Id;
extern const TTag<int> ip_NewDP_Number;
extern const TTag<int> ip_NewFB_Number;
extern const TTag<bool> ip_LoopMovie;
extern const TTag<bool> ip_MaskOutOfRange;
extern const TTag<bool> ip_ShowPreScene;
extern const TTag<int> ip_FlashVersion;
extern const TTag<bool> ip_RequestClickOnEnd;
extern const TTag<bool> ip_AutomaticLifeTime;
extern const TTag<int> ip_ShowScenes;
extern const TTag<double> ip_Alpha;
extern const TTag<int> ip_AlphaUI;
extern const TTag<int> ip_TextDir;
extern const TTag<double> ip_TextLineGap;
extern const TTag<int> ip_TextAlign;
extern const TTag<int> ip_LetterCharCode;
extern const TTag<wxString> ip_LetterFontName;
extern const TTag<int> ip_LetterFontStyle;
extern const TTag<int> ip_LetterFontHeight;
extern const TTag<int> ip_LetterSpacing;
extern const TTag<int> ip_DynVarType;
extern const TTag<wxString> ip_DynVarName;
extern const TTag<wxString> ip_DynFontName;
extern const TTag<bool> ip_DynAutoFit;
extern const TTag<double> ip_Thickness;
extern const TTag<double> ip_CornerRound;
extern const TTag<int> ip_ApexCount;
extern const TTag<double> ip_LineWidth;
extern const TTag<double> ip_StarDent;
extern const TTag<double> ip_StarDentUI;
extern const TTag<int> ip_ColorValue;
extern const TTag<double> ip_ColorPoint;
extern const TTag<bool> ip_KeepAspectRatio;
extern const TTag<int> ip_MaskDepth;
extern const TTag<bool> ip_MaskFriendWithFollowing;
extern const TTag<int> ip_VideoFrames;
extern const TTag<double> ip_VideoFrameRate;
extern const TTag<bool> ip_ShowInTL;
extern const TTag<int> ip_FolderDepth;
extern const TTag<int> ip_FolderNumber;
extern const TTag<int> ip_FolderSelfNumber;
extern const TTag<bool> ip_FolderSelfOpened;
extern const TTag<int> ip_StartAccType;
extern const TTag<int> ip_EndAccType;
extern const TTag<int> ip_SfxID;
extern const TTag<int> ip_SpecialMoveId;
extern const TTag<bool> ip_FadeIn;
extern const TTag<int> ip_ScriptTrigger;
extern const TTag<int> ip_ScriptTriggerParamI;
extern const TTag<wxString> ip_ScriptTriggerParamS;
extern const TTag<wxString> ip_ScriptConditionS;
extern const TTag<int> ip_ScriptType;
extern const TTag<int> ip_ScriptParamI;
extern const TTag<wxString> ip_ScriptParamS;
extern const TTag<wxString> ip_ScriptObject;
extern const TTag<wxString> ip_ItemNameForScript;
extern const TTag<int> ip_DeformType;
extern const TTag<wxString> ip_DeformValue;
extern const TTag<wxString> ip_VariableName;
extern const TTag<double> ip_VariableDefaultValue;
extern const TTag<int> ip_VariableId;
extern const CTagBin ip_BinaryData;
extern const TTag<double> ip_SfxAngleFirst;
extern const TTag<double> ip_SfxAngleLast;
extern const TTag<double> ip_SfxDistance;
extern const TTag<double> ip_SfxDistanceX;
extern const TTag<double> ip_SfxDistanceY;
extern const TTag<double> ip_SfxScale;
extern const TTag<double> ip_SfxScaleX;
extern const TTag<double> ip_SfxScaleY;
extern const TTag<bool> ip_SfxStraight;
extern const TTag<int> ip_SfxItemOrder;
extern const TTag<double> ip_SfxScatter;
extern const TTag<double> ip_SfxRestitution;
extern const TTag<double> ip_SfxCrush;
extern const TTag<int> ip_SfxStartPhaseForBound;
extern const TTag<int> ip_SfxEndPhaseForBound;
extern const TTag<int> ip_SfxRandomSeed;
extern const TTag<int> ip_SfxVibCount;
extern const TTag<int> ip_SfxAmplitude;
extern const TTag<int> ip_SfxHorzVertBoth;
extern const TTag<int> ip_SfxHorzVert;
extern const TTag<double> ip_SfxRotCount;
extern const TTag<bool> ip_SfxFadeIn;
extern const TTag<bool> ip_SfxFadeOut;
extern const TTag<double> ip_SfxClockDir;
extern const TTag<double> ip_SfxClockDirAx;
extern const TTag<int> ip_SfxAfterImage;
extern const TTag<int> ip_SfxImpetus;
extern const TTag<int> ip_SfxDensity;
extern const TTag<int> ip_MovefxCount;
extern const TTag<int> ip_MovefxAmplitude;
extern const TTag<int> ip_SfxLetterGap1;
extern const TTag<int> ip_SfxLetterGap2;
extern const TTag<int> ip_SfxInflateDeflate;
extern const TTag<int> ip_SfxInflateDeflate2;
extern const TTag<int> ip_SfxDistance2;
extern const TTag<int> ip_SfxDeltaDirHorz;
extern const TTag<int> ip_SfxUpOrDown;
extern const TTag<int> ip_SfxRightOrLeft;
extern const TTag<int> ip_SfxRotRightOrLeft;
extern const TTag<int> ip_SfxChangeSize;
extern const TTag<bool> ip_SfxSyncHorzVertSize;
extern const TTag<int> ip_SfxChangeAngle;
extern const TTag<int> ip_SfxChangeShear;
extern const TTag<int> ip_SfxChangePosX;
extern const TTag<int> ip_SfxChangePosY;

// The tag of an id: one of the built-in tags, else an extra tag of the "extags" file beside
// the executable (a built-in id always wins), else null. The tag lives until exit.
const CTagBase* TagFromId(int id);

// The display form of a double: integral values (to within 1/16384) without a decimal point,
// others with three decimals below 10 and two from 10 on. 2.00003 gives "2", 2.5 "2.500",
// 12.25 "12.25".
wxString lexcast_double_to_string(double value);

template <class To, class From>
To lexcast(const From& value);

// True when the text's leading decimal integer is not zero ("1", "2x"); "0", "yes" and ""
// are false.
template <>
bool lexcast<bool, wxString>(const wxString& text);

}  // namespace NPropId
