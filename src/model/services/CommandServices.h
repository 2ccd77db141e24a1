#pragma once
// What the model and the document use of the edit commands, which are built above them: the
// names of keys and the base of every command. The commands fill these in; until they do,
// every key has an empty name.
//
// The command base is declared here because the document's gate tests a submitted command
// for it; its members that reach the document (construction, Do and Undo telling the views)
// are defined with the commands (src/commands/CommandBase.cpp), which know the document. So
// that the gate links without the commands, the class has no out-of-line virtual function:
// every virtual is pure or defined in this header, and its type information is made
// wherever it is needed. Keep it that way.

#include "resources/CommandIds.h"
#include "toolbox/Seam.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <wx/cmdproc.h>
#include <wx/string.h>

class CLuDocRoot;
class CQuilloDocument;
class ILuObj;

// The display name of a key code, or an empty text for a key the table does not name.
wxString KeyCodeToString(int keyCode);

namespace NLuCommand {

using KeyNameTable = wxString (*)(int keyCode);
// Installs the commands' table of key names; null goes back to naming no key. Answers the
// table it replaced.
KeyNameTable SetKeyNameTable(KeyNameTable table);
using CScopedKeyNameTable = lulib::TScopedSeam<KeyNameTable, &SetKeyNameTable>;

// The pre-scene command: the one command the document accepts while another is performed.
constexpr long kPresceneCommandId = cid_prescene;

// Objects a command hands to the view, ordered by their owners (stable for a command's life).
using LuObjSet = std::set<std::shared_ptr<ILuObj>, std::owner_less<std::shared_ptr<ILuObj>>>;

// The base of every edit command. A command computes at construction all it needs; DoCore
// and UndoCore apply one side and answer whether anything changed. Do and Undo run them and,
// when something changed, mark the document modified and send the views a CWhatWasDone
// hint; the views then ask the queries below (each with the hint's done flag) what to
// select and what to rebuild.
class CCommandBase : public wxCommand {
public:
    // Undoable, named by GetCommandString(id).
    CCommandBase(CQuilloDocument* document, long id);
    ~CCommandBase() override { m_document = nullptr; }

    // DoCore (or the answer the gate gave it, see AnswerOfDoCore); when it changed something,
    // or for the pre-scene command whatever it answers, the document is marked modified and the
    // views are told (done = true).
    bool Do() override
    {
        const bool changed = m_answerOfDoCore ? *m_answerOfDoCore : DoCore();
        m_answerOfDoCore.reset();
        if (changed || m_cmdId == kPresceneCommandId)
            MarkAndTell(true);
        return changed;
    }
    // The document's gate runs DoCore itself, so that it can take back unseen (UndoCore) what it
    // must refuse; it then gives its answer here before it submits the command, and the next Do
    // takes the answer instead of running DoCore again.
    void AnswerOfDoCore(bool changed) { m_answerOfDoCore = changed; }
    // UndoCore; when it changed something the document is marked modified (never cleared)
    // and the views are told (done = false).
    bool Undo() override
    {
        const bool changed = UndoCore();
        if (changed)
            MarkAndTell(false);
        return changed;
    }

    // Sends every view of the document a CWhatWasDone hint for this command.
    virtual void UpdateViews(bool done) { SendHint(done); }
    virtual long GetCmdId() const { return m_cmdId; }
    // False when performing the command would change nothing: the document then deletes it
    // instead of submitting it.
    virtual bool HasSomeEffect() const { return true; }
    // The objects that do puts into the document, which bring with them everything they hold
    // and name: what the gate weighs against the picture budget before it performs the
    // command. None by default (a command that adds no saved object, or only copies that share
    // their pictures with the document).
    virtual std::vector<std::shared_ptr<ILuObj>> GetObjectsBroughtIn() const { return {}; }
    // False when doing the command can neither change how a letter looks nor bring a letter to
    // a page: the gate then does not count the different letters of the pages after it. True
    // by default.
    virtual bool MayShowMoreLetters() const { return true; }

    // The object the view selects after the command, if any.
    virtual std::shared_ptr<ILuObj> ObjToSelect(bool /*done*/) { return nullptr; }
    // Objects the view selects once, right after the first do; empty otherwise.
    virtual std::shared_ptr<LuObjSet> GetObjsToSelectJustAfter() { return nullptr; }

    // What the view rebuilds or repaints: the property panel; the rows of the library list,
    // the page list and the timeline (added or removed rows); what the rows of the library,
    // page and timeline lists show; whether the pane of ObjToSelect becomes the last clicked
    // one; whether pages were replaced.
    virtual bool ShouldPropertyPaneRebuild(bool /*done*/) const { return false; }
    virtual bool IsLibraryItemCountChanged(bool /*done*/) const { return false; }
    virtual bool IsPageListCountChanged(bool /*done*/) const { return false; }
    virtual bool IsTLItemListCountChanged(bool /*done*/) const { return false; }
    virtual bool IsValueOnPageOwnerListChanged(bool /*done*/) const { return false; }
    virtual bool IsValueOnPageListChanged(bool /*done*/) const { return false; }
    virtual bool IsValueOnTLItemListChanged(bool /*done*/) const { return false; }
    virtual bool ChangeLastClickPane(bool /*done*/) const { return false; }
    virtual bool IsPageReplaced(bool /*done*/) const { return false; }

    CQuilloDocument* Doc() { return m_document; }
    const CQuilloDocument* Doc() const { return m_document; }
    // The document's next object id when the command was made: a command the gate refuses
    // gives back the ids it took for its objects (fresh page ids) by restoring it.
    int GetNewIdWhenMade() const { return m_newIdWhenMade; }
    // The document root of the command's document.
    std::shared_ptr<CLuDocRoot> Data() const;

    // One side of the change each; true when something changed.
    virtual bool DoCore() = 0;
    virtual bool UndoCore() = 0;

private:
    void MarkAndTell(bool done);
    void SendHint(bool done);

    CQuilloDocument* m_document;
    long m_cmdId;
    int m_newIdWhenMade = 0;
    std::optional<bool> m_answerOfDoCore;
};

}  // namespace NLuCommand
