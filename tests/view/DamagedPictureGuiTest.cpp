// A picture file whose header is good but whose data are cut or damaged, or whose decoding would
// take minutes, where picture files come into the view: refused with the message that says so,
// naming it, and nothing added.

#include "ViewTestKit.h"

#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/PictureFaults.h"
#include "support/TestPaths.h"
#include "toolbox/PictureHeader.h"
#include "support/TestPictures.h"
#include "toolbox/WxFormat.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace quillo_test;

namespace {

class DamagedPictureTest : public CChoosingViewTest {
protected:
    CScratchDir dir;
};

// A PNG cut in half, a PNG whose image data are damaged, a JPEG cut inside its picture data, a
// JPEG whose scan data have bytes turned (the decoder only warns) and a GIF cut in half, each at
// Image…, dropped on the page and dropped as the page's background: the message says the file is
// damaged and names it, and the page stays as it was. A JPEG of far more scans than its size
// warrants is refused the same way with the message that reading it would take minutes.
TEST_F(DamagedPictureTest, ACutOrDamagedPictureIsRefusedAsDamagedAtEachEntry)
{
    const wxImage noisy = NoisyPicture(96, 64);
    const std::string png = PictureFile(noisy, wxBITMAP_TYPE_PNG);
    const std::string jpeg = PictureFile(noisy, wxBITMAP_TYPE_JPEG);
    const std::string damagedPng = WithDamagedPngData(png);
    ASSERT_FALSE(damagedPng.empty());
    const std::string gif = NoisyGif(120, 90);
    ASSERT_FALSE(gif.empty());
    const auto damaged = [](const wxString& path) { return NPictureHeader::DamagedText(path); };
    const auto tooCostly = [](const wxString& path) { return NPictureHeader::TooCostlyText(path); };
    const struct {
        const char* name;
        std::string bytes;
        std::function<wxString(const wxString&)> reason;
    } cases[] = {
        {"half.png", png.substr(0, png.size() / 2), damaged},   {"damaged.png", damagedPng, damaged},
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2), damaged}, {"turned.jpg", ScanDamagedJpeg(320, 240, 400), damaged},
        {"half.gif", gif.substr(0, gif.size() / 2), damaged},   {"scans.jpg", ManyScansJpeg(2048, 1100), tooCostly},
    };
    const struct {
        const char* what;
        std::function<void(const wxString&)> add;
    } entries[] = {
        {"Image…",
         [&](const wxString& path) {
             chooser.files = wxArrayString(1, &path);
             SendMenu(*d.view, cid_item_newimage);
         }},
        {"a drop",
         [&](const wxString& path) {
             d.view->AddFilesObjectAsItem(page, {10, 10}, wxArrayString(1, &path), 0);
         }},
        {"a drop as background",
         [&](const wxString& path) {
             d.view->AddFilesObjectAsItem(page, {10, 10}, wxArrayString(1, &path), 1);
         }},
    };
    for (const auto& c : cases) {
        const wxString path = (dir / c.name).string();
        std::ofstream(path.ToStdString(), std::ios::binary) << c.bytes;
        const wxString reason = c.reason(path);
        EXPECT_NE(reason.find(c.name), wxString::npos) << reason;
        const std::string expected =
            lulib::wx_format(NLocDependString::msg_e_failed_to_open_file, reason, path).utf8_string();
        for (const auto& entry : entries) {
            SCOPED_TRACE(std::string(c.name) + " at " + entry.what);
            chooser.messages.clear();
            entry.add(path);
            ASSERT_EQ(chooser.messages.size(), 1u);
            EXPECT_EQ(chooser.messages[0], expected);
            EXPECT_EQ(page->GetItemCount(), 0);
            EXPECT_FALSE(d.doc->IsModified());
        }
    }
    // The same pictures whole come in.
    const wxString whole = (dir / "whole.jpg").string();
    std::ofstream(whole.ToStdString(), std::ios::binary) << jpeg;
    chooser.messages.clear();
    entries[0].add(whole);
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    EXPECT_EQ(page->GetItemCount(), 1);
    d.doc->Modify(false);
}

}  // namespace
