/*
 * Works out an item's placement, size, flip, opacity and blur at a page frame by going between two
 * key states. Init searches the move units and the alpha units separately and stores for each side
 * a start, an end and an eased weight; the getters read only that stored state, so Init comes
 * first. Geometry follows the move weight and blur the alpha weight, while opacity is the product
 * of both sides. Within a move, a special move may then bend the blended placement.
 */
#include "composer/Transition.h"

#include "model/items/LuGeometryItem.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "toolbox/Easing.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

using namespace NPropId;
using luwx::geom::CMatrixFactor;

namespace NImageBuilder {

namespace {

// The eased progress at offset d inside a unit.
template <class Unit>
double WeightInUnit(const Unit& unit, int d)
{
    // Counting from d + 1 makes the last frame reach the end: in a unit of 10 frames, offset 0
    // gives 0.1 and offset 9 gives 1.0 before easing. An empty unit gives 0 instead of dividing by
    // zero.
    const int length = unit.GetFrameCount();
    const double t = length == 0 ? 0.0 : static_cast<double>(d + 1) / length;
    return lulib::calc_weight(unit.GetAccType(true), unit.GetAccType(false), t);
}

int StartFrameOf(const CLuGeometryItem& item)
{
    return item.GetStartAndEnd().first;
}

// The page frame a unit of the item starts on: the item's start plus the unit's own. The same
// as the unit's GetAbsStart for a unit in the item's lists, without looking its owner up again
// for every unit of every item of every frame.
template <class Unit>
int AbsStartIn(int itemStart, const Unit& unit)
{
    return itemStart + unit.GetStart();
}

}  // namespace

// Anything but an alpha unit, an item included, counts as fully opaque.
double LuGetAlpha1(const std::shared_ptr<CLuObj>& obj)
{
    const auto unit = LuObjCast<CLuAlphaUnit>(obj);
    if (!unit)
        return 1.0;
    const double stored = unit->Get(ip_Alpha);
    // Clamped before the cast because converting a double outside the range of int is undefined.
    // The value is cut to a whole step: 127.9 becomes 127, about 0.498. Infinities and NaN become
    // 0.
    const int whole = std::isfinite(stored) ? static_cast<int>(std::clamp(stored, -1.0, 256.0)) : 0;
    return std::clamp(whole, 0, 255) / 255.0;
}

// The opacity that holds once the object is over. A fade-in stores the alpha it begins with, so
// its owner's alpha counts afterwards; other units leave their own alpha behind.
double LuGetAlpha1Post(const std::shared_ptr<CLuObj>& obj)
{
    const auto unit = LuObjCast<CLuAlphaUnit>(obj);
    if (unit && unit->IsFadeIn())
        return LuGetAlpha1(unit->GetOwner());
    return LuGetAlpha1(obj);
}

// Move side.

void CTransition::InitCore_NotMoving(const std::shared_ptr<ILuGeometry>& g)
{
    // With both ends the same and weight 0, the getters all answer from g.
    m_start = g;
    m_end = g;
    m_moveWeight = 0.0;
}

void CTransition::InitCoreM(const std::shared_ptr<CLuGeometryItem>& item, int unitIndex, int frameInUnit)
{
    if (unitIndex < 0 || unitIndex >= item->GetMoveUnitCount()) {
        InitCore_NotMoving(item);
        return;
    }
    // A move unit holds the state reached at its end. Its start is therefore the previous unit, or
    // the item itself for the first unit.
    const auto unit = item->GetMoveUnitAt(unitIndex);
    if (unitIndex == 0)
        m_start = item;
    else
        m_start = item->GetMoveUnitAt(unitIndex - 1);
    m_end = unit;
    m_moveWeight = WeightInUnit(*unit, frameInUnit);
}

void CTransition::InitM(const std::shared_ptr<CLuGeometryItem>& item, int frame)
{
    const int n = item->GetMoveUnitCount();
    const int itemStart = StartFrameOf(*item);
    // On the item's own first frame it stands at its own place even if a move starts there. With
    // the item at 10 and a 5-frame unit at offset 0, frame 10 is unmoved and frame 11 has an
    // uneased progress of 2/5. InitA has no such exception.
    if (n <= 0 || frame <= itemStart || frame < AbsStartIn(itemStart, *item->GetMoveUnitAt(0))) {
        InitCore_NotMoving(item);
        return;
    }
    // Relies on the units being ordered by start, since the search stops at the first one that
    // starts later. Between units, or after the last, unit i - 1 is held: with units on frames 0
    // to 9 and 20 to 29, frame 15 stops at i = 1 and keeps unit 0.
    int i = 0;
    for (; i < n; ++i) {
        const auto unit = item->GetMoveUnitAt(i);
        const int s = AbsStartIn(itemStart, *unit);
        if (frame < s)
            break;
        if (frame - s < unit->GetFrameCount()) {
            InitCoreM(item, i, frame - s);
            return;
        }
    }
    // i is at least 1: frame is not before the first unit's start.
    InitCore_NotMoving(item->GetMoveUnitAt(i - 1));
}

double CTransition::GetAlpha1M() const
{
    return GetAlpha1Core(m_start ? m_start->GetAlpha1() : 1.0, m_end ? m_end->GetAlpha1() : 1.0, m_moveWeight);
}

// Alpha side.

void CTransition::InitCore_NotChangingAlpha(const std::shared_ptr<CLuObj>& obj)
{
    // Uses the opacity after the object, so an ended unit passed in here is read as finished.
    m_alphaWeight = 0.0;
    m_startAlpha = m_endAlpha = LuGetAlpha1Post(obj);
}

void CTransition::InitCoreA(const std::shared_ptr<CLuGeometryItemWithAlpha>& item, int unitIndex, int frameInUnit,
                            bool fadeIn)
{
    if (unitIndex < 0 || unitIndex >= item->GetAlphaUnitCount()) {
        InitCore_NotChangingAlpha(item);
        return;
    }
    const auto unit = item->GetAlphaUnitAt(unitIndex);
    // The first unit starts from the item, which LuGetAlpha1 takes as 1.0; later ones start from
    // what the previous unit left behind.
    m_startAlpha = unitIndex == 0 ? LuGetAlpha1(item) : LuGetAlpha1Post(item->GetAlphaUnitAt(unitIndex - 1));
    m_endAlpha = LuGetAlpha1(unit);
    // A fade-in runs the other way, from its stored alpha to the earlier opacity: a first unit
    // storing 0 goes from 0 to 1 instead of from 1 to 0.
    if (fadeIn)
        std::swap(m_startAlpha, m_endAlpha);
    m_alphaWeight = WeightInUnit(*unit, frameInUnit);
}

void CTransition::InitA(const std::shared_ptr<CLuGeometryItem>& geometryItem, int frame)
{
    const auto item = LuObjCast<CLuGeometryItemWithAlpha>(geometryItem);
    if (!item) {
        InitCore_NotChangingAlpha(geometryItem);
        return;
    }
    const int n = item->GetAlphaUnitCount();
    const int itemStart = StartFrameOf(*item);
    // Before the first unit the item is opaque, even when that unit is a fade-in.
    if (n < 1 || frame < itemStart || frame < AbsStartIn(itemStart, *item->GetAlphaUnitAt(0))) {
        InitCore_NotChangingAlpha(item);
        return;
    }
    int i = 0;
    for (; i < n; ++i) {
        const auto unit = item->GetAlphaUnitAt(i);
        const int s = AbsStartIn(itemStart, *unit);
        if (frame < s)
            break;
        if (frame - s < unit->GetFrameCount()) {
            InitCoreA(item, i, frame - s, unit->IsFadeIn());
            return;
        }
    }
    // i is at least 1 here, because n is at least 1 and the frame is not before the first unit's
    // start.
    const auto ended = item->GetAlphaUnitAt(i - 1);
    if (ended->IsFadeIn())
        InitCore_NotChangingAlpha(item);
    else
        InitCore_NotChangingAlpha(ended);
}

double CTransition::GetAlpha1A() const
{
    return GetAlpha1Core(m_startAlpha, m_endAlpha, m_alphaWeight);
}

double CTransition::GetAlpha1Core(double a, double b, double weight) const
{
    // Weights outside 0 to 1 are held at the ends, so the opacity is not extrapolated.
    if (weight <= 0)
        return a;
    if (weight >= 1)
        return b;
    return a * (1 - weight) + b * weight;
}

CBlur CTransition::GetBlurCore(const CBlur& start, const CBlur& end, double weight) const
{
    // Blur is not blended: the start's holds until the weight reaches 1, then the end's takes
    // over.
    return weight >= 1 ? end : start;
}

void CTransition::Init(const std::shared_ptr<CLuGeometryItem>& item, int frame)
{
    InitM(item, frame);
    InitA(item, frame);
}

// Questions.

bool CTransition::IsSameStateAs(const CTransition& other) const
{
    // The type counts because CTransitionM treats opacity differently. Start and end are compared
    // as pointers, so two units with equal geometry are still different states.
    return typeid(*this) == typeid(other) && m_start == other.m_start && m_end == other.m_end &&
           m_moveWeight == other.m_moveWeight && m_alphaWeight == other.m_alphaWeight &&
           m_startAlpha == other.m_startAlpha && m_endAlpha == other.m_endAlpha && m_startBlur == other.m_startBlur &&
           m_endBlur == other.m_endBlur;
}

// Picks the one geometry to answer from when there is nothing to blend: the end once the move is
// complete, otherwise the start, with the other side as a fallback. It is null only when both are
// missing.
const ILuGeometry* CTransition::Chosen() const
{
    if (m_moveWeight >= 1 && m_end)
        return m_end.get();
    return m_start ? m_start.get() : m_end.get();
}

CTransition::CMatrixFactor CTransition::GetMFactor() const
{
    const double w = m_moveWeight;
    if (w <= 0 || !m_end || !m_start) {
        const ILuGeometry* g = Chosen();
        return g ? CMatrixFactor(g->GetMFactor()) : CMatrixFactor();
    }
    if (w >= 1)
        return CMatrixFactor(m_end->GetMFactor());
    const CMatrixFactor f0(m_start->GetMFactor());
    const CMatrixFactor f1(m_end->GetMFactor());
    // The mean is taken of the factors, not of finished matrices; GetMatrix builds the matrix from
    // the result.
    CMatrixFactor m = CMatrixFactor::WeightedMean(f0, 1 - w, f1, w);
    // A special move comes after the mean because it overwrites the translation and may multiply
    // the scale. It is reached only for weights strictly between 0 and 1, so both ends of a move
    // stay exact.
    if (const auto unit = std::dynamic_pointer_cast<CLuMoveUnit>(m_end)) {
        if (const auto special = NewSpecialMoveTrans(unit, f0, f1))
            special->Modify(m, w);
    }
    return m;
}

CTransition::C2DMatrix CTransition::GetMatrix() const
{
    return C2DMatrix(GetMFactor());
}

CTransition::CSizeF CTransition::GetSize() const
{
    const double w = m_moveWeight;
    // From a width of 100 to 200 at weight 0.25 this gives 125.
    if (w > 0 && w < 1 && m_start && m_end)
        return m_start->GetSize() * (1 - w) + m_end->GetSize() * w;
    const ILuGeometry* g = Chosen();
    return g ? g->GetSize() : CSizeF(1, 1);
}

CTransition::CSizeF CTransition::GetOrgSize() const
{
    const double w = m_moveWeight;
    if (w > 0 && w < 1 && m_start && m_end)
        return m_start->GetOrgSize() * (1 - w) + m_end->GetOrgSize() * w;
    const ILuGeometry* g = Chosen();
    return g ? g->GetOrgSize() : CSizeF(1, 1);
}

CTransition::CSizeF CTransition::GetVarGeomScale() const
{
    const double w = m_moveWeight;
    if (w > 0 && w < 1 && m_start && m_end) {
        const bool flip0 = m_start->GetFlip();
        const bool flip1 = m_end->GetFlip();
        // When the flip changes, heights are blended with their signs and divided by the unsigned
        // mean, so the item folds through zero height. With both heights 100 and only the end
        // flipped, weight 0.25 gives (75 - 25) / 100 = 0.5, weight 0.5 gives 0 and 0.75 gives
        // -0.5. Multiplied by the blended height, the factor yields the signed height.
        if (flip0 != flip1) {
            const double h0 = m_start->GetSize().y;
            const double h1 = m_end->GetSize().y;
            const double denominator = (1 - w) * h0 + w * h1;
            const double numerator = (1 - w) * (flip0 ? -h0 : h0) + w * (flip1 ? -h1 : h1);
            return CSizeF(1, denominator == 0 ? 0.0 : numerator / denominator);
        }
        return CSizeF(1, flip0 ? -1 : 1);
    }
    const ILuGeometry* g = Chosen();
    return CSizeF(1, g && g->GetFlip() ? -1 : 1);
}

double CTransition::GetAlpha1() const
{
    const double a = GetAlpha1M() * GetAlpha1A();
    // NaN is tested apart because clamp would let it through.
    return std::isnan(a) ? 0.0 : std::clamp(a, 0.0, 1.0);
}

CBlur CTransition::GetBlur() const
{
    return GetBlurCore(m_startBlur, m_endBlur, m_alphaWeight);
}

bool CTransition::GetLineFlip() const
{
    // The line flip is not blended: the end's value applies as soon as the move weight is above 0.
    if (m_moveWeight <= 0)
        return m_start ? m_start->GetLineFlip() : (m_end ? m_end->GetLineFlip() : true);
    const ILuGeometry* g = m_end ? m_end.get() : m_start.get();
    return g ? g->GetLineFlip() : true;
}

// Editing-view transitions.

void CTransitionM::InitA(const std::shared_ptr<CLuGeometryItem>&, int) {}

// InitA does nothing in this class either, so opacity comes from the move side alone.
double CTransitionM::GetAlpha1A() const
{
    return 1.0;
}

// Special moves.

void CSimpleSpecialMoveTrans::Modify(CMatrixFactor& m, double weight) const
{
    const double dx = m_end.transX - m_start.transX;
    const double dy = m_end.transY - m_start.transY;
    // The displacement turned a quarter: the swing grows with the distance travelled.
    const double px = dy;
    // For a move of (100, 0) this gives (0, -100). A move that covers no distance has no swing.
    const double py = -dx;
    // Each step of amplitude adds 15 degrees: 0 gives tan 15°, about 0.268, and 2 gives tan 45°,
    // which is 1.
    const double slope = std::tan((m_unit->Get(ip_MovefxAmplitude) + 1) * M_PI / 12);
    const double count = m_unit->Get(ip_MovefxCount);
    const auto [u, v] = CoreCalc(weight, count, slope);
    // Replaces the blended translation: u runs along the straight path and v across it, both as
    // fractions of the distance.
    m.transX = m_start.transX + u * dx + v * px;
    m.transY = m_start.transY + u * dy + v * py;
}

std::pair<double, double> CSimpleSpecialMoveTrans_Sin::CoreCalc(double weight, double count, double slope) const
{
    // Swings to both sides and is back on the line after each full wave. Dividing by 2π makes the
    // slope at the start equal to slope times count. With count 1 and slope 1, weight 0.25 gives
    // about 0.159, or 15.9 across on a move of 100.
    return {weight, std::sin(2 * M_PI * weight * count) * slope / (2 * M_PI)};
}

std::pair<double, double> CSimpleSpecialMoveTrans_Cos::CoreCalc(double weight, double count, double slope) const
{
    // One minus the cosine keeps the curve on one side of the line. With count 1 and slope 1 it
    // peaks at weight 0.5 with about 0.318.
    return {weight, (1 - std::cos(2 * M_PI * weight * count)) * slope / (2 * M_PI)};
}

void CSpecialMoveOrbit::Modify(CMatrixFactor& m, double weight) const
{
    const double e = lulib::linearmap(-1, 0, 5, 1)(m_unit->Get(ip_MovefxAmplitude));
    // The move is half a turn, so the sine is 0 at both ends and 1 midway. With e at 0.5, the
    // middle has g = 0.5 and double size when nearer, or g = 1.5 and about two thirds when passing
    // behind.
    const double a = weight * M_PI;
    const double g = 1 + (m_nearer ? -1 : 1) * e * std::sin(a);
    // Passing right through the viewer: the item vanishes rather than growing without end.
    const double h = g == 0 ? 0.0 : 1 / g;
    // Travel follows the same half turn, slow at both ends: weight 0.25 covers about 0.146 of the
    // way and 0.5 exactly half.
    const double c = (1 - std::cos(a)) * 0.5;
    m.transX = m_start.transX + c * (m_end.transX - m_start.transX);
    m.transY = m_start.transY + c * (m_end.transY - m_start.transY);
    // Multiplied, not assigned, so the blended change of size between the two ends is kept.
    m.scaleX *= h;
    m.scaleY *= h;
}

std::unique_ptr<CSpacialMoveTrans> NewSpecialMoveTrans(const std::shared_ptr<CLuMoveUnit>& unit,
                                                       const CMatrixFactor& start, const CMatrixFactor& end)
{
    // Null means an ordinary move, for which GetMFactor keeps the plain mean. The two orbits share
    // a class and differ only in the flag that decides whether the item grows or shrinks midway.
    switch (unit->GetSpecialMoveId()) {
    case CLuMoveUnit::sm_Wavy:
        return std::make_unique<CSimpleSpecialMoveTrans_Sin>(unit, start, end);
    case CLuMoveUnit::sm_BigCurve:
        return std::make_unique<CSimpleSpecialMoveTrans_Cos>(unit, start, end);
    case CLuMoveUnit::sm_PassInFront:
        return std::make_unique<CSpecialMoveOrbit>(unit, start, end, true);
    case CLuMoveUnit::sm_PassAroundBack:
        return std::make_unique<CSpecialMoveOrbit>(unit, start, end, false);
    default:
        return nullptr;
    }
}

}  // namespace NImageBuilder
