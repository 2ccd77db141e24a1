#pragma once
// The set-up wizards of "Bound-in"/"Bound-out" and "Slide-in"/"Slide-out", and how their
// answers and the page size become a new unit's properties.
//
// Every test of the answers is a containment test, so their order does not matter.

#include "effects/LUEffect.h"

#include <map>
#include <vector>

namespace NSfxWizInfo {

// Answer values of the choices.
enum EWizValue {
    wv_Custom = 0,
    wv_BoundDrop = 1,  // "Drop" / "Rise"
    wv_BoundFall = 2,  // "Fall" / "Jump"
    wv_BoundZoom = 3,
    wv_Train = 4,
    wv_Chaos = 5,
    wv_RadialPop = 6,
    wv_RadialSimple = 7,
    wv_RadialScrew = 8,
    wv_Up = 9,
    wv_Down = 10,
    wv_Right = 11,
    wv_Left = 12,
    wv_NoPositionChange = 13,
    wv_DirChangeNone = 14,
    wv_DirChangeSmall = 15,
    wv_DirChangeLarge = 16,
    wv_SizeNoChange = 17,
    wv_SizeSmall = 18,
    wv_SizeLarge = 19,
    wv_SizeHuge = 20,
    wv_BoundNone = 21,
    wv_BoundWeak = 22,
    wv_BoundMiddle = 23,
    wv_BoundStrong = 24,
    wv_MotionLinear = 25,
    wv_MotionBend = 26,
    wv_DistanceFar = 27,
    wv_DistanceMiddle = 28,
    wv_DistanceNear = 29,
    wv_NormalOrder = 30,
    wv_ReverseOrder = 31,
    wv_RandomOrder = 32,
    wv_AllTogether = 33,
};

// Page ids of the two graphs.
enum EWizPage {
    wp_Style = 256,
    wp_Direction = 257,
    wp_DirectionChange = 258,
    wp_SizeWithoutNoChange = 259,
    wp_Size = 260,
    wp_Motion = 261,
    wp_Bound = 262,
    wp_Distance = 263,
    wp_Order = 264,
};

// The direction angle in degrees (y grows downwards, so -90 is up; up when none is chosen).
double AngleFromParam(const std::vector<int>& answers);
// The full zoom in percent.
double ZoomScaleFromParam(const std::vector<int>& answers);
// The letter order: 0 normal, 1 reverse, 2 random.
int ItemOrderFromParam(const std::vector<int>& answers);
// The page width for horizontal directions, its height for vertical ones, blended between.
double BasicDistance(const wxSize& pageSize, double angleDegrees);
// The displacement for the chosen direction and distance; 0 without a position change.
double DistanceFromParam(const std::vector<int>& answers, const wxSize& pageSize);

// A new unit's properties from the answers (a style's values, or the custom path).
void BoundInitialProperties(const std::vector<int>& answers, const wxSize& pageSize, bool appear,
                            std::map<int, double>& properties);
void RadialInitialProperties(const std::vector<int>& answers, const wxSize& pageSize, bool appear,
                             std::map<int, double>& properties);

}  // namespace NSfxWizInfo

namespace NLocDepends {

// The wizard pages; without order the page asking for the letter order is left out and the
// pages before it finish the wizard.
namespace NBound {
void WizInfo(NSfxWizInfo::SWizard& wizard, bool appear, bool withOrder);
}  // namespace NBound

namespace NRadial {
void WizInfo(NSfxWizInfo::SWizard& wizard, bool appear, bool withOrder);
}  // namespace NRadial

}  // namespace NLocDepends
