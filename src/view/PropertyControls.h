#pragma once
// The controls of one property row of the property panel, as the main view chooses them: an
// ordered list of generators (caption label, control, unit label; or one check box) that the
// panel turns into windows. Every generator can describe itself without making a window, so
// the choice of controls can be checked alone. Also the length-limited text box of the rows
// and its key filter.
//
// Nothing here fails: a number tag without a tag object gives no generator, and an id the
// table does not know takes its extra-tag description, else a text row captioned "UNDEFINED".

#include "view/MainView.h"
#include "toolbox/Seam.h"
#include "widgets/LuTextCtrl.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <wx/arrstr.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

class IViewPrompts;
namespace NPropId {
class CTagBase;
struct SExtraTagInfo;
}  // namespace NPropId

// What a generator would make.
struct SCtrlDescriptor {
    enum EKind { k_Caption, k_Unit, k_Text, k_Spin, k_Colour, k_CheckBox, k_Combo };
    EKind kind = k_Caption;
    wxString text;    // a label's or check box's text
    int minimum = 0;  // a spin control's range
    int maximum = 0;
    bool readOnly = false;
    int minWidth = -1;
    wxArrayString choices;  // a combo box's entries
    // False for a label with an empty text: the panel skips it.
    bool MakesWindow() const { return !((kind == k_Caption || kind == k_Unit) && text.empty()); }
};

class C_MV::CCtrlGenerator {
public:
    explicit CCtrlGenerator(int minWidth = -1) : m_minWidth(minWidth) {}
    virtual ~CCtrlGenerator() = default;
    // The new window on the panel, owned by the panel; null for a label without text.
    virtual wxWindow* Generate(wxWindow* panel) = 0;
    virtual int GetMinWidth() const { return m_minWidth; }
    virtual SCtrlDescriptor Describe() const = 0;

protected:
    int m_minWidth;
};

using CtrlGenerators = std::vector<std::shared_ptr<C_MV::CCtrlGenerator>>;

namespace NPropertyControls {

// The longest text a property text box takes.
constexpr unsigned kMaxTextLength = 64;

// How extra ids are described; the default reads the "extags" file beside the program.
// An empty function puts the default back; the setter answers the lookup it replaced.
using ExtraTagLookup = std::function<const NPropId::SExtraTagInfo*(int id)>;
ExtraTagLookup SetExtraTagLookup(ExtraTagLookup lookup);
using CScopedExtraTagLookup = lulib::TScopedSeam<ExtraTagLookup, &SetExtraTagLookup>;

// The range of a number row's spin control: a double range truncated toward zero, an int range
// as it is, else the whole int range.
std::pair<int, int> SpinRangeOf(const NPropId::CTagBase& tag);

// The caption and unit of a tag's row.
std::pair<wxString, wxString> PropertyItemCaptionFromTagId(int id);

// Appends the generators of the tag's row. prompts: where the text boxes' key filter rings
// the bell (null: the toolkit's dialogs).
void GetPropertyControl(int id, bool readOnly, CtrlGenerators& list, IViewPrompts* prompts = nullptr);

// The value of a control as the panel reads it: a colour button's colour packed as the model
// keeps it (red | green << 8 | blue << 16 | alpha << 24, as a decimal int); nothing for labels,
// pictures, boxes, lines and plain buttons; any other control as luwx::GetStringFromControl
// reads it (a text box's text trimmed at both ends, a spin control's text or nothing when
// blank, a check box 0 or 1, a combo box, choice or list box its selected index, empty when
// none).
std::optional<wxString> GetStringFromControlEx(wxWindow* control);

}  // namespace NPropertyControls

// A text box that never gives more than its maximum length: GetValue cuts the text, so pasted
// text too is read cut. The limit stays with this class (see SetMaxLength). As the program's
// text box, Return sends the text-enter event, which commits the row on the panel.
class CTextCtrlWithLengthLimit : public luwx::CLuTextCtrl {
public:
    using luwx::CLuTextCtrl::CLuTextCtrl;
    void SetMaxLength(unsigned long length) override;
    wxString GetValue() const override;
    unsigned long GetMaxLength() const { return m_maxLength; }

private:
    unsigned long m_maxLength = static_cast<unsigned long>(-1);
};

// Refuses a printable key while its text box already holds the maximum length, with the
// bell (through the prompts, unless validators are silent). Control keys, Delete and special
// keys always pass; a key is printable by its Unicode character, so letters of every script
// count, whatever key code the toolkit reports with them.
class CTextValidator_MaxLen : public wxTextValidator {
public:
    explicit CTextValidator_MaxLen(int maxLength = NPropertyControls::kMaxTextLength, IViewPrompts* prompts = nullptr);
    CTextValidator_MaxLen(const CTextValidator_MaxLen& other);

    wxObject* Clone() const override { return new CTextValidator_MaxLen(*this); }
    bool Copy(const CTextValidator_MaxLen& other);

    virtual bool IsAcceptableCharEvent(const wxKeyEvent& event) const;
    void SetPrompts(IViewPrompts* prompts) { m_prompts = prompts; }
    int GetMaxLength() const { return m_maxLength; }

    // The one validator kept for the process (in the toolkit-resource cache); rows get copies.
    static const CTextValidator_MaxLen& Shared();

private:
    void OnChar(wxKeyEvent& event);

    int m_maxLength;
    IViewPrompts* m_prompts;

    wxDECLARE_EVENT_TABLE();
};
