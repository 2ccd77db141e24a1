// The data objects that carry copied model objects: fixed format names per instance and kind,
// buried deep copies detached from the originals, and the holder that brings them back.

#include "model/units/LuAlphaUnit.h"
#include "model/clipboard/LuDataObjects.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuMoveUnit.h"
#include "model/owners/LuPage.h"
#include "model/units/LuSfxUnit.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "TestObjects.h"
#include "toolbox/UniqId.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace lu_data_objects_test {

namespace {

std::shared_ptr<LuObjVector> List(std::initializer_list<std::shared_ptr<ILuObj>> objects)
{
    return std::make_shared<LuObjVector>(objects);
}

// An item that counts how often it was buried; its copies start again from nought.
class CBuryCountingItem : public quillo_test::CTestItem {
public:
    static std::shared_ptr<CBuryCountingItem> New() { return LuNew<CBuryCountingItem>(); }
    std::shared_ptr<CLuObj> VNew() const override { return New(); }
    void Bury() override { ++buried; }
    int buried = 0;
};

struct Kind {
    const char* formatName;
    std::function<std::unique_ptr<CLuDataObject_Common>(const std::shared_ptr<LuObjVector>&)> make;
};

const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"zorvel_item", [](const auto& o) { return std::make_unique<CLuDataObject_Item>(o); }},
        {"zorvel_page", [](const auto& o) { return std::make_unique<CLuDataObject_Page>(o); }},
        {"zorvel_effect", [](const auto& o) { return std::make_unique<CLuDataObject_Effect>(o); }},
        {"zorvel_clip", [](const auto& o) { return std::make_unique<CLuDataObject_Library>(o); }},
    };
    return kinds;
}

// What GetDataHere hands the clipboard: the address bytes of the holder.
std::vector<unsigned char> DataOf(const CLuDataObject_Common& data)
{
    const wxDataFormat format = data.GetPreferredFormat();
    std::vector<unsigned char> bytes(data.GetDataSize(format), 0xEE);
    EXPECT_TRUE(data.GetDataHere(format, bytes.data()));
    return bytes;
}

}  // namespace

TEST(LuDataObjects, FormatIdsNameTheInstanceAndTheKindAndStayFixed)
{
    std::set<wxString> ids;
    for (const Kind& kind : Kinds()) {
        const auto data = kind.make(List({}));
        const wxString expected = luwx::GetUniqId() + "[" + kind.formatName + "]";
        EXPECT_EQ(wxString(data->FormatId()), expected);
        EXPECT_EQ(data->FormatName(), kind.formatName);
        // One buffer per class: later objects and calls return the same text at the same place.
        EXPECT_EQ(kind.make(nullptr)->FormatId(), data->FormatId());
        ids.insert(data->FormatId());

        EXPECT_EQ(data->GetFormatCount(wxDataObject::Get), 1u);
        EXPECT_EQ(data->GetFormatCount(wxDataObject::Set), 1u);
        wxDataFormat all[1];
        data->GetAllFormats(all, wxDataObject::Set);
        EXPECT_EQ(all[0].GetId(), expected);
        EXPECT_EQ(data->GetPreferredFormat().GetId(), expected);
        // The payload is an address, as wide as this platform's addresses.
        EXPECT_EQ(data->GetDataSize(data->GetPreferredFormat()), sizeof(void*));
        EXPECT_EQ(data->GetDataSize(wxDataFormat(wxDF_UNICODETEXT)), 0u);
    }
    EXPECT_EQ(ids.size(), 4u);
    // A UUID: 36 characters with dashes, made once.
    EXPECT_EQ(luwx::GetUniqId().length(), 36u);
    EXPECT_EQ(luwx::GetUniqId(), luwx::GetUniqId());
    InitDataObjectFormatIds();
    EXPECT_EQ(wxString(CLuDataObject_Item().FormatId()), luwx::GetUniqId() + "[zorvel_item]");
}

TEST(LuDataObjects, EachKindAcceptsOnlyItsOwnObjects)
{
    const std::shared_ptr<ILuObj> item = CLuRectItem::New(), page = CLuPage::New(), move = CLuMoveUnit::New(),
                                  alpha = CLuAlphaUnit::New(), sfx = CLuSfxUnit::New(), clip = CLuMovieClip::New(),
                                  pad = CLuDrawingPad::New(), folder = CLuFolder::New();
    struct Case {
        std::shared_ptr<ILuObj> obj;
        bool item, page, effect, library;
    };
    const Case cases[] = {
        {item, true, false, false, false},  {page, false, true, false, false},    {move, false, false, true, false},
        {alpha, false, false, true, false}, {sfx, false, false, true, false},     {clip, false, false, false, true},
        {pad, false, false, false, true},   {folder, false, false, false, false},
    };
    for (const Case& c : cases) {
        const bool expected[] = {c.item, c.page, c.effect, c.library};
        for (size_t k = 0; k < Kinds().size(); ++k) {
            SCOPED_TRACE(Kinds()[k].formatName);
            SCOPED_TRACE(c.obj->GetTypeId());
            const auto data = Kinds()[k].make(List({c.obj}));
            EXPECT_EQ(data->IsAcceptable(c.obj), expected[k]);
            EXPECT_EQ(static_cast<bool>(*data), expected[k]);
        }
    }
    // One object of the wrong class spoils the whole list.
    EXPECT_FALSE(CLuDataObject_Item(List({item, page, item})));
    EXPECT_TRUE(CLuDataObject_Effect(List({move, alpha, sfx})));
    // An empty list is a valid (empty) content; no list at all is none.
    EXPECT_TRUE(CLuDataObject_Item(List({})));
    EXPECT_FALSE(CLuDataObject_Item(nullptr));
    EXPECT_FALSE(CLuDataObject_Item());
}

TEST(LuDataObjects, CarriesBuriedDeepCopiesDetachedFromTheOriginals)
{
    auto original = CBuryCountingItem::New();
    original->Set(NPropId::ip_Title, "Star");
    CLuDataObject_Item data(List({original}));
    original->Set(NPropId::ip_Title, "Changed");

    ASSERT_TRUE(data.Objects());
    ASSERT_EQ(data.Objects()->size(), 1u);
    auto copy = std::dynamic_pointer_cast<CBuryCountingItem>(data.Objects()->front());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->Get(NPropId::ip_Title), "Star");
    EXPECT_EQ(copy->buried, 1);
    EXPECT_EQ(original->buried, 0);

    // Detach hands the copies over and leaves nothing behind.
    const auto taken = data.Detach();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->front(), copy);
    EXPECT_FALSE(data.Objects());
    EXPECT_FALSE(data);
}

TEST(LuDataObjects, OnlyOurOwnHolderAddressBringsTheObjectsBack)
{
    const auto item = CLuRectItem::New();
    CLuDataObject_Item source(List({item}));
    const std::vector<unsigned char> bytes = DataOf(source);
    ASSERT_EQ(bytes.size(), sizeof(void*));
    const void* address = nullptr;
    std::memcpy(&address, bytes.data(), sizeof address);
    EXPECT_EQ(address, CLuDataObject_Common::HolderAddress());

    CLuDataObject_Item target;
    const wxDataFormat format = target.GetPreferredFormat();
    ASSERT_TRUE(target.SetData(format, bytes.size(), bytes.data()));
    EXPECT_TRUE(target);
    EXPECT_EQ(target.Objects(), source.Objects());  // shares the parked copies, twice if asked
    CLuDataObject_Item again;
    ASSERT_TRUE(again.SetData(format, bytes.size(), bytes.data()));
    EXPECT_EQ(again.Objects(), source.Objects());

    // Foreign or short bytes under our format are no data, and drop what the object held.
    int elsewhere = 0;
    const void* foreign = &elsewhere;
    unsigned char foreignBytes[sizeof(void*)];
    std::memcpy(foreignBytes, &foreign, sizeof foreign);
    const std::vector<unsigned char> garbage(sizeof(void*), 0xAB);
    struct Bad {
        const char* what;
        const void* buf;
        size_t len;
    };
    const Bad bad[] = {
        {"another address", foreignBytes, sizeof foreignBytes},
        {"garbage", garbage.data(), garbage.size()},
        {"three bytes", bytes.data(), 3},
        {"one byte short", bytes.data(), bytes.size() - 1},
        {"null buffer", nullptr, bytes.size()},
        {"empty", bytes.data(), 0},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        CLuDataObject_Item victim(List({item}));
        ASSERT_TRUE(victim);
        EXPECT_FALSE(victim.SetData(format, b.len, b.buf));
        EXPECT_FALSE(victim.Objects());
        EXPECT_FALSE(victim);
    }

    // Another kind's format changes nothing.
    CLuDataObject_Item kept(List({item}));
    const auto before = kept.Objects();
    EXPECT_FALSE(kept.SetData(CLuDataObject_Page().GetPreferredFormat(), bytes.size(), bytes.data()));
    EXPECT_EQ(kept.Objects(), before);
}

TEST(LuDataObjects, GetDataHereWritesOnlyForItsFormatAndABuffer)
{
    CLuDataObject_Page data(List({CLuPage::New()}));
    std::vector<unsigned char> bytes(sizeof(void*), 0xEE);
    EXPECT_FALSE(data.GetDataHere(CLuDataObject_Item().GetPreferredFormat(), bytes.data()));
    EXPECT_FALSE(data.GetDataHere(wxDataFormat(wxDF_UNICODETEXT), bytes.data()));
    EXPECT_EQ(bytes, std::vector<unsigned char>(sizeof(void*), 0xEE));
    EXPECT_FALSE(data.GetDataHere(data.GetPreferredFormat(), nullptr));
}

TEST(LuDataObjects, TheHolderKeepsOnlyTheMostRecentObjectsWhateverTheirKind)
{
    CLuDataObject_Item items(List({CLuRectItem::New()}));
    CLuDataObject_Page pages(List({CLuPage::New(), CLuPage::New()}));
    const auto itemBytes = DataOf(items);
    const auto pageBytes = DataOf(pages);
    EXPECT_EQ(itemBytes, pageBytes);  // the same holder for every kind

    // The item object now receives the pages: it takes them but does not accept them.
    CLuDataObject_Item pastedItems;
    ASSERT_TRUE(pastedItems.SetData(pastedItems.GetPreferredFormat(), itemBytes.size(), itemBytes.data()));
    EXPECT_EQ(pastedItems.Objects(), pages.Objects());
    EXPECT_FALSE(pastedItems);
    CLuDataObject_Page pastedPages;
    ASSERT_TRUE(pastedPages.SetData(pastedPages.GetPreferredFormat(), pageBytes.size(), pageBytes.data()));
    EXPECT_TRUE(pastedPages);
    EXPECT_EQ(pastedPages.Objects()->size(), 2u);
}

}  // namespace lu_data_objects_test
