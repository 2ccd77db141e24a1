// Small language helpers: casting smart pointers to the right kind, container shortcuts and the
// inheritance helper.

#include "toolbox/Inherit.h"
#include "toolbox/SmartPtr.h"
#include "toolbox/Stl.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

namespace {

// Class tree for the cast tests: CItem and CPage are siblings under CBase, so neither casts to the
// other, while CClip joins CItem with IExtra, which has no tie to CBase.
struct CBase : lulib::polymorphic {};
struct CItem : CBase {};
struct CPage : CBase {};
struct IExtra {
    // Makes IExtra polymorphic; without a virtual member the dynamic_cast from IExtra back to
    // CClip would not compile.
    virtual ~IExtra() = default;
};
struct CClip : CItem, IExtra {};

}  // namespace

TEST(SmartPtr, CastPtrHoldsOnlyTheRightKind)
{
    std::shared_ptr<CBase> page = std::make_shared<CPage>();
    smartptr::dynamic_pointer_cast_ptr<CItem> fromPage(page);
    EXPECT_FALSE(fromPage);

    smartptr::dynamic_pointer_cast_ptr<CItem> fromEmpty(std::shared_ptr<CBase>{});
    EXPECT_FALSE(fromEmpty);

    std::shared_ptr<CBase> clip = std::make_shared<CClip>();
    smartptr::dynamic_pointer_cast_ptr<CItem> item(clip);
    ASSERT_TRUE(item);
    auto asBase = smartptr::dynamic_pointer_cast<CBase>(item);
    EXPECT_EQ(asBase, clip);
    auto asExtra = smartptr::dynamic_pointer_cast<IExtra>(item);  // a side cast
    ASSERT_TRUE(asExtra);
    // IExtra and CBase pointers are unrelated types and cannot be compared directly, so the check
    // goes back through CClip, which converts to CBase.
    EXPECT_EQ(dynamic_cast<CClip*>(asExtra.get()), clip.get());
    EXPECT_FALSE(smartptr::dynamic_pointer_cast<CPage>(item));

    auto copy = item;
    EXPECT_EQ(copy.get(), item.get());
}

TEST(SmartPtr, SharedPointerContainerIsNewAndEmpty)
{
    std::shared_ptr<std::vector<std::shared_ptr<CItem>>> items(
        smartptr::shared_pointer_container<std::vector<std::shared_ptr<CItem>>>::New());
    EXPECT_TRUE(items->empty());
}

TEST(Stl, Shortcuts)
{
    std::map<int, int> m{{1, 10}};
    ASSERT_NE(lulib::stl::pointer_find_map(m, 1), nullptr);
    *lulib::stl::pointer_find_map(m, 1) = 11;
    // Reads 11, not 10, because the pointer refers to the map's own element and not to a copy.
    EXPECT_EQ(m[1], 11);
    const auto& cm = m;
    EXPECT_EQ(lulib::stl::pointer_find_map(cm, 2), nullptr);

    EXPECT_EQ(lulib::stl::make_vector(1, 2, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(lulib::stl::opt_begin(std::vector<int>{}));
    EXPECT_EQ(*lulib::stl::opt_begin(std::vector<int>{4, 5}), 4);

    const std::set<int> a{1, 2, 3}, b{2, 3, 4};
    // The generic lambda is needed because a function template such as std::set_intersection
    // cannot itself be passed as a deduced argument.
    auto both =
        lulib::stl::create_set_by_set_operation(a, b, [](auto... args) { return std::set_intersection(args...); });
    EXPECT_EQ(both, (std::set<int>{2, 3}));
    auto either = lulib::stl::create_set_by_set_operation(a, b, [](auto... args) { return std::set_union(args...); });
    EXPECT_EQ(either, (std::set<int>{1, 2, 3, 4}));

    auto p1 = std::make_shared<CItem>(), p2 = std::make_shared<CItem>();
    std::deque<std::shared_ptr<CItem>> d{p1, p2, p1};
    // Only the first match goes: {p1, p2, p1} becomes {p2, p1}, hence a count of 1 and a size of
    // 2.
    EXPECT_EQ(lulib::stl::erase_from_vector(d, p1), 1);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.front(), p2);
    // Elements match by pointer, so a new CItem equals none of those held.
    EXPECT_EQ(lulib::stl::erase_from_vector(d, std::make_shared<CItem>()), 0);
    EXPECT_EQ(d.size(), 2u);
}

namespace {
struct IA {
    virtual ~IA() = default;
    int a = 1;
};
struct IB {
    virtual ~IB() = default;
    int b = 2;
};
struct IC {
    virtual ~IC() = default;
    int c = 3;
};
using AB = lulib::inherit<IA, IB>;
// AB is itself built by inherit, so IA and IB become indirect bases here.
struct CNested : lulib::inherit<AB, IC> {};
}  // namespace

TEST(Inherit, DerivesFromEachArgumentInOrder)
{
    static_assert(std::is_base_of_v<IA, AB> && std::is_base_of_v<IB, AB>);
    static_assert(std::is_base_of_v<IA, CNested> && std::is_base_of_v<IC, CNested>);
    CNested n;
    IA* a = &n;
    IC* c = &n;
    // 1 + 2 + 3, read through a first-level base pointer, the object itself and the last base.
    EXPECT_EQ(a->a + n.b + c->c, 6);
    EXPECT_EQ(dynamic_cast<CNested*>(c), &n);
}
