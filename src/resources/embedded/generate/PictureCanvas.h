#pragma once
// A small anti-aliased drawing surface for the build-time picture generators: filled and
// stroked paths, the usual shapes, and text set in DejaVu through FreeType. Every pixel is
// worked out from 4 x 4 samples with plain arithmetic, so the same drawing gives the same
// bytes on every build.

#include <string>
#include <vector>
#include <wx/image.h>

namespace NPictureDraw {

constexpr double kPi = 3.14159265358979323846;

struct SRgba {
    double r = 0, g = 0, b = 0, a = 255;  // 0..255
};
SRgba Rgb(int r, int g, int b, int a = 255);
SRgba Mix(const SRgba& a, const SRgba& b, double t);  // t = 0 gives a, 1 gives b
SRgba Lighter(const SRgba& c, double t);              // towards white
SRgba Darker(const SRgba& c, double t);               // towards black
SRgba Grey(const SRgba& c, double t);                 // towards its own grey

struct SPoint {
    double x = 0, y = 0;
};
using TContour = std::vector<SPoint>;

// How a fill is coloured: one colour, or a gradient between two colours from (x0, y0) to
// (x1, y1).
struct SPaint {
    SRgba from;
    SRgba to;
    SPoint start, end;
    bool gradient = false;

    SPaint(const SRgba& colour) : from(colour), to(colour) {}  // NOLINT: a colour is a paint
    static SPaint Vertical(double y0, const SRgba& top, double y1, const SRgba& bottom);
    static SPaint Linear(SPoint a, const SRgba& ca, SPoint b, const SRgba& cb);
    SRgba At(double x, double y) const;
};

// A shape: contours filled by the non-zero winding rule.
class CPath {
public:
    CPath& MoveTo(double x, double y);
    CPath& LineTo(double x, double y);
    CPath& QuadTo(double cx, double cy, double x, double y);
    CPath& CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    CPath& Close();
    CPath& Rect(double x, double y, double w, double h);
    CPath& RoundRect(double x, double y, double w, double h, double r);
    CPath& Ellipse(double cx, double cy, double rx, double ry);
    CPath& Polygon(const std::vector<SPoint>& points);
    // The outline of a polyline of the given width: each segment a bar, each joint and end a
    // round cap.
    CPath& Stroke(const std::vector<SPoint>& points, double width, bool closed = false);
    CPath& Append(const CPath& other);
    // The same contours reversed, so that they cut a hole into what they overlap.
    CPath Reversed() const;
    CPath Transformed(double scale, double dx, double dy) const;

    const std::vector<TContour>& Contours() const { return m_contours; }

private:
    std::vector<TContour> m_contours;
};

class CCanvas {
public:
    CCanvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Fill(const CPath& path, const SPaint& paint);
    // Fills every contour on its own and paints their union (for strokes that cross).
    void FillUnion(const CPath& path, const SPaint& paint);
    void FillRect(double x, double y, double w, double h, const SPaint& paint);
    void FillRoundRect(double x, double y, double w, double h, double r, const SPaint& paint);
    void FillEllipse(double cx, double cy, double rx, double ry, const SPaint& paint);
    void StrokeRoundRect(double x, double y, double w, double h, double r, double width, const SRgba& colour);
    void StrokeEllipse(double cx, double cy, double rx, double ry, double width, const SRgba& colour);
    void StrokeLine(const std::vector<SPoint>& points, double width, const SRgba& colour, bool closed = false);
    // Sets pixels outright (alpha included), for one-pixel strips.
    void SetPixel(int x, int y, const SRgba& colour);

    // Text in DejaVu Sans (bold when asked) at a pixel size; x is the left edge, baseline the
    // base line. TextWidth gives the advance of the whole text.
    void DrawText(const std::string& utf8, double x, double baseline, double pixelSize, bool bold, const SPaint& paint);
    static double TextWidth(const std::string& utf8, double pixelSize, bool bold);
    // The text centred in the box, shrunk to fit its width when it is wider.
    void DrawTextCentred(const std::string& utf8, double x, double y, double w, double h, double pixelSize, bool bold,
                         const SPaint& paint);
    static CPath TextPath(const std::string& utf8, double x, double baseline, double pixelSize, bool bold);

    // Applies a look to everything drawn so far: colours greyed and faded.
    void Desaturate(double amount, double alphaFactor);

    // RGBA image, alpha kept.
    wxImage ToImage() const;

private:
    void FillContours(const CPath& path, const SPaint& paint, bool eachAlone);
    void Paint(const std::vector<uint8_t>& coverage, int x0, int y0, int w, int h, const SPaint& paint);
    void Coverage(const std::vector<const TContour*>& contours, std::vector<uint8_t>& samples, int x0, int y0, int w,
                  int h) const;

    int m_width;
    int m_height;
    std::vector<SRgba> m_pixels;  // straight (not premultiplied) colour and alpha
};

}  // namespace NPictureDraw
