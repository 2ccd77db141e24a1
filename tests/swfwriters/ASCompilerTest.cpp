// Script units become the right script lines, compiled into the right records: item actions as
// clip events or button actions, page actions in frames, key actions on a holder, and refusals.

#include "ActionListing.h"
#include "WriterTestKit.h"

#include "swfwriters/ASCompiler.h"
#include "swfwriters/SwfButton.h"
#include "swfwriters/SwfClip.h"

#include "ascompiler/ActionScriptCompiler.h"
#include "model/store/PropId.h"
#include "model/units/ScriptUnitObj.h"
#include "swfkit/DefineSprite.h"
#include "swfkit/SwfError.h"

#include <gtest/gtest.h>

using namespace NSwfKit;
using namespace NPropId;
using namespace swfwriters_test;

namespace {

// Page ids 1000, 1001, ... are pages 0, 1, ...
class CPages : public ILuPageTitleLookup {
public:
    // Id 1002 is page 2, the "_page2" of the expected scripts; ids under 1000 give -1.
    int PageIndexFromPageId(int pageId) const override { return pageId >= 1000 ? pageId - 1000 : -1; }
    wxString GetPageTitleAt(int) const override { return wxString(); }
};

// Filled by position in the tables below, so a new field belongs at the end with a default; moving
// one would silently shift values. A key unit therefore spells out the empty texts in between to
// reach triggerNumber.
struct SUnit {
    int trigger;
    int action;
    int number = 0;                // page id, page step
    wxString text = wxString();    // URL or script
    wxString object = wxString();  // window
    wxString condition = wxString();
    int triggerNumber = 0;  // key code or frame
};

LuScriptUnitVector Units(const std::vector<SUnit>& specs)
{
    LuScriptUnitVector units;
    for (const SUnit& s : specs) {
        auto unit = CLuScriptUnit::New();
        unit->Set(ip_ScriptTrigger, s.trigger);
        unit->Set(ip_ScriptType, s.action);
        unit->Set(ip_ScriptParamI, s.number);
        unit->Set(ip_ScriptParamS, s.text);
        unit->Set(ip_ScriptObject, s.object);
        unit->Set(ip_ScriptConditionS, s.condition);
        unit->Set(ip_ScriptTriggerParamI, s.triggerNumber);
        units.push_back(unit);
    }
    return units;
}

// The lines compiled one by one and joined, as the generator must have done.
std::vector<uint8_t> Compiled(const std::vector<std::string>& lines, int swfVersion)
{
    // Comparing bytes checks the script text indirectly: a line counts as right when it compiles
    // to the same actions, so the generator's spacing alone is not pinned.
    std::vector<uint8_t> joined;
    for (const std::string& line : lines) {
        int length = 0;
        std::unique_ptr<unsigned char[]> bytes(compileSWFActionCode(line.c_str(), &length, swfVersion));
        // EXPECT and not ASSERT, because gtest's ASSERT needs a function that returns void; a line
        // that fails to compile is reported and skipped.
        EXPECT_TRUE(bytes) << line;
        if (bytes)
            joined.insert(joined.end(), bytes.get(), bytes.get() + length);
    }
    return joined;
}

// One expected record: the clip events or button condition word, and the lines it runs.
struct SRecord {
    uint32_t events;
    std::vector<std::string> lines;
    int keyCode = 0;
};

using namespace NScriptUnitObj;

}  // namespace

// Runs CreateClipEvent on a plain rectangle per case. Targets 80 and 70 are expected to fill the
// clip events, where timeline calls reach the page through _parent; target 21 fills the button
// events, whose scripts name no object.
TEST(ASCompiler, ItemActionsBecomeTheRecordsOfTheirTargetCode)
{
    const CPages pages;
    // clipEvents says which of the item's two lists is to be filled; the other must stay empty.
    // `preview` also changes the scripts: a release becomes a hit test in one record and a `_dummy
    // = 0;` press record.
    struct SCase {
        const char* name;
        int target;
        bool preview;
        std::vector<SUnit> units;
        bool clipEvents;
        std::vector<SRecord> records;
    };
    // Pages are worked out from the item's page 3: a step of -1 gives "_page2", 2 gives "_page5",
    // while the absolute id 1002 gives "_page2" directly. In preview a URL is opened without a
    // window, even when the unit names "_blank".
    const std::vector<SCase> cases = {
        {"release stop at 80", 80, false, {{et_MouseRelease, ea_Stop}}, true, {{kClipEventPress, {"_parent.stop();"}}}},
        {"release stop at 21", 21, false, {{et_MouseRelease, ea_Stop}}, false, {{kButtonCondPress, {"stop();"}}}},
        {"preview release to page 2 at 80",
         80,
         true,
         {{et_MouseRelease, ea_AbsolutePage, 1002}},
         true,
         {{kClipEventMouseDown,
           {"if (hitTest(_root._xmouse, _root._ymouse, true) ) {_parent.gotoAndPlay(\"_page2\");}"}},
          {kClipEventPress, {"_dummy = 0;"}}}},
        {"preview release at 21",
         21,
         true,
         {{et_MouseRelease, ea_Play}},
         false,
         {{0x1E00, {"if (hitTest(_root._xmouse, _root._ymouse, true) ) {play();}"}},
          {kButtonCondPress, {"_dummy = 0;"}}}},
        // Press records come first, whatever the order of the units; one list per trigger.
        {"release, press, roll over, roll out at 21",
         21,
         false,
         {{et_MouseRelease, ea_RelativePage, -1},
          {et_RollOut, ea_Stop},
          {et_MousePress, ea_UserScript, 0, "trace(\"down\")"},
          {et_RollOver, ea_Play},
          {et_MouseRelease, ea_UserScript, 0, "trace(\"up\")"}},
         false,
         {{kButtonCondPress, {"trace(\"down\");"}},
          {kButtonCondPress, {"gotoAndPlay(\"_page2\");", "trace(\"up\");"}},
          {kButtonCondRollOver, {"play();"}},
          {kButtonCondRollOut, {"stop();"}}}},
        {"roll over and out at 70",
         70,
         false,
         {{et_RollOver, ea_Play}, {et_RollOut, ea_RelativePage, 2}},
         true,
         {{kClipEventRollOver, {"_parent.play();"}}, {kClipEventRollOut, {"_parent.gotoAndPlay(\"_page5\");"}}}},
        {"URL with no window, not preview",
         80,
         false,
         {{et_MouseRelease, ea_Browse, 0, "http://a.example/"}},
         true,
         {{kClipEventPress, {"getURL(\"http://a.example/\",\"_self\");"}}}},
        {"URL in preview",
         80,
         true,
         {{et_MousePress, ea_Browse, 0, "http://a.example/", "_blank"}},
         true,
         {{kClipEventPress, {"getURL(\"http://a.example/\");"}}}},
        {"URL with a window and a condition",
         21,
         false,
         {{et_MousePress, ea_Browse, 0, "u", "w", "n > 1"}},
         false,
         {{kButtonCondPress, {"if ( n > 1 ){  getURL(\"u\",\"w\");; }"}}}},
        // Empty lines (no URL, unknown action) are skipped; a list of only those writes nothing.
        {"nothing to do",
         80,
         false,
         {{et_MousePress, ea_Browse}, {et_MouseRelease, 0x999}, {et_KeyPress, ea_Stop}},
         true,
         {}},
    };
    for (const SCase& c : cases) {
        luSwfMovie movie(false, false, c.preview ? 1 : 0, c.target);
        luSwfRectangle item(0, 0, 100, 100);
        item.CreateClipEvent(movie, 3, pages, Units(c.units));
        // The expected lines have to be compiled for the SWF version of the case's target, since
        // the version is an input of the compiler.
        const int version = GetSwfVer(c.target);
        // An empty record table means that both lists must be empty, as in the last case with its
        // missing URL, unknown action and key trigger.
        EXPECT_EQ(item.ClipEvents().empty(), !c.clipEvents || c.records.empty()) << c.name;
        EXPECT_EQ(item.ButtonEvents().empty(), c.clipEvents || c.records.empty()) << c.name;
        const size_t made = c.clipEvents ? item.ClipEvents().size() : item.ButtonEvents().size();
        ASSERT_EQ(made, c.records.size()) << c.name;
        for (size_t i = 0; i < c.records.size(); ++i) {
            const SRecord& expected = c.records[i];
            if (c.clipEvents) {
                EXPECT_EQ(item.ClipEvents()[i].events, expected.events) << c.name << " #" << i;
                EXPECT_EQ(item.ClipEvents()[i].keyCode, 0) << c.name;
                EXPECT_EQ(item.ClipEvents()[i].actions, Compiled(expected.lines, version)) << c.name << " #" << i;
            } else {
                EXPECT_EQ(item.ButtonEvents()[i].condition, expected.events) << c.name << " #" << i;
                EXPECT_EQ(item.ButtonEvents()[i].actions, Compiled(expected.lines, version)) << c.name << " #" << i;
            }
        }
        EXPECT_TRUE(movie.GetNotices().empty()) << c.name;
    }
}

// Depths are 16 bits wide in the place record, so 65535 is the last one and 65536 would wrap to 0.
TEST(ASCompiler, AKeyHolderTakesTheLastDepthButRefusesToWrapPastIt)
{
    const CPages pages;
    for (int depth : {65535, 65536}) {
        SCOPED_TRACE(depth);
        luSwfMovie movie(false, false, 0, 80);
        movie.nextHolderDepth = depth;
        ASCompiler generator(80);
        const auto keys = Units({{et_KeyPress, ea_Stop, 0, "", "", "", 'A'}});
        // The refusal has to come before anything is written: the page's first frame is either not
        // created or still empty.
        if (depth > 65535) {
            EXPECT_THROW(generator.CreatePageAction(movie, 0, pages, keys, 3), NSwfKit::CSwfError);
            luSwfFrame* first = movie.Frame(0);
            EXPECT_TRUE(!first || first->Records().empty());
            continue;
        }
        generator.CreatePageAction(movie, 0, pages, keys, 3);
        const auto place = OnlyRecord<CPlaceObject2>(movie.Frame(0)->Records());
        ASSERT_TRUE(place);
        EXPECT_EQ(place->Placement().depth, 65535);
    }
}

TEST(ASCompiler, PageActionsGoIntoTheirFramesAndKeysOntoAHolder)
{
    // A page of 30 frames starting at movie frame 100: end-of-page actions in frame 129, frame
    // scripts in 100 + frame, the key holder placed in 100 and removed in 130.
    const CPages pages;
    // keyRecords pairs what the holder must carry: for a clip the event flag and key code, for a
    // button the condition with the key code shifted up by 9 bits and 0 as second value.
    struct SCase {
        int target;
        const char* frameLine;  // the play action with condition c, in frame 129
        bool clipHolder;
        std::vector<std::pair<uint32_t, int>> keyRecords;  // clip events or condition, key code
    };
    // Key 'A' (65) is expected as 97, lower-case 'a', in a clip event, but as two button
    // conditions, 65 << 9 and 97 << 9. '2' (50) has no second case and gives one record in both.
    const std::vector<SCase> cases = {
        {80, "if ( c ){  this.play();; }", true, {{kClipEventKeyPress, 97}, {kClipEventKeyPress, 50}}},
        {21, "if ( c ){  play();; }", false, {{65 << 9, 0}, {97 << 9, 0}, {50 << 9, 0}}},
        // SWF 5 has no key-press clip event: the button holder keeps the keys working.
        {50, "if ( c ){  this.play();; }", false, {{65 << 9, 0}, {97 << 9, 0}, {50 << 9, 0}}},
    };
    for (const SCase& c : cases) {
        luSwfMovie movie(false, false, 0, c.target);
        // The page start and the first free depth are set on the movie beforehand; the generator
        // works from both and moves the depth on from 7 to 8.
        movie.pageStartFrame = 100;
        movie.nextHolderDepth = 7;
        ASCompiler generator(c.target);
        // The two units for 'A' are apart in the list and must end up in one script, stop before
        // play, in the order of the units. The 30 is the page length: 100 + 30 - 1 = 129 is its
        // last frame.
        generator.CreatePageAction(movie, 4, pages,
                                   Units({{et_EndOfPage, ea_Play, 0, "", "", "c"},
                                          {et_KeyPress, ea_Stop, 0, "", "", "", 'A'},
                                          {et_Frame, ea_UserScript, 0, "top = 1", "", "", 0},
                                          {et_KeyPress, ea_RelativePage, 1, "", "", "", '2'},
                                          {et_KeyPress, ea_Play, 0, "", "", "", 'A'}}),
                                   30);
        const int version = GetSwfVer(c.target);
        const auto top = OnlyRecord<CDoAction>(movie.Frame(100)->Records());
        ASSERT_TRUE(top) << c.target;
        EXPECT_EQ(top->Actions(), Compiled({"top = 1;"}, version));
        const auto end = OnlyRecord<CDoAction>(movie.Frame(129)->Records());
        ASSERT_TRUE(end) << c.target;
        EXPECT_EQ(end->Actions(), Compiled({c.frameLine}, version)) << c.target;

        const TSwfRecords& first = movie.Frame(100)->Records();
        const auto place = OnlyRecord<CPlaceObject2>(first);
        ASSERT_TRUE(place) << c.target;
        EXPECT_EQ(place->Placement().depth, 7);
        EXPECT_EQ(movie.nextHolderDepth, 8);
        // Frame 130 is the first after the page; a holder left in place would keep catching this
        // page's keys there.
        const auto removal = OnlyRecord<CRemoveObject>(movie.Frame(130)->Records());
        ASSERT_TRUE(removal) << c.target;
        // A clip holder has a timeline of its own and must address the page as _parent; button
        // actions run on the timeline that holds the button.
        const std::string keyObject = c.clipHolder ? "_parent." : "";
        const std::vector<uint8_t> keyA = Compiled({keyObject + "stop();", keyObject + "play();"}, version);
        const std::vector<uint8_t> key2 = Compiled({keyObject + "gotoAndPlay(\"_page5\");"}, version);
        // For a clip the key actions belong to the placement, so the sprite need only exist; for a
        // button they are part of the definition.
        if (c.clipHolder) {
            ASSERT_TRUE(OnlyRecord<CDefineSprite>(first)) << c.target;
            const auto& events = place->Placement().clipActions;
            ASSERT_EQ(events.size(), c.keyRecords.size());
            for (size_t i = 0; i < events.size(); ++i) {
                EXPECT_EQ(events[i].events, c.keyRecords[i].first);
                EXPECT_EQ(events[i].keyCode, c.keyRecords[i].second);
                EXPECT_EQ(events[i].actions, i == 0 ? keyA : key2);
            }
        } else {
            const auto button = OnlyRecord<CDefineButton2>(first);
            ASSERT_TRUE(button) << c.target;
            ASSERT_EQ(button->Actions().size(), c.keyRecords.size());
            for (size_t i = 0; i < c.keyRecords.size(); ++i) {
                EXPECT_EQ(button->Actions()[i].condition, c.keyRecords[i].first) << c.target;
                EXPECT_EQ(button->Actions()[i].actions, i < 2 ? keyA : key2) << c.target;
            }
        }
        EXPECT_TRUE(movie.GetNotices().empty()) << c.target;
    }
}

TEST(ASCompiler, QuotedTextsReachTheActionsUnchanged)
{
    // A URL and window with quotes, backslashes and a line break go into the script escaped,
    // so the action carries them as typed and nothing after them runs as code.
    const CPages pages;
    luSwfMovie movie(false, false, 0, 80);
    luSwfRectangle item(0, 0, 10, 10);
    // Without escaping, the window text would close the string and the call, and its trace would
    // become a second action.
    item.CreateClipEvent(movie, 0, pages, Units({{et_MousePress, ea_Browse, 0, "a\"b\\c", "w\"); trace(\"x\n"}}));
    ASSERT_EQ(item.ClipEvents().size(), 1u);
    const quillo_test::SActionListing listing = quillo_test::ListActions(item.ClipEvents()[0].actions);
    ASSERT_TRUE(listing.ok) << listing.error;
    // The listing prints strings without escapes, hence the bare quotes and line break. A single
    // GetURL and no trace action shows that the text stayed text.
    EXPECT_EQ(listing.Text(), "GetURL \"a\"b\\c\" \"w\"); trace(\"x\n\"");
    // QuoteText escapes but adds no surrounding quotes; control characters get \t or the \x form,
    // and é passes as it is.
    EXPECT_EQ(ASCompiler::QuoteText("\t\x01\x7F"
                                    "é"),
              "\\t\\x01\\x7Fé");
}

TEST(ASCompiler, LeftOutScriptsAreReportedWithTheirPlace)
{
    const CPages pages;
    luSwfMovie movie(false, false, 0, 21);
    movie.pageStartFrame = 10;
    luSwfRectangle item(0, 0, 10, 10);
    item.SetName("knob");
    // A syntax error drops the whole release list; the press list is still written.
    item.CreateClipEvent(
        movie, 2, pages,
        Units({{et_MousePress, ea_Stop}, {et_MouseRelease, ea_Play}, {et_MouseRelease, ea_UserScript, 0, "x = (1"}}));
    ASSERT_EQ(item.ButtonEvents().size(), 1u);
    EXPECT_EQ(item.ButtonEvents()[0].actions, Compiled({"stop();"}, 7));

    ASCompiler generator(21);
    // Codes 200 and 0 cannot be used as keys. The page has 5 frames, so 0 to 4 are valid, and 5 is
    // the first outside.
    generator.CreatePageAction(movie, 2, pages,
                               Units({{et_KeyPress, ea_Stop, 0, "", "", "", 200},
                                      {et_KeyPress, ea_Stop, 0, "", "", "", 0},
                                      {et_Frame, ea_Play, 0, "", "", "", 5},
                                      {et_Frame, ea_Play, 0, "", "", "", -1}}),
                               5);
    // 10 + 5 = 15 would already belong to the next page, so the script must not land there.
    EXPECT_TRUE(OnlyRecord<CDoAction>(movie.Frame(15)->Records()) == nullptr);
    EXPECT_TRUE(movie.Frame(10)->Records().empty());  // no usable key: no holder

    const std::vector<SSwfNotice>& notices = movie.GetNotices();
    ASSERT_EQ(notices.size(), 5u);
    EXPECT_EQ(notices[0].kind, SSwfNotice::EKind::scriptRejected);
    EXPECT_EQ(notices[0].subject, "x = (1;");
    // Columns count from 1 in the line as compiled, with the semicolon the generator added: in `x
    // = (1;` the bracket is at 5 and the semicolon at 7.
    EXPECT_EQ(notices[0].detail, "line 1, column 7: expected ')' to close the '(' at column 5, found ';'");
    EXPECT_EQ(notices[0].place, "page 2, item \"knob\", release");
    // Frame scripts are reported in frame order, -1 before 5, though the units give 5 first.
    EXPECT_EQ(notices[1].kind, SSwfNotice::EKind::frameScriptOutsidePage);
    EXPECT_EQ(notices[1].place, "page 2, frame -1");
    EXPECT_EQ(notices[2].kind, SSwfNotice::EKind::frameScriptOutsidePage);
    EXPECT_EQ(notices[2].subject, "5");
    EXPECT_EQ(notices[3].kind, SSwfNotice::EKind::keyCodeUnusable);
    EXPECT_EQ(notices[3].subject, "200");
    EXPECT_EQ(notices[4].subject, "0");
}

TEST(ASCompiler, DoCompileJoinsThePiecesOfTheNonEmptyLines)
{
    luSwfMovie movie(false, false, 0, 80);
    ASCompiler generator(80);
    // Starts at 5 to show that DoCompile adds to the total and does not overwrite it.
    int total = 5;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    ASSERT_TRUE(generator.DoCompile(movie, {"a = 1;", "", "b = 2;"}, total, bytes));
    const std::vector<uint8_t> expected = Compiled({"a = 1;", "b = 2;"}, 8);
    EXPECT_EQ(*bytes, expected);
    EXPECT_EQ(total, 5 + static_cast<int>(expected.size()));
    // With no line left to compile the result is false, yet that is not an error and leaves no
    // notice.
    EXPECT_FALSE(generator.DoCompile(movie, {"", ""}, total, bytes));
    EXPECT_TRUE(movie.GetNotices().empty());
}
