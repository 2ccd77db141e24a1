// The string table: every family holds its rows, rows are ready before start-up tables copy
// them, and non-ASCII texts, format rows, separators and quotes are exactly as stored.

#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace S = NLocDependString;
using lulib::wx_format;

namespace {

// Copied while the program starts, as the new-document dialog's list of Flash targets does:
// the rows must already hold their texts when this initialiser runs.
const wxString kFlashTargetsAtStart[] = {
    S::rs_flash_version9,       S::rs_flash_version8,       S::rs_flash_version7,
    S::rs_flash_version_lite21, S::rs_flash_version_lite20, S::rs_flash_version_lite11,
};

struct Row {
    std::string id;
    const wxString* text;
};

const std::vector<Row>& AllRows()
{
    static const std::vector<Row> rows = {
#define QSTR(id, text) {#id, &S::id},
#include "resources/StringTable.inc"
#undef QSTR
    };
    return rows;
}

std::string Family(const std::string& id)
{
    if (id.rfind("msg_e_", 0) == 0)
        return "msg_e_";
    return id.substr(0, id.find('_') + 1);
}

std::string Utf8(const wxString& s)
{
    const auto buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}

}  // namespace

TEST(StringTable, EveryFamilyHoldsItsRows)
{
    std::map<std::string, int> counts;
    for (const auto& row : AllRows())
        ++counts[Family(row.id)];
    const std::map<std::string, int> expected = {
        {"rs_", 238},  {"msg_", 21}, {"msg_e_", 74}, {"di_", 96}, {"dt_", 46}, {"cmd_", 69},
        {"pvi_", 170}, {"ani_", 70}, {"tt_", 34},    {"sb_", 31}, {"tp_", 5},  {"cf_", 6},
    };
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(AllRows().size(), 860u);
}

TEST(StringTable, RowsAreReadyBeforeStartUpTablesCopyThem)
{
    const char* expected[] = {"Flash Player 9", "Flash Player 8", "Flash Player 7",
                              "Flash Lite 2.1", "Flash Lite 2.0", "Flash Lite 1.1"};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(kFlashTargetsAtStart[i], expected[i]) << i;
}

// Only four characters beyond ASCII are in use; any other one is a slip in the table. No row
// is empty, and none holds a backslash (a mistyped escape would leave one).
TEST(StringTable, NonAsciiTextsAreExactAndTheOnlyOnes)
{
    const std::map<std::string, std::string> nonAscii = {
        {"rs_newdocsize_listbox", "%1%  ( %2%\xC3\x97%3% )"},
        {"pvi_postfix_degree", "\xC2\xB0"},
        {"pvi_ip_SfxClockDir_post",
         "O\xE2\x80\x99"
         "clock"},
        {"pvi_effect_name", "\xC2\xBB %s"},
        {"di_swfviewdlg_loading", "Loading\xE2\x80\xA6"},  // the horizontal ellipsis
        {"di_swfconvertdlg_frames", "Drawing and encoding the frames\xE2\x80\xA6"},
        {"di_swfconvertdlg_finishing", "Finishing the video\xE2\x80\xA6"},
        {"msg_e_pictures_not_added",
         "Nothing was added: the pictures of the document would then hold more pixels together than one picture "
         "of %1% \xC3\x97 %1% (%2% pixels), the most that the pictures of one document may hold."},
        {"msg_e_pictures_past_budget",
         "The pictures of the document hold more pixels together than one picture of %1% \xC3\x97 %1% (%2% "
         "pixels), the most that the pictures of one document may hold."},
        {"msg_e_video_past_page",
         "The video [%1%] is not added: its frames are %2% \xC3\x97 %3% pixels, larger than the largest page (%4% "
         "\xC3\x97 %4%)."},
        {"msg_e_video_claims_more",
         "The video [%1%] is damaged: its frames claim %2% \xC3\x97 %3% pixels, more than their data hold, so it "
         "cannot be added."},
    };
    for (const auto& row : AllRows()) {
        const std::string bytes = Utf8(*row.text);
        EXPECT_FALSE(bytes.empty()) << row.id;
        EXPECT_EQ(bytes.find('\\'), std::string::npos) << row.id;
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
        const auto it = nonAscii.find(row.id);
        if (it == nonAscii.end())
            EXPECT_TRUE(ascii) << row.id << ": " << bytes;
        else
            EXPECT_EQ(bytes, it->second) << row.id;
    }
    EXPECT_EQ(S::pvi_postfix_degree.length(), 1u);  // one wide character, not two bytes
}

TEST(StringTable, FormatRowsFillTheirPlaceholders)
{
    EXPECT_EQ(wx_format(S::rs_pagetitle_format, 3, S::rs_unnamed_obj), "3 : Untitled");
    EXPECT_TRUE(wx_format(S::dt_scale_preview, 50).EndsWith("Reducing to 50%."));
    EXPECT_EQ(wx_format(S::rs_var_1per, 150), "150%");
    EXPECT_EQ(wx_format(S::di_swfviewdlg_with_scale, 75), "Preview window ( 75% )");
    EXPECT_EQ(wx_format(S::rs_newdocsize_listbox, "VGA", 640, 480), wxString::FromUTF8("VGA  ( 640\xC3\x97"
                                                                                       "480 )"));
    EXPECT_EQ(wx_format(S::rs_new_obj_name, S::rs_objtype_page, 4), "Page4");
    EXPECT_EQ(wx_format(S::rs_scriptunit_str, S::rs_scriptunit_on_press, "x > 1"), "mouse-click if ( x > 1 )");
    EXPECT_EQ(wx_format(S::rs_scriptunit_action_url, "http://a.example/", "_blank"),
              "Open URL <http://a.example/> ( target : _blank)");
    EXPECT_EQ(wx_format(S::msg_e_movieclip_is_used, "Clip", "Document", "Page 2", "Oval 1"),
              "Movie clip 'Clip' could not be deleted.\nIt is used by Oval 1 located at Page 2 within Document.");
    EXPECT_EQ(wx_format(S::pvi_ip_AnimationTitle, "Spin", 2), "Animation: Spin(2)");
    EXPECT_EQ(wx_format(S::pvi_effect_name, "Zoom"), wxString::FromUTF8("\xC2\xBB Zoom"));
    EXPECT_EQ(wxString::Format(S::rs_float, 1.5), "1.500");
    EXPECT_EQ(wxString::Format(S::rs_format_id, "1234", "items"), "1234[items]");
    EXPECT_EQ(wxString::Format(S::cf_colorpicker_grad_color0, 3), "/RecentColorEx/gradColor0-3");
}

TEST(StringTable, SeparatorsLineBreaksAndQuotesAreAsStored)
{
    EXPECT_EQ(S::rs_space, " ");
    EXPECT_EQ(S::rs_dot, ".");
    EXPECT_EQ(S::rs_leader, "...");
    EXPECT_EQ(S::rs_long_name_padding, "...");
    EXPECT_EQ(S::rs_caption_separator, " :");
    EXPECT_EQ(S::msg_e_file_exist, "[%1%] already exists.\nOverwrite?");
    EXPECT_EQ(S::di_preferences_html_on_pub, "Set the default value of \"Output HTML File\" to ON");
    EXPECT_EQ(S::rs_tempfilename, "quillo-");
    EXPECT_EQ(S::rs_app_bandle, "Quillo");
    EXPECT_TRUE(S::rs_version_check_url.StartsWith("https://"));  // the update check asks over https
    EXPECT_TRUE(S::rs_version_check_url.EndsWith("/versions/3/versions.txt"));
    EXPECT_FALSE(S::rs_support_url.Contains("://"));
}

TEST(StringTable, RowsWithTheSameTextStaySeparate)
{
    EXPECT_EQ(S::rs_quillo_doc, S::rs_quillo_doc2);
    EXPECT_NE(&S::rs_quillo_doc, &S::rs_quillo_doc2);
    EXPECT_EQ(S::rs_scriptunit_on_press, S::rs_scriptunit_on_release);
    EXPECT_NE(&S::rs_scriptunit_on_press, &S::rs_scriptunit_on_release);
}
