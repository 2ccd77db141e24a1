#include "publish/ComposerFrameRenderer.h"

#include "composer/Colour.h"

#include <cstdint>
#include <cstring>

bool CComposerFrameRenderer::RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size,
                                         int background, CRgbaImage* image)
{
    const auto context = info.Clone();
    const wxImage picture = m_renderer.RenderFrame(*context, wxSize(size.x, size.y),
                                                   NImageBuilder::CColour::FromRGB(background));
    if (!picture.IsOk() || picture.GetWidth() != size.x || picture.GetHeight() != size.y)
        return false;
    // Both run from the top row down; the picture keeps its three colour bytes apart from
    // its alpha, when it has one, and is opaque without it. Every pixel is written once.
    image->Resize(size);
    const unsigned char* rgb = picture.GetData();
    std::uint8_t* out = image->GetData();
    const std::size_t count = static_cast<std::size_t>(size.x) * size.y;
    if (const unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr) {
        for (std::size_t i = 0; i < count; ++i, out += 4, rgb += 3) {
            const std::uint32_t pixel = rgb[0] | rgb[1] << 8 | rgb[2] << 16 | std::uint32_t(alpha[i]) << 24;
            std::memcpy(out, &pixel, 4);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i, out += 4, rgb += 3) {
            const std::uint32_t pixel = rgb[0] | rgb[1] << 8 | rgb[2] << 16 | 0xFF000000u;
            std::memcpy(out, &pixel, 4);
        }
    }
    m_previous = picture;
    return true;
}
