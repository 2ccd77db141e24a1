// The shipped material and loading animation, drawn with the picture kit and made through the
// model.

#include "app/generate/MakeMaterial.h"

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>
#include <wx/ffile.h>
#include <wx/filename.h>

#include "app/generate/ShippedScenes.h"
#include "model/items/LuSymbolItems.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuPage.h"
#include "model/store/PropId.h"

using namespace NPropId;
using NPictureDraw::CCanvas;
using NPictureDraw::CPath;
using NPictureDraw::kPi;
using NPictureDraw::SPoint;
using NShipped::Colour;

namespace NShipped {

namespace {

constexpr int kPageWidth = 640, kPageHeight = 480;

bool WriteText(const wxString& path, const wxString& text)
{
    wxFFile file(path, "wb");
    const wxScopedCharBuffer bytes = text.utf8_str();
    return file.IsOpened() && file.Write(bytes.data(), bytes.length()) == bytes.length() && file.Close();
}

// A category folder with its title; its thumbnails and files are added by Piece.
class CCategory {
public:
    CCategory(const wxString& folder, const wxString& title) : m_folder(folder)
    {
        m_ok = wxFileName::Mkdir(folder + "/thumbnail", 0755, wxPATH_MKDIR_FULL) &&
               wxFileName::Mkdir(folder + "/image", 0755, wxPATH_MKDIR_FULL) &&
               WriteText(folder + "/title.txt", title + "\n");
    }
    // A picture and its thumbnail (the picture made smaller, its aspect kept).
    void Picture(const wxString& name, const wxImage& picture)
    {
        m_ok = m_ok && picture.SaveFile(m_folder + "/image/" + name + ".png", wxBITMAP_TYPE_PNG) &&
               Thumbnail(name, picture);
    }
    // A component file and its thumbnail.
    void Component(const wxString& name, const std::vector<std::shared_ptr<ILuObj>>& objects, const wxImage& thumbnail)
    {
        m_ok = m_ok && WriteComponent(objects, m_folder + "/image/" + name + ".qloc") && Thumbnail(name, thumbnail);
    }
    bool Ok() const { return m_ok; }

private:
    bool Thumbnail(const wxString& name, const wxImage& picture)
    {
        const double scale = 64.0 / std::max(picture.GetWidth(), picture.GetHeight());
        const wxImage small = picture.Scale(std::max(1, int(picture.GetWidth() * scale)),
                                            std::max(1, int(picture.GetHeight() * scale)), wxIMAGE_QUALITY_HIGH);
        return small.SaveFile(m_folder + "/thumbnail/" + name + ".png", wxBITMAP_TYPE_PNG);
    }

    wxString m_folder;
    bool m_ok = false;
};

// ---- parts: pictures with transparent surroundings

wxImage Frame(int look)
{
    const double w = 320, h = 240;
    CCanvas canvas(static_cast<int>(w), static_cast<int>(h));
    switch (look) {
    case 0: {  // wood: a broad brown border with a light inner edge
        const CPath border = CPath().Rect(0, 0, w, h).Append(CPath().Rect(28, 28, w - 56, h - 56).Reversed());
        canvas.Fill(border, NPictureDraw::SPaint::Linear({0, 0}, Colour(0xFFA0703F), {w, h}, Colour(0xFF6B4220)));
        canvas.StrokeLine({{28, 28}, {w - 28, 28}, {w - 28, h - 28}, {28, h - 28}}, 3, Colour(0xFFE8C99A), true);
        break;
    }
    case 1:  // gold: two thin rounded lines
        canvas.StrokeRoundRect(8, 8, w - 16, h - 16, 24, 7, Colour(0xFFD4A017));
        canvas.StrokeRoundRect(22, 22, w - 44, h - 44, 16, 3, Colour(0xFFF2D27A));
        break;
    default:  // flowers: pink dots all round
        for (double x = 16; x <= w - 16; x += 24) {
            canvas.FillEllipse(x, 16, 10, 10, Colour(0xFFF28DB2));
            canvas.FillEllipse(x, h - 16, 10, 10, Colour(0xFFF28DB2));
        }
        for (double y = 40; y <= h - 40; y += 24) {
            canvas.FillEllipse(16, y, 10, 10, Colour(0xFFF28DB2));
            canvas.FillEllipse(w - 16, y, 10, 10, Colour(0xFFF28DB2));
        }
        for (double x = 16; x <= w - 16; x += 48) {
            canvas.FillEllipse(x, 16, 4, 4, Colour(0xFFFFF176));
            canvas.FillEllipse(x, h - 16, 4, 4, Colour(0xFFFFF176));
        }
        break;
    }
    return canvas.ToImage();
}

wxImage Arrow(int look)
{
    const double w = 200, h = 120;
    CCanvas canvas(static_cast<int>(w), static_cast<int>(h));
    switch (look) {
    case 0:  // a red block arrow to the right
        canvas.Fill(CPath().Polygon({{6, 38}, {120, 38}, {120, 8}, {194, 60}, {120, 112}, {120, 82}, {6, 82}}),
                    Colour(0xFFD93A3A));
        break;
    case 1:  // a blue arrow pointing both ways
        canvas.Fill(CPath().Polygon({{6, 60},
                                     {56, 14},
                                     {56, 40},
                                     {144, 40},
                                     {144, 14},
                                     {194, 60},
                                     {144, 106},
                                     {144, 80},
                                     {56, 80},
                                     {56, 106}}),
                    Colour(0xFF3A6FD8));
        break;
    default: {  // a green curved arrow
        std::vector<SPoint> arc;
        for (int i = 0; i <= 20; ++i) {
            const double a = kPi * (1 - i / 20.0);
            arc.push_back({100 + std::cos(a) * 80, 104 - std::sin(a) * 80});
        }
        arc.pop_back();
        canvas.StrokeLine(arc, 14, Colour(0xFF2E9E4F));
        canvas.Fill(CPath().Polygon({{160, 92}, {196, 92}, {178, 118}}), Colour(0xFF2E9E4F));
        break;
    }
    }
    return canvas.ToImage();
}

wxImage Bubble(int look)
{
    const double w = 240, h = 180;
    CCanvas canvas(static_cast<int>(w), static_cast<int>(h));
    const auto ink = Colour(0xFF333333);
    switch (look) {
    case 0:  // a round speech bubble, its tail down to the left
        canvas.Fill(CPath().Polygon({{60, 110}, {20, 172}, {104, 124}}), ink);
        canvas.FillEllipse(120, 72, 114, 68, ink);
        canvas.FillEllipse(120, 72, 110, 64, Colour(0xFFFFFFFF));
        canvas.Fill(CPath().Polygon({{64, 112}, {28, 164}, {100, 122}}), Colour(0xFFFFFFFF));
        break;
    case 1:  // a square bubble, pale blue, its tail down to the right
        canvas.FillRoundRect(4, 4, w - 8, 124, 18, ink);
        canvas.Fill(CPath().Polygon({{150, 124}, {206, 174}, {186, 124}}), ink);
        canvas.FillRoundRect(8, 8, w - 16, 116, 15, Colour(0xFFDDEEFF));
        canvas.Fill(CPath().Polygon({{156, 120}, {200, 164}, {182, 120}}), Colour(0xFFDDEEFF));
        break;
    default:  // a thought cloud with two small puffs
        for (const auto& [x, y, r] : std::vector<std::tuple<double, double, double>>{
                 {70, 70, 44}, {120, 52, 48}, {170, 70, 44}, {100, 100, 40}, {150, 100, 40}}) {
            canvas.FillEllipse(x, y, r + 3, r + 3, ink);
        }
        for (const auto& [x, y, r] : std::vector<std::tuple<double, double, double>>{
                 {70, 70, 44}, {120, 52, 48}, {170, 70, 44}, {100, 100, 40}, {150, 100, 40}}) {
            canvas.FillEllipse(x, y, r, r, Colour(0xFFFFFDE7));
        }
        canvas.FillEllipse(52, 150, 11, 11, ink);
        canvas.FillEllipse(52, 150, 8, 8, Colour(0xFFFFFDE7));
        canvas.FillEllipse(30, 170, 7, 7, ink);
        canvas.FillEllipse(30, 170, 4, 4, Colour(0xFFFFFDE7));
        break;
    }
    return canvas.ToImage();
}

// ---- moving backgrounds: movie clips of a page's size whose one page loops, each over a
// backdrop of its own so that it shows the same on a page of any colour

// A rectangle over the whole page for the whole loop.
SShape Backdrop(unsigned colour, int frames)
{
    SShape back = ShapeOf(SShape::rect, kPageWidth / 2.0, kPageHeight / 2.0, kPageWidth, kPageHeight, colour, frames);
    back.label = "backdrop";
    return back;
}

// A round or starry dot of one size across.
SShape Dot(SShape::EKind kind, double x, double y, double size, unsigned fill, int start, int frames)
{
    return ShapeOf(kind, x, y, size, size, fill, frames, start);
}

// A fixed scatter over the page, 20 pixels clear of its edges, the same on every build: the
// i-th of a sequence that steps by an irrational share of the range and so never bunches up.
// Two such sequences of different steps, one across and one down, spread points evenly over
// the page.
double Scatter(int i, double range, double step)
{
    return 20 + std::fmod(0.5 + i * step, 1.0) * (range - 40);
}

// The shape travelling once a loop of the given frames from its place at fromY to toY while it
// drifts sideways by drift, already the share phase (0 to 1) of its way on the loop's first
// frame. It is one item, or two when it comes to the end of its way during the loop: the rest
// of the way, then the way from its start; so the loop joins without a jump where it shows.
void AddTravelling(TScene& scene, const SShape& shape, double fromY, double toY, double drift, double phase, int frames)
{
    const auto share = [&](int frame) {
        const double s = phase + double(frame) / frames;
        return s >= 1 ? s - 1 : s;
    };
    int wrap = 0;
    while (wrap < frames && phase + double(wrap) / frames < 1)
        ++wrap;
    const auto piece = [&](int start, int count) {
        if (count <= 0)
            return;
        SShape s = shape;
        s.start = start;
        s.frames = count;
        const double from = share(start), to = share(start + count - 1);
        s.x = shape.x + drift * from;
        s.y = fromY + (toY - fromY) * from;
        s.moveFrames = count - 1;
        s.toX = shape.x + drift * to;
        s.toY = fromY + (toY - fromY) * to;
        scene.push_back(s);
    };
    piece(0, wrap);
    piece(wrap, frames - wrap);
}

// A night sky of small steady stars with bigger ones twinkling in turn.
TScene Sparkle(int frames)
{
    TScene scene{Backdrop(0xFF1A2540, frames)};
    for (int i = 0; i < 24; ++i) {
        SShape star = Dot(SShape::oval, Scatter(i + 14, kPageWidth, 0.7548777), Scatter(i + 14, kPageHeight, 0.5698403),
                          4 + (i % 3), i % 2 ? 0xFFFFF4C8 : 0xFFDCE6FF, 0, frames);
        star.label = "star";
        scene.push_back(star);
    }
    for (int i = 0; i < 14; ++i) {
        SShape star = Dot(SShape::star, Scatter(i, kPageWidth, 0.7548777), Scatter(i, kPageHeight, 0.5698403),
                          16 + (i % 4) * 8, i % 3 ? 0xFFFFE27A : 0xFFFFFFFF, (i * 5) % (frames / 2), frames / 2);
        star.apexes = 4;
        star.dent = 0.7;
        star.fadeIn = frames / 4;
        star.fadeOut = frames / 4;
        star.label = "sparkle";
        scene.push_back(star);
    }
    return scene;
}

// Snow falling over a winter evening, every flake somewhere on its way at every frame.
TScene Snow(int frames)
{
    TScene scene{Backdrop(0xFF3B5B8C, frames)};
    for (int i = 0; i < 18; ++i) {
        SShape flake = Dot(SShape::oval, Scatter(i, kPageWidth, 0.7548777), 0, 8 + (i % 3) * 4, 0xFFFFFFFF, 0, frames);
        flake.label = "snowflake";
        AddTravelling(scene, flake, -20, kPageHeight + 20, (i % 2) ? 30 : -30, std::fmod(0.5 + i * 0.5698403, 1.0),
                      frames);
    }
    return scene;
}

// Bubbles rising through blue water, every bubble somewhere on its way at every frame.
TScene Bubbles(int frames)
{
    TScene scene{Backdrop(0xFF2A7FBF, frames)};
    for (int i = 0; i < 12; ++i) {
        SShape bubble =
            Dot(SShape::oval, Scatter(i, kPageWidth, 0.7548777), 0, 20 + (i % 3) * 14, 0x8096D7FF, 0, frames);
        bubble.edge = 0xFFE8F6FF;
        bubble.thickness = 2;
        bubble.label = "bubble";
        AddTravelling(scene, bubble, kPageHeight + 30, -30, 0, std::fmod(0.5 + i * 0.5698403, 1.0), frames);
    }
    return scene;
}

// A movie clip of the size holding one page of the scene, frames long.
std::shared_ptr<CLuMovieClip> Clip(const wxString& title, const TScene& scene, int width, int height, int frames)
{
    auto clip = CLuMovieClip::New();
    clip->Set(ip_Title, title);
    clip->SetSize(luwx::geom::CSizeI(width, height));
    auto page = CLuPage::New();
    page->Set(ip_AutomaticLifeTime, false);
    page->SetFrameCount(frames);
    AddItems(*page, scene);
    clip->PushBackPage(page);
    return clip;
}

}  // namespace

bool WriteMaterial(const wxString& folder)
{
    const wxString backgrounds = folder + "/backgrounds", parts = folder + "/parts";
    bool ok = wxFileName::Mkdir(backgrounds, 0755, wxPATH_MKDIR_FULL) &&
              wxFileName::Mkdir(parts, 0755, wxPATH_MKDIR_FULL) &&
              WriteText(backgrounds + "/title.txt", "Backgrounds\nbackground\n") &&
              WriteText(parts + "/title.txt", "Parts\n");

    CCategory landscapes(backgrounds + "/landscapes", "Landscapes");
    const char* const landscapeNames[] = {"day", "sunset", "night"};
    for (int i = 0; i < 3; ++i)
        landscapes.Picture(landscapeNames[i], Landscape(kPageWidth, kPageHeight, i));

    CCategory movies(backgrounds + "/loopmovie", "Moving backgrounds");
    struct SMovie {
        const char* name;
        std::function<TScene(int)> scene;
        int frames;
    };
    // Each scene covers the page with its backdrop: the thumbnail draws it on nothing.
    for (const SMovie& m :
         {SMovie{"sparkle", &Sparkle, 24}, SMovie{"snow", &Snow, 72}, SMovie{"bubbles", &Bubbles, 72}}) {
        const TScene scene = m.scene(m.frames);
        movies.Component(m.name, {Clip(m.name, scene, kPageWidth, kPageHeight, m.frames)},
                         Draw(scene, kPageWidth, kPageHeight, 0, 128, 96, m.frames / 2));
    }

    CCategory frames(parts + "/frames", "Frames");
    CCategory arrows(parts + "/arrows", "Arrows");
    CCategory bubbles(parts + "/bubbles", "Speech bubbles");
    const char* const frameNames[] = {"wood", "gold", "flowers"};
    const char* const arrowNames[] = {"right", "both ways", "curved"};
    const char* const bubbleNames[] = {"speech", "square", "thought"};
    for (int i = 0; i < 3; ++i) {
        frames.Picture(frameNames[i], Frame(i));
        arrows.Picture(arrowNames[i], Arrow(i));
        bubbles.Picture(bubbleNames[i], Bubble(i));
    }
    return ok && landscapes.Ok() && movies.Ok() && frames.Ok() && arrows.Ok() && bubbles.Ok();
}

bool WriteLoadingAnimation(const wxString& path)
{
    // Eight grey dots in a ring, one of them blue in turn, a frame each.
    const int count = 8, size = 48;
    TScene scene;
    for (int i = 0; i < count; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / count;
        const double x = size / 2.0 + std::cos(a) * 18, y = size / 2.0 + std::sin(a) * 18;
        scene.push_back(Dot(SShape::oval, x, y, 9, 0xFFB4BCCB, 0, count));
        scene.push_back(Dot(SShape::oval, x, y, 10, 0xFF3A6FD8, i, 1));
    }
    auto clipItem = CLuMovieClipItem::New();
    clipItem->SetMovieClip(Clip("loading", scene, size, size, count));
    clipItem->Set(ip_Title, wxString("loading"));
    clipItem->Set(ip_SizeF_X, double(size));
    clipItem->Set(ip_SizeF_Y, double(size));
    clipItem->Set(ip_PositionF_X, size / 2.0);
    clipItem->Set(ip_PositionF_Y, size / 2.0);
    clipItem->SetFrameCount(count);
    auto page = CLuPage::New();
    page->PushBackItem(clipItem);
    return WriteComponent({page}, path);
}

}  // namespace NShipped
