#include "plugins/boundfx/BoundFxWizard.h"

#include "effects/SfxPropIds.h"
#include "plugins/boundfx/BoundFxStrings.h"
#include "plugins/boundfx/EffectBase.h"
#include "toolbox/Easing.h"

#include <cmath>

using namespace NDangerOperator;
using namespace NSfxPropId;
using namespace NSfxWizInfo;
using namespace NMMLocDependString;

namespace {

// Diagonal of the page, in doubles so that no page size overflows.
double Diagonal(const wxSize& size)
{
    return std::hypot(double(size.GetWidth()), double(size.GetHeight()));
}

SSelection DirectionPage(bool appear, int next)
{
    using NLocDepends::DirString;
    SSelection page(wiz_Direction);
    page(DirString(wiz_Up, appear), wv_Up, next);
    page(DirString(wiz_Down, appear), wv_Down, next);
    page(DirString(wiz_Left, appear), wv_Left, next);
    page(DirString(wiz_Right, appear), wv_Right, next);
    page(wiz_NoPositionChange, wv_NoPositionChange, wp_SizeWithoutNoChange);
    return page;
}

SSelection DistancePage(int next)
{
    SSelection page(wiz_Distance);
    page(wiz_Far, wv_DistanceFar, next)(wiz_Middle, wv_DistanceMiddle, next)(wiz_Near, wv_DistanceNear, next);
    return page;
}

// The sizes without "No Change", for a unit that does not move.
SSelection SizePageWithoutNoChange(int next)
{
    SSelection page(wiz_Size);
    page(wiz_Small, wv_SizeSmall, next)(wiz_Large, wv_SizeLarge, next)(wiz_Huge, wv_SizeHuge, next);
    return page;
}

SSelection OrderPage()
{
    SSelection page(wiz_Order);
    page(wiz_NormalOrder, wv_NormalOrder, 0)(wiz_ReverseOrder, wv_ReverseOrder, 0);
    page(wiz_Random, wv_RandomOrder, 0)(wiz_AllTogether, wv_AllTogether, 0);
    return page;
}

void FinishOrder(SWizard& wizard, bool withOrder)
{
    if (withOrder)
        wizard(wp_Order, OrderPage());
    else
        wizard.ReplaceTarget(wp_Order, 0);
}

}  // namespace

double NSfxWizInfo::AngleFromParam(const std::vector<int>& answers)
{
    if (answers & wv_Down)
        return 90;
    if (answers & wv_Left)
        return 180;
    if (answers & wv_Right)
        return 0;
    return -90;
}

double NSfxWizInfo::ZoomScaleFromParam(const std::vector<int>& answers)
{
    if (answers & wv_SizeSmall)
        return 25;
    if (answers & wv_SizeLarge)
        return 250;
    if (answers & wv_SizeHuge)
        return 1000;
    return 100;
}

int NSfxWizInfo::ItemOrderFromParam(const std::vector<int>& answers)
{
    if (answers & wv_NormalOrder)
        return lo_Normal;
    if (answers & wv_ReverseOrder)
        return lo_Reverse;
    if (answers & wv_RandomOrder)
        return lo_Random;
    return lo_Normal;
}

double NSfxWizInfo::BasicDistance(const wxSize& pageSize, double angleDegrees)
{
    const double c = std::cos(2 * angleDegrees * kSfxDegree);
    return lulib::linearmap(1, pageSize.GetWidth(), -1, pageSize.GetHeight())(c);
}

double NSfxWizInfo::DistanceFromParam(const std::vector<int>& answers, const wxSize& pageSize)
{
    if (answers & wv_NoPositionChange)
        return 0;
    const double base = BasicDistance(pageSize, AngleFromParam(answers));
    if (answers & wv_DistanceFar)
        return base;
    if (answers & wv_DistanceNear)
        return base / 10;
    return base / 3;
}

void NSfxWizInfo::BoundInitialProperties(const std::vector<int>& answers, const wxSize& pageSize, bool appear,
                                         std::map<int, double>& props)
{
    const int w = pageSize.GetWidth();
    const int h = pageSize.GetHeight();
    const double sideways = appear ? 0 : 180;
    if (answers & wv_BoundDrop) {
        props[ip_AlphaUI] = 0;
        props[ip_SfxAngleFirst] = -90;
        props[ip_SfxAngleLast] = -90;
        props[ip_SfxDistance] = h / 3;
        props[ip_SfxScale] = 150;
        props[ip_SfxScatter] = 10;
        props[ip_SfxRestitution] = appear ? 50 : 0;
        props[ip_SfxCrush] = 20;
        return;
    }
    if (answers & wv_BoundFall) {
        props[ip_AlphaUI] = 100;
        props[ip_SfxAngleFirst] = -90;
        props[ip_SfxAngleLast] = -90;
        props[ip_SfxDistance] = h;
        props[ip_SfxScale] = 100;
        props[ip_SfxScatter] = 5;
        props[ip_SfxRestitution] = appear ? 30 : 0;
        props[ip_SfxCrush] = 5;
        props[ip_SfxItemOrder] = lo_Random;
        return;
    }
    if (answers & wv_BoundZoom) {
        props[ip_AlphaUI] = 0;
        props[ip_SfxAngleFirst] = sideways;
        props[ip_SfxAngleLast] = sideways;
        props[ip_SfxDistance] = w / 4;
        props[ip_SfxScale] = 5;
        props[ip_SfxScatter] = 5;
        props[ip_SfxRestitution] = 0;
        props[ip_SfxCrush] = 0;
        if (!appear)
            props[ip_StartAccType] = lulib::easing_rapid;
        return;
    }
    if (answers & wv_Train) {
        props[ip_AlphaUI] = 0;
        props[ip_SfxAngleFirst] = sideways;
        props[ip_SfxAngleLast] = sideways;
        props[ip_SfxDistance] = w / 4;
        props[ip_SfxScale] = 100;
        props[ip_SfxScatter] = 5;
        props[ip_SfxRestitution] = 0;
        props[ip_SfxCrush] = 5;
        return;
    }
    if (answers & wv_Chaos) {
        props[ip_Rotation] = 360;
        props[ip_AlphaUI] = 0;
        props[ip_SfxAngleFirst] = 1138;
        props[ip_SfxAngleLast] = -1138;
        props[ip_SfxDistance] = Diagonal(pageSize) * 0.25;
        props[ip_SfxScale] = 200;
        props[ip_SfxScatter] = 5;
        props[ip_SfxRestitution] = 0;
        props[ip_SfxCrush] = 0;
        props[ip_SfxItemOrder] = lo_Random;
        props[appear ? ip_SfxStartPhaseForBound : ip_SfxEndPhaseForBound] = 2;
        return;
    }
    const double angle = AngleFromParam(answers);
    const double distance = DistanceFromParam(answers, pageSize);
    props[ip_SfxAngleFirst] = angle;
    props[ip_SfxAngleLast] = angle;
    props[ip_SfxDistance] = distance;
    props[ip_SfxCrush] = distance != 0 ? 10 : 0;
    props[ip_SfxItemOrder] = ItemOrderFromParam(answers);
    props[ip_SfxScatter] = (answers & wv_AllTogether) ? 0 : 10;
    props[ip_SfxRestitution] = (answers & wv_BoundNone)     ? 0
                               : (answers & wv_BoundWeak)   ? 10
                               : (answers & wv_BoundStrong) ? 50
                                                            : 20;
    props[ip_SfxScale] = ZoomScaleFromParam(answers);
    props[ip_AlphaUI] = 0;
}

void NSfxWizInfo::RadialInitialProperties(const std::vector<int>& answers, const wxSize& pageSize, bool appear,
                                          std::map<int, double>& props)
{
    const int w = pageSize.GetWidth();
    const int h = pageSize.GetHeight();
    // The easing on the side where the letter is displaced, and on the side where it rests.
    const int displacedSide = appear ? ip_StartAccType : ip_EndAccType;
    const int restSide = appear ? ip_EndAccType : ip_StartAccType;
    struct SStyle {
        int answer;
        double rotation, alpha;
        int displacedEasing, restEasing;
        double angleFirst, angleLast, distance, scale, straight, order, scatter;
    };
    const double sideways = appear ? 0 : 180;
    const SStyle styles[] = {
        {wv_RadialPop, 0, 0, 1, 0, -90, -90, double(h / 3), 100, 0, lo_Normal, 50},
        {wv_RadialSimple, 0, 0, 0, 1, 0, 0, 0, appear ? 85.0 : 117.0, 1, lo_Normal, 60},
        {wv_Chaos, 360, 0, 1, 2, -1138, 1138, Diagonal(pageSize) * 0.4, 500, 0, lo_Random, 5},
        {wv_Train, 0, 100, 2, 0, sideways, sideways, double(w / 4), 100, 1, lo_Normal, 40},
        {wv_RadialScrew, appear ? 180.0 : -180.0, 0, 1, 0, 0, 0, 0, 1000, 1, lo_Normal, 40},
    };
    for (const SStyle& style : styles) {
        if (!(answers & style.answer))
            continue;
        props[ip_Rotation] = style.rotation;
        props[ip_AlphaUI] = style.alpha;
        props[displacedSide] = style.displacedEasing;
        props[restSide] = style.restEasing;
        props[ip_SfxAngleFirst] = style.angleFirst;
        props[ip_SfxAngleLast] = style.angleLast;
        props[ip_SfxDistance] = style.distance;
        props[ip_SfxScale] = style.scale;
        props[ip_SfxStraight] = style.straight;
        props[ip_SfxItemOrder] = style.order;
        props[ip_SfxScatter] = style.scatter;
        return;
    }
    const double angle = AngleFromParam(answers);
    const double spread = (answers & wv_DirChangeSmall) ? 15 : (answers & wv_DirChangeLarge) ? 45 : 0;
    // The direction fans out over the letters.
    const double fan = std::sin(angle * kSfxDegree) < 0 ? -spread : spread;
    props[ip_SfxAngleFirst] = angle + fan;
    props[ip_SfxAngleLast] = angle - fan;
    props[ip_SfxDistance] = DistanceFromParam(answers, pageSize);
    props[ip_SfxStraight] = (answers & wv_MotionBend) ? 0 : 1;
    props[ip_SfxScale] = ZoomScaleFromParam(answers);
    props[ip_SfxItemOrder] = ItemOrderFromParam(answers);
    props[ip_SfxScatter] = (answers & wv_AllTogether) ? 0 : 50;
    props[ip_Rotation] = 0;
    props[ip_AlphaUI] = 0;
    props[restSide] = lulib::easing_slow;
}

void NLocDepends::NBound::WizInfo(SWizard& wizard, bool appear, bool withOrder)
{
    SSelection style(wiz_Style);
    style(wiz_Custom, wv_Custom, wp_Direction);
    style(appear ? wiz_Drop : wiz_Rise, wv_BoundDrop, 0)(appear ? wiz_Fall : wiz_Jump, wv_BoundFall, 0);
    style(wiz_Zoom, wv_BoundZoom, 0)(wiz_Train, wv_Train, 0)(wiz_Chaos, wv_Chaos, 0);

    SSelection bound(wiz_Bound);
    bound(wiz_None, wv_BoundNone, wp_Order)(wiz_Weak, wv_BoundWeak, wp_Order);
    bound(wiz_Middle, wv_BoundMiddle, wp_Order)(wiz_Strong, wv_BoundStrong, wp_Order);

    wizard(wp_Style, style);
    wizard(wp_Direction, DirectionPage(appear, wp_Distance));
    wizard(wp_Distance, DistancePage(wp_Bound));
    wizard(wp_SizeWithoutNoChange, SizePageWithoutNoChange(wp_Bound));
    wizard(wp_Bound, bound);
    FinishOrder(wizard, withOrder);
}

void NLocDepends::NRadial::WizInfo(SWizard& wizard, bool appear, bool withOrder)
{
    SSelection style(wiz_Style);
    style(wiz_Custom, wv_Custom, wp_Direction)(wiz_Simple, wv_RadialSimple, 0)(wiz_Pop, wv_RadialPop, 0);
    style(wiz_Chaos, wv_Chaos, 0)(wiz_Train, wv_Train, 0)(wiz_Screw, wv_RadialScrew, 0);

    SSelection change(wiz_DirectionChange);
    change(wiz_None, wv_DirChangeNone, wp_Distance)(wiz_Small, wv_DirChangeSmall, wp_Distance);
    change(wiz_Large, wv_DirChangeLarge, wp_Distance);

    SSelection motion(wiz_Motion);
    motion(wiz_Linear, wv_MotionLinear, wp_Size)(wiz_Bend, wv_MotionBend, wp_Size);

    SSelection size(wiz_Size);
    size(wiz_Small, wv_SizeSmall, wp_Order)(wiz_NoChange, wv_SizeNoChange, wp_Order);
    size(wiz_Large, wv_SizeLarge, wp_Order)(wiz_Huge, wv_SizeHuge, wp_Order);

    wizard(wp_Style, style);
    wizard(wp_Direction, DirectionPage(appear, wp_DirectionChange));
    wizard(wp_DirectionChange, change);
    wizard(wp_Distance, DistancePage(wp_Motion));
    wizard(wp_Motion, motion);
    wizard(wp_Size, size);
    wizard(wp_SizeWithoutNoChange, SizePageWithoutNoChange(wp_Order));
    FinishOrder(wizard, withOrder);
}
