#pragma once
// The selection of a document window as index paths, and the model side of the three panes:
// which object a path names and which path names an object. One level per pane: a page owner
// in the library pane ([0] the document, [k] library object k - 1), a page of the selected
// owner in the page pane ([i]), a timeline object of the selected page ([i] item i in row
// order, [i, 0, j] its motion unit j, [i, 1, j] its alpha unit j, [i, 2, j] its effect unit j).
//
// Paths are not checked when stored: a path that no longer resolves (its object was deleted by
// an undo elsewhere) is no error. Every lookup here answers none for it and never reads past a
// list.

#include "model/services/CommandServices.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class CLuDocRoot;
class CLuPage;
class CLuPageOwner;
class ILuItemOwner;
class ILuObj;
class CLuItem;

namespace NSelection {

using Path = std::vector<int>;
// One to three paths: [owner], [owner, page] or [owner, page, timeline object].
using PathList = std::vector<Path>;

// The presence of a key is the selection; the record carries nothing.
struct SItem {};
using ItemMap = std::map<Path, SItem>;
using PageMap = std::map<Path, ItemMap>;
using OwnerMap = std::map<Path, PageMap>;

// Single selection of one level: false (nothing touched, the levels below kept) when the map
// holds exactly this path; otherwise the map is emptied and the path put in, unless it is
// empty or starts with a negative index. True then.
template <class Map>
bool SingleSelect(Map& map, const Path& path)
{
    if (map.size() == 1 && map.begin()->first == path)
        return false;
    map.clear();
    if (!path.empty() && path.front() >= 0)
        map.emplace(path, typename Map::mapped_type{});
    return true;
}
// Adds the path when absent.
template <class Map>
void MultiSelect(Map& map, const Path& path)
{
    map.emplace(path, typename Map::mapped_type{});
}
// Removes the path when present, else adds it.
template <class Map>
void Toggle(Map& map, const Path& path)
{
    if (!map.erase(path))
        map.emplace(path, typename Map::mapped_type{});
}
// Empties the map and puts the path in, whatever it is.
template <class Map>
void MakeSingle(Map& map, const Path& path)
{
    map.clear();
    map.emplace(path, typename Map::mapped_type{});
}
// The key of the only entry; null unless the map holds exactly one.
template <class Map>
const typename Map::key_type* OnlyKey(const Map& map)
{
    return map.size() == 1 ? &map.begin()->first : nullptr;
}

// The same keys at all three levels.
bool SameKeys(const OwnerMap& a, const OwnerMap& b);

// --- The library pane (pane 0) ---
// Entries: the document, then every library object.
int LibraryEntryCount(const CLuDocRoot& root);
// [0] the root, [k] library object k - 1; none for an empty path, a negative or too large
// index.
std::shared_ptr<ILuObj> LibraryObjAt(const std::shared_ptr<CLuDocRoot>& root, const Path& path);
// The page owner a path names; none when it names a folder or nothing.
std::shared_ptr<CLuPageOwner> PageOwnerAt(const std::shared_ptr<CLuDocRoot>& root, const Path& path);

// --- The page pane (pane 1) ---
std::shared_ptr<CLuPage> PageAt(const std::shared_ptr<CLuPageOwner>& owner, const Path& path);

// --- The timeline (pane 2) ---
Path MoveUnitPointer(int item, int unit);
Path AlphaUnitPointer(int item, int unit);
Path SfxUnitPointer(int item, int unit);
// The item or unit a timeline path names, or none.
std::shared_ptr<ILuObj> TimelineObjAt(const std::shared_ptr<ILuItemOwner>& owner, const Path& path);
// The timeline path of an item or unit of the owner's items, or an empty path.
Path TimelineObjPointer(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<ILuObj>& object);
// The index of the last item inside the folder item (its sub-folders' content included); 0
// when it holds nothing.
int FolderEndIndex(const std::shared_ptr<ILuItemOwner>& owner, const std::shared_ptr<CLuItem>& folder);

// The timeline level of an item owner: [i] for every item not locked for editing, and, with
// units, the motion and effect units of geometry items and the alpha units of items with
// alpha. Locked items and their units are left out.
ItemMap CreateSelectedState(const std::shared_ptr<ILuItemOwner>& owner, int count, bool withUnits);
// The paths of the owner's items that are in the set; with units, every unit of those items.
ItemMap ItemsOf(const std::shared_ptr<ILuItemOwner>& owner, const NLuCommand::LuObjSet& objects, bool withUnits);

}  // namespace NSelection
