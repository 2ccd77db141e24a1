#pragma once
// Every menu of the program, assembled from one table of menu items: the two menu bars (the
// hidden parent frame's and the document window's) and the pop-up menus of the panes and the
// stage. The menus carry only ids, labels with their shortcuts, help texts and kinds; the
// commands are handled wherever the ids are routed.

#include <wx/menu.h>
#include <wx/string.h>

namespace NMenuCreator {

class CMenuAssembler;

// One menu entry. A title item (id -1, no help) names a menu or a submenu.
class CItem {
public:
    // A command entry; a null help is stored as the empty text.
    CItem(int id, const wchar_t* label, const wchar_t* help);
    // A title item.
    explicit CItem(const wchar_t* label);

    // A new menu titled with this item's label, holding the argument item.
    CMenuAssembler operator()(const CItem& item) const;
    // A new menu titled with this item's label, holding the argument's menu as a submenu.
    CMenuAssembler operator()(const CMenuAssembler& submenu) const;
    // A new menu titled with this item's label, starting with a separator.
    CMenuAssembler operator()() const;

    // A copy of kind normal, check or radio; any other kind gives an unchanged copy.
    CItem operator+(wxItemKind kind) const;

    int GetId() const { return m_id; }
    const wxString& GetLabel() const { return m_label; }
    const wxString& GetHelp() const { return m_help; }
    wxItemKind GetKind() const { return m_kind; }

    // Appends this entry to the menu with its id, label, help and kind.
    void AppendTo(wxMenu* menu) const;

private:
    int m_id;
    wxString m_label;
    wxString m_help;
    wxItemKind m_kind = wxITEM_NORMAL;
};

// A menu under construction. Copies share the one menu; whatever the menu is finally appended
// to (a bar, or a parent menu as its submenu) owns it.
class CMenuAssembler {
public:
    explicit CMenuAssembler(const wxString& title);

    CMenuAssembler operator()(const CItem& item) const;
    CMenuAssembler operator()() const;
    CMenuAssembler operator()(const CMenuAssembler& submenu) const;

    // Appends this menu to the parent as a submenu entry: any id, the title, no help.
    void Append(wxMenu* parent) const;

    const wxString& GetTitle() const { return m_title; }
    wxMenu* GetMenu() const { return m_menu; }

private:
    wxString m_title;
    wxMenu* m_menu;
};

// The two menus of the hidden parent frame: File and Help.
void ParentFrame(wxMenuBar* bar);
// The eight menus of the document window: File, Edit, Library, Page, Items, View, Window
// (position 6, where the window list goes) and Help.
void MainFrame(wxMenuBar* bar);

// Pop-up menus, appended to the menu given.
void LibraryCanvas(wxMenu* menu);
void PageCanvas(wxMenu* menu);
void ItemCanvas(wxMenu* menu);
void ViewMagnifyDropButton(wxMenu* menu);
void ItemMainCanvasNoSelected(wxMenu* menu);
void ItemTLItemCanvasNoSelected(wxMenu* menu);
void AnimationObjectDropMenu(wxMenu* menu);

}  // namespace NMenuCreator
