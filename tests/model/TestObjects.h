#pragma once
// A model object that declares whatever ids a test gives it, for driving the store without
// one of the real classes.

#include "model/LuObj.h"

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

}  // namespace quillo_test
