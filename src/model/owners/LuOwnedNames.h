#pragma once
// The rule that a document's files keep for its pages and items, checked where objects join a
// document: each is named once in all the owned lists (the pages of the document and of its
// symbols, the items of pages and groups at any depth), as the archive reader demands
// (CLuArchive::kSoleList). What passes leaves a document that saves to a file which opens
// again to the same items.

#include "model/store/LuObj.h"

#include <memory>

class CLuDocRoot;

namespace NLuOwnedNames {

// Whether the objects (pages, library symbols, items) can join the document without naming a
// page or item twice: not among themselves, with the pages of the symbols they bring and the
// items of their pages and groups, nor with what the document names already (through its
// pages, its library and the symbols its items show). root may be null: the objects alone.
// Walks the whole document once; changes nothing.
bool JoinNamingEachOnce(const std::shared_ptr<CLuDocRoot>& root, const LuObjVector& objects);

}  // namespace NLuOwnedNames
