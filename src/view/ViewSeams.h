#pragma once
// What the main view needs of the windows around it. The view lives below the editing canvas,
// the panes and the application's frame, so it names them only through these interfaces,
// which those folders implement: the frame as IMainFrameLink (found by a cast of the view's
// frame window), the editing canvas as IEditCanvas, the property panel as IPropertyPanel, the
// title strips as ITitleStrip. Questions to the user go through IViewPrompts and multi-step
// dialogs through IModalRunner, so that tests answer them instead.
//
// Every look-up may answer null (no frame yet, a pane not made); the view then does nothing
// with that window.

#include "model/services/CommandServices.h"
#include "resources/CommandIds.h"

#include <memory>
#include <optional>
#include <wx/cursor.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/arrstr.h>
#include <wx/string.h>

class CLuPage;
class CLuPageOwner;
class CMainView;
class IDrawTool;  // the drawing-tool options window; declared with the menu builders
class wxEvtHandler;
class wxWindow;

// The editing canvas, as the view drives it.
class IEditCanvas {
public:
    virtual ~IEditCanvas() = default;
    // Builds the canvas's scene of the page (either may be none) for frames first ... first +
    // count - 1; fit: fit the page into the window.
    virtual void Rebuild(const std::shared_ptr<CLuPageOwner>& owner, const std::shared_ptr<CLuPage>& page,
                         int firstFrame, int frameCount, bool fit) = 0;
    virtual void EndPenDrawing() = 0;
    virtual void ModifyHandleModels() = 0;
    virtual void CallDrawCanvasImage() = 0;
    // Screen pixels per page pixel.
    virtual double GetScreenScale() const = 0;
    // The cursor shown over the canvas.
    virtual void SetToolCursor(const wxCursor& cursor) = 0;

    // Magnification. The defaults do nothing (a canvas without zoom); the stage overrides
    // them with its scrolled canvas's operations of the same names.
    // Sets the zoom (which ends automatic fit) and, with refresh, repaints.
    virtual void SetScreenScale(double /*scale*/, bool /*refresh*/) {}
    // Whether the zoom follows the window, fitting a size (AutoScaleOn).
    virtual bool IsAutoScale() const { return false; }
    virtual void AutoScaleOn(const wxSize& /*size*/, bool /*refresh*/) {}
    virtual void AutoScaleOff(bool /*refresh*/) {}
    // The scene is flushed and repainted.
    virtual void ModifyWorld() {}
    // The size that fit mode keeps in view for the owner: its page size and 50 on every side;
    // 100 x 100 without an owner.
    virtual wxSize GetSizeToFit(const std::shared_ptr<CLuPageOwner>& owner) const;
    // The page point under the centre of the canvas window; none when the canvas cannot tell
    // (the default).
    virtual std::optional<wxRealPoint> GetCentreWorldPosition() { return std::nullopt; }
};

// The timeline pane, as the view drives it. Found through the frame (GetTimeline); the
// timeline implements it.
class ITimelinePane {
public:
    virtual ~ITimelinePane() = default;
    // Whether the timeline window is shown.
    virtual bool IsTimelineShown() const = 0;
    // Applies the zoom level (0..7): the timeline stores it in the view
    // (CMainView::SetTimeLineRatio), keeps the frame at its scroll position and rebuilds.
    virtual void ChangeTLRatio(int level) = 0;
    // Whether one step closer still fits the timeline's largest width.
    virtual bool CanTLZoomIn() const = 0;
    // Opens (true) or closes every folder row.
    virtual void SetAllFolderProperties(bool open) = 0;
    // Shows the timeline's menu of the selected items at the client point of another window
    // (the stage), whose parents then receive its commands; true when it was shown.
    virtual bool PopupItemMenu(wxWindow* window, const wxPoint& client) = 0;
};

// The property panel.
class IPropertyPanel {
public:
    virtual ~IPropertyPanel() = default;
    // Makes the controls of the objects; an empty set drops every control, so that the next
    // rebuild makes them all again.
    virtual void Rebuild(const NLuCommand::LuObjSet& objects) = 0;
    // The controls are stale: they are made again at the next rebuild.
    virtual void Discard() = 0;
    // Whether the panel's page owner is a drawing pad (3) or flip animation (4); 0 otherwise.
    virtual int DrawingPadKind() const = 0;
    // Whether a control holds an edit not submitted yet; the default has none.
    virtual bool IsModified() const { return false; }
    // Submits the pending edits (each through CMainView::SubmitPropertyChangeCommand).
    virtual void SubmitChanges(bool /*force*/) {}
    // When the panel window itself implements this interface, the rows' text boxes and spin
    // controls push these handlers (a new one per control, which the panel pops and deletes
    // with the control); none by default.
    virtual wxEvtHandler* HandlerForTextCtrl() { return nullptr; }
    virtual wxEvtHandler* HandlerForSpinCtrl() { return nullptr; }
};

// A title strip over a pane.
class ITitleStrip {
public:
    virtual ~ITitleStrip() = default;
    virtual void SetTitle(const wxString& title) = 0;
    // The page pane's strip sets up its buttons for the view's selection.
    virtual void SetupPageListPanel(CMainView& view) = 0;
    // The editing window's strip shows the zoom in percent, or "fit" (defaults: nothing).
    virtual void SetMagDisplay(double /*scale*/, bool /*fit*/) {}
    // The page-number field of a flip animation's strip (1-based); 0 without a field.
    virtual long GetValue() const { return 0; }
    virtual void SetValue(long /*value*/) {}
};

// The document window, implemented by the application's frame.
class IMainFrameLink {
public:
    // Frame commands.
    enum {
        cmd_MaterialPane = cid_view_panes_tool,
        cmd_PagePane = cid_view_panes_pages,
        cmd_TimelinePane = cid_view_panes_timeline,
        cmd_PropertyColumn = cid_view_panes_information
    };

    virtual ~IMainFrameLink() = default;

    // The frame as a window: the parent of dialogs, and what a whole-window refresh repaints.
    virtual wxWindow* GetDocumentWindow() = 0;
    // The pane of NImageBuilder::IViewStatus::EPane; null for any other index or a pane not made.
    virtual wxWindow* GetPaneWindow(int pane) = 0;
    virtual IEditCanvas* GetEditCanvas() = 0;
    virtual IPropertyPanel* GetPropertyPanel() = 0;
    virtual ITitleStrip* GetEditTitleStrip() = 0;
    virtual ITitleStrip* GetPageTitleStrip() = 0;
    virtual IDrawTool* GetDrawTool() = 0;
    // The timeline; null until the timeline pane implements it (the default).
    virtual ITimelinePane* GetTimeline() { return nullptr; }
    // Whether the user's preference "timeline on large" (keep the timeline with the large
    // editing window) is set; the default reads the configuration.
    virtual bool IsTimelineOnLarge();

    // The timeline makes its rows again from the selected page.
    virtual void RebuildTimelineItems() = 0;
    // A list pane or the timeline sets its virtual size from its painter's world size and
    // repaints.
    virtual void UpdatePaneLayout(int pane) = 0;
    // Scrolls the pane so that the entry at the index shows (only when its centre is hidden).
    virtual void EnsurePaneEntryVisible(int pane, int index) = 0;
    // Checks or unchecks a frame command (menu item and tool button).
    virtual void CheckCommand(int id, bool check) = 0;
    // Shows or hides a frame panel by its command (cid_view_panes_pages the page pane).
    virtual void SetShowHidePanel(int id, bool show) = 0;
    // The frame lets go of its view: it is closing.
    virtual void DetachView() = 0;
};

// The hint the frame sends its view once it has made its panes: every pane is built.
class CFrameCreationUpdater : public wxObject {};

// Questions and notices to the user. The default (DefaultViewPrompts) shows the toolkit's
// dialogs captioned with the application's name.
class IViewPrompts {
public:
    virtual ~IViewPrompts() = default;
    virtual void ShowMessage(wxWindow* parent, const wxString& text) = 0;
    virtual bool AskYesNo(wxWindow* parent, const wxString& text) = 0;
    virtual void Bell() = 0;
    // A file chosen by the user; empty when cancelled.
    virtual wxString SelectFile(wxWindow* parent, const wxString& caption, const wxString& wildcard,
                                bool forSaving) = 0;
    // Existing files chosen to open, several allowed; none when cancelled. The default shows
    // the toolkit's file dialog, in the folder of the file given to start at with that file
    // chosen, or where the toolkit starts when none is given.
    virtual wxArrayString SelectFiles(wxWindow* parent, const wxString& caption, const wxString& wildcard,
                                      const wxString& startAt);
};

// Runs a modal dialog and answers its return code; tests answer for the user.
class IModalRunner {
public:
    virtual ~IModalRunner() = default;
    virtual int Run(wxWindow& dialog) = 0;
};

IViewPrompts& DefaultViewPrompts();
IModalRunner& DefaultModalRunner();
