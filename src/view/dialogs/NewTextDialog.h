#pragma once
// The text item dialog: the user types the contents of a static text in a rich edit control
// and gives each letter its own face, size, bold and italic style and colour; on OK the
// styled text becomes the letters of a new text item, or of a fresh copy of the edited one.
//
// Entered through NNewTextDialog2::DoDialog. The dialogs live on that function's stack.

#include "view/ViewSeams.h"
#include "view/dialogs/TakenOnOk.h"
#include "view/dialogs/TextLayout.h"
#include "widgets/LuRichTextControlData.h"

#include <functional>
#include <memory>
#include <optional>
#include <wx/dialog.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

class CButtonColorPickerEvent;
class CColorPickerButton;
class CLuTextItem;
class wxCheckBox;
class wxComboBox;

namespace luwx {

class CLuSpinCtrl;

// An operation on one rich-text letter.
class LetterModifier_t {
public:
    virtual ~LetterModifier_t() = default;
    // Changes the letter; true.
    virtual bool Modify(CLuRichTextControlTypes::CLetter* letter) = 0;
};

// A modifier that hands a stored value to a setter of the letter.
template <class T>
class TLetterModifier : public LetterModifier_t {
public:
    using Setter = std::function<void(CLuRichTextControlTypes::CLetter&, const T&)>;
    TLetterModifier(T value, Setter setter) : m_value(std::move(value)), m_setter(std::move(setter)) {}
    bool Modify(CLuRichTextControlTypes::CLetter* letter) override
    {
        m_setter(*letter, m_value);
        return true;
    }

private:
    T m_value;
    Setter m_setter;
};

// The face names the dialog offers; nothing is added to the toolkit's enumerator.
class CLuFontEnumerator : public wxFontEnumerator {};

// The contents control: a multi-line rich text control whose every character keeps a style,
// that follows its own selection and styles the text typed at the caret.
class MyTextCtrl : public wxTextCtrl, public CLuRichTextControlData {
public:
    MyTextCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    ~MyTextCtrl() override;

    // Called after the selection or caret moved.
    void SetSelectionChangedHandler(std::function<void()> handler) { m_selectionChanged = std::move(handler); }

    // Lets the toolkit handle the event, then follows a changed selection.
    bool ProcessEvent(wxEvent& event) override;

    // The style of the character at the position as a letter; false outside the text or
    // where the control has no style to tell.
    bool GetLetterAt(long position, CLetter* letter) const;
    // The style the caret at the position shows and types with: a style set at the caret,
    // else that of the character before it, else of the character after it, else the
    // default style.
    CLetter GetCaretLetter(long position) const;
    // Applies the modifier to the selected letters, or to the style of the text typed next
    // when only the caret is there.
    void DoForSelected(LetterModifier_t& modifier);
    // Appends the letter's character in its style; typing at the end goes on in that style.
    void PushBackLetter(const CLetter& letter);
    // The style of every later character without a style of its own.
    void SetDefaultLetter(const CLetter& letter);
    // The characters and their styles, position by position.
    std::vector<NTextLayout::SStyledChar> GetStyledChars() const;

    static wxTextAttr AttrFromLetter(const CLetter& letter);
    static CLetter LetterFromAttr(const wxTextAttr& attr, uint32_t character = 32);
    // Face, bold, italic, pixel height and colour agree.
    static bool IsSameLook(const CLetter& a, const CLetter& b);

private:
    void OnChange();
    void KeepSelectionWhenOthersSelect();
    void OnChar(wxKeyEvent& event);
    void InsertStyled(const wxString& text);

    long m_anchor = 0;
    long m_active = 0;
    std::optional<CLetter> m_caretLetter;  // the style set at the caret, for the next typing
    long m_caretLetterPos = -1;
    bool m_keepsSelection = false;  // see KeepSelectionWhenOthersSelect
    std::function<void()> m_selectionChanged;
};

}  // namespace luwx

// Adds rows to a sizer, each followed by a 6 x 6 spacer.
class CBoxSizerStream {
public:
    explicit CBoxSizerStream(wxSizer* sizer) : m_sizer(sizer) {}
    CBoxSizerStream& Add(wxSizer* row, int flag, int proportion);

private:
    wxSizer* m_sizer;
};

// What the text and dynamic text dialogs share: the window they make over the parent (caption,
// system menu, close box, resizable) and their colour button (60 x 20, solid colours only,
// black).
void CreateItemDialogWindow(wxDialog* dialog, wxWindow* parent, const wxString& title);
CColorPickerButton* NewLetterColourButton(wxWindow* parent, wxWindowID id);

class CTextDialogBase2 : public wxDialog {
public:
    enum {
        id_Contents = 101,
        id_FaceList = 102,
        id_Italic = 103,
        id_Bold = 104,
        id_Size = 105,
        id_Colour = 106,
    };
    // Mixed-state bits of a selection.
    enum { mixed_Face = 1, mixed_Weight = 2, mixed_Italic = 4, mixed_Size = 8, mixed_Colour = 16 };

    ~CTextDialogBase2() override;

    wxString GetTitle() const override = 0;
    // Builds the dialog over the parent, centres and runs it; after OK the built item, else
    // empty (also for empty contents). With a taker, OK offers it the item before the dialog
    // closes and the dialog stays open with the user's letters while it refuses (see
    // NTakenOnOk::Run).
    virtual std::shared_ptr<CLuTextItem> ShowModalToCreateNewItem(wxWindow* parent, bool geometry,
                                                                  IModalRunner& runner = DefaultModalRunner(),
                                                                  const NTakenOnOk::Taker<CLuTextItem>& take = {});
    virtual void Prepare(wxWindow* parent);
    // Shows the style at the caret, or that of the selection with its mixed-state bits.
    virtual void OnSelectionChanged();
    // 30 pixels of the system's interface face, black, as the style of the empty text.
    virtual void SetDefaultFont();
    // Appends the item's letters with their styles.
    virtual void InitializeByItem(const std::shared_ptr<CLuTextItem>& item);
    // Copies a style into the controls; mixed-state bits leave their control undetermined.
    virtual void SetTextAttr(const luwx::CLuRichTextControlTypes::CLetter& style, unsigned char mixed);
    virtual std::shared_ptr<CLuTextItem> NewEmptyTextItem() = 0;
    // Lays out the contents into letters; empty for empty contents.
    virtual std::shared_ptr<CLuTextItem> NewLuTextItem(bool geometry);

    luwx::MyTextCtrl* GetContents() const { return m_contents; }
    wxComboBox* GetFaceList() const { return m_faceList; }
    wxCheckBox* GetBoldBox() const { return m_bold; }
    wxCheckBox* GetItalicBox() const { return m_italic; }
    luwx::CLuSpinCtrl* GetSizeCtrl() const { return m_size; }
    CColorPickerButton* GetColourButton() const { return m_colour; }

    // The face list: every face the enumerator reports, hidden ones (starting with ".")
    // left out, sorted by character code.
    static wxArrayString FaceNames();
    static luwx::CLuSpinCtrl* StandardSpinCtrl(wxWindow* parent, wxWindowID id, int initial, int min, int max);

protected:
    CTextDialogBase2();
    void PrepareCore();

private:
    wxBoxSizer* NewFaceRow();
    wxBoxSizer* NewColourRow();
    wxBoxSizer* NewContentsRow();
    void ApplyToSelection(luwx::LetterModifier_t& modifier, bool refocus);

    void OnComboBoxForFontCb(wxCommandEvent& event);
    void OnCheckBoxForItalic(wxCommandEvent& event);
    void OnCheckBoxForBold(wxCommandEvent& event);
    void OnTextForFontSize(wxCommandEvent& event);
    void OnTextForColor(CButtonColorPickerEvent& event);

    luwx::MyTextCtrl* m_contents = nullptr;
    wxComboBox* m_faceList = nullptr;
    wxCheckBox* m_italic = nullptr;
    wxCheckBox* m_bold = nullptr;
    luwx::CLuSpinCtrl* m_size = nullptr;
    CColorPickerButton* m_colour = nullptr;
    const int m_alpha = 255;
    bool m_updating = false;
};

class CNewTextDialog2 : public CTextDialogBase2 {
public:
    wxString GetTitle() const override;
    std::shared_ptr<CLuTextItem> NewEmptyTextItem() override;
};

class CEditTextDialog2 : public CTextDialogBase2 {
public:
    explicit CEditTextDialog2(std::shared_ptr<CLuTextItem> item) : m_item(std::move(item)) {}
    wxString GetTitle() const override;
    void Prepare(wxWindow* parent) override;
    std::shared_ptr<CLuTextItem> NewEmptyTextItem() override;

private:
    std::shared_ptr<CLuTextItem> m_item;
};

namespace NNewTextDialog2 {
// A new text item typed by the user, or empty (cancelled, or nothing typed). With a taker, the
// item it took on OK.
std::shared_ptr<CLuTextItem> DoDialog(wxWindow* parent, IModalRunner& runner = DefaultModalRunner(),
                                      const NTakenOnOk::Taker<CLuTextItem>& take = {});
// A copy of the item with the letters the user edited, or empty. The item is not changed.
// With a taker, the copy it took on OK.
std::shared_ptr<CLuTextItem> DoDialog(wxWindow* parent, const std::shared_ptr<CLuTextItem>& item,
                                      IModalRunner& runner = DefaultModalRunner(),
                                      const NTakenOnOk::Taker<CLuTextItem>& take = {});
}  // namespace NNewTextDialog2
