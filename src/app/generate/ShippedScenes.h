#pragma once
// What the generators of the shipped templates, material and loading animation share: a
// scene is a list of shapes that becomes the items of a page and, drawn the same way, the
// thumbnail that stands for it, so that a thumbnail always shows what its file holds.

#include <memory>
#include <vector>
#include <wx/image.h>
#include <wx/string.h>

#include "resources/embedded/generate/PictureCanvas.h"

class CLuItem;
class CLuDocRoot;
class CLuPage;
class ILuObj;

namespace NShipped {

// One shape, placed by its centre as items are. Colours are 0xAARRGGBB; a fill of alpha 0
// leaves the inside empty, an edge thickness of 0 draws no edge.
struct SShape {
    enum EKind { rect, oval, star, triangle, text, picture };
    EKind kind = rect;
    double x = 0, y = 0, w = 10, h = 10;
    unsigned fill = 0xFFFFFFFF;
    unsigned edge = 0xFF000000;
    double thickness = 0;
    int apexes = 5;      // star points
    double dent = 0.5;   // how far a star's dents reach towards its centre
    wxString label;      // text: the letters; also the item's title
    int pixHeight = 24;  // text: the letter height
    bool bold = false;
    wxImage image;    // picture: shown at the shape's size
    int start = 0;    // the item's first frame
    int frames = 60;  // its life time
    int fadeIn = 0;   // frames of a fade-in from its start (0: none)
    int fadeOut = 0;  // frames of a fade-out at its end (0: none)
    // A move from the placed centre to (toX, toY) over moveFrames frames after the first.
    int moveFrames = 0;
    double toX = 0, toY = 0;
};

// A shape of a kind, centred at (x, y), with its fill, first frame and length.
inline SShape ShapeOf(SShape::EKind kind, double x, double y, double w, double h, unsigned fill, int frames,
                      int start = 0)
{
    SShape s;
    s.kind = kind;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.fill = fill;
    s.start = start;
    s.frames = frames;
    return s;
}

using TScene = std::vector<SShape>;

// The item of a shape, with its fades and move.
std::shared_ptr<CLuItem> MakeItem(const SShape& shape);
// Every shape of the scene added to the page as an item, later ones in front of earlier ones.
void AddItems(CLuPage& page, const TScene& scene);

// A new document of one page with the size and background colour (0xRRGGBB).
std::shared_ptr<CLuDocRoot> NewRoot(int width, int height, unsigned background = 0xFFFFFF);

// The scene drawn over the background colour (alpha 0: transparent) on a picture of the
// scene's size (width x height) scaled to the picture's size, every shape as it shows at the
// given frame of its page (shapes not yet or no longer alive, or fully faded, are left out;
// a move is drawn where it is at that frame).
wxImage Draw(const TScene& scene, int width, int height, unsigned background, int pictureWidth, int pictureHeight,
             int frame = -1);

// A colour of the picture kit from 0xAARRGGBB.
NPictureDraw::SRgba Colour(unsigned argb);

// Writes a document or component archive of the objects; false on any failure.
bool WriteDocument(const CLuDocRoot& root, const wxString& path);
bool WriteComponent(const std::vector<std::shared_ptr<ILuObj>>& objects, const wxString& path);

}  // namespace NShipped

namespace NShipped {

// A landscape picture of the size: 0 a day (blue sky, green hills, sun), 1 a sunset, 2 a
// night with a moon and stars; any other number wraps round.
wxImage Landscape(int width, int height, int variant);

}  // namespace NShipped
