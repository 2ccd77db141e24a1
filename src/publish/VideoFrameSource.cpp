#include "publish/VideoFrameSource.h"

#include "composer/BuildContext.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

using namespace NPropId;

CDocumentFrameSource::CDocumentFrameSource(const std::shared_ptr<CLuDocRoot>& document, IPageFrameRenderer& renderer)
    : m_document(document), m_renderer(renderer)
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
    while (m_page < m_document->GetPageCount() && m_frame >= m_document->GetPageAt(m_page)->GetFrameCount()) {
        ++m_page;
        m_frame = 0;
    }
    if (m_page >= m_document->GetPageCount())
        return false;
    const auto page = m_document->GetPageAt(m_page);
    const NImageBuilder::CInfo info(m_document, m_document, page, m_frame, 1, true);
    ++m_frame;
    const auto size = GetFrameSize();
    return m_renderer.RenderFrame(info, size, GetBackgroundColour(), image) && image->GetSize().x == size.x &&
           image->GetSize().y == size.y;
}
