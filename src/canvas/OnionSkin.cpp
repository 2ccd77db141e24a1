// The onion skin of drawing pads and flip animations, and the stage's two ways to ask for it:
// after the view added a page, and from the stage's rebuild (only with the page's
// ip_ShowPreScene set). Either way the picture reaches the page as its pre-scene image through
// the view's pre-scene command, which is never kept in the undo history.

#include "canvas/OnionSkin.h"

#include "canvas/MainCanvas.h"
#include "canvas/MainCanvasImpl.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/services/CommandServices.h"
#include "model/store/PropId.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "view/MainView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <wx/window.h>

namespace NOnionSkin {

// Each step back halves the strength and the fraction is cut off: 127 for the page just before,
// then 63, 31, and 0 from the eighth on.
unsigned char GhostAlpha(int i)
{
    return static_cast<unsigned char>(static_cast<int>(std::pow(0.5, i) * 255.0));
}

void DrawGhost(wxImage& picture, const wxImage& page, unsigned char alpha)
{
    if (!picture.IsOk() || !page.IsOk())
        return;
    // Only the area both images cover is blended, so images of different sizes are accepted. Each
    // is then indexed by its own width.
    const int w = std::min(picture.GetWidth(), page.GetWidth());
    const int h = std::min(picture.GetHeight(), page.GetHeight());
    unsigned char* out = picture.GetData();
    const unsigned char* in = page.GetData();
    const unsigned char* inAlpha = page.HasAlpha() ? page.GetAlpha() : nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * page.GetWidth() + x;
            const unsigned char* s = in + 3 * i;
            unsigned char* d = out + 3 * (static_cast<std::size_t>(y) * picture.GetWidth() + x);
            const bool black = s[0] == 0 && s[1] == 0 && s[2] == 0;
            // Pure black pixels ignore the ghost strength and use the page's own alpha: opaque
            // black covers the picture fully, black with alpha 0 leaves it untouched. Other
            // colours are mixed at the given strength.
            const int a = black ? (inAlpha ? inAlpha[i] : 255) : alpha;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<unsigned char>((s[k] * a + d[k] * (255 - a) + 127) / 255);
        }
}

bool IsPadPage(const std::shared_ptr<CLuPageOwner>& owner, const CLuPage& page)
{
    // Either the page's own kind or a drawing pad as owner is enough.
    const int kind = page.GetPageKind();
    return kind == CLuPage::pk_DrawingPad || kind == CLuPage::pk_FlipAnimation ||
           std::dynamic_pointer_cast<CLuDrawingPad>(owner) != nullptr;
}

std::optional<wxImage> Build(const std::shared_ptr<CLuPageOwner>& owner, int index, bool consultShowPreScene,
                             const PageImageFn& pageImage)
{
    const auto pad = std::dynamic_pointer_cast<CLuDrawingPad>(owner);
    // No value means the page's pre-scene is to be left alone, while an empty image returned
    // further down is still handed on by DrawCanvasImage. The first page has nothing before it.
    if (!pad || pad->GetPageCount() < 2 || index <= 0 || index >= pad->GetPageCount())
        return std::nullopt;
    const auto page = pad->GetPageAt(index);
    if (!page)
        return std::nullopt;
    if (consultShowPreScene && !page->Get(NPropId::ip_ShowPreScene))
        return wxImage();
    const luwx::geom::CSizeI pageSize = pad->GetSize();
    const wxSize size(pageSize.x, pageSize.y);
    if (size.x <= 0 || size.y <= 0)
        return wxImage();
    // The buffer is not cleared on creation because the next line fills it with white.
    wxImage picture(size.x, size.y, false);
    std::memset(picture.GetData(), 0xFF, static_cast<std::size_t>(size.x) * size.y * 3);
    const int n = pad->Get(NPropId::ip_ShowScenes);
    // With three scenes to show on page index 2, pages 1 and 0 are drawn at 127 and 63, and the
    // loop ends at the first page. The nearest page goes in first and older ones are blended over
    // it.
    for (int i = 1; i <= n && i <= index; ++i)
        if (pageImage)
            DrawGhost(picture, pageImage(pad->GetPageAt(index - i), size), GhostAlpha(i));
    return picture;
}

}  // namespace NOnionSkin

void CMainCanvas::CImpl::DrawCanvasImage(CMainView* view, wxLU3DScrolledWindowCanvas& canvas,
                                         const std::shared_ptr<CLuPageOwner>& owner, bool consultShowPreScene)
{
    if (!view)
        return;
    // The old picture goes first, so it is also gone when Build has nothing to offer.
    ResetDrawingPadPrePageImage();
    const int index = view->GetSelectedPageIndex();
    const auto image = NOnionSkin::Build(owner, index, consultShowPreScene,
                                         [view](const std::shared_ptr<CLuPage>& page, const wxSize& size) {
                                             return view->GetPageImage(page, size, wxPoint(0, 0), true);
                                         });
    if (!image)
        return;
    m_pDrawingPadPrePageImage = std::make_shared<NImageBuilder::C3DModelKeeper>(&canvas);
    // The owner can be used unchecked here, since Build returns an image only for a pad that has a
    // page at this index.
    const auto message = view->AddImageAsPrescene(owner->GetPageAt(index), *image, NLuCommand::kPresceneCommandId);
    // A non-empty text coming back from the command is shown to the user; no value or an empty one
    // stays silent.
    if (message && !message->empty())
        view->Prompts().ShowMessage(view->GetDialogParent(), *message);
}
