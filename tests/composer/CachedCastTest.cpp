// The memo of dynamic casts: for every class, starting sub-object and target, first and later
// answers are the ones dynamic_cast gives, repeated bases and virtual bases included.

#include "composer/CachedCast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using NImageBuilder::CachedCast;
using NImageBuilder::CachedPointerCast;

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Other {
    virtual ~Other() = default;
    int other = 0;
};
struct Left : Base {
    int left = 0;
};
struct Right : Base {
    int right = 0;
};
struct Both : Left, Right, Other {  // two Base sub-objects
    int both = 0;
};
struct Mid : Base {
    int mid = 0;
};
struct FirstMid : Mid {};
struct SecondMid : Mid {};
struct Mids : FirstMid, SecondMid {  // two Mid sub-objects: a cast to Mid finds the one it starts in
    int mids = 0;
};
struct Shared : virtual Base {
    int shared = 0;
};
struct SharedTwice : Shared, Other {
    int twice = 0;
};

// Every cast from each starting pointer, asked three times so that the memo answers.
template <class To, class From>
void ExpectAsDynamicCast(const std::vector<From*>& starts)
{
    for (int round = 0; round < 3; ++round)
        for (From* p : starts)
            EXPECT_EQ(dynamic_cast<To*>(p), CachedCast<To>(p)) << typeid(To).name() << " round " << round;
}

}  // namespace

TEST(CachedCast, AnswersWhatDynamicCastAnswersFromEverySubObject)
{
    Both both;
    Mids mids;
    Left left;
    SharedTwice twice;
    Shared shared;
    // Base pointers into different sub-objects of one class, and into other classes.
    const std::vector<Base*> bases{static_cast<Left*>(&both),
                                   static_cast<Right*>(&both),
                                   static_cast<FirstMid*>(&mids),
                                   static_cast<SecondMid*>(&mids),
                                   &left,
                                   static_cast<Base*>(&twice),
                                   static_cast<Base*>(&shared),
                                   nullptr};
    ExpectAsDynamicCast<Left>(bases);
    ExpectAsDynamicCast<Right>(bases);
    ExpectAsDynamicCast<Other>(bases);
    ExpectAsDynamicCast<Both>(bases);
    ExpectAsDynamicCast<Mid>(bases);
    ExpectAsDynamicCast<SecondMid>(bases);
    ExpectAsDynamicCast<Shared>(bases);
    ExpectAsDynamicCast<SharedTwice>(bases);
    const std::vector<const Other*> others{&both, &twice};
    ExpectAsDynamicCast<const Left>(others);
    ExpectAsDynamicCast<const Shared>(others);
    ExpectAsDynamicCast<const Base>(others);  // ambiguous in Both: none; one virtual Base in SharedTwice

    // The shared form shares ownership, or is empty.
    const auto owned = std::make_shared<Both>();
    const std::shared_ptr<Base> inLeft(owned, static_cast<Left*>(owned.get()));
    const std::shared_ptr<Base> inRight(owned, static_cast<Right*>(owned.get()));
    for (const auto& p : {inLeft, inRight}) {
        const auto other = CachedPointerCast<Other>(p);
        EXPECT_EQ(dynamic_cast<Other*>(p.get()), other.get());
        EXPECT_FALSE(owned.owner_before(other) || other.owner_before(owned));
        EXPECT_FALSE(CachedPointerCast<Shared>(p));
    }
}
