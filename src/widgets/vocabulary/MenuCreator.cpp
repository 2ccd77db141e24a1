/*
 * Builds the program's menus from one table of constant entries, each holding an id, a label, a
 * help text and a kind. Calling a title entry with other entries starts a menu, and each further
 * pair of parentheses adds an entry, a separator when empty, or a finished submenu. The chained
 * objects are light handles on one toolkit menu, which passes to the bar or parent it is appended
 * to. Pop-up menus are filled directly from lists of table entries and from the same submenu
 * builders, so a command keeps its id, label and shortcut wherever it appears.
 */
#include "widgets/vocabulary/MenuCreator.h"

#include "resources/CommandIds.h"

#include <functional>
#include <initializer_list>

namespace NMenuCreator {

// A null help text is stored as an empty one, so the table can pass nullptr for entries without a
// status line text.
CItem::CItem(int id, const wchar_t* label, const wchar_t* help) : m_id(id), m_label(label), m_help(help ? help : L"") {}

// A title: only its label is used, to name a menu or submenu. It carries no command, so it is
// meant to be called with entries and not appended as one.
CItem::CItem(const wchar_t* label) : m_id(-1), m_label(label) {}

// Starts a new menu at every call, named by this entry's label, and puts the item in first. The
// title itself is unchanged, so the same constant can head several menus.
CMenuAssembler CItem::operator()(const CItem& item) const
{
    return CMenuAssembler(m_label)(item);
}

// Chosen when the first thing in the menu is itself a finished menu, as in
// miLibrary(miMovieClip(...)...).
CMenuAssembler CItem::operator()(const CMenuAssembler& submenu) const
{
    return CMenuAssembler(m_label)(submenu);
}

// Starts the menu with a separator.
CMenuAssembler CItem::operator()() const
{
    return CMenuAssembler(m_label)();
}

// Returns a changed copy, because the table entries are shared by several menus: miGridLine +
// CHECK gives a tickable entry while miGridLine itself keeps its kind.
CItem CItem::operator+(wxItemKind kind) const
{
    CItem copy(*this);
    // Another kind, such as a separator, is ignored and the copy keeps the kind it had.
    if (kind == wxITEM_NORMAL || kind == wxITEM_CHECK || kind == wxITEM_RADIO)
        copy.m_kind = kind;
    return copy;
}

// The toolkit reads the shortcut from the part of the label after the tab, so label and shortcut
// travel together.
void CItem::AppendTo(wxMenu* menu) const
{
    menu->Append(m_id, m_label, m_help, m_kind);
}

// The toolkit menu is created here, before it has an owner. The finished assembler has to be
// appended to a parent with Append or to a bar with AddToBar, and only once, since the menu then
// belongs to that parent or bar.
CMenuAssembler::CMenuAssembler(const wxString& title) : m_title(title), m_menu(new wxMenu) {}

// Const only for the handle: the menu behind the pointer does change. The returned copy points to
// the same menu, so a chain keeps adding to one menu, and a caller may also drop the result and go
// on with the original handle, as MagnifySubmenu does.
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

// The submenu is hung in as it is, and ownership of its menu moves to this one. Entries added to
// the submenu's handle later would still show up, but hanging the same handle into a second menu
// would give it two owners.
CMenuAssembler CMenuAssembler::operator()(const CMenuAssembler& submenu) const
{
    submenu.Append(m_menu);
    return *this;
}

// The parent takes ownership of the menu. wxID_ANY lets the toolkit pick an id for the entry, as
// opening a submenu is no command of the program.
void CMenuAssembler::Append(wxMenu* parent) const
{
    parent->Append(wxID_ANY, m_title, m_menu, wxEmptyString);
}

namespace {

// Short name for the long lists below. It is added where a menu is built and not in the table, so
// the table entries themselves stay as constructed.
const wxItemKind CHECK = wxITEM_CHECK;

// The item table. Shortcuts follow the tab in the label.
const CItem miFile(L"File");
// The table is made of objects constructed at program start, so the menu functions must not be
// called from the initialisation of another file's globals, where these entries may not exist yet.
// The cid_ values are the program's own commands; the wxID_ values are the toolkit's standard
// ones, which its document classes and text controls also respond to.
const CItem miNewDoc(cid_doc_new, L"New Document...\tCtrl+N", L"Creat a new document");
const CItem miOpenDoc(wxID_OPEN, L"Open...\tCtrl+O", L"Open an existing document");
const CItem miSaveOverwrite(wxID_SAVE, L"Save\tCtrl+S", L"Save the active document");
const CItem miSaveAs(wxID_SAVEAS, L"Save As...", L"Save the active document under a new name");
const CItem miCloseDoc(wxID_CLOSE, L"Close\tCtrl+W", L"Close the active document");
const CItem miDigiCamAlbum(cid_digicam_album, L"Photo Wizard...",
                           L"Creat a new photo album or slide show for digital camera");
const CItem miLoadComponent(cid_file_load_component, L"Load Component...",
                            L"Load pages or library items from a component file");
const CItem miDispStartup(cid_disp_startup, L"Show Startup Menu...", L"Show the startup menu");
const CItem miSwfPublish(cid_swf_publish, L"Publish...", L"Publish SWF");
const CItem miSwfConvert(cid_swf_convert, L"Export to video...", L"Export the animation as a video file");
const CItem miSwfPreview(cid_swf_preview, L"Preview entirely...\tF5", L"Preview SWF");
const CItem miBuildTags(cid_build_tags, L"HTML Source...", L"Show the HTML tags that embed the published movie");
// The upload carries no shortcut: Ctrl+U belongs to Snap to Grid.
const CItem miSharvoUpload(cid_sharvo, L"Upload To Sharvo...", L"Posting to the flash animation sharing site Sharvo");
const CItem miPreferences(wxID_PREFERENCES, L"Preferences...", L"Change the application settings");
// Alt+F4 belongs to the window manager here.
const CItem miExitApp(wxID_EXIT, L"Exit Quillo3\tCtrl+Q", L"Quit the application");

const CItem miEdit(L"Edit");
const CItem miEditUndo(wxID_UNDO, L"Undo\tCtrl+Z", L"Undo the last action");
const CItem miEditRedo(wxID_REDO, L"Redo\tShift+Ctrl+Z", L"Redo the last undone action");
const CItem miEditCut(wxID_CUT, L"Cut\tCtrl+X", L"Cut the selection and place it on the clipboard");
const CItem miEditCopy(wxID_COPY, L"Copy\tCtrl+C", L"Copy the selection and place it on the clipboard");
const CItem miEditPaste(wxID_PASTE, L"Paste\tCtrl+V", L"Paste the contents of the clipboard");
const CItem miEditDelete(wxID_DELETE, L"Delete", L"Delete the selection");
const CItem miEditSelectAll(wxID_SELECTALL, L"Select All\tCtrl+A", L"Select all items of the page");
const CItem miGridLine(cid_grid_disp, L"Show Grid\tCtrl+I", L"Show or hide the grid");
const CItem miGridSnap(cid_grid_snap, L"Snap to Grid\tCtrl+U", L"Snap items to the grid");
const CItem miGridSetting(cid_grid_setting, L"Grid Display Settings...\tCtrl+Alt+I",
                          L"Change the grid spacing and colour");

const CItem miLibrary(L"Library");
const CItem miMovieClip(L"Movie Clip");
const CItem miMovieClipNew(cid_movieclip_new, L"New Movie Clip...", L"Add a new movie clip to the library");
const CItem miMovieClipPreview(cid_swf_clippreview, L"Preview...", L"Preview the selected movie clip");
const CItem miDrawingPad(L"Drawing Pad");
const CItem miDrawingNew(cid_drawingpad_new, L"New Drawing Pad...", L"Add a new drawing pad to the library");
const CItem miDrawingPreview(cid_drawingpad_preview, L"Preview", L"Preview the selected drawing pad");
const CItem miFlipbook(L"Flip Animation");
const CItem miFlipbookNew(cid_flipbook_new, L"New Flip Animation...", L"Add a new flip animation to the library");
const CItem miFlipbookPreview(cid_flipbook_preview, L"Preview", L"Preview the selected flip animation");
const CItem miLibrarySave(cid_library_save, L"Save as Component...",
                          L"Save the selected library items as a component file");
// Separate from miEditDelete, with an id of its own, so the library's pop-up can delete library
// items without depending on what the general Delete command is aimed at.
const CItem miLibraryDelete(cid_library_delete, L"Delete", L"Delete the selected library items");

const CItem miPage(L"Page");
const CItem miPageGotoPrior(cid_page_goto_prior, L"Go to Previous Page\tPGUP", L"Go to the previous page");
const CItem miPageGotoNext(cid_page_goto_next, L"Go to Next Page\tPGDN", L"Go to the next page");
const CItem miPageNew(cid_page_new, L"New Page", L"Add a new page");
const CItem miPageSave(cid_page_save, L"Save As Component...", L"Save the selected pages as a component file");
const CItem miSwfPagePreview(cid_swf_pagepreview, L"Page Preview...\tShift+F5", L"Preview the page of SWF");
const CItem miPageDelete(cid_page_delete, L"Delete", L"Delete the selected pages");
const CItem miPageMoveNext(cid_page_move_next, L"Replace with Next Page", L"Swap the selected page with the next page");
const CItem miPageMovePrior(cid_page_move_prior, L"Replace with Previous Page",
                            L"Swap the selected page with the previous page");
const CItem miPageEditScript(cid_page_edit_script, L"Setting Page Action...", L"Set the actions of the selected page");
const CItem miPageDeleteBackground(cid_page_delete_background, L"Remove Background",
                                   L"Remove the background picture of the page");

const CItem miItem(L"Items");
const CItem miItemNew(L"Add items");
// The ids from here to miItemNewText are also the newItem values of the drawing tools' rows, so
// NDrawingTools::FindByNewItem answers a tool for them. Image, sound, video, address and message
// have no row and give none there.
const CItem miItemNewRect(cid_item_newrect, L"Rectangle", L"Add a rectangle");
const CItem miItemNewCircle(cid_item_newcircle, L"Circle", L"Add a circle");
const CItem miItemNewRegPolygon(cid_item_regpolygon, L"Polygon", L"Add a regular polygon");
const CItem miItemNewStarPolygon(cid_item_starpolygon, L"Star", L"Add a star");
const CItem miItemNewLine(cid_item_newline, L"Line", L"Add a straight line");
const CItem miItemNewPencil(cid_item_newpencil, L"Pencil", L"Add a pencil line");
const CItem miItemNewPen(cid_item_newpen, L"Pen", L"Add a pen line");
const CItem miItemNewText(cid_item_newtext, L"Text...", L"Add a text");
const CItem miItemNewImage(cid_item_newimage, L"Image...", L"Add an image from a file");
const CItem miItemNewSound(cid_item_newsound, L"Sound...", L"Add a sound from a file");
const CItem miItemNewVideo(cid_item_newvideo, L"Video...", L"Add a video from a file");
const CItem miItemNewAtena(cid_item_newatena, L"Address Item...",
                           L"Add a dynamic text that shows the recipient's name on the web");
const CItem miItemNewMessage(cid_item_newmessage, L"Message Item...",
                             L"Add a dynamic text that shows the message on the web");
const CItem miDrawModeContinuous(cid_drawmode_continuous, L"Draw Repeat",
                                 L"Keep the drawing tool after an item is drawn");
const CItem miItemPriority(L"Change Overlay");
// The entries of this group have no help text; the constructor turns the null into an empty
// string.
const CItem miItemPriorityHead(cid_item_priority_head, L"Bring to Front\tShift+Ctrl+UP", nullptr);
const CItem miItemPriorityFront(cid_item_priority_front, L"Bring Forward\tCtrl+UP", nullptr);
const CItem miItemPriorityBack(cid_item_priority_back, L"Bring Backward\tCtrl+DOWN", nullptr);
const CItem miItemPriorityTail(cid_item_priority_tail, L"Bring Back\tShift+Ctrl+DOWN", nullptr);
const CItem miItemPriorityInvert(cid_item_priority_invert, L"Invert Order", nullptr);
// Shares its label with miItemTie further down but sends another command; the two are told apart
// by id and by the submenu this one sits in.
const CItem miItemPriorityContinuous(cid_item_priority_continuous, L"Group", nullptr);
const CItem miItemDynamicEffect(cid_item_de, L"Add Animation", L"Apply an animation to the selected items");
const CItem miItemRestoreSize(cid_item_resize_restore, L"Restore to Original Size",
                              L"Give the selected items their original size");
const CItem miItemPosition(L"Align Positions");
const CItem miItemPositionLeft(cid_item_position_left, L"Left End", L"Move items so their left ends are aligned");
const CItem miItemPositionHCenter(cid_item_position_hcenter, L"Center (Horizontal)",
                                  L"Move items so centers of them are vertically aligned");
const CItem miItemPositionRight(cid_item_position_right, L"Right End", L"Move items so their right ends are aligned");
const CItem miItemPositionHCenterPage(cid_item_position_hcenter_page, L"Center of the Page (Horizontal)",
                                      L"Aligns the items vertically along the center of the page");
const CItem miItemPositionHEqspace(cid_item_position_heqspace, L"Equal Spacing (Horizontal)\tShift+Ctrl+E",
                                   L"Move items so they are spaced equally from left to right");
const CItem miItemPositionTop(cid_item_position_top, L"Top", L"Move items so their tops are aligned");
const CItem miItemPositionVCenter(cid_item_position_vcenter, L"Center (Vertical)",
                                  L"Move items so centers of them are horizontally aligned");
const CItem miItemPositionBottom(cid_item_position_bottom, L"Bottom", L"Move items so their bottoms are aligned");
const CItem miItemPositionVCenterPage(cid_item_position_vcenter_page, L"Center of the Page (Vertical)",
                                      L"Aligns the items horizontally along the center of the page");
const CItem miItemPositionVEqspace(cid_item_position_veqspace, L"Equal Spacing (Vertical)\tShift+Ctrl+S",
                                   L"Move items so they are spaced equally from top to bottom");
const CItem miItemTie(cid_item_tie, L"Group\tCtrl+G", L"Group the selected items");
const CItem miItemUntie(cid_item_untie, L"Ungroup\tCtrl+Shift+G", L"Ungroup the selected group");
const CItem miItemMakeMask(cid_item_makemask, L"Mask", L"Make the selected item a mask");
const CItem miItemEditText(cid_item_edit_text, L"Edit text string", L"Edit the text of the selected item");
const CItem miItemEditScript(cid_item_edit_script, L"Setting Item Action...", L"Set the actions of the selected item");

const CItem miView(L"View");
const CItem miViewPanes(L"Panel");
const CItem miViewPanesTool(cid_view_panes_tool, L"Material\tCtrl+E", L"Show or hide the material panel");
const CItem miViewPanesTimeline(cid_view_panes_timeline, L"Timeline\tCtrl+R", L"Show or hide the timeline");
const CItem miViewPanesPages(cid_view_panes_pages, L"Page\tCtrl+D", L"Show or hide the page panel");
const CItem miViewPanesInfomation(cid_view_panes_information, L"Property & Library\tCtrl+T",
                                  L"Show or hide the property and library panels");
const CItem miViewToolbar(cid_view_toolbar, L"Toolbar", L"Show or hide the toolbar");
const CItem miViewStatusbar(cid_view_statusbar, L"Status Bar", L"Show or hide the status bar");
const CItem miViewMagnify(L"Zoom In/Out the Editing window");
const CItem miViewZoomOut(cid_zoomout, L"Zoom Out\tCtrl+-", L"View stage while zoomed-out");
const CItem miViewZoomIn(cid_zoomin, L"Zoom In\tCtrl++", L"View stage while zoomed-in");
// The seven fixed scales each double the one before, from 1/8 up to 8 times. MagnifyEntries lists
// them by name, so a new scale has to be added there as well.
const CItem miViewMagnify12(cid_view_magnify12, L"1/8", L"Show the stage at one eighth of its size");
const CItem miViewMagnify25(cid_view_magnify25, L"1/4", L"Show the stage at a quarter of its size");
const CItem miViewMagnify50(cid_view_magnify50, L"1/2", L"Show the stage at half its size");
const CItem miViewMagnify100(cid_view_magnify100, L"No Scale\tCtrl+1", L"Show the stage at its own size");
const CItem miViewMagnify200(cid_view_magnify200, L"2 x\tCtrl+2", L"Show the stage at twice its size");
const CItem miViewMagnify400(cid_view_magnify400, L"4 x\tCtrl+4", L"Show the stage at four times its size");
const CItem miViewMagnify800(cid_view_magnify800, L"8 x\tCtrl+8", L"Show the stage at eight times its size");
const CItem miViewMagnifyFit(cid_view_magnify_fit, L"Fit to Window\tCtrl+0", L"Fit the stage to the editing window");
// The timeline's zoom has commands of its own, apart from cid_zoomout and cid_zoomin, which work
// on the stage.
const CItem miViewTL_ZoomOut(cid_tl_zoomout, L"Zoom Out Timeline\tCtrl+K", L"Zoom out timeline view");
const CItem miViewTL_ZoomIn(cid_tl_zoomin, L"Zoom In Timeline\tCtrl+L", L"Zoom in timeline view");
const CItem miViewMV_Masked(cid_view_mv_masked, L"View Masked Part", L"Show the parts hidden by masks");
const CItem miViewMV_MaskEdge(cid_view_mv_mask_edge, L"View Mask Edge", L"Show the edges of masks");
const CItem miViewMainPanelNormal(cid_main_panel_normal, L"Return to Normal Window", L"Return to normal window");
const CItem miViewMainPanelLarge(cid_main_panel_large, L"Use Enlarged Window", L"Use enlarged window");

const CItem miWindow(L"Window");
const CItem miWindowNew(cid_window_new, L"New Window", L"Open another window on the document");
const CItem miWindowClose(cid_window_close, L"Close Window", L"Close this window");

const CItem miHelp(L"Help");
// F1 is the desktop's help key; a shortcut with "?" needs Shift on most keyboards.
const CItem miAppHelp(wxID_HELP, L"Quillo3 Help\tF1", L"Show the help of Quillo3");
const CItem miJumpTopPage(cid_jump_top_page, L"Go to Quillo3 Web Page", L"Open the web page of Quillo3");
const CItem miOpenReadme(cid_open_readme, L"Important Quillo3 Information",
                         L"Show the important information on Quillo3");
const CItem miCheckLatestRelease(cid_check_latest_release, L"Check the Latest Updates for the Software",
                                 L"Check if Quillo3 later than yours is released");
const CItem miJumpSharvoPage(cid_jump_sharvo_page, L"Go to Sharvo Web Page", L"Open the web page of Sharvo");
const CItem miAppAbout(wxID_ABOUT, L"About Quillo3", L"Show the version of Quillo3");

const CItem miSelectAnimation(cid_select_animation, L"Properties",
                              L"Selects this animation to display the properties.");
const CItem miDeleteAnimation(cid_delete_animation, L"Remove", L"Removes this animation");

// The bar takes ownership of the menu, so the assembler must be a fresh one that has no parent
// yet. Menus appear from left to right in the order of these calls.
void AddToBar(wxMenuBar* bar, const CMenuAssembler& menu)
{
    bar->Append(menu.GetMenu(), menu.GetTitle());
}

// Builds a new menu at each call, as ParentFrame and MainFrame each need one that their own bar
// can own.
CMenuAssembler HelpMenu()
{
    return miHelp(miAppHelp)()(miJumpTopPage)(miOpenReadme)(miCheckLatestRelease)()(miJumpSharvoPage)(miAppAbout);
}

// Used by the Items menu and by the pop-up of ItemCanvas; each call makes a separate submenu, so
// neither use takes the other's.
CMenuAssembler OverlaySubmenu()
{
    return miItemPriority(miItemPriorityHead)(miItemPriorityFront)(miItemPriorityBack)(miItemPriorityTail)()(
        miItemPriorityInvert)(miItemPriorityContinuous);
}

// The horizontal alignments come first, then the vertical ones behind the separator. As with the
// overlay submenu, each call builds its own menu.
CMenuAssembler AlignSubmenu()
{
    return miItemPosition(miItemPositionLeft)(miItemPositionHCenter)(
        miItemPositionRight)(miItemPositionHCenterPage)(miItemPositionHEqspace)()(
        miItemPositionTop)(miItemPositionVCenter)(miItemPositionBottom)(miItemPositionVCenterPage)(miItemPositionVEqspace);
}

// The magnification entries, shared by the View menu, the stage's pop-up and the zoom drop
// button.
template <typename TSink>
void MagnifyEntries(TSink&& add, const std::function<void()>& separator)
{
    // The two callbacks hide where the entries go: an assembler for MagnifySubmenu, a bare toolkit
    // menu for ViewMagnifyDropButton. Both callbacks are run at once and not kept, so they may
    // refer to the caller's local variables.
    add(miViewZoomOut);
    add(miViewZoomIn);
    separator();
    // The list type is deduced from its elements, so all must be pointers to entries; a nullptr
    // for a separator, as AppendAll accepts, would not compile here.
    for (const CItem* item : {&miViewMagnify12, &miViewMagnify25, &miViewMagnify50, &miViewMagnify100,
                              &miViewMagnify200, &miViewMagnify400, &miViewMagnify800})
        add(*item + CHECK);
    separator();
    // Tickable like the fixed scales, since fitting to the window is a magnification state of its
    // own. The two zoom steps above are plain commands and get no tick.
    add(miViewMagnifyFit + CHECK);
}

CMenuAssembler MagnifySubmenu()
{
    // Starts from the bare label, because calling the title would already put an entry or a
    // separator in front.
    CMenuAssembler menu(miViewMagnify.GetLabel());
    // The results of the calls are dropped on purpose: every handle returned shares the menu held
    // by this one, so the entries still arrive in it.
    MagnifyEntries([&](const CItem& item) { menu(item); }, [&] { menu(); });
    return menu;
}

// Appends the entries straight to a pop-up menu; a null entry stands for a separator.
void AppendAll(wxMenu* menu, std::initializer_list<const CItem*> items)
{
    // The order of the list is the order on screen. Entries go in with the kind they have in the
    // table, so a tickable one has to be appended apart, with CHECK added.
    for (const CItem* item : items) {
        if (item)
            item->AppendTo(menu);
        else
            menu->AppendSeparator();
    }
}

}  // namespace

// The short bar: without the entries that act on an open document, such as Save, Close and
// Publish, and without the menus between File and Help.
void ParentFrame(wxMenuBar* bar)
{
    AddToBar(bar, miFile(miNewDoc)(miOpenDoc)()(miDigiCamAlbum)(miDispStartup)()(miPreferences)()(miExitApp));
    AddToBar(bar, HelpMenu());
}

// Only appends, so the bar should come in empty; a second call on the same bar would add all eight
// menus again.
void MainFrame(wxMenuBar* bar)
{
    AddToBar(bar, miFile(miNewDoc)(miOpenDoc)(miSaveOverwrite)(miSaveAs)(miCloseDoc)()(
                      miDigiCamAlbum)(miLoadComponent)(miDispStartup)()(
                      miSwfPublish)(miSwfConvert)(miSwfPreview)(miBuildTags)()(miSharvoUpload)()(miPreferences)()(
                      miExitApp));
    AddToBar(bar, miEdit(miEditUndo)(miEditRedo)()(miEditCut)(miEditCopy)(miEditPaste)(miEditDelete)()(
                      miEditSelectAll)()(miGridLine + CHECK)(miGridSnap + CHECK)(miGridSetting));
    // The inner calls each finish a menu of their own before the outer chain receives it. Their
    // parentheses decide the nesting: moving one bracket would put an entry in the Library menu
    // instead of its submenu.
    AddToBar(bar,
             miLibrary(miMovieClip(miMovieClipNew)(miMovieClipPreview))(miDrawingPad(miDrawingNew)(miDrawingPreview))(
                 miFlipbook(miFlipbookNew)(miFlipbookPreview))()(miLibrarySave)(miLibraryDelete));
    AddToBar(bar, miPage(miPageGotoPrior)(miPageGotoNext)()(miPageNew)(miPageSave)(miSwfPagePreview)()(miPageDelete)()(
                      miPageMoveNext)(miPageMovePrior)()(miPageEditScript)(miPageDeleteBackground));
    // The nested title miItemNew opens the submenu of new items, and its closing bracket comes
    // right after miItemNewMessage. Draw Repeat and all that follows belong to the Items menu
    // itself.
    AddToBar(
        bar,
        miItem(miItemNew(miItemNewRect)(miItemNewCircle)(
            miItemNewRegPolygon)(miItemNewStarPolygon)(miItemNewLine)(miItemNewPencil)(miItemNewPen)(miItemNewText)(miItemNewImage)(miItemNewSound)(miItemNewVideo)()(
            miItemNewAtena)(miItemNewMessage))(miDrawModeContinuous + CHECK)()(OverlaySubmenu())(
            miItemDynamicEffect)(miItemRestoreSize)(AlignSubmenu())()(
            miItemTie)(miItemUntie)(miItemMakeMask)(miItemEditText)()(miItemEditScript));
    // The panel, toolbar and mask entries are made tickable here because they stand for something
    // shown or hidden. The entries for the two window sizes are separate plain commands.
    AddToBar(bar, miView(miViewPanes(miViewPanesTool + CHECK)(miViewPanesTimeline + CHECK)(miViewPanesPages + CHECK)(
                      miViewPanesInfomation + CHECK))(miViewToolbar + CHECK)(miViewStatusbar + CHECK)()(
                      MagnifySubmenu())(miViewTL_ZoomOut)(miViewTL_ZoomIn)()(miViewMV_Masked + CHECK)(
                      miViewMV_MaskEdge + CHECK)()(miViewMainPanelNormal)(miViewMainPanelLarge));
    // The document manager appends the list of open windows behind the separator.
    AddToBar(bar, miWindow(miWindowNew)(miWindowClose)());
    AddToBar(bar, HelpMenu());
}

// Fills a menu the caller made and still owns. Cut, Copy and Paste are the same entries as in the
// Edit menu and so send the same ids, while deletion uses the library's own command.
void LibraryCanvas(wxMenu* menu)
{
    AppendAll(menu, {&miMovieClipNew, &miDrawingNew, &miFlipbookNew, nullptr, &miEditCut, &miEditCopy, &miEditPaste,
                     &miLibraryDelete, nullptr, &miLibrarySave});
}

// A selection of the Page menu with the clipboard commands added. Page Preview is left to the menu
// bar.
void PageCanvas(wxMenu* menu)
{
    AppendAll(menu, {&miPageGotoPrior, &miPageGotoNext, nullptr, &miPageNew, &miPageSave, nullptr, &miEditCut,
                     &miEditCopy, &miEditPaste, &miPageDelete, nullptr, &miPageMoveNext, &miPageMovePrior, nullptr,
                     &miPageEditScript, &miPageDeleteBackground});
}

// AppendAll takes single entries only, so the list is cut wherever a submenu has to go in. The
// calls must stay in this order, as each one appends at the end.
void ItemCanvas(wxMenu* menu)
{
    // The closing null draws the separator in front of the overlay submenu.
    AppendAll(menu, {&miEditCut, &miEditCopy, &miEditPaste, &miEditDelete, nullptr});
    OverlaySubmenu().Append(menu);
    AppendAll(menu, {&miItemDynamicEffect, &miItemRestoreSize});
    AlignSubmenu().Append(menu);
    // The leading null separates these commands from the alignment submenu appended just before.
    AppendAll(menu, {nullptr, &miItemTie, &miItemUntie, &miItemMakeMask, &miItemEditText, nullptr, &miItemEditScript});
}

// Puts the magnifications directly into the menu instead of under a submenu, since this menu
// offers nothing else.
void ViewMagnifyDropButton(wxMenu* menu)
{
    // The menu pointer is captured by value and the entries are appended without an assembler,
    // which would create a menu of its own.
    MagnifyEntries([menu](const CItem& item) { item.AppendTo(menu); }, [menu] { menu->AppendSeparator(); });
}

// Offers what makes sense without naming a particular item: undo, paste, select all, the view, the
// grid and the page's own actions.
void ItemMainCanvasNoSelected(wxMenu* menu)
{
    AppendAll(menu,
              {&miEditUndo, &miEditRedo, nullptr, &miEditPaste, &miEditDelete, nullptr, &miEditSelectAll, nullptr});
    // A fresh submenu that this pop-up then owns, so it goes away with the pop-up and leaves the
    // one in the View menu alone.
    MagnifySubmenu().Append(menu);
    menu->AppendSeparator();
    for (const CItem* item : {&miGridLine, &miGridSnap, &miGridSetting})
        (*item + CHECK).AppendTo(menu);
    AppendAll(menu, {nullptr, &miPageEditScript, &miPageDeleteBackground});
}

// Like the stage's menu up to Select All, then the timeline's zoom commands in place of the
// stage's magnification, grid and page entries.
void ItemTLItemCanvasNoSelected(wxMenu* menu)
{
    AppendAll(menu, {&miEditUndo, &miEditRedo, nullptr, &miEditPaste, &miEditDelete, nullptr, &miEditSelectAll, nullptr,
                     &miViewTL_ZoomOut, &miViewTL_ZoomIn});
}

// These two entries appear in no other menu built here, so their shown text and their commands can
// be changed without touching the menu bar.
void AnimationObjectDropMenu(wxMenu* menu)
{
    AppendAll(menu, {&miSelectAnimation, &miDeleteAnimation});
}

}  // namespace NMenuCreator
