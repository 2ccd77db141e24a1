#pragma once
// Pictures on a page: an image item shows its picture at its natural size times a scale; a
// tiled image item repeats its picture over an area of any size.
//
// Copies of an image item share one CLuCachedResizeImage (the picture and its reduced copy
// for the editing view), and an archive writes each shared picture once and hands the items
// that shared it one cache again on reading. An image item counts for its cache's reduced
// size while it lives in the document: from loading, copying or reviving until it is buried.
// A new item, or one that has just taken a new picture, does not count until then.
//
// Missing or unreadable pictures are shown as a 1 x 1 picture and sized (1, 1).

#include "model/items/LuCachedResizeImage.h"
#include "model/items/LuGeometryItem.h"

#include <memory>
#include <wx/image.h>

class CLuImageItem : public CLuFixedGeometryItem {
public:
    static constexpr int TypeId = 0x9F3F;

    // An empty picture in a cache of its own, with no client.
    CLuImageItem();
    static std::shared_ptr<CLuImageItem> New();

    // Leaves or joins its cache's clients.
    void Bury() override;
    void Revive() override;

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item with alpha's body, then the picture (written once per archive). On reading,
    // items that shared a picture share a cache again, and the item joins its clients.
    void Serialize(CLuArchive& ar) override;
    // "Image".
    wxString TypeText() const override;
    // The item's copy; the target shares this cache and joins its clients.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // As SetImage, and the item is shown at the picture's size.
    virtual void SetImageAndSize(const wxImage& image);
    // Whether the item is among its cache's clients.
    virtual bool IsLiving();
    // The item moves to a new cache holding the picture (the items that shared the old one
    // keep it), and its original size becomes the picture's size.
    virtual void SetImage(const wxImage& image);
    // The picture as imported, and its reduced copy for the editing view.
    virtual wxImage GetTrueImage();
    virtual wxImage GetUIImage();
    // GetTrueImage when trueImage, GetUIImage otherwise.
    virtual wxImage GetImage(bool trueImage);

    // The cache the item shows; never empty.
    const std::shared_ptr<CLuCachedResizeImage>& GetImageCache() const { return m_cache; }

private:
    std::shared_ptr<CLuCachedResizeImage> m_cache;
};

class CLuTileImageItem : public CLuVarGeometryItem {
public:
    static constexpr int TypeId = 0xA531;

    // An empty picture.
    CLuTileImageItem();
    static std::shared_ptr<CLuTileImageItem> New();

    int GetTypeId() const override { return TypeId; }
    std::shared_ptr<CLuObj> VNew() const override;
    // The item with alpha's body, then the picture.
    void Serialize(CLuArchive& ar) override;
    // "Image".
    wxString TypeText() const override;
    // The item's copy; the target's picture shares this one's data.
    void CreateCopyCore(const std::shared_ptr<CLuObj>& target) override;

    // The picture shares the image's data. The area keeps its size: whoever draws the item
    // repeats the picture over it.
    virtual void SetImage(const wxImage& image);
    virtual wxImage GetImage() const;

private:
    std::unique_ptr<wxImage> m_image;
};
