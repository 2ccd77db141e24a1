// The extra tags file beside the executable: its tab-separated lines read into clamped tags in
// order, and the reader that once read files of any size stops at its byte and line bounds.

#include "model/store/ExtraTags.h"

#include "support/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace NPropId;

namespace {

// tests/model/data/extags/extags, line by line (tab-separated, CR LF line ends, no end after
// the last line):
//   heading: an "integer" line for 0xA00F, which must be skipped
//   0: integer 0xA001 5 0 10 number "Bounce height" px      (quoted caption)
//   1: <tab>integer<tab><tab>0xA002<tab><tab><tab>7 1 3 number "Runs of tabs" pt extra columns<tab>
//   2: text 0xA003 x y z text Note ""                        (a description only; "" kept)
//   3: integer 0xA004 5 10 0 number Inverted %               (minimum above maximum)
//   4: integer 0x2000 1 0 2 number "Shadow title" -          (a built-in id)
//   5: integer 0xA005 1 0 2 number First a
//   6: integer 0xA005 9 0 99 number Second b                 (the same id again)
//   7: Integer 0xA006 1 0 2 number Case c                    (not exactly "integer")
//   8: integer 40967 3                                       (decimal id, missing columns)
wxString FixtureDir()
{
    return wxString::FromUTF8((quillo_test::SourceDir() / "tests/model/data/extags").string());
}

const CExtraTagInfoMan& Fixture()
{
    static const CExtraTagInfoMan& man = []() -> const CExtraTagInfoMan& {
        static CExtraTagInfoMan m;
        m.Load(FixtureDir() + "/extags");
        return m;
    }();
    return man;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The descriptions of a file "extags" in dir holding the bytes.
std::unique_ptr<CExtraTagInfoMan> LoadBytes(const quillo_test::CScratchDir& dir, const std::string& bytes)
{
    WriteBytes(dir / "extags", bytes);
    auto man = std::make_unique<CExtraTagInfoMan>();
    man->Load(wxString::FromUTF8((dir / "extags").string()));
    return man;
}

}  // namespace

TEST(ExtraTags, SkipsTheHeadingAndKeepsEveryLineInOrder)
{
    const auto& man = Fixture();
    ASSERT_EQ(man.GetCount(), 9);
    EXPECT_EQ(man.GetById(0xA00F), nullptr);
    EXPECT_EQ(man.GetTag(0xA00F), nullptr);
    const int ids[] = {0xA001, 0xA002, 0xA003, 0xA004, 0x2000, 0xA005, 0xA005, 0xA006, 40967};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(man.GetByIndex(i)->id, ids[i]) << i;
    EXPECT_EQ(man.GetByIndex(-1), nullptr);
    EXPECT_EQ(man.GetByIndex(9), nullptr);
}

TEST(ExtraTags, IntegerLineMakesAClampedIntTag)
{
    const auto& man = Fixture();
    const TTag<int>* tag = man.GetTag(0xA001);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Id(), 0xA001);
    EXPECT_EQ(tag->GetValueType(), vt_Int);
    EXPECT_EQ(tag->DefaultValue(), 5);
    EXPECT_EQ(tag->NearestLegalValue(-4), 0);
    EXPECT_EQ(tag->NearestLegalValue(11), 10);

    const SExtraTagInfo* info = man.GetById(40961);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, "integer");
    EXPECT_EQ(info->control, "number");
    EXPECT_EQ(info->caption, "Bounce height");  // the quotes are gone
    EXPECT_EQ(info->unit, "px");
}

TEST(ExtraTags, RunsOfTabsSeparateOnceAndOnlyEightColumnsCount)
{
    const SExtraTagInfo* info = Fixture().GetById(0xA002);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type, "integer");
    EXPECT_EQ(info->defval, "7");
    EXPECT_EQ(info->minval, "1");
    EXPECT_EQ(info->maxval, "3");
    EXPECT_EQ(info->caption, "Runs of tabs");
    EXPECT_EQ(info->unit, "pt");
    ASSERT_NE(Fixture().GetTag(0xA002), nullptr);
    EXPECT_EQ(Fixture().GetTag(0xA002)->DefaultValue(), 7);  // the default is kept as written
    EXPECT_EQ(Fixture().GetTag(0xA002)->NearestLegalValue(7), 3);
}

TEST(ExtraTags, OtherTypesOnlyDescribe)
{
    const auto& man = Fixture();
    const SExtraTagInfo* text = man.GetById(0xA003);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type, "text");
    EXPECT_EQ(text->unit, "\"\"");  // two quotes alone are kept
    EXPECT_EQ(man.GetTag(0xA003), nullptr);
    ASSERT_NE(man.GetById(0xA006), nullptr);
    EXPECT_EQ(man.GetTag(0xA006), nullptr);  // "Integer" is not "integer"
}

TEST(ExtraTags, MinimumAboveMaximumClampsEverythingToTheMinimum)
{
    const TTag<int>* tag = Fixture().GetTag(0xA004);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->DefaultValue(), 5);
    for (int v : {-1, 0, 5, 10, 1000})
        EXPECT_EQ(tag->NearestLegalValue(v), 10) << v;
}

TEST(ExtraTags, RepeatedIdDescribedByTheLastLineTaggedByTheFirst)
{
    const auto& man = Fixture();
    ASSERT_NE(man.GetById(0xA005), nullptr);
    EXPECT_EQ(man.GetById(0xA005)->caption, "Second");
    ASSERT_NE(man.GetTag(0xA005), nullptr);
    EXPECT_EQ(man.GetTag(0xA005)->DefaultValue(), 1);
    EXPECT_EQ(man.GetTag(0xA005)->NearestLegalValue(50), 2);
}

TEST(ExtraTags, MissingColumnsAreEmpty)
{
    const SExtraTagInfo* info = Fixture().GetById(0xA007);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->defval, "3");
    EXPECT_TRUE(info->minval.empty());
    EXPECT_TRUE(info->unit.empty());
    const TTag<int>* tag = Fixture().GetTag(0xA007);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->NearestLegalValue(3), 0);  // range 0 ... 0
}

TEST(ExtraTags, EncodingsLineEndsAndFilesThatGiveNothing)
{
    quillo_test::CScratchDir dir;
    const auto load = [&](const std::string& bytes) { return LoadBytes(dir, bytes); };

    // UTF-8 with a byte-order mark, CR line ends, a non-ASCII caption.
    auto man = load("\xEF\xBB\xBFhead\rinteger\t7\t1\t0\t2\tnumber\tH\xC3\xB6he\tmm\r");
    ASSERT_EQ(man->GetCount(), 1);
    EXPECT_EQ(man->GetById(7)->caption, wxString::FromUTF8("H\xC3\xB6he"));
    EXPECT_EQ(man->GetById(7)->type, "integer");

    // UTF-16 little-endian with its mark, LF line ends.
    man =
        load(std::string("\xFF\xFE"
                         "h\0\n\0t\0\t\0"
                         "9\0\n\0",
                         14));
    ASSERT_EQ(man->GetCount(), 1);
    EXPECT_EQ(man->GetByIndex(0)->type, "t");
    EXPECT_EQ(man->GetByIndex(0)->id, 9);

    EXPECT_EQ(load("")->GetCount(), 0);
    EXPECT_EQ(load("only a heading\n")->GetCount(), 0);

    CExtraTagInfoMan missing;
    missing.Load(wxString::FromUTF8((dir / "no such file").string()));
    EXPECT_EQ(missing.GetCount(), 0);

    CExtraTagInfoMan folder;  // a folder named like the file is no text file
    std::filesystem::create_directory(dir / "folder");
    folder.Load(wxString::FromUTF8((dir / "folder").string()));
    EXPECT_EQ(folder.GetCount(), 0);
}

// The file beside the executable is read once per process, so this runs in a fresh one.
TEST(ExtraTagsDeathTest, TagFromIdFindsTheFileBesideTheExecutable)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string dir = FixtureDir().ToStdString(wxConvUTF8);
    EXPECT_EXIT(
        {
            setenv("QUILLO_MODULE_DIR", dir.c_str(), 1);
            const CTagBase* extra = TagFromId(0xA001);
            const bool ok = extra && extra->GetValueType() == vt_Int && extra->Id() == 0xA001 &&
                            GetExtraTagInfoById(40961) && GetExtraTagInfoById(40961)->unit == "px" &&
                            GetExtraTagInfoByIndex(8) && GetExtraTagInfoByIndex(8)->id == 40967 &&
                            !GetExtraTagInfoByIndex(9) && TagFromId(0x2000) == &ip_Title &&  // the built-in tag wins
                            GetExtraTag(0x2000) && TagFromId(0x2002) == nullptr;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ExtraTagsDeathTest, NoFileGivesNoExtraTags)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    quillo_test::CScratchDir empty;
    const std::string dir = empty.Path().string();
    EXPECT_EXIT(
        {
            setenv("QUILLO_MODULE_DIR", dir.c_str(), 1);
            const bool ok = !TagFromId(0xA001) && !GetExtraTagInfoByIndex(0) && TagFromId(0x2000) == &ip_Title;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ExtraTags, ReadingStopsAtItsBoundsAndSkipsBlankLines)
{
    quillo_test::CScratchDir dir;
    const auto load = [&](const std::string& bytes) { return LoadBytes(dir, bytes); };
    const std::string line = "integer\t7\t1\t0\t2\tnumber\tH\tmm\n";
    const auto lines = [&](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += line;
        return text;
    };
    const size_t maxLines = size_t(CExtraTagInfoMan::kMaxLines);
    const size_t maxBytes = CExtraTagInfoMan::kMaxFileBytes;
    // 10 MB of line ends, with and without spaces and tabs: nothing to describe.
    EXPECT_EQ(load("head\n" + std::string(10 * maxBytes, '\n'))->GetCount(), 0);
    EXPECT_EQ(load("head\r\n" + lines(1) + std::string(maxBytes / 2, '\t') + "\r\n \r\n" + lines(1))->GetCount(), 2);
    // More lines than the bound: the first kMaxLines are kept.
    EXPECT_EQ(load("head\n" + lines(maxLines + 5))->GetCount(), int(maxLines));
    // A file beyond the byte bound: the whole lines within it (one line is cut at the bound
    // and dropped), whatever follows.
    const std::string longCaption = "integer\t8\t1\t0\t2\tnumber\t" + std::string(maxBytes, 'c') + "\n";
    const auto cut = load("head\n" + lines(2) + longCaption + lines(3));
    EXPECT_EQ(cut->GetCount(), 2);
    EXPECT_EQ(cut->GetById(8), nullptr);
    // The same cut in UTF-16: it ends after a whole character unit.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("h\nt\t9\n") + std::string(maxBytes, 'x'))
        utf16 += std::string{c, '\0'};
    const auto wide = load(utf16);
    ASSERT_EQ(wide->GetCount(), 1);
    EXPECT_EQ(wide->GetByIndex(0)->id, 9);
}
