#pragma once
// The one view of a document: it owns the selection (page owners, pages, timeline objects),
// the view statuses, the page-icon cache and the view's settings, receives every command of
// its document window through its command table, submits edit commands to the document, and
// on every update hint decides which panes are rebuilt or refreshed. It reaches its windows
// through the frame (ViewSeams.h) on every use and keeps no pointer to any of them.
//
// Nothing here reports an error: a missing frame or pane makes an operation do nothing, and a
// selection path that no longer resolves gives no object.

#include "commands/EditView.h"
#include "resources/CommandIds.h"
#include "view/SelectionPaths.h"
#include "view/ViewSeams.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/docview.h>
#include <wx/timer.h>

class CLuColorBase;
class CLuGeometryItem;
class CLuObj;
class CLuDocRoot;
class CLuItem;
class CLuDataObject_Effect;
class CLuDataObject_Item;
class CLuDataObject_Library;
class CLuDataObject_Page;
class CLuFolderItem;
class ILuDrawingPadHolder;
class ILuMovieClipHolder;
class CLuPage;
class CLuPageOwner;
class CQuilloDocument;
class IAnimationHost;
namespace NLuCommand {
class IMoveStraightModifier;
}
class CSelectionUpdater;
class ILuItemOwner;
class ILuVideoHolder;
struct PICKER_COLOR_INFO;

// The nested types shared by the view and its selection scope.
class C_MV {
public:
    using CSU_Item = NSelection::SItem;
    // Maker of one window of a property row (PropertyControls.h).
    class CCtrlGenerator;
};

// Values keyed by id, with a default for every id that holds none. Reading stores nothing.
template <class T>
class TProperties {
public:
    explicit TProperties(std::function<T(int)> defaults) : m_defaults(std::move(defaults)) {}
    T Get(int id) const
    {
        const auto found = m_values.find(id);
        return found != m_values.end() ? found->second : m_defaults(id);
    }
    // False (nothing stored) when the value equals the current one.
    bool Set(int id, T value)
    {
        if (Get(id) == value)
            return false;
        m_values[id] = value;
        return true;
    }
    bool IsEmpty() const { return m_values.empty(); }

private:
    std::function<T(int)> m_defaults;
    std::map<int, T> m_values;
};

class CMainView : public wxView, public C_MV, public NLuCommand::IEditView {
public:
    // Status and command ids.
    enum {
        id_ViewMasked = cid_view_mv_masked,
        id_ViewMaskEdge = cid_view_mv_mask_edge,
        id_ShowGrid = cid_grid_disp,
        id_DrawRepeat = cid_drawmode_continuous,
        id_SnapToGrid = cid_grid_snap,
        id_DrawTool = cid_draw_tool,
        id_GoHome = cid_goback_home,
        id_PlaybackTimer = 1000,
    };
    // What is being edited (GetEditDocType).
    enum EEditDocType { ed_None = 0, ed_Document, ed_MovieClip, ed_DrawingPad, ed_FlipAnimation };

    class CStatus {
    public:
        CStatus();
        TProperties<bool> bools;
        TProperties<long> longs;
        void ToggleBool(int id) { bools.Set(id, !bools.Get(id)); }
    };

    CMainView();
    ~CMainView() override;
    CMainView(const CMainView&) = delete;
    CMainView& operator=(const CMainView&) = delete;

    // --- life cycle ---
    // Selects the document and its page 0 and activates the view; makes no window.
    bool OnCreate(wxDocument* doc, long flags) override;
    // The last view asks the document to close (which asks to save changes); a refusal
    // answers false and changes nothing. Otherwise the frame lets go of the view, which is
    // deactivated, and the frame is deleted when asked.
    bool OnClose(bool deleteWindow) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;

    // --- accessors ---
    CQuilloDocument* GetDocument() const override;
    std::shared_ptr<CLuDocRoot> Data() const;
    IMainFrameLink* GetMainFrame() const;
    IEditCanvas* GetMainCanvas() const;
    wxWindow* GetTLItemCanvas() const;
    IDrawTool* GetDrawTool() const;
    IDrawTool* GetDrawToolModify() const { return GetDrawTool(); }
    double GetCanvasScreenScale() const;
    int GetLastClickPane() const { return m_lastClickPane; }
    // Stores 0, 1 or 2; 0 for anything else.
    void SetLastClickPane(int pane) { m_lastClickPane = pane >= 0 && pane <= 2 ? pane : 0; }
    // Hands the command to the document's gate, which owns it from then on. A command the gate
    // refuses with a message (pictures past the budget) rings the bell and shows it.
    bool Submit(wxCommand* command) override;
    // The same, but the gate's message is answered instead of shown: none when the command
    // was accepted or refused without one.
    std::optional<wxString> SubmitOrRefusal(wxCommand* command);
    // Hands the command made from what an open dialog built to the gate before the dialog
    // closes: true when the document took it (or dropped it without a word); false when it
    // refused it, with the bell and the gate's message shown over the dialog, which then stays
    // open with what the user entered.
    bool SubmitFromDialog(wxCommand* command, wxWindow& dialog);
    // The document window, parent of dialogs; null without a frame.
    wxWindow* GetDialogParent() const override { return DocumentWindow(); }

    // --- statuses ---
    bool GetBoolStatus(int id) const override { return m_status->bools.Get(id); }
    long GetLongStatus(int id) const { return m_status->longs.Get(id); }
    bool SetBoolStatus(int id, bool value) { return m_status->bools.Set(id, value); }
    // Setting the drawing tool (cid_draw_tool) also sets the canvas cursor of the tool.
    bool SetLongStatus(int id, long value);
    CStatus& Status() { return *m_status; }

    // --- grid settings (the editing canvas draws the grid with them) ---
    wxSize GetGridSize() const { return wxSize(m_gridWidth, m_gridHeight); }
    const wxColour& GetGridColour() const { return m_gridColour; }
    int GetGridAlpha() const { return m_gridAlpha; }
    // The colour of a pen path's line on the editing canvas: opaque green.
    static wxColour GetBCModelsColour() { return wxColour(0, 255, 0, 255); }

    // --- timeline zoom (MainViewDisplay.cpp) ---
    int GetTimeLineRatio() const { return m_timelineZoom; }
    // Called by the timeline when it applies a new level; clamped to 0..7.
    void SetTimeLineRatio(int level);
    double GetPPFOnTL() const;
    double GetPPFOnTL(int step) const;

    // --- flip playback ---
    bool IsFlipPlaying() const { return m_playing; }

    // --- property rows (MainViewProperties.cpp) ---
    // Appends the generators of the tag's row (PropertyControls.h).
    void GetPropertyControl(const int& id, bool readOnly, std::vector<std::shared_ptr<CCtrlGenerator>>& list);
    // Validates the edited control, reads its value and submits one "Change Property" of the
    // tag on the objects, when it changes something; true when a command was submitted. A
    // value its validators refuse shows "Invalid value." and submits nothing.
    bool SubmitPropertyChangeCommand(wxWindow* control, const int& id, const std::shared_ptr<ILuObj>& owner,
                                     const std::shared_ptr<NLuCommand::LuObjSet>& objects, bool selectAtFirstDo);

    // --- arrangement and colour (MainViewArrange.cpp) ---
    // The stacking commands cid_item_priority_head-cid_item_priority_tail; the selection follows
    // the moved items.
    void DoModifyPriority(int id);
    bool CanModifyPriority(int delta) const;
    bool CanModifyPriorityContinuous() const;
    // The fill a colour description makes; empty for an unknown kind.
    static std::shared_ptr<CLuColorBase> CLuColorFromColorInfo(const PICKER_COLOR_INFO& info);
    // Recolours the selected items' colour at the index (one undo step).
    void DoChangeColorCommand(int colourIndex, const PICKER_COLOR_INFO& info);
    // Adds the items inside every folder of the set to the set.
    void AddObjInFolder(const std::shared_ptr<ILuObj>& owner,
                        const std::shared_ptr<NLuCommand::LuObjSet>& objects) const;
    static int GetUniqueFolderNumber(const std::shared_ptr<ILuItemOwner>& owner);
    bool IsLockedItemSelected() const;
    bool IsSelectedAndAllGeometryItem() const;
    bool IsSelectedAndAllGeometryObject() const;
    // The geometry items of the timeline selection, a unit standing for its item; never null.
    std::shared_ptr<NLuCommand::LuObjSet> GetSelectedGeoItem() const;
    // Bits: 1 an item that is no mask, 4 a mask item, 2 a unit of a non-mask item, 8 a unit of
    // a mask item.
    int GetMaskSelectionState() const;

    // --- adding items, media, backgrounds; pages (MainViewAdd.cpp, MainViewPages.cpp) ---
    // Results of the adders: none = submitted; empty text = not this adder's kind of file;
    // other text = the failure, for the caller to show (the document's refusal of pictures
    // past the budget among them).
    using AddResult = std::optional<wxString>;
    // A picture file (PNG, JPEG, GIF, BMP or TIFF, known by its first bytes) is measured from
    // its header first and refused with the budget's message, before it is read whole or
    // decoded, when it alone or with the document's pictures would pass the picture budget; a
    // file whose header is damaged is no picture (the unsupported-format message).
    virtual AddResult AddFileObjectAsItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point,
                                          const wxString& path, int partsKind);
    // False when the whole list is refused (10 files or more); failing files are reported one by
    // one. The first file refused (the first of the list when the whole list is) is written to
    // firstRefused when that is given and empty; it is left as it was when every file was taken.
    virtual bool AddFilesObjectAsItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point,
                                      const wxArrayString& paths, int partsKind, wxString* firstRefused = nullptr);
    virtual AddResult AddSoundAsItem(const std::shared_ptr<CLuPage>& page, const wxString& path, long commandId);
    virtual AddResult AddVideoAsItem(const std::shared_ptr<CLuPage>& page, const wxString& path, long commandId);
    virtual AddResult AddImageAsItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point, const wxImage& image,
                                     long commandId);
    // Kind 1 keeps the aspect ratio, 2 stretches, 3 tiles; 0 or an invalid image removes it.
    virtual AddResult AddImageAsBackground(const std::shared_ptr<CLuPage>& page, const wxImage& image, long commandId,
                                           int kind);
    virtual AddResult AddImageAsPrescene(const std::shared_ptr<CLuPage>& page, const wxImage& image, long commandId);
    // The first movie clip of the component file as the page's background; none in the file
    // adds nothing and is no failure. The kind is not used.
    virtual AddResult AddMovieclipAsBackground(const std::shared_ptr<CLuPage>& page, const wxString& path,
                                               long commandId, int kind);
    // A new text item typed in the text dialog (the text tool is on while it runs, the selection
    // tool after), and the two dynamic text fields: address (cid_item_newatena), message
    // (cid_item_newmessage).
    void DoNewText();
    void DoNewDynamicText(long commandId, int kind);
    void DoNewAtena() { DoNewDynamicText(cid_item_newatena, 1); }
    void DoNewMessage() { DoNewDynamicText(cid_item_newmessage, 2); }
    // Start 0; the drawing pad's frames per page, the default on an automatic page without
    // items other than sounds, else the page's length.
    void SetNewItemLifeTime(const std::shared_ptr<CLuPage>& page, const std::shared_ptr<CLuItem>& item,
                            int defaultLength) const;
    static int GetBackgroundImageType(const wxString& path);
    static bool IsAcceptableSoundFile(const wxString& path);
    static bool IsAcceptableVideoFile(const wxString& path);
    // Frames of a sound: whole frames per second times seconds, at least 1, at most 32767.
    static int SoundFrameLength(double framesPerSecond, double seconds);
    // The image scaled down into the size keeping its proportions (each side at least 1);
    // invalid for an empty image or size.
    static wxImage ResizeImageToFit(const wxImage& image, const wxSize& target);
    static int PageMoveFromCommandId(int id)
    {
        return id == cid_page_move_next ? 1 : id == cid_page_move_prior ? -1 : 0;
    }
    bool CanMoveSelectedPage(int delta) const;
    void MovePage(int from, int to, long commandId);

    // --- clipboard and delete (MainViewClipboard.cpp) ---
    // 0 nothing to copy, 1 items only, 2 units of one item only, 3 items with their own units.
    static int CalcCopyPasteTypeForItemOrEffect(const NSelection::ItemMap& items);
    bool CanCopyCutDelete_LibraryItem() const;
    bool CanCopyCutDelete_Page() const;
    bool CanCopyCut_ItemOrEffect() const;
    bool CanDelete_ItemOrEffect() const;
    bool CanCopyCutDelete(int commandId) const;
    bool CanCopyFolderItemAlone() const;
    void DoCopy();
    void DoDelete();
    void DoPaste();
    void DoPaste(CLuDataObject_Effect& data);
    void DoPaste(CLuDataObject_Item& data);
    void DoPaste(CLuDataObject_Page& data);
    void DoPaste(CLuDataObject_Library& data);
    // A picture from the clipboard, as the PNG file the toolkit hands it over in: measured from
    // its header and refused with the budget's message before it is decoded, as a picture file
    // is; bytes that are no whole PNG add nothing and say the picture is damaged.
    void DoPastePicture(std::vector<char> png);
    // Files a file manager copied, added as files dropped from another program are (every file
    // of the list, through AddFilesObjectAsItem) at NewItemPoint, on the page selected; without
    // one, the drop's message.
    void DoPasteFiles(const wxArrayString& paths);
    void DoCopyItemOrEffect();
    void DoCopyPage();
    void DoCopyLibraryItem();
    // Appends a copy of the folder with its contents; every copied folder takes the next
    // number, and the copies inside it point to that number.
    static void DoCopyFolderItem(const std::shared_ptr<ILuItemOwner>& owner,
                                 const std::shared_ptr<CLuFolderItem>& folder,
                                 std::vector<std::shared_ptr<ILuObj>>& list, int parentFolderNumber, int& nextNumber);
    void DoDeleteTLItem();
    void DoDeletePage();
    // False when no symbol is selected; a symbol still in use is named in a message.
    bool DoDeleteLibraryItem();
    // Whether adding the holder would make the edited movie clip / drawing pad contain itself.
    static bool CheckRecursiveMovieclip(const CMainView& view, const ILuMovieClipHolder* holder);
    static bool CheckRecursiveMovieclipV(const CMainView& view, const std::vector<std::shared_ptr<ILuObj>>& objects);
    static bool CheckRecursiveDrawingPad(const CMainView& view, const ILuDrawingPadHolder* holder);
    static bool CheckRecursiveDrawingPadV(const CMainView& view, const std::vector<std::shared_ptr<ILuObj>>& objects);

    // --- animation units and text edits (MainViewAnimation.cpp) ---
    // One command adds to (or, with a target unit, replaces in) every selected geometry item a
    // straight motion shaped by the modifier, or an effect with its parameters; nothing
    // without selected geometry items.
    virtual void AddMove(const NLuCommand::IMoveStraightModifier* modifier, const std::shared_ptr<ILuObj>& target);
    virtual void AddSFX(int effectId, const std::vector<int>& params, const std::shared_ptr<ILuObj>& target,
                        int unused);
    // The selected text item (dynamic text field) edited in its dialog and replaced by the
    // result, which keeps the old item's scale and that of its paired motion units.
    virtual void EditSelectedText();
    virtual void EditSelectedDynamicText();
    // The one selected animation unit replaced through the animation wizard in change mode.
    virtual void ChangeSelectedAnimation();
    // The variables of the one page owner selected in the library pane, edited in their
    // dialog and submitted as one "Set Variables" when the list changed.
    virtual void EditVarSettings();
    // The animation position a popup menu of an animation button of the property panel stands
    // for: the button's window id minus 110; none for another source.
    static std::optional<int> AnimationIndexFromEvent(const wxCommandEvent& event);
    // The window id of the first animation button of the property panel.
    enum { id_FirstAnimationButton = 110 };

    // --- library symbols and components (MainViewLibrary.cpp) ---
    // Pane 0 saves the selected symbols, pane 1 the selected pages, as a component file.
    virtual void PartialSave(int pane);
    // Reads a component file into the selected library entry (or the document).
    virtual void PartialLoad();
    // Places library object `index` on the page at the point as a new item (a movie clip or
    // drawing pad instance of the object's page size), one command with that id. False, with
    // nothing submitted, for an index outside the library, a folder, or an object that holds
    // the owner being edited (which is then named in a message).
    virtual bool AddLibraryItem(const std::shared_ptr<CLuPage>& page, const wxPoint& point, int index, long commandId);
    // Before the panel submits a change of a drawing pad's frames per page: every item of the
    // edited owner's pages takes that length, directly on the model. False (nothing written,
    // the change is not to be submitted) for a text that is not a whole number >= 1.
    bool SetAllItems_DrawingPad(int tag, const NLuCommand::LuObjSet& objects, const wxString& valueText);

    // --- what is edited ---
    int GetEditDocType() const;
    void SetDocType();
    int& LastEditedPropertyTag() { return m_lastEditedTag; }

    // --- selection (MainViewSelection.cpp) ---
    const NSelection::OwnerMap& GetSelectionMap() const { return m_selection; }
    NSelection::OwnerMap& _GetSelectionMap() { return m_selection; }
    const NSelection::PageMap* GetSelection_PageOwner() const;
    NSelection::PageMap* _GetSelection_PageOwner();
    const NSelection::ItemMap* GetSelection_Page() const;
    NSelection::ItemMap* _GetSelection_Page();
    const CSU_Item* GetSelection_Item() const;

    std::shared_ptr<CLuPageOwner> GetSingleSelectedPageOwner() const override;
    std::shared_ptr<CLuPage> GetSingleSelectedPage() const override;
    int GetSelectedPageIndex() const;
    int GetPageCount() const;
    // The selected objects of the pane in pane order, and the pane's owner.
    std::shared_ptr<ILuObj> GetActiveObj(int pane, std::vector<std::shared_ptr<ILuObj>>* objects) const;
    std::shared_ptr<ILuObj> GetActiveObj(int pane, ObjSet* objects) const override;
    std::shared_ptr<ILuObj> GetActiveObj(std::vector<std::shared_ptr<ILuObj>>* objects) const
    {
        return GetActiveObj(m_lastClickPane, objects);
    }
    // The parent path list of a pane: none for the library, [[owner]] for the page pane,
    // [[owner], [page]] for the timeline, when those are single selected.
    std::optional<NSelection::PathList> GetParentSelPath(int pane) const;

    virtual bool IsObjectSelected(const NSelection::PathList& paths) const;
    static bool IsDrawingPadSelected(const NSelection::OwnerMap& map, const std::shared_ptr<CLuDocRoot>& root);

    virtual void SingleSelectObject(const NSelection::PathList& paths);
    virtual void ToggleSelectObject(const NSelection::PathList& paths);
    virtual void MultiSelectObject(const NSelection::PathList& paths);
    virtual void ContinuousSelectObject(const NSelection::PathList& paths, int from, int to);
    virtual void SetContinuousSelectObject(const NSelection::PathList& paths, int& from, int& to) const;
    void SelectSinglePage(int index, bool relative);
    void SelectAllPageOwners(bool select);
    void SelectAllPages(bool select);
    void SelectAllTLItems(bool select);
    void SelectTLItems(const NLuCommand::LuObjSet& objects);
    void SelectTLItems2(const NLuCommand::LuObjSet& objects);
    // Selects the object wherever it is (library, page, timeline; first match); when it is
    // found nowhere, the selection and last-clicked pane held before stay.
    void ForceSingleSelect(const std::shared_ptr<ILuObj>& object, bool changePane);

    // --- rebuilds (MainViewPanes.cpp) ---
    virtual void RebuildPropertyPane(bool force);
    virtual void DiscardPropertyPane();
    virtual void RebuildCanvasesForItems(bool fit);
    virtual void RebuildMainCanvas(bool fit);
    virtual void RebuildItemList();
    virtual void SafeRefreshSelectorWnd(int pane, bool erase);
    void RefreshDocumentWindow();
    void UpdatePaneLayout(int pane);
    void EnsureVisibleLastPage();
    void EnsureVisibleLastMC();
    void EnsureVisibleLastDP() { EnsureVisibleLastMC(); }
    void EnsureVisibleDocument();

    // --- page icons ---
    const wxImage* GetIconCache(const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page,
                                const wxSize& renderSize, const wxSize& iconSize, bool readBack);
    void SetIconCache(const std::shared_ptr<ILuObj>& object, const wxImage& image);
    void InvalidateIconCache(const std::shared_ptr<ILuObj>& object);
    // After an edit: the pages being edited, and pages whose own icon a command dropped, are
    // drawn anew in the page and library panes.
    void DropEditedPageIcons();
    void GC_IconCache();
    size_t IconCacheSize() const { return m_iconCache.size(); }
    wxImage GetPageImage(const std::shared_ptr<CLuPage>& page, const wxSize& size, const wxPoint& origin,
                         bool readBack) const;

    // --- preview, export, upload (MainViewPreview.cpp) ---
    void DoSwfPreview(const std::shared_ptr<CLuPageOwner>& owner, bool selectedPagesOnly, bool libraryObject);
    void DoSwfConvert(const std::shared_ptr<CLuPageOwner>& owner, const wxString& path, int bitRate);
    static bool DoesVideoItemExist(const ILuVideoHolder* holder);
    static bool DoesVideoItemExistS(const std::shared_ptr<NLuCommand::LuObjSet>& objects);
    static bool DoesVideoItemExistV(const std::vector<std::shared_ptr<ILuObj>>& objects);

    // The name of the last command or update handler that ran: the command table's row that the
    // dispatch chose, or one of the two actions the panes call directly (tests of the command
    // table).
    const std::string& LastHandled() const { return m_lastHandled; }

    // Prompts and modal runs; the defaults show the toolkit's dialogs.
    void SetPrompts(IViewPrompts* prompts) { m_prompts = prompts ? prompts : &DefaultViewPrompts(); }
    IViewPrompts& Prompts() const { return *m_prompts; }
    void SetModalRunner(IModalRunner* runner) { m_runner = runner ? runner : &DefaultModalRunner(); }
    IModalRunner& ModalRunner() const { return *m_runner; }

    wxTimer& PlaybackTimer() { return m_timer; }

protected:
    void Handled(const char* name) { m_lastHandled = name; }
    // Records the handler of the command-table row that the event reaches, then lets the
    // document and the table see it.
    bool TryBefore(wxEvent& event) override;

private:
    friend class CSelectionUpdater;
    friend class CPageIconInvalidator;

    void OnWhatWasDone(wxObject* hint);
    void OnSelectionChanged(CSelectionUpdater& updater);
    void OnUpdateListCountChanged(int pane, bool active, bool selectObject);
    bool ForceSingleSelect_PageOwner(const std::shared_ptr<ILuObj>& object, bool changePane);
    bool ForceSingleSelect_Page(const std::shared_ptr<ILuObj>& object, const std::shared_ptr<CLuPageOwner>& owner,
                                NSelection::PageMap& pages, bool changePane);
    bool ForceSingleSelect_Item(const std::shared_ptr<ILuObj>& object, const std::shared_ptr<CLuPage>& page,
                                NSelection::ItemMap& items, bool changePane);
    template <class Container>
    std::shared_ptr<ILuObj> CollectActive(int pane, Container* objects) const;
    void SetPaneByLevel(size_t levels) { SetLastClickPane(levels >= 3 ? 2 : static_cast<int>(levels) - 1); }
    void SelectLastLevel(const NSelection::PathList& paths, bool toggle);
    wxWindow* DocumentWindow() const;

    // The command table's handlers (MainViewCommands.cpp).
    // Text, dynamic text and the two choosers (MainViewAdd.cpp).
    // The dialog runs with a taker that adds the item it makes on OK with the command id, before
    // the dialog closes (SubmitFromDialog); the text tool is on while the dialog runs, the
    // selection tool after.
    using NewItemTaker = std::function<bool(const std::shared_ptr<CLuItem>&, wxWindow& dialog)>;
    void AddItemFromDialog(long commandId, const std::function<void(const NewItemTaker&)>& runDialog);
    void OnCommandItemNewText(wxCommandEvent& event);
    void OnCommandItemNewAtena(wxCommandEvent& event);
    void OnCommandItemNewMessage(wxCommandEvent& event);
    void OnCommandAddItem(wxCommandEvent& event);
    void OnCommandLibraryNew(wxCommandEvent& event);
    void OnUpdateLibraryNew(wxUpdateUIEvent& event);
    // Animation units and text edits (MainViewAnimation.cpp).
    void OnCommandeItemDE_FadeIn(wxCommandEvent& event);
    void OnCommandItemDE_FadeOut(wxCommandEvent& event);
    void OnUpdateModifyItem(wxUpdateUIEvent& event);
    void OnCommandItemDynamicEffect(wxCommandEvent& event);
    void OnUpdateItemDynamicEffect(wxUpdateUIEvent& event);
    void OnCommandItemEditText(wxCommandEvent& event);
    void OnUpdateItemEditText(wxUpdateUIEvent& event);
    void OnCommandItemEditDynText(wxCommandEvent& event);
    void OnUpdateItemEditDynText(wxUpdateUIEvent& event);
    void OnCommandPropSelectAnimation(wxCommandEvent& event);
    void OnCommandPropDeleteAnimation(wxCommandEvent& event);
    // The unit a popup command of the property panel addresses, with its item; none when the
    // event was only posted again to run after the popup, or addresses nothing.
    std::shared_ptr<CLuObj> CommandPropCommon(wxCommandEvent& event, std::shared_ptr<CLuGeometryItem>& item);
    // The one selected text object of that class on the single selected page; none otherwise.
    template <class Item>
    std::shared_ptr<Item> SingleSelectedTextObject() const;
    // Adding items and media, pages (MainViewAdd.cpp, MainViewPages.cpp).
    void OnUpdate_SingleSelectedPage(wxUpdateUIEvent& event);
    void OnCommandItemNew(wxCommandEvent& event);
    void OnCommandItemNewImage(wxCommandEvent& event);
    void OnCommandItemNewSound(wxCommandEvent& event);
    void OnUpdate_InsertSound(wxUpdateUIEvent& event);
    void OnCommandItemNewVideo(wxCommandEvent& event);
    void OnUpdate_InsertVideo(wxUpdateUIEvent& event);
    void OnCommandItemNewPencil(wxCommandEvent& event);
    void OnCommandItemNewPen(wxCommandEvent& event);
    void OnCommandPageNew(wxCommandEvent& event);
    void OnUpdatePageNew(wxUpdateUIEvent& event);
    void OnCommandPageMove(wxCommandEvent& event);
    void OnUpdatePageMove(wxUpdateUIEvent& event);
    void OnCommandPageDeleteBackground(wxCommandEvent& event);
    void OnUpdatePageDeleteBackground(wxUpdateUIEvent& event);
    void OnCommandInsertParts(wxCommandEvent& event);
    void OnUpdateInsertParts(wxUpdateUIEvent& event);
    void OnCommandMovieclipNew(wxCommandEvent& event);
    void OnUpdateMovieclipNew(wxUpdateUIEvent& event);
    void OnCommandLibraryItemSave(wxCommandEvent& event);
    void OnUpdateLibraryItemSave(wxUpdateUIEvent& event);
    void OnCommandDrawingPadNew(wxCommandEvent& event);
    void OnUpdateDrawingPadNew(wxUpdateUIEvent& event);
    void OnCommandFlipbookNew(wxCommandEvent& event);
    void OnUpdateFlipbookNew(wxUpdateUIEvent& event);
    void OnCommandPageSave(wxCommandEvent& event);
    void OnUpdatePageSave(wxUpdateUIEvent& event);
    void OnCommandFileLoadComponents(wxCommandEvent& event);
    void OnUpdateFileLoadComponents(wxUpdateUIEvent& event);
    void OnCommandLibraryItemDelete(wxCommandEvent& event);
    void OnUpdateLibraryItemDelete(wxUpdateUIEvent& event);
    void OnCommandPageDelete(wxCommandEvent& event);
    void OnUpdatePageDelete(wxUpdateUIEvent& event);
    void OnCommandItemDelete(wxCommandEvent& event);
    void OnUpdateItemDelete(wxUpdateUIEvent& event);
    void OnCommandCut(wxCommandEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnCommandCopy(wxCommandEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnCommandPaste(wxCommandEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    void OnCommandDelete(wxCommandEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    std::shared_ptr<CLuPage> CurrentPage() const { return GetSingleSelectedPage(); }
    // Shows the refusal when the objects hold the symbol being edited.
    bool RefusedAsRecursive(const std::vector<std::shared_ptr<ILuObj>>& objects, const wxString& clipMessage);
    wxSize OwnerPageSize() const;
    // Where Image... and a paste of files put a new item: the page point under the editing
    // canvas's centre, or the page's centre when the canvas cannot tell.
    wxPoint NewItemPoint() const;
    // The sound or video chooser; the chosen file goes to the adder, a failure is shown.
    void ChooseMediaFile(const wxString& caption, const wxString& wildcard, long commandId,
                         AddResult (CMainView::*add)(const std::shared_ptr<CLuPage>&, const wxString&, long));
    void OnCommandGoBackHome(wxCommandEvent& event);
    void OnUpdateGoBackHome(wxUpdateUIEvent& event);
    void OnCommandSelectAll(wxCommandEvent& event);
    void OnUpdateSelectAll(wxUpdateUIEvent& event);
    void OnUpdateModeDocument(wxUpdateUIEvent& event);
    void OnUpdateModeClip(wxUpdateUIEvent& event);
    void OnUpdateModeDrawingPad(wxUpdateUIEvent& event);
    void OnUpdateModeFlipbook(wxUpdateUIEvent& event);
    void OnUpdateEnableWhenEditing(wxUpdateUIEvent& event);
    void OnUpdateEnableWhenEditingNotDrawingPad(wxUpdateUIEvent& event);
    void CmdSwfPreview(wxCommandEvent& event);
    void CmdSwfPagePreview(wxCommandEvent& event);
    void CmdSwfClipPreview(wxCommandEvent& event);
    void CmdDrawingPadPreview(wxCommandEvent& event);
    void CmdFlipbookPreview(wxCommandEvent& event);
    void CmdSwfConvert(wxCommandEvent& event);
    void CmdSharvoUpload(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCommandDrawModeContinuous(wxCommandEvent& event);
    void OnUpdateDrawModeContinuous(wxUpdateUIEvent& event);
    void OnCommandItemPriorityFrontBack(wxCommandEvent& event);
    void OnUpdateItemPriorityFrontBack(wxUpdateUIEvent& event);
    void OnCommandItemPriorityContinuous(wxCommandEvent& event);
    void OnUpdateItemPriorityContinuous(wxUpdateUIEvent& event);
    void OnCommandItemPriorityInvert(wxCommandEvent& event);
    void OnUpdateItemPriorityInvert(wxUpdateUIEvent& event);
    void OnCommandPageGoto(wxCommandEvent& event);
    void OnUpdatePageGoto(wxUpdateUIEvent& event);
    void OnCommandPageEditScript(wxCommandEvent& event);
    void OnUpdatePageEditScript(wxUpdateUIEvent& event);
    void OnCommandItemTie(wxCommandEvent& event);
    void OnUpdateItemTie(wxUpdateUIEvent& event);
    void OnCommandItemUntie(wxCommandEvent& event);
    void OnUpdateItemUntie(wxUpdateUIEvent& event);
    void OnCommandItemMakeMask(wxCommandEvent& event);
    void OnUpdateItemMakeMask(wxUpdateUIEvent& event);
    void OnCommandItemEditScript(wxCommandEvent& event);
    void OnUpdateItemEditScript(wxUpdateUIEvent& event);
    void OnCommandViewMV_Masked(wxCommandEvent& event);
    void OnUpdateViewMV_Masked(wxUpdateUIEvent& event);
    void OnCommandViewMV_MaskedEdge(wxCommandEvent& event);
    void OnUpdateViewMV_MaskedEdge(wxUpdateUIEvent& event);
    void OnCommandViewZoomOut(wxCommandEvent& event);
    void OnUpdateViewZoomOut(wxUpdateUIEvent& event);
    void OnCommandViewZoomIn(wxCommandEvent& event);
    void OnUpdateViewZoomIn(wxUpdateUIEvent& event);
    void OnCommandMagnifyFixed(wxCommandEvent& event);
    void OnUpdateMagnifyFixed(wxUpdateUIEvent& event);
    void OnCommandViewMagnifyFit(wxCommandEvent& event);
    void OnUpdateViewMaginifyFit(wxUpdateUIEvent& event);
    void OnCommandViewMainPanelLarge(wxCommandEvent& event);
    void OnUpdateViewMainPanelLarge(wxUpdateUIEvent& event);
    void OnCommandViewMainPanelNormal(wxCommandEvent& event);
    void OnUpdateViewMainPanelNormal(wxUpdateUIEvent& event);
    void OnCommandGridLine(wxCommandEvent& event);
    void OnUpdateCommandGridLine(wxUpdateUIEvent& event);
    void OnCommandGridSnap(wxCommandEvent& event);
    void OnUpdateCommandGridSnap(wxUpdateUIEvent& event);
    void OnCommandGridSetting(wxCommandEvent& event);
    void OnUpdateCommandGridSetting(wxUpdateUIEvent& event);
    void OnCommandTLZoom(wxCommandEvent& event);
    void OnUpdateTLZoom(wxUpdateUIEvent& event);
    void OnCommandTLFolderAdd(wxCommandEvent& event);
    void OnUpdateTLFolderAdd(wxUpdateUIEvent& event);
    void OnCommandTLAllFolders(wxCommandEvent& event);
    void OnUpdateTLAllFolders(wxUpdateUIEvent& event);
    void OnCommandDraw(wxCommandEvent& event);
    void OnUpdateDraw(wxUpdateUIEvent& event);
    void OnUpdateDrawModeShowTool(wxUpdateUIEvent& event);
    void OnCommandItemPosition(wxCommandEvent& event);
    void OnUpdateItemPosition(wxUpdateUIEvent& event);
    void OnCommandItemResize(wxCommandEvent& event);
    void OnUpdateItemResize(wxUpdateUIEvent& event);
    void OnCommandSubmitProperties(wxCommandEvent& event);
    void OnUpdateSubmitProperties(wxUpdateUIEvent& event);
    void OnCommandChangeCurrentPage(wxCommandEvent& event);
    void OnUpdateChangeCurrentPage(wxUpdateUIEvent& event);
    void OnCommandFlipbookPlay(wxCommandEvent& event);
    void OnCommandFlipbookStop(wxCommandEvent& event);
    void OnCommandFlipbookJump(wxCommandEvent& event);
    void OnCommandFlipbookNext(wxCommandEvent& event);
    void OnCommandFlipbookPrev(wxCommandEvent& event);
    void OnCommandFlipbookHead(wxCommandEvent& event);
    void OnCommandFlipbookTail(wxCommandEvent& event);
    // The drawing tool: status cid_draw_tool with a single page selected, else the selection tool.
    long CurrentTool() const;
    // The timeline selection's paths in order and the page's item owner.
    std::vector<NSelection::Path> SelectedItemPaths() const;
    std::shared_ptr<ILuItemOwner> TimelineOwner() const;
    std::vector<std::shared_ptr<ILuObj>> TimelineSelection() const;

    int m_flipPageCounter = 0;
    bool m_playing = false;
    wxTimer m_timer;
    NSelection::OwnerMap m_selection;
    int m_lastClickPane = 0;
    std::unique_ptr<CStatus> m_status;
    std::map<std::weak_ptr<ILuObj>, wxImage, std::owner_less<std::weak_ptr<ILuObj>>> m_iconCache;
    int m_timelineZoom = 0;
    int m_gridWidth = 20;
    int m_gridHeight = 20;
    wxColour m_gridColour{0, 0, 0};
    int m_gridAlpha = 51;
    int m_lastEditedTag = 0;
    IViewPrompts* m_prompts;
    IModalRunner* m_runner = &DefaultModalRunner();
    std::string m_lastHandled;

    wxDECLARE_DYNAMIC_CLASS(CMainView);
    wxDECLARE_EVENT_TABLE();
};

// Tells the view once, when the scope ends, that its selection or last-clicked pane changed.
// Scopes nest: the inner one sends its hint first, the outer one compares with its own
// snapshot.
class CSelectionUpdater : public wxObject, public C_MV {
public:
    explicit CSelectionUpdater(CMainView* view) { Set(view); }
    ~CSelectionUpdater() override;
    CSelectionUpdater(const CSelectionUpdater&) = delete;
    CSelectionUpdater& operator=(const CSelectionUpdater&) = delete;

    void Set(CMainView* view);
    bool IsPageOwnerChanged() const;
    bool IsPageChanged() const;

private:
    CMainView* m_view = nullptr;
    NSelection::OwnerMap m_before;
    int m_paneBefore = 0;
};

// Drops the cached icon of every page that is selected when the scope begins and no longer
// when it ends.
class CPageIconInvalidator {
public:
    explicit CPageIconInvalidator(CMainView& view);
    ~CPageIconInvalidator();
    CPageIconInvalidator(const CPageIconInvalidator&) = delete;
    CPageIconInvalidator& operator=(const CPageIconInvalidator&) = delete;

private:
    CMainView& m_view;
    std::shared_ptr<NImageBuilder::IViewStatus::ObjSet> m_before;
};
