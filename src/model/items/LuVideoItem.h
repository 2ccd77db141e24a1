#pragma once
// An FLV video placed on a page like a picture. Its frame count, frame rate and size come
// from the file when SetVideoInfo reads it; whoever puts new bytes into the item calls it.
// Copies share the bytes. A video cannot be a mask, and its life time is the stored one,
// which the panel shows but does not let the user change.

#include "model/store/LuBinaryData.h"
#include "model/items/LuGeometryItem.h"

#include <memory>
#include <set>

class CLuVideoItem : public lulib::inherit<CLuFixedGeometryItem, ILuBinaryDataOwner> {
public:
    static constexpr int TypeId = 0x20B6;

    // Empty data.
    CLuVideoItem();
    static std::shared_ptr<CLuVideoItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item with alpha's body, then the data.
    void Serialize(CLuArchive& ar) override;
    // ip_LifeTime is read only.
    int TagAccess(int id) const override;
    // The item's ids plus the mask ids and the video's frame count and rate.
    const std::set<int>& Tags() const override;
    // "Video".
    wxString TypeText() const override;
    bool CanBeMask() const override;
    // The item itself.
    std::shared_ptr<CLuVideoItem> FindFirstVideoItem(ILuVideoHolder::Visited& visited) const override;
    // The item's copy; the target shares the data.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    const ILuObj* self() const override { return this; }
    ILuObj* self() override { return this; }

    std::shared_ptr<CLuBinaryData>& GetBinaryData() override { return m_binaryData; }

    // Reads the bytes as FLV: on success the frame count (ip_VideoFrames), the frame rate
    // (ip_VideoFrameRate, held to 1 ... 120) and both the original and the shown size become
    // the video's, and it answers true. Otherwise (no bytes, not FLV, no reader) nothing
    // changes and it answers false, for the caller to tell the user.
    bool SetVideoInfo();

private:
    std::shared_ptr<CLuBinaryData> m_binaryData;
};
