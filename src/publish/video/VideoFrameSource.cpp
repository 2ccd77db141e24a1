/*
 * Hands out a movie's frames in playing order, one per call, and makes them opaque for an encoder.
 * CDocumentFrameSource keeps a page and frame position that moves only forward, so one object
 * serves one pass over the document. DrawNextOpaqueFrame pulls a frame through the
 * IVideoFrameSource interface and blends its translucent pixels over the source's background in
 * place.
 */
#include "publish/video/VideoFrameSource.h"

#include "composer/BuildContext.h"
#include "publish/video/FlvPictures.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

#include <cstring>

using namespace NPropId;

namespace {

// Lays every pixel that is not opaque over the background colour.
void FlattenOnto(CRgbaImage* image, int background)
{
    const int under[3] = {background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF};
    std::uint8_t* p = image->GetData();
    const std::uint8_t* end = p + static_cast<std::size_t>(image->GetWidth()) * image->GetHeight() * 4;
    // Two opaque pixels at a time are passed over: most frames are opaque throughout.
    const std::uint8_t alphaBytes[8] = {0, 0, 0, 255, 0, 0, 0, 255};
    std::uint64_t alphas;
    std::memcpy(&alphas, alphaBytes, 8);
    // The first pair with a translucent pixel ends the quick pass for good; the loop below goes on
    // from that pair and also takes an odd last pixel.
    for (; end - p >= 8; p += 8) {
        std::uint64_t two;
        std::memcpy(&two, p, 8);
        if ((two & alphas) != alphas)
            break;
    }
    for (; p != end; p += 4) {
        const int alpha = p[3];
        if (alpha == 255)
            continue;
        // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 over 100
        // gives (25600 + 12700 + 127) / 255 = 150.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>((p[c] * alpha + under[c] * (255 - alpha) + 127) / 255);
        p[3] = 255;
    }
}

}  // namespace

bool DrawNextOpaqueFrame(IVideoFrameSource& source, CRgbaImage* image)
{
    if (!source.NextFrame(image))
        return false;
    FlattenOnto(image, source.GetBackgroundColour());
    return true;
}

CDocumentFrameSource::CDocumentFrameSource(const std::shared_ptr<CLuDocRoot>& document, IPageFrameRenderer& renderer)
    : m_document(document), m_renderer(renderer), m_videoPictures(std::make_shared<CFlvPictures>())
{
}

int CDocumentFrameSource::GetFrameCount() const
{
    int count = 0;
    for (int p = 0; p < m_document->GetPageCount(); ++p)
        count += m_document->GetPageAt(p)->GetFrameCount();
    return count;
}

luwx::geom::CSizeI CDocumentFrameSource::GetFrameSize() const
{
    return m_document->GetSize();
}

int CDocumentFrameSource::GetBackgroundColour() const
{
    return m_document->Get(ip_BackColor);
}

bool CDocumentFrameSource::NextFrame(CRgbaImage* image)
{
    // Passes over finished pages and pages without frames: with page lengths 2, 0 and 3, the third
    // call lands on page index 2, frame 0.
    while (m_page < m_document->GetPageCount() && m_frame >= m_document->GetPageAt(m_page)->GetFrameCount()) {
        ++m_page;
        m_frame = 0;
    }
    if (m_page >= m_document->GetPageCount())
        return false;
    const auto page = m_document->GetPageAt(m_page);
    NImageBuilder::CInfoForVideo info(m_document, m_document, page, m_frame, m_videoPictures);
    info.SetBackgroundMemory(&m_backgrounds);
    // Moved on before drawing, so a frame that fails is not tried again by the next call.
    ++m_frame;
    const auto size = GetFrameSize();
    // A picture of any size but the promised one counts as a failure.
    return m_renderer.RenderFrame(info, size, GetBackgroundColour(), image) && image->GetSize().x == size.x &&
           image->GetSize().y == size.y;
}
