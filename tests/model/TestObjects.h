#pragma once
// A model object that declares whatever ids a test gives it, for driving the store without
// one of the real classes, and a plain item.

#include "model/items/LuItem.h"
#include "model/store/LuObj.h"

#include <set>

namespace quillo_test {

class CTestObj : public lulib::inherit<CLuObj, ILuCreateCopy> {
public:
    explicit CTestObj(const std::set<int>& tags) : m_tags(tags) {}

    static std::shared_ptr<CTestObj> New(const std::set<int>& tags)
    {
        auto obj = std::make_shared<CTestObj>(tags);
        obj->SetSelf(obj);
        return obj;
    }

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return New(m_tags); }
    const std::set<int>& Tags() const override { return m_tags; }
    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

private:
    const std::set<int>& m_tags;  // the caller keeps the set alive
};

// The smallest concrete item: the item base with a kind name. Whether it can be a mask and
// whether it is one are chosen by the test.
class CTestItem : public CLuItem {
public:
    static std::shared_ptr<CTestItem> New(bool canBeMask = false, bool isMask = false)
    {
        auto item = LuNew<CTestItem>();
        item->m_canBeMask = canBeMask;
        item->m_isMask = isMask;
        return item;
    }

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return New(m_canBeMask, m_isMask); }
    wxString TypeText() const override { return "Test item"; }
    bool CanBeMask() const override { return m_canBeMask; }
    bool IsMask() const override { return m_isMask; }

private:
    bool m_canBeMask = false;
    bool m_isMask = false;
};

}  // namespace quillo_test
