#pragma once
// What the animation dialogs need of the view that runs them: the window to open on, the
// document, the selection (the geometry items, the active objects, every selected object),
// the edited page and its size, the publishing target, and the gate commands go through. The
// main view answers them; tests answer them with a document of their own.
//
// The submit helpers below build the motion, fade and effect commands for the selected
// geometry items, the way "Add Animation" and the older motion dialog submit them.

#include "model/services/CommandServices.h"
#include "toolbox/Geometry.h"

#include <memory>
#include <optional>
#include <vector>
#include <wx/gdicmn.h>

class CLuGeometryItem;
class CQuilloDocument;
class ILuItemOwner;
class wxCommand;
class wxWindow;

namespace NLuCommand {
class IMoveStraightModifier;
}

class IAnimationHost {
public:
    virtual ~IAnimationHost() = default;
    // The parent of the dialogs; may be null.
    virtual wxWindow* GetDialogParent() = 0;
    virtual CQuilloDocument* GetDocument() = 0;
    // Every geometry item selected on the timeline or owning a selected animation unit, each
    // once, in timeline order (the front item first).
    virtual std::vector<std::shared_ptr<CLuGeometryItem>> GetSelectedGeoItems() = 0;
    // The selected objects of the pane clicked last.
    virtual std::vector<std::shared_ptr<ILuObj>> GetActiveObjects() = 0;
    // Every object selected on the timeline.
    virtual std::shared_ptr<NLuCommand::LuObjSet> GetTimelineSelection() = 0;
    // The page whose items the timeline shows; none without a single selected page.
    virtual std::shared_ptr<ILuItemOwner> GetItemOwner() = 0;
    // The page size of the single selected page owner; none without one.
    virtual std::optional<wxSize> GetPageSize() = 0;
    // The OR of the mask-selection bits of the timeline selection: 1 a plain item, 2 a unit of
    // one, 4 a mask item, 8 a unit of one.
    virtual int GetMaskSelectionState() = 0;
    // The document's publishing target code (90, 80, 70, 21, 20, 11).
    virtual int GetPublishSwfVersion() = 0;
    // Hands the command to the document, which owns it from then on.
    virtual bool Submit(wxCommand* command) = 0;
};

namespace NAddMotionCommand {

// A straight motion for the selected geometry items, shaped by the modifier; target: an
// animation unit to replace, or none. False when nothing was submitted (no items, no page).
bool AddMove(IAnimationHost& host, const NLuCommand::IMoveStraightModifier& modifier,
             const std::shared_ptr<ILuObj>& target);
// A straight motion by the offset.
bool AddMotionCommand2(IAnimationHost& host, const luwx::geom::CPointF& offset, const std::shared_ptr<ILuObj>& target);
// A fade-in or fade-out.
bool AddFade(IAnimationHost& host, bool fadeIn, const std::shared_ptr<ILuObj>& target);
// An effect unit of a plug-in effect with the wizard's answers. An effect no plug-in supplies
// submits nothing.
bool AddSFX(IAnimationHost& host, int effectId, const std::vector<int>& answers, const std::shared_ptr<ILuObj>& target);

}  // namespace NAddMotionCommand
