// The photo wizard's reader on TIFF photos: a photo stored turned is fitted into the wizard's
// box as viewers show it, with the size it is shown at as the size it was taken at.

#include "app/PhotoReader.h"

#include "support/TestPaths.h"
#include "support/TiffFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <wx/image.h>

namespace {

uint32_t PhotoColourAt(const wxImage& image, int x, int y)
{
    return (uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

// A photo of 80 × 60 in four quarters, in tiles whose last column and row reach past it, with
// each orientation, fitted into a box of 40 × 40: 40 × 30 as stored or mirrored, 30 × 40 turned a
// quarter or transposed, its corners those viewers show. The wizard's album showed the
// orientations 2 to 8 as stored or mirrored only.
TEST(PhotoReaderTiff, AFittedPhotoIsTurnedAsItsOrientationSays)
{
    wxInitAllImageHandlers();
    quillo_test::CScratchDir scratch;
    quillo_test::STiffLayout layout;
    layout.compression = COMPRESSION_ADOBE_DEFLATE;
    layout.tileWidth = layout.tileHeight = 48;
    for (const auto& o : quillo_test::kShownCorners) {
        SCOPED_TRACE("orientation " + std::to_string(o.orientation));
        layout.orientation = o.orientation;
        const auto path = scratch / "photo.tif";
        ASSERT_FALSE(quillo_test::TiffFile(path, 80, 60, layout, quillo_test::FourQuarters(80, 60)).empty());
        wxString refusal;
        const wxImage photo = NPhotoReader::ReadFitted(wxString(path.string()), wxSize(40, 40), &refusal);
        ASSERT_TRUE(photo.IsOk()) << refusal;
        const bool turned = o.orientation >= ORIENTATION_LEFTTOP;
        ASSERT_EQ(photo.GetSize(), turned ? wxSize(30, 40) : wxSize(40, 30));
        EXPECT_EQ(NPhotoReader::SizeAsTaken(photo), turned ? wxSize(60, 80) : wxSize(80, 60));
        const int right = photo.GetWidth() - 1, bottom = photo.GetHeight() - 1;
        EXPECT_EQ(PhotoColourAt(photo, 0, 0), o.topLeft);
        EXPECT_EQ(PhotoColourAt(photo, right, 0), o.topRight);
        EXPECT_EQ(PhotoColourAt(photo, 0, bottom), o.bottomLeft);
        EXPECT_EQ(PhotoColourAt(photo, right, bottom), o.bottomRight);
    }
}

}  // namespace
