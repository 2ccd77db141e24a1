// The property store of every model object: fixed-point doubles, clamped integers, texts,
// binary blocks and point lists, undeclared writes ignored, deep copies that share nothing.

#include "model/store/LuObj.h"

#include "TestObjects.h"
#include "model/store/LuTagSets.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <vector>

using namespace NPropId;
using luwx::geom::CPointF;
using quillo_test::CTestObj;

namespace {

// The integer-map entry of an id, or nullopt.
std::optional<int> IntEntry(const CLuObj& obj, const CTagBase& tag)
{
    // Looks at the map directly, because Get answers with the default when nothing is stored and
    // so cannot tell a missing entry from a stored value equal to the default.
    const auto& map = obj.GetIntMap();
    const auto it = map.find(tag.Id());
    return it == map.end() ? std::nullopt : std::optional<int>(it->second);
}

std::string ByteEntry(const CLuObj& obj, const CTagBase& tag)
{
    // A missing entry and an empty one both come back as an empty string. Tests that must tell
    // them apart ask the map itself with count or at.
    const auto& map = obj.GetByteMap();
    const auto it = map.find(tag.Id());
    if (it == map.end() || it->second.empty())
        return std::string();
    return std::string(reinterpret_cast<const char*>(it->second.data()), it->second.size());
}

const std::set<int>& DeclaredForTests()
{
    // Built on the first call and shared by the tests after that. The ids added to the geometry
    // item's set bring in further kinds of value, such as a binary block and a double without a
    // range.
    static const std::set<int> ids = NDeclaredTags::Make(
        NDeclaredTags::FixedGeometryItem(),
        {&ip_SfxRotCount, &ip_VariableDefaultValue, &ip_BinaryData, &ip_ShowScenes, &ip_NewObject_Id});
    return ids;
}

}  // namespace

// Doubles are kept as 16.16 fixed point; a fraction one step off a whole number is dropped.
TEST(LuObjDouble, FixedPointRoundingAndSaturation)
{
    struct Case {
        double in;
        int stored;
    };
    // The stored number is the value times 65536, rounded, so 0.5 gives 32768. If the low 16 bits
    // are then 1 or 65535, the number moves to the whole one beside it: 0.99999 * 65536 is about
    // 65535.3, rounds to 65535 and becomes 65536. 40000 * 65536 is about 2.6 billion, more than an
    // int holds, hence INT_MAX.
    const Case cases[] = {
        {0.5, 32768},
        {-1.5, -98304},
        {1 + 1.0 / 65536, 65536},   // fraction 1/65536: down to 1
        {3 - 1.0 / 65536, 196608},  // fraction 65535/65536: up to 3
        {2.9999847, 196608},
        {0.99999, 65536},
        {-1.0 / 65536, 0},
        {1.0 / 65536, 0},
        {2.0 / 65536, 2},  // two steps are kept
        {-2.0 / 65536, -2},
        {1.0 / 131072, 1 - 1},  // half a step rounds up to one step, which is dropped
        {32767, 32767 * 65536},
        {40000, INT_MAX},  // beyond the span: saturates
        {-40000, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLuObj::ToFixed(c.in), c.stored) << c.in;

    const auto obj = CTestObj::New(DeclaredForTests());
    obj->Set(ip_SfxRotCount, 0.5);  // no range
    EXPECT_EQ(obj->Get(ip_SfxRotCount), 0.5);
    EXPECT_EQ(IntEntry(*obj, ip_SfxRotCount), 32768);
    obj->Set(ip_SfxRotCount, 1 + 1.0 / 65536);
    EXPECT_EQ(obj->Get(ip_SfxRotCount), 1.0);
    obj->Set(ip_SfxRotCount, 1e9);
    // INT_MAX has the fraction 65535/65536, which would normally go up to the next whole number.
    // 32768 * 65536 does not fit an int, so the saturated value stays as it is and reads one step
    // below 32768.
    EXPECT_EQ(obj->Get(ip_SfxRotCount), 32768 - 1.0 / 65536);
    obj->Set(ip_VariableDefaultValue, -1e9);  // clamped to -32768, exactly representable
    EXPECT_EQ(obj->Get(ip_VariableDefaultValue), -32768.0);
}

TEST(LuObjDouble, ClampsOnWriteAndIgnoresNan)
{
    const auto obj = CTestObj::New(DeclaredForTests());
    // This property's range is 1 to 2880, and a value outside it is stored as the nearer end
    // instead of being refused.
    obj->Set(ip_OrgSizeF_X, 3000);
    EXPECT_EQ(obj->Get(ip_OrgSizeF_X), 2880.0);
    obj->Set(ip_OrgSizeF_X, 0.5);
    EXPECT_EQ(obj->Get(ip_OrgSizeF_X), 1.0);

    // NaN passes the clamp but has no fixed-point form: the stored value stays.
    obj->Set(ip_OrgSizeF_X, 250);
    obj->Set(ip_OrgSizeF_X, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(obj->Get(ip_OrgSizeF_X), 250.0);
    // With nothing stored before, the ignored NaN must not leave an entry behind, not even one
    // holding the default.
    obj->Set(ip_SizeF_X, std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(obj->IsStored(ip_SizeF_X));
}

TEST(LuObjValues, UndeclaredWritesAreIgnoredAndReadTheDefault)
{
    const auto page = CTestObj::New(NDeclaredTags::Page());
    // The writes below name properties a page does not declare, with int, double, bool, text and
    // binary values. A read gives the default in any case, so only the empty maps prove that
    // nothing was kept.
    page->Set(ip_AlphaUI, 50);
    EXPECT_EQ(page->Get(ip_AlphaUI), 100);
    page->Set(ip_Alpha, 10.0);
    EXPECT_EQ(page->Get(ip_Alpha), 255.0);
    page->Set(ip_Locked, true);
    page->Set(ip_SwfFile, "x.swf");
    page->Set(ip_BinaryData, "abc", 3);
    EXPECT_TRUE(page->GetIntMap().empty());
    EXPECT_TRUE(page->GetByteMap().empty());
    EXPECT_EQ(page->Get(ip_BinaryData), nullptr);

    // Declared but never stored: the default as well.
    EXPECT_EQ(page->Get(ip_LifeTime), 1);
    EXPECT_EQ(page->Get(ip_ObjectId), -1);
    EXPECT_TRUE(page->Get(ip_AutomaticLifeTime));
    EXPECT_EQ(page->Get(ip_Title), wxString());
}

TEST(LuObjValues, StoredFalseIsNotTheDefault)
{
    const auto item = CTestObj::New(NDeclaredTags::Item());
    // The default is true, so a stored false must stay apart from a missing entry. If zero were
    // treated as nothing stored, the item would turn visible again.
    EXPECT_TRUE(item->Get(ip_ShowInView));
    EXPECT_FALSE(IntEntry(*item, ip_ShowInView));
    item->Set(ip_ShowInView, false);
    EXPECT_FALSE(item->Get(ip_ShowInView));
    EXPECT_EQ(IntEntry(*item, ip_ShowInView), 0);
    item->Set(ip_Locked, true);
    EXPECT_EQ(IntEntry(*item, ip_Locked), 1);
    EXPECT_TRUE(item->Get(ip_Locked));
}

TEST(LuObjValues, IntsClampAndIsStoredDeleteValueIgnoreDeclaration)
{
    const auto item = CTestObj::New(NDeclaredTags::Item());
    // Both ends of a range are tried: LifeTime starts at 1, and StartFrame ends at 16000.
    item->Set(ip_LifeTime, 0);
    EXPECT_EQ(item->Get(ip_LifeTime), 1);
    item->Set(ip_StartFrame, 20000);
    EXPECT_EQ(item->Get(ip_StartFrame), 16000);
    EXPECT_TRUE(item->IsStored(ip_StartFrame));
    // Removes the entry itself, so the next read falls back to the default 0 and not to the
    // earlier 16000.
    item->DeleteValue(ip_StartFrame);
    EXPECT_FALSE(item->IsStored(ip_StartFrame));
    EXPECT_EQ(item->Get(ip_StartFrame), 0);

    // An entry of an id the class does not declare (as a file could bring) is seen by
    // IsStored and removed by DeleteValue, but never read.
    const auto source = CTestObj::New(DeclaredForTests());
    source->Set(ip_SizeF_X, 40);
    const auto target = CTestObj::New(NDeclaredTags::Item());
    // CopyMapsTo carries entries over without asking whether the target declares them. The 40 is
    // therefore present in the target, while Get still answers with the default 100.
    source->CopyMapsTo(target);
    EXPECT_TRUE(target->IsStored(ip_SizeF_X));
    EXPECT_EQ(target->Get(ip_SizeF_X), 100.0);
    target->DeleteValue(ip_SizeF_X);
    EXPECT_FALSE(target->IsStored(ip_SizeF_X));
}

TEST(LuObjText, Utf8WithFourZeroBytes)
{
    const auto item = CTestObj::New(NDeclaredTags::Item());
    item->Set(ip_Title, "a");
    // One byte of text and four zero bytes make five. The explicit length is needed, because a
    // string built from the literal alone would end at the first zero.
    EXPECT_EQ(ByteEntry(*item, ip_Title), std::string("a\0\0\0\0", 5));
    EXPECT_EQ(item->Get(ip_Title), "a");

    const wxString accented = wxString::FromUTF8("\xC3\xA4\xE2\x82\xAC");  // ä€
    item->Set(ip_Title, accented);
    // Two bytes for the first character, three for the second and the four zeros: nine in all.
    EXPECT_EQ(ByteEntry(*item, ip_Title), std::string("\xC3\xA4\xE2\x82\xAC\0\0\0\0", 9));
    EXPECT_EQ(item->Get(ip_Title), accented);

    item->Set(ip_Title, wxString());
    // The empty text is stored as an entry of size 0, without the four zero bytes. The count shows
    // that the entry exists, which ByteEntry could not.
    ASSERT_EQ(item->GetByteMap().count(ip_Title.Id()), 1u);
    EXPECT_EQ(item->GetByteMap().at(ip_Title.Id()).size(), 0);
    EXPECT_EQ(item->Get(ip_Title), wxString());

    item->Set(ip_ItemNameForScript, L"wide");
    EXPECT_EQ(item->Get(ip_ItemNameForScript), "wide");
    // A null wide pointer counts as the empty text and replaces the earlier value; it is not
    // ignored as a null binary block is.
    item->Set(ip_ItemNameForScript, static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(item->Get(ip_ItemNameForScript), wxString());

    // A character beyond the last code point has no UTF-8 form: an empty entry.
    wxString broken("x");
    broken += wxUniChar(0x110000);
    item->Set(ip_Title, broken);
    EXPECT_EQ(item->GetByteMap().at(ip_Title.Id()).size(), 0);
}

// Stored bytes as a document file holds them: those that are not UTF-8 read as the empty text,
// including the forms the toolkit's converter lets through (an encoded surrogate, alone or
// paired, and a code beyond U+10FFFF); a text holding such a character stores an empty entry.
TEST(LuObjText, BytesThatAreNotUtf8ReadAsEmptyAndCharactersWithoutAUtf8FormStoreNothing)
{
    const auto item = CTestObj::New(NDeclaredTags::Item());
    // A binary tag with the title's id puts raw bytes under the title without passing through the
    // text encoding, as loading a file would. Reading through ip_Title then decodes them.
    const CTagBin titleBytes(ip_Title.Id());
    const struct {
        std::string stored;
        std::u32string read;
    } reads[] = {
        {"a", U"a"},
        {"\xC3\xA4\xE2\x82\xAC", U"\u00E4\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xED\x9F\xBF", U"\uD7FF"},  // the last character before the surrogates
        {"\xEE\x80\x80", U"\uE000"},  // the first after them
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"\xFF", U""},
        {"a\xC3", U""},                     // cut short
        {"\xED\xA7\x86", U""},              // U+D9C6 alone
        {"rxa\"\xED\xA7\x86$_blank", U""},  // the same inside an address
        {"\xED\xA0\x80", U""},              // U+D800
        {"\xED\xBF\xBF", U""},              // U+DFFF
        {"\xED\xA0\xBD\xED\xB8\x80", U""},  // U+1F600 as a surrogate pair
        {"\xF4\x90\x80\x80", U""},          // U+110000
    };
    for (const auto& c : reads) {
        std::string entry = c.stored;
        // Gives each case the same ending that a text write produces, so that only the encoding
        // before it decides the result.
        entry.append(4, '\0');
        item->Set(titleBytes, entry.data(), static_cast<int>(entry.size()));
        wxString expected;
        // Appending by code point leaves the storage form to wxString, which needs two units for
        // U+1F600 where wchar_t has 16 bits.
        for (const char32_t code : c.read)
            expected += wxUniChar(static_cast<wxUint32>(code));
        EXPECT_EQ(item->Get(ip_Title), expected) << testing::PrintToString(c.stored);
    }

    // Each text starts with an x that could be encoded by itself. The empty entries show that one
    // character without a UTF-8 form empties the whole text and is not merely left out.
    const struct {
        wxUint32 code;
        std::string stored;  // with the four zero bytes, or empty for an empty entry
    } writes[] = {
        {0xD7FF, std::string("x\xED\x9F\xBF\0\0\0\0", 8)},
        {0xE000, std::string("x\xEE\x80\x80\0\0\0\0", 8)},
        {0x10FFFF, std::string("x\xF4\x8F\xBF\xBF\0\0\0\0", 9)},
        {0xD800, ""},
        {0xD9C6, ""},
        {0xDFFF, ""},
        {0x110000, ""},
    };
    for (const auto& c : writes) {
        wxString text("x");
        text += wxUniChar(c.code);
        item->Set(ip_Title, text);
        EXPECT_EQ(ByteEntry(*item, ip_Title), c.stored) << std::hex << c.code;
    }
}

TEST(LuObjBinary, StoresCopiesOfDeclaredBlocks)
{
    const auto obj = CTestObj::New(DeclaredForTests());
    // The zero in the middle shows that the given size counts, not a terminator. Changing the
    // caller's array after the write shows that the object holds its own copy.
    char bytes[] = {1, 0, 2};
    obj->Set(ip_BinaryData, bytes, 3);
    bytes[0] = 9;
    const auto* stored = obj->Get(ip_BinaryData);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, CLuObjTypes::binary_t("\x01\x00\x02", 3));

    // A null pointer, a null block and a negative size all leave the earlier three bytes in place;
    // none of them clears the property.
    obj->Set(ip_BinaryData, nullptr, 3);  // ignored
    obj->Set(ip_BinaryData, static_cast<const CLuObjTypes::binary_t*>(nullptr));
    obj->Set(ip_BinaryData, bytes, -1);
    EXPECT_EQ(*obj->Get(ip_BinaryData), CLuObjTypes::binary_t("\x01\x00\x02", 3));

    const CLuObjTypes::binary_t block("xy", 2);
    obj->Set(ip_BinaryData, &block);
    EXPECT_EQ(*(*obj)[ip_BinaryData], block);

    // A null source with a size gives that many zero bytes.
    CLuObjTypes::binary_t zeros(nullptr, 4);
    EXPECT_EQ(zeros.size(), 4);
    EXPECT_EQ(std::memcmp(zeros.data(), "\0\0\0\0", 4), 0);
    zeros = zeros;  // NOLINT: assigning a block to itself keeps it
    EXPECT_EQ(zeros.size(), 4);
    // The source lies inside the block being replaced, so its bytes must be taken before the old
    // storage is released or overwritten.
    zeros.set(zeros.data() + 1, 2);  // from its own bytes
    EXPECT_EQ(zeros.size(), 2);
    EXPECT_EQ(CLuObjTypes::binary_t().data(), nullptr);
}

TEST(LuObjText, ValuesAsText)
{
    const auto obj = CTestObj::New(DeclaredForTests());
    // Doubles are written with three decimals, even when fewer would do.
    obj->Set(ip_OrgSizeF_X, 2.5);
    EXPECT_EQ(obj->GetAsString(ip_OrgSizeF_X), "2.500");
    obj->Set(ip_Locked, true);
    EXPECT_EQ(obj->GetAsString(ip_Locked), "1");
    EXPECT_EQ(obj->GetAsString(ip_ShowInView), "1");  // the default
    obj->Set(ip_StartFrame, -0);
    EXPECT_EQ(obj->GetAsString(ip_StartFrame), "0");
    // A binary block has no text form, so it reads as the empty text, and SetByString further down
    // stores nothing for it.
    EXPECT_EQ(obj->GetAsString(ip_BinaryData), wxString());

    // Parsing takes the number at the front and stops at the first character that does not belong
    // to it, so 12abc gives 12, and 12.25mm below gives 12.25.
    obj->SetByString(ip_StartFrame, "12abc");
    EXPECT_EQ(obj->Get(ip_StartFrame), 12);
    // The 0x prefix is read as hexadecimal here, but the value is written back in decimal, so the
    // text does not round-trip.
    obj->SetByString(ip_NewObject_Id, "0x10");
    EXPECT_EQ(obj->Get(ip_NewObject_Id), 16);
    EXPECT_EQ(obj->GetAsString(ip_NewObject_Id), "16");
    obj->SetByString(ip_StartFrame, "99999");  // ranges apply
    EXPECT_EQ(obj->Get(ip_StartFrame), 16000);
    obj->SetByString(ip_OrgSizeF_Y, "12.25mm");
    EXPECT_EQ(obj->Get(ip_OrgSizeF_Y), 12.25);
    obj->SetByString(ip_Locked, "0");
    EXPECT_FALSE(obj->Get(ip_Locked));
    // The letter after the number does not spoil the value: 2 is not zero, so the result is true.
    obj->SetByString(ip_Locked, "2x");
    EXPECT_TRUE(obj->Get(ip_Locked));
    obj->SetByString(ip_Title, "T");
    EXPECT_EQ(obj->GetAsString(ip_Title), "T");
    obj->SetByString(ip_AlphaUI, "5");  // undeclared: ignored
    EXPECT_FALSE(obj->IsStored(ip_AlphaUI));
    obj->SetByString(ip_BinaryData, "abc");
    EXPECT_EQ(obj->Get(ip_BinaryData), nullptr);
}

TEST(LuObjValues, CopyPropertyFromCopiesStoredTextsAndNumbersOnly)
{
    // The source holds one value of each kind and no LifeTime; the target holds only LifeTime.
    // After the loop, each property therefore shows whether its kind is copied and whether a
    // missing source value wipes out the target's own.
    const auto source = CTestObj::New(DeclaredForTests());
    source->Set(ip_Title, "name");
    source->Set(ip_OrgSizeF_X, 33.5);
    source->Set(ip_StartFrame, 7);
    source->Set(ip_Locked, true);
    source->Set(ip_BinaryData, "ab", 2);

    const auto target = CTestObj::New(DeclaredForTests());
    target->Set(ip_LifeTime, 4);
    for (const CTagBase* tag : std::initializer_list<const CTagBase*>{&ip_Title, &ip_OrgSizeF_X, &ip_StartFrame,
                                                                      &ip_Locked, &ip_BinaryData, &ip_LifeTime})
        target->CopyPorpertyFrom(*tag, source);
    EXPECT_EQ(target->Get(ip_Title), "name");
    EXPECT_EQ(target->Get(ip_OrgSizeF_X), 33.5);
    EXPECT_EQ(target->Get(ip_StartFrame), 7);
    EXPECT_FALSE(target->Get(ip_Locked));  // bools are not copied
    EXPECT_EQ(target->Get(ip_BinaryData), nullptr);
    EXPECT_EQ(target->Get(ip_LifeTime), 4);  // the source has none: unchanged

    // It is the target's declarations that decide: the source holds StartFrame, but a page has no
    // such property, so its map stays empty.
    const auto page = CTestObj::New(NDeclaredTags::Page());
    page->CopyPorpertyFrom(ip_StartFrame, source);  // not declared by a page
    EXPECT_TRUE(page->GetIntMap().empty());
}

TEST(LuObjPoints, HundredthsAndPositionsFromOne)
{
    const auto obj = CTestObj::New(DeclaredForTests());
    EXPECT_EQ(obj->GetPointFromList(), nullptr);
    // 0.125 and its hundredfold 12.5 are exact in binary, so this is a true tie: it goes to 13,
    // and the negative one to -13.
    obj->SetPointInList(0.125, -0.125, true);  // halves away from zero
    obj->SetPointInList(1.004, -2.005, false);
    // This is the object's own list and not a snapshot. The checks below read it again after
    // inserts and erases and expect to see the changes.
    auto* list = obj->GetPointFromList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->x, 13);
    EXPECT_EQ((*list)[0]->y, -13);
    EXPECT_TRUE((*list)[0]->flag);
    EXPECT_EQ((*list)[1]->x, 100);
    EXPECT_EQ((*list)[1]->y, -201);
    EXPECT_FALSE((*list)[1]->flag);

    // Insert positions run from 1 to the current count, so with two points both 3 and 0 are
    // ignored. Appending is left to SetPointInList.
    obj->InsertPointInList(9, 9, 3, true);  // count + 1: cannot append
    obj->InsertPointInList(9, 9, 0, true);
    EXPECT_EQ(list->size(), 2u);
    // Position 2 is taken by the new point, and the old second point, with x 100, moves to
    // position 3.
    obj->InsertPointInList(5, 6, 2, true);  // before the second point
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(obj->GetOnePointFromList(2)->x, 500);
    EXPECT_EQ(obj->GetOnePointFromList(3)->x, 100);
    EXPECT_EQ(obj->GetOnePointFromList(0), nullptr);
    EXPECT_EQ(obj->GetOnePointFromList(4), nullptr);
    EXPECT_EQ(obj->GetOnePointFromList(-1), nullptr);

    // With three points, 0 and 4 lie just outside the valid positions and erase nothing.
    obj->ErasePointInList(0);
    obj->ErasePointInList(4);
    EXPECT_EQ(list->size(), 3u);
    obj->ErasePointInList(1);
    EXPECT_EQ(obj->GetOnePointFromList(1)->x, 500);

    // The receiving list starts with a point of its own. Ending with two shows that CopyPointList
    // replaces the contents and does not append.
    CLuObjTypes::point_list_t copy{std::make_shared<ListPoint>()};
    obj->CopyPointList(&copy);
    ASSERT_EQ(copy.size(), 2u);
    // The points themselves are duplicated; sharing the pointers would let an edit of one list
    // change the other.
    EXPECT_NE(copy[0], (*list)[0]);
    EXPECT_EQ(copy[0]->x, 500);
    // Source and destination are the same list, so clearing the destination before reading would
    // lose both points.
    obj->CopyPointList(list);  // onto its own list
    EXPECT_EQ(obj->GetPointFromList()->size(), 2u);

    obj->ClearPointInList();
    // Once cleared, the object reports no list at all, not an empty one, so callers must test for
    // null before they use the result.
    EXPECT_EQ(obj->GetPointFromList(), nullptr);
}

TEST(LuObjPoints, BezierNodesInHundredths)
{
    const auto obj = CTestObj::New(DeclaredForTests());
    EXPECT_EQ(obj->GetBezierPoints(), nullptr);
    // Coordinates are rounded to hundredths as in the point list: -3.333 becomes -333. The last
    // argument is the node's code, stored unchanged.
    obj->SetBezierPoints(CPointF(0.125, -0.125), true, CPointF(1, 2), false, CPointF(-3.333, 4), true, 1);
    auto node = obj->GetOneBezierPoint(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->p1.x, 13);
    EXPECT_EQ(node->p1.y, -13);
    EXPECT_TRUE(node->p1.flag);
    EXPECT_EQ(node->p2.x, 100);
    EXPECT_FALSE(node->p2.flag);
    EXPECT_EQ(node->p3.x, -333);
    EXPECT_EQ(node->code, 1);

    const CPointF o;
    // Unlike InsertPointInList, a position one past the end is accepted. The list goes from one
    // node to two here, and the next insert puts a third in front, so the x values of p2 read 500,
    // 100, 700. Position 5 is then past count + 1, which is 4.
    obj->InsertBezierPoint(o, true, CPointF(7, 7), true, o, true, 2, 2);  // count + 1 appends
    obj->InsertBezierPoint(o, true, CPointF(5, 5), true, o, true, 1, 0);  // at the front
    obj->InsertBezierPoint(o, true, o, true, o, true, 5, 0);              // beyond: nothing
    obj->InsertBezierPoint(o, true, o, true, o, true, 0, 0);
    ASSERT_EQ(obj->GetBezierPoints()->size(), 3u);
    EXPECT_EQ(obj->GetOneBezierPoint(1)->p2.x, 500);
    EXPECT_EQ(obj->GetOneBezierPoint(3)->p2.x, 700);
    EXPECT_EQ(obj->GetOneBezierPoint(3)->code, 2);
    EXPECT_EQ(obj->GetOneBezierPoint(4), nullptr);
    EXPECT_EQ(obj->GetOneBezierPoint(0), nullptr);

    // Position 4 is past the three nodes and does nothing; position 1 removes the node with 500.
    // That leaves 100 and 700, the order the copy below must keep.
    obj->EraseBezierPoint(4);
    obj->EraseBezierPoint(1);
    EXPECT_EQ(obj->GetBezierPoints()->size(), 2u);

    CLuObjTypes::bezier_list_t copy;
    obj->CopyBezierPoints(&copy);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy[0], obj->GetOneBezierPoint(1));
    EXPECT_EQ(copy[0]->p2.x, 100);
    EXPECT_EQ(copy[1]->code, 2);

    obj->ClearBezierPoints();
    EXPECT_EQ(obj->GetBezierPoints(), nullptr);

    // A new node starts with its three flags set and the code 0.
    BezierPoint fresh;
    EXPECT_TRUE(fresh.p1.flag && fresh.p2.flag && fresh.p3.flag);
    EXPECT_EQ(fresh.code, 0);
    fresh.p2.SetPt(CPointF(1.234, -5), false);  // as given, not in hundredths
    EXPECT_EQ(fresh.p2.x, 1.234);
    EXPECT_FALSE(fresh.p2.flag);
}

TEST(LuObjCopy, DeepCopiesShareNothing)
{
    const auto source = CTestObj::New(DeclaredForTests());
    source->Set(ip_Title, "orig");
    source->Set(ip_StartFrame, 5);
    source->Set(ip_OrgSizeF_X, 12.5);
    source->Set(ip_BinaryData, "\x01\x02", 2);
    source->SetPointInList(1, 2, true);
    source->SetBezierPoints(CPointF(1, 1), true, CPointF(2, 2), false, CPointF(3, 3), true, 1);

    const auto copy = LuCreateCopy(source);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    // The copy must refer to itself. A self reference taken over from the source would make
    // SmartThis hand out the wrong object.
    EXPECT_EQ(copy->SmartThis(), std::static_pointer_cast<ILuObj>(copy));
    EXPECT_EQ(copy->GetIntMap(), source->GetIntMap());
    EXPECT_EQ(copy->GetByteMap(), source->GetByteMap());
    // Equal values would also result from shared points, so the pointers are compared to show that
    // the copy has its own.
    EXPECT_NE(copy->GetOnePointFromList(1), source->GetOnePointFromList(1));
    EXPECT_NE(copy->GetOneBezierPoint(1), source->GetOneBezierPoint(1));
    EXPECT_EQ(copy->GetOneBezierPoint(1)->p2.x, 200);

    // Both objects are changed after the copy, including a point and a node edited in place
    // through their pointers. Anything still shared would show up on the other side.
    source->Set(ip_Title, "changed");
    source->Set(ip_StartFrame, 6);
    source->GetOnePointFromList(1)->x = 999;
    source->GetOneBezierPoint(1)->code = 7;
    copy->Set(ip_OrgSizeF_X, 1.5);
    EXPECT_EQ(copy->Get(ip_Title), "orig");
    EXPECT_EQ(copy->Get(ip_StartFrame), 5);
    EXPECT_EQ(copy->GetOnePointFromList(1)->x, 100);
    EXPECT_EQ(copy->GetOneBezierPoint(1)->code, 1);
    EXPECT_EQ(source->Get(ip_OrgSizeF_X), 12.5);

    // Copying onto an object drops what it held.
    const auto target = CTestObj::New(DeclaredForTests());
    target->Set(ip_LifeTime, 9);
    // Two points go in and the source has one, so a size of 1 afterwards shows that the lists are
    // replaced and not joined.
    target->SetPointInList(5, 5, true);
    target->SetPointInList(6, 6, true);
    source->CopyMapsTo(target);
    EXPECT_FALSE(target->IsStored(ip_LifeTime));
    EXPECT_EQ(target->GetPointFromList()->size(), 1u);
    // Only the contents are taken over; the target still refers to itself.
    EXPECT_EQ(target->SmartThis(), std::static_pointer_cast<ILuObj>(target));
}

TEST(LuObjBasics, SelfTagsAndAccess)
{
    const auto obj = CTestObj::New(NDeclaredTags::Page());
    EXPECT_EQ(obj->SmartThis().get(), static_cast<ILuObj*>(obj.get()));
    // An object on the stack has no owner to share, and SmartThis then answers with null instead
    // of throwing.
    CTestObj loose(NDeclaredTags::Page());  // not held by a shared pointer
    EXPECT_EQ(loose.SmartThis(), nullptr);

    std::set<int> ids{1, 2, 3};
    // GetTags replaces the contents of the set: the 1, 2 and 3 put in beforehand must be gone.
    obj->GetTags(&ids);
    EXPECT_EQ(ids, NDeclaredTags::Page());
    ids.clear();
    obj->GetUITags(&ids);
    EXPECT_EQ(ids, NDeclaredTags::Page());
    EXPECT_EQ(obj->TagAccess(ip_Title.Id()), ILuObj::ta_Read | ILuObj::ta_Write);
}

// The store's maps against a standard map through the same edits: one entry kept in place,
// growing from it, erasing back to it and to nothing, copies and moves at every step.
TEST(LuObjMaps, IdMapsAgreeWithAStandardMapThroughInsertsErasesAndCopies)
{
    struct SStep {
        bool erase;
        int id;
    };
    // 7 is written twice and erased, which empties the map. Five ids then arrive out of order and
    // are erased down to 5 alone. Erasing the absent 4 must leave that entry standing before 5
    // goes too. The end goes from two entries back to one, with a negative id among them.
    const std::vector<SStep> steps = {{false, 7}, {false, 7}, {true, 7},   {false, 9},  {false, 3}, {false, 12},
                                      {false, 1}, {false, 5}, {true, 3},   {true, 12},  {true, 1},  {true, 9},
                                      {true, 4},  {true, 5},  {false, -2}, {false, 40}, {true, 40}};
    CLuObjTypes::int_map_t ints;
    CLuObjTypes::byte_map_t bytes;
    std::map<int, int> expected;
    int value = 100;
    for (const SStep& step : steps) {
        if (step.erase) {
            // The returned counts are compared as well: 1 for an id that was present, 0 for the
            // absent 4.
            EXPECT_EQ(expected.erase(step.id), ints.erase(step.id));
            bytes.erase(step.id);
        } else {
            // The value rises with every insert, so the second write to 7 stores 102 over 101. A
            // map that kept the old value or added a second entry would be caught.
            expected[step.id] = ints[step.id] = ++value;
            bytes[step.id].set(&value, sizeof value);
        }
        const CLuObjTypes::int_map_t copy(ints);
        // Moves out of a temporary copy, so the map under test keeps its contents for the next
        // step.
        CLuObjTypes::int_map_t moved(std::move(CLuObjTypes::int_map_t(copy)));
        // Giving up spare capacity must leave the entries as they are; the comparison below covers
        // that too.
        moved.shrink_to_fit();
        for (const auto* map : std::initializer_list<const CLuObjTypes::int_map_t*>{&ints, &copy, &moved}) {
            // The size is asserted first because std::equal takes its length from the expected
            // range alone and would read past the end of a shorter map. Comparing in step also
            // requires the entries to come in ascending order of id.
            ASSERT_EQ(expected.size(), map->size());
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), map->begin(), [](const auto& a, const auto& b) {
                return a.first == b.first && a.second == b.second;
            }));
        }
        EXPECT_EQ(ints, moved);
        ASSERT_EQ(expected.size(), bytes.size());
        for (const auto& [id, v] : expected)
            EXPECT_EQ(0, std::memcmp(bytes.at(id).data(), &v, sizeof v)) << id;
    }
}
