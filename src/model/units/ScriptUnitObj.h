#pragma once
// Script units as values: the trigger (SScriptEvent) and the action (SScriptAction) that a
// CLuScriptUnit stores as properties, their builders, and the texts that the interaction
// list shows for them. CScriptUnit is one entry of that list.

#include "model/units/LuScriptUnit.h"

#include <memory>
#include <wx/clntdata.h>
#include <wx/string.h>

// The pages that script actions name by page id, as the document root and the library
// symbols (the page owners) answer for their own pages.
class ILuPageTitleLookup {
public:
    virtual ~ILuPageTitleLookup() = default;
    // The index of the first page whose ip_ObjectId is the id, or -1.
    virtual int PageIndexFromPageId(int pageId) const = 0;
    // The title of the page at the index, as the page shows it at that place.
    virtual wxString GetPageTitleAt(int index) const = 0;
};

namespace NScriptUnitObj {

using PageOwnerPtr = std::shared_ptr<const ILuPageTitleLookup>;

// Trigger codes (ip_ScriptTrigger).
enum ETrigger : int {
    et_MousePress = 0x101,
    et_MouseRelease = 0x102,  // a click
    et_RollOut = 0x103,
    et_RollOver = 0x104,
    et_KeyPress = 0x201,  // number: the key code
    et_EndOfPage = 0x1001,
    et_Frame = 0x1002,     // number: the frame; 0 is the top of the page
    et_SoundEnd = 0x1003,  // text: the sound
};

// Action codes (ip_ScriptType).
enum EAction : int {
    ea_AbsolutePage = 0x101,  // number: the page's id; object: movie clip, empty for the document
    ea_RelativePage = 0x102,  // number: the step in pages; object as above
    ea_Stop = 0x201,          // object as above
    ea_Play = 0x202,          // object as above
    ea_Browse = 0x301,        // text: the URL; object: the target window
    ea_UserScript = 0x801,    // text: the script
};

struct SScriptEvent {
    int code = 0;
    int number = 0;
    wxString text;
    wxString condition;  // empty: none

    static SScriptEvent SimpleEvent(int code, const wxString& condition);
    static SScriptEvent OnRollOver(const wxString& condition);
    static SScriptEvent OnRollOut(const wxString& condition);
    static SScriptEvent OnClick(const wxString& condition);
    static SScriptEvent OnEndOfPage(const wxString& condition);
    static SScriptEvent OnKey(int keyCode, const wxString& condition);
    static SScriptEvent OnFrame(int frame, const wxString& condition);
    static SScriptEvent OnTopOfPage(const wxString& condition);

    // The trigger of a stored unit (empty values for an empty pointer). The owner is not
    // needed.
    static SScriptEvent FromLuScriptUnit(const PageOwnerPtr& owner, const std::shared_ptr<CLuScriptUnit>& unit);

    // The trigger's text without the condition.
    wxString ToStringCore() const;
    // The trigger's text with the condition, if any.
    wxString ToString(const PageOwnerPtr& owner) const;
};

struct SScriptAction {
    int code = 0;
    int number = 0;
    wxString text;
    wxString object;  // movie clip or target window; empty: the document

    static SScriptAction AbsolutePage(const wxString& object, int pageId);
    static SScriptAction AbsolutePage(int pageId);
    static SScriptAction RelativePage(const wxString& object, int step);
    static SScriptAction RelativePage(int step);
    static SScriptAction Stop(const wxString& object);
    static SScriptAction Stop();
    static SScriptAction Play(const wxString& object);
    static SScriptAction Play();
    static SScriptAction Browse(const wxString& target, const wxString& url);
    static SScriptAction UserScript(const wxString& script);

    // The action of a stored unit (empty values for an empty pointer). The owner is not
    // needed.
    static SScriptAction FromLuScriptUnit(const PageOwnerPtr& owner, const std::shared_ptr<CLuScriptUnit>& unit);

    // Whose timeline the action moves: the document or the named movie clip.
    wxString PageOwner() const;
    // The action's text; page ids are named by the owner's pages.
    wxString ToString(const PageOwnerPtr& owner) const;

private:
    // The title of the owner's page with that id, or the missing-page text.
    static wxString PageName(const PageOwnerPtr& owner, int pageId);
};

// One entry of the interaction list: the unit's trigger and action, with the page owner
// whose pages the action names.
class CScriptUnit : public wxClientData {
public:
    CScriptUnit() = default;
    CScriptUnit(const PageOwnerPtr& owner, const SScriptAction& action, const SScriptEvent& event);
    CScriptUnit(const PageOwnerPtr& owner, const std::shared_ptr<CLuScriptUnit>& unit);
    CScriptUnit(const CScriptUnit& other) = default;
    CScriptUnit& operator=(const CScriptUnit& other) = default;

    const SScriptAction& GetAction() const { return m_action; }
    const SScriptEvent& GetEvent() const { return m_event; }
    const PageOwnerPtr& GetPageOwner() const { return m_pageOwner; }

    // The trigger's text, a blank and the action's text.
    wxString ToString(const PageOwnerPtr& owner) const;

private:
    SScriptAction m_action;
    SScriptEvent m_event;
    PageOwnerPtr m_pageOwner;
};

}  // namespace NScriptUnitObj
