#pragma once
// Pictures, tiled pictures, videos, library symbols (movie clips and drawing pads) and sounds
// as render primitives. Each factory centres the content on the origin and then applies the
// item's state. Sounds draw nothing; they are there for the movie export.
//
// A clip or pad is drawn as its symbol's icon, rendered from its page 0 on first need, unless
// the context composes it from its symbol's pages (CInfo::BuildSymbolItem). While
// a symbol's icon is being rendered, a nested request for the same icon (a clip shown on its
// own page) answers no icon instead of recursing.
//
// The factories and the 3D models are in MediaPrimitives.cpp; the SWF objects in SwfExport.cpp
// and their item keys in ItemHash.cpp.

#include "composer/Primitive.h"

#include <wx/image.h>

#include <memory>
#include <optional>
#include <utility>

class CLuDrawingPad;
class CLuDrawingPadItem;
class CLuImageItem;
class CLuMovieClip;
class CLuMovieClipItem;
class CLuPageOwner;
class CLuSoundItem;
class CLuTileImageItem;
class CLuVideoItem;
class CLuVirtualSoundItem;

namespace NImageBuilder {

// The digest of a picture's size and pixels (red | green << 8 | blue << 16 | alpha << 24 per
// pixel, alpha 255 without an alpha channel), through the publisher's cache when there is one;
// none for a picture of no area.
std::shared_ptr<const wxString> GetImageDigest(const wxImage& image, ISwfPublishServices* publisher);

class CImage : public CBasicShape {
public:
    explicit CImage(const std::shared_ptr<CLuObj>& item) : CBasicShape(item) {}
    // The true picture in the publishing context; the screen copy, scaled to cover the same
    // area, in the editing view.
    static std::shared_ptr<CPrimitive> Image(const std::shared_ptr<CLuImageItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> FromRecipe(const wxImage& image);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    // The shape's placement, then the alpha of its solid colour.
    void GetModifyShape(const std::shared_ptr<CShapeModify>& modify) override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    const wxImage& GetImage() const { return m_image; }
    // Draws from a copy of the picture at most `side` pixels a side, stretched over the same
    // area (for a picture that another covers: see HiddenPictures.h).
    void DrawFromStandIn(int side);

protected:
    CImage(const CImage&) = default;

private:
    wxImage m_image;
};

class CTileImage : public CBasicShape {
public:
    explicit CTileImage(const std::shared_ptr<CLuObj>& item) : CBasicShape(item) {}
    static std::shared_ptr<CPrimitive> TileImage(const std::shared_ptr<CLuTileImageItem>& item, const CInfo* info);
    static std::shared_ptr<CPrimitive> FromRecipe(const wxImage& image);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    // The shape's placement, then the alpha of its solid colour.
    void GetModifyShape(const std::shared_ptr<CShapeModify>& modify) override;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    const wxImage& GetImage() const { return m_image; }
    const std::pair<double, double>& GetSize() const { return m_size; }

protected:
    CTileImage(const CTileImage&) = default;

private:
    wxImage m_image;
    std::pair<double, double> m_size{0, 0};
};

// A video item's picture. The primitive keeps the video item it was made from: its item may be
// another one (a group names its members' primitives after itself), and the publisher and the
// 3D stage read the video's bytes and size from the video item.
class CVideo : public CBasicShape {
public:
    explicit CVideo(const std::shared_ptr<CLuObj>& item) : CBasicShape(item) {}
    static std::shared_ptr<CPrimitive> New(const std::shared_ptr<CLuVideoItem>& item, const CInfo* info);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    // The shape's placement, then the alpha of its solid colour.
    void GetModifyShape(const std::shared_ptr<CShapeModify>& modify) override;
    // Scaled from the picture's size to the video item's base size (100 × 100 without one).
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    // The picture the context gave (CInfo::GetVideoPicture), else the placeholder of every
    // video.
    virtual wxImage GetImage() const;

protected:
    CVideo(const CVideo&) = default;

private:
    std::shared_ptr<CLuVideoItem> m_video;
    std::optional<wxImage> m_picture;
};

// What clips and pads share: the symbol, found from the item (or from the item owning a move
// unit), and its icon.
class CSymbolPrimitive : public CBasicShape {
public:
    using CBasicShape::CBasicShape;
    wxLU3DModel* Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position) override;
    // The symbol's icon, rendered when missing; invalid without a symbol or pages.
    virtual wxImage GetImage() const;

protected:
    CSymbolPrimitive(const CSymbolPrimitive&) = default;
    virtual std::shared_ptr<CLuPageOwner> GetSymbol() const = 0;
};

class CMovieClip : public CSymbolPrimitive {
public:
    explicit CMovieClip(const std::shared_ptr<CLuObj>& item);
    static std::shared_ptr<CPrimitive> New(const std::shared_ptr<CLuMovieClipItem>& item, const CInfo* info);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    // The shape's placement, then the alpha of its solid colour.
    void GetModifyShape(const std::shared_ptr<CShapeModify>& modify) override;
    void SetItem(const std::shared_ptr<CLuObj>& item) override;
    const std::shared_ptr<CLuMovieClip>& GetMovieClip() const { return m_clip; }

protected:
    CMovieClip(const CMovieClip&) = default;
    std::shared_ptr<CLuPageOwner> GetSymbol() const override;

private:
    void UpdateMovieClip();
    std::shared_ptr<CLuMovieClip> m_clip;
};

class CDrawingPad : public CSymbolPrimitive {
public:
    explicit CDrawingPad(const std::shared_ptr<CLuObj>& item);
    static std::shared_ptr<CPrimitive> New(const std::shared_ptr<CLuDrawingPadItem>& item, const CInfo* info);

    std::shared_ptr<CPrimitive> Clone() const override;
    void CreateItemHash(CItemHashStream& stream) override;
    std::shared_ptr<luSwfShape> CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root) override;
    // The shape's placement, then the alpha of its solid colour.
    void GetModifyShape(const std::shared_ptr<CShapeModify>& modify) override;
    void SetItem(const std::shared_ptr<CLuObj>& item) override;
    const std::shared_ptr<CLuDrawingPad>& GetDrawingPad() const { return m_pad; }

protected:
    CDrawingPad(const CDrawingPad&) = default;
    std::shared_ptr<CLuPageOwner> GetSymbol() const override;

private:
    void UpdateDrawingPad();
    std::shared_ptr<CLuDrawingPad> m_pad;
};

class CSound : public CPrimitive, public luwx::geom::CPSRTypeKeeper {
public:
    explicit CSound(const std::shared_ptr<CLuObj>& item) : CPrimitive(item) {}
    static std::shared_ptr<CPrimitive> New(const std::shared_ptr<CLuSoundItem>& item, const CInfo* info);
    std::shared_ptr<CPrimitive> Clone() const override;
};

class CVirtualSound : public CPrimitive, public luwx::geom::CPSRTypeKeeper {
public:
    explicit CVirtualSound(const std::shared_ptr<CLuObj>& item) : CPrimitive(item) {}
    static std::shared_ptr<CPrimitive> New(const std::shared_ptr<CLuVirtualSoundItem>& item, const CInfo* info);
    std::shared_ptr<CPrimitive> Clone() const override;
};

}  // namespace NImageBuilder
