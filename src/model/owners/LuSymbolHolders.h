#pragma once
// Searches of an object for what it contains: the library movie clips and drawing pads it
// shows (so that a symbol never comes to contain itself, and the symbols a selection needs
// can be collected) and its first video item. Items, item owners, page owners and symbols
// answer them; each search carries the set of holders already visited, so objects that
// reach each other are asked once.

#include "model/store/LuObj.h"

#include <memory>
#include <set>

class CLuMovieClip;
class CLuDrawingPad;
class CLuVideoItem;

class ILuMovieClipHolder : public lulib::inherit<ILuSelf> {
public:
    using Visited = std::set<const ILuMovieClipHolder*>;
    using MovieClipSet = std::set<std::shared_ptr<CLuMovieClip>>;

    // Whether the movie clip can be reached from this holder.
    virtual bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, Visited& visited) const = 0;
    // Adds every movie clip that can be reached from this holder.
    virtual void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result, Visited& visited) const = 0;

    // The object's holder (see ILuVideoHolder::GetPtr).
    static ILuMovieClipHolder* GetPtr(const std::shared_ptr<ILuObj>& object);
};

class ILuDrawingPadHolder : public lulib::inherit<ILuSelf> {
public:
    using Visited = std::set<const ILuDrawingPadHolder*>;
    using DrawingPadSet = std::set<std::shared_ptr<CLuDrawingPad>>;

    virtual bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target, Visited& visited) const = 0;
    virtual void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result, Visited& visited) const = 0;

    // The object's holder (see ILuVideoHolder::GetPtr).
    static ILuDrawingPadHolder* GetPtr(const std::shared_ptr<ILuObj>& object);
};

class ILuVideoHolder : public lulib::inherit<ILuSelf> {
public:
    using Visited = std::set<const ILuVideoHolder*>;

    // The first video item that can be reached from this holder, or empty.
    virtual std::shared_ptr<CLuVideoItem> FindFirstVideoItem(Visited& visited) const = 0;

    // The object's holder when it has exactly one; for a group, which is a holder both as an
    // item and as the list of its members, the holder of its members. Null for an empty
    // pointer, an object without a holder, and any other holder twice over.
    static ILuVideoHolder* GetPtr(const std::shared_ptr<ILuObj>& object);
};

// The walk of an owner's search: enters the holder once per visited set (false when it was
// visited already) and asks its children in order until one answers true. A collecting walk
// answers false for every child, so that all are asked.
template <class Holder, class Children, class Ask>
bool LuSearchChildrenOnce(const Holder* holder, std::set<const Holder*>& visited, const Children& children, Ask ask)
{
    if (!visited.insert(holder).second)
        return false;
    for (const auto& child : children) {
        if (ask(child))
            return true;
    }
    return false;
}
