#pragma once
// The document manager's recent-files list. The toolkit's list adds its entries at the end of
// each menu it is given; here they sit above the menu's Exit entry, followed by a separator of
// their own, as a File menu shows them. A menu without an Exit entry gets them at its end, after
// a separator, as the toolkit puts them.

#include <map>
#include <wx/filehistory.h>

class wxMenu;
class wxMenuItem;

class CRecentFiles : public wxFileHistory {
public:
    using wxFileHistory::wxFileHistory;

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    void RemoveMenu(wxMenu* menu) override;
    void AddFilesToMenu() override;
    void AddFilesToMenu(wxMenu* menu) override;

private:
    // Takes the entries out of the menu wherever the toolkit put them, with the separator that
    // came with them, and puts them back in their place.
    void PlaceEntries(wxMenu* menu);
    void PlaceEntriesInEveryMenu();

    std::map<wxMenu*, wxMenuItem*> m_separators;  // the separator that goes with the entries
};
