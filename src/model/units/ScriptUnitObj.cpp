#include "model/units/ScriptUnitObj.h"

#include "model/services/CommandServices.h"
#include "resources/LocDependString.h"
#include "toolbox/WxFormat.h"

using namespace NPropId;
namespace S = NLocDependString;

namespace NScriptUnitObj {

// Triggers.

SScriptEvent SScriptEvent::SimpleEvent(int code, const wxString& condition)
{
    SScriptEvent event;
    event.code = code;
    event.condition = condition;
    return event;
}

SScriptEvent SScriptEvent::OnRollOver(const wxString& condition)
{
    return SimpleEvent(et_RollOver, condition);
}

SScriptEvent SScriptEvent::OnRollOut(const wxString& condition)
{
    return SimpleEvent(et_RollOut, condition);
}

SScriptEvent SScriptEvent::OnClick(const wxString& condition)
{
    return SimpleEvent(et_MouseRelease, condition);
}

SScriptEvent SScriptEvent::OnEndOfPage(const wxString& condition)
{
    return SimpleEvent(et_EndOfPage, condition);
}

SScriptEvent SScriptEvent::OnKey(int keyCode, const wxString& condition)
{
    SScriptEvent event = SimpleEvent(et_KeyPress, condition);
    event.number = keyCode;
    return event;
}

SScriptEvent SScriptEvent::OnFrame(int frame, const wxString& condition)
{
    SScriptEvent event = SimpleEvent(et_Frame, condition);
    event.number = frame;
    return event;
}

SScriptEvent SScriptEvent::OnTopOfPage(const wxString& condition)
{
    return OnFrame(0, condition);
}

SScriptEvent SScriptEvent::FromLuScriptUnit(const PageOwnerPtr&, const std::shared_ptr<CLuScriptUnit>& unit)
{
    SScriptEvent event;
    if (unit) {
        event.code = unit->Get(ip_ScriptTrigger);
        event.number = unit->Get(ip_ScriptTriggerParamI);
        event.text = unit->Get(ip_ScriptTriggerParamS);
        event.condition = unit->Get(ip_ScriptConditionS);
    }
    return event;
}

wxString SScriptEvent::ToStringCore() const
{
    switch (code) {
    case et_MousePress:
        return S::rs_scriptunit_on_press;
    case et_MouseRelease:
        return S::rs_scriptunit_on_release;
    case et_RollOut:
        return S::rs_scriptunit_on_rollout;
    case et_RollOver:
        return S::rs_scriptunit_on_rollover;
    case et_KeyPress:
        return lulib::wx_format(S::rs_scriptunit_on_keypress, KeyCodeToString(number));
    case et_EndOfPage:
        return S::rs_scriptunit_on_pageend;
    case et_Frame:
        return number != 0 ? lulib::wx_format(S::rs_scriptunit_on_frame, number) : S::rs_scriptunit_on_pagetop;
    case et_SoundEnd:
        return lulib::wx_format(S::rs_scriptunit_on_soundend, text);
    default:
        return S::rs_scriptunit_unknown;
    }
}

wxString SScriptEvent::ToString(const PageOwnerPtr&) const
{
    if (condition.empty())
        return ToStringCore();
    return lulib::wx_format(S::rs_scriptunit_str, ToStringCore(), condition);
}

// Actions.

SScriptAction SScriptAction::AbsolutePage(const wxString& object, int pageId)
{
    SScriptAction action;
    action.code = ea_AbsolutePage;
    action.number = pageId;
    action.object = object;
    return action;
}

SScriptAction SScriptAction::AbsolutePage(int pageId)
{
    return AbsolutePage(wxString(), pageId);
}

SScriptAction SScriptAction::RelativePage(const wxString& object, int step)
{
    SScriptAction action;
    action.code = ea_RelativePage;
    action.number = step;
    action.object = object;
    return action;
}

SScriptAction SScriptAction::RelativePage(int step)
{
    return RelativePage(wxString(), step);
}

SScriptAction SScriptAction::Stop(const wxString& object)
{
    SScriptAction action;
    action.code = ea_Stop;
    action.object = object;
    return action;
}

SScriptAction SScriptAction::Stop()
{
    return Stop(wxString());
}

SScriptAction SScriptAction::Play(const wxString& object)
{
    SScriptAction action;
    action.code = ea_Play;
    action.object = object;
    return action;
}

SScriptAction SScriptAction::Play()
{
    return Play(wxString());
}

SScriptAction SScriptAction::Browse(const wxString& target, const wxString& url)
{
    SScriptAction action;
    action.code = ea_Browse;
    action.text = url;
    action.object = target;
    return action;
}

SScriptAction SScriptAction::UserScript(const wxString& script)
{
    SScriptAction action;
    action.code = ea_UserScript;
    action.text = script;
    return action;
}

SScriptAction SScriptAction::FromLuScriptUnit(const PageOwnerPtr&, const std::shared_ptr<CLuScriptUnit>& unit)
{
    SScriptAction action;
    if (unit) {
        action.code = unit->Get(ip_ScriptType);
        action.number = unit->Get(ip_ScriptParamI);
        action.text = unit->Get(ip_ScriptParamS);
        action.object = unit->Get(ip_ScriptObject);
    }
    return action;
}

wxString SScriptAction::PageOwner() const
{
    if (object.empty())
        return S::rs_scriptunit_document;
    return lulib::wx_format(S::rs_scriptunit_movieclip, object);
}

wxString SScriptAction::PageName(const PageOwnerPtr& owner, int pageId)
{
    if (owner) {
        const int index = owner->PageIndexFromPageId(pageId);
        if (index >= 0)
            return owner->GetPageTitleAt(index);
    }
    return S::rs_scriptunit_error;
}

wxString SScriptAction::ToString(const PageOwnerPtr& owner) const
{
    switch (code) {
    case ea_AbsolutePage:
        return lulib::wx_format(S::rs_scriptunit_action_page, PageName(owner, number), PageOwner());
    case ea_RelativePage: {
        const wxString* pattern = &S::rs_scriptunit_action_page;
        if (number == 0)
            pattern = &S::rs_scriptunit_action_pagetop;
        else if (number == 1)
            pattern = &S::rs_scriptunit_action_nextpage;
        else if (number == -1)
            pattern = &S::rs_scriptunit_action_prevpage;
        return lulib::wx_format(*pattern, number, PageOwner());
    }
    case ea_Stop:
        return lulib::wx_format(S::rs_scriptunit_action_stop, text, PageOwner());
    case ea_Play:
        return lulib::wx_format(S::rs_scriptunit_action_play, text, PageOwner());
    case ea_Browse:
        return lulib::wx_format(S::rs_scriptunit_action_url, text, object);
    case ea_UserScript:
        return lulib::wx_format(S::rs_scriptunit_action_script, text);
    default:
        return S::rs_scriptunit_action_unknown;
    }
}

// List entries.

CScriptUnit::CScriptUnit(const PageOwnerPtr& owner, const SScriptAction& action, const SScriptEvent& event)
    : m_action(action), m_event(event), m_pageOwner(owner)
{
}

CScriptUnit::CScriptUnit(const PageOwnerPtr& owner, const std::shared_ptr<CLuScriptUnit>& unit)
    : CScriptUnit(owner, SScriptAction::FromLuScriptUnit(owner, unit), SScriptEvent::FromLuScriptUnit(owner, unit))
{
}

wxString CScriptUnit::ToString(const PageOwnerPtr& owner) const
{
    return m_event.ToString(owner) + S::rs_space + m_action.ToString(owner);
}

}  // namespace NScriptUnitObj
