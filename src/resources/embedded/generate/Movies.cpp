#include "resources/embedded/generate/Movies.h"

#include "ascompiler/ActionScriptCompiler.h"
#include "resources/LocDependString.h"
#include "resources/embedded/generate/PictureCanvas.h"
#include "swfkit/ControlRecords.h"
#include "swfkit/DefineShape.h"
#include "swfkit/MovieContainer.h"
#include "swfkit/PlaceObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace NPictureDraw {

using namespace NSwfKit;

namespace {

constexpr int kTwips = 20;

int32_t Twips(double pixels)
{
    return static_cast<int32_t>(std::lround(pixels * kTwips));
}

SColor Colour(int r, int g, int b, int a = 255)
{
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// A filled shape from a path in pixels. Every contour is filled on the side where the
// path's largest contour has its inside, so the holes of letters stay holes.
std::shared_ptr<CDefineShape3> ShapeOf(int id, const CPath& path, const SFillStyle& fill)
{
    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9, largest = 0, largestArea = 0;
    for (const TContour& c : path.Contours()) {
        double area = 0;
        for (size_t i = 0; i < c.size(); ++i) {
            const SPoint a = c[i], b = c[(i + 1) % c.size()];
            area += a.x * b.y - b.x * a.y;
            minx = std::min(minx, a.x);
            miny = std::min(miny, a.y);
            maxx = std::max(maxx, a.x);
            maxy = std::max(maxy, a.y);
        }
        if (std::fabs(area) > largestArea) {
            largestArea = std::fabs(area);
            largest = area;
        }
    }
    const bool insideOnTheRight = largest > 0;  // clockwise on a y-down stage
    std::vector<TShapeRecord> records;
    bool styled = false;
    for (const TContour& c : path.Contours()) {
        if (c.size() < 3)
            continue;
        SStyleChange move;
        int32_t x = Twips(c[0].x), y = Twips(c[0].y);
        move.moveTo = SStyleChange::SPoint{x, y};
        if (!styled) {
            (insideOnTheRight ? move.fillStyle1 : move.fillStyle0) = 1;
            styled = true;
        }
        records.push_back(move);
        for (size_t i = 1; i <= c.size(); ++i) {
            const SPoint p = c[i % c.size()];
            const int32_t nx = Twips(p.x), ny = Twips(p.y);
            if (nx != x || ny != y)
                records.push_back(SStraightEdge{nx - x, ny - y});
            x = nx;
            y = ny;
        }
    }
    const SRect bounds{Twips(minx) - 20, Twips(miny) - 20, Twips(maxx) + 20, Twips(maxy) + 20};
    return std::make_shared<CDefineShape3>(id, bounds, std::vector<SFillStyle>{fill}, std::move(records));
}

SMatrix Place(double x, double y, double scale = 1, double angle = 0)
{
    SMatrix m;
    m.scaleX = m.scaleY = scale * std::cos(angle);
    m.rotateSkew0 = scale * std::sin(angle);
    m.rotateSkew1 = -scale * std::sin(angle);
    m.translateX = Twips(x);
    m.translateY = Twips(y);
    return m;
}

double Ease(double t)
{
    t = std::min(1.0, std::max(0.0, t));
    return t * t * (3 - 2 * t);
}

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

std::shared_ptr<CRecord> Placement(EPlaceMode mode, int id, int depth, const SMatrix& m, double alpha = 1)
{
    SPlacement p;
    p.mode = mode;
    p.characterId = id;
    p.depth = depth;
    p.matrix = m;
    if (alpha < 1) {
        SColorTransform fade;
        fade.alphaMult = alpha;
        p.colorTransform = fade;
    } else if (mode == EPlaceMode::Modify) {
        p.colorTransform = SColorTransform{};
    }
    return std::make_shared<CPlaceObject2>(p);
}

CPath StarPath(double outer, double inner, int points)
{
    std::vector<SPoint> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = (i % 2) ? inner : outer;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return CPath().Polygon(pts);
}

CPath CentredText(const std::string& text, double size)
{
    const double width = CCanvas::TextWidth(text, size, true);
    return CCanvas::TextPath(text, -width / 2, size * 0.36, size, true);
}

}  // namespace

std::vector<uint8_t> AboutMovie()
{
    constexpr int kWidth = 480, kHeight = 270, kFrames = 60;
    CMovieContainer movie(true, 90);
    movie.SetFrameSize({0, 0, kWidth * kTwips, kHeight * kTwips});
    movie.SetFrameRate(24);
    movie.Add(std::make_shared<CFileAttributes>(0));
    movie.Add(std::make_shared<CSetBackgroundColor>(Colour(24, 60, 120)));

    // Characters: the sky, three shapes, the name and the version.
    const int sky = movie.NewIdentifier();
    SMatrix gradient;  // the gradient square (32768 twips) turned upright over the stage
    const double s = kHeight * kTwips / 32768.0;
    gradient.scaleX = gradient.scaleY = 0;
    gradient.rotateSkew0 = s;
    gradient.rotateSkew1 = -s;
    gradient.translateX = kWidth * kTwips / 2;
    gradient.translateY = kHeight * kTwips / 2;
    movie.Add(ShapeOf(sky, CPath().Rect(0, 0, kWidth, kHeight),
                      SFillStyle::LinearGradient(gradient, {{0, Colour(24, 60, 120)}, {255, Colour(20, 130, 150)}})));
    const int ball = movie.NewIdentifier();
    movie.Add(ShapeOf(ball, CPath().Ellipse(0, 0, 26, 26), SFillStyle::Solid(Colour(244, 152, 40))));
    const int star = movie.NewIdentifier();
    movie.Add(ShapeOf(star, StarPath(30, 13, 5), SFillStyle::Solid(Colour(255, 214, 90))));
    const int tile = movie.NewIdentifier();
    movie.Add(ShapeOf(tile, CPath().RoundRect(-22, -22, 44, 44, 8), SFillStyle::Solid(Colour(120, 200, 250))));
    const int name = movie.NewIdentifier();
    const std::string nameText(NLocDependString::rs_app_bandle.utf8_str());
    movie.Add(ShapeOf(name, CentredText(nameText, 64), SFillStyle::Solid(Colour(255, 255, 255))));
    const int version = movie.NewIdentifier();
    const std::string versionText(NLocDependString::rs_quillo_app_version.utf8_str());
    movie.Add(ShapeOf(version, CentredText(versionText, 16), SFillStyle::Solid(Colour(210, 230, 255))));

    enum { kSky = 1, kTile, kBall, kStar, kName, kVersion };
    for (int f = 0; f < kFrames; ++f) {
        const EPlaceMode mode = f == 0 ? EPlaceMode::New : EPlaceMode::Modify;
        const double t = f / double(kFrames - 1);
        if (f == 0)
            movie.Add(Placement(mode, sky, kSky, Place(0, 0)));
        // The ball rolls in from the left along an arc, the tile slides in from the right
        // turning a quarter, the star spins while it grows; the name fades in and grows.
        const double b = Ease(t / 0.6);
        movie.Add(Placement(mode, ball, kBall, Place(Lerp(-40, 96, b), 206 - 60 * std::sin(b * kPi))));
        const double k = Ease((t - 0.1) / 0.6);
        movie.Add(Placement(mode, tile, kTile, Place(Lerp(530, 390, k), 212, 1, k * kPi / 2)));
        movie.Add(Placement(mode, star, kStar, Place(404, 62, Lerp(0.2, 1, Ease(t / 0.5)), t * 2 * kPi)));
        const double n = Ease((t - 0.2) / 0.45);
        movie.Add(Placement(mode, name, kName, Place(240, 120, Lerp(0.6, 1, n)), n));
        const double v = Ease((t - 0.6) / 0.3);
        movie.Add(Placement(mode, version, kVersion, Place(240, 170), v));
        if (f == kFrames - 1) {
            // Rest on the finished picture instead of starting over.
            std::vector<uint8_t> stop = {0x07};  // Stop
            movie.Add(std::make_shared<CDoAction>(stop));
        }
        movie.Add(std::make_shared<CShowFrame>());
    }
    return movie.Encode();
}

std::vector<uint8_t> PlayerMovie(const std::string& playerScript)
{
    constexpr int kVersion = 8;
    std::vector<uint8_t> actions;
    NActionScript::SDiagnostic diagnostic;
    if (!NActionScript::CompileActionScript(playerScript, kVersion, actions, diagnostic))
        throw std::runtime_error("the player script does not compile: line " + std::to_string(diagnostic.line) +
                                 ", column " + std::to_string(diagnostic.column) + ": " + diagnostic.reason);
    CMovieContainer movie(true, 80);
    movie.SetFrameSize({0, 0, 800 * kTwips, 600 * kTwips});
    movie.SetFrameRate(30);
    movie.Add(std::make_shared<CFileAttributes>(0));
    movie.Add(std::make_shared<CSetBackgroundColor>(Colour(40, 44, 52)));
    movie.Add(std::make_shared<CDoAction>(actions));
    movie.Add(std::make_shared<CShowFrame>());
    return movie.Encode();
}

}  // namespace NPictureDraw
