// Items > Add items of a real document window offers the two dynamic texts: each entry, chosen in
// the window's own menu bar, opens the dynamic-text dialog, and its OK adds an address item or a
// message item, showing its variable, to the current page.

#include "DocShellKit.h"
#include "SavedDocumentKit.h"
#include "app/MainFrame.h"
#include "model/items/LuDynamicTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "support/GuiTestKit.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/menu.h>
#include <wx/wfstream.h>

namespace dynamic_text_menu_test {

// The entry of the window's menu bar at the path of labels (as shown, without mnemonics or
// keys); null when there is none.
wxMenuItem* MenuEntry(wxMenuBar* bar, const wxString& menuTitle, const std::vector<wxString>& labels)
{
    const int index = bar ? bar->FindMenu(menuTitle) : wxNOT_FOUND;
    wxMenu* menu = index == wxNOT_FOUND ? nullptr : bar->GetMenu(size_t(index));
    wxMenuItem* found = nullptr;
    for (const wxString& label : labels) {
        if (!menu)
            return nullptr;
        found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (!item->IsSeparator() && item->GetItemLabelText() == label)
                found = item;
        if (!found)
            return nullptr;
        menu = found->GetSubMenu();
    }
    return found;
}

// A page of a document of 640 x 480, empty.
class DynamicTextMenu : public shell_test::COpenedWindowTest {
protected:
    void WriteDocument(const std::string& path) override
    {
        CQuilloDocument empty;
        empty.GetDocRoot()->SetSize(luwx::geom::CSizeI(640, 480));
        wxFileOutputStream out(wxString::FromUTF8(path));
        empty.WriteRoot(out);
    }
};

struct SEntry {
    const char* label;
    int kind;              // ip_DynVarType
    const char* variable;  // ip_DynVarName
};

TEST_F(DynamicTextMenu, AddItemsOffersTheAddressAndTheMessageItemAndEachAddsItsKindToThePage)
{
    const SEntry entries[] = {{"Address Item...", 1, "_atena"}, {"Message Item...", 2, "_message"}};
    const auto page = doc->GetDocRoot()->GetPageAt(0);
    ASSERT_EQ(page->GetItemCount(), 0);
    for (const SEntry& entry : entries) {
        SCOPED_TRACE(entry.label);
        wxMenuItem* item = MenuEntry(frame->GetMenuBar(), "Items", {"Add items", entry.label});
        ASSERT_TRUE(item) << "Items > Add items > " << entry.label;
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(item->IsEnabled());
        const int before = page->GetItemCount();
        wxString dialogTitle;
        {
            quillo_test::CWhileModal ok([&](wxDialog* dialog) {
                dialogTitle = dialog->GetTitle();
                quillo_test::PressButton(dialog, wxID_OK);
            });
            // The menu item's own activation, as a click on it or Return on it sends it.
            gtk_menu_item_activate(GTK_MENU_ITEM(item->GetMenuItem()));
            ASSERT_TRUE(quillo_test::PumpEventsUntil([&] { return page->GetItemCount() == before + 1; }, 20000))
                << "the dialog's OK added no item; dialog: " << dialogTitle;
        }
        std::vector<std::shared_ptr<CLuDynamicTextItem>> ofKind;
        for (int i = 0; i < page->GetItemCount(); ++i)
            if (auto text = std::dynamic_pointer_cast<CLuDynamicTextItem>(page->GetItemAt(i)))
                if (text->Get(NPropId::ip_DynVarType) == entry.kind)
                    ofKind.push_back(text);
        ASSERT_EQ(ofKind.size(), 1u) << "one dynamic text of the kind";
        EXPECT_EQ(ofKind.front()->Get(NPropId::ip_DynVarName), entry.variable);
    }
}

}  // namespace dynamic_text_menu_test
