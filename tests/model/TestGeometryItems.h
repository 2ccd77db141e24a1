#pragma once
// The smallest concrete geometry items: a shape, whose size is its own, and a picture, which
// scales an original size. The shape takes the stored kind a test needs (a straight line,
// a pencil line) and may be allowed to be a mask.

#include "model/items/LuGeometryItem.h"
#include "model/store/LuTagSets.h"

namespace quillo_test {

class CTestShape : public CLuVarGeometryItem {
public:
    static std::shared_ptr<CTestShape> New(int typeId = 0, bool canBeMask = false)
    {
        auto shape = LuNew<CTestShape>();
        shape->m_typeId = typeId;
        shape->m_canBeMask = canBeMask;
        return shape;
    }

    int GetTypeId() const override { return m_typeId; }
    std::shared_ptr<CLuObj> VNew() const override { return New(m_typeId, m_canBeMask); }
    wxString TypeText() const override { return "Test shape"; }
    bool CanBeMask() const override { return m_canBeMask; }
    // Those of a line: mask depth, line values and pencil scale.
    const std::set<int>& Tags() const override
    {
        using namespace NPropId;
        static const std::set<int> tags = NDeclaredTags::Make(
            NDeclaredTags::GeometryItemWithAlpha(), {&ip_MaskDepth, &ip_MaskFriendWithFollowing, &ip_IsLineFlip,
                                                     &ip_StrLineLength, &ip_PencilItemScale_X, &ip_PencilItemScale_Y});
        return tags;
    }

private:
    int m_typeId = 0;
    bool m_canBeMask = false;
};

class CTestPicture : public CLuFixedGeometryItem {
public:
    static std::shared_ptr<CTestPicture> New() { return LuNew<CTestPicture>(); }

    int GetTypeId() const override { return 0; }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    wxString TypeText() const override { return "Test picture"; }
};

}  // namespace quillo_test
