#pragma once
// New and pasted items. A new item (made by a drawing tool or a "new ..." command of the main
// view) goes to the head of its owner's list and gets the owner's next automatic title. A
// paste puts copies of the clipboard's items at the head of the list, in clipboard order,
// with titles unique on the owner, and adds to the library the movie clips and drawing pads
// the copies use that it lacks; undo takes all of them out again.

#include "commands/CommandBase.h"
#include "commands/GenericCommands.h"
#include "model/items/LuItem.h"
#include "model/owners/LuItemOwner.h"
#include "resources/CommandIds.h"

#include <memory>

namespace NLuCommand {

class CNewItem : public CCommandBase, public TNewSomething<ILuItemOwner, CLuItem> {
public:
    // id: the command that made the item (its undo name), e.g. cid_item_newtext for a new text.
    CNewItem(CQuilloDocument* document, long id, std::shared_ptr<ILuItemOwner> owner, std::shared_ptr<CLuItem> item);

    // Inserts the item at index 0 and revives it.
    bool DoCore() override;
    // Removes and buries it.
    bool UndoCore() override;

    // The item after do, the owner after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override { return TNewSomething::ObjToSelect(done); }
    LuObjVector GetObjectsBroughtIn() const override { return {GetTarget()}; }
    bool IsTLItemListCountChanged(bool) const override { return true; }
    bool ChangeLastClickPane(bool done) const override { return done; }
};

class CPasteItem : public CCommandBase, public TPasteSomething<ILuItemOwner, CLuItem> {
public:
    static constexpr long kCmdId = cid_nomenu_paste_item;

    // objects: the clipboard's objects; only its items are pasted.
    CPasteItem(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
               const std::shared_ptr<LuObjVector>& objects);

    // The copies at indices 0 ... n - 1 in clipboard order, revived; then the symbols they
    // bring go to the head of the library.
    bool DoCore() override;
    // The copies removed and buried, the symbols taken out of the library.
    bool UndoCore() override;

    // The owner, after do and after undo.
    std::shared_ptr<ILuObj> ObjToSelect(bool) override { return AsLuObj(GetOwner()); }
    LuObjVector GetObjectsBroughtIn() const override { return BroughtIn(); }
    bool IsTLItemListCountChanged(bool) const override { return true; }
    // True, after do and after undo, when the paste brings library symbols: the library pane
    // is rebuilt.
    bool IsLibraryItemCountChanged(bool) const override { return BringsLibrarySymbols(); }
};

}  // namespace NLuCommand
