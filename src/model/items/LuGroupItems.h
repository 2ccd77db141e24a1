#pragma once
// Items that group others. A folder item opens a folder in the timeline of a page: the items
// after it that carry its number (ip_FolderNumber) and one more depth (ip_FolderDepth) are
// listed under it. A tied item binds its member items into one group that moves as one: it is
// an item with geometry and units and at the same time an item list.

#include "model/store/LuBinaryData.h"
#include "model/items/LuGeometryItem.h"
#include "model/items/LuItem.h"
#include "model/owners/LuItemOwner.h"

#include <memory>
#include <set>

class CLuFolderItem : public lulib::inherit<CLuItem, ILuBinaryDataOwner> {
public:
    static constexpr int TypeId = 0x4887;

    // Empty data.
    CLuFolderItem();
    static std::shared_ptr<CLuFolderItem> New();

    // The item's ids less the folder bookkeeping, the lock of editing, the die-at-end switch
    // and the timeline switch.
    void GetUITags(std::set<int>* ids) const override;
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item's body, then the data.
    void Serialize(CLuArchive& ar) override;
    // The start and the length are read only: a folder's span follows its content.
    int TagAccess(int id) const override;
    const std::set<int>& Tags() const override;
    // "Folder".
    wxString TypeText() const override;
    // The item's copy; the target shares the data.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    std::shared_ptr<CLuBinaryData>& GetBinaryData() override { return m_binaryData; }

    // ip_FolderSelfNumber.
    void SetSelfFolderNumber(int number);

private:
    // Kept so that archives keep their layout; nothing fills it yet.
    std::shared_ptr<CLuBinaryData> m_binaryData;
};

class CLuTiedItem : public lulib::inherit<CLuFixedGeometryItem, CLuItemOwner> {
public:
    static constexpr int TypeId = 0x208;
    // Files up to this version hold a group as a plain store: no units of its own.
    static constexpr int kLastVersionWithoutUnits = 0x63DFF;

    static std::shared_ptr<CLuTiedItem> New();

    // The members too.
    void Bury() override;
    void Revive() override;
    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item with alpha's body (a plain store in old files), then the members.
    void Serialize(CLuArchive& ar) override;
    const std::set<int>& Tags() const override;
    // "Group".
    wxString TypeText() const override;
    // When every member is a geometry item that can be a mask and is none; an empty group can.
    bool CanBeMask() const override;
    // The item's copy, then copies of the members in order.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // The searches go through the members.
    std::shared_ptr<CLuVideoItem> FindFirstVideoItem(ILuVideoHolder::Visited& visited) const override;
    bool HasMovieClip(const std::shared_ptr<CLuMovieClip>& target, ILuMovieClipHolder::Visited& visited) const override;
    bool HasDrawingPad(const std::shared_ptr<CLuDrawingPad>& target,
                       ILuDrawingPadHolder::Visited& visited) const override;
    void CollectMovieClips(const std::shared_ptr<MovieClipSet>& result,
                           ILuMovieClipHolder::Visited& visited) const override;
    void CollectDrawingPads(const std::shared_ptr<DrawingPadSet>& result,
                            ILuDrawingPadHolder::Visited& visited) const override;

    // The group's panel never shows the mask depth or the friend switch, and a mask group no
    // opacity.
    void _ModifyTagsForMask(std::set<int>* ids) const override;

    // The members take the root's values like the items of a page.
    void NotifyDocRoot(const std::shared_ptr<CLuDocRoot>& root) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }
};
