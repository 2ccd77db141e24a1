// The seam through which the model reads media files: what it answers before a reader is
// installed, and what it passes on of an installed reader's answers.

#include "model/services/LuMediaReaders.h"

#include "TestMediaReaders.h"

#include <gtest/gtest.h>
#include <string>

using quillo_test::TextSoundReader;
using quillo_test::TextVideoReader;

namespace {

const unsigned char* Bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

TEST(LuMediaReaders, DefaultsUntilAReaderIsInstalledAndAfterItIsRemoved)
{
    const std::string sound = "7.5";
    const std::string video = "FLV 10 20 30 40";
    SLuVideoFileInfo info;
    EXPECT_EQ(ReadLuSoundTime(Bytes(sound), 3), 0);
    EXPECT_FALSE(ReadLuVideoInfo(Bytes(video), 15, &info));
    {
        CScopedSoundTimeReader soundReader(TextSoundReader());
        CScopedVideoInfoReader videoReader(TextVideoReader());
        EXPECT_DOUBLE_EQ(ReadLuSoundTime(Bytes(sound), 3), 7.5);
        ASSERT_TRUE(ReadLuVideoInfo(Bytes(video), 15, &info));
        EXPECT_EQ(info.frames, 10);
        EXPECT_EQ(info.width, 20);
        EXPECT_EQ(info.height, 30);
        EXPECT_FLOAT_EQ(info.frameRate, 40);

        // A reader that gives up halfway leaves the caller's info as it was.
        const std::string cut = "FLV 99";
        EXPECT_FALSE(ReadLuVideoInfo(Bytes(cut), 6, &info));
        EXPECT_EQ(info.frames, 10);

        // A second installation hands back the first reader.
        const LuSoundTimeReader first = SetLuSoundTimeReader([](const unsigned char*, int) { return 1.0; });
        ASSERT_TRUE(first);
        EXPECT_DOUBLE_EQ(first(Bytes(sound), 3), 7.5);
        EXPECT_DOUBLE_EQ(ReadLuSoundTime(nullptr, 0), 1);
        SetLuSoundTimeReader(first);
    }
    EXPECT_EQ(ReadLuSoundTime(Bytes(sound), 3), 0);
    EXPECT_FALSE(ReadLuVideoInfo(Bytes(video), 15, &info));
}
