// The streams that stand for a failed file: input never gives data and output never takes it.

#include "toolbox/ErrorStreams.h"

#include <gtest/gtest.h>
#include <string>

TEST(ErrorStreams, InputNeverGivesData)
{
    std::istream& in = luwx::ErrorIStream();
    EXPECT_FALSE(in.good());
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(static_cast<bool>(in));
    EXPECT_EQ(&in, &luwx::ErrorIStream());  // one stream for the whole process

    // Even a caller that clears the state gets nothing out of it.
    in.clear();
    char c = 0;
    EXPECT_FALSE(in.get(c));
    std::string word;
    in.clear();
    EXPECT_FALSE(in >> word);
    EXPECT_FALSE(static_cast<bool>(in));
}

TEST(ErrorStreams, OutputNeverTakesData)
{
    std::ostream& out = luwx::ErrorOStream();
    EXPECT_FALSE(out.good());
    EXPECT_FALSE(static_cast<bool>(out));
    EXPECT_EQ(&out, &luwx::ErrorOStream());

    out.clear();
    out << "document" << std::flush;
    EXPECT_TRUE(out.bad());
}
