#pragma once
// The onion skin of drawing pads and flip animations: the page being edited shows up to
// ip_ShowScenes earlier pages through it, each fainter than the one after it, as its pre-scene
// image. The picture is built here from page images the caller renders, so that it can be made
// and checked without a window.

#include <functional>
#include <memory>
#include <optional>
#include <wx/gdicmn.h>
#include <wx/image.h>

class CLuPage;
class CLuPageOwner;

namespace NOnionSkin {

// The opacity of the page i pages back: ⌊255 · 0.5^i⌋ (127, 63, 31 … 1, then 0).
unsigned char GhostAlpha(int i);

// Draws the page image over the picture at (0, 0): every pixel that is not pure black at the
// given opacity, pure black ones at the page image's own (opaque without an alpha channel).
// The picture is plain RGB; a page image larger than it is cut.
void DrawGhost(wxImage& picture, const wxImage& page, unsigned char alpha);

// Whether the page is a page of a drawing pad or flip animation, whose every fit rebuild of
// the stage builds its onion skin: its owner kind says so, or its owner is one. The owner kind
// lives only in memory (the new-page command and the property panel set it), so a page read
// from a file has kind 0 until the property panel has shown it, which is after the stage's
// rebuild; the owner alone decides for it.
bool IsPadPage(const std::shared_ptr<CLuPageOwner>& owner, const CLuPage& page);

// Renders a page of the owner at the size with an alpha channel (top-left at page point 0, 0).
using PageImageFn = std::function<wxImage(const std::shared_ptr<CLuPage>& page, const wxSize& size)>;

// The onion skin of the owner's page at index. None when there is nothing to build: the owner
// is not a drawing pad or flip animation, it has fewer than two pages, or index is the first
// page or none. With consultShowPreScene (the stage's rebuild) and the page's ip_ShowPreScene
// off, an empty image (it clears the pre-scene image). Otherwise a white picture of the
// owner's page size with pages index − 1, index − 2 … (at most ip_ShowScenes of them) drawn
// over it in that order with GhostAlpha(1), GhostAlpha(2) ….
std::optional<wxImage> Build(const std::shared_ptr<CLuPageOwner>& owner, int index, bool consultShowPreScene,
                             const PageImageFn& pageImage);

}  // namespace NOnionSkin
