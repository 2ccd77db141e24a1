#pragma once
// The structural edits that every list of the document shares, written once as mixins. A
// concrete command derives publicly from CCommandBase first and from one mixin second, and
// answers the view's queries itself (the mixins answer none of them):
//   TNewSomething     one new object put into an owner;
//   TPasteSomething   copies of clipboard objects put into an owner, together with the library
//                     symbols the copies use that the document lacks (CMovieClipHolder,
//                     CDrawingPadHolder);
//   TDeleteSomething  objects removed from an owner by index; it brings DoCore and UndoCore.
// Beside them what every paste needs: collecting the symbols that objects use, the rule that
// gives pasted objects titles unique in their owner, fresh ids for pasted pages with their
// jumps to each other following, and handing the document root to the copies.
//
// A removed object is buried and kept by its command; undo revives and puts back that very
// object, never a rebuilt copy.

#include "model/owners/LuDocRoot.h"
#include "model/owners/LuDocRootChildren.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/owners/LuSymbolHolders.h"
#include "model/store/LuObj.h"
#include "toolbox/Inherit.h"
#include "toolbox/UniqueNames.h"

#include <cassert>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <vector>
#include <wx/arrstr.h>

namespace NLuCommand {

// The object behind any interface of it, as the view selects it; empty for an empty pointer.
template <class T>
std::shared_ptr<ILuObj> AsLuObj(const std::shared_ptr<T>& object)
{
    if constexpr (std::is_convertible_v<T*, ILuObj*>)
        return object;
    else
        return std::dynamic_pointer_cast<ILuObj>(object);
}

// One new object for an owner. The object is made by the creator (its class's New) and
// initialised here (ILuObj::Init), once. The command puts it in on do and takes it out on
// undo; while undone it lives buried in the command.
template <class Owner, class T>
class TNewSomething {
public:
    TNewSomething(std::shared_ptr<Owner> owner, std::shared_ptr<T> target)
        : m_owner(std::move(owner)), m_target(std::move(target))
    {
        assert(m_owner && m_target);
        m_target->Init();
    }
    virtual ~TNewSomething() = default;

    const std::shared_ptr<Owner>& GetOwner() const { return m_owner; }
    const std::shared_ptr<T>& GetTarget() const { return m_target; }
    // The new object after do, the owner after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) const { return done ? AsLuObj(m_target) : AsLuObj(m_owner); }

private:
    std::shared_ptr<Owner> m_owner;
    std::shared_ptr<T> m_target;
};

// The movie clips that pasted or loaded objects bring into the document and that its library
// does not hold yet: put at the head of the library on do, taken out on undo.
class CMovieClipHolder : public lulib::polymorphic {
public:
    using MovieClipSet = ILuMovieClipHolder::MovieClipSet;

    CMovieClipHolder() : m_movieClips(std::make_shared<MovieClipSet>()) {}

    // Done: every clip of the set inserted at index 0 of the library, in the set's order (so
    // the last one ends first). Undone: every clip of the set removed from the library.
    void UpdateMC(const std::shared_ptr<CLuDocRoot>& root, bool done);
    // Drops from the set every clip the library already holds.
    void RemoveKnownMC(const std::shared_ptr<CLuDocRoot>& root);

    const std::shared_ptr<MovieClipSet>& GetMovieClips() const { return m_movieClips; }

private:
    std::shared_ptr<MovieClipSet> m_movieClips;
};

// The same for drawing pads (and flip animations).
class CDrawingPadHolder : public lulib::polymorphic {
public:
    using DrawingPadSet = ILuDrawingPadHolder::DrawingPadSet;

    CDrawingPadHolder() : m_drawingPads(std::make_shared<DrawingPadSet>()) {}

    void UpdateDP(const std::shared_ptr<CLuDocRoot>& root, bool done);
    void RemoveKnownDP(const std::shared_ptr<CLuDocRoot>& root);

    const std::shared_ptr<DrawingPadSet>& GetDrawingPads() const { return m_drawingPads; }

private:
    std::shared_ptr<DrawingPadSet> m_drawingPads;
};

// Adds to the set every movie clip (drawing pad) that the objects use, directly or through
// the symbols they show; each holder reached is asked once per call.
template <class Vector>
void CollectMovieClips(const Vector& objects, const std::shared_ptr<ILuMovieClipHolder::MovieClipSet>& clips)
{
    ILuMovieClipHolder::Visited visited;
    for (const auto& object : objects) {
        if (auto* holder = ILuMovieClipHolder::GetPtr(object))
            holder->CollectMovieClips(clips, visited);
    }
}

template <class Vector>
void CollectDrawingPads(const Vector& objects, const std::shared_ptr<ILuDrawingPadHolder::DrawingPadSet>& pads)
{
    ILuDrawingPadHolder::Visited visited;
    for (const auto& object : objects) {
        if (auto* holder = ILuDrawingPadHolder::GetPtr(object))
            holder->CollectDrawingPads(pads, visited);
    }
}

// Hands the root to every object that keeps document values (ILuDocRootChildren).
template <class Container>
void NotifyDocRootV(const Container& objects, const std::shared_ptr<CLuDocRoot>& root)
{
    assert(root);
    for (const auto& object : objects) {
        if (auto* child = dynamic_cast<ILuDocRootChildren*>(object.get()))
            child->NotifyDocRoot(root);
    }
}

// Gives each object of type T in the vector a title (ip_Title) that no object of the owner
// and no earlier object of the vector has, by luwx::ModifyNamesToBeUniq: a clashing "B"
// becomes "B(n)" with n one above the highest number in use for "B". The owner's objects are
// read with getter (owner's member: object at an index, empty past the end). An object that
// must change is replaced in the vector by a retitled deep copy; the others stay the same
// objects. Objects of other types are left alone and take no part in the rule.
template <class T, class Owner, class Element, class Getter>
void RenameObjectToBeUniq(const std::shared_ptr<Owner>& owner, std::vector<std::shared_ptr<Element>>& objects,
                          Getter getter)
{
    assert(owner);
    wxArrayString present;
    for (int i = 0;; ++i) {
        const auto existing = std::invoke(getter, *owner, i);
        if (!existing)
            break;
        present.Add(static_cast<const ILuObj&>(*existing).Get(NPropId::ip_Title));
    }
    std::vector<size_t> places;
    std::vector<std::shared_ptr<T>> typed;
    wxArrayString names;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (auto object = std::dynamic_pointer_cast<T>(objects[i])) {
            places.push_back(i);
            names.Add(static_cast<const ILuObj&>(*object).Get(NPropId::ip_Title));
            typed.push_back(std::move(object));
        }
    }
    luwx::ModifyNamesToBeUniq(names, present);
    for (size_t k = 0; k < typed.size(); ++k) {
        if (static_cast<const ILuObj&>(*typed[k]).Get(NPropId::ip_Title) == names[k])
            continue;
        if (auto copy = LuCreateCopy(typed[k])) {
            static_cast<ILuObj&>(*copy).Set(NPropId::ip_Title, names[k]);
            objects[places[k]] = copy;
        }
    }
}

// Copies of the clipboard's objects of type T for an owner, in clipboard order, and the
// library symbols they use that the document lacks. Objects of other types are skipped; the
// clipboard's objects are never inserted or changed, so the same clipboard pastes again.
//
// The concrete command's constructor finishes the targets, in this order: CollectSymbols,
// RenameObjectToBeUniq over the owner, NotifyDocRoot. Its DoCore inserts the targets and
// calls UpdateSymbols(root, true); its UndoCore removes and buries them and calls
// UpdateSymbols(root, false).
template <class Owner, class T>
class TPasteSomething : public CMovieClipHolder, public CDrawingPadHolder {
public:
    using TargetVector = std::vector<std::shared_ptr<T>>;

    TPasteSomething(std::shared_ptr<Owner> owner, const std::shared_ptr<LuObjVector>& objects)
        : m_owner(std::move(owner)), m_targets(std::make_shared<TargetVector>())
    {
        assert(m_owner);
        if (!objects)
            return;
        for (const auto& object : *objects) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                if (auto copy = LuCreateCopy(typed))
                    m_targets->push_back(std::move(copy));
            }
        }
    }

    const std::shared_ptr<Owner>& GetOwner() const { return m_owner; }
    const std::shared_ptr<TargetVector>& GetTargets() const { return m_targets; }

    // The mixin's own answer: true only when the paste brings movie clips and drawing pads
    // both. Concrete commands answer the view with BringsLibrarySymbols.
    bool IsLibraryItemCountChanged(bool) const { return !GetMovieClips()->empty() && !GetDrawingPads()->empty(); }
    // Whether the paste adds any symbol to the library (on do) and takes it out (on undo).
    bool BringsLibrarySymbols() const { return !GetMovieClips()->empty() || !GetDrawingPads()->empty(); }
    // The copies and the symbols they bring: what the concrete command answers to
    // CCommandBase::GetObjectsBroughtIn.
    LuObjVector BroughtIn() const
    {
        LuObjVector objects;
        for (const auto& target : *m_targets)
            objects.push_back(AsLuObj(target));
        for (const auto& clip : *GetMovieClips())
            objects.push_back(AsLuObj(clip));
        for (const auto& pad : *GetDrawingPads())
            objects.push_back(AsLuObj(pad));
        return objects;
    }

protected:
    // Fills the holders with the symbols the targets use and the library lacks.
    void CollectSymbols(const std::shared_ptr<CLuDocRoot>& root)
    {
        CollectMovieClips(*m_targets, GetMovieClips());
        RemoveKnownMC(root);
        CollectDrawingPads(*m_targets, GetDrawingPads());
        RemoveKnownDP(root);
    }
    // Hands the root to the targets and to the symbols they bring.
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root)
    {
        NotifyDocRootV(*m_targets, root);
        NotifyDocRootV(*GetMovieClips(), root);
        NotifyDocRootV(*GetDrawingPads(), root);
    }
    void UpdateSymbols(const std::shared_ptr<CLuDocRoot>& root, bool done)
    {
        UpdateMC(root, done);
        UpdateDP(root, done);
    }

private:
    std::shared_ptr<Owner> m_owner;
    std::shared_ptr<TargetVector> m_targets;
};

// Objects removed from an owner by their indices. The concrete command supplies GetAt,
// RemoveAt and InsertAt, calls Init at the end of its constructor, and takes DoCore and
// UndoCore from here.
template <class Owner, class T>
class TDeleteSomething {
public:
    using TargetVector = std::vector<std::shared_ptr<T>>;

    TDeleteSomething(std::shared_ptr<Owner> owner, std::set<int> indices)
        : m_owner(std::move(owner)), m_targets(std::make_shared<TargetVector>()), m_indices(std::move(indices))
    {
        assert(m_owner);
    }
    virtual ~TDeleteSomething() = default;

    const std::shared_ptr<Owner>& GetOwner() const { return m_owner; }
    const std::shared_ptr<TargetVector>& GetTargets() const { return m_targets; }
    const std::set<int>& GetIndices() const { return m_indices; }
    // The owner, after do and after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool) const { return AsLuObj(m_owner); }

    // The object at the index, empty when there is none.
    virtual std::shared_ptr<T> GetAt(int index) const = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void InsertAt(int index, const std::shared_ptr<T>& object) = 0;

    // Records the object of every index, in ascending order (empty where there is none).
    void Init()
    {
        m_targets->clear();
        for (const int index : m_indices)
            m_targets->push_back(GetAt(index));
    }

    // From the highest index down, so the lower ones stay valid: buries the object and
    // removes it. False when Init did not run.
    bool DoCore()
    {
        for (auto it = m_indices.rbegin(); it != m_indices.rend(); ++it) {
            if (auto object = GetAt(*it))
                object->Bury();
            RemoveAt(*it);
        }
        return m_indices.size() == m_targets->size();
    }
    // From the lowest index up, so every object returns to its old place: revives and inserts
    // each recorded object. Nothing, and false, when Init did not run.
    bool UndoCore()
    {
        if (m_indices.size() != m_targets->size())
            return false;
        auto target = m_targets->begin();
        for (const int index : m_indices) {
            if (const auto& object = *target++) {
                object->Revive();
                InsertAt(index, object);
            }
        }
        return true;
    }

private:
    std::shared_ptr<Owner> m_owner;
    std::shared_ptr<TargetVector> m_targets;
    std::set<int> m_indices;
};

// Fresh page ids for pasted or loaded pages. Every page takes the root's next id; then the
// jumps to a page (script actions "go to page" by id) found on those pages and on their items
// are pointed at the new ids. Jumps to pages outside the set keep their ids; items keep theirs.
class CObjIdRenumberer {
public:
    explicit CObjIdRenumberer(std::shared_ptr<CLuDocRoot> root);

    // Once per page: a page added twice counts once. Ids are given in the order of adding.
    void Add(const std::shared_ptr<CLuPage>& page);
    void DoRenum();

    // Points the owner's jumps to an old id of the map at its new id.
    static void RenumberScriptUnit(const ILuScriptUnitOwner& owner, const std::map<int, int>& ids);

private:
    std::shared_ptr<CLuDocRoot> m_root;
    std::vector<std::shared_ptr<CLuPage>> m_pages;
    std::set<const CLuPage*> m_added;
};

// Renumbers the pages (a page paste), or the pages among the objects (a component load).
void RenumberObjId(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<LuPageVector>& pages);
void RenumberObjId(const std::shared_ptr<CLuDocRoot>& root, const std::shared_ptr<LuObjVector>& objects);

}  // namespace NLuCommand
