#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DPrimitive.h"

#include "render3d/LU3DTextMeasure.h"
#include "render3d/LU3DVertex.h"
#include "toolbox/Cast.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace {

// Text tiles: 256 × 256 texels with a border of 8, as every texture of text stays small.
constexpr unsigned int kTileSize = 256;
constexpr unsigned int kTileBorder = 8;

// The largest picture of a text: 192 pixels high (a letter of any height fits one tile) and
// no more pixels than ten such squares in a row. A text whose extent passes either is drawn
// in a smaller font that fits and stretched over its whole extent, so that its picture costs
// what a letter of a usual size costs however large the letter stands in the document.
constexpr int kTallestDrawn = wxLU3DTextBillBoardShape::LargestPicture;
static_assert(kTallestDrawn <= static_cast<int>(kTileSize - 2 * kTileBorder), "a letter fits one tile");

// The border of a stretched picture drawn at most tallest high: the tiles' border for the
// largest, thinner for smaller ones so that a picture of 120, 60 or 30 pixels with its border
// fills a texture of 128, 64 or 32 and is not mostly border. Smooth sampling reads one texel
// past an edge.
unsigned int StretchedBorder(int tallest)
{
    if (tallest >= kTallestDrawn)
        return kTileBorder;
    return static_cast<unsigned int>(std::clamp(tallest / 30, 1, int(kTileBorder)));
}

// The coverage pictures kept: the last few hundred, and no more bytes than this.
constexpr size_t kMostKept = 512;
constexpr size_t kMostKeptBytes = 8u << 20;

std::mutex countLock;
wxLU3DTextBillBoardShape::STextPictures pictures;

void CountPicture(const wxSize& size, bool coverage)
{
    const std::lock_guard<std::mutex> hold(countLock);
    (coverage ? pictures.drawn : pictures.coloured) += 1;
    pictures.bytes += 4 * static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
}

unsigned char Byte(float component)
{
    return lulib::cast::nearest_cast<unsigned char>(static_cast<double>(component) * 255.0);
}

bool Fits(const wxSize& extent, int tallest)
{
    return extent.y <= tallest && double(extent.x) * extent.y <= 10.0 * tallest * tallest;
}

// The factor that brings the extent within the largest picture (1 or more when it fits).
double FittingScale(const wxSize& extent, int tallest)
{
    return std::min(double(tallest) / std::max(extent.y, 1),
                    std::sqrt(10.0 * tallest * tallest / std::max(double(extent.x) * extent.y, 1.0)));
}

// The font the text is drawn in: the given one when its extent fits the largest picture,
// else the largest smaller font (scaled in the font's own size) in which it fits.
wxFont DrawnFont(const wxFont& font, const wxString& text, const wxSize& extent, int tallest)
{
    if (Fits(extent, tallest) || extent.x <= 0 || extent.y <= 0)
        return font;
    double scale = FittingScale(extent, tallest);
    wxFont smaller = font.Scaled(static_cast<float>(scale));
    // The toolkit rounds sizes and a line's height does not shrink quite in proportion:
    // measured again, and made smaller again for as long as it does not fit.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const wxSize drawn = CLU3DTextMeasure(smaller).Extent(text);
        if (Fits(drawn, tallest))
            break;
        scale *= 0.95 * std::min(1.0, FittingScale(drawn, tallest));
        smaller = font.Scaled(static_cast<float>(scale));
    }
    return smaller;
}

// The text's coverage: white text drawn on black by the toolkit, the red channel the share
// of each pixel the text covers; an invalid image when the text has no extent. Drawing text
// through a device context costs far more than anything else about a letter, and a page
// shows the same letters frame after frame: the last few hundred texts drawn are kept, per
// font and text, within a bound of bytes.
wxImage Coverage(const wxFont& font, const wxString& text)
{
    static std::mutex lock;
    static std::map<std::pair<wxString, wxString>, wxImage> drawn;
    static size_t keptBytes = 0;
    auto key = std::make_pair(font.GetNativeFontInfoDesc(), text);
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto it = drawn.find(key);
        if (it != drawn.end())
            return it->second;
    }
    wxImage coverage;
    const wxSize extent = CLU3DTextMeasure(font).Extent(text);
    const int w = extent.x, h = extent.y;
    if (w > 0 && h > 0) {
        wxBitmap bitmap(w, h);
        {
            wxMemoryDC dc(bitmap);
            dc.SetFont(font);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(*wxBLACK, wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(-1, -1, w + 2, h + 2);
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(text, 0, 0);
        }
        coverage = bitmap.ConvertToImage();
        CountPicture(extent, true);
    }
    const size_t bytes = coverage.IsOk() ? 3 * size_t(w) * size_t(h) : 0;
    const std::lock_guard<std::mutex> hold(lock);
    if (drawn.size() >= kMostKept || keptBytes + bytes > kMostKeptBytes) {
        drawn.clear();
        keptBytes = 0;
    }
    if (drawn.emplace(std::move(key), coverage).second)
        keptBytes += bytes;
    return coverage;
}

// Moves every corner of the shape's tiles to (x · sx, y · sy); tiles share their corners.
void StretchCorners(wxLU3DShape& shape, float sx, float sy)
{
    std::set<wxLU3DVector*> corners;
    for (const auto& primitive : shape.GetPrimitiveArray())
        for (const auto& vertex : primitive->GetVertexArray())
            corners.insert(vertex->GetPosition().get());
    for (wxLU3DVector* corner : corners)
        corner->X(corner->X() * sx).Y(corner->Y() * sy);
}

}  // namespace

wxLU3DTextBillBoardShape& wxLU3DTextBillBoardShape::operator=(const wxLU3DTextBillBoardShape& other)
{
    wxLU3DBillBoardShape::operator=(other);
    // The tiles taken may answer to the other's source.
    m_source = other.m_source;
    return *this;
}

wxImage wxLU3DTextBillBoardShape::RenderText(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                                             const wxLU3DColor& background)
{
    if (text.empty() || !font.IsOk())
        return wxImage();
    const wxImage coverage = Coverage(font, text);
    if (!coverage.IsOk())
        return wxImage();
    const int w = coverage.GetWidth(), h = coverage.GetHeight();
    CountPicture(wxSize(w, h), false);

    const unsigned char tr = colour.GetRedByte(), tg = colour.GetGreenByte(), tb = colour.GetBlueByte();
    wxImage image(w, h, true);
    image.SetRGB(wxRect(0, 0, w, h), tr, tg, tb);
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const unsigned char* k = coverage.GetData();
    const unsigned char ba = Byte(background.GetAlpha());
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (ba == 0) {
        // Over nothing: the text colour everywhere, its coverage in alpha only.
        const double textAlpha = colour.GetAlpha();
        for (std::size_t i = 0; i < count; ++i)
            alpha[i] = static_cast<unsigned char>(k[i * 3] / 255.0 * textAlpha * 255.0);
        return image;
    }
    // Over a background: the text composited onto it.
    const double ta = colour.GetAlphaByte();
    const double fore[3] = {double(tr), double(tg), double(tb)};
    const double back[3] = {double(background.GetRedByte()), double(background.GetGreenByte()),
                            double(background.GetBlueByte())};
    for (std::size_t i = 0; i < count; ++i) {
        unsigned char* pixel = rgb + i * 3;
        if (k[i * 3] == 0) {
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(back[c]);
            alpha[i] = ba;
            continue;
        }
        const double O = k[i * 3] / 255.0 * ta;
        const double P = (255.0 - O) * ba;
        const double Q = 255.0 * O + P;
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<unsigned char>((fore[c] * 255.0 * O + back[c] * P) / Q);
        alpha[i] = static_cast<unsigned char>(Q / 255.0);
    }
    return image;
}

bool wxLU3DTextBillBoardShape::CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text)
{
    m_source.reset();
    const wxLU3DColor background = GetBackgroundColor();
    m_look = std::make_shared<SLook>(SLook{font, colour, background, text});
    wxSize extent(0, 0);
    wxFont drawnFont = font;
    if (!text.empty() && font.IsOk()) {
        extent = CLU3DTextMeasure(font).Extent(text);
        drawnFont = DrawnFont(font, text, extent, m_tallest);
    }
    const wxImage image = RenderText(drawnFont, colour, text, background);
    if (!image.IsOk()) {
        // Nothing to show: no tiles.
        SetDivideWidthNum(0);
        SetDivideHeightNum(0);
        return true;
    }
    // A picture drawn smaller is stretched over the text's extent and sampled smoothly;
    // one at its own size shows pixel for pixel.
    const bool stretched = image.GetWidth() != extent.x || image.GetHeight() != extent.y;
    const auto filter = stretched ? wxLU3DTexture::FILTER_LINEAR : wxLU3DTexture::FILTER_NEAREST;
    const unsigned int border = stretched ? StretchedBorder(m_tallest) : kTileBorder;
    if (!wxLU3DBillBoardShape::CreateFrom(image, 0.0f, 0.0f, kTileSize, kTileSize, border, filter, filter,
                                          wxLU3DTexture::ADDRESS_CLAMP, wxLU3DTexture::ADDRESS_CLAMP,
                                          wxLU3DTexture::INVOLUTION_PAD))
        return false;
    if (stretched)
        StretchCorners(*this, static_cast<float>(extent.x) / static_cast<float>(image.GetWidth()),
                       static_cast<float>(extent.y) / static_cast<float>(image.GetHeight()));
    // Letters are many and small: they share their context's atlases (smooth ones for the
    // stretched), where a texture apiece costs the software renderer several times the texels
    // and a change of texture between letters.
    for (const auto& primitive : GetPrimitiveArray())
        for (const auto& texture : primitive->GetTextureArray())
            texture->AddFlag(wxLU3DTexture::Packable);
    return true;
}

bool wxLU3DTextBillBoardShape::CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                                          const wxLU3DColor& background)
{
    m_look = std::make_shared<SLook>();
    m_look->background = background;
    return CreateFrom(font, colour, text);
}

void wxLU3DTextBillBoardShape::SetTallestPicture(int pixels)
{
    m_tallest = std::clamp(pixels, 1, kTallestDrawn);
}

std::size_t wxLU3DTextBillBoardShape::GetPictureBytes() const
{
    std::size_t bytes = 0;
    for (const auto& primitive : GetPrimitiveArray())
        for (const auto& texture : primitive->GetTextureArray()) {
            const wxImage& image = texture->GetImage();
            if (!image.IsOk())
                continue;
            const std::size_t w = std::size_t(image.GetWidth()), h = std::size_t(image.GetHeight());
            bytes += 4 * w * h;
            bytes += 4 * std::size_t(wxLU3DTexture::correctSizeToInvolutionOfTwo(static_cast<long long>(w))) *
                     wxLU3DTexture::correctSizeToInvolutionOfTwo(static_cast<long long>(h));
        }
    return bytes;
}

wxLU3DTextBillBoardShape::STextPictures wxLU3DTextBillBoardShape::GetTextPictures()
{
    const std::lock_guard<std::mutex> hold(countLock);
    return pictures;
}

std::unique_ptr<wxLU3DTextBillBoardShape> wxLU3DTextBillBoardShape::ShareText(
    const std::shared_ptr<const wxLU3DTextBillBoardShape>& source)
{
    if (!source)
        return nullptr;
    // A shape's copy shares its primitives: the tiles, their vertices and corner points.
    std::unique_ptr<wxLU3DTextBillBoardShape> copy = source->Copy();
    copy->SetControledModel(nullptr);
    copy->m_look = source->m_look;
    copy->m_source = source->m_source ? source->m_source : source;
    return copy;
}

void wxLU3DTextBillBoardShape::UploadNewTextures()
{
    for (const auto& primitive : GetPrimitiveArray())
        for (const auto& texture : primitive->GetTextureArray())
            if (texture->GetGLName() == 0)
                texture->ModifyForGL();
}

void wxLU3DTextBillBoardShape::ModifyForGL()
{
    UploadNewTextures();
    const bool drawsAsSource = m_source && GetPrimitiveArray() == m_source->GetPrimitiveArray() &&
                               GetGradationPrimitiveArray().empty() && GetStencilKind() == STENCIL_NORMAL &&
                               m_source->GetStencilKind() == STENCIL_NORMAL &&
                               GetShadeMode() == m_source->GetShadeMode() && GetFlag() == m_source->GetFlag();
    const std::shared_ptr<wxLU3DGLShareGroup> group = wxLU3DGLShareGroup::Current();
    if (!drawsAsSource || !group) {
        wxLU3DShape::ModifyForGL();
        return;
    }
    // The list holds the tiles as the source's flags draw them, the same for every share.
    if (m_source->m_sharesList && m_source->m_sharesList->Group() == group)
        DrawWithSharedList(m_source->m_sharesList);
    else
        m_source->m_sharesList = CompileSharedList();
}

void wxLU3DTextBillBoardShape::ModifyForGLWithoutList()
{
    UploadNewTextures();
    wxLU3DShape::ModifyForGLWithoutList();
}

void wxLU3DTextBillBoardShape::SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour)
{
    GetPrimitiveArray().clear();
    const wxFont font = m_look ? m_look->font : wxFont();
    const wxString text = m_look ? m_look->text : wxString();
    CreateFrom(font, colour, text);
}

wxLU3DColor* wxLU3DTextBillBoardShape::GetFlatShadingColorWithoutLighting()
{
    if (!m_look)
        m_look = std::make_shared<SLook>();
    return &m_look->colour;
}

const wxLU3DColor& wxLU3DTextBillBoardShape::GetBackgroundColor() const
{
    static const wxLU3DColor transparent(0.0f, 0.0f, 0.0f, 0.0f);
    return m_look ? m_look->background : transparent;
}
