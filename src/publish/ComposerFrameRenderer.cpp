#include "publish/ComposerFrameRenderer.h"

#include "composer/Colour.h"

#include <cstdint>

bool CComposerFrameRenderer::RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size,
                                         int background, CRgbaImage* image)
{
    const auto context = info.Clone();
    const wxImage picture = m_renderer.RenderFrame(*context, wxSize(size.x, size.y),
                                                   NImageBuilder::CColour::FromRGB(background));
    if (!picture.IsOk() || picture.GetWidth() != size.x || picture.GetHeight() != size.y)
        return false;
    // Both run from the top row down; the picture keeps its three colour bytes apart from
    // its alpha, when it has one. The image starts opaque black.
    image->Reset(size);
    const unsigned char* rgb = picture.GetData();
    std::uint8_t* out = image->GetData();
    const std::size_t count = static_cast<std::size_t>(size.x) * size.y;
    for (std::size_t i = 0; i < count; ++i) {
        out[4 * i] = rgb[3 * i];
        out[4 * i + 1] = rgb[3 * i + 1];
        out[4 * i + 2] = rgb[3 * i + 2];
    }
    if (picture.HasAlpha()) {
        const unsigned char* alpha = picture.GetAlpha();
        for (std::size_t i = 0; i < count; ++i)
            out[4 * i + 3] = alpha[i];
    }
    return true;
}
