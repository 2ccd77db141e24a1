#pragma once
// The bases every boundfx effect is built on: reading the unit's properties with defaults,
// the order in which the letters move, each letter's own progress (stagger and easing), the
// zoom at a displacement and the direction angle over the letters.
//
// Every operation is a pure function of the properties it is given. Property values come
// from documents and may be anything a double holds; the readers pass them on as they are
// (integers saturate), and the families check what they finally hand to the application.

#include "effects/EffectIdentity.h"
#include "effects/SfxUtils.h"

#include <initializer_list>
#include <vector>

// |limit| with the sign of value (+|limit| for value >= 0) when value lies closer to 0 than
// limit; otherwise value itself.
double EscapeFromZero(double limit, double value);

namespace NDangerOperator {

// Whether the wizard answers contain the value.
bool operator&(const std::vector<int>& answers, int value);

}  // namespace NDangerOperator

// The order in which the letters of a text move.
enum ELetterOrder { lo_Normal = 0, lo_Reverse = 1, lo_Random = 2 };

class CEffectBase : public CIdentifiedEffect {
public:
    using CIdentifiedEffect::CIdentifiedEffect;

    // 1 appear when IsToAppear, otherwise 2 disappear.
    int GetEffectType() const override;
    // 3 for every boundfx effect.
    int GetEffectCategory() const override;

    virtual bool IsToAppear() const = 0;
    virtual int GetSfxItemOrder(const Properties_t& p) const;
    virtual int GetSfxRandomSeed(const Properties_t& p) const;
    // The letter's position in the motion order: its index for normal order, counted from the
    // end for reverse order, its entry in the seeded random order for random order.
    virtual int ItemIndex(const Properties_t& p) const;
    // The stagger between letters as a share of a letter's window.
    virtual double GetSfxScatter(const Properties_t& p) const;
    // The letter's linear progress: the unit's time mapped from the letter's window onto 0..1,
    // below 0 before the window and above 1 after it. Without a letter (or count), the unit's.
    virtual double GetItemTime(const Properties_t& p) const;
    virtual int GetStartAccType(const Properties_t& p) const;
    virtual int GetEndAccType(const Properties_t& p) const;
    // The letter's displacement from its rest place, eased: 0 at rest, 1 fully displaced; an
    // appear effect runs from 1 to 0. Outside 0..1 the progress passes unchanged.
    virtual double TimeOf(const Properties_t& p) const;
    // The unit's value for id (non-zero is true), or the default when it has none.
    virtual bool GetPropBool(const Properties_t& p, int id, bool defaultValue) const;
    virtual double GetPropNum(const Properties_t& p, int id, double defaultValue) const;
    // Rounded to the nearest int, halves upward, saturating at the int range.
    virtual int GetPropNumI(const Properties_t& p, int id, int defaultValue) const;
    // The full zoom factor (1 is none).
    virtual double GetZoomSfxScale(const Properties_t& p) const;
    // The zoom at displacement x: 1 at rest, the full zoom (never nearer 0 than 0.001) when
    // fully displaced, interpolated in reciprocal space.
    virtual double ZoomScale(const Properties_t& p, double x) const;
    virtual double GetSfxDistance(const Properties_t& p) const;
    // The extra rotation at full displacement, in radians.
    virtual double GetSfxRotation(const Properties_t& p) const;
    // The opacity at full displacement, in percent.
    virtual double GetAlphaUI(const Properties_t& p) const;
};

class CEffectBasePlus : public CEffectBase {
public:
    using CEffectBase::CEffectBase;

    // The direction angle in radians, from the first letter's angle to the last letter's over
    // the letter's position in the text; a call without a letter gets the last angle.
    virtual double GetAngle(const Properties_t& p) const;

protected:
    // Appends the one recipe of a letter: its copies placed by matrix, with the alpha factor.
    // A matrix or alpha that is not finite (from property values no sane document holds)
    // appends nothing: the letter is not drawn.
    static void AppendLetterRecipe(Recipes_t& recipes, const luwx::geom::C2DMatrix& matrix, double alpha);
};

namespace NSfxProperties {

// A unit property read as a whole number, as the property readers do.
int ReadStep(const wxLUEffectTypes::Properties_t& p, int id, int defaultValue);

// The value of a preset step table: values[step] for the step read from id (defaultStep when
// the unit has none), other for a step outside the table.
double ByStep(const wxLUEffectTypes::Properties_t& p, int id, int defaultStep, std::initializer_list<double> values,
              double other);

// The preset step tables: stagger from ip_SfxLetterGap1 (two scales) and zoom from
// ip_SfxInflateDeflate.
double LetterGap1(const wxLUEffectTypes::Properties_t& p);
double LetterGap1B(const wxLUEffectTypes::Properties_t& p);
double SfxInflateDeflate(const wxLUEffectTypes::Properties_t& p);

}  // namespace NSfxProperties
