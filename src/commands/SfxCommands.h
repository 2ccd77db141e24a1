#pragma once
// Text effects on items: CAdd_SFX adds a unit of a plug-in effect to copies of the selected
// items (or changes a target unit into one) with the effect's own initial parameters;
// CPasteEffect puts copies of the clipboard's motions, fades and effect units on copies of
// the selected items in place of the units of the same kinds. Do swaps the copies in, undo
// the originals back.
//
// The effects are reached through the model's effect lookup (NLuEffectLookup), which the
// effect host answers in the program.

#include "commands/CommandBase.h"
#include "commands/ReplaceItems.h"
#include "resources/CommandIds.h"

#include <memory>
#include <vector>
#include <wx/gdicmn.h>

namespace NLuCommand {

// "Add Animation - Special Effect" (cid_itemde_special).
//
// An entrance goes first, an exit last and an emphasis before the first exit, each a third of
// the item long. With exactly one object of an item selected and that an emphasis, a new
// emphasis follows it instead (a third of the item within the room to the next unit, at least
// 5 frames; later units pushed, the item lengthened). A target unit is replaced: an effect
// unit at its index with its span, any other unit of the item by the new unit on its span.
// An effect that no plug-in supplies makes an empty command, which the document refuses.
class CAdd_SFX : public CReplaceItemsOnPage, public CCommandWithObjsToSelectJustAfter {
public:
    static constexpr long kCmdId = cid_itemde_special;

    // pageSize: that of the edited page owner, for the effect's initial parameters; answers:
    // those of the effect's set-up wizard. selection: every object selected in the view, only
    // without a target.
    CAdd_SFX(CQuilloDocument* document, const wxSize& pageSize, std::shared_ptr<ILuItemOwner> owner,
             const std::shared_ptr<LuObjSet>& items, int effectId, const std::vector<int>& answers,
             const std::shared_ptr<ILuObj>& target, const std::shared_ptr<LuObjSet>& selection);

    std::shared_ptr<LuObjSet> GetObjsToSelectJustAfter() override { return Impl(); }
};

// "Paste Effect" (cid_nomenu_paste_effect): each geometry item gets its own copies of the pasted
// units. Pasted motions replace all the item's motions, pasted fades its fades (dropped for an item
// that takes none, or a mask), pasted effect units its effect units; the kinds not pasted stay. The
// units keep their spans; the item keeps its length. Items that no pasted unit applies to are left
// out.
class CPasteEffect : public CReplaceItemsOnPage {
public:
    static constexpr long kCmdId = cid_nomenu_paste_effect;

    // items: the objects selected on the timeline; units: the clipboard's objects.
    CPasteEffect(CQuilloDocument* document, std::shared_ptr<ILuItemOwner> owner,
                 const std::shared_ptr<LuObjVector>& items, const std::shared_ptr<LuObjVector>& units);

    bool IsTLItemListCountChanged(bool) const override { return true; }
};

}  // namespace NLuCommand
