// Reading text and pictures from the real clipboard: what was put is read back, a closed
// clipboard delivers nothing, and bytes that are no picture are reported.

#include "support/GuiTestKit.h"
#include "toolbox/ClipboardUtils.h"
#include "toolbox/LogDisabler.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

using luwx::CBitmapDataObject;
using luwx::CClipboardLocker;
using luwx::CDataObjectGetter;

namespace {

class ClipboardUtils : public quillo_test::CClipboardGuiTest {};

wxBitmap SmallPicture()
{
    wxImage image(8, 4);
    image.SetRGB(wxRect(0, 0, 8, 4), 200, 30, 40);
    // One corner pixel differs from the rest, so that a picture read back flipped or cut short
    // does not pass for the original.
    image.SetRGB(7, 3, 10, 220, 30);
    return wxBitmap(image);
}

}  // namespace

TEST_F(ClipboardUtils, ReadsTextThatWasPut)
{
    {
        // The locker holds the clipboard open for its scope only. The block therefore has to end
        // before the clipboard can be seen closed and opened anew for reading.
        CClipboardLocker locker;
        ASSERT_TRUE(locker.IsOpen());
        EXPECT_TRUE(wxTheClipboard->IsOpened());
        // The clipboard takes ownership of the data object, so the test must not delete it.
        wxTheClipboard->SetData(new wxTextDataObject("Star(2)"));
    }
    EXPECT_FALSE(wxTheClipboard->IsOpened());

    CClipboardLocker locker;
    CDataObjectGetter<wxTextDataObject> text(wxTheClipboard);
    ASSERT_TRUE(text.HasData());
    EXPECT_EQ(text.GetDataObject().GetText(), "Star(2)");

    CDataObjectGetter<CBitmapDataObject> picture(wxTheClipboard);
    EXPECT_FALSE(picture.HasData());  // text is no picture
}

TEST_F(ClipboardUtils, ReadsAPictureThatWasPut)
{
    {
        CClipboardLocker locker;
        wxTheClipboard->SetData(new CBitmapDataObject(SmallPicture()));
    }
    CClipboardLocker locker;
    CDataObjectGetter<CBitmapDataObject> picture(wxTheClipboard);
    ASSERT_TRUE(picture.HasData());
    const wxImage image = picture.GetDataObject().GetBitmap().ConvertToImage();
    // Fatal on purpose: the pixel reads below would be out of bounds in a smaller image.
    ASSERT_EQ(image.GetSize(), wxSize(8, 4));
    EXPECT_EQ(image.GetRed(0, 0), 200);
    EXPECT_EQ(image.GetGreen(7, 3), 220);
}

TEST_F(ClipboardUtils, AClosedClipboardDeliversNothing)
{
    {
        CClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject("kept"));
    }
    // The text is on the clipboard by now, so the empty result below comes from the clipboard
    // being closed and not from missing data.
    ASSERT_FALSE(wxTheClipboard->IsOpened());
    CDataObjectGetter<wxTextDataObject> text(wxTheClipboard);
    EXPECT_FALSE(text.HasData());
    // The data object can still be asked after a failed read and holds empty text.
    EXPECT_EQ(text.GetDataObject().GetText(), "");
}

TEST_F(ClipboardUtils, BitmapDataObjectReportsWhetherTheBytesWereAPicture)
{
    CBitmapDataObject object;
    const char junk[] = "not a picture";
    {
        luwx::CLogDisabler quiet;  // the failure is reported by the answer alone
        // The size counts the terminating NUL as well, 14 bytes in all; none of them form an image
        // header.
        EXPECT_FALSE(object.SetData(sizeof junk, junk));
    }

    wxMemoryOutputStream png;
    ASSERT_TRUE(SmallPicture().ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG));
    // The stream may keep its data in several blocks, so it is copied into one contiguous buffer,
    // which SetData needs.
    std::vector<char> bytes(png.GetLength());
    png.CopyTo(bytes.data(), bytes.size());
    // The same object is used again: a failed SetData must not keep a later one from succeeding.
    EXPECT_TRUE(object.SetData(bytes.size(), bytes.data()));
    EXPECT_EQ(object.GetBitmap().GetSize(), wxSize(8, 4));
}
