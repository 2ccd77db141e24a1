#include "resources/embedded/generate/Pictures.h"

#include "resources/LocDependString.h"
#include "resources/embedded/generate/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace NPictureDraw {

namespace S = NLocDependString;

namespace {

const SRgba kInk = Rgb(48, 56, 70);
const SRgba kAccent = Rgb(38, 118, 210);
const SRgba kWarm = Rgb(244, 152, 40);
const SRgba kPaper = Rgb(255, 255, 255);
const SRgba kYellow = Rgb(244, 196, 72);
const SRgba kSelected = Rgb(252, 170, 60);

std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// An icon's drawing space: 24 x 24 units mapped onto a square of the picture.
struct SBox {
    double x, y, s;
    SPoint P(double u, double v) const { return {x + u * s / 24, y + v * s / 24}; }
    double L(double u) const { return u * s / 24; }
    std::vector<SPoint> Ps(std::initializer_list<std::pair<double, double>> uv) const
    {
        std::vector<SPoint> out;
        for (const auto& p : uv)
            out.push_back(P(p.first, p.second));
        return out;
    }
    CPath Poly(std::initializer_list<std::pair<double, double>> uv) const { return CPath().Polygon(Ps(uv)); }
    CPath Rect(double u, double v, double w, double h, double r = 0) const
    {
        return CPath().RoundRect(P(u, v).x, P(u, v).y, L(w), L(h), L(r));
    }
    CPath Circle(double u, double v, double r) const { return CPath().Ellipse(P(u, v).x, P(u, v).y, L(r), L(r)); }
};

// The square box in the middle of a w x h area, with a margin.
SBox CentredBox(double x, double y, double w, double h, double fraction)
{
    const double s = std::min(w, h) * fraction;
    return {x + (w - s) / 2, y + (h - s) / 2, s};
}

void Line(CCanvas& c, const SBox& b, std::initializer_list<std::pair<double, double>> uv, double width,
          const SRgba& colour, bool closed = false)
{
    c.StrokeLine(b.Ps(uv), std::max(b.L(width), 1.0), colour, closed);
}

void Outlined(CCanvas& c, const SBox& b, const CPath& shape, const SPaint& fill, double width, const SRgba& edge)
{
    c.Fill(shape, fill);
    for (const auto& contour : shape.Contours())
        c.StrokeLine(contour, std::max(b.L(width), 0.9), edge, true);
}

CPath StarPath(const SBox& b, double cu, double cv, double outer, double inner, int points)
{
    std::vector<SPoint> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = (i % 2) ? inner : outer;
        pts.push_back(b.P(cu + r * std::cos(a), cv + r * std::sin(a)));
    }
    return CPath().Polygon(pts);
}

CPath RegularPolygon(const SBox& b, double cu, double cv, double r, int sides)
{
    std::vector<SPoint> pts;
    for (int i = 0; i < sides; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / sides;
        pts.push_back(b.P(cu + r * std::cos(a), cv + r * std::sin(a)));
    }
    return CPath().Polygon(pts);
}

// A page with a folded corner.
void Page(CCanvas& c, const SBox& b, double u, double v, double w, double h)
{
    const double f = std::min(w, h) * 0.32;
    CPath page = b.Poly({{u, v}, {u + w - f, v}, {u + w, v + f}, {u + w, v + h}, {u, v + h}});
    Outlined(c, b, page, kPaper, 1.2, kInk);
    c.Fill(b.Poly({{u + w - f, v}, {u + w - f, v + f}, {u + w, v + f}}), Rgb(205, 212, 224));
}

void PlayTriangle(CCanvas& c, const SBox& b, double cu, double cv, double r, const SRgba& colour)
{
    c.Fill(b.Poly({{cu - r * 0.6, cv - r}, {cu - r * 0.6, cv + r}, {cu + r, cv}}), colour);
}

// A curved arrow that turns back: the shaft runs along a half circle, the head points left.
void TurnArrow(CCanvas& c, const SBox& b, bool mirrored, const SRgba& colour)
{
    auto M = [&](double u) { return mirrored ? 24 - u : u; };
    std::vector<SPoint> shaft;
    shaft.push_back(b.P(M(8), 8));
    for (int i = 0; i <= 12; ++i) {
        const double a = -kPi / 2 + kPi * i / 12;
        shaft.push_back(b.P(M(14 + 6 * std::cos(a)), 14 + 6 * std::sin(a)));
    }
    shaft.push_back(b.P(M(8), 20));
    c.StrokeLine(shaft, b.L(2.6), colour);
    c.Fill(b.Poly({{M(2.5), 8}, {M(9), 3}, {M(9), 13}}), colour);
}

void Film(CCanvas& c, const SBox& b, double u, double v, double w, double h)
{
    c.Fill(b.Rect(u, v, w, h, 1), kInk);
    for (double x = u + 1; x + 1.5 < u + w; x += 3.2) {
        c.Fill(b.Rect(x, v + 0.8, 1.6, 1.6), kPaper);
        c.Fill(b.Rect(x, v + h - 2.4, 1.6, 1.6), kPaper);
    }
    c.Fill(b.Rect(u + 1, v + 3.4, w - 2, h - 6.8), Rgb(120, 170, 235));
}

void FolderShape(CCanvas& c, const SBox& b, bool open, const SRgba& colour)
{
    Outlined(c, b, b.Poly({{2, 5}, {9, 5}, {11, 7.5}, {22, 7.5}, {22, 20}, {2, 20}}), Darker(colour, 0.1), 1.1,
             Darker(colour, 0.55));
    if (open)
        Outlined(c, b, b.Poly({{5, 11}, {24, 11}, {21, 20}, {2, 20}}), Lighter(colour, 0.25), 1.1,
                 Darker(colour, 0.55));
    else
        Outlined(c, b, b.Rect(2, 10, 20, 10), Lighter(colour, 0.2), 1.1, Darker(colour, 0.55));
}

// The drawing of one icon into a box.
void Icon(CCanvas& c, EIcon icon, const SBox& b)
{
    switch (icon) {
    case EIcon::NewDoc:
        Page(c, b, 4, 2, 15, 20);
        c.Fill(b.Circle(18, 18, 5), kWarm);
        Line(c, b, {{18, 15}, {18, 21}}, 1.8, kPaper);
        Line(c, b, {{15, 18}, {21, 18}}, 1.8, kPaper);
        break;
    case EIcon::Folder:
        FolderShape(c, b, true, kYellow);
        break;
    case EIcon::Disk:
        c.Fill(b.Rect(3, 3, 18, 18, 2), kAccent);
        c.Fill(b.Rect(7, 3, 10, 6), Rgb(220, 228, 240));
        c.Fill(b.Rect(13, 4, 2.5, 4), kAccent);
        c.Fill(b.Rect(6, 12, 12, 9, 1), kPaper);
        Line(c, b, {{8, 15}, {16, 15}}, 0.9, Rgb(150, 160, 180));
        Line(c, b, {{8, 18}, {16, 18}}, 0.9, Rgb(150, 160, 180));
        break;
    case EIcon::Scissors:
        Line(c, b, {{9, 15}, {17, 2.5}}, 2.0, Rgb(120, 130, 145));
        Line(c, b, {{15, 15}, {7, 2.5}}, 2.0, Rgb(150, 160, 175));
        c.StrokeEllipse(b.P(7, 18.5).x, b.P(7, 18.5).y, b.L(3.3), b.L(3.3), b.L(2), kWarm);
        c.StrokeEllipse(b.P(17, 18.5).x, b.P(17, 18.5).y, b.L(3.3), b.L(3.3), b.L(2), kWarm);
        break;
    case EIcon::TwoPages:
        Outlined(c, b, b.Rect(3, 2, 12, 15), Rgb(225, 232, 244), 1.2, kInk);
        Outlined(c, b, b.Rect(9, 7, 12, 15), kPaper, 1.2, kInk);
        for (double v : {11.0, 14.0, 17.0})
            Line(c, b, {{11.5, v}, {18.5, v}}, 0.9, kAccent);
        break;
    case EIcon::Clipboard:
        Outlined(c, b, b.Rect(4, 4, 16, 19, 2), Rgb(196, 146, 88), 1.1, Rgb(110, 75, 40));
        c.Fill(b.Rect(7, 7, 10, 13), kPaper);
        c.Fill(b.Rect(8.5, 2, 7, 4, 1.2), kInk);
        for (double v : {11.0, 14.0, 17.0})
            Line(c, b, {{9, v}, {15, v}}, 0.9, kAccent);
        break;
    case EIcon::ArrowBack:
        TurnArrow(c, b, false, kAccent);
        break;
    case EIcon::ArrowForward:
        TurnArrow(c, b, true, kAccent);
        break;
    case EIcon::Screen:
        c.Fill(b.Rect(2, 3, 20, 14, 1.5), kInk);
        c.Fill(b.Rect(4, 5, 16, 10), Rgb(150, 200, 250));
        PlayTriangle(c, b, 12.3, 10, 3.5, kPaper);
        c.Fill(b.Rect(10, 17, 4, 3), kInk);
        c.Fill(b.Rect(6.5, 19.5, 11, 2, 1), kInk);
        break;
    case EIcon::Export:
        Page(c, b, 3, 2, 13, 19);
        Line(c, b, {{8, 12}, {18, 12}}, 2.6, kWarm);
        c.Fill(b.Poly({{23, 12}, {17, 6.5}, {17, 17.5}}), kWarm);
        break;
    case EIcon::MotionPath: {
        for (int i = 0; i < 6; ++i) {
            const double t = i / 6.0;
            c.Fill(b.Circle(2 + 16 * t, 20 - 14 * std::sin(t * kPi / 2) - 2 * t, 1.1), Rgb(120, 140, 170));
        }
        c.Fill(b.Circle(19.5, 5.5, 4), kWarm);
        c.Fill(b.Circle(18.3, 4.3, 1.3), Lighter(kWarm, 0.6));
        break;
    }
    case EIcon::Cloud: {
        CPath cloud;
        cloud.Append(b.Circle(8, 14, 5)).Append(b.Circle(13.5, 10, 6.5)).Append(b.Circle(18.5, 14.5, 4.5));
        cloud.Append(b.Rect(8, 13, 10.5, 6));
        c.FillUnion(cloud, SPaint::Vertical(b.P(0, 4).y, Rgb(140, 200, 255), b.P(0, 19).y, Rgb(60, 140, 230)));
        Line(c, b, {{13, 18}, {13, 10}}, 2.2, kPaper);
        c.Fill(b.Poly({{13, 6.5}, {9.5, 11}, {16.5, 11}}), kPaper);
        break;
    }
    case EIcon::Enlarge:
    case EIcon::Shrink: {
        const bool out = icon == EIcon::Enlarge;
        c.Fill(b.Rect(8, 8, 8, 8), out ? Rgb(150, 200, 250) : Rgb(200, 215, 235));
        const double a = out ? 2.5 : 9, e = out ? 8.5 : 2.5;  // corner and arm end of a bracket
        for (int k = 0; k < 4; ++k) {
            auto X = [&](double u) { return (k & 1) ? 24 - u : u; };
            auto Y = [&](double v) { return (k & 2) ? 24 - v : v; };
            Line(c, b, {{X(a), Y(e)}, {X(a), Y(a)}, {X(e), Y(a)}}, 2.2, kAccent);
        }
        break;
    }
    case EIcon::ArrowFilled:
    case EIcon::ArrowHollow: {
        CPath arrow = b.Poly({{7, 2.5}, {7, 20}, {11, 16}, {14, 22}, {16.8, 20.8}, {13.8, 14.8}, {19, 14.8}});
        if (icon == EIcon::ArrowFilled)
            Outlined(c, b, arrow, kInk, 0.9, kInk);
        else
            Outlined(c, b, arrow, kPaper, 1.3, kInk);
        break;
    }
    case EIcon::CornerPoint:
        Line(c, b, {{3, 20}, {12, 6}, {21, 20}}, 1.6, kInk);
        Line(c, b, {{4, 6}, {20, 6}}, 0.9, kAccent);
        c.Fill(b.Circle(4, 6, 1.8), kAccent);
        c.Fill(b.Circle(20, 6, 1.8), kAccent);
        c.Fill(b.Rect(10, 4, 4, 4), kPaper);
        c.StrokeLine(b.Ps({{10, 4}, {14, 4}, {14, 8}, {10, 8}}), b.L(1.1), kInk, true);
        break;
    case EIcon::Rectangle:
        Outlined(c, b, b.Rect(3, 6, 18, 12), Rgb(150, 200, 250), 1.4, kInk);
        break;
    case EIcon::Ellipse:
        c.FillEllipse(b.P(12, 12).x, b.P(12, 12).y, b.L(9), b.L(6.5), Rgb(150, 200, 250));
        c.StrokeEllipse(b.P(12, 12).x, b.P(12, 12).y, b.L(9), b.L(6.5), b.L(1.4), kInk);
        break;
    case EIcon::Hexagon:
        Outlined(c, b, RegularPolygon(b, 12, 12.5, 9, 6), Rgb(150, 200, 250), 1.4, kInk);
        break;
    case EIcon::Star:
        Outlined(c, b, StarPath(b, 12, 13, 10, 4.2, 5), Rgb(255, 214, 90), 1.3, kInk);
        break;
    case EIcon::Line:
        Line(c, b, {{4, 20}, {20, 4}}, 1.8, kInk);
        c.Fill(b.Circle(4, 20, 1.8), kAccent);
        c.Fill(b.Circle(20, 4, 1.8), kAccent);
        break;
    case EIcon::Pencil: {
        const double r2 = std::sqrt(0.5);
        auto Q = [&](double along, double side) {
            return std::make_pair(4 + (along + side) * r2, 20 + (-along + side) * r2);
        };
        const auto [a1, a2] = Q(5, 2.6);
        const auto [b1, b2] = Q(5, -2.6);
        const auto [c1, c2] = Q(19, -2.6);
        const auto [d1, d2] = Q(19, 2.6);
        const auto [e1, e2] = Q(22, -2.6);
        const auto [f1, f2] = Q(22, 2.6);
        Outlined(c, b, b.Poly({{a1, a2}, {b1, b2}, {c1, c2}, {d1, d2}}), kYellow, 1, kInk);
        Outlined(c, b, b.Poly({{d1, d2}, {c1, c2}, {e1, e2}, {f1, f2}}), Rgb(240, 140, 150), 1, kInk);
        Outlined(c, b, b.Poly({{4, 20}, {a1, a2}, {b1, b2}}), Rgb(235, 205, 160), 1, kInk);
        c.Fill(b.Circle(4.8, 19.2, 1.1), kInk);
        break;
    }
    case EIcon::PenNib:
        Outlined(c, b, b.Poly({{12, 2}, {19, 12}, {12, 22}, {5, 12}}), kInk, 0.8, kInk);
        Line(c, b, {{12, 11}, {12, 22}}, 1.0, kPaper);
        c.Fill(b.Circle(12, 10, 1.7), kPaper);
        break;
    case EIcon::LetterT:
        c.Fill(b.Poly({{4, 3}, {20, 3}, {20, 7.5}, {14.2, 7.5}, {14.2, 21}, {9.8, 21}, {9.8, 7.5}, {4, 7.5}}), kInk);
        break;
    case EIcon::Bucket:
        Outlined(c, b, b.Poly({{4, 10}, {13, 4}, {20, 13}, {11, 19.5}}), Rgb(225, 232, 244), 1.3, kInk);
        c.Fill(b.Poly({{4, 10}, {13, 4}, {12, 3}, {3, 9}}), kInk);
        c.FillEllipse(b.P(20.5, 18).x, b.P(20.5, 18).y, b.L(2.3), b.L(3), kAccent);
        Line(c, b, {{8, 7}, {9, 14}}, 1.0, kInk);
        break;
    case EIcon::Dropper:
        Line(c, b, {{4, 20}, {14, 10}}, 3.6, kInk);
        Line(c, b, {{4.8, 19.2}, {13.2, 10.8}}, 1.6, kPaper);
        c.Fill(b.Circle(17, 7, 4.2), kInk);
        Line(c, b, {{11.5, 7.5}, {16.5, 12.5}}, 2.2, kInk);
        c.Fill(b.Circle(3.5, 21, 1.4), kAccent);
        break;
    case EIcon::Grid:
    case EIcon::GridSnap:
        for (double u : {3.0, 12.0, 21.0}) {
            Line(c, b, {{u, 2}, {u, 22}}, 2.4, kInk);
            Line(c, b, {{2, u}, {22, u}}, 2.4, kInk);
        }
        if (icon == EIcon::GridSnap)
            c.Fill(b.Circle(12, 12, 5), kWarm);
        break;
    case EIcon::Minus:
        c.Fill(b.Rect(3, 10, 18, 4), kInk);
        break;
    case EIcon::Plus:
        c.Fill(b.Rect(3, 10, 18, 4), kInk);
        c.Fill(b.Rect(10, 3, 4, 18), kInk);
        break;
    case EIcon::DropDown:
        c.Fill(b.Poly({{3, 8}, {21, 8}, {12, 18}}), kInk);
        break;
    case EIcon::PagePlay:
        Page(c, b, 4, 2, 16, 20);
        PlayTriangle(c, b, 12.5, 13, 4.5, kAccent);
        break;
    case EIcon::ClipPlay:
        Film(c, b, 1, 5, 22, 14);
        PlayTriangle(c, b, 12.5, 12, 4, kPaper);
        break;
    case EIcon::ToFirst:
        c.Fill(b.Rect(4, 5, 3, 14), kInk);
        c.Fill(b.Poly({{20, 5}, {20, 19}, {8, 12}}), kInk);
        break;
    case EIcon::StepBack:
        c.Fill(b.Poly({{12, 5}, {12, 19}, {3, 12}}), kInk);
        c.Fill(b.Poly({{21, 5}, {21, 19}, {12, 12}}), kInk);
        break;
    case EIcon::Play:
        PlayTriangle(c, b, 12.5, 12, 8, kInk);
        break;
    case EIcon::Pause:
        c.Fill(b.Rect(6, 5, 4.2, 14), kInk);
        c.Fill(b.Rect(13.8, 5, 4.2, 14), kInk);
        break;
    case EIcon::Stop:
        c.Fill(b.Rect(6, 6, 12, 12, 1), kInk);
        break;
    case EIcon::StepForward:
        c.Fill(b.Poly({{3, 5}, {3, 19}, {12, 12}}), kInk);
        c.Fill(b.Poly({{12, 5}, {12, 19}, {21, 12}}), kInk);
        break;
    case EIcon::ToLast:
        c.Fill(b.Poly({{4, 5}, {4, 19}, {16, 12}}), kInk);
        c.Fill(b.Rect(17, 5, 3, 14), kInk);
        break;
    case EIcon::House:
        c.Fill(b.Rect(5.5, 11, 13, 10), Rgb(250, 236, 210));
        c.StrokeLine(b.Ps({{5.5, 11}, {5.5, 21}, {18.5, 21}, {18.5, 11}}), b.L(1.3), kInk);
        c.Fill(b.Poly({{2, 12}, {12, 3}, {22, 12}, {19.5, 12}, {12, 5.8}, {4.5, 12}}), Rgb(200, 70, 50));
        c.Fill(b.Rect(10, 14.5, 4, 6.5), kAccent);
        break;
    case EIcon::AddPicture:
        Outlined(c, b, b.Rect(2, 4, 16, 13, 1), Rgb(200, 230, 255), 1.1, kInk);
        c.Fill(b.Poly({{3, 16}, {8, 9}, {12, 14}, {14, 12}, {17, 16}}), Rgb(70, 160, 90));
        c.Fill(b.Circle(13.5, 7.5, 1.6), kWarm);
        c.Fill(b.Circle(18, 18, 5), kAccent);
        Line(c, b, {{18, 15}, {18, 21}}, 1.8, kPaper);
        Line(c, b, {{15, 18}, {21, 18}}, 1.8, kPaper);
        break;
    default:
        throw std::logic_error("icon without a drawing");
    }
}

// ---- buttons ----

void Chrome(CCanvas& c, double x, double y, double w, double h, ELook look)
{
    SRgba top = Rgb(252, 253, 255), bottom = Rgb(218, 225, 235), edge = Rgb(150, 160, 176);
    if (look == ELook::Over) {
        top = Rgb(255, 255, 255);
        bottom = Rgb(196, 222, 252);
        edge = kAccent;
    } else if (look == ELook::Push) {
        top = Rgb(170, 184, 204);
        bottom = Rgb(214, 222, 234);
        edge = Rgb(84, 96, 120);
    }
    const double r = std::min(5.0, h / 4);
    c.FillRoundRect(x + 0.5, y + 0.5, w - 1, h - 1, r, SPaint::Vertical(y, top, y + h, bottom));
    c.StrokeRoundRect(x + 0.5, y + 0.5, w - 1, h - 1, r, 1.0, edge);
}

void FinishLook(CCanvas& c, ELook look)
{
    if (look == ELook::Disable)
        c.Desaturate(1.0, 0.5);
}

std::string WordOf(EIcon icon)
{
    switch (icon) {
    case EIcon::WordApply:
        return Utf8(S::rs_picture_apply);
    case EIcon::WordNewDoc:
        return Utf8(S::rs_startup_newdoc);
    case EIcon::WordOpenDoc:
        return Utf8(S::rs_startup_opendoc);
    case EIcon::WordNewTemp:
        return Utf8(S::rs_startup_newtemp);
    case EIcon::WordNewDigicam:
        return Utf8(S::rs_startup_newdigicam);
    case EIcon::WordOpenPreFile:
        return Utf8(S::rs_startup_openprefile);
    default:
        return {};
    }
}

// ---- strips and pieces ----

void TitleStrip(CCanvas& c, int w, int h)
{
    c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(240, 243, 248), h, Rgb(204, 211, 222)));
    c.FillRect(0, 0, w, 1, Rgb(255, 255, 255));
    c.FillRect(0, h - 1, w, 1, Rgb(160, 168, 182));
}

// A timeline bar piece: index 0 left end, 1 centre strip, 2 right end, 3 plain strip.
void BarPiece(CCanvas& c, int w, int h, int piece, const SRgba& colour)
{
    const SPaint fill = SPaint::Vertical(0, Lighter(colour, 0.45), h, colour);
    const SRgba edge = Darker(colour, 0.35);
    if (piece == 1 || piece == 3) {
        c.FillRect(0, 0, w, h, fill);
        c.FillRect(0, 0, w, 1, edge);
        c.FillRect(0, h - 1, w, 1, edge);
        if (piece == 3)
            c.FillRect(0, 1, w, h - 2, Lighter(colour, 0.65));
        return;
    }
    const bool left = piece == 0;
    const double r = std::min(5.0, h / 2.0);
    // The rounded end, extended past the picture's open side so that only one end shows.
    const double x = left ? 0.5 : -10.0;
    c.FillRoundRect(x, 0.5, w + 9.5, h - 1, r, fill);
    c.StrokeRoundRect(x, 0.5, w + 9.5, h - 1, r, 1.0, edge);
}

void ThreePiece(CCanvas& c, int w, int h, int index, const SRgba& colour)
{
    // Unit bars: 0 left end, 1 right end, 2 strip.
    BarPiece(c, w, h, index == 0 ? 0 : index == 1 ? 2 : 1, colour);
}

void Strip(CCanvas& c, int w, int h, int index, const SRgba& colour)
{
    const SRgba base = index ? Mix(colour, kSelected, 0.55) : colour;
    BarPiece(c, w, h, 1, base);
}

void SelectedBack(CCanvas& c, int w, int h, bool selected)
{
    if (selected)
        c.FillRect(0, 0, w, h, Rgb(190, 215, 248));
}

void Eye(CCanvas& c, int w, int h, int index)
{
    SelectedBack(c, w, h, index % 2);
    const SBox b = CentredBox(0, 0, w, h, 1.0);
    const int state = index / 2;  // hidden, shown, locked
    if (state == 0) {
        std::vector<SPoint> lid;
        for (int i = 0; i <= 10; ++i) {
            const double t = kPi * i / 10;
            lid.push_back(b.P(12 - 8 * std::cos(t), 12 + 3.5 * std::sin(t)));
        }
        c.StrokeLine(lid, b.L(1.6), kInk);
        for (double u : {7.0, 12.0, 17.0})
            Line(c, b, {{u, 15.5}, {u + (u - 12) * 0.2, 18}}, 1.2, kInk);
    } else if (state == 1) {
        std::vector<SPoint> pts;
        for (int i = 0; i < 24; ++i) {
            const double t = 2 * kPi * i / 24;
            pts.push_back(b.P(12 + 8.5 * std::cos(t), 12 + 5 * std::sin(t) * std::fabs(std::sin(t))));
        }
        c.Fill(CPath().Polygon(pts), kPaper);
        c.StrokeLine(pts, b.L(1.5), kInk, true);
        c.Fill(b.Circle(12, 12, 3.2), kAccent);
        c.Fill(b.Circle(12, 12, 1.4), kInk);
    } else {
        c.StrokeEllipse(b.P(12, 9).x, b.P(12, 9).y, b.L(4), b.L(4.5), b.L(1.8), kInk);
        c.Fill(b.Rect(6, 10, 12, 10, 1.5), kWarm);
        c.Fill(b.Rect(11, 13, 2, 4), kInk);
    }
}

void Cursor(CCanvas& c, int w, int h, int index)
{
    const SBox b{0, 0, double(std::min(w, h))};
    if (index == 0) {
        // A cross with a white edge, so that it shows on dark and light pages alike.
        for (const SRgba& colour : {kPaper, kInk}) {
            const double width = colour.r > 128 ? 3.0 : 1.2;
            Line(c, b, {{12, 1}, {12, 23}}, width * 1.6, colour);
            Line(c, b, {{1, 12}, {23, 12}}, width * 1.6, colour);
        }
        return;
    }
    // The pen nib in the upper left, the state's mark in the lower right.
    CPath nib = b.Poly({{2, 1}, {10, 5}, {13, 13}, {5, 10}});
    c.Fill(nib, kInk);
    for (const auto& contour : nib.Contours())
        c.StrokeLine(contour, 1.0, kPaper, true);
    const SBox m{b.x + b.L(12), b.y + b.L(12), b.L(12)};
    switch (index) {
    case 1:
        break;  // plain pen
    case 2:     // a new path starts: a cross
        Line(c, m, {{4, 4}, {20, 20}}, 4, kInk);
        Line(c, m, {{20, 4}, {4, 20}}, 4, kInk);
        break;
    case 3:  // the path closes: a ring
        c.StrokeEllipse(m.P(12, 12).x, m.P(12, 12).y, m.L(7), m.L(7), m.L(4), kInk);
        break;
    case 4:  // add a point
        c.Fill(m.Rect(2, 10, 20, 4.5), kInk);
        c.Fill(m.Rect(9.7, 2, 4.5, 20), kInk);
        break;
    case 5:  // remove a point
        c.Fill(m.Rect(2, 10, 20, 4.5), kInk);
        break;
    case 6:  // turn a point into a corner
        Line(c, m, {{3, 20}, {12, 5}, {21, 20}}, 4, kInk);
        break;
    default:  // go on from the end point: a slash
        Line(c, m, {{5, 21}, {19, 3}}, 4, kInk);
        break;
    }
}

void CloseBox(CCanvas& c, int w, int h, int index)
{
    const SRgba fill = index == 0 ? Rgb(170, 178, 190) : index == 1 ? Rgb(226, 72, 60) : Rgb(150, 36, 30);
    const double r = std::min(w, h) / 2.0 - 0.8;
    c.FillEllipse(w / 2.0, h / 2.0, r, r, fill);
    const double d = r * 0.45;
    c.StrokeLine({{w / 2.0 - d, h / 2.0 - d}, {w / 2.0 + d, h / 2.0 + d}}, 1.8, kPaper);
    c.StrokeLine({{w / 2.0 + d, h / 2.0 - d}, {w / 2.0 - d, h / 2.0 + d}}, 1.8, kPaper);
}

void Pin(CCanvas& c, int w, int h, int index)
{
    const bool checked = index >= 3;
    const ELook look = (index % 3) == 0 ? ELook::Normal : (index % 3) == 1 ? ELook::Over : ELook::Push;
    Chrome(c, 0, 0, w, h, look);
    if (checked)
        c.FillRoundRect(3, 3, w - 6, h - 6, 3, Rgb(120, 185, 250, 170));
    // The pin: a head and a needle, upright when checked, lying when not.
    const SBox b = CentredBox(2, 0, h, h, 0.9);
    if (checked) {
        c.Fill(b.Circle(12, 8, 5), Rgb(220, 60, 50));
        Line(c, b, {{12, 12}, {12, 22}}, 1.8, kInk);
    } else {
        c.Fill(b.Circle(8, 10, 5), Rgb(220, 60, 50));
        Line(c, b, {{11, 13}, {21, 20}}, 1.8, kInk);
    }
    // A switch on the right shows the state at a glance.
    const double sx = w - 24, sy = h / 2.0 - 5;
    c.FillRoundRect(sx, sy, 18, 10, 5, checked ? kAccent : Rgb(170, 178, 190));
    c.FillEllipse(checked ? sx + 13 : sx + 5, sy + 5, 4, 4, kPaper);
}

void Card(CCanvas& c, int w, int h, bool selected)
{
    const SRgba edge = selected ? kAccent : Rgb(170, 178, 192);
    c.FillRoundRect(1, 1, w - 2, h - 2, 5,
                    SPaint::Vertical(0, selected ? Rgb(214, 232, 255) : Rgb(250, 251, 253), h,
                                     selected ? Rgb(170, 205, 250) : Rgb(226, 231, 238)));
    c.StrokeRoundRect(1, 1, w - 2, h - 2, 5, selected ? 2.0 : 1.0, edge);
}

void AnimationKind(CCanvas& c, int w, int h, int index)
{
    const int kind = index / 4;       // emphasis, appear, move, disappear
    const int lookIndex = index % 4;  // over, normal, pressed, disabled
    const ELook look = lookIndex == 0   ? ELook::Over
                       : lookIndex == 1 ? ELook::Normal
                       : lookIndex == 2 ? ELook::Push
                                        : ELook::Disable;
    Chrome(c, 0, 0, w, h, look);
    const double shift = look == ELook::Push ? 1 : 0;
    const SBox b{w / 2.0 - 48 + shift, 10 + shift, 96};
    const SRgba colours[4] = {Rgb(240, 120, 40), Rgb(60, 170, 90), kAccent, Rgb(150, 110, 200)};
    const SRgba colour = colours[kind];
    switch (kind) {
    case 0:
        c.Fill(StarPath(b, 12, 12, 9, 3.5, 8), Lighter(colour, 0.55));
        c.Fill(StarPath(b, 12, 12, 6, 3, 5), colour);
        break;
    case 1:
        for (int i = 0; i < 3; ++i) {
            SRgba step = colour;
            step.a = 70 + 90 * i;
            c.Fill(b.Circle(4 + 7.5 * i, 12, 2 + 1.5 * i), step);
        }
        break;
    case 2:
        for (int i = 0; i < 3; ++i)
            Line(c, b, {{2, 8 + 4.0 * i}, {10, 8 + 4.0 * i}}, 1.0, Lighter(colour, 0.4));
        c.Fill(b.Circle(16, 12, 5), colour);
        break;
    default:
        for (int i = 0; i < 3; ++i) {
            SRgba step = colour;
            step.a = 230 - 80 * i;
            c.Fill(b.Circle(5 + 7.5 * i, 12, 5 - 1.5 * i), step);
        }
        break;
    }
    const wxString words[4] = {S::rs_aniwiz_emphasis, S::rs_aniwiz_appear, S::rs_aniwiz_move, S::rs_aniwiz_disappear};
    c.DrawTextCentred(Utf8(words[kind]), shift, h - 40 + shift, w, 32, 20, true, kInk);
    FinishLook(c, look);
}

void StartupBack(CCanvas& c, int w, int h)
{
    c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(24, 60, 120), h, Rgb(20, 130, 150)));
    // A few soft shapes in motion behind the title.
    const SBox b{0, 0, double(w)};
    for (int i = 0; i < 7; ++i) {
        SRgba tint = i % 2 ? Rgb(255, 255, 255, 28) : Rgb(255, 200, 90, 40);
        const double u = 2.5 + i * 3.2, v = 3 + (i % 3) * 1.3;
        c.Fill(b.Circle(u, v, 0.8 + (i % 4) * 0.45), tint);
    }
    c.Fill(StarPath(b, 19.6, 2.2, 1.3, 0.55, 5), Rgb(255, 214, 90, 200));
    c.Fill(RegularPolygon(b, 4, 6.5, 1.1, 6), Rgb(255, 255, 255, 60));
    const std::string name = Utf8(S::rs_app_bandle);
    const double size = 72;
    const double width = CCanvas::TextWidth(name, size, true);
    c.DrawText(name, (w - width) / 2 + 2, 132 + 2, size, true, Rgb(0, 0, 0, 70));
    c.DrawText(name, (w - width) / 2, 132, size, true,
               SPaint::Vertical(80, Rgb(255, 255, 255), 135, Rgb(200, 230, 255)));
    const std::string version = Utf8(S::rs_quillo_app_version);
    c.DrawTextCentred(version, 0, 146, w, 24, 16, false, Rgb(220, 235, 255));
    // The column behind the buttons.
    c.FillRoundRect(132, 193, 216, 198, 10, Rgb(255, 255, 255, 45));
}

void SharvoLogo(CCanvas& c, int w, int h)
{
    const SBox b{4, (h - 56) / 2.0, 56};
    Icon(c, EIcon::Cloud, b);
    c.DrawTextCentred(Utf8(S::rs_picture_sharvo), 58, 0, w - 60, h, 30, true,
                      SPaint::Vertical(16, Rgb(60, 150, 240), 48, Rgb(20, 80, 170)));
}

void VideoPlaceholder(CCanvas& c, int w, int h)
{
    c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(52, 58, 72), h, Rgb(22, 26, 34)));
    for (int x = 8; x + 20 < w; x += 31) {
        c.FillRoundRect(x, 8, 20, 16, 3, Rgb(210, 216, 226));
        c.FillRoundRect(x, h - 24, 20, 16, 3, Rgb(210, 216, 226));
    }
    c.FillRect(0, 32, w, h - 64, Rgb(70, 84, 110));
    c.FillEllipse(w / 2.0, h / 2.0, 58, 58, Rgb(255, 255, 255, 220));
    c.Fill(CPath().Polygon({{w / 2.0 - 20, h / 2.0 - 32}, {w / 2.0 - 20, h / 2.0 + 32}, {w / 2.0 + 34, h / 2.0}}),
           Rgb(70, 84, 110));
}

}  // namespace

// ---- public drawing functions ----

wxImage DrawButton(EIcon icon, int width, int height, ELook look)
{
    CCanvas c(width, height);
    Chrome(c, 0, 0, width, height, look);
    const double shift = look == ELook::Push ? 1 : 0;
    const std::string word = WordOf(icon);
    if (!word.empty()) {
        const bool small = height < 24;
        c.DrawTextCentred(word, shift, shift, width, height, small ? 11 : 15, true,
                          look == ELook::Over ? kAccent : kInk);
    } else {
        const double fraction = std::min(width, height) < 16 ? 0.78 : 0.72;
        Icon(c, icon, CentredBox(shift, shift, width, height, fraction));
    }
    FinishLook(c, look);
    return c.ToImage();
}

wxImage DrawListEntry(EIcon icon, int w, int h, bool selected)
{
    CCanvas c(w, h);
    switch (icon) {
    case EIcon::DocRow: {
        c.FillRect(0, 0, w, h,
                   SPaint::Vertical(0, selected ? Rgb(120, 175, 240) : Rgb(250, 251, 253), h,
                                    selected ? Rgb(60, 125, 210) : Rgb(226, 231, 238)));
        c.FillRect(0, h - 1, w, 1, Rgb(160, 168, 182));
        const SBox b = CentredBox(2, 0, h, h, 0.8);
        Page(c, b, 5, 2, 14, 20);
        c.Fill(b.Circle(12, 14, 3.5), kWarm);
        break;
    }
    case EIcon::FilmCard:
        Card(c, w, h, selected);
        Film(c, CentredBox(0, 0, w, h, 0.8), 1, 5, 22, 14);
        break;
    case EIcon::PadCard: {
        Card(c, w, h, selected);
        const SBox b = CentredBox(0, 0, w, h, 0.8);
        Outlined(c, b, b.Rect(3, 3, 15, 19, 1), kPaper, 1.0, kInk);
        c.Fill(b.Rect(3, 3, 15, 3), kAccent);
        Icon(c, EIcon::Pencil, SBox{b.x + b.L(8), b.y + b.L(6), b.L(16)});
        break;
    }
    case EIcon::FlipCard: {
        Card(c, w, h, selected);
        const SBox b = CentredBox(0, 0, w, h, 0.8);
        for (int i = 2; i >= 0; --i)
            Outlined(c, b, b.Rect(4 + 3 * i, 3 + 2 * i, 13, 15, 1), i ? Rgb(230, 236, 246) : kPaper, 0.9, kInk);
        c.Fill(b.Circle(10.5, 10.5, 3), kWarm);
        break;
    }
    case EIcon::PageCard:
        c.FillRect(0, 0, w, h, selected ? Rgb(190, 215, 248) : Rgb(236, 239, 244));
        c.FillRect(8, 6, w - 14, h - 10, Rgb(0, 0, 0, 40));
        c.FillRect(6, 4, w - 14, h - 10, kPaper);
        c.StrokeRoundRect(6, 4, w - 14, h - 10, 0, selected ? 2.0 : 1.0, selected ? kAccent : Rgb(150, 160, 176));
        break;
    default:
        throw std::logic_error("list entry without a drawing");
    }
    return c.ToImage();
}

wxImage DrawPicture(EIcon icon, int w, int h, int index)
{
    CCanvas c(w, h);
    switch (icon) {
    case EIcon::StripTop:
        c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(252, 253, 255), h, Rgb(240, 243, 248)));
        break;
    case EIcon::StripCenter:
        TitleStrip(c, w, h);
        break;
    case EIcon::StripBottom:
        c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(196, 203, 214), h, Rgb(150, 158, 172)));
        break;
    case EIcon::Field:
        c.FillRect(0, 0, w, h, kPaper);
        c.StrokeRoundRect(0.5, 0.5, w - 1, h - 1, 0, 1.0, Rgb(140, 150, 166));
        c.FillRect(1, 1, w - 2, 1, Rgb(210, 215, 224));
        break;
    case EIcon::GripDots: {
        c.FillRect(0, 0, w, h, Rgb(214, 220, 230));
        const bool across = w >= h;
        const int dots = 3;
        for (int i = 0; i < dots; ++i) {
            const double t = (i + 1.0) / (dots + 1);
            const double x = across ? w * t : w / 2.0, y = across ? h / 2.0 : h * t;
            c.FillEllipse(x, y, 1.5, 1.5, Rgb(100, 110, 128));
        }
        break;
    }
    case EIcon::GripPlain:
        c.FillRect(0, 0, w, h, Rgb(214, 220, 230));
        break;
    case EIcon::AddCard:
        c.FillRect(0, 0, w, h, Rgb(236, 239, 244));
        for (int x = 6; x < w - 6; x += 6) {
            c.FillRect(x, 4, 3, 1, Rgb(140, 150, 166));
            c.FillRect(x, h - 7, 3, 1, Rgb(140, 150, 166));
        }
        for (int y = 4; y < h - 6; y += 6) {
            c.FillRect(6, y, 1, 3, Rgb(140, 150, 166));
            c.FillRect(w - 8, y, 1, 3, Rgb(140, 150, 166));
        }
        c.FillRect(w / 2.0 - 9, h / 2.0 - 2.5, 18, 5, kAccent);
        c.FillRect(w / 2.0 - 2.5, h / 2.0 - 9, 5, 18, kAccent);
        break;
    case EIcon::SharvoLogo:
        SharvoLogo(c, w, h);
        break;
    case EIcon::StartupBack:
        StartupBack(c, w, h);
        break;
    case EIcon::DrawTool: {
        const SBox b = CentredBox(0, 0, w, h, 1.0);
        if (index == 0) {
            Icon(c, EIcon::Bucket, SBox{b.x - b.L(5), b.y, b.s});
            c.Fill(CPath().Rect(w - 9, 3, 8, h - 6), kAccent);
        } else if (index == 1) {
            c.StrokeRoundRect(w / 2.0 - 7, 3, 14, h - 6, 0, 2.5, kAccent);
        } else {
            for (int i = 0; i < 3; ++i)
                c.FillRect(3, 3 + i * 5, w - 6, 1 + i, kInk);
        }
        break;
    }
    case EIcon::DrawOpt: {
        const SBox b = CentredBox(0, 0, w, h, 1.0);
        if (index == 0) {
            const CPath shape = RegularPolygon(b, 12, 12.5, 9, 5);
            c.StrokeLine(shape.Contours()[0], 1.2, kInk, true);
            for (const SPoint& p : shape.Contours()[0])
                c.FillEllipse(p.x, p.y, 1.6, 1.6, kAccent);
        } else if (index == 1) {
            c.FillRect(3, 3, w - 6, h - 6, SPaint::Linear({3, 0}, kAccent, {w - 3.0, 0}, Rgb(255, 255, 255, 0)));
            c.StrokeRoundRect(3, 3, w - 6, h - 6, 0, 1.0, kInk);
        } else {
            const CPath star = StarPath(b, 12, 13, 10, 3.5, 5);
            c.StrokeLine(star.Contours()[0], 1.2, kInk, true);
        }
        break;
    }
    case EIcon::InsertMarker:
        c.FillRect(w / 2.0 - 1.5, 4, 3, h - 8, kAccent);
        c.Fill(CPath().Polygon({{0, 0}, {double(w), 0}, {w / 2.0, 6}}), kAccent);
        c.Fill(CPath().Polygon({{0, double(h)}, {double(w), double(h)}, {w / 2.0, h - 6.0}}), kAccent);
        break;
    case EIcon::Cursor:
        Cursor(c, w, h, index);
        break;
    case EIcon::CloseBox:
        CloseBox(c, w, h, index);
        break;
    case EIcon::Pin:
        Pin(c, w, h, index);
        break;
    case EIcon::ItemBar:
        BarPiece(c, w, h, index, Rgb(120, 156, 214));
        break;
    case EIcon::ItemBarSelected:
        BarPiece(c, w, h, index, kSelected);
        break;
    case EIcon::UnitBar:
        ThreePiece(c, w, h, index, Rgb(110, 190, 130));
        break;
    case EIcon::UnitBarSelected:
        ThreePiece(c, w, h, index, kSelected);
        break;
    case EIcon::VideoStrip:
        Strip(c, w, h, index, Rgb(150, 110, 200));
        break;
    case EIcon::SoundStrip:
        Strip(c, w, h, index, Rgb(90, 180, 110));
        break;
    case EIcon::MaskStrip:
        Strip(c, w, h, index, Rgb(140, 148, 160));
        break;
    case EIcon::MoveStrip:
        Strip(c, w, h, index, Rgb(80, 140, 220));
        break;
    case EIcon::AlphaStrip:
        Strip(c, w, h, index, Rgb(60, 180, 180));
        break;
    case EIcon::EffectStrip:
        Strip(c, w, h, index, Rgb(210, 90, 170));
        break;
    case EIcon::Eye:
        Eye(c, w, h, index);
        break;
    case EIcon::MaskColumn: {
        SelectedBack(c, w, h, index);
        c.FillRect(2.5, 2.5, w - 5, h - 5, Rgb(150, 158, 172));
        c.FillEllipse(w / 2.0, h / 2.0, w / 4.0, h / 4.0, kPaper);
        break;
    }
    case EIcon::MaskEnd:
        SelectedBack(c, w, h, index);
        c.FillRect(2, 0, w - 4, h - 2, Rgb(150, 158, 172));
        c.FillRect(2, h - 2, w - 4, 2, kInk);
        break;
    case EIcon::FolderSmall:
        SelectedBack(c, w, h, index % 2);
        FolderShape(c, SBox{0, 0, double(w)}, index >= 2, kYellow);
        break;
    case EIcon::VideoPlaceholder:
        VideoPlaceholder(c, w, h);
        break;
    case EIcon::AnimationKind:
        AnimationKind(c, w, h, index);
        break;
    default:
        throw std::logic_error("picture without a drawing");
    }
    return c.ToImage();
}

wxImage DrawSkin(const std::string& button, const std::string& suffix, int w, int h)
{
    CCanvas c(w, h);
    if (button == "back") {
        c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(70, 76, 88), h, Rgb(28, 31, 38)));
        c.FillRect(0, 0, w, 1, Rgb(120, 128, 142));
    } else if (button == "cursor") {
        c.FillRect(0, 0, w, h, Rgb(36, 40, 48));
        c.FillRoundRect(1, 1, w - 2, h - 2, 3, SPaint::Vertical(0, Rgb(255, 220, 140), h, kWarm));
    } else {
        const EIcon icon = button == "head"   ? EIcon::ToFirst
                           : button == "prev" ? EIcon::StepBack
                           : button == "play" ? EIcon::Play
                           : button == "stop" ? EIcon::Stop
                           : button == "next" ? EIcon::StepForward
                                              : EIcon::ToLast;
        // The bar is dark: the buttons are light glyphs on round pads.
        SRgba pad = Rgb(82, 90, 104), glyph = Rgb(235, 240, 248);
        if (suffix == "_h") {
            pad = kAccent;
            glyph = kPaper;
        } else if (suffix == "_p") {
            pad = Rgb(22, 70, 140);
            glyph = Rgb(200, 220, 250);
        } else if (suffix == "_d") {
            pad = Rgb(56, 60, 68);
            glyph = Rgb(110, 116, 126);
        }
        c.FillRect(0, 0, w, h, SPaint::Vertical(0, Rgb(60, 66, 78), h, Rgb(36, 40, 48)));
        c.FillEllipse(w / 2.0, h / 2.0, w / 2.0 - 2, h / 2.0 - 2, pad);
        CCanvas glyphs(w, h);
        Icon(glyphs, icon, CentredBox(suffix == "_p" ? 1 : 0, suffix == "_p" ? 1 : 0, w, h, 0.5));
        // Recolour the icon's ink as the look's glyph colour.
        wxImage drawn = glyphs.ToImage();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = drawn.GetAlpha(x, y);
                if (a) {
                    SRgba g = glyph;
                    g.a = a;
                    c.Fill(CPath().Rect(x, y, 1, 1), g);
                }
            }
    }
    return c.ToImage();
}

}  // namespace NPictureDraw
