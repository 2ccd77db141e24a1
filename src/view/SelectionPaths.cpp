// Index paths of the three panes resolved against the document, and the timeline levels the
// selection commands build.

#include "view/SelectionPaths.h"

#include "model/items/LuGeometryItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuItemOwner.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuPageOwner.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "model/units/LuSfxUnit.h"

namespace NSelection {

namespace {

enum EUnitKind { uk_Move = 0, uk_Alpha = 1, uk_Sfx = 2 };

std::shared_ptr<CLuItem> ItemAt(const ILuItemOwner& owner, int index)
{
    if (index < 0 || index >= owner.GetItemCount())
        return nullptr;
    return owner.GetItemAt(index);
}

std::shared_ptr<ILuObj> UnitAt(const std::shared_ptr<CLuItem>& item, int kind, int index)
{
    if (index < 0)
        return nullptr;
    switch (kind) {
    case uk_Move:
        if (const auto* units = dynamic_cast<const ILuMoveUnitOwner*>(item.get());
            units && index < units->GetMoveUnitCount())
            return units->GetMoveUnitAt(index);
        break;
    case uk_Alpha:
        if (const auto* units = dynamic_cast<const ILuAlphaUnitOwner*>(item.get());
            units && index < units->GetAlphaUnitCount())
            return units->GetAlphaUnitAt(index);
        break;
    case uk_Sfx:
        if (const auto* units = dynamic_cast<const ILuSfxUnitOwner*>(item.get());
            units && index < units->GetSfxUnitCount())
            return units->GetSfxUnitAt(index);
        break;
    default:
        break;
    }
    return nullptr;
}

// Adds the unit paths of the item at the index: motion, alpha and effect units of the owners
// the item is.
void AddUnits(ItemMap& map, const CLuItem& item, int index, bool moves, bool alphas, bool sfxs)
{
    if (const auto* units = dynamic_cast<const ILuMoveUnitOwner*>(&item); units && moves)
        for (int j = 0; j < units->GetMoveUnitCount(); ++j)
            map.emplace(MoveUnitPointer(index, j), SItem{});
    if (const auto* units = dynamic_cast<const ILuAlphaUnitOwner*>(&item); units && alphas)
        for (int j = 0; j < units->GetAlphaUnitCount(); ++j)
            map.emplace(AlphaUnitPointer(index, j), SItem{});
    if (const auto* units = dynamic_cast<const ILuSfxUnitOwner*>(&item); units && sfxs)
        for (int j = 0; j < units->GetSfxUnitCount(); ++j)
            map.emplace(SfxUnitPointer(index, j), SItem{});
}

}  // namespace

bool SameKeys(const OwnerMap& a, const OwnerMap& b)
{
    if (a.size() != b.size())
        return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || ia->second.size() != ib->second.size())
            return false;
        for (auto pa = ia->second.begin(), pb = ib->second.begin(); pa != ia->second.end(); ++pa, ++pb) {
            if (pa->first != pb->first || pa->second.size() != pb->second.size())
                return false;
            for (auto ta = pa->second.begin(), tb = pb->second.begin(); ta != pa->second.end(); ++ta, ++tb)
                if (ta->first != tb->first)
                    return false;
        }
    }
    return true;
}

int LibraryEntryCount(const CLuDocRoot& root)
{
    return root.GetLibraryItemCount() + 1;
}

std::shared_ptr<ILuObj> LibraryObjAt(const std::shared_ptr<CLuDocRoot>& root, const Path& path)
{
    if (!root || path.empty() || path.front() < 0)
        return nullptr;
    if (path.front() == 0)
        return root;
    if (path.front() > root->GetLibraryItemCount())
        return nullptr;
    return root->GetLibraryItemAt(path.front() - 1);
}

std::shared_ptr<CLuPageOwner> PageOwnerAt(const std::shared_ptr<CLuDocRoot>& root, const Path& path)
{
    return std::dynamic_pointer_cast<CLuPageOwner>(LibraryObjAt(root, path));
}

std::shared_ptr<CLuPage> PageAt(const std::shared_ptr<CLuPageOwner>& owner, const Path& path)
{
    if (!owner || path.empty() || path.front() < 0 || path.front() >= owner->GetPageCount())
        return nullptr;
    return owner->GetPageAt(path.front());
}

Path MoveUnitPointer(int item, int unit)
{
    return {item, uk_Move, unit};
}
Path AlphaUnitPointer(int item, int unit)
{
    return {item, uk_Alpha, unit};
}
Path SfxUnitPointer(int item, int unit)
{
    return {item, uk_Sfx, unit};
}

std::shared_ptr<ILuObj> TimelineObjAt(const std::shared_ptr<ILuItemOwner>& owner, const Path& path)
{
    if (!owner || path.empty())
        return nullptr;
    auto item = ItemAt(*owner, path.front());
    if (!item)
        return nullptr;
    if (path.size() == 1)
        return item;
    if (path.size() == 3)
        return UnitAt(item, path[1], path[2]);
    return nullptr;
}

Path TimelineObjPointer(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<ILuObj>& object)
{
    if (!owner || !object)
        return {};
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const auto item = owner->GetItemAt(i);
        if (!item)
            continue;
        if (item.get() == object.get())
            return {i};
        if (const auto* units = dynamic_cast<const ILuMoveUnitOwner*>(item.get()))
            for (int j = 0; j < units->GetMoveUnitCount(); ++j)
                if (units->GetMoveUnitAt(j).get() == object.get())
                    return MoveUnitPointer(i, j);
        if (const auto* units = dynamic_cast<const ILuAlphaUnitOwner*>(item.get()))
            for (int j = 0; j < units->GetAlphaUnitCount(); ++j)
                if (units->GetAlphaUnitAt(j).get() == object.get())
                    return AlphaUnitPointer(i, j);
        if (const auto* units = dynamic_cast<const ILuSfxUnitOwner*>(item.get()))
            for (int j = 0; j < units->GetSfxUnitCount(); ++j)
                if (units->GetSfxUnitAt(j).get() == object.get())
                    return SfxUnitPointer(i, j);
    }
    return {};
}

int FolderEndIndex(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<CLuItem>& folder)
{
    if (!owner || !folder)
        return 0;
    return CFolderRangeInfo::GetFolderEndNumber(owner.get(), folder);
}

ItemMap CreateSelectedState(const std::shared_ptr<ILuItemOwner>& owner, int count, bool withUnits)
{
    ItemMap map;
    if (!owner)
        return map;
    count = std::min(count, owner->GetItemCount());
    for (int i = 0; i < count; ++i) {
        const auto item = owner->GetItemAt(i);
        if (!item || item->Get(NPropId::ip_LockedEdit))
            continue;
        map.emplace(Path{i}, SItem{});
        if (withUnits) {
            const bool geometry = dynamic_cast<const CLuGeometryItem*>(item.get()) != nullptr;
            const bool alpha = dynamic_cast<const CLuGeometryItemWithAlpha*>(item.get()) != nullptr;
            AddUnits(map, *item, i, geometry, alpha, geometry);
        }
    }
    return map;
}

ItemMap ItemsOf(const std::shared_ptr<ILuItemOwner>& owner, const NLuCommand::LuObjSet& objects, bool withUnits)
{
    ItemMap map;
    if (!owner)
        return map;
    for (int i = 0; i < owner->GetItemCount(); ++i) {
        const std::shared_ptr<ILuObj> item = owner->GetItemAt(i);
        if (!item || !objects.count(item))
            continue;
        map.emplace(Path{i}, SItem{});
        if (withUnits)
            AddUnits(map, static_cast<const CLuItem&>(*item), i, true, true, true);
    }
    return map;
}

}  // namespace NSelection
