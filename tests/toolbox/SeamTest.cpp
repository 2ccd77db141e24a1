// The replaceable services and their scoped stand-ins: a scope puts back exactly the service it
// replaced, nested scopes unwind in order, and a scope left early still puts it back.

#include "toolbox/Seam.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using TGreeting = std::function<std::string()>;

lulib::TSeam<TGreeting>& Greeting()
{
    static lulib::TSeam<TGreeting> seam([] { return std::string("real"); });
    return seam;
}

TGreeting SetGreeting(TGreeting greeting)
{
    return Greeting().Set(std::move(greeting));
}

using CScopedGreeting = lulib::TScopedSeam<TGreeting, &SetGreeting>;

std::string Greet()
{
    return Greeting().Get() ? Greeting().Get()() : std::string("none");
}

TGreeting Answering(const char* text)
{
    return [text] { return std::string(text); };
}

}  // namespace

TEST(Seam, SetAnswersTheServiceItReplaced)
{
    const TGreeting previous = SetGreeting(Answering("first"));
    EXPECT_EQ(Greet(), "first");
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous(), "real");
    EXPECT_EQ(SetGreeting(previous)(), "first");
    EXPECT_EQ(Greet(), "real");
}

TEST(Seam, NestedScopesPutBackTheServiceEachOneReplaced)
{
    {
        const CScopedGreeting outer(Answering("outer"));
        EXPECT_EQ(Greet(), "outer");
        {
            const CScopedGreeting inner(nullptr);
            EXPECT_EQ(Greet(), "none");
        }
        EXPECT_EQ(Greet(), "outer");
    }
    EXPECT_EQ(Greet(), "real");
}

TEST(Seam, AScopeLeftEarlyStillPutsTheServiceBack)
{
    // As a test's failed ASSERT does: return between installing a stand-in and the scope's end.
    const auto leaveEarly = [](bool early) {
        const CScopedGreeting standIn(Answering("stand-in"));
        if (early)
            return Greet();
        return std::string("not reached");
    };
    EXPECT_EQ(leaveEarly(true), "stand-in");
    EXPECT_EQ(Greet(), "real");
}
