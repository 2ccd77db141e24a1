// Which picture each kind of picture button shows for its enabled and checked flags and its
// look state.

#include "widgets/MyBitmapButton.h"

#include <gtest/gtest.h>

namespace {

using B = CMyBitmapButton;

}  // namespace

// The expected pictures follow an order of precedence: a cleared enabled flag decides first, then
// a set checked flag, and only an enabled, unchecked button shows the picture of its look state.
TEST(PictureButtonLook, PlainButtonPicksTheFirstMatchingPicture)
{
    struct SCase {
        bool enabled, checked;
        B::EState state;
        B::EPicture expected;
    };
    // Rows where the inputs disagree pin that order: enabled and checked with STATE_DISABLE still
    // expects PICTURE_PUSH, while disabled and checked with STATE_PUSH expects PICTURE_DISABLE.
    const SCase cases[] = {
        {true, false, B::STATE_NORMAL, B::PICTURE_NORMAL}, {true, false, B::STATE_OVER, B::PICTURE_OVER},
        {true, false, B::STATE_PUSH, B::PICTURE_PUSH},     {true, false, B::STATE_DISABLE, B::PICTURE_DISABLE},
        {true, true, B::STATE_NORMAL, B::PICTURE_PUSH},    {true, true, B::STATE_OVER, B::PICTURE_PUSH},
        {true, true, B::STATE_DISABLE, B::PICTURE_PUSH},   {false, false, B::STATE_NORMAL, B::PICTURE_DISABLE},
        {false, false, B::STATE_OVER, B::PICTURE_DISABLE}, {false, true, B::STATE_PUSH, B::PICTURE_DISABLE},
    };
    // EXPECT_EQ does not stop the test, so one run reports each failing row, and the streamed
    // inputs tell which row it was.
    for (const SCase& c : cases)
        EXPECT_EQ(B::PictureFor(c.enabled, c.checked, c.state), c.expected)
            << "enabled " << c.enabled << " checked " << c.checked << " state " << c.state;
}

TEST(PictureButtonLook, SpecialCheckButtonFollowsTheLookStateAlone)
{
    struct SCase {
        bool checked;
        B::EState state;
        B::EPicture expected;
    };
    // Checked switches to the PICTURE_CHECKED_ set, except that STATE_DISABLE gives
    // PICTURE_DISABLE for both values.
    const SCase cases[] = {
        {false, B::STATE_NORMAL, B::PICTURE_NORMAL},
        {false, B::STATE_OVER, B::PICTURE_OVER},
        {false, B::STATE_PUSH, B::PICTURE_PUSH},
        {false, B::STATE_DISABLE, B::PICTURE_DISABLE},
        {true, B::STATE_NORMAL, B::PICTURE_CHECKED_NORMAL},
        {true, B::STATE_OVER, B::PICTURE_CHECKED_OVER},
        {true, B::STATE_PUSH, B::PICTURE_CHECKED_PUSH},
        {true, B::STATE_DISABLE, B::PICTURE_DISABLE},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CSpecialCheckImageBitmapButton::PictureFor(c.checked, c.state), c.expected)
            << "checked " << c.checked << " state " << c.state;
}
