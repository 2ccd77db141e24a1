/*
 * Builds the program's menu bars and pop-up menus from one table of constant entries. Calling a
 * heading entry with other entries starts a menu, and each further call in the chain adds an
 * entry, a separator (empty brackets) or a submenu. Finished menus are hung on a menu bar or a
 * parent menu, which owns them from then on. The pop-up functions mostly skip the chain and append
 * table entries straight to a menu the caller passes in. The table entries are never changed, so
 * one entry can appear in several menus under the same id, and a command has the same id wherever
 * it is picked.
 */
#include "widgets/MenuCreator.h"

#include <functional>
#include <initializer_list>

namespace NMenuCreator {

// A null help text is stored as an empty one; the Change Overlay entries depend on this, as they
// pass nullptr.
CItem::CItem(int id, const wchar_t* label, const wchar_t* help)
    : m_id(id), m_label(label), m_help(help ? help : L"")
{
}

// A heading: only its label matters, as the title of the menu that a call on it starts. The id -1
// is a filler, since headings are not appended as entries themselves.
CItem::CItem(const wchar_t* label) : m_id(-1), m_label(label) {}

// Every call on a heading makes a new assembler with a new menu, so the same heading can serve
// several bars. miFile, for example, starts a File menu in both ParentFrame and MainFrame.
CMenuAssembler CItem::operator()(const CItem& item) const
{
    return CMenuAssembler(m_label)(item);
}

// Lets a menu begin with a submenu, as Library does: miLibrary(miMovieClip(...)) first builds the
// Movie Clip menu, then starts Library with it as first entry.
CMenuAssembler CItem::operator()(const CMenuAssembler& submenu) const
{
    return CMenuAssembler(m_label)(submenu);
}

// Starts a menu whose first entry is a separator.
CMenuAssembler CItem::operator()() const
{
    return CMenuAssembler(m_label)();
}

// Gives a changed copy and leaves the table entry as it was. A menu that wants a check mark must
// therefore add the kind itself each time: miGridLine alone is still a plain entry after
// miGridLine + CHECK was used elsewhere.
CItem CItem::operator+(wxItemKind kind) const
{
    CItem copy(*this);
    // Another kind, such as wxITEM_SEPARATOR, is ignored and the copy keeps the kind it had.
    if (kind == wxITEM_NORMAL || kind == wxITEM_CHECK || kind == wxITEM_RADIO)
        copy.m_kind = kind;
    return copy;
}

// Makes a new menu entry on each call, so one CItem can be appended to any number of menus. The
// toolkit splits the label at the tab and takes the rest as the shortcut.
void CItem::AppendTo(wxMenu* menu) const
{
    menu->Append(m_id, m_label, m_help, m_kind);
}

// The menu is created here, but a bar or parent menu must take it over in the end. Copies of the
// assembler point to the same menu, so none of them may delete it when it goes out of scope.
CMenuAssembler::CMenuAssembler(const wxString& title) : m_title(title), m_menu(new wxMenu) {}

// Const although the menu grows: only the menu behind the pointer changes, not the assembler. The
// returned copy shares that menu, which is why a chain of calls fills one menu in the order
// written, and why a caller may also ignore the result, as MagnifySubmenu does.
CMenuAssembler CMenuAssembler::operator()(const CItem& item) const
{
    item.AppendTo(m_menu);
    return *this;
}

CMenuAssembler CMenuAssembler::operator()() const
{
    m_menu->AppendSeparator();
    return *this;
}

// Hands the submenu's menu over to this one. A menu can have only one parent, so an assembler may
// be used as a submenu once; a second place needs a newly built one.
CMenuAssembler CMenuAssembler::operator()(const CMenuAssembler& submenu) const
{
    submenu.Append(m_menu);
    return *this;
}

// The parent takes ownership, so a temporary assembler may vanish right after this call while its
// menu lives on. The entry gets no fixed id, because opening a submenu sends no command of its
// own.
void CMenuAssembler::Append(wxMenu* parent) const
{
    parent->Append(wxID_ANY, m_title, m_menu, wxEmptyString);
}

namespace {

const wxItemKind CHECK = wxITEM_CHECK;

// The item table. Shortcuts follow the tab in the label.
const CItem miFile(L"File");
// These constants are set up at run time, in the order written, before main begins. The menu
// functions must therefore not be called from the set-up of another file's globals, where the
// table might still be empty.
const CItem miNewDoc(8259, L"New Document...\tCtrl+N", L"Creat a new document");
const CItem miOpenDoc(5000, L"Open...\tCtrl+O", L"Open an existing document");
const CItem miSaveOverwrite(5003, L"Save\tCtrl+S", L"Save the active document");
const CItem miSaveAs(5004, L"Save As...", L"Save the active document under a new name");
const CItem miCloseDoc(5001, L"Close\tCtrl+W", L"Close the active document");
const CItem miDigiCamAlbum(8261, L"Photo Wizard...", L"Creat a new photo album or slide show for digital camera");
const CItem miLoadComponent(8260, L"Load Component...", L"Load pages or library items from a component file");
const CItem miDispStartup(8263, L"Show Startup Menu...", L"Show the startup menu");
const CItem miSwfPublish(8371, L"Publish...", L"Publish SWF");
const CItem miSwfConvert(8372, L"Export to video...", L"Export the animation as a video file");
const CItem miSwfPreview(8366, L"Preview entirely...\tF5", L"Preview SWF");
const CItem miBuildTags(8262, L"HTML Source...", L"Show the HTML tags that embed the published movie");
// The upload carries no shortcut: Ctrl+U belongs to Snap to Grid.
const CItem miSharvoUpload(8374, L"Upload To Sharvo...", L"Posting to the flash animation sharing site Sharvo");
const CItem miPreferences(5022, L"Preferences...", L"Change the application settings");
// Alt+F4 belongs to the window manager here.
const CItem miExitApp(5006, L"Exit Quillo3\tCtrl+Q", L"Quit the application");

const CItem miEdit(L"Edit");
// Undo, Redo, Cut, Copy, Paste and Delete are used by the Edit menu and by pop-ups alike, with the
// same ids, so one handler can serve both.
const CItem miEditUndo(5007, L"Undo\tCtrl+Z", L"Undo the last action");
const CItem miEditRedo(5008, L"Redo\tShift+Ctrl+Z", L"Redo the last undone action");
const CItem miEditCut(5031, L"Cut\tCtrl+X", L"Cut the selection and place it on the clipboard");
const CItem miEditCopy(5032, L"Copy\tCtrl+C", L"Copy the selection and place it on the clipboard");
const CItem miEditPaste(5033, L"Paste\tCtrl+V", L"Paste the contents of the clipboard");
const CItem miEditDelete(5038, L"Delete", L"Delete the selection");
const CItem miEditSelectAll(5037, L"Select All\tCtrl+A", L"Select all items of the page");
const CItem miGridLine(8249, L"Show Grid\tCtrl+I", L"Show or hide the grid");
const CItem miGridSnap(8395, L"Snap to Grid\tCtrl+U", L"Snap items to the grid");
const CItem miGridSetting(8396, L"Grid Display Settings...\tCtrl+Alt+I", L"Change the grid spacing and colour");

const CItem miLibrary(L"Library");
const CItem miMovieClip(L"Movie Clip");
const CItem miMovieClipNew(8269, L"New Movie Clip...", L"Add a new movie clip to the library");
const CItem miMovieClipPreview(8368, L"Preview...", L"Preview the selected movie clip");
const CItem miDrawingPad(L"Drawing Pad");
const CItem miDrawingNew(8271, L"New Drawing Pad...", L"Add a new drawing pad to the library");
const CItem miDrawingPreview(8369, L"Preview", L"Preview the selected drawing pad");
const CItem miFlipbook(L"Flip Animation");
const CItem miFlipbookNew(8273, L"New Flip Animation...", L"Add a new flip animation to the library");
const CItem miFlipbookPreview(8370, L"Preview", L"Preview the selected flip animation");
const CItem miLibrarySave(8276, L"Save as Component...", L"Save the selected library items as a component file");
// Library items, pages (8280) and the current selection (5038) each have a Delete entry of their
// own. Take care to pick the right one when composing a menu, since all three read the same to the
// user.
const CItem miLibraryDelete(8275, L"Delete", L"Delete the selected library items");

const CItem miPage(L"Page");
const CItem miPageGotoPrior(8286, L"Go to Previous Page\tPGUP", L"Go to the previous page");
const CItem miPageGotoNext(8285, L"Go to Next Page\tPGDN", L"Go to the next page");
const CItem miPageNew(8279, L"New Page", L"Add a new page");
const CItem miPageSave(8281, L"Save As Component...", L"Save the selected pages as a component file");
const CItem miSwfPagePreview(8367, L"Page Preview...\tShift+F5", L"Preview the page of SWF");
const CItem miPageDelete(8280, L"Delete", L"Delete the selected pages");
const CItem miPageMoveNext(8283, L"Replace with Next Page", L"Swap the selected page with the next page");
const CItem miPageMovePrior(8284, L"Replace with Previous Page", L"Swap the selected page with the previous page");
const CItem miPageEditScript(8288, L"Setting Page Action...", L"Set the actions of the selected page");
const CItem miPageDeleteBackground(8282, L"Remove Background", L"Remove the background picture of the page");

const CItem miItem(L"Items");
const CItem miItemNew(L"Add items");
const CItem miItemNewRect(8291, L"Rectangle", L"Add a rectangle");
const CItem miItemNewCircle(8292, L"Circle", L"Add a circle");
const CItem miItemNewRegPolygon(8293, L"Polygon", L"Add a regular polygon");
const CItem miItemNewStarPolygon(8294, L"Star", L"Add a star");
const CItem miItemNewLine(8295, L"Line", L"Add a straight line");
const CItem miItemNewPencil(8302, L"Pencil", L"Add a pencil line");
const CItem miItemNewPen(8303, L"Pen", L"Add a pen line");
const CItem miItemNewText(8298, L"Text...", L"Add a text");
const CItem miItemNewImage(8299, L"Image...", L"Add an image from a file");
const CItem miItemNewSound(8300, L"Sound...", L"Add a sound from a file");
const CItem miItemNewVideo(8301, L"Video...", L"Add a video from a file");
const CItem miDrawModeContinuous(8362, L"Draw Repeat", L"Keep the drawing tool after an item is drawn");
const CItem miItemPriority(L"Change Overlay");
// These entries have no help text; the constructor turns the null into an empty string.
const CItem miItemPriorityHead(8331, L"Bring to Front\tShift+Ctrl+UP", nullptr);
const CItem miItemPriorityFront(8332, L"Bring Forward\tCtrl+UP", nullptr);
const CItem miItemPriorityBack(8333, L"Bring Backward\tCtrl+DOWN", nullptr);
const CItem miItemPriorityTail(8334, L"Bring Back\tShift+Ctrl+DOWN", nullptr);
const CItem miItemPriorityInvert(8337, L"Invert Order", nullptr);
// Shares the label "Group" with miItemTie but is a different command: 8336 here sits in the Change
// Overlay submenu, 8307 there sits in the Items menu itself.
const CItem miItemPriorityContinuous(8336, L"Group", nullptr);
const CItem miItemDynamicEffect(8339, L"Add Animation", L"Apply an animation to the selected items");
const CItem miItemRestoreSize(8315, L"Restore to Original Size", L"Give the selected items their original size");
const CItem miItemPosition(L"Align Positions");
const CItem miItemPositionLeft(8318, L"Left End", L"Move items so their left ends are aligned");
const CItem miItemPositionHCenter(8319, L"Center (Horizontal)", L"Move items so centers of them are vertically aligned");
const CItem miItemPositionRight(8320, L"Right End", L"Move items so their right ends are aligned");
const CItem miItemPositionHCenterPage(8325, L"Center of the Page (Horizontal)",
                                      L"Aligns the items vertically along the center of the page");
const CItem miItemPositionHEqspace(8326, L"Equal Spacing (Horizontal)\tShift+Ctrl+E",
                                   L"Move items so they are spaced equally from left to right");
const CItem miItemPositionTop(8321, L"Top", L"Move items so their tops are aligned");
const CItem miItemPositionVCenter(8322, L"Center (Vertical)", L"Move items so centers of them are horizontally aligned");
const CItem miItemPositionBottom(8323, L"Bottom", L"Move items so their bottoms are aligned");
const CItem miItemPositionVCenterPage(8324, L"Center of the Page (Vertical)",
                                      L"Aligns the items horizontally along the center of the page");
// Shift+Ctrl+S is a different shortcut from the Ctrl+S of Save. A new entry needs a combination
// that no other entry of the same menu bar uses, or one of the two commands cannot be reached by
// key.
const CItem miItemPositionVEqspace(8327, L"Equal Spacing (Vertical)\tShift+Ctrl+S",
                                   L"Move items so they are spaced equally from top to bottom");
const CItem miItemTie(8307, L"Group\tCtrl+G", L"Group the selected items");
const CItem miItemUntie(8308, L"Ungroup\tCtrl+Shift+G", L"Ungroup the selected group");
const CItem miItemMakeMask(8310, L"Mask", L"Make the selected item a mask");
const CItem miItemEditText(8312, L"Edit text string", L"Edit the text of the selected item");
const CItem miItemEditScript(8311, L"Setting Item Action...", L"Set the actions of the selected item");

const CItem miView(L"View");
const CItem miViewPanes(L"Panel");
const CItem miViewPanesTool(8217, L"Material\tCtrl+E", L"Show or hide the material panel");
const CItem miViewPanesTimeline(8222, L"Timeline\tCtrl+R", L"Show or hide the timeline");
const CItem miViewPanesPages(8221, L"Page\tCtrl+D", L"Show or hide the page panel");
const CItem miViewPanesInfomation(8223, L"Property & Library\tCtrl+T", L"Show or hide the property and library panels");
const CItem miViewToolbar(8226, L"Toolbar", L"Show or hide the toolbar");
const CItem miViewStatusbar(8227, L"Status Bar", L"Show or hide the status bar");
const CItem miViewMagnify(L"Zoom In/Out the Editing window");
// Plus and minus also serve as joining signs in a shortcut; the last character is the key itself,
// so "Ctrl+-" is Control with minus and "Ctrl++" below is Control with plus.
const CItem miViewZoomOut(8238, L"Zoom Out\tCtrl+-", L"View stage while zoomed-out");
const CItem miViewZoomIn(8239, L"Zoom In\tCtrl++", L"View stage while zoomed-in");
const CItem miViewMagnify12(8229, L"1/8", L"Show the stage at one eighth of its size");
const CItem miViewMagnify25(8230, L"1/4", L"Show the stage at a quarter of its size");
const CItem miViewMagnify50(8231, L"1/2", L"Show the stage at half its size");
const CItem miViewMagnify100(8232, L"No Scale\tCtrl+1", L"Show the stage at its own size");
const CItem miViewMagnify200(8233, L"2 x\tCtrl+2", L"Show the stage at twice its size");
const CItem miViewMagnify400(8234, L"4 x\tCtrl+4", L"Show the stage at four times its size");
const CItem miViewMagnify800(8235, L"8 x\tCtrl+8", L"Show the stage at eight times its size");
const CItem miViewMagnifyFit(8237, L"Fit to Window\tCtrl+0", L"Fit the stage to the editing window");
const CItem miViewTL_ZoomOut(8245, L"Zoom Out Timeline\tCtrl+K", L"Zoom out timeline view");
const CItem miViewTL_ZoomIn(8246, L"Zoom In Timeline\tCtrl+L", L"Zoom in timeline view");
const CItem miViewMV_Masked(8240, L"View Masked Part", L"Show the parts hidden by masks");
const CItem miViewMV_MaskEdge(8241, L"View Mask Edge", L"Show the edges of masks");
const CItem miViewMainPanelNormal(8247, L"Return to Normal Window", L"Return to normal window");
const CItem miViewMainPanelLarge(8248, L"Use Enlarged Window", L"Use enlarged window");

const CItem miWindow(L"Window");
const CItem miWindowNew(8193, L"New Window", L"Open another window on the document");
const CItem miWindowClose(8194, L"Close Window", L"Close this window");

const CItem miHelp(L"Help");
// F1 is the desktop's help key; a shortcut with "?" needs Shift on most keyboards.
const CItem miAppHelp(5009, L"Quillo3 Help\tF1", L"Show the help of Quillo3");
const CItem miJumpTopPage(8397, L"Go to Quillo3 Web Page", L"Open the web page of Quillo3");
const CItem miOpenReadme(8401, L"Important Quillo3 Information", L"Show the important information on Quillo3");
const CItem miCheckLatestRelease(8400, L"Check the Latest Updates for the Software",
                                 L"Check if Quillo3 later than yours is released");
const CItem miJumpSharvoPage(8399, L"Go to Sharvo Web Page", L"Open the web page of Sharvo");
const CItem miAppAbout(5014, L"About Quillo3", L"Show the version of Quillo3");

const CItem miSelectAnimation(8375, L"Properties", L"Selects this animation to display the properties.");
const CItem miDeleteAnimation(8376, L"Remove", L"Removes this animation");

// The bar owns the menu afterwards, so each call needs an assembler whose menu is not attached
// anywhere yet.
void AddToBar(wxMenuBar* bar, const CMenuAssembler& menu)
{
    bar->Append(menu.GetMenu(), menu.GetTitle());
}

// Built anew on each call because both menu bars need a Help menu and a menu cannot belong to two
// bars.
CMenuAssembler HelpMenu()
{
    return miHelp(miAppHelp)()(miJumpTopPage)(miOpenReadme)(miCheckLatestRelease)()(miJumpSharvoPage)(miAppAbout);
}

// Used by the Items menu and the item pop-up; a function rather than a shared constant, so that
// each place gets a menu of its own.
CMenuAssembler OverlaySubmenu()
{
    return miItemPriority(miItemPriorityHead)(miItemPriorityFront)(miItemPriorityBack)(miItemPriorityTail)()(
        miItemPriorityInvert)(miItemPriorityContinuous);
}

// The first group lines items up from left to right, the group behind the separator from top to
// bottom. Like OverlaySubmenu it gives a fresh menu per call.
CMenuAssembler AlignSubmenu()
{
    return miItemPosition(miItemPositionLeft)(miItemPositionHCenter)(miItemPositionRight)(
        miItemPositionHCenterPage)(miItemPositionHEqspace)()(miItemPositionTop)(miItemPositionVCenter)(
        miItemPositionBottom)(miItemPositionVCenterPage)(miItemPositionVEqspace);
}

// The magnification entries, shared by the View menu, the stage's pop-up and the zoom drop
// button.
template <typename TSink>
void MagnifyEntries(TSink&& add, const std::function<void()>& separator)
{
    // The caller decides where entries go: add receives each entry and separator is called between
    // the groups. Entries with a check kind are temporary copies, so add must use its argument at
    // once and not keep a reference to it.
    add(miViewZoomOut);
    add(miViewZoomIn);
    separator();
    // The list holds pointers to avoid copying the table entries. The smallest scale comes first,
    // and each gets a check kind so that the current scale can be marked.
    for (const CItem* item : {&miViewMagnify12, &miViewMagnify25, &miViewMagnify50, &miViewMagnify100,
                              &miViewMagnify200, &miViewMagnify400, &miViewMagnify800})
        add(*item + CHECK);
    separator();
    add(miViewMagnifyFit + CHECK);
}

// Starts the assembler from the label directly, since calling the heading would already need a
// first entry to add.
CMenuAssembler MagnifySubmenu()
{
    CMenuAssembler menu(miViewMagnify.GetLabel());
    // The results of menu(item) and menu() are dropped on purpose: the returned copies share this
    // assembler's menu, so the entries are in it all the same.
    MagnifyEntries([&](const CItem& item) { menu(item); }, [&] { menu(); });
    return menu;
}

// Appends the entries straight to a pop-up menu; a null entry stands for a separator.
void AppendAll(wxMenu* menu, std::initializer_list<const CItem*> items)
{
    // Entries keep the order of the list and go behind whatever the menu already holds. Two nulls
    // in a row would give two separators.
    for (const CItem* item : items) {
        if (item)
            item->AppendTo(menu);
        else
            menu->AppendSeparator();
    }
}

}  // namespace

// A short bar of two menus. Its File menu leaves out saving, closing, loading components and
// publishing, and everything else of the full bar apart from Help is absent too.
void ParentFrame(wxMenuBar* bar)
{
    AddToBar(bar, miFile(miNewDoc)(miOpenDoc)()(miDigiCamAlbum)(miDispStartup)()(miPreferences)()(miExitApp));
    AddToBar(bar, HelpMenu());
}

// The bar is filled from left to right in the order of these calls: File, Edit, Library, Page,
// Items, View, Window, Help. Code that finds a menu by its position depends on this order, with
// Window at index 6 counted from 0.
void MainFrame(wxMenuBar* bar)
{
    AddToBar(bar, miFile(miNewDoc)(miOpenDoc)(miSaveOverwrite)(miSaveAs)(miCloseDoc)()(miDigiCamAlbum)(
                      miLoadComponent)(miDispStartup)()(miSwfPublish)(miSwfConvert)(miSwfPreview)(miBuildTags)()(
                      miSharvoUpload)()(miPreferences)()(miExitApp));
    // The brackets around miGridLine + CHECK are the call's own; the sum is worked out first and
    // the checkable copy is what gets appended.
    AddToBar(bar, miEdit(miEditUndo)(miEditRedo)()(miEditCut)(miEditCopy)(miEditPaste)(miEditDelete)()(
                      miEditSelectAll)()(miGridLine + CHECK)(miGridSnap + CHECK)(miGridSetting));
    // The three submenus are complete before Library receives them. The empty brackets after them
    // put a separator before the entries that work on selected library items.
    AddToBar(bar, miLibrary(miMovieClip(miMovieClipNew)(miMovieClipPreview))(
                      miDrawingPad(miDrawingNew)(miDrawingPreview))(miFlipbook(miFlipbookNew)(miFlipbookPreview))()(
                      miLibrarySave)(miLibraryDelete));
    AddToBar(bar, miPage(miPageGotoPrior)(miPageGotoNext)()(miPageNew)(miPageSave)(miSwfPagePreview)()(
                      miPageDelete)()(miPageMoveNext)(miPageMovePrior)()(miPageEditScript)(miPageDeleteBackground));
    // The Add items submenu is assembled in place, while the overlay and alignment submenus come
    // from functions because the item pop-up shows them as well.
    AddToBar(bar, miItem(miItemNew(miItemNewRect)(miItemNewCircle)(miItemNewRegPolygon)(miItemNewStarPolygon)(
                      miItemNewLine)(miItemNewPencil)(miItemNewPen)(miItemNewText)(miItemNewImage)(miItemNewSound)(
                      miItemNewVideo))(miDrawModeContinuous + CHECK)()(OverlaySubmenu())(miItemDynamicEffect)(
                      miItemRestoreSize)(AlignSubmenu())()(miItemTie)(miItemUntie)(miItemMakeMask)(miItemEditText)()(
                      miItemEditScript));
    // Entries that stand for something shown or hidden are check entries; those that only carry
    // out a step, such as the timeline zoom, stay plain.
    AddToBar(bar, miView(miViewPanes(miViewPanesTool + CHECK)(miViewPanesTimeline + CHECK)(miViewPanesPages + CHECK)(
                      miViewPanesInfomation + CHECK))(miViewToolbar + CHECK)(miViewStatusbar + CHECK)()(
                      MagnifySubmenu())(miViewTL_ZoomOut)(miViewTL_ZoomIn)()(miViewMV_Masked + CHECK)(
                      miViewMV_MaskEdge + CHECK)()(miViewMainPanelNormal)(miViewMainPanelLarge));
    // The document manager appends the list of open windows behind the separator.
    AddToBar(bar, miWindow(miWindowNew)(miWindowClose)());
    // Added last, so that Help stays at the right end of the bar.
    AddToBar(bar, HelpMenu());
}

// Adds to the menu it is given and does not clear it first, as the other pop-up functions below do
// too: filling the same menu twice would show every entry twice. The menu stays the caller's.
void LibraryCanvas(wxMenu* menu)
{
    // Cut, Copy and Paste are the Edit menu's entries, but Delete is the library's own command,
    // 8275.
    AppendAll(menu, {&miMovieClipNew, &miDrawingNew, &miFlipbookNew, nullptr, &miEditCut, &miEditCopy, &miEditPaste,
                     &miLibraryDelete, nullptr, &miLibrarySave});
}

void PageCanvas(wxMenu* menu)
{
    // As in the library pop-up, the clipboard entries are the general ones while Delete is the
    // page command, 8280.
    AppendAll(menu, {&miPageGotoPrior, &miPageGotoNext, nullptr, &miPageNew, &miPageSave, nullptr, &miEditCut,
                     &miEditCopy, &miEditPaste, &miPageDelete, nullptr, &miPageMoveNext, &miPageMovePrior, nullptr,
                     &miPageEditScript, &miPageDeleteBackground});
}

void ItemCanvas(wxMenu* menu)
{
    // The closing null draws the separator before the overlay submenu. Submenus cannot go through
    // AppendAll, which takes table entries only, so the pop-up is put together in several steps
    // whose order is the order on screen.
    AppendAll(menu, {&miEditCut, &miEditCopy, &miEditPaste, &miEditDelete, nullptr});
    // The assembler is a temporary; its menu stays alive because the pop-up owns it once it is
    // appended.
    OverlaySubmenu().Append(menu);
    AppendAll(menu, {&miItemDynamicEffect, &miItemRestoreSize});
    AlignSubmenu().Append(menu);
    AppendAll(menu, {nullptr, &miItemTie, &miItemUntie, &miItemMakeMask, &miItemEditText, nullptr, &miItemEditScript});
}

void ViewMagnifyDropButton(wxMenu* menu)
{
    // Puts the magnification entries at the top level of the menu, without the submenu that the
    // View menu wraps around them, so a zoom is one click away after the button opens.
    MagnifyEntries([menu](const CItem& item) { item.AppendTo(menu); }, [menu] { menu->AppendSeparator(); });
}

void ItemMainCanvasNoSelected(wxMenu* menu)
{
    // Nothing is selected here, so the entries for tying, masking and ordering items are left out.
    // The closing null separates Select All from the zoom submenu.
    AppendAll(menu, {&miEditUndo, &miEditRedo, nullptr, &miEditPaste, &miEditDelete, nullptr, &miEditSelectAll, nullptr});
    MagnifySubmenu().Append(menu);
    menu->AppendSeparator();
    for (const CItem* item : {&miGridLine, &miGridSnap, &miGridSetting})
        (*item + CHECK).AppendTo(menu);
    // The leading null parts the page commands from the grid entries above.
    AppendAll(menu, {nullptr, &miPageEditScript, &miPageDeleteBackground});
}

void ItemTLItemCanvasNoSelected(wxMenu* menu)
{
    // Similar to the stage's pop-up above, but ends with the timeline's own zoom, 8245 and 8246,
    // instead of the stage's magnification and the grid.
    AppendAll(menu, {&miEditUndo, &miEditRedo, nullptr, &miEditPaste, &miEditDelete, nullptr, &miEditSelectAll, nullptr,
                     &miViewTL_ZoomOut, &miViewTL_ZoomIn});
}

void AnimationObjectDropMenu(wxMenu* menu)
{
    // Both entries appear in this pop-up alone; no menu bar here carries their ids.
    AppendAll(menu, {&miSelectAnimation, &miDeleteAnimation});
}

}  // namespace NMenuCreator
