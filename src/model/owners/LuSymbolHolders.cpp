#include "model/owners/LuSymbolHolders.h"

#include "model/owners/LuDocRoot.h"
#include "model/items/LuGroupItems.h"

#include <type_traits>

namespace {

// A cross cast finds the holder of an object that has exactly one. A group is a holder twice
// over (as an item and as the owner of its members), which makes the cast ambiguous: its
// members' list answers for it, since the group's own searches go through them anyway. The
// document root is a holder as a page owner and as the library owner; its one search covers
// both.
template <class Holder>
Holder* HolderOf(const std::shared_ptr<ILuObj>& object)
{
    if (!object)
        return nullptr;
    if (auto* group = dynamic_cast<CLuTiedItem*>(object.get()))
        return static_cast<Holder*>(static_cast<CLuItemOwner*>(group));
    if (auto* root = dynamic_cast<CLuDocRoot*>(object.get())) {
        if constexpr (std::is_base_of_v<Holder, CLuPageOwner>)
            return static_cast<Holder*>(static_cast<CLuPageOwner*>(root));
        else
            return nullptr;
    }
    return dynamic_cast<Holder*>(object.get());
}

}  // namespace

ILuMovieClipHolder* ILuMovieClipHolder::GetPtr(const std::shared_ptr<ILuObj>& object)
{
    return HolderOf<ILuMovieClipHolder>(object);
}

ILuDrawingPadHolder* ILuDrawingPadHolder::GetPtr(const std::shared_ptr<ILuObj>& object)
{
    return HolderOf<ILuDrawingPadHolder>(object);
}

ILuVideoHolder* ILuVideoHolder::GetPtr(const std::shared_ptr<ILuObj>& object)
{
    return HolderOf<ILuVideoHolder>(object);
}
