// Glyph outlines from FreeType and fontconfig: TrueType and CFF outlines (cubics made quadratic),
// positions by advance, style and fallback choice, and failures that do not throw.

#include "toolbox/GetGlyphOutline.h"

#include "support/TestPaths.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include <wx/font.h>

namespace {

using Point = CGlyphPathPoints::SPoint;

SGlyphFont Font(const char* face, double size = 1024, bool bold = false, bool italic = false)
{
    SGlyphFont font;
    font.face = face;
    font.pointSize = size;
    font.bold = bold;
    font.italic = italic;
    return font;
}

bool Same(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

// Checks the element sequence of one glyph: contours that open with kind 1 and close with
// kind 4, line and curve segments between them, each starting where the one before ended and
// the last ending where the first began; points a kind does not use are zero. Gives the
// number of contours.
int CheckContours(const CGlyphPath& path)
{
    int contours = 0;
    bool open = false;
    std::vector<const CGlyphPathPoints*> segments;
    for (const CGlyphPathPoints& e : path.m_Elements) {
        const int used = e.m_Kind == glyphpath_line ? 2 : e.m_Kind == glyphpath_curve ? 3 : 0;
        for (int i = used; i < 3; ++i)
            EXPECT_TRUE(Same(e.m_Points[i], Point{})) << "kind " << e.m_Kind << " point " << i;
        switch (e.m_Kind) {
        case glyphpath_new:
            EXPECT_FALSE(open) << "contour opened twice";
            open = true;
            segments.clear();
            break;
        case glyphpath_line:
        case glyphpath_curve: {
            EXPECT_TRUE(open) << "segment outside a contour";
            const Point start = e.m_Points[0];
            if (!segments.empty()) {
                const Point end = segments.back()->m_Points[segments.back()->m_Kind == glyphpath_line ? 1 : 2];
                EXPECT_TRUE(Same(start, end)) << "gap at (" << start.x << "," << start.y << ")";
            }
            segments.push_back(&e);
            break;
        }
        case glyphpath_close: {
            EXPECT_TRUE(open) << "contour closed twice";
            EXPECT_FALSE(segments.empty()) << "empty contour";
            if (!segments.empty()) {
                const CGlyphPathPoints& last = *segments.back();
                EXPECT_TRUE(Same(segments.front()->m_Points[0], last.m_Points[last.m_Kind == glyphpath_line ? 1 : 2]))
                    << "contour does not end where it began";
            }
            open = false;
            ++contours;
            break;
        }
        default:
            ADD_FAILURE() << "unknown kind " << e.m_Kind;
        }
    }
    EXPECT_FALSE(open) << "last contour left open";
    return contours;
}

// Every on-curve and control point of a glyph.
std::vector<Point> AllPoints(const CGlyphPath& path)
{
    std::vector<Point> points;
    for (const CGlyphPathPoints& e : path.m_Elements) {
        const int used = e.m_Kind == glyphpath_line ? 2 : e.m_Kind == glyphpath_curve ? 3 : 0;
        points.insert(points.end(), e.m_Points, e.m_Points + used);
    }
    return points;
}

struct SBox {
    float left, top, right, bottom;
};

SBox Bounds(const CGlyphPath& path)
{
    SBox box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};
    for (const Point& p : AllPoints(path)) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// How far right the leftmost point of the glyph's top edge lies of the leftmost point on its
// bottom edge: about zero for an upright capital, clearly positive for a slanted one.
float Lean(const CGlyphPath& path)
{
    const SBox box = Bounds(path);
    float topLeft = std::numeric_limits<float>::max(), bottomLeft = topLeft;
    for (const Point& p : AllPoints(path)) {
        if (std::abs(p.y - box.top) < 1)
            topLeft = std::min(topLeft, p.x);
        if (std::abs(p.y - box.bottom) < 1)
            bottomLeft = std::min(bottomLeft, p.x);
    }
    return topLeft - bottomLeft;
}

TEST(GetGlyphOutline, DejaVuSansCapitalH)
{
    const CGetGlyphOutline outline(Font("DejaVu Sans"), "H");
    ASSERT_EQ(outline.m_Status, 0);
    EXPECT_EQ(outline.m_Family, "DejaVu Sans");
    EXPECT_TRUE(outline.m_FaceFound);

    // DejaVu Sans has a 2048-unit em, so at 1024 points every font unit is half a point.
    // Its hhea ascender is 1901 and its descender -483.
    EXPECT_DOUBLE_EQ(outline.GetAscent(), 950.5);
    EXPECT_DOUBLE_EQ(outline.GetDescent(), 241.5);

    ASSERT_EQ(outline.m_GlyphPaths.size(), 1u);
    const CGlyphPath& h = *outline.m_GlyphPaths[0];
    EXPECT_NE(h.m_GlyphId, 0) << "H is in the font";
    EXPECT_EQ(h.m_X, 0);
    EXPECT_EQ(h.m_Y, 0);

    // "H" is one contour of twelve straight edges.
    EXPECT_EQ(CheckContours(h), 1);
    ASSERT_EQ(h.m_Elements.size(), 14u);
    for (size_t i = 1; i < 13; ++i)
        EXPECT_EQ(h.m_Elements[i].m_Kind, glyphpath_line) << i;

    // Its stems run from x = 201 to 1339 units and from the base line up to 1493 units; above
    // the base line is negative y.
    const SBox box = Bounds(h);
    EXPECT_FLOAT_EQ(box.left, 100.5f);
    EXPECT_FLOAT_EQ(box.right, 669.5f);
    EXPECT_FLOAT_EQ(box.top, -746.5f);
    EXPECT_FLOAT_EQ(box.bottom, 0.0f);
}

TEST(GetGlyphOutline, CurvesAndDescendersInTrueTypeFont)
{
    // "g" has quadratic curves and reaches below the base line, which is positive y; the
    // outline scales with the size asked for.
    const CGetGlyphOutline big(Font("DejaVu Sans"), "g");
    const CGetGlyphOutline small(Font("DejaVu Sans", 12), "g");
    ASSERT_EQ(big.m_Status, 0);
    ASSERT_EQ(small.m_Status, 0);
    ASSERT_EQ(big.m_GlyphPaths.size(), 1u);
    const CGlyphPath& g = *big.m_GlyphPaths[0];
    EXPECT_EQ(CheckContours(g), 2);
    EXPECT_TRUE(std::any_of(g.m_Elements.begin(), g.m_Elements.end(),
                            [](const CGlyphPathPoints& e) { return e.m_Kind == glyphpath_curve; }));
    const SBox box = Bounds(g);
    EXPECT_LT(box.top, -400);
    EXPECT_GT(box.bottom, 100);
    EXPECT_LE(box.bottom, big.GetDescent());

    const CGlyphPath& g12 = *small.m_GlyphPaths[0];
    ASSERT_EQ(g12.m_Elements.size(), g.m_Elements.size());
    for (size_t i = 0; i < g.m_Elements.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(g12.m_Elements[i].m_Points[k].x, g.m_Elements[i].m_Points[k].x * 12 / 1024, 1e-4);
            EXPECT_NEAR(g12.m_Elements[i].m_Points[k].y, g.m_Elements[i].m_Points[k].y * 12 / 1024, 1e-4);
        }
    EXPECT_NEAR(small.GetAscent(), 950.5 * 12 / 1024, 1e-9);
}

// ---- CFF outlines -------------------------------------------------------------------------

// The reference: FreeType's own reading of the font file, cubic segments and all, flattened
// into a fine polyline per glyph (points at 1024 with y downwards, like the outline).
struct SReference {
    std::vector<std::vector<Point>> contours;
    int cubics = 0;
    double scale = 0;
};

Point Scaled(const SReference& ref, double x, double y)
{
    return {static_cast<float>(x * ref.scale), static_cast<float>(-y * ref.scale)};
}

SReference ReadCubicOutline(const char* file, wxUniChar character)
{
    SReference ref;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return ref;
    if (FT_New_Face(library, file, 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, face->units_per_EM, face->units_per_EM) == 0 &&
        FT_Load_Char(face, character.GetValue(), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
        ref.scale = 1024.0 / face->units_per_EM / 64.0;
        struct SWalk {
            SReference* ref;
            double x = 0, y = 0;
        } walk{&ref};
        FT_Outline_Funcs funcs{};
        funcs.move_to = [](const FT_Vector* to, void* user) {
            auto& w = *static_cast<SWalk*>(user);
            w.ref->contours.emplace_back();
            w.x = to->x;
            w.y = to->y;
            w.ref->contours.back().push_back(Scaled(*w.ref, w.x, w.y));
            return 0;
        };
        funcs.line_to = [](const FT_Vector* to, void* user) {
            auto& w = *static_cast<SWalk*>(user);
            for (int i = 1; i <= 64; ++i) {
                const double t = i / 64.0;
                w.ref->contours.back().push_back(Scaled(*w.ref, w.x + (to->x - w.x) * t, w.y + (to->y - w.y) * t));
            }
            w.x = to->x;
            w.y = to->y;
            return 0;
        };
        funcs.conic_to = [](const FT_Vector*, const FT_Vector*, void*) { return 1; };  // not in CFF
        funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
            auto& w = *static_cast<SWalk*>(user);
            ++w.ref->cubics;
            for (int i = 1; i <= 512; ++i) {
                const double t = i / 512.0, s = 1 - t;
                const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
                w.ref->contours.back().push_back(Scaled(*w.ref, a * w.x + b * c1->x + c * c2->x + d * to->x,
                                                        a * w.y + b * c1->y + c * c2->y + d * to->y));
            }
            w.x = to->x;
            w.y = to->y;
            return 0;
        };
        if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk) != 0)
            ref.contours.clear();
    }
    if (face)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ref;
}

double DistanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToPolylines(Point p, const std::vector<std::vector<Point>>& lines)
{
    double best = std::numeric_limits<double>::max();
    for (const auto& line : lines)
        for (size_t i = 1; i < line.size(); ++i)
            best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

// The emitted segments of one glyph, each flattened at 32 steps, contour by contour.
std::vector<std::vector<Point>> Flatten(const CGlyphPath& path)
{
    std::vector<std::vector<Point>> lines;
    for (const CGlyphPathPoints& e : path.m_Elements) {
        if (e.m_Kind == glyphpath_new)
            lines.emplace_back();
        if (e.m_Kind != glyphpath_line && e.m_Kind != glyphpath_curve)
            continue;
        const Point* p = e.m_Points;
        if (lines.back().empty())
            lines.back().push_back(p[0]);
        for (int i = 1; i <= 32; ++i) {
            const double t = i / 32.0, s = 1 - t;
            if (e.m_Kind == glyphpath_line)
                lines.back().push_back(
                    {static_cast<float>(s * p[0].x + t * p[1].x), static_cast<float>(s * p[0].y + t * p[1].y)});
            else
                lines.back().push_back({static_cast<float>(s * s * p[0].x + 2 * s * t * p[1].x + t * t * p[2].x),
                                        static_cast<float>(s * s * p[0].y + 2 * s * t * p[1].y + t * t * p[2].y)});
        }
    }
    return lines;
}

TEST(GetGlyphOutline, CffCubicsBecomeQuadraticsOnTheOutline)
{
    // FreeFont's FreeSans.otf (package fonts-freefont-otf) has CFF outlines.
    const char* file = "/usr/share/fonts/opentype/freefont/FreeSans.otf";
    ASSERT_TRUE(std::filesystem::exists(file)) << "the set-up command installs fonts-freefont-otf";
    const double tolerance = CGetGlyphOutline::kCurveTolerance * 1024;
    const double slack = 0.02;  // the reference and the check both flatten curves

    for (const wxUniChar c : wxString("SgQ@&e8")) {
        SCOPED_TRACE(wxString(c).ToStdString());
        const SReference ref = ReadCubicOutline(file, c);
        ASSERT_GT(ref.cubics, 0) << "the glyph has cubic segments";

        const CGetGlyphOutline outline(Font("FreeSans"), wxString(c));
        ASSERT_EQ(outline.m_Status, 0);
        ASSERT_EQ(outline.m_Family, "FreeSans");
        ASSERT_EQ(outline.m_GlyphPaths.size(), 1u);
        const CGlyphPath& path = *outline.m_GlyphPaths[0];
        EXPECT_EQ(CheckContours(path), static_cast<int>(ref.contours.size()));

        // Every point of every emitted segment lies on the font's own outline ...
        const auto emitted = Flatten(path);
        double worst = 0;
        for (const auto& line : emitted)
            for (const Point& p : line)
                worst = std::max(worst, DistanceToPolylines(p, ref.contours));
        EXPECT_LE(worst, tolerance + slack);

        // ... and the emitted segments cover all of it.
        worst = 0;
        for (const auto& line : ref.contours)
            for (const Point& p : line)
                worst = std::max(worst, DistanceToPolylines(p, emitted));
        EXPECT_LE(worst, tolerance + slack);
    }
}

// ---- Positions along a run ----------------------------------------------------------------

TEST(GetGlyphOutline, PositionsFollowTheAdvances)
{
    // DejaVu Sans's "H" advances 1540 units: 770 points at 1024.
    const CGetGlyphOutline hh(Font("DejaVu Sans"), "HH");
    ASSERT_EQ(hh.m_Status, 0);
    ASSERT_EQ(hh.m_GlyphPaths.size(), 2u);
    EXPECT_FLOAT_EQ(hh.m_GlyphPaths[1]->m_X, 770.0f);
    // Its outline is the same wherever it stands.
    EXPECT_EQ(hh.m_GlyphPaths[0]->m_Elements.size(), hh.m_GlyphPaths[1]->m_Elements.size());

    // A line break takes neither room nor a glyph.
    const CGetGlyphOutline broken(Font("DejaVu Sans"), "H\nH");
    ASSERT_EQ(broken.m_Status, 0);
    ASSERT_EQ(broken.m_GlyphPaths.size(), 2u);
    EXPECT_FLOAT_EQ(broken.m_GlyphPaths[1]->m_X, 770.0f);

    // "AV" steps right, and the font's kerning pulls the V closer than a second A would be.
    const CGetGlyphOutline av(Font("DejaVu Sans"), "AV");
    const CGetGlyphOutline aa(Font("DejaVu Sans"), "AA");
    ASSERT_EQ(av.m_Status, 0);
    ASSERT_EQ(av.m_GlyphPaths.size(), 2u);
    ASSERT_EQ(aa.m_GlyphPaths.size(), 2u);
    EXPECT_EQ(av.m_GlyphPaths[0]->m_X, 0);
    EXPECT_GT(av.m_GlyphPaths[1]->m_X, 0);
    EXPECT_LT(av.m_GlyphPaths[1]->m_X, aa.m_GlyphPaths[1]->m_X);
    for (const auto& path : av.m_GlyphPaths)
        EXPECT_EQ(path->m_Y, 0);

    // A character the font lacks gets the font's missing-glyph shape, and the run goes on.
    const CGetGlyphOutline missing(Font("DejaVu Sans"), wxString::FromUTF8("\xe4\xb8\x80H"));  // U+4E00
    ASSERT_EQ(missing.m_Status, 0);
    ASSERT_EQ(missing.m_GlyphPaths.size(), 2u);
    EXPECT_EQ(missing.m_GlyphPaths[0]->m_GlyphId, 0);
    EXPECT_GT(CheckContours(*missing.m_GlyphPaths[0]), 0);
    EXPECT_GT(missing.m_GlyphPaths[1]->m_X, 0);
}

// ---- Font choice ----------------------------------------------------------------------------

TEST(GetGlyphOutline, UnknownFaceFallsBackToDefaultSans)
{
    const CGetGlyphOutline standard(Font("sans-serif"), "H");
    ASSERT_EQ(standard.m_Status, 0);
    EXPECT_TRUE(standard.m_FaceFound) << "a generic name is no fallback";

    const CGetGlyphOutline unknown(Font("Quillo No Such Face"), "H");
    ASSERT_EQ(unknown.m_Status, 0);
    EXPECT_FALSE(unknown.m_FaceFound);
    EXPECT_EQ(unknown.m_Family, standard.m_Family);
    ASSERT_EQ(unknown.m_GlyphPaths.size(), 1u);
    EXPECT_EQ(CheckContours(*unknown.m_GlyphPaths[0]), 1);

    const CGetGlyphOutline unnamed(Font(""), "H");
    EXPECT_TRUE(unnamed.m_FaceFound);
    EXPECT_EQ(unnamed.m_Family, standard.m_Family);

    // Family names compare as fontconfig compares them: case and blanks do not count.
    const CGetGlyphOutline lower(Font("dejavusans"), "H");
    EXPECT_TRUE(lower.m_FaceFound);
    EXPECT_EQ(lower.m_Family, "DejaVu Sans");
}

TEST(GetGlyphOutline, WeightAndSlantPickOrMakeTheStyle)
{
    // DejaVu Sans has bold and oblique faces; DejaVu Math TeX Gyre has one regular face only,
    // so its bold is emboldened and its italic slanted.
    for (const char* face : {"DejaVu Sans", "DejaVu Math TeX Gyre"}) {
        SCOPED_TRACE(face);
        const CGetGlyphOutline regular(Font(face), "HH");
        const CGetGlyphOutline bold(Font(face, 1024, true), "HH");
        const CGetGlyphOutline italic(Font(face, 1024, false, true), "HH");
        for (const CGetGlyphOutline* o : {&regular, &bold, &italic}) {
            ASSERT_EQ(o->m_Status, 0);
            EXPECT_EQ(o->m_Family, face);
            EXPECT_TRUE(o->m_FaceFound);
            ASSERT_EQ(o->m_GlyphPaths.size(), 2u);
            EXPECT_EQ(CheckContours(*o->m_GlyphPaths[0]), 1);
        }
        const SBox plain = Bounds(*regular.m_GlyphPaths[0]);
        const SBox heavy = Bounds(*bold.m_GlyphPaths[0]);
        EXPECT_GT(heavy.right - heavy.left, 1.05f * (plain.right - plain.left));
        EXPECT_GT(bold.m_GlyphPaths[1]->m_X, regular.m_GlyphPaths[1]->m_X);

        const float height = -plain.top;
        EXPECT_NEAR(Lean(*regular.m_GlyphPaths[0]), 0, 1);
        EXPECT_GT(Lean(*italic.m_GlyphPaths[0]), 0.1f * height);
    }
}

TEST(GetGlyphOutline, FontFromToolkit)
{
    const wxFont serif(wxFontInfo(10.5).FaceName("DejaVu Serif").Bold().Italic());
    const SGlyphFont font = SGlyphFont::FromFont(serif);
    EXPECT_EQ(font.face, "DejaVu Serif");
    EXPECT_DOUBLE_EQ(font.pointSize, 10.5);
    EXPECT_TRUE(font.bold);
    EXPECT_TRUE(font.italic);

    const SGlyphFont plain = SGlyphFont::FromFont(wxFont(wxFontInfo(9).FaceName("DejaVu Sans")));
    EXPECT_FALSE(plain.bold);
    EXPECT_FALSE(plain.italic);

    const CGetGlyphOutline fromFont(wxFont(wxFontInfo(1024).FaceName("DejaVu Sans")), "H");
    const CGetGlyphOutline fromFields(Font("DejaVu Sans"), "H");
    ASSERT_EQ(fromFont.m_Status, 0);
    ASSERT_EQ(fromFont.m_GlyphPaths.size(), 1u);
    const auto& a = fromFont.m_GlyphPaths[0]->m_Elements;
    const auto& b = fromFields.m_GlyphPaths[0]->m_Elements;
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(Same(a[i].m_Points[1], b[i].m_Points[1])) << i;

    const CGetGlyphOutline invalid(wxFont(), "H");
    EXPECT_EQ(invalid.m_Status, glyphstatus_bad_size);
    EXPECT_TRUE(invalid.m_GlyphPaths.empty());
}

// ---- Failures -----------------------------------------------------------------------------

TEST(GetGlyphOutline, BadSizeFailsAndEmptyTextSucceeds)
{
    for (const double size : {0.0, -12.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const CGetGlyphOutline outline(Font("DejaVu Sans", size), "H");
        EXPECT_EQ(outline.m_Status, glyphstatus_bad_size) << size;
        EXPECT_TRUE(outline.m_GlyphPaths.empty()) << size;
    }

    const CGetGlyphOutline empty(Font("DejaVu Sans"), "");
    EXPECT_EQ(empty.m_Status, 0);
    EXPECT_TRUE(empty.m_GlyphPaths.empty());
    EXPECT_DOUBLE_EQ(empty.GetAscent(), 950.5);
}

// Makes a fontconfig configuration of the given font files current for the life of the
// object, then puts the system's configuration back.
class CFontConfigSwap {
public:
    explicit CFontConfigSwap(const std::vector<std::filesystem::path>& files)
        : m_Original(FcConfigReference(nullptr)), m_Config(FcConfigCreate())
    {
        for (const auto& file : files)
            FcConfigAppFontAddFile(m_Config, reinterpret_cast<const FcChar8*>(file.c_str()));
        FcConfigSetCurrent(m_Config);
    }
    ~CFontConfigSwap()
    {
        FcConfigSetCurrent(m_Original);
        FcConfigDestroy(m_Original);
        FcConfigDestroy(m_Config);
    }
    CFontConfigSwap(const CFontConfigSwap&) = delete;
    CFontConfigSwap& operator=(const CFontConfigSwap&) = delete;

private:
    FcConfig* m_Original;
    FcConfig* m_Config;
};

TEST(GetGlyphOutline, MissingFontsFailWithoutThrowing)
{
    {
        const CFontConfigSwap none({});
        const CGetGlyphOutline outline(Font("DejaVu Sans"), "H");
        EXPECT_EQ(outline.m_Status, glyphstatus_no_font);
        EXPECT_TRUE(outline.m_GlyphPaths.empty());
    }

    // A font removed after fontconfig listed it: FreeType cannot open the file.
    {
        quillo_test::CScratchDir scratch;
        const auto copy = scratch / "FreeSerif.otf";
        std::filesystem::copy_file("/usr/share/fonts/opentype/freefont/FreeSerif.otf", copy);
        const CFontConfigSwap gone({copy});
        std::filesystem::remove(copy);
        const CGetGlyphOutline outline(Font("FreeSerif"), "H");
        EXPECT_GT(outline.m_Status, 0) << "a FreeType error";
        EXPECT_TRUE(outline.m_GlyphPaths.empty());
    }

    // The system's fonts serve again afterwards.
    const CGetGlyphOutline outline(Font("DejaVu Sans"), "H");
    EXPECT_EQ(outline.m_Status, 0);
    EXPECT_EQ(outline.m_Family, "DejaVu Sans");
}

}  // namespace
