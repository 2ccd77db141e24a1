// Items, pages and texts on the real clipboard: each kind pastes only from its own format, any
// number of times, and foreign or missing bytes give no data.

#include "model/clipboard/LuDataObjects.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuMoveUnit.h"
#include "model/owners/LuPage.h"
#include "model/items/LuShapeItems.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"
#include "toolbox/ClipboardUtils.h"

#include <gtest/gtest.h>
#include <vector>

using luwx::CClipboardLocker;

namespace {

class LuDataObjectsClipboard : public quillo_test::CClipboardGuiTest {
protected:
    // Places a data object on the clipboard, as copy does.
    static void Put(wxDataObject* data)
    {
        CClipboardLocker locker;
        ASSERT_TRUE(locker.IsOpen());
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    }

    // Bytes of anyone's making under the item format's name.
    static void PutForeign(const void* bytes, size_t length)
    {
        auto* foreign = new wxCustomDataObject(CLuDataObject_Item().GetPreferredFormat());
        foreign->SetData(length, bytes);
        Put(foreign);
    }

    // Which kinds the clipboard yields, tried in the order paste tries them.
    struct Found {
        bool effect, item, page, library;
    };
    static Found Read()
    {
        CClipboardLocker locker;
        EXPECT_TRUE(locker.IsOpen());
        return {static_cast<bool>(CLuDataObject_Effect(*wxTheClipboard)),
                static_cast<bool>(CLuDataObject_Item(*wxTheClipboard)),
                static_cast<bool>(CLuDataObject_Page(*wxTheClipboard)),
                static_cast<bool>(CLuDataObject_Library(*wxTheClipboard))};
    }
};

}  // namespace

TEST_F(LuDataObjectsClipboard, ItemsPasteAnyNumberOfTimesAfterTheOriginalsAreGone)
{
    {
        auto item = CLuRectItem::New();
        item->Set(NPropId::ip_Title, "Rectangle 7");
        Put(new CLuDataObject_Item(std::make_shared<LuObjVector>(LuObjVector{item})));
    }  // the original is deleted

    for (int paste = 0; paste < 2; ++paste) {
        CClipboardLocker locker;
        ASSERT_TRUE(locker.IsOpen());
        CLuDataObject_Item data(*wxTheClipboard);
        ASSERT_TRUE(data);
        const auto objects = data.Detach();
        ASSERT_EQ(objects->size(), 1u);
        ASSERT_TRUE(std::dynamic_pointer_cast<CLuRectItem>(objects->front()));
        EXPECT_EQ(objects->front()->Get(NPropId::ip_Title), "Rectangle 7");
    }
    const Found found = Read();
    EXPECT_FALSE(found.effect);
    EXPECT_TRUE(found.item);
    EXPECT_FALSE(found.page);
    EXPECT_FALSE(found.library);
}

TEST_F(LuDataObjectsClipboard, EachKindFindsOnlyItsOwnFormat)
{
    Put(new CLuDataObject_Page(std::make_shared<LuObjVector>(LuObjVector{CLuPage::New()})));
    Found found = Read();
    EXPECT_TRUE(found.page);
    EXPECT_FALSE(found.effect || found.item || found.library);

    Put(new CLuDataObject_Effect(std::make_shared<LuObjVector>(LuObjVector{CLuMoveUnit::New()})));
    found = Read();
    EXPECT_TRUE(found.effect);
    EXPECT_FALSE(found.item || found.page || found.library);

    // A drawing pad travels as a library symbol.
    Put(new CLuDataObject_Library(std::make_shared<LuObjVector>(LuObjVector{CLuDrawingPad::New()})));
    found = Read();
    EXPECT_TRUE(found.library);
    EXPECT_FALSE(found.effect || found.item || found.page);

    // An empty list of items is still a valid item content.
    Put(new CLuDataObject_Item(std::make_shared<LuObjVector>()));
    EXPECT_TRUE(Read().item);
}

TEST_F(LuDataObjectsClipboard, ForeignBytesUnderOurFormatNameAreNoData)
{
    // Park real objects first, so that a wrongly accepted payload would have something to find.
    {
        CLuDataObject_Item parked(std::make_shared<LuObjVector>(LuObjVector{CLuRectItem::New()}));
        std::vector<unsigned char> bytes(parked.GetDataSize(parked.GetPreferredFormat()));
        ASSERT_TRUE(parked.GetDataHere(parked.GetPreferredFormat(), bytes.data()));
    }
    int elsewhere = 0;
    const void* otherAddress = &elsewhere;
    const std::vector<unsigned char> garbage(64, 0x5A);
    const unsigned char shortPayload[3] = {1, 2, 3};

    PutForeign(&otherAddress, sizeof otherAddress);
    EXPECT_FALSE(Read().item);
    PutForeign(garbage.data(), sizeof(void*));
    EXPECT_FALSE(Read().item);
    PutForeign(garbage.data(), garbage.size());
    EXPECT_FALSE(Read().item);
    PutForeign(shortPayload, sizeof shortPayload);
    EXPECT_FALSE(Read().item);

    // The same route with our own holder's address does deliver: the refusals above come from
    // the bytes, not from the way they were put.
    const void* holder = CLuDataObject_Common::HolderAddress();
    PutForeign(&holder, sizeof holder);
    EXPECT_TRUE(Read().item);
}

TEST_F(LuDataObjectsClipboard, TextOrAClosedClipboardYieldsNothing)
{
    Put(new wxTextDataObject("zorvel_item"));
    const Found found = Read();
    EXPECT_FALSE(found.effect || found.item || found.page || found.library);

    Put(new CLuDataObject_Item(std::make_shared<LuObjVector>()));
    ASSERT_FALSE(wxTheClipboard->IsOpened());
    EXPECT_FALSE(CLuDataObject_Item(*wxTheClipboard));
}
