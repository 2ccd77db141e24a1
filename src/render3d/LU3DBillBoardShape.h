#pragma once
// Billboards: flat, textured rectangles in the plane z = 0, the way pictures, page images and
// bitmap text reach the stage. x grows to the right and y with the image rows (downwards on
// the page); the image's top-left pixel corner lies at the given left and top.
//
// The tiled form cuts the image into a grid of tiles whose textures never exceed a maximum
// size. Each tile texture carries a border of extra pixels, from the neighbouring tiles
// inside the image and repeating the image's edge outside it, that its texture coordinates
// leave out, so filtering never shows a seam. Tiles are polygons of four vertices
// (top-left, top-right, bottom-right, bottom-left), stored row by row from the top; tile
// (r, c) is primitive r × columns + c, and neighbours stand on the same corner points.
//
// The single-quad form shows the whole image on one quad with a texture scaled to powers of
// two, stretched over the quad in a fitted direction and repeated at its own size otherwise.
// It counts as a grid of 1 × 1 tiles.
//
// Corner queries (hit tests, plane side, the centre position) work on the grid's four outer
// corners in scene coordinates, and only while the primitives are exactly the grid's tiles.
//
// Texture coordinates are stored with t growing upwards; the primitives send 1 − t.

#include "render3d/LU3DColor.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"

#include <wx/font.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>

class wxLU3DBillBoardShape : public wxLU3DShape {
public:
    using TEXTURE_FILTER_KIND = wxLU3DTexture::TEXTURE_FILTER_KIND;
    using TEXTURE_ADDRESS_MODE = wxLU3DTexture::TEXTURE_ADDRESS_MODE;
    using TEXTURE_INVOLUTION_OF_TWO = wxLU3DTexture::TEXTURE_INVOLUTION_OF_TWO;

    using wxLU3DShape::wxLU3DShape;
    wxLU3DBillBoardShape(const wxLU3DBillBoardShape&) = default;
    wxLU3DBillBoardShape& operator=(const wxLU3DBillBoardShape& other);

    std::unique_ptr<wxLU3DBillBoardShape> Copy() const { return std::unique_ptr<wxLU3DBillBoardShape>(NewCopy()); }

    // The tile grid: columns and rows (0 × 0 until a CreateFrom).
    virtual unsigned int GetDivideWidthNum() const { return m_columns; }
    virtual unsigned int GetDivideHeightNum() const { return m_rows; }
    virtual void SetDivideWidthNum(unsigned int columns) { m_columns = columns; }
    virtual void SetDivideHeightNum(unsigned int rows) { m_rows = rows; }

    // The tiled form: tiles of at most maxWidth × maxHeight texels, border included, each
    // showing (maxWidth − 2·border) × (maxHeight − 2·border) image pixels at most. False, with
    // nothing added, for an invalid image or a maximum not above twice the border.
    virtual bool CreateFrom(const wxImage& image, float left, float top, unsigned int maxWidth, unsigned int maxHeight,
                            unsigned int border, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                            TEXTURE_ADDRESS_MODE addressU, TEXTURE_ADDRESS_MODE addressV,
                            TEXTURE_INVOLUTION_OF_TWO involution);
    // The single-quad form, width × height at (left, top). An unfitted direction repeats the
    // image at its own size from the top-left corner (with repeating address modes). False
    // for an invalid image, which adds nothing.
    virtual bool CreateFrom(const wxImage& image, float width, float height, float left, float top, bool fitWidth,
                            bool fitHeight, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                            TEXTURE_ADDRESS_MODE addressU, TEXTURE_ADDRESS_MODE addressV);

    // The grid's top-left, top-right, bottom-right and bottom-left corners in scene
    // coordinates. Nothing is written without a model or when the primitives are not exactly
    // the grid's tiles; then false.
    virtual bool getWorldVertexPosition(wxLU3DVector& c0, wxLU3DVector& c1, wxLU3DVector& c2, wxLU3DVector& c3);

    // On the outer corners. The hit reports the first primitive, whichever tile was hit.
    bool HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                 wxLU3DPrimitive*& primitive) override;
    bool HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                         const wxLU3DVector& q3) override;
    bool IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all) override;
    // first: the first tile's first corner through the shape's own model (the base's answer
    // without a model or tiles, and for a closing mask); otherwise the centre of the outer
    // corners.
    wxLU3DVector GetShapePosition(bool first) override;

protected:
    wxLU3DBillBoardShape* NewCopy() const override { return new wxLU3DBillBoardShape(*this); }

private:
    unsigned int m_columns = 0;
    unsigned int m_rows = 0;
};

// A text rendered with a font into an image, in a text colour over a background colour
// (transparent by default), shown as a tiled billboard of 256 × 256 tiles with borders of 8,
// nearest sampling and clamped edges. Re-colouring renders the text again.
//
// A text's picture is at most 192 pixels high and of at most 192 × 1,920 pixels, whatever its
// font's size: a text whose extent passes either is drawn in a smaller font that fits, and
// its tiles are stretched over the extent it has in its own font and sampled smoothly. A
// canvas may ask for smaller pictures still (SetTallestPicture), so that many letters fit its
// budget. Defined in LU3DTextBillBoardShape.cpp.
class wxLU3DTextBillBoardShape : public wxLU3DBillBoardShape {
public:
    using wxLU3DBillBoardShape::CreateFrom;
    using wxLU3DBillBoardShape::wxLU3DBillBoardShape;
    // The billboard part only: a copy has the default font, both default colours and no text.
    // It shares the other's tiles and keeps their shape alive, as the other does.
    wxLU3DTextBillBoardShape(const wxLU3DTextBillBoardShape& other)
        : wxLU3DBillBoardShape(other), m_source(other.m_source), m_tallest(other.m_tallest)
    {
    }
    wxLU3DTextBillBoardShape& operator=(const wxLU3DTextBillBoardShape& other);

    std::unique_ptr<wxLU3DTextBillBoardShape> Copy() const
    {
        return std::unique_ptr<wxLU3DTextBillBoardShape>(NewCopy());
    }

    // The tallest picture the text is drawn into, the largest there is by default: pixels are
    // taken at most this high and ten times as many as this squared. A picture smaller than
    // the largest also has a thinner border, one pixel at the least. Holds for the next
    // CreateFrom and for re-colouring.
    static constexpr int LargestPicture = 192;
    void SetTallestPicture(int pixels);
    int GetTallestPicture() const { return m_tallest; }
    // The bytes the shape's pictures hold: each tile's image and its texture as uploaded, at
    // four bytes a pixel.
    std::size_t GetPictureBytes() const;

    // Renders the text at (0, 0) and tiles it over its extent in the font. Over a transparent
    // background every pixel has the text colour and only its alpha follows the coverage; over
    // a background with alpha the text is composited onto it. An empty text (or an invalid
    // font) makes no tiles and is true.
    virtual bool CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text);
    // Stores the background colour first.
    virtual bool CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                            const wxLU3DColor& background);

    // A shape of the same text, font and colours that shares the source's tiles, their corner
    // points and textures: nothing is rendered, stored or uploaded again, and each share costs
    // a shape and its own display list. The tiles keep answering to the source (its shading
    // and flags, which a share starts with), so each share holds the source alive; a source
    // kept apart from any model (as a canvas keeps one per text) serves any number of models.
    static std::unique_ptr<wxLU3DTextBillBoardShape> ShareText(
        const std::shared_ptr<const wxLU3DTextBillBoardShape>& source);

    // Uploads the textures not yet uploaded (re-rendered text, or the first of the shapes
    // that share them), then compiles. A share that draws as its source does (same shading
    // and lighting, no mask or gradient of its own) draws with one list of the source's,
    // compiled once per share group.
    void ModifyForGL() override;
    void ModifyForGLWithoutList() override;
    // Renders the stored text again in the new colour over the same background; shade mode
    // and stencil kind stay.
    void SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour) override;
    // The text colour.
    wxLU3DColor* GetFlatShadingColorWithoutLighting() override;

    const wxLU3DColor& GetBackgroundColor() const;

    // The text rendered in this very font into an image (alpha channel included), as
    // CreateFrom tiles a text that fits the largest picture; an invalid image for an empty
    // text or an invalid font.
    static wxImage RenderText(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                              const wxLU3DColor& background);

    // The pictures of text made since the program started: toolkit drawings of a text's
    // coverage, coloured pictures made from them, and the bytes of both at four a pixel.
    struct STextPictures {
        std::size_t drawn = 0;
        std::size_t coloured = 0;
        std::size_t bytes = 0;
    };
    static STextPictures GetTextPictures();

protected:
    wxLU3DTextBillBoardShape* NewCopy() const override { return new wxLU3DTextBillBoardShape(*this); }

private:
    void UploadNewTextures();

    // What the tiles show; shares hold their source's (null: the default font, both default
    // colours and no text).
    struct SLook {
        wxFont font;
        wxLU3DColor colour;
        wxLU3DColor background{0.0f, 0.0f, 0.0f, 0.0f};
        wxString text;
    };
    std::shared_ptr<SLook> m_look;
    // The shape whose tiles this one shows (see ShareText), or null for tiles of its own.
    std::shared_ptr<const wxLU3DTextBillBoardShape> m_source;
    // On a source: the list its shares draw with, in the group of the last compile.
    mutable std::shared_ptr<CSharedList> m_sharesList;
    int m_tallest = LargestPicture;
};
