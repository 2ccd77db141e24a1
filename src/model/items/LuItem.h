#pragma once
// The base of everything placed on the timeline of a page, a movie clip or a drawing pad.
//
// An item is a property store with its place on the timeline (ip_StartFrame, ip_LifeTime,
// or living to the end of the page), its script units and deform units, its lock, folder
// place and visibility switches, the mask questions the page asks of every item, and the
// names under which the interface shows it. Geometry, animation units and fills come with
// the derived classes.
//
// A derived class:
//   - declares its ids by extending the item's set (NDeclaredTags), returned from Tags;
//   - stores what is not a property in Serialize, after calling its base's Serialize;
//   - copies what it owns in CreateCopyCore, after calling its base's CreateCopyCore, which
//     copies the properties and deep-copies the script units (deform units are not copied);
//   - answers TypeText, GetTypeId and VNew, and self() with itself.

#include "model/units/LuDeformUnit.h"
#include "model/owners/LuDocRootChildren.h"
#include "model/store/LuObj.h"
#include "model/units/LuScriptUnit.h"
#include "model/items/LuSelectableObject.h"
#include "model/owners/LuSymbolHolders.h"
#include "model/units/LuTimeline.h"
#include "toolbox/SmartPtr.h"

#include <memory>
#include <set>

class CLuItem : public lulib::inherit<CLuObj, ILuCreateCopy, ILuLifeTimeKeeper, ILuScriptUnitOwner, ILuDeformUnitOwner,
                                      ILuMovieClipHolder, ILuDrawingPadHolder, ILuVideoHolder, ILuSelectableObject,
                                      ILuDocRootChildren> {
public:
    CLuItem();

    // The declared ids, less those the property panel never shows (see
    // ModifyTagsForDieAtEndOfPage).
    void GetUITags(std::set<int>* ids) const override;
    // The store, then the script units and the deform units.
    void Serialize(CLuArchive& ar) override;
    const std::set<int>& Tags() const override;

    // The frames in which the item may be placed on a page of the given number of frames:
    // those of GetOccupiableTime, or for an item that lives to the end of the page
    // (0, min(2 * frames - start, 16000)).
    LuFramePair GetOccupiableTime2(int frames) const override;

    // The kind's name from the string table.
    virtual wxString TypeText() const = 0;
    // The start of the names given to new items of the kind; TypeText here.
    virtual wxString NewNamePrefix() const;
    // TypeText here.
    wxString NameForSelected() const override;
    // ip_Title, whatever the index.
    wxString GetTitle(int index) const override;

    // None here: video and group items find theirs.
    std::shared_ptr<CLuVideoItem> FindFirstVideoItem(ILuVideoHolder::Visited& visited) const override;

    // Whether the item lives in some frame of first ... first + count - 1.
    virtual bool IsLivingWhen(int first, int count) const;
    // The number of animation units of the kinds in the flags that the timeline shows; none
    // here.
    virtual int GetAnimationCountToShow(int flags) const;

    // Whether the item can clip the items below it; only some shapes and groups can.
    virtual bool CanBeMask() const;
    virtual bool IsMask() const;
    // For a mask: ip_MaskFriendWithFollowing; false otherwise.
    virtual bool IsMaskFriendWithFollowing() const;
    virtual int GetMaskDepth() const;

    LuScriptUnitVector* GetScriptUnitVector() const override { return &m_scriptUnits; }
    LuDeformUnitVector* GetDeformUnitVector() const override { return &m_deformUnits; }

    // The properties and the script units; deform units stay behind.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // No symbols here: items that show or hold symbols search them.
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;
    void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                           ILuMovieClipHolder::Visited& visited) const override;
    void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                            ILuDrawingPadHolder::Visited& visited) const override;

    // ip_Locked.
    virtual bool IsLocked() const;
    // Removes the ids the panel never shows for an item (ip_ShowInTL, ip_FolderDepth,
    // ip_FolderNumber, ip_LockedEdit), and ip_LifeTime while the item lives to the end of
    // the page.
    virtual void ModifyTagsForDieAtEndOfPage(std::set<int>* ids) const;

    // Nothing here: items that keep document values take them.
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    // The stored ip_FolderDepth and ip_FolderNumber, 0 when not stored or negative.
    int GetFolderDepth() const;
    int GetFolderNumber() const;

private:
    // Held in the object (a separate allocation each cost more than the list); the owner
    // interfaces hand them out through const accessors, hence mutable.
    mutable LuScriptUnitVector m_scriptUnits;
    mutable LuDeformUnitVector m_deformUnits;
};

// Whether the selected objects can all be turned into masks: each must be an item that can
// be a mask and is not one yet. Only geometry items ever answer CanBeMask with true. An
// empty selection can.
template <class Container>
bool LuCanBeMask(const Container& objects)
{
    for (const auto& object : objects) {
        const smartptr::dynamic_pointer_cast_ptr<CLuItem> item(object);
        if (!item || item->IsMask() || !item->CanBeMask())
            return false;
    }
    return true;
}
