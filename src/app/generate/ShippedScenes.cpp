// Scenes as items and as pictures, and the archives they are written into.

#include "app/generate/ShippedScenes.h"

#include <algorithm>
#include <cmath>
#include <wx/wfstream.h>

#include "model/archive/LuArchive.h"
#include "model/fills/LuColorBase.h"
#include "model/fills/LuColorOwner.h"
#include "model/items/LuImageItem.h"
#include "model/items/LuShapeItems.h"
#include "model/items/LuTextItem.h"
#include "model/owners/LuDocRoot.h"
#include "model/owners/LuPage.h"
#include "model/store/LuPartOfDoc.h"
#include "model/store/PropId.h"
#include "model/units/LuAlphaUnit.h"
#include "model/units/LuMoveUnit.h"
#include "toolbox/ColourMath.h"
#include "view/dialogs/TextLayout.h"

using namespace NPropId;
using NPictureDraw::CCanvas;
using NPictureDraw::CPath;
using NPictureDraw::kPi;
using NPictureDraw::SPoint;
using NPictureDraw::SRgba;

namespace NShipped {

namespace {

// DejaVu Sans: ascent and descent for a letter height of 1.
constexpr double kAscent = 0.928, kDescent = 0.236;

// Letters measured with the picture kit's own FreeType faces, which are the faces the
// program sets them in: no screen is needed at build time.
class CFaceMeasurer : public NTextLayout::ITextMeasurer {
public:
    void Measure(const wxString& text, const NTextLayout::STextStyle& style, int* width, int* height,
                 int* descent) override
    {
        const double px = style.pixHeight;
        *width = int(std::lround(CCanvas::TextWidth(text.utf8_string(), px, style.bold)));
        *height = int(std::lround(px * (kAscent + kDescent)));
        *descent = int(std::lround(px * kDescent));
    }
};

// The model packs colours red first.
int Packed(unsigned argb)
{
    return luwx::IntFromRGBA((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

std::shared_ptr<CLuColorSolid> Solid(unsigned argb)
{
    auto colour = CLuColorSolid::New();
    colour->Set(ip_ColorValue, Packed(argb));
    return colour;
}

std::shared_ptr<CLuItem> TextItem(const SShape& shape)
{
    std::vector<NTextLayout::SStyledChar> chars;
    NTextLayout::STextStyle style;
    style.face = "DejaVu Sans";
    style.pixHeight = shape.pixHeight;
    style.bold = shape.bold;
    style.colour = wxColour((shape.fill >> 16) & 0xFF, (shape.fill >> 8) & 0xFF, shape.fill & 0xFF);
    for (const wxUniChar c : shape.label)
        chars.push_back({wxString(c), style});
    CFaceMeasurer measurer;
    return NTextLayout::BuildTextItem(
        chars, measurer, [] { return CLuTextItem::New(); }, true);
}

std::vector<SPoint> StarPoints(const SShape& s, double scale, double dx, double dy)
{
    std::vector<SPoint> points;
    const double rx = s.w / 2 * scale, ry = s.h / 2 * scale;
    const double cx = s.x * scale + dx, cy = s.y * scale + dy;
    const int n = s.kind == SShape::triangle ? 3 : s.apexes;
    const bool dents = s.kind == SShape::star;
    for (int i = 0; i < n * (dents ? 2 : 1); ++i) {
        const double a = -kPi / 2 + i * kPi / (dents ? n : n / 2.0);
        const double r = dents && (i % 2) ? 1 - s.dent : 1;
        points.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    return points;
}

// How far a shape has faded in or out at a frame: 1 shown fully, 0 not at all.
double Opacity(const SShape& s, int frame)
{
    if (frame < 0)
        return 1;
    if (frame < s.start || frame >= s.start + s.frames)
        return 0;
    const int into = frame - s.start, left = s.start + s.frames - 1 - frame;
    double opacity = 1;
    if (s.fadeIn > 0 && into < s.fadeIn)
        opacity = std::min(opacity, double(into) / s.fadeIn);
    if (s.fadeOut > 0 && left < s.fadeOut)
        opacity = std::min(opacity, double(left) / s.fadeOut);
    return opacity;
}

SRgba Faded(unsigned argb, double opacity)
{
    SRgba c = Colour(argb);
    c.a *= opacity;
    return c;
}

void DrawShape(CCanvas& canvas, const SShape& shape, double scale, int frame)
{
    const double opacity = Opacity(shape, frame);
    if (opacity <= 0)
        return;
    SShape s = shape;
    if (s.moveFrames > 0 && frame > s.start) {
        const double t = std::min(1.0, double(frame - s.start) / s.moveFrames);
        s.x += (s.toX - s.x) * t;
        s.y += (s.toY - s.y) * t;
    }
    const double x = (s.x - s.w / 2) * scale, y = (s.y - s.h / 2) * scale, w = s.w * scale, h = s.h * scale;
    const double edge = s.thickness * scale;
    const SRgba fill = Faded(s.fill, opacity), line = Faded(s.edge, opacity);
    switch (s.kind) {
    case SShape::rect:
        if (fill.a > 0)
            canvas.FillRect(x, y, w, h, fill);
        if (edge > 0)
            canvas.StrokeLine({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, edge, line, true);
        break;
    case SShape::oval:
        if (fill.a > 0)
            canvas.FillEllipse(x + w / 2, y + h / 2, w / 2, h / 2, fill);
        if (edge > 0)
            canvas.StrokeEllipse(x + w / 2, y + h / 2, w / 2, h / 2, edge, line);
        break;
    case SShape::star:
    case SShape::triangle: {
        const auto points = StarPoints(s, scale, 0, 0);
        if (fill.a > 0)
            canvas.Fill(CPath().Polygon(points), fill);
        if (edge > 0)
            canvas.StrokeLine(points, edge, line, true);
        break;
    }
    case SShape::text: {
        const double px = s.pixHeight * scale;
        const double width = CCanvas::TextWidth(s.label.utf8_string(), px, s.bold);
        const double baseline = s.y * scale + px * (kAscent - kDescent) / 2;
        canvas.DrawText(s.label.utf8_string(), s.x * scale - width / 2, baseline, px, s.bold, fill);
        break;
    }
    case SShape::picture: {
        if (!s.image.IsOk() || w < 1 || h < 1)
            break;
        const wxImage scaled =
            s.image.Scale(std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))), wxIMAGE_QUALITY_HIGH);
        const int x0 = int(std::lround(x)), y0 = int(std::lround(y));
        for (int py = 0; py < scaled.GetHeight(); ++py)
            for (int px = 0; px < scaled.GetWidth(); ++px)
                if (x0 + px >= 0 && y0 + py >= 0 && x0 + px < canvas.Width() && y0 + py < canvas.Height()) {
                    const double a = scaled.HasAlpha() ? scaled.GetAlpha(px, py) : 255;
                    canvas.FillRect(x0 + px, y0 + py, 1, 1,
                                    SRgba{double(scaled.GetRed(px, py)), double(scaled.GetGreen(px, py)),
                                          double(scaled.GetBlue(px, py)), a * opacity});
                }
        break;
    }
    }
}

}  // namespace

SRgba Colour(unsigned argb)
{
    return NPictureDraw::Rgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

std::shared_ptr<CLuItem> MakeItem(const SShape& s)
{
    std::shared_ptr<CLuItem> item;
    switch (s.kind) {
    case SShape::rect:
        item = CLuRectItem::New();
        break;
    case SShape::oval:
        item = CLuOvalItem::New();
        break;
    case SShape::star: {
        auto star = CLuStarPolygonItem::New();
        star->Set(ip_ApexCount, s.apexes);
        star->Set(ip_StarDent, s.dent);
        item = star;
        break;
    }
    case SShape::triangle: {
        auto triangle = CLuRegPolygonItem::New();
        triangle->Set(ip_ApexCount, 3);
        item = triangle;
        break;
    }
    case SShape::text:
        item = TextItem(s);
        break;
    case SShape::picture: {
        auto picture = CLuImageItem::New();
        picture->SetImage(s.image);
        item = picture;
        break;
    }
    }
    if (!item)
        return nullptr;
    item->Set(ip_Title, s.label);
    item->Set(ip_PositionF_X, s.x);
    item->Set(ip_PositionF_Y, s.y);
    if (s.kind != SShape::text) {
        item->Set(ip_SizeF_X, s.w);
        item->Set(ip_SizeF_Y, s.h);
    }
    if (auto coloured = std::dynamic_pointer_cast<CLuColorOwner>(item)) {
        coloured->SetColorAt(0, Solid(s.fill));
        coloured->SetColorAt(1, Solid(s.edge));
        item->Set(ip_Thickness, s.thickness);
    }
    item->SetStart(s.start);
    item->SetFrameCount(s.frames);
    if (auto moving = std::dynamic_pointer_cast<CLuGeometryItem>(item); moving && s.moveFrames > 0)
        if (auto move = moving->AppendNewMoveUnit(s.moveFrames)) {
            move->Set(ip_PositionF_X, s.toX);
            move->Set(ip_PositionF_Y, s.toY);
        }
    if (auto fading = std::dynamic_pointer_cast<CLuGeometryItemWithAlpha>(item)) {
        if (s.fadeIn > 0)
            fading->AppendNewAlphaUnit(s.fadeIn, true);
        if (s.fadeOut > 0)
            fading->AppendNewAlphaUnit(s.fadeOut, false);
    }
    item->SetStart(s.start);
    item->SetFrameCount(s.frames);
    return item;
}

void AddItems(CLuPage& page, const TScene& scene)
{
    // The first item of a page is the one in front.
    for (const SShape& shape : scene)
        if (auto item = MakeItem(shape))
            page.InsertItemAt(0, item);
}

std::shared_ptr<CLuDocRoot> NewRoot(int width, int height, unsigned background)
{
    auto root = CLuDocRoot::New();
    root->Init();
    root->SetSize(luwx::geom::CSizeI(width, height));
    root->Set(ip_BackColor, Packed(background & 0xFFFFFF));
    return root;
}

wxImage Draw(const TScene& scene, int width, int height, unsigned background, int pictureWidth, int pictureHeight,
             int frame)
{
    CCanvas canvas(pictureWidth, pictureHeight);
    if (background >> 24)
        canvas.FillRect(0, 0, pictureWidth, pictureHeight, Colour(background));
    const double scale = std::min(double(pictureWidth) / width, double(pictureHeight) / height);
    for (const SShape& shape : scene)
        DrawShape(canvas, shape, scale, frame);
    return canvas.ToImage();
}

namespace {

template <class Body>
bool WriteArchive(const wxString& path, Body body)
{
    try {
        wxFileOutputStream out(path);
        if (!out.IsOk())
            return false;
        {
            CLuArchive ar(out);
            body(ar);
        }
        return out.Close();
    } catch (...) {
        return false;
    }
}

}  // namespace

bool WriteDocument(const CLuDocRoot& root, const wxString& path)
{
    // clang-format off
    return WriteArchive(path, [&root](CLuArchive& ar) { ar & const_cast<CLuDocRoot&>(root); });
    // clang-format on
}

bool WriteComponent(const std::vector<std::shared_ptr<ILuObj>>& objects, const wxString& path)
{
    auto bag = CLuPartOfDoc::New();
    bag->Add(&objects);
    // clang-format off
    return WriteArchive(path, [&bag](CLuArchive& ar) { ar & *bag; });
    // clang-format on
}

}  // namespace NShipped

namespace NShipped {

wxImage Landscape(int width, int height, int variant)
{
    struct SLook {
        unsigned skyTop, skyBottom, sun, farHill, nearHill;
        bool stars;
    };
    static const SLook looks[] = {
        {0xFF4A90D9, 0xFFBFE3F7, 0xFFFFE066, 0xFF7FB77E, 0xFF3F8F4A, false},
        {0xFF6B3FA0, 0xFFFF9E5E, 0xFFFFD27F, 0xFF8A4F7D, 0xFF4B2A4F, false},
        {0xFF0B1633, 0xFF2C3E73, 0xFFF4F1DE, 0xFF3A4A6B, 0xFF1E2942, true},
    };
    const SLook& look = looks[((variant % 3) + 3) % 3];
    const double w = width, h = height;
    CCanvas canvas(width, height);
    canvas.FillRect(0, 0, w, h,
                    NPictureDraw::SPaint::Vertical(0, Colour(look.skyTop), h * 0.7, Colour(look.skyBottom)));
    if (look.stars)
        for (int i = 0; i < 40; ++i) {
            // A fixed scatter: the same stars on every build.
            const double sx = std::fmod(i * 0.618034 * w + 13, w), sy = std::fmod(i * 0.414214 * h * 0.6 + 7, h * 0.55);
            canvas.FillEllipse(sx, sy, 1.2 + (i % 3) * 0.5, 1.2 + (i % 3) * 0.5, Colour(0xFFFFFFFF));
        }
    canvas.FillEllipse(w * 0.75, h * 0.28, h * 0.09, h * 0.09, Colour(look.sun));
    canvas.FillEllipse(w * 0.25, h * 0.95, w * 0.55, h * 0.32, Colour(look.farHill));
    canvas.FillEllipse(w * 0.85, h * 1.02, w * 0.6, h * 0.34, Colour(look.nearHill));
    return canvas.ToImage();
}

}  // namespace NShipped
