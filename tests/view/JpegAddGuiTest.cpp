// JPEG photos where picture files come into the view (Image…): one with padding before its end
// marker comes in whole, one whose EXIF orientation turns it comes in upright, a 12-bit JPEG is
// refused as of a kind not read; and while a picture takes more than a moment to read the
// window answers.

#include "ViewTestKit.h"

#include "model/items/LuImageItem.h"
#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "support/JpegFixtures.h"
#include "support/TestPaths.h"
#include "toolbox/PictureHeader.h"
#include "toolbox/WxFormat.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <wx/timer.h>

using namespace quillo_test;

namespace {

class JpegAddTest : public CChoosingViewTest {
protected:
    // Chooses the file at Image….
    void AddAtImage(const std::string& name, const std::string& bytes)
    {
        const wxString path = (dir / name).string();
        std::ofstream(path.ToStdString(), std::ios::binary | std::ios::trunc) << bytes;
        chooser.files = wxArrayString(1, &path);
        SendMenu(*d.view, cid_item_newimage);
    }
    wxImage LastPicture()
    {
        const auto item = std::dynamic_pointer_cast<CLuImageItem>(page->GetItemAt(0));
        return item ? item->GetTrueImage() : wxImage();
    }
    CScratchDir dir;
};

TEST_F(JpegAddTest, APaddedOrTurnedPhotoComesInWholeAndUprightAndA12BitOneIsToldUnsupported)
{
    const std::string quarters = EncodedJpeg(QuartersPicture(64, 48), EJpegSampling::k444, false);
    AddAtImage("padded.jpg", WithPaddingBeforeEnd(quarters, 16));
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    ASSERT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(LastPicture().GetSize(), wxSize(64, 48));

    // Turned a quarter clockwise: the stored bottom left quarter is the upright top left.
    AddAtImage("portrait.jpg", WithExifOrientation(quarters, 6, true));
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    ASSERT_EQ(page->GetItemCount(), 2);
    const wxImage upright = LastPicture();
    ASSERT_EQ(upright.GetSize(), wxSize(48, 64));
    EXPECT_NEAR(upright.GetBlue(2, 2), QuarterColours()[2][2], 40);
    EXPECT_NEAR(upright.GetRed(45, 2), QuarterColours()[0][0], 40);

    const wxString deep = (dir / "deep.jpg").string();
    AddAtImage("deep.jpg", UnreadableKindJpeg(0xC1, 12));
    ASSERT_EQ(chooser.messages.size(), 1u);
    EXPECT_EQ(chooser.messages[0],
              lulib::wx_format(NLocDependString::msg_e_failed_to_open_file,
                               NPictureHeader::OutcomeText(NPictureHeader::EFileOutcome::kUnsupported, deep), deep)
                  .utf8_string());
    EXPECT_EQ(page->GetItemCount(), 2);
    d.doc->Modify(false);
}

// A grey progressive JPEG of 4096 x 4096 whose first AC scan is laid 250 times, close to the
// bound of scans times pixels (about 0.65 s of decoding, twice the moment the window waits
// before its progress box pulses): a timer of the window's thread ticks before the picture
// comes in. Read on the window's thread, it did not tick once until the picture was there; only
// the ticks before it came count, and one is enough, as a fast machine gives the window only a
// few pulses of the box.
TEST_F(JpegAddTest, TheWindowAnswersWhileAPictureIsRead)
{
    const std::string slow = RepeatedAcScanJpeg(4096, 250);
    int ticksWhileRead = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (page->GetItemCount() == 0)
            ++ticksWhileRead;
    });
    timer.Start(20);
    AddAtImage("slow.jpg", slow);
    timer.Stop();
    EXPECT_TRUE(chooser.messages.empty()) << chooser.messages[0];
    ASSERT_EQ(page->GetItemCount(), 1);
    EXPECT_EQ(LastPicture().GetSize(), wxSize(4096, 4096));
    EXPECT_GT(ticksWhileRead, 0);
    d.doc->Modify(false);
}

}  // namespace
