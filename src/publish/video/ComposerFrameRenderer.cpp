#include "publish/video/ComposerFrameRenderer.h"

#include "composer/Colour.h"

#include <cstdint>
#include <cstring>

bool CComposerFrameRenderer::RenderFrame(const NImageBuilder::CInfo& info, const luwx::geom::CSizeI& size,
                                         int background, CRgbaImage* image)
{
    if (size.x <= 0 || size.y <= 0)
        return false;
    // The canvas reads its pixels back straight into the image, whose buffer is kept (or
    // handed back by the encoder) from frame to frame.
    image->Resize(size);
    const auto context = info.Clone();
    // The copy composes the same page: it takes the backgrounds composed before as info does.
    context->SetBackgroundMemory(info.GetBackgroundMemory());
    if (!m_renderer.RenderFrame(*context, wxSize(size.x, size.y), NImageBuilder::CColour::FromRGB(background),
                                image->GetData()))
        return false;
    // The frame is drawn on the opaque background: what the canvas's alpha holds is not its
    // opacity. Every pixel is made opaque, two at a time.
    const std::uint8_t alphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    std::uint64_t opaque;
    std::memcpy(&opaque, alphaBytes, 8);
    std::uint8_t* p = image->GetData();
    const std::size_t count = static_cast<std::size_t>(size.x) * size.y;
    for (std::uint8_t* const pairsEnd = p + count / 2 * 8; p != pairsEnd; p += 8) {
        std::uint64_t two;
        std::memcpy(&two, p, 8);
        two |= opaque;
        std::memcpy(p, &two, 8);
    }
    if (count % 2)
        p[3] = 255;
    return true;
}
