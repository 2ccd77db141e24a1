#pragma once
// The rules of an owner's list of model objects that have no link back to their owner
// (script units, deform units, variables): lookup by index, insertion, removal, copies
// appended to another owner's list, and archiving behind a version gate. The owner hands in
// its container, which may be absent; an absent list counts 0 and takes nothing.

#include "model/archive/LuArchive.h"
#include "model/store/LuObj.h"

#include <memory>

namespace NLuOwnedList {

template <class List>
int Count(const List* list)
{
    return list ? static_cast<int>(list->size()) : 0;
}

// The element at the index, or an empty pointer when the index is outside the list.
template <class List>
typename List::value_type At(const List* list, int index)
{
    if (index < 0 || index >= Count(list))
        return nullptr;
    return (*list)[static_cast<size_t>(index)];
}

// Inserts before the index; the count appends. Other indices and empty elements change
// nothing: a list never holds an empty pointer.
template <class List>
void InsertAt(List* list, int index, const typename List::value_type& element)
{
    if (!list || !element || index < 0 || index > Count(list))
        return;
    list->insert(list->begin() + index, element);
}

template <class List>
void RemoveAt(List* list, int index)
{
    if (index < 0 || index >= Count(list))
        return;
    list->erase(list->begin() + index);
}

template <class List>
void Clear(List* list)
{
    if (list)
        list->clear();
}

// Appends a deep copy of each element, in order, to the target list, which keeps what it
// holds. The target may be the source itself.
template <class List>
void AppendCopies(const List* from, List* to)
{
    if (!from || !to)
        return;
    const List originals(*from);
    to->reserve(to->size() + originals.size());
    for (const auto& element : originals) {
        if (auto copy = LuCreateCopy(element))
            to->push_back(std::move(copy));
    }
}

// The list as an owned list of its class, shared with other lists as sharing allows, only in
// files of a version above lastVersionWithout; older files leave the list as it is. An owner
// without a list writes an empty one and drops what it reads.
template <class List>
void Serialize(CLuArchive& ar, List* list, int lastVersionWithout, CLuArchive::EOwning sharing = CLuArchive::kMayShare)
{
    if (ar.GetVersion() <= lastVersionWithout)
        return;
    List none;
    ar.Serialize(list ? list : &none, sharing);
}

}  // namespace NLuOwnedList
