#pragma once
// The core every edit command shares: the base class (declared with the model's command
// services so that the document's gate knows it, see model/services/CommandServices.h), the
// hint the views receive after a do or an undo, the mixin of objects selected once after the
// first do, the undo names of the command ids, and the page-icon reset.
//
// Writing a command: derive from NLuCommand::CCommandBase with the document and the command
// id; compute in the constructor everything do and undo need; DoCore and UndoCore each apply
// one side and answer whether anything changed; answer the view's queries that differ from
// the defaults. Submit it through CQuilloDocument::SubmitCommand.

#include "model/owners/LuPage.h"
#include "model/services/CommandServices.h"

#include <memory>
#include <wx/object.h>
#include <wx/string.h>

namespace NLuCommand {

// The hint that Do and Undo send to every view of the document. Lives only while the views
// handle it: a view must not keep it.
class CWhatWasDone : public wxObject {
public:
    CWhatWasDone(bool done, CCommandBase* command) : m_done(done), m_command(command) {}

    // True after Do (redo too), false after Undo.
    bool IsDone() const { return m_done; }
    CCommandBase* GetCommand() const { return m_command; }

private:
    bool m_done;
    CCommandBase* m_command;
};

// Mixin of commands that select a set of objects once, right after their first do: they fill
// the set while they are built and answer GetObjsToSelectJustAfter with Impl.
class CCommandWithObjsToSelectJustAfter {
public:
    CCommandWithObjsToSelectJustAfter() : m_objsToSelect(std::make_shared<LuObjSet>()) {}
    virtual ~CCommandWithObjsToSelectJustAfter() = default;

    // The set, handed out once: later calls answer an empty pointer.
    std::shared_ptr<LuObjSet> Impl() { return std::move(m_objsToSelect); }

protected:
    LuObjSet& ObjsToSelect() { return *m_objsToSelect; }

private:
    std::shared_ptr<LuObjSet> m_objsToSelect;
};

// The undo name of a command id; an empty text for an id without one.
wxString GetCommandString(long id);

}  // namespace NLuCommand

// Drops a page's cached thumbnail so that the page list draws it anew; true for a page.
// Anything else (an item, a tied item as item owner, an empty pointer) is left alone: false.
// Commands that change a page's items, background or pre-scene item call it with the page
// after do and after undo.
template <class T>
bool InvalidateImageIcon(const std::shared_ptr<T>& object)
{
    const auto page = std::dynamic_pointer_cast<CLuPage>(object);
    if (!page)
        return false;
    page->InvalidateIcon();
    return true;
}
