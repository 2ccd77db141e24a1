#pragma once
// A texture of the 3D engine: a toolkit image with its sampling settings, uploaded to OpenGL
// on demand. Uploads always have power-of-two sides: the image is either scaled up to them or
// padded with transparent black, and the correct rates tell users which fraction of a padded
// texture the image covers (they depend on the sizes only, so they hold for both kinds).
//
// Flag 0x100 means transparent: the image has an alpha channel or a mask colour.
//
// A texture whose power-of-two size exceeds what the context takes (GL_MAX_TEXTURE_SIZE) is
// uploaded scaled down to fit, the image covering the same fraction of it, so texture
// coordinates made from the rates stay right. A texture without a GL name (invalid image,
// failed upload) binds texture object 0 when drawn, which samples as no texture at all, and
// never the texture that happened to be bound before.
//
// A texture flagged packable that clamps and samples nearest both ways or smoothly both ways, as
// the letters of text do, is uploaded into a slot of its context's atlas (LU3DTextureAtlas.h) when one is free: its GL
// name is then the atlas's, and GetCoordMap says where in it the texture lies, for the
// texture coordinates sent with it. Sampled through the map it gives what a texture of its
// own gives.
//
// Copies share the image (no pixel copy) and take every setting, but start without a GL name:
// a copy needs its own ModifyForGL. The GL name is the texture's own and is deleted with it,
// in the share group that made it (see LU3DGLShareGroup.h).

#include "render3d/LU3DGLShareGroup.h"
#include "render3d/LU3DObject.h"
#include "render3d/LU3DTextureAtlas.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxLU3DTexture : public wxLU3DObject {
public:
    // The image has an alpha channel or a mask colour.
    static constexpr std::uint32_t Transparent = 0x100;
    // The texture may share its context's atlas.
    static constexpr std::uint32_t Packable = 0x200;

    using TEXTURE_FILTER_KIND = int;
    enum { FILTER_NEAREST = 0, FILTER_LINEAR = 1 };  // anything but 1 is nearest
    using TEXTURE_ADDRESS_MODE = int;
    enum { ADDRESS_REPEAT = 0, ADDRESS_CLAMP = 1 };  // anything but 1 repeats
    using TEXTURE_INVOLUTION_OF_TWO = int;
    enum { INVOLUTION_PAD = 0, INVOLUTION_SCALE = 1 };  // anything but 1 pads

    // Raster data: rows from the top of the image down, each pixel red, green, blue, alpha.
    using Raster = std::vector<std::uint8_t>;

    wxLU3DTexture() = default;
    // Shares the image and takes the settings; no GL name.
    wxLU3DTexture(const wxLU3DTexture& other);
    ~wxLU3DTexture() override;
    // As the copy constructor; the target's own GL texture is deleted.
    wxLU3DTexture& operator=(const wxLU3DTexture& other);

    std::unique_ptr<wxLU3DTexture> Copy() const { return std::unique_ptr<wxLU3DTexture>(NewCopy()); }

    virtual unsigned int GetWidth() const { return m_width; }
    virtual unsigned int GetHeight() const { return m_height; }
    virtual TEXTURE_FILTER_KIND GetMagFilterKind() const { return m_magFilter; }
    virtual TEXTURE_FILTER_KIND GetMinFilterKind() const { return m_minFilter; }
    virtual TEXTURE_ADDRESS_MODE GetAddressUMode() const { return m_addressU; }
    virtual TEXTURE_ADDRESS_MODE GetAddressVMode() const { return m_addressV; }
    virtual TEXTURE_INVOLUTION_OF_TWO GetInvolutonOfTwoKind() const { return m_involution; }
    virtual wxLU3DTexture& SetWidth(unsigned int width);
    virtual wxLU3DTexture& SetHeight(unsigned int height);
    virtual wxLU3DTexture& SetMagFilterKind(TEXTURE_FILTER_KIND kind);
    virtual wxLU3DTexture& SetMinFilterKind(TEXTURE_FILTER_KIND kind);
    virtual wxLU3DTexture& SetAddressUMode(TEXTURE_ADDRESS_MODE mode);
    virtual wxLU3DTexture& SetAddressVMode(TEXTURE_ADDRESS_MODE mode);
    virtual wxLU3DTexture& SetInvolutonOfTwoKind(TEXTURE_INVOLUTION_OF_TWO kind);

    // Keeps a reference to the image and records its size; sets the transparent flag for an
    // image with alpha or a mask (it is never cleared). False for an invalid image, which
    // changes nothing.
    virtual bool CreateFrom(const wxImage& image);
    // Uploads the image as a new GL texture, replacing the one before. An invalid image
    // uploads nothing. Needs the GL context current.
    virtual void ModifyForGL();
    // Binds the texture for drawing with modulation by the vertex colour (object 0 when
    // there is no GL name). Needs the GL context current.
    virtual void SetForGL(unsigned int unit);

    // A size.x × size.y raster with the image in its top-left corner and transparent black
    // elsewhere; the image is cut at the raster's edges. Alpha from the image's alpha
    // channel; from the mask (mask-coloured pixels become (255, 255, 255, 0), all others
    // opaque); or opaque. An empty raster for a non-positive size or when memory runs out.
    virtual Raster CreateRasterDataWithAlpha(const wxSize& size, const wxImage& image) const;
    virtual Raster CreateRasterDataWithMask(const wxSize& size, const wxImage& image) const;
    virtual Raster CreateRasterDataSolid(const wxSize& size, const wxImage& image) const;

    virtual bool IsTransparent() const { return (GetFlag() & Transparent) != 0; }
    // The fraction of the power-of-two texture that the image covers.
    virtual float GetWidthCorrectRateForInvolutionOfTwo() const;
    virtual float GetHeightCorrectRateForInvolutionOfTwo() const;

    // The smallest power of two not below n; 1 for n ≤ 0. Held at 2^31, the largest power of
    // two an unsigned int holds, for n above it.
    static unsigned int correctSizeToInvolutionOfTwo(long long n);

    // The image of the last CreateFrom (invalid before) and the GL name (0 for none).
    const wxImage& GetImage() const { return m_image; }
    unsigned int GetGLName() const { return m_name; }
    // For a texture in an atlas, how its coordinates map into the atlas: s' = m[0] + s·m[1],
    // t' = m[2] + t·m[3]; null for a texture of its own.
    const float* GetCoordMap() const { return m_atlas ? m_coordMap : nullptr; }

    // The largest side uploads may have; 0 (the default) reads GL_MAX_TEXTURE_SIZE from the
    // context at each upload. Tests lower it to exercise the scaling down.
    static void SetMaxTextureSizeOverride(unsigned int limit);

protected:
    wxLU3DTexture* NewCopy() const override { return new wxLU3DTexture(*this); }

private:
    void DeleteTexture();
    // Uploads the raster into the current group's atlas when the texture may go there.
    // The raster is width × height; the image covers the used part of it, from its first texel.
    bool PlaceInAtlas(int width, int height, const wxSize& used, const Raster& raster);

    wxImage m_image;
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    TEXTURE_FILTER_KIND m_magFilter = FILTER_NEAREST;
    TEXTURE_FILTER_KIND m_minFilter = FILTER_NEAREST;
    TEXTURE_ADDRESS_MODE m_addressU = ADDRESS_REPEAT;
    TEXTURE_ADDRESS_MODE m_addressV = ADDRESS_REPEAT;
    TEXTURE_INVOLUTION_OF_TWO m_involution = INVOLUTION_PAD;
    unsigned int m_name = 0;
    wxLU3DGLNameOwner m_names;  // where m_name was made
    std::weak_ptr<wxLU3DTextureAtlas> m_atlasOwner;
    bool m_atlas = false;  // m_name is the atlas's, m_slot this texture's part of it
    wxLU3DTextureAtlas::SSlot m_slot;
    float m_coordMap[4] = {0.0f, 1.0f, 0.0f, 1.0f};
};
