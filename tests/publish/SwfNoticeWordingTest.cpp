// What a publish tells the user about the parts of a movie it left out: one line a thing, with
// the place and the reason where the writers gave them, the same thing said once, and nothing
// at all when nothing was left out.

#include "publish/movie/SwfPublish.h"

#include <gtest/gtest.h>

namespace {

using K = SSwfNotice::EKind;

TEST(SwfNoticeWording, EachLeftOutThingIsOneLineUnderTheHeading)
{
    EXPECT_EQ(WordSwfNotices({}), "");
    const std::vector<SSwfNotice> notices = {
        {K::scriptRejected, "gotoAndPlay(", "line 1, column 13: expected ')'", "page 2, item \"knob\", release"},
        {K::keyCodeUnusable, "200", "", "page 2, key 200"},
        {K::videoSoundLeftOut, "", "", ""},
        {K::videoSoundLeftOut, "", "", ""},
        {K::nameNotStored, wxString::FromUTF8("\xCE\xB1"), "", ""},
    };
    EXPECT_EQ(WordSwfNotices(notices).utf8_string(),
              "The movie was published, but some of it was left out:\n"
              "A script was left out (page 2, item \"knob\", release): line 1, column 13: expected ')'\n"
              "    gotoAndPlay(\n"
              "A key action for key code 200 was left out (page 2, key 200).\n"
              "The sound of a video was left out: the movie already streams another sound.\n"
              "The name \"\xCE\xB1\" cannot be stored in a movie for this player.");
}

}  // namespace
