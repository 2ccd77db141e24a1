#pragma once
// The acceleration at the start and at the end of an animation unit's span: 0 slow, 1 normal,
// 2 fast (the easing of lulib::calc_weight).

#include "model/store/LuObj.h"

#include <set>

class ILuAccTypeKeeper : public lulib::inherit<ILuSelf, CLuObjTypes> {
public:
    // ip_StartAccType when start, else ip_EndAccType; normalised.
    virtual int GetAccType(bool start) const;
    // Stores the normalised type in the same property.
    virtual void SetAccType(bool start, int type);

    // ip_StartAccType and ip_EndAccType, which every animation unit declares.
    static const std::set<int>& Tags();
    // The type clamped to 0 ... 2.
    static int NormalizeAccType(int type);
};
