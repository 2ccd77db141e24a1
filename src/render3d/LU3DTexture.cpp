#include "render3d/LU3DTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

unsigned int g_maxTextureSizeOverride = 0;

// The largest power of two not above limit (1 for 0).
unsigned int FloorPowerOfTwo(unsigned int limit)
{
    unsigned int p = 1;
    while (p <= limit / 2)
        p *= 2;
    return p;
}

// The largest side an upload may have in the current context, a power of two.
unsigned int MaxTextureSide()
{
    if (g_maxTextureSizeOverride)
        return FloorPowerOfTwo(g_maxTextureSizeOverride);
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    return FloorPowerOfTwo(limit > 0 ? static_cast<unsigned int>(limit) : 1u);
}

enum class EAlphaRule { alpha, mask, solid };

// The raster of the three builders, alpha bytes by the given rule.
wxLU3DTexture::Raster BuildRaster(const wxSize& size, const wxImage& image, EAlphaRule rule)
{
    wxLU3DTexture::Raster raster;
    if (size.x <= 0 || size.y <= 0 || !image.IsOk())
        return raster;
    const std::size_t W = static_cast<std::size_t>(size.x);
    const std::size_t H = static_cast<std::size_t>(size.y);
    try {
        raster.assign(W * H * 4u, 0u);  // transparent black wherever the image does not reach
    } catch (const std::bad_alloc&) {
        return wxLU3DTexture::Raster();
    }
    const std::size_t w = std::min(W, static_cast<std::size_t>(image.GetWidth()));
    const std::size_t h = std::min(H, static_cast<std::size_t>(image.GetHeight()));
    const std::size_t imageWidth = static_cast<std::size_t>(image.GetWidth());
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = rule == EAlphaRule::alpha ? image.GetAlpha() : nullptr;
    const unsigned char maskR = image.GetMaskRed(), maskG = image.GetMaskGreen(), maskB = image.GetMaskBlue();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* out = raster.data() + y * W * 4u;
        const unsigned char* in = rgb + y * imageWidth * 3u;
        for (std::size_t x = 0; x < w; ++x, in += 3, out += 4) {
            if (rule == EAlphaRule::mask && in[0] == maskR && in[1] == maskG && in[2] == maskB) {
                out[0] = out[1] = out[2] = 255;
                out[3] = 0;
                continue;
            }
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = alpha ? alpha[y * imageWidth + x] : 255;
        }
    }
    return raster;
}

}  // namespace

wxLU3DTexture::wxLU3DTexture(const wxLU3DTexture& other)
    : wxLU3DObject(other),
      m_image(other.m_image),
      m_width(other.m_width),
      m_height(other.m_height),
      m_magFilter(other.m_magFilter),
      m_minFilter(other.m_minFilter),
      m_addressU(other.m_addressU),
      m_addressV(other.m_addressV),
      m_involution(other.m_involution)
{
}

wxLU3DTexture::~wxLU3DTexture()
{
    DeleteTexture();
}

wxLU3DTexture& wxLU3DTexture::operator=(const wxLU3DTexture& other)
{
    if (this == &other)
        return *this;
    wxLU3DObject::operator=(other);
    DeleteTexture();
    m_image = other.m_image;
    m_width = other.m_width;
    m_height = other.m_height;
    m_magFilter = other.m_magFilter;
    m_minFilter = other.m_minFilter;
    m_addressU = other.m_addressU;
    m_addressV = other.m_addressV;
    m_involution = other.m_involution;
    return *this;
}

void wxLU3DTexture::DeleteTexture()
{
    if (m_atlas) {
        if (const std::shared_ptr<wxLU3DTextureAtlas> atlas = m_atlasOwner.lock())
            atlas->Free(m_slot);
        m_atlasOwner.reset();
        m_atlas = false;
    } else {
        m_names.DeleteTexture(m_name);
    }
    m_name = 0;
}

bool wxLU3DTexture::PlaceInAtlas(int width, int height, const wxSize& used, const Raster& raster)
{
    const bool smooth = m_magFilter == FILTER_LINEAR;
    if (!(GetFlag() & Packable) || smooth != (m_minFilter == FILTER_LINEAR) || m_addressU != ADDRESS_CLAMP ||
        m_addressV != ADDRESS_CLAMP)
        return false;
    const std::shared_ptr<wxLU3DGLShareGroup> group = wxLU3DGLShareGroup::Current();
    if (!group)
        return false;
    // Only the part the image covers goes in, with one texel of the padding beyond it where
    // there is some: sampled at or past the image's edge, the slot's gutter then gives the
    // padding's transparent black, as the texture of its own would.
    const int placedW = std::min(width, used.x + 1), placedH = std::min(height, used.y + 1);
    const std::shared_ptr<wxLU3DTextureAtlas> atlas =
        group->PlaceInAtlas(smooth, placedW, placedH, raster.data(), width, m_slot);
    if (!atlas)
        return false;
    m_atlasOwner = atlas;
    m_atlas = true;
    m_name = atlas->GetGLName();
    // The side is a power of two: each term of the map is exact.
    constexpr float side = static_cast<float>(wxLU3DTextureAtlas::Side);
    m_coordMap[0] = static_cast<float>(m_slot.x) / side;
    m_coordMap[1] = static_cast<float>(width) / side;
    m_coordMap[2] = static_cast<float>(m_slot.y) / side;
    m_coordMap[3] = static_cast<float>(height) / side;
    return true;
}

wxLU3DTexture& wxLU3DTexture::SetWidth(unsigned int width)
{
    m_width = width;
    return *this;
}

wxLU3DTexture& wxLU3DTexture::SetHeight(unsigned int height)
{
    m_height = height;
    return *this;
}

wxLU3DTexture& wxLU3DTexture::SetMagFilterKind(TEXTURE_FILTER_KIND kind)
{
    m_magFilter = kind;
    return *this;
}

wxLU3DTexture& wxLU3DTexture::SetMinFilterKind(TEXTURE_FILTER_KIND kind)
{
    m_minFilter = kind;
    return *this;
}

wxLU3DTexture& wxLU3DTexture::SetAddressUMode(TEXTURE_ADDRESS_MODE mode)
{
    m_addressU = mode;
    return *this;
}

wxLU3DTexture& wxLU3DTexture::SetAddressVMode(TEXTURE_ADDRESS_MODE mode)
{
    m_addressV = mode;
    return *this;
}

wxLU3DTexture& wxLU3DTexture::SetInvolutonOfTwoKind(TEXTURE_INVOLUTION_OF_TWO kind)
{
    m_involution = kind;
    return *this;
}

bool wxLU3DTexture::CreateFrom(const wxImage& image)
{
    if (!image.IsOk())
        return false;
    m_image = image;
    if (image.HasAlpha() || image.HasMask())
        AddFlag(Transparent);
    m_width = static_cast<unsigned int>(image.GetWidth());
    m_height = static_cast<unsigned int>(image.GetHeight());
    return true;
}

unsigned int wxLU3DTexture::correctSizeToInvolutionOfTwo(long long n)
{
    constexpr unsigned long long top = 1ull << 31;
    if (n <= 0)
        return 1u;
    if (static_cast<unsigned long long>(n) >= top)
        return static_cast<unsigned int>(top);
    unsigned int p = 1;
    while (p < static_cast<unsigned long long>(n))
        p *= 2;
    return p;
}

float wxLU3DTexture::GetWidthCorrectRateForInvolutionOfTwo() const
{
    return static_cast<float>(static_cast<double>(m_width) / correctSizeToInvolutionOfTwo(m_width));
}

float wxLU3DTexture::GetHeightCorrectRateForInvolutionOfTwo() const
{
    return static_cast<float>(static_cast<double>(m_height) / correctSizeToInvolutionOfTwo(m_height));
}

wxLU3DTexture::Raster wxLU3DTexture::CreateRasterDataWithAlpha(const wxSize& size, const wxImage& image) const
{
    return BuildRaster(size, image, image.HasAlpha() ? EAlphaRule::alpha : EAlphaRule::solid);
}

wxLU3DTexture::Raster wxLU3DTexture::CreateRasterDataWithMask(const wxSize& size, const wxImage& image) const
{
    return BuildRaster(size, image, image.HasMask() ? EAlphaRule::mask : EAlphaRule::solid);
}

wxLU3DTexture::Raster wxLU3DTexture::CreateRasterDataSolid(const wxSize& size, const wxImage& image) const
{
    return BuildRaster(size, image, EAlphaRule::solid);
}

void wxLU3DTexture::SetMaxTextureSizeOverride(unsigned int limit)
{
    g_maxTextureSizeOverride = limit;
}

void wxLU3DTexture::ModifyForGL()
{
    if (!m_image.IsOk())
        return;
    DeleteTexture();

    const int w = m_image.GetWidth();
    const int h = m_image.GetHeight();
    const unsigned int W = correctSizeToInvolutionOfTwo(w);
    const unsigned int H = correctSizeToInvolutionOfTwo(h);
    // Over the context's limit the whole texture shrinks by a power of two, the image with it,
    // so that it covers the same fraction as the rates say.
    const unsigned int limit = MaxTextureSide();
    const unsigned int shrinkX = W > limit ? W / limit : 1u;
    const unsigned int shrinkY = H > limit ? H / limit : 1u;
    const int uploadW = static_cast<int>(W / shrinkX);
    const int uploadH = static_cast<int>(H / shrinkY);

    wxImage source = m_image;
    int sourceW = w, sourceH = h;
    if (m_involution == INVOLUTION_SCALE) {
        sourceW = uploadW;
        sourceH = uploadH;
    } else if (shrinkX > 1 || shrinkY > 1) {
        sourceW = std::max(1, static_cast<int>((static_cast<unsigned int>(w) + shrinkX / 2) / shrinkX));
        sourceH = std::max(1, static_cast<int>((static_cast<unsigned int>(h) + shrinkY / 2) / shrinkY));
    }
    if (sourceW != w || sourceH != h) {
        source = m_image.Scale(sourceW, sourceH, wxIMAGE_QUALITY_NORMAL);
        if (m_image.HasMask() && !source.HasMask())
            source.SetMaskColour(m_image.GetMaskRed(), m_image.GetMaskGreen(), m_image.GetMaskBlue());
    }

    const wxSize size(uploadW, uploadH);
    Raster raster = m_image.HasAlpha()  ? CreateRasterDataWithAlpha(size, source)
                    : m_image.HasMask() ? CreateRasterDataWithMask(size, source)
                                        : CreateRasterDataSolid(size, source);
    if (raster.empty() ||
        PlaceInAtlas(uploadW, uploadH, wxSize(std::min(sourceW, uploadW), std::min(sourceH, uploadH)), raster))
        return;

    GLuint name = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenTextures(1, &name);
    if (!name)
        return;
    m_name = name;
    m_names.MadeNow();
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m_magFilter == FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, m_minFilter == FILTER_LINEAR ? GL_LINEAR : GL_NEAREST);
    // Clamping stops at the edge texels: the border colour never bleeds in.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m_addressU == ADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m_addressV == ADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, uploadW, uploadH, 0, GL_RGBA, GL_UNSIGNED_BYTE, raster.data());
}

void wxLU3DTexture::SetForGL(unsigned int /*unit*/)
{
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, m_name);
}
