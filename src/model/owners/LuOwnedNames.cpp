#include "model/owners/LuOwnedNames.h"

#include "model/items/LuGroupItems.h"
#include "model/items/LuItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"

#include <unordered_set>
#include <vector>

namespace NLuOwnedNames {

namespace {

// Names pages and items as a file would, and fails at the first one named twice. Page owners
// (the root and the symbols) may be reached many times, as the library and the items that
// show a symbol share it; their pages are named once.
class CNames {
public:
    bool PageOwner(const CLuPageOwner& owner)
    {
        if (!m_owners.insert(&owner).second)
            return true;
        for (int i = 0; i < owner.GetPageCount(); ++i) {
            if (!Page(owner.GetPageAt(i).get()))
                return false;
        }
        return true;
    }
    bool Page(const CLuPage* page) { return !page || (Name(page) && Items(*page)); }
    bool Item(const CLuItem* item)
    {
        if (!item || !Name(item))
            return false;
        const auto* group = dynamic_cast<const CLuItemOwner*>(item);
        return !group || Items(*group);
    }
    // Every symbol that the objects show, at any depth, with its pages.
    template <class Objects>
    bool SymbolsShownBy(const Objects& objects)
    {
        auto clips = std::make_shared<ILuMovieClipHolder::MovieClipSet>();
        auto pads = std::make_shared<ILuDrawingPadHolder::DrawingPadSet>();
        ILuMovieClipHolder::Visited clipsVisited;
        ILuDrawingPadHolder::Visited padsVisited;
        for (const auto& object : objects) {
            if (const auto* holder = ILuMovieClipHolder::GetPtr(object))
                holder->CollectMovieClips(clips, clipsVisited);
            if (const auto* holder = ILuDrawingPadHolder::GetPtr(object))
                holder->CollectDrawingPads(pads, padsVisited);
        }
        for (const auto& clip : *clips) {
            if (clip && !PageOwner(*clip))
                return false;
        }
        for (const auto& pad : *pads) {
            if (pad && !PageOwner(*pad))
                return false;
        }
        return true;
    }

private:
    bool Name(const void* object) { return m_named.insert(object).second; }
    // The items of an owner and of the groups among them, walked without recursion: groups
    // may nest as deep as a file allows.
    bool Items(const CLuItemOwner& top)
    {
        std::vector<const CLuItemOwner*> owners{&top};
        while (!owners.empty()) {
            const CLuItemOwner* owner = owners.back();
            owners.pop_back();
            for (int i = 0; i < owner->GetItemCount(); ++i) {
                const auto item = owner->GetItemAt(i);
                if (!item || !Name(item.get()))
                    return false;
                if (const auto* group = dynamic_cast<const CLuItemOwner*>(item.get()))
                    owners.push_back(group);
            }
        }
        return true;
    }

    std::unordered_set<const void*> m_named;
    std::unordered_set<const CLuPageOwner*> m_owners;
};

}  // namespace

bool JoinNamingEachOnce(const std::shared_ptr<CLuDocRoot>& root, const LuObjVector& objects)
{
    CNames names;
    if (root) {
        LuObjVector held{root};
        for (int i = 0; i < root->GetLibraryItemCount(); ++i)
            held.push_back(root->GetLibraryItemAt(i));
        for (const auto& object : held) {
            if (const auto* owner = dynamic_cast<const CLuPageOwner*>(object.get()); owner && !names.PageOwner(*owner))
                return false;
        }
        if (!names.SymbolsShownBy(held))
            return false;
    }
    for (const auto& object : objects) {
        const ILuObj* raw = object.get();
        if (const auto* page = dynamic_cast<const CLuPage*>(raw)) {
            if (!names.Page(page))
                return false;
        } else if (const auto* owner = dynamic_cast<const CLuPageOwner*>(raw)) {
            if (!names.PageOwner(*owner))
                return false;
        } else if (const auto* item = dynamic_cast<const CLuItem*>(raw)) {
            if (!names.Item(item))
                return false;
        }
    }
    return names.SymbolsShownBy(objects);
}

}  // namespace NLuOwnedNames
