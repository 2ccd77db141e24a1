#pragma once
// The property panel beside the stage: one row of controls for every property that all objects
// of the last-clicked pane share (the document, the pages, or the timeline's items and
// animation units), with a heading, edit and action buttons and colour buttons above the rows
// and, for one geometry item, its animation units below them.
//
// Rebuild either makes every control again or, when the same rows would appear (same tags,
// same count, same pen kind, same animation units, same special move), only loads the values.
// Edits are committed one control at a time, when the control loses the focus, on Enter, on a
// check-box click or a combo-box choice, through the view's SubmitPropertyChangeCommand: every
// commit that changes something is one undo step. The panel itself never changes the model.
//
// Between Discard (the view calls it at the start of every update) and the end of the next
// Rebuild nothing is committed, so values still shown after an undo are never written back.

#include "canvas/CanvasBase.h"
#include "model/services/CommandServices.h"
#include "resources/CommandIds.h"
#include "view/ViewSeams.h"
#include "widgets/ColorPickerButton.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <wx/weakref.h>

class ILuObj;
class wxGridBagSizer;

// The panel's own types.
class CPropertyCanvasTypes {
public:
    using ObjSet = NLuCommand::LuObjSet;
    using ObjSetPtr = std::shared_ptr<ObjSet>;
    using ColourList = std::vector<PICKER_COLOR_INFO>;
};

class CPropertyCanvas : public CScrolledCanvas, public CPropertyCanvasTypes, public IPropertyPanel {
public:
    // Window ids inside the panel.
    enum {
        id_EditText = 100,
        id_EditDynamicText = 101,
        id_Colour = 105,
        id_Fill = 106,
        id_Edge = 107,
        id_Variables = 108,
        id_Heading = 109,
        id_FirstUnit = 110,
        id_PageScript = cid_page_edit_script,
        id_ItemScript = cid_item_edit_script,
        id_AddAnimation = cid_item_de,
        id_ChangeAnimation = cid_change_animation,
    };
    // The view's commands the edit buttons stand for.
    enum { cmd_EditText = cid_item_edit_text, cmd_EditDynamicText = cid_item_edit_dyntext };

    CPropertyCanvas(wxWindow* parent, wxWindowID id);
    ~CPropertyCanvas() override;

    // --- IPropertyPanel (the rebuild here in PropertyCanvas.cpp; the commits and the
    //     control handlers in PropertyCanvasEditing.cpp) ---
    void Rebuild(const ObjSet& objects) override;
    void Discard() override;
    int DrawingPadKind() const override;
    bool IsModified() const override;
    // Commits the first control holding a change; at most one command per call.
    void SubmitChanges(bool force) override;
    wxEvtHandler* HandlerForTextCtrl() override;
    wxEvtHandler* HandlerForSpinCtrl() override;

    void Rebuild(const ObjSetPtr& objects);
    // True when the owner of the shown objects is a drawing pad or flip animation; the flag
    // then tells which (set: drawing pad).
    bool IsDrawingPad(bool& drawingPad) const;
    bool IsBuilt() const { return m_built; }
    // The tag of a control of a row; none for other windows.
    std::optional<int> TagOfControl(wxWindow* window) const;
    // The control of the tag's row; null when there is none.
    wxWindow* ControlOfTag(int tag) const;
    // The text a control showed when it was last loaded.
    std::optional<wxString> LoadedValue(wxWindow* window) const;

    // Commits one control (a row's control, or the text part of a spin control); true when a
    // command was submitted.
    bool OnSomethingWithChildW(wxWindow* window, bool selectAtFirstDo);

    // The grid-bag sizer of the rows; null without one.
    wxGridBagSizer* GetSizer() const;

    void DoDraw(CMainView*, wxDC&) override {}

    // The common colours of the objects (see AddColourButtons): empty when they do not all own
    // the same number of colours or one is a mask.
    static ColourList GetOwnedColors(const ObjSet& objects);
    // "Object" when the selectable objects name themselves differently, or none is selectable.
    static wxString GetObjTypeText(const ObjSet& objects);
    // The tags never given a row.
    static bool IsTagForUI(int tag);

private:
    class CKillFocusHandler;
    class CSpinHandler;

    // --- building (PropertyCanvas.cpp) ---
    void RebuildCore(const ObjSet& objects);
    void AddUpperPart(const ObjSet& objects);
    void AddStaticTextRow(int id, const wxString& text);
    void AddExtraButton(const wxString& label, const wxString& tip, int id);
    void AddColourButtons(const ObjSet& objects);
    void AddColorButton(const wxString& label, int id, const PICKER_COLOR_INFO& info);
    void AddChild(int tag, bool readOnly);
    void AddLowerPart(const ObjSet& objects);
    void AddAnimationUnitControls(const ObjSet& objects);
    void AddAnimationChangerColtrol(const ObjSet& objects);
    void AddVarSettingsButtons(const ObjSet&) {}
    int GetAndIncRow(int count = 1);
    bool IsReadOnlyTag(const ObjSet& objects, int tag, bool padContext) const;
    bool SfxListChanged(const ObjSet& objects) const;
    // Whether the view edits a drawing pad or flip animation.
    bool IsPadContext();
    // Hides every child and lets it go once the current event is over: a commit may start a
    // rebuild from inside the handler of the very control being committed.
    void RetireChildren();
    void DestroyRetired();
    bool IsRetired(wxWindow* window) const;
    // The first child with the id that is not retired; null when there is none.
    wxWindow* FindLiveChild(int id) const;

    // --- values (PropertyCanvas.cpp) ---
    void LoadToUpdate(const ObjSet& objects);
    void UpdateSelectionInfo(const ObjSet& objects);
    void UpdateColourButtons(const ObjSet& objects);
    void UpdateColorButton(int id, const PICKER_COLOR_INFO& info);

    // --- editing (PropertyCanvasEditing.cpp, with CKillFocusHandler and CSpinHandler) ---
    bool OnSomethingWithChildWCore(wxWindow* window, bool selectAtFirstDo);
    void OnSomethingWithChild(wxWindow* window);
    void OnEventToAppendPending(wxCommandEvent& event);
    void OnColorPicker(CButtonColorPickerEvent& event);
    void PassToView(wxEvent& event, int commandId);
    void OnUpdateItemDynamicEffect(wxUpdateUIEvent& event);

    std::set<int> m_tags;
    bool m_pen = false;
    bool m_padContext = false;
    std::map<wxWindow*, int> m_controlTags;
    std::map<wxWindow*, std::optional<wxString>> m_loadedValues;
    std::vector<wxString> m_animationNames;
    std::optional<int> m_specialMoveId;
    int m_objectCount = -1;  // no Rebuild yet: the first one always builds
    bool m_built = false;
    std::shared_ptr<ILuObj> m_owner;
    ObjSetPtr m_objects;
    int m_row = 0;
    std::vector<wxWeakRef<wxWindow>> m_retired;

    // --- fitting the rows to the width ---
    // The width the rows may take: the panel's less its scroll bar.
    int RowWidth() const;
    // Wraps the captions and the texts of whole rows to the panel's width, and lets the panel
    // scroll down to the rows below.
    void FitToWidth();
    void SetWrappedLabel(wxWindow* window, const wxString& text);
    // The width the window's text may take in its row.
    int WrapWidth(wxWindow* window, const wxString& text) const;
    static void WrapLabel(wxWindow* window, const wxString& text, int width);
    bool IsUnit(wxWindow* window) const;
    // The narrowest a caption is made, however wide its control.
    static constexpr int kMinCaptionWidth = 40;
    static constexpr int kCheckBoxIndent = 25;  // before a control alone in its row
    static constexpr int kUnitGap = 3;          // between a control and its unit
    // A row of a caption, a control and perhaps a unit.
    struct SControlRow {
        wxSizer* box;  // the control and its unit
        wxWindow* control;
        wxWindow* unit;
    };
    std::vector<SControlRow> m_controlRows;
    std::map<wxWindow*, wxString> m_wrapTexts;  // the texts that wrap, unbroken
    std::set<wxWindow*> m_captions;             // those that are captions before a control
    int m_captionWidth = 0;
    int m_fittedWidth = -1;
};

// A control's value as the panel compares it: the row generators' value text
// (NPropertyControls::GetStringFromControlEx), except that a three-state check box in its
// undetermined state reads as the empty text, as it was loaded.
std::optional<wxString> PanelValueText(wxWindow* control);
// Sets a control from text: a colour button from the packed colour in decimal (red in the
// lowest byte; the alpha byte is not applied), any other control as luwx::UpdateControlByString.
void UpdateControlByStringEx(wxWindow* control, const wxString& text);
