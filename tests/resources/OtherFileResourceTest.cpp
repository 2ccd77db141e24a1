// The preview player's skins written into a folder: the 26 files at their names and pixel
// sizes, equal to the compiled bytes, replacing old ones, and failure reported for bad folders
// and for a skin that cannot be written, the others written all the same.
#include "resources/embedded/OtherFileResource.h"
#include "support/TestPaths.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include <wx/image.h>

namespace other_file_resource_test {

namespace fs = std::filesystem;

namespace {

struct SSkinSize {
    const char* name;
    int width, height;
};

// The control bar's pictures as the player lays them out, in the order they are written.
const std::vector<SSkinSize> kSkins = {
    {"back.jpg", 2, 48},    {"cursor.jpg", 10, 22}, {"head.jpg", 32, 33}, {"head_d.jpg", 32, 33},
    {"head_h.jpg", 32, 33}, {"head_p.jpg", 32, 33}, {"next.jpg", 31, 33}, {"next_d.jpg", 31, 33},
    {"next_h.jpg", 31, 33}, {"next_p.jpg", 31, 33}, {"play.jpg", 32, 33}, {"play_d.jpg", 32, 33},
    {"play_h.jpg", 32, 33}, {"play_p.jpg", 32, 33}, {"prev.jpg", 31, 33}, {"prev_d.jpg", 31, 33},
    {"prev_h.jpg", 31, 33}, {"prev_p.jpg", 31, 33}, {"stop.jpg", 31, 33}, {"stop_d.jpg", 31, 33},
    {"stop_h.jpg", 31, 33}, {"stop_p.jpg", 31, 33}, {"tail.jpg", 31, 33}, {"tail_d.jpg", 31, 33},
    {"tail_h.jpg", 31, 33}, {"tail_p.jpg", 31, 33},
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

wxString Wx(const fs::path& path)
{
    return wxString::FromUTF8(path.string().c_str());
}

}  // namespace

TEST(PreviewSkins, AnEmptyFolderGetsExactlyTheSkinsAtTheirSizesAndBytes)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    quillo_test::CScratchDir scratch;
    ASSERT_TRUE(NOtherFileResource::WriteImagesForPreviews(Wx(scratch.Path())));

    std::map<std::string, std::string> written;
    for (const auto& entry : fs::directory_iterator(scratch.Path()))
        written[entry.path().filename().string()] = ReadFile(entry.path());
    ASSERT_EQ(written.size(), kSkins.size());
    ASSERT_EQ(NPrevPlayerImages::kSkinCount, static_cast<int>(kSkins.size()));
    for (size_t i = 0; i < kSkins.size(); ++i) {
        const NPrevPlayerImages::SSkin skin = NPrevPlayerImages::GetSkin(static_cast<int>(i));
        ASSERT_STREQ(skin.fileName, kSkins[i].name) << "skin " << i;
        ASSERT_EQ(written.count(kSkins[i].name), 1u) << kSkins[i].name;
        const std::string& bytes = written[kSkins[i].name];
        EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(skin.bytes), skin.length)) << kSkins[i].name;
        const wxImage image(Wx(scratch / kSkins[i].name), wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(image.IsOk()) << kSkins[i].name;
        EXPECT_EQ(image.GetSize(), wxSize(kSkins[i].width, kSkins[i].height)) << kSkins[i].name;
    }
    EXPECT_EQ(NPrevPlayerImages::GetSkin(-1).fileName, nullptr);
    EXPECT_EQ(NPrevPlayerImages::GetSkin(26).fileName, nullptr);
}

TEST(PreviewSkins, AnOldFileUnderASkinsNameIsReplacedWhole)
{
    quillo_test::CScratchDir scratch;
    const std::string old(5000, 'x');  // longer than any skin, so leftovers would show
    std::ofstream(scratch / "play.jpg", std::ios::binary) << old;
    ASSERT_TRUE(NPrevPlayerImages::Write10(Wx(scratch.Path())));
    const NPrevPlayerImages::SSkin play = NPrevPlayerImages::GetSkin(10);
    ASSERT_STREQ(play.fileName, "play.jpg");
    EXPECT_EQ(ReadFile(scratch / "play.jpg"), std::string(reinterpret_cast<const char*>(play.bytes), play.length));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

TEST(PreviewSkins, AFolderThatCannotTakeThemIsReported)
{
    quillo_test::CScratchDir scratch;
    std::ofstream(scratch / "plain-file") << "not a folder";
    const std::vector<fs::path> folders = {
        scratch / "missing",             // no such folder
        scratch / "missing" / "deeper",  // nor its parent
        scratch / "plain-file",          // a regular file where the folder should be
    };
    for (const fs::path& folder : folders) {
        EXPECT_FALSE(NOtherFileResource::WriteImagesForPreviews(Wx(folder))) << folder;
        EXPECT_FALSE(NPrevPlayerImages::Write0(Wx(folder))) << folder;
    }
    EXPECT_EQ(ReadFile(scratch / "plain-file"), "not a folder");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path()), fs::directory_iterator()), 1);
}

TEST(PreviewSkins, ASkinThatCannotBeWrittenDoesNotKeepTheOthersFromTheFolder)
{
    // A folder under the name of the first skin and of one in the middle: those two fail, every
    // other skin is still written, and the failure is reported.
    quillo_test::CScratchDir scratch;
    fs::create_directory(scratch / "back.jpg");
    fs::create_directory(scratch / "play.jpg");
    EXPECT_FALSE(NOtherFileResource::WriteImagesForPreviews(Wx(scratch.Path())));
    for (size_t i = 0; i < kSkins.size(); ++i) {
        const fs::path path = scratch / kSkins[i].name;
        if (i == 0 || i == 10) {
            EXPECT_TRUE(fs::is_directory(path)) << kSkins[i].name;
            continue;
        }
        const NPrevPlayerImages::SSkin skin = NPrevPlayerImages::GetSkin(static_cast<int>(i));
        EXPECT_EQ(ReadFile(path), std::string(reinterpret_cast<const char*>(skin.bytes), skin.length))
            << kSkins[i].name;
    }
}

}  // namespace other_file_resource_test
