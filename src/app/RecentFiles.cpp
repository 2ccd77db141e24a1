// The recent-files list; see RecentFiles.h.

#include "app/RecentFiles.h"

#include <vector>
#include <wx/menu.h>

void CRecentFiles::AddFileToHistory(const wxString& file)
{
    wxFileHistory::AddFileToHistory(file);
    PlaceEntriesInEveryMenu();
}

void CRecentFiles::RemoveFileFromHistory(size_t i)
{
    wxFileHistory::RemoveFileFromHistory(i);
    PlaceEntriesInEveryMenu();
}

void CRecentFiles::RemoveMenu(wxMenu* menu)
{
    // The map is keyed by the menu's address, so a record left behind could be taken for a later
    // menu at the same address.
    m_separators.erase(menu);
    wxFileHistory::RemoveMenu(menu);
}

void CRecentFiles::AddFilesToMenu()
{
    wxFileHistory::AddFilesToMenu();
    PlaceEntriesInEveryMenu();
}

void CRecentFiles::AddFilesToMenu(wxMenu* menu)
{
    wxFileHistory::AddFilesToMenu(menu);
    if (menu)
        PlaceEntries(menu);
}

void CRecentFiles::PlaceEntriesInEveryMenu()
{
    for (auto node = GetMenus().GetFirst(); node; node = node->GetNext())
        PlaceEntries(static_cast<wxMenu*>(node->GetData()));
}

void CRecentFiles::PlaceEntries(wxMenu* menu)
{
    // Remove detaches an entry without deleting it, so the same items go back in below, in history
    // order. Placing twice in a row gives the same menu.
    std::vector<wxMenuItem*> entries;
    for (size_t i = 0; i < GetCount(); ++i)
        if (wxMenuItem* entry = menu->FindChildItem(GetBaseId() + static_cast<int>(i)))
            entries.push_back(menu->Remove(entry));
    // The toolkit deletes a separator at the end of a menu when the last entry goes: the one
    // kept here may be gone already.
    if (const auto own = m_separators.find(menu); own != m_separators.end()) {
        // Looks for the pointer in the menu's list without following it, since the separator may
        // already be deleted.
        if (menu->GetMenuItems().Find(own->second))
            menu->Destroy(own->second);
        m_separators.erase(own);
    }
    // The separator the toolkit put at the end before the entries it added.
    while (menu->GetMenuItemCount() > 0) {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (!last->IsSeparator())
            break;
        menu->Destroy(last);
    }
    if (entries.empty())
        return;

    // A value still equal to the item count means there is no Exit entry. With Open, Save, a
    // separator, Exit and two files it becomes 3: the files go in at 3 and 4, the new separator at
    // 5, and Exit ends up at 6.
    size_t at = menu->GetMenuItemCount();
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->FindItemByPosition(i)->GetId() == wxID_EXIT)
            at = i;
    // A menu that is otherwise empty gets the entries without a separator in front.
    if (at == menu->GetMenuItemCount()) {
        if (at > 0)
            m_separators[menu] = menu->AppendSeparator();
        for (wxMenuItem* entry : entries)
            menu->Append(entry);
        return;
    }
    for (wxMenuItem* entry : entries)
        menu->Insert(at++, entry);
    m_separators[menu] = menu->InsertSeparator(at);
}
