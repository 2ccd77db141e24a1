#include "resources/embedded/generate/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <stdexcept>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <wx/string.h>

namespace NPictureDraw {

namespace {

constexpr int kSub = 4;  // samples per pixel along each axis

double Clamp255(double v)
{
    return std::min(255.0, std::max(0.0, v));
}

}  // namespace

SRgba Rgb(int r, int g, int b, int a)
{
    return {double(r), double(g), double(b), double(a)};
}

SRgba Mix(const SRgba& a, const SRgba& b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

SRgba Lighter(const SRgba& c, double t)
{
    return Mix(c, {255, 255, 255, c.a}, t);
}

SRgba Darker(const SRgba& c, double t)
{
    return Mix(c, {0, 0, 0, c.a}, t);
}

SRgba Grey(const SRgba& c, double t)
{
    const double y = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return Mix(c, {y, y, y, c.a}, t);
}

SPaint SPaint::Vertical(double y0, const SRgba& top, double y1, const SRgba& bottom)
{
    return Linear({0, y0}, top, {0, y1}, bottom);
}

SPaint SPaint::Linear(SPoint a, const SRgba& ca, SPoint b, const SRgba& cb)
{
    SPaint p(ca);
    p.to = cb;
    p.start = a;
    p.end = b;
    p.gradient = true;
    return p;
}

SRgba SPaint::At(double x, double y) const
{
    if (!gradient)
        return from;
    const double dx = end.x - start.x, dy = end.y - start.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - start.x) * dx + (y - start.y) * dy) / len2 : 0;
    t = std::min(1.0, std::max(0.0, t));
    return Mix(from, to, t);
}

// ---- paths ----

CPath& CPath::MoveTo(double x, double y)
{
    m_contours.push_back({{x, y}});
    return *this;
}

CPath& CPath::LineTo(double x, double y)
{
    if (m_contours.empty())
        m_contours.push_back({});
    m_contours.back().push_back({x, y});
    return *this;
}

CPath& CPath::QuadTo(double cx, double cy, double x, double y)
{
    const SPoint p = m_contours.back().back();
    constexpr int n = 12;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        LineTo(u * u * p.x + 2 * u * t * cx + t * t * x, u * u * p.y + 2 * u * t * cy + t * t * y);
    }
    return *this;
}

CPath& CPath::CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y)
{
    const SPoint p = m_contours.back().back();
    constexpr int n = 16;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, u = 1 - t;
        LineTo(u * u * u * p.x + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x,
               u * u * u * p.y + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y);
    }
    return *this;
}

CPath& CPath::Close()
{
    return *this;  // every contour is closed when it is filled
}

CPath& CPath::Rect(double x, double y, double w, double h)
{
    return MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h);
}

CPath& CPath::RoundRect(double x, double y, double w, double h, double r)
{
    r = std::min(r, std::min(w, h) / 2);
    if (r <= 0)
        return Rect(x, y, w, h);
    m_contours.push_back({});
    const double cx[4] = {x + w - r, x + w - r, x + r, x + r};
    const double cy[4] = {y + r, y + h - r, y + h - r, y + r};
    constexpr int n = 8;
    for (int corner = 0; corner < 4; ++corner) {
        const double a0 = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + (kPi / 2) * i / n;
            m_contours.back().push_back({cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a)});
        }
    }
    return *this;
}

CPath& CPath::Ellipse(double cx, double cy, double rx, double ry)
{
    m_contours.push_back({});
    constexpr int n = 72;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        m_contours.back().push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return *this;
}

CPath& CPath::Polygon(const std::vector<SPoint>& points)
{
    m_contours.push_back(points);
    return *this;
}

CPath& CPath::Stroke(const std::vector<SPoint>& points, double width, bool closed)
{
    const double h = width / 2;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        const SPoint a = points[i], b = points[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len = std::hypot(dx, dy);
        if (len <= 0)
            continue;
        const double nx = -dy / len * h, ny = dx / len * h;
        Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    for (const SPoint& p : points)
        Ellipse(p.x, p.y, h, h);
    return *this;
}

CPath& CPath::Append(const CPath& other)
{
    m_contours.insert(m_contours.end(), other.m_contours.begin(), other.m_contours.end());
    return *this;
}

CPath CPath::Reversed() const
{
    CPath out = *this;
    for (auto& c : out.m_contours)
        std::reverse(c.begin(), c.end());
    return out;
}

CPath CPath::Transformed(double scale, double dx, double dy) const
{
    CPath out = *this;
    for (auto& c : out.m_contours)
        for (auto& p : c)
            p = {p.x * scale + dx, p.y * scale + dy};
    return out;
}

// ---- canvas ----

CCanvas::CCanvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height, SRgba{0, 0, 0, 0})
{
}

void CCanvas::Coverage(const std::vector<const TContour*>& contours, std::vector<uint8_t>& samples, int x0, int y0,
                       int w, int h) const
{
    // samples: one byte per sample of the box, set where the contours' winding is not zero.
    struct SCross {
        double x;
        int dir;
    };
    std::vector<SCross> crossings;
    const int sw = w * kSub;
    for (int sy = 0; sy < h * kSub; ++sy) {
        const double y = y0 + (sy + 0.5) / kSub;
        crossings.clear();
        for (const TContour* c : contours) {
            const size_t n = c->size();
            for (size_t i = 0; i < n; ++i) {
                const SPoint a = (*c)[i], b = (*c)[(i + 1) % n];
                if (a.y == b.y)
                    continue;
                const bool down = b.y > a.y;
                const double ylo = down ? a.y : b.y, yhi = down ? b.y : a.y;
                if (y < ylo || y >= yhi)
                    continue;
                const double t = (y - a.y) / (b.y - a.y);
                crossings.push_back({a.x + t * (b.x - a.x), down ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const SCross& p, const SCross& q) { return p.x < q.x || (p.x == q.x && p.dir < q.dir); });
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].dir;
            if (winding == 0)
                continue;
            const double xa = crossings[i].x, xb = crossings[i + 1].x;
            int ka = int(std::ceil((xa - x0) * kSub - 0.5));
            int kb = int(std::ceil((xb - x0) * kSub - 0.5));  // first sample not covered
            ka = std::max(ka, 0);
            kb = std::min(kb, sw);
            for (int k = ka; k < kb; ++k)
                samples[size_t(sy) * sw + k] = 1;
        }
    }
}

void CCanvas::Paint(const std::vector<uint8_t>& samples, int x0, int y0, int w, int h, const SPaint& paint)
{
    const int sw = w * kSub;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            int count = 0;
            for (int j = 0; j < kSub; ++j)
                for (int i = 0; i < kSub; ++i)
                    count += samples[size_t(py * kSub + j) * sw + px * kSub + i];
            if (!count)
                continue;
            const int x = x0 + px, y = y0 + py;
            SRgba src = paint.At(x + 0.5, y + 0.5);
            const double sa = src.a / 255.0 * count / (kSub * kSub);
            SRgba& dst = m_pixels[size_t(y) * m_width + x];
            const double da = dst.a / 255.0;
            const double oa = sa + da * (1 - sa);
            if (oa <= 0)
                continue;
            dst.r = (src.r * sa + dst.r * da * (1 - sa)) / oa;
            dst.g = (src.g * sa + dst.g * da * (1 - sa)) / oa;
            dst.b = (src.b * sa + dst.b * da * (1 - sa)) / oa;
            dst.a = oa * 255;
        }
    }
}

namespace {

void Bounds(const std::vector<const TContour*>& contours, int width, int height, int& x0, int& y0, int& w, int& h)
{
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    for (const TContour* c : contours)
        for (const SPoint& p : *c) {
            minx = std::min(minx, p.x);
            miny = std::min(miny, p.y);
            maxx = std::max(maxx, p.x);
            maxy = std::max(maxy, p.y);
        }
    x0 = std::max(0, int(std::floor(minx)));
    y0 = std::max(0, int(std::floor(miny)));
    w = std::min(width, int(std::ceil(maxx)) + 1) - x0;
    h = std::min(height, int(std::ceil(maxy)) + 1) - y0;
}

}  // namespace

void CCanvas::FillContours(const CPath& path, const SPaint& paint, bool eachAlone)
{
    std::vector<const TContour*> all;
    for (const auto& c : path.Contours())
        if (c.size() > 2)
            all.push_back(&c);
    if (all.empty())
        return;
    int x0, y0, w, h;
    Bounds(all, m_width, m_height, x0, y0, w, h);
    if (w <= 0 || h <= 0)
        return;
    std::vector<uint8_t> samples(size_t(w) * h * kSub * kSub, 0);
    if (eachAlone) {
        for (const TContour* c : all)
            Coverage({c}, samples, x0, y0, w, h);  // each contour's own winding, ORed in
    } else {
        Coverage(all, samples, x0, y0, w, h);
    }
    Paint(samples, x0, y0, w, h, paint);
}

void CCanvas::Fill(const CPath& path, const SPaint& paint)
{
    FillContours(path, paint, false);
}

void CCanvas::FillUnion(const CPath& path, const SPaint& paint)
{
    FillContours(path, paint, true);
}

void CCanvas::FillRect(double x, double y, double w, double h, const SPaint& paint)
{
    Fill(CPath().Rect(x, y, w, h), paint);
}

void CCanvas::FillRoundRect(double x, double y, double w, double h, double r, const SPaint& paint)
{
    Fill(CPath().RoundRect(x, y, w, h, r), paint);
}

void CCanvas::FillEllipse(double cx, double cy, double rx, double ry, const SPaint& paint)
{
    Fill(CPath().Ellipse(cx, cy, rx, ry), paint);
}

void CCanvas::StrokeRoundRect(double x, double y, double w, double h, double r, double width, const SRgba& colour)
{
    const double d = width / 2;
    CPath ring;
    ring.RoundRect(x - d, y - d, w + width, h + width, r + d);
    ring.Append(CPath().RoundRect(x + d, y + d, w - width, h - width, std::max(0.0, r - d)).Reversed());
    Fill(ring, colour);
}

void CCanvas::StrokeEllipse(double cx, double cy, double rx, double ry, double width, const SRgba& colour)
{
    const double d = width / 2;
    CPath ring;
    ring.Ellipse(cx, cy, rx + d, ry + d);
    ring.Append(CPath().Ellipse(cx, cy, rx - d, ry - d).Reversed());
    Fill(ring, colour);
}

void CCanvas::StrokeLine(const std::vector<SPoint>& points, double width, const SRgba& colour, bool closed)
{
    FillUnion(CPath().Stroke(points, width, closed), colour);
}

void CCanvas::SetPixel(int x, int y, const SRgba& colour)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[size_t(y) * m_width + x] = colour;
}

void CCanvas::Desaturate(double amount, double alphaFactor)
{
    for (SRgba& p : m_pixels) {
        p = Lighter(Grey(p, amount), amount * 0.35);
        p.a *= alphaFactor;
    }
}

wxImage CCanvas::ToImage() const
{
    wxImage image(m_width, m_height, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const SRgba& p = m_pixels[i];
        const double a = Clamp255(p.a);
        // Fully transparent pixels carry no colour, so that no leftover value reaches the file.
        const bool clear = std::lround(a) == 0;
        rgb[3 * i] = clear ? 0 : static_cast<unsigned char>(std::lround(Clamp255(p.r)));
        rgb[3 * i + 1] = clear ? 0 : static_cast<unsigned char>(std::lround(Clamp255(p.g)));
        rgb[3 * i + 2] = clear ? 0 : static_cast<unsigned char>(std::lround(Clamp255(p.b)));
        alpha[i] = static_cast<unsigned char>(std::lround(a));
    }
    return image;
}

// ---- text ----

namespace {

class CFonts {
public:
    static CFonts& Instance()
    {
        static CFonts fonts;
        return fonts;
    }
    FT_Face Face(bool bold) { return bold ? m_bold : m_regular; }

private:
    CFonts()
    {
        if (FT_Init_FreeType(&m_library))
            throw std::runtime_error("FreeType does not start");
        m_regular = Open("DejaVu Sans");
        m_bold = Open("DejaVu Sans:bold");
    }
    FT_Face Open(const char* pattern)
    {
        FcConfig* config = FcInitLoadConfigAndFonts();
        FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        FcConfigSubstitute(config, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, request, &result);
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        std::string path, name;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
            name = reinterpret_cast<const char*>(family);
        }
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(request);
        FcConfigDestroy(config);
        // Other fonts would draw other pixels: the pictures are made with DejaVu or not at all.
        if (name.rfind("DejaVu Sans", 0) != 0)
            throw std::runtime_error(std::string("no DejaVu font for \"") + pattern + "\" (fonts-dejavu-core)");
        FT_Face face = nullptr;
        if (FT_New_Face(m_library, path.c_str(), 0, &face))
            throw std::runtime_error("cannot open " + path);
        return face;
    }

    FT_Library m_library = nullptr;
    FT_Face m_regular = nullptr;
    FT_Face m_bold = nullptr;
};

struct SOutlineSink {
    CPath* path;
    double x, baseline;
    SPoint P(const FT_Vector* v) const { return {x + v->x / 64.0, baseline - v->y / 64.0}; }
};

int OnMove(const FT_Vector* to, void* user)
{
    auto* s = static_cast<SOutlineSink*>(user);
    const SPoint p = s->P(to);
    s->path->MoveTo(p.x, p.y);
    return 0;
}

int OnLine(const FT_Vector* to, void* user)
{
    auto* s = static_cast<SOutlineSink*>(user);
    const SPoint p = s->P(to);
    s->path->LineTo(p.x, p.y);
    return 0;
}

int OnConic(const FT_Vector* c, const FT_Vector* to, void* user)
{
    auto* s = static_cast<SOutlineSink*>(user);
    const SPoint pc = s->P(c), p = s->P(to);
    s->path->QuadTo(pc.x, pc.y, p.x, p.y);
    return 0;
}

int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* s = static_cast<SOutlineSink*>(user);
    const SPoint p1 = s->P(c1), p2 = s->P(c2), p = s->P(to);
    s->path->CubicTo(p1.x, p1.y, p2.x, p2.y, p.x, p.y);
    return 0;
}

// Lays out the text and hands each glyph's outline to the path (when given); returns the
// advance of the whole text.
double Layout(const std::string& utf8, double x, double baseline, double pixelSize, bool bold, CPath* path)
{
    FT_Face face = CFonts::Instance().Face(bold);
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
    const wxString text = wxString::FromUTF8(utf8.c_str());
    double pen = x;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const FT_ULong code = static_cast<FT_ULong>((*it).GetValue());
        if (FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
            continue;
        if (path) {
            FT_Outline_Funcs funcs{};
            funcs.move_to = OnMove;
            funcs.line_to = OnLine;
            funcs.conic_to = OnConic;
            funcs.cubic_to = OnCubic;
            SOutlineSink sink{path, pen, baseline};
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
        }
        pen += face->glyph->advance.x / 64.0;
    }
    return pen - x;
}

}  // namespace

CPath CCanvas::TextPath(const std::string& utf8, double x, double baseline, double pixelSize, bool bold)
{
    CPath path;
    Layout(utf8, x, baseline, pixelSize, bold, &path);
    return path;
}

void CCanvas::DrawText(const std::string& utf8, double x, double baseline, double pixelSize, bool bold,
                       const SPaint& paint)
{
    Fill(TextPath(utf8, x, baseline, pixelSize, bold), paint);
}

double CCanvas::TextWidth(const std::string& utf8, double pixelSize, bool bold)
{
    return Layout(utf8, 0, 0, pixelSize, bold, nullptr);
}

void CCanvas::DrawTextCentred(const std::string& utf8, double x, double y, double w, double h, double pixelSize,
                              bool bold, const SPaint& paint)
{
    double size = pixelSize;
    double width = TextWidth(utf8, size, bold);
    if (width > w - 2 && width > 0) {
        size *= (w - 2) / width;
        width = TextWidth(utf8, size, bold);
    }
    // DejaVu's capitals stand about 0.73 of the size above the base line.
    const double baseline = y + h / 2 + size * 0.73 / 2;
    DrawText(utf8, x + (w - width) / 2, baseline, size, bold, paint);
}

}  // namespace NPictureDraw
