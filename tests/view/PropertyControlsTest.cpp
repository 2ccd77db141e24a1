// The controls the view chooses for property rows, read from the generators' descriptions
// without making windows: kinds, captions, units, spin ranges, read-only rows, widths and
// choice lists, the extra-tag rule and the caption of an undescribed id.

#include "view/PropertyControls.h"

#include "model/store/ExtraTags.h"
#include "model/store/PropId.h"

#include <gtest/gtest.h>
#include <limits>

using namespace NPropertyControls;
using K = SCtrlDescriptor;

namespace {

// One generator as "kind|text|min..max|ro|width|choices", the parts that apply.
std::string Describe(const C_MV::CCtrlGenerator& generator)
{
    // Flattens a description into one string, so a whole row can be compared at once and a
    // mismatch is readable. A spin titled nothing with bounds 1 and 2880 becomes "spin 1..2880".
    const SCtrlDescriptor d = generator.Describe();
    // Indexed by the descriptor's kind, so the order must follow that enumeration; a kind added in
    // the middle would shift the names after it.
    static const char* kinds[] = {"caption", "unit", "text", "spin", "colour", "check", "combo"};
    std::string text = kinds[d.kind];
    if (!d.text.empty())
        text += " '" + d.text.utf8_string() + "'";
    // The range is printed for spins alone, so a number shown as a text box has no bounds in its
    // string.
    if (d.kind == K::k_Spin)
        text += " " + std::to_string(d.minimum) + ".." + std::to_string(d.maximum);
    if (d.readOnly)
        text += " ro";
    // A width of -1 stands for no width of its own and is left out.
    if (d.minWidth != -1)
        text += " w" + std::to_string(d.minWidth);
    if (d.kind == K::k_Combo) {
        text += " [";
        for (size_t i = 0; i < d.choices.size(); ++i)
            text += (i ? "," : "") + d.choices[i].utf8_string();
        text += "]";
    }
    // Marks a generator that stays in the row but creates no window, as the unit label does when a
    // number has no unit.
    if (!d.MakesWindow())
        text += " (none)";
    return text;
}

// Asks for one property's controls and describes them in order. The order counts, because rows are
// compared as whole vectors.
std::vector<std::string> Row(int id, bool readOnly)
{
    CtrlGenerators list;
    GetPropertyControl(id, readOnly, list);
    std::vector<std::string> row;
    for (const auto& generator : list)
        row.push_back(Describe(*generator));
    return row;
}

// Supplies two extra tags of its own through a scoped lookup, so the extra-tag cases don't depend
// on tags registered elsewhere.
class PropertyControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folderInfo.control = "number";
        folderInfo.caption = "Folder";
        folderInfo.unit = "No.";
        textInfo.control = "text";
        textInfo.caption = "Note";
    }

    // Declared before the lookup, which hands out pointers to them, so they are destroyed after
    // it.
    NPropId::SExtraTagInfo folderInfo, textInfo;
    // Installed before SetUp fills in the tags. That works because the lookup only gives out
    // addresses, which are read when a row is asked for.
    const CScopedExtraTagLookup extraTags{[this](int id) -> const NPropId::SExtraTagInfo* {
        if (id == NPropId::ip_FolderSelfNumber.Id())
            return &folderInfo;
        if (id == 0x7A01)
            return &textInfo;
        // Null means the id is no extra tag; 0x7A02 takes this way and ends up with the UNDEFINED
        // caption.
        return nullptr;
    }};
};

using Rows = std::vector<std::string>;

TEST_F(PropertyControlsTest, EachKindOfTagGetsItsRow)
{
    struct Case {
        const char* what;
        int id;
        bool readOnly;
        Rows row;
    };
    // Read-only affects the kinds differently: a number turns from a spin into a read-only text
    // box and keeps its unit, a check box and a colour keep their kind and are marked, and a
    // choice list stays as it was. Id 0x2110 appears both ways, as "spin 1..2880" and as "text
    // ro".
    const Case cases[] = {
        {"a number with a unit", 0x2110, false, {"caption 'Width :'", "spin 1..2880", "unit 'Pixel'"}},
        {"a number without a unit keeps an empty unit label",
         0x3000,
         false,
         {"caption 'Beginning Frame :'", "spin 0..16000", "unit (none)"}},
        {"a read-only number is a read-only text box", 0x2110, true, {"caption 'Width :'", "text ro", "unit 'Pixel'"}},
        {"a check box carries the caption alone", 0x2011, false, {"check 'Prohibit Change'"}},
        {"a read-only check box", 0x2011, true, {"check 'Prohibit Change' ro"}},
        {"text with its width", 0x2000, false, {"caption 'Title :'", "text w100"}},
        {"a colour", 0x2003, true, {"caption 'Background Color :'", "colour ro"}},
        {"a choice ignores read-only", 0x7000, true, {"caption 'Starting Motion :'", "combo [Slow,Normal,Rapid]"}},
        {"the Flash versions",
         0x4210,
         false,
         {"caption 'Flash version :'",
          "combo w100 [Flash Player 9,Flash Player 8,Flash Player 7,Flash Lite 2.1,Flash Lite 2.0,Flash Lite 1.1]"}},
        {"a double range truncated toward zero", 0x6211, false, {"caption 'Concave :'", "spin 0..99", "unit '%'"}},
        {"an extra tag of kind number",
         NPropId::ip_FolderSelfNumber.Id(),
         false,
         {"caption 'Folder :'", "spin 0..32767", "unit 'No.'"}},
        {"an extra tag of another kind", 0x7A01, false, {"caption 'Note :'", "text"}},
        {"an undescribed id", 0x7A02, false, {"caption 'UNDEFINED :'", "text"}},
        {"the object id has no caption", 0x2012, false, {"caption ' :'", "text"}},
        {"a clock direction", 0x9062, false, {"caption 'Direction :'", "spin -28800..28800", "unit 'O’clock'"}},
    };
    // The expectation doesn't stop the loop, so one run reports every wrong row by its
    // description.
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.id, c.readOnly), c.row) << c.what;
}

TEST_F(PropertyControlsTest, EveryFixedChoiceListHasItsEntries)
{
    // A list is pinned by its length and its two ends. Ids whose lists look alike can differ
    // there: 0x9068 and 0x9064 both have five entries from "[None]", but end in "Big" and "Large".
    struct Case {
        int id;
        size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {0x9035, 3, "Vertex", "After Collision"},
        {0x9021, 3, "Normal Order", "Random"},
        {0x9052, 3, "Horizontal", "Both"},
        {0x9053, 2, "Horizontal", "Vertical"},
        {0x9051, 5, "Small", "Big"},
        {0x9069, 5, "Small", "Large"},
        {0x9068, 5, "[None]", "Big"},
        {0x9064, 5, "[None]", "Large"},
        {0x909A, 5, "[None]", "Large"},
        {0x9090, 5, "Simultaneously", "Long"},
        {0x9091, 5, "Short", "Long"},
        {0x9093, 7, "Very small", "Very big"},
        {0x9094, 6, "Very small", "Very big"},
        {0x9096, 5, "Slightly top", "Slightly bottom"},
        {0x9095, 5, "Close", "Far"},
        {0x9097, 2, "Up", "Down"},
        {0x9098, 2, "Right", "Left"},
        {0x9099, 2, "Clockwise", "Counterclockwise"},
        {0x9081, 5, "Small", "Big"},
        {0x7001, 3, "Slow", "Rapid"},
    };
    for (const Case& c : cases) {
        CtrlGenerators list;
        GetPropertyControl(c.id, false, list);
        // A choice row is a caption followed by the list, so the list is at index 1. The size has
        // to be asserted before indexing.
        ASSERT_EQ(list.size(), 2u) << c.id;
        const SCtrlDescriptor d = list[1]->Describe();
        // Asserted as well, because front and back need a list that isn't empty.
        ASSERT_EQ(d.choices.size(), c.count) << c.id;
        EXPECT_EQ(d.choices.front().utf8_string(), c.first) << c.id;
        EXPECT_EQ(d.choices.back().utf8_string(), c.last) << c.id;
    }
}

TEST(PropertySpinRange, DoubleRangesAreTruncatedTowardZeroAndUnrangedTagsTakeEveryInt)
{
    using NPropId::TNumericRange;
    const NPropId::TTag<double> positive(0x7B01, std::make_unique<TNumericRange<double>>(1.0, 0.5, 99.9));
    // The negative range tells truncation from rounding down: -99.9 and -0.5 become -99 and 0,
    // where rounding down would give -100 and -1.
    const NPropId::TTag<double> negative(0x7B02, std::make_unique<TNumericRange<double>>(-1.0, -99.9, -0.5));
    // Bounds of 1e12 don't fit an int, and converting them directly would be undefined, so the
    // range must be clamped to the limits of int.
    const NPropId::TTag<double> huge(0x7B03, std::make_unique<TNumericRange<double>>(0.0, -1e12, 1e12));
    // A text tag has no numeric range, and its spin range is then the whole of int.
    const NPropId::TTag<wxString> text(0x7B04, std::make_unique<NPropId::TValControler<wxString>>(""));
    EXPECT_EQ(SpinRangeOf(positive), std::make_pair(0, 99));
    EXPECT_EQ(SpinRangeOf(negative), std::make_pair(-99, 0));
    EXPECT_EQ(SpinRangeOf(huge), std::make_pair(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    EXPECT_EQ(SpinRangeOf(text), std::make_pair(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

TEST(PropertyCaptions, CaptionsAndUnitsByTag)
{
    // The captions come back bare here; the colon is added when the row is built, as "Concave" for
    // 0x6211 here and "Concave :" in the rows above show.
    EXPECT_EQ(PropertyItemCaptionFromTagId(0x4009),
              std::make_pair(wxString("Playback Speed"), wxString("frames/second")));
    EXPECT_EQ(PropertyItemCaptionFromTagId(0x6211), std::make_pair(wxString("Concave"), wxString("%")));
    // The degree sign is outside ASCII, so it is decoded as UTF-8 explicitly instead of through
    // the current locale.
    EXPECT_EQ(PropertyItemCaptionFromTagId(0x2123), std::make_pair(wxString("Angle"), wxString::FromUTF8("°")));
    EXPECT_EQ(PropertyItemCaptionFromTagId(0x7011), std::make_pair(wxString(), wxString()));
}

}  // namespace
