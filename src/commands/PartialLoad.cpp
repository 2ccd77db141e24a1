/*
 * Splits the objects read from a component between the library and a page owner, as one undoable
 * command. LoadComponent obtains the objects, SubmitPartialLoad picks the target, and the
 * constructor checks the objects and gathers the symbols they use before any is inserted. A
 * refusal is kept as a code, thrown by do and caught in SubmitPartialLoad, which hands it to the
 * error sink. Do and undo walk the same object list and symbol sets.
 */
#include "commands/PartialLoad.h"

#include "document/QuilloDocument.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuOwnedNames.h"
#include "resources/LocDependString.h"
#include "toolbox/WindowUtils.h"

#include <exception>

namespace NLuCommand {

namespace {

// The one test that decides where an object goes. Once the check has passed, an object that fails
// it is a page.
bool IsSymbol(const ILuObj& object)
{
    return dynamic_cast<const CLuMovieClip*>(&object) || dynamic_cast<const CLuDrawingPad*>(&object);
}

// Drops from the set the symbols that stand among the objects themselves: they join the
// library once, at the end, where the component put them.
template <class Symbol>
void DropLoaded(std::set<std::shared_ptr<Symbol>>& symbols, const LuObjVector& objects)
{
    // If a component holds clip A and a page that places A, A is collected as a used symbol too.
    // Left in the set, it would be added both as a used symbol and as a loaded object.
    for (const auto& object : objects) {
        if (auto symbol = std::dynamic_pointer_cast<Symbol>(object))
            symbols.erase(symbol);
    }
}

}  // namespace

CPartialLoad::CPartialLoad(CQuilloDocument* document, std::shared_ptr<LuObjVector> objects,
                           std::shared_ptr<CLuPageOwner> target, std::shared_ptr<CLuPage> page)
    : CCommandBase(document, kCmdId),
      m_objects(objects ? std::move(objects) : std::make_shared<LuObjVector>()),
      m_target(std::move(target)),
      m_page(std::move(page))
{
    // A refused component takes no ids from the document: the check runs here, before the
    // renumbering, and do reports its outcome.
    m_error = Check();
    // After a refusal the symbol sets stay unfilled, which does no harm because do throws before
    // it reads them.
    if (m_error)
        return;
    RenumberObjId(Data(), m_objects);
    // Gathered once and kept, so each undo and redo works on the same sets.
    CollectMovieClips(*m_objects, GetMovieClips());
    CollectDrawingPads(*m_objects, GetDrawingPads());
    DropLoaded(*GetMovieClips(), *m_objects);
    DropLoaded(*GetDrawingPads(), *m_objects);
}

std::optional<CPartialLoad::EError> CPartialLoad::Check() const
{
    for (const auto& object : *m_objects) {
        // A null object falls through both type tests and is answered as an invalid object.
        if (object && IsSymbol(*object))
            continue;
        if (std::dynamic_pointer_cast<CLuPage>(object)) {
            if (!m_target)
                return e_NoTargetPageOwner;
            continue;
        }
        return e_InvalidObject;
    }
    // Runs after the loop, so it receives only clips, pads and pages, with no null among them.
    if (!NLuOwnedNames::JoinNamingEachOnce(Data(), *m_objects))
        return e_NamedTwice;
    return std::nullopt;
}

bool CPartialLoad::DoCore()
{
    if (m_error)
        throw *m_error;
    const auto root = Data();
    for (const auto& object : *m_objects) {
        // Neither the object nor the target is tested here: the check refused null objects, and
        // pages without a target.
        if (IsSymbol(*object))
            root->PushBackLibraryItem(object);
        else
            m_target->PushBackPage(std::dynamic_pointer_cast<CLuPage>(object));
    }
    UpdateMC(root, true);
    UpdateDP(root, true);
    return true;
}

bool CPartialLoad::UndoCore()
{
    const auto root = Data();
    for (const auto& object : *m_objects) {
        // Objects are taken out by identity, not by index, so no positions need to be recorded.
        // The command's own list keeps them alive for a redo.
        if (IsSymbol(*object))
            root->RemoveLibraryItem(object);
        else if (m_target)
            m_target->RemovePage(std::dynamic_pointer_cast<CLuPage>(object));
    }
    UpdateMC(root, false);
    UpdateDP(root, false);
    return true;
}

std::shared_ptr<ILuObj> CPartialLoad::ObjToSelect(bool done)
{
    if (done)
        return nullptr;
    return m_target ? AsLuObj(m_target) : AsLuObj(Data());
}

wxString CPartialLoad::ErrorText(int code)
{
    // Takes a plain int, so a value outside the enum, like e_Unknown itself, gets the general
    // message.
    switch (code) {
    case e_NoTargetPageOwner:
        return NLocDependString::msg_e_partialload_no_target_pageowner;
    case e_InvalidObject:
        return NLocDependString::msg_e_partialload_invalid_obj;
    case e_NamedTwice:
        return NLocDependString::msg_e_failed_to_open;
    default:
        return NLocDependString::msg_e_partialload_unknown;
    }
}

int CPartialLoad::MessageBox(int code)
{
    return luwx::MessageBox(ErrorText(code), wxOK | wxICON_ERROR);
}

bool SubmitPartialLoad(CQuilloDocument& document, const std::shared_ptr<LuObjVector>& objects,
                       const std::shared_ptr<ILuObj>& librarySelection, const std::shared_ptr<CLuPage>& page,
                       const ComponentErrorSink& showError)
{
    if (!objects || objects->empty())
        return false;
    auto target = std::dynamic_pointer_cast<CLuPageOwner>(librarySelection);
    // Pages go into a selected clip or pad; with the root, another kind of object or nothing
    // selected, they go to this document's own root.
    if (!target || std::dynamic_pointer_cast<CLuDocRoot>(target))
        target = document.GetDocRoot();
    try {
        // EError is a plain enum and no std::exception, so it needs a handler of its own to keep
        // its code; a standard exception is shown as e_Unknown.
        return document.SubmitCommand(new CPartialLoad(&document, objects, target, page));
    } catch (CPartialLoad::EError code) {
        showError(code);
    } catch (const std::exception&) {
        showError(CPartialLoad::e_Unknown);
    }
    return false;
}

bool LoadComponent(CQuilloDocument& document, const std::shared_ptr<ILuObj>& librarySelection,
                   const std::shared_ptr<CLuPage>& page, const ComponentErrorSink& showError)
{
    auto objects = std::make_shared<LuObjVector>();
    if (!document.PartialLoad(objects.get(), NLocDependString::dt_load_component))
        return false;
    return SubmitPartialLoad(document, objects, librarySelection, page, showError);
}

}  // namespace NLuCommand
