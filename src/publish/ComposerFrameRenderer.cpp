#include "publish/ComposerFrameRenderer.h"

#include "composer/Colour.h"

#include <algorithm>

bool CComposerFrameRenderer::RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size,
                                         int background, CRgbaImage* image)
{
    const auto context = info.Clone();
    const wxImage picture = m_renderer.RenderFrame(*context, wxSize(size.x, size.y),
                                                   NImageBuilder::CColour::FromRGB(background));
    if (!picture.IsOk() || picture.GetWidth() != size.x || picture.GetHeight() != size.y)
        return false;
    // Both run from the top row down; the picture keeps its three colour bytes apart from
    // its alpha, when it has one.
    image->Reset(size);
    const unsigned char* rgb = picture.GetData();
    const unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
    std::uint8_t* out = image->GetData();
    const std::size_t count = static_cast<std::size_t>(size.x) * size.y;
    for (std::size_t i = 0; i < count; ++i, rgb += 3, out += 4) {
        std::copy(rgb, rgb + 3, out);
        out[3] = alpha ? alpha[i] : 255;
    }
    return true;
}
