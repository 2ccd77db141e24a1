#pragma once
// What the composer's editing-view context asks of the main view: its yes/no statuses and the
// objects selected in one of its panes. The main view implements it; other callers and the
// tests hand in their own.

#include "resources/CommandIds.h"

#include <memory>
#include <set>

class ILuObj;

namespace NImageBuilder {

class IViewStatus {
public:
    // The status ids of GetBoolStatus are cid_view_mv_masked and cid_view_mv_mask_edge; both are
    // yes until the user switches them off.
    // The panes of the document window by index (also those of GetActiveObj).
    enum EPane { pane_Library = 0, pane_Pages = 1, pane_Timeline = 2 };

    using ObjSet = std::set<std::shared_ptr<ILuObj>>;

    virtual ~IViewStatus() = default;

    virtual bool GetBoolStatus(int id) const = 0;
    // Fills the set with the objects selected in the pane and answers the pane's owner
    // object (empty when it has none).
    virtual std::shared_ptr<ILuObj> GetActiveObj(int pane, ObjSet* selection) const = 0;
};

}  // namespace NImageBuilder
