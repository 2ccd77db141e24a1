// Draws the animation presets' GIF thumbnails and variant previews into a folder:
// "%04x.gif" per preset (its default variant), "%04x_%02x.gif" per variant and "0.gif", the
// picture shown before a preset is chosen. Each is a sample block moving, fading, turning,
// growing, blurring or wiping by its preset's kind and variant, drawn pixel by pixel, so every
// build makes the same bytes and no display is needed.
//
// Usage: MakeEffectThumbnails <output folder>

#include "view/animation/AnimationSettingInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <wx/anidecod.h>
#include <wx/filename.h>
#include <wx/palette.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/init.h>
#include <wx/wfstream.h>

namespace {

constexpr int kWidth = 140, kHeight = 72, kFrames = 16, kDelayMs = 90;
constexpr double kPi = 3.14159265358979323846;

// One frame of the sample: where the block is and how it looks.
struct SPose {
    double dx = 0, dy = 0;  // offset in pixels
    double scale = 1;
    double angle = 0;  // radians
    double alpha = 1;
    int blur = 0;     // box radius in pixels
    double wipe = 1;  // share of each stripe shown (venetian blinds)
    bool wipeVertical = false;
};

// The sample block: a rounded orange tile with a white letter-like mark, in block coordinates
// (-1..1 on both axes). Answers coverage 0..1 of the tile and of the mark.
void Sample(double u, double v, double& tile, double& mark)
{
    tile = (std::fabs(u) <= 1 && std::fabs(v) <= 1) ? 1 : 0;
    // An "A": two slanted legs and a bar.
    const double leg = std::fabs(std::fabs(u) - (v + 0.8) * 0.35);
    mark = tile && v > -0.75 && v < 0.75 && (leg < 0.13 || (std::fabs(v - 0.2) < 0.09 && std::fabs(u) < 0.3)) ? 1 : 0;
}

wxImage DrawFrame(const SPose& pose)
{
    wxImage image(kWidth, kHeight);
    const unsigned char bg = 255;
    std::vector<double> r(kWidth * kHeight), g(kWidth * kHeight), b(kWidth * kHeight);
    const double half = 16 * pose.scale;
    const double c = std::cos(-pose.angle), s = std::sin(-pose.angle);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5 - (kWidth / 2.0 + pose.dx);
            const double py = y + 0.5 - (kHeight / 2.0 + pose.dy);
            const double u = half > 0.01 ? (c * px - s * py) / half : 9;
            const double v = half > 0.01 ? (s * px + c * py) / half : 9;
            double tile = 0, mark = 0;
            Sample(u, v, tile, mark);
            if (pose.wipe < 1) {
                const double t = pose.wipeVertical ? (x % 12) / 12.0 : (y % 12) / 12.0;
                if (t >= pose.wipe)
                    tile = mark = 0;
            }
            const double a = tile * pose.alpha;
            const double cr = mark ? 255 : 240, cg = mark ? 255 : 120, cb = mark ? 255 : 20;
            const size_t i = static_cast<size_t>(y * kWidth + x);
            r[i] = bg + (cr - bg) * a;
            g[i] = bg + (cg - bg) * a;
            b[i] = bg + (cb - bg) * a;
        }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double sr = 0, sg = 0, sb = 0;
            int n = 0;
            for (int yy = std::max(0, y - pose.blur); yy <= std::min(kHeight - 1, y + pose.blur); ++yy)
                for (int xx = std::max(0, x - pose.blur); xx <= std::min(kWidth - 1, x + pose.blur); ++xx) {
                    const size_t i = static_cast<size_t>(yy * kWidth + xx);
                    sr += r[i];
                    sg += g[i];
                    sb += b[i];
                    ++n;
                }
            image.SetRGB(x, y, static_cast<unsigned char>(std::lround(sr / n)),
                         static_cast<unsigned char>(std::lround(sg / n)),
                         static_cast<unsigned char>(std::lround(sb / n)));
        }
    return image;
}

// The pose of a preset with a variant at time t (0..1).
SPose PoseOf(int id, int variant, double t)
{
    SPose pose;
    const int kind = id >> 12;
    const int group = id & 0xFF;
    const double sign = variant == 0 ? 1 : -1;
    const double in = t, out = 1 - t;
    if (kind == 1 || kind == 2) {
        const double show = kind == 1 ? in : out;  // how far the block is there
        const double gone = 1 - show;
        pose.alpha = show;
        switch (group) {
        case 0x02:
        case 0x03:  // grow or shrink while fading, turning by the variant
            pose.scale = (group == 0x02) == (kind == 1) ? 0.3 + 0.7 * show : 1 + 1.2 * gone;
            pose.angle = variant == 1 ? gone * 2 * kPi : variant == 2 ? -gone * 2 * kPi : 0;
            break;
        case 0x04:
            pose.dy = (kind == 1 ? -1 : 1) * 40 * gone;
            break;
        case 0x05:
            pose.dx = sign * -50 * gone;
            break;
        case 0x06:
            pose.dy = (kind == 1 ? 1 : -1) * 40 * gone;
            break;
        case 0x07:
            pose.angle = 2 * kPi * gone;
            pose.scale = 0.3 + 0.7 * show;
            break;
        case 0x08:
            pose.scale = 0.1 + 0.9 * show;
            pose.alpha = 1;
            break;
        case 0x10:
        case 0x11:
        case 0x12:
            pose.alpha = 1;
            pose.wipe = show;
            pose.wipeVertical = group == 0x11 && variant == 0;
            break;
        case 0x13:
            pose.dx = sign * -50 * gone;
            pose.blur = static_cast<int>(6 * gone);
            break;
        case 0x14:
            pose.scale = 1 + 0.8 * gone;
            pose.blur = static_cast<int>(8 * gone);
            break;
        default:  // letter effects: a bounce, a zoom or a slide by group
            pose.dy = -30 * gone * std::fabs(std::cos(3 * kPi * show));
            pose.scale = group >= 0x31 ? 0.5 + 0.5 * show : 1;
            break;
        }
        if (pose.alpha < 0)
            pose.alpha = 0;
        return pose;
    }
    if (kind == 8) {
        const int dir = group & 0x0F;
        double ax = 0, ay = 0;  // the end of the move
        if (dir == 1 || dir == 4 || dir == 5)
            ay = -20;
        if (dir == 3 || dir == 7)
            ay = 20;
        if (dir == 2 || dir == 6)
            ax = sign * 30;
        const int family = group >> 4;
        if (group <= 0x06) {
            if (group >= 0x04 && group <= 0x05)
                ay = group == 0x04 ? -20 : 20;
            if (group == 0x02)
                ay = 20;
        }
        pose.dx = ax * (2 * t - 1);
        pose.dy = ay * (2 * t - 1);
        const double across = std::sin(4 * kPi * t) * 10;
        if (family == 1) {  // wavy
            if (ax != 0)
                pose.dy += across;
            else
                pose.dx += across;
        } else if (family == 2) {  // big curve
            const double arc = std::sin(kPi * t) * 18;
            if (ax != 0)
                pose.dy -= arc;
            else
                pose.dx += arc;
        } else if (family == 3) {  // orbit: larger in front, smaller behind
            const bool behind = (group & 0x0F) >= 5;
            pose.scale = 1 + (behind ? -0.4 : 0.4) * std::sin(kPi * t);
        }
        if (group >= 0x04 && group <= 0x06)
            pose.angle = (variant == 0 ? 1 : -1) * 2 * kPi * t;
        return pose;
    }
    // Emphasis.
    const double wave = std::sin(4 * kPi * t);
    switch (group) {
    case 0x01:
        pose.scale = 1 + 0.25 * std::fabs(wave);
        break;
    case 0x02:
        if (variant == 0)
            pose.dx = 8 * wave;
        else
            pose.dy = 8 * wave;
        break;
    case 0x03:
        pose.angle = 0.3 * wave;
        break;
    case 0x04:
        pose.angle = 0.15 * wave;
        pose.dx = 4 * wave;
        break;
    case 0x10:
        pose.angle = 2 * kPi * t;
        break;
    case 0x11:
        pose.angle = (variant == 0 ? 1 : -1) * 2 * kPi * t;
        break;
    case 0x12:
        pose.dx = 3 * std::sin(11 * t);
        pose.dy = 3 * std::cos(17 * t);
        break;
    default:
        pose.blur = static_cast<int>(4 * std::fabs(wave));
        break;
    }
    return pose;
}

// Every pixel drawn lies between the background white and the tile's orange (blends, blurs),
// so a palette of 256 steps along that line holds every frame exactly enough; each pixel takes
// its nearest step. No colour search, so the same frames always give the same bytes.
constexpr unsigned char kOrange[3] = {240, 120, 20};

unsigned char Step(int k, int channel)
{
    return static_cast<unsigned char>(std::lround(255 + (kOrange[channel] - 255) * k / 255.0));
}

bool SaveGif(const wxString& path, const std::vector<wxImage>& frames)
{
    unsigned char r[256], g[256], b[256];
    for (int k = 0; k < 256; ++k) {
        r[k] = Step(k, 0);
        g[k] = Step(k, 1);
        b[k] = Step(k, 2);
    }
    const wxPalette palette(256, r, g, b);
    wxImageArray images;
    for (wxImage frame : frames) {
        unsigned char* data = frame.GetData();
        for (int i = 0; i < frame.GetWidth() * frame.GetHeight(); ++i, data += 3) {
            const double t = (255 - data[2]) / double(255 - kOrange[2]);
            const int k = std::clamp(static_cast<int>(std::lround(t * 255)), 0, 255);
            data[0] = r[k];
            data[1] = g[k];
            data[2] = b[k];
        }
        frame.SetPalette(palette);
        images.Add(frame);
    }
    wxFileOutputStream out(path);
    wxGIFHandler handler;
    return out.IsOk() && handler.SaveAnimation(images, &out, false, kDelayMs);
}

std::vector<wxImage> Frames(int id, int variant)
{
    std::vector<wxImage> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(DrawFrame(PoseOf(id, variant, i / double(kFrames - 1))));
    return frames;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeEffectThumbnails <output folder>\n");
        return 2;
    }
    wxInitializer init;
    const wxString folder = wxString::FromUTF8(argv[1]);
    if (!wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) && !wxFileName::DirExists(folder))
        return 1;
    SetThumbnailFolder(folder);
    std::vector<wxImage> idle;
    for (int i = 0; i < kFrames; ++i) {
        SPose pose;
        pose.alpha = 0.35 + 0.25 * std::sin(2 * kPi * i / kFrames);
        idle.push_back(DrawFrame(pose));
    }
    if (!SaveGif(ThumbnailPath(wxString(kIdlePreviewFile)), idle))
        return 1;
    for (int i = 0; const auto* info = SAnimationSettingInfo::FromIndex(i); ++i) {
        const int id = info->GetId();
        if (!SaveGif(info->GetThumbnailPath(), Frames(id, info->GetDefaultParamValue())))
            return 1;
        const int variants =
            std::max<int>(1, static_cast<int>(GetLabels(static_cast<int>(info->GetParamType())).size()));
        for (int v = 0; v < variants; ++v)
            if (!SaveGif(info->GetPreviewPath(v), Frames(id, v)))
                return 1;
    }
    return 0;
}
