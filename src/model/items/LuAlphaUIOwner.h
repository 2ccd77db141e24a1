#pragma once
// Opacity as the property panel shows it. The model stores ip_Alpha on the scale 0 ... 255;
// the panel reads and writes the int percentage ip_AlphaUI, which is never stored. Items with
// alpha, move units and alpha units share this layer.

#include "model/store/LuObj.h"

#include <set>

class IAlphaUIOwner : public lulib::inherit<ILuSelf> {
public:
    // ip_Alpha as a percentage, rounded to the nearest whole number.
    virtual int GetAlpha100() const;
    virtual void SetAlpha100(int percent);
    // Offers the percentage in place of the stored value.
    virtual void ModifyTagsForAlpha(std::set<int>* ids) const;
    // Whether the id is the percentage's.
    virtual bool IsMyTag(int id) const;
    // The percentage, whatever the id.
    virtual void Set(int id, int percent);
    virtual int Get(int id) const;
};

// Serves the int property ip_AlphaUI from the stored ip_Alpha; every other int id reaches the
// store of B unchanged.
template <class B>
class TAlphaUIOwner : public lulib::inherit<B, IAlphaUIOwner> {
public:
    using B::Get;
    using B::Set;

    void Set(const NPropId::TTag<int>& tag, int value) override
    {
        if (this->IsMyTag(tag.Id()))
            this->SetAlpha100(value);
        else
            B::Set(tag, value);
    }

    int Get(const NPropId::TTag<int>& tag) const override
    {
        return this->IsMyTag(tag.Id()) ? this->GetAlpha100() : B::Get(tag);
    }
};
