// The photo-album templates: each page made from a scene of cards, places and buttons, and its
// thumbnail drawn from the same scene with sample photos in the places.

#include "app/generate/MakeAlbums.h"

#include <algorithm>
#include <vector>
#include <wx/filename.h>

#include "app/generate/ShippedScenes.h"
#include "model/items/LuGroupItems.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "model/units/ScriptUnitObj.h"
#include "resources/LocDependString.h"

using namespace NPropId;
using NPictureDraw::CCanvas;
using NPictureDraw::CPath;
namespace S = NLocDependString;

namespace NShipped {

namespace {

constexpr unsigned kPaper = 0xEDE8DF;  // the album's page colour (0xRRGGBB)
constexpr unsigned kCard = 0xFFFFFFFF;
constexpr unsigned kCardEdge = 0xFFD3CABB;
constexpr unsigned kButton = 0xFF3D6A96;
constexpr unsigned kButtonEdge = 0xFF2A4D70;
constexpr unsigned kLabel = 0xFFFFFFFF;
constexpr unsigned kScreen = 0x1F2126;  // the slide show's page colour
// An album page lasts this long, then stops and waits for a click.
constexpr int kPageFrames = 30;

// The picture of a place no photo has filled: a pale field with a small landscape sign.
wxImage EmptyPlace(int w, int h)
{
    CCanvas canvas(std::max(1, w), std::max(1, h));
    canvas.FillRect(0, 0, w, h, Colour(0xFFE9E4DA));
    const double s = std::min(w, h) * 0.28, cx = w / 2.0, cy = h / 2.0;
    const auto sign = Colour(0xFFC9C0B0);
    canvas.FillEllipse(cx + s * 0.5, cy - s * 0.45, s * 0.17, s * 0.17, sign);
    canvas.Fill(CPath().Polygon({{cx - s, cy + s * 0.5},
                                 {cx - s * 0.35, cy - s * 0.3},
                                 {cx + s * 0.1, cy + s * 0.15},
                                 {cx + s * 0.45, cy - s * 0.1},
                                 {cx + s, cy + s * 0.5}}),
                sign);
    return canvas.ToImage();
}

// How an album is laid out on its page: a grid of places above a strip of three buttons.
struct SAlbumLayout {
    int width, height;
    int columns, rows;
    double margin;  // round the grid and beside the buttons
    double gap;     // between two cards
    double inset;   // from a card's edge to its place
    double buttonWidth, buttonHeight;
    int labelHeight;

    double Band() const { return buttonHeight + 2 * margin; }
    // The cards of the grid (and the photo page's one card) lie between GridTop and the strip
    // of buttons; GridHeight is that height and one gap more, shared out among the rows.
    double GridTop() const { return margin; }
    double GridHeight() const { return height - Band() - margin + gap; }
};

// A card with its place on it, centred at (x, y), the card w x h.
void AddPlace(TScene& cards, TScene& places, const SAlbumLayout& l, const wxString& title, double x, double y, double w,
              double h, int fadeIn)
{
    SShape card = ShapeOf(SShape::rect, x, y, w, h, kCard, kPageFrames);
    card.label = "card";
    card.edge = kCardEdge;
    card.thickness = 1;
    cards.push_back(card);
    const double pw = w - 2 * l.inset, ph = h - 2 * l.inset;
    SShape place = ShapeOf(SShape::picture, x, y, pw, ph, 0, kPageFrames);
    place.label = title;
    place.image = EmptyPlace(int(pw), int(ph));
    place.fadeIn = fadeIn;
    places.push_back(place);
}

// The index page: cards, then places in reading order. The creator scans a page from its last
// item down and a scene's first shape becomes a page's last item, so the places fill in this order.
TScene IndexScene(const SAlbumLayout& l)
{
    TScene cards, places;
    const double cellW = (l.width - 2 * l.margin + l.gap) / l.columns;
    const double cellH = l.GridHeight() / l.rows;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.columns; ++c)
            AddPlace(cards, places, l, S::rs_digicam_image + wxString::Format("%d", r * l.columns + c + 1),
                     l.margin - l.gap / 2 + cellW * (c + 0.5), l.GridTop() - l.gap / 2 + cellH * (r + 0.5),
                     cellW - l.gap, cellH - l.gap, 0);
    cards.insert(cards.end(), places.begin(), places.end());
    return cards;
}

// The photo page: one card over the grid's area with its place, the photo fading in.
TScene PhotoScene(const SAlbumLayout& l)
{
    TScene cards, places;
    const double h = l.GridHeight() - l.gap;
    AddPlace(cards, places, l, S::rs_digicam_image + "photo", l.width / 2.0, l.GridTop() + h / 2,
             l.width - 2 * l.margin, h, 8);
    cards.insert(cards.end(), places.begin(), places.end());
    return cards;
}

struct SButton {
    wxString role;   // the title the creator looks for
    wxString label;  // what the button says
    int column;      // 0 left, 1 middle, 2 right
};

// "prev:" goes back a page, "top:" to the first index page, "next:" on a page.
const std::vector<SButton>& Buttons()
{
    static const std::vector<SButton> buttons = {
        {S::rs_digicam_prev, wxString::FromUTF8("\xE2\x97\x80 Back"), 0},
        {S::rs_digicam_home, "Index", 1},
        {S::rs_digicam_next, wxString::FromUTF8("Next \xE2\x96\xB6"), 2},
    };
    return buttons;
}

wxRealPoint ButtonCentre(const SButton& b, const SAlbumLayout& l)
{
    const double y = l.height - l.margin - l.buttonHeight / 2;
    const double left = l.margin + l.buttonWidth / 2, right = l.width - l.margin - l.buttonWidth / 2;
    return {b.column == 0 ? left : b.column == 2 ? right : l.width / 2.0, y};
}

// The button's face and label, centred at (x, y).
TScene ButtonShapes(const SButton& b, const SAlbumLayout& l, double x, double y)
{
    SShape face = ShapeOf(SShape::rect, x, y, l.buttonWidth, l.buttonHeight, kButton, kPageFrames);
    face.label = "face";
    face.edge = kButtonEdge;
    face.thickness = 2;
    SShape label = ShapeOf(SShape::text, x, y, 0, 0, kLabel, kPageFrames);
    label.label = b.label;
    label.pixHeight = l.labelHeight;
    label.bold = true;
    return {face, label};
}

// The button as one group titled by its role: the creator gives the whole button its click
// action, or takes the whole button away where it has nowhere to go.
std::shared_ptr<CLuItem> ButtonItem(const SButton& b, const SAlbumLayout& l)
{
    const wxRealPoint at = ButtonCentre(b, l);
    auto group = CLuTiedItem::New();
    for (const SShape& shape : ButtonShapes(b, l, 0, 0))
        if (auto member = MakeItem(shape))
            group->InsertItemAt(0, member);  // the label in front of the face
    group->Set(ip_Title, b.role);
    group->SetPos(luwx::geom::CPointF(at.x, at.y));
    group->SetSize(luwx::geom::CSizeF(l.buttonWidth, l.buttonHeight));
    group->SetOrgSize(luwx::geom::CSizeF(l.buttonWidth, l.buttonHeight));
    group->SetStart(0);
    group->SetFrameCount(kPageFrames);
    return group;
}

std::shared_ptr<CLuScriptUnit> StopAtEnd()
{
    auto unit = CLuScriptUnit::New();
    unit->Set(ip_ScriptTrigger, NScriptUnitObj::et_EndOfPage);
    unit->Set(ip_ScriptType, NScriptUnitObj::ea_Stop);
    return unit;
}

// The page's items from the scene with the three buttons in front; the page stops at its end.
void FillAlbumPage(CLuPage& page, const TScene& scene, const SAlbumLayout& l)
{
    AddItems(page, scene);
    for (const SButton& b : Buttons())
        if (auto button = ButtonItem(b, l))
            page.InsertItemAt(0, button);
    page.GetScriptUnitVector()->push_back(StopAtEnd());
}

// The scene with sample photos (4 : 3, fitted into each place) instead of empty places.
TScene WithSamplePhotos(TScene scene)
{
    int k = 0;
    for (SShape& s : scene) {
        if (s.kind != SShape::picture)
            continue;
        const double scale = std::min(s.w / 4, s.h / 3);
        s.w = 4 * scale;
        s.h = 3 * scale;
        s.image = Landscape(int(s.w), int(s.h), k++);
        s.fadeIn = 0;
    }
    return scene;
}

// The index page drawn with sample photos and the buttons a first index page keeps.
wxImage AlbumThumbnail(const TScene& index, const SAlbumLayout& l, int w, int h)
{
    TScene scene = WithSamplePhotos(index);
    for (const SButton& b : Buttons()) {
        if (b.role != S::rs_digicam_next)
            continue;
        const wxRealPoint at = ButtonCentre(b, l);
        for (const SShape& shape : ButtonShapes(b, l, at.x, at.y))
            scene.push_back(shape);
    }
    return Draw(scene, l.width, l.height, 0xFF000000 | kPaper, w, h);
}

std::shared_ptr<CLuDocRoot> Album(const SAlbumLayout& l)
{
    auto root = NewRoot(l.width, l.height, kPaper);
    FillAlbumPage(*root->GetPageAt(0), IndexScene(l), l);
    auto photo = CLuPage::New();
    photo->Init();
    photo->Set(ip_Title, root->GetNewPageName(false));
    root->SetNewId(photo);
    FillAlbumPage(*photo, PhotoScene(l), l);
    root->PushBackPage(photo);
    return root;
}

// A slide show: one place on a dark page, each photo fading in and out over the interval.
struct SShowLayout {
    int width, height;
    double margin;
    int interval;  // frames per photo
};

TScene ShowScene(const SShowLayout& l)
{
    SShape screen =
        ShapeOf(SShape::rect, l.width / 2.0, l.height / 2.0, l.width, l.height, 0xFF000000 | kScreen, l.interval);
    screen.label = "background";
    const double w = l.width - 2 * l.margin, h = l.height - 2 * l.margin;
    SShape place = ShapeOf(SShape::picture, l.width / 2.0, l.height / 2.0, w, h, 0, l.interval);
    place.label = S::rs_digicam_image + "photo";
    place.image = EmptyPlace(int(w), int(h));
    place.fadeIn = 8;
    place.fadeOut = 8;
    // The marker whose life time is the interval; the creator takes it away.
    SShape interval = ShapeOf(SShape::picture, 4, 4, 8, 8, 0, l.interval);
    interval.label = S::rs_digicam_image_interval;
    interval.image = EmptyPlace(8, 8);
    return {screen, place, interval};
}

std::shared_ptr<CLuDocRoot> SlideShow(const SShowLayout& l)
{
    auto root = NewRoot(l.width, l.height, kScreen);
    AddItems(*root->GetPageAt(0), ShowScene(l));
    return root;
}

wxImage ShowThumbnail(const SShowLayout& l, int w, int h)
{
    TScene scene = ShowScene(l);
    scene.pop_back();  // the marker
    return Draw(WithSamplePhotos(scene), l.width, l.height, 0xFF000000 | kScreen, w, h, l.interval / 2);
}

bool WriteAlbumTemplate(const CLuDocRoot& root, const wxImage& thumbnail, const wxString& folder, const wxString& name)
{
    return wxFileName::Mkdir(folder + "/doc", 0755, wxPATH_MKDIR_FULL) &&
           wxFileName::Mkdir(folder + "/thumbnail", 0755, wxPATH_MKDIR_FULL) &&
           WriteDocument(root, folder + "/doc/" + name + ".qlod") &&
           thumbnail.SaveFile(folder + "/thumbnail/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace

bool WriteAlbums(const wxString& digicamFolder)
{
    // clang-format off
    //                       width height columns rows margin gap inset button w x h  label
    const SAlbumLayout grid   {640,  480,   3,      2,   24,   14, 6,   120, 40,      18};
    const SAlbumLayout pocket {240,  320,   2,      2,   10,   8,  4,   66,  30,      12};
    // clang-format on
    const SShowLayout plain{640, 480, 20, 60};
    const SShowLayout pocketShow{240, 320, 8, 60};
    return WriteAlbumTemplate(*Album(grid), AlbumThumbnail(IndexScene(grid), grid, 88, 66), digicamFolder + "/album",
                              "Grid Album") &&
           WriteAlbumTemplate(*Album(pocket), AlbumThumbnail(IndexScene(pocket), pocket, 50, 66),
                              digicamFolder + "/album_m", "Pocket Album") &&
           WriteAlbumTemplate(*SlideShow(plain), ShowThumbnail(plain, 88, 66), digicamFolder + "/slideshow",
                              "Plain Show") &&
           WriteAlbumTemplate(*SlideShow(pocketShow), ShowThumbnail(pocketShow, 50, 66), digicamFolder + "/slideshow_m",
                              "Pocket Show");
}

}  // namespace NShipped
