#include "commands/GenericCommands.h"

#include "model/items/LuItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/ScriptUnitObj.h"

namespace NLuCommand {

namespace {

// Drops from the set every symbol of its kind that the library holds.
template <class Symbol>
void RemoveKnown(const std::shared_ptr<CLuDocRoot>& root, std::set<std::shared_ptr<Symbol>>& symbols)
{
    assert(root);
    for (int i = 0;; ++i) {
        const auto object = root->GetLibraryItemAt(i);
        if (!object)
            break;
        if (auto symbol = std::dynamic_pointer_cast<Symbol>(object))
            symbols.erase(symbol);
    }
}

template <class Symbol>
void Update(const std::shared_ptr<CLuDocRoot>& root, const std::set<std::shared_ptr<Symbol>>& symbols, bool done)
{
    assert(root);
    for (const auto& symbol : symbols) {
        if (done)
            root->InsertLibraryItemAt(0, symbol);
        else
            root->RemoveLibraryItem(symbol);
    }
}

// The jumps of an item and, for a group, of its members at every depth, last item first.
void RenumberItems(const ILuItemOwner& owner, const std::map<int, int>& ids)
{
    for (int i = owner.GetItemCount() - 1; i >= 0; --i) {
        const auto item = owner.GetItemAt(i);
        if (!item)
            continue;
        CObjIdRenumberer::RenumberScriptUnit(*item, ids);
        if (const auto* members = dynamic_cast<const ILuItemOwner*>(item.get()))
            RenumberItems(*members, ids);
    }
}

}  // namespace

void CMovieClipHolder::UpdateMC(const std::shared_ptr<CLuDocRoot>& root, bool done)
{
    Update(root, *m_movieClips, done);
}

void CMovieClipHolder::RemoveKnownMC(const std::shared_ptr<CLuDocRoot>& root)
{
    RemoveKnown(root, *m_movieClips);
}

void CDrawingPadHolder::UpdateDP(const std::shared_ptr<CLuDocRoot>& root, bool done)
{
    Update(root, *m_drawingPads, done);
}

void CDrawingPadHolder::RemoveKnownDP(const std::shared_ptr<CLuDocRoot>& root)
{
    RemoveKnown(root, *m_drawingPads);
}

CObjIdRenumberer::CObjIdRenumberer(std::shared_ptr<CLuDocRoot> root) : m_root(std::move(root))
{
    assert(m_root);
}

void CObjIdRenumberer::Add(const std::shared_ptr<CLuPage>& page)
{
    if (page && m_added.insert(page.get()).second)
        m_pages.push_back(page);
}

void CObjIdRenumberer::DoRenum()
{
    std::map<int, int> ids;
    for (const auto& page : m_pages) {
        const int oldId = page->Get(NPropId::ip_ObjectId);
        m_root->SetNewId(page);
        ids[oldId] = page->Get(NPropId::ip_ObjectId);
    }
    for (const auto& page : m_pages) {
        RenumberScriptUnit(*page, ids);
        RenumberItems(*page, ids);
    }
}

void CObjIdRenumberer::RenumberScriptUnit(const ILuScriptUnitOwner& owner, const std::map<int, int>& ids)
{
    for (int i = owner.GetScriptUnitCount() - 1; i >= 0; --i) {
        const auto unit = owner.GetScriptUnitAt(i);
        if (!unit || unit->Get(NPropId::ip_ScriptType) != NScriptUnitObj::ea_AbsolutePage)
            continue;
        const auto found = ids.find(unit->Get(NPropId::ip_ScriptParamI));
        if (found != ids.end())
            unit->Set(NPropId::ip_ScriptParamI, found->second);
    }
}

void RenumberObjId(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<LuPageVector>& pages)
{
    CObjIdRenumberer renumberer(root);
    if (pages) {
        for (const auto& page : *pages)
            renumberer.Add(page);
    }
    renumberer.DoRenum();
}

void RenumberObjId(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<LuObjVector>& objects)
{
    CObjIdRenumberer renumberer(root);
    if (objects) {
        for (const auto& object : *objects)
            renumberer.Add(std::dynamic_pointer_cast<CLuPage>(object));
    }
    renumberer.DoRenum();
}

}  // namespace NLuCommand
