#include "render3d/LU3DBillBoardShape.h"
#include "render3d/LU3DPrimitive.h"

#include "render3d/LU3DTextMeasure.h"
#include "toolbox/Cast.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <map>
#include <mutex>
#include <utility>

namespace {

// Text tiles: 256 × 256 texels with a border of 8, as every texture of text stays small.
constexpr unsigned int kTileSize = 256;
constexpr unsigned int kTileBorder = 8;

unsigned char Byte(float component)
{
    return lulib::cast::nearest_cast<unsigned char>(static_cast<double>(component) * 255.0);
}

// The text's coverage: white text drawn on black by the toolkit, the red channel the share
// of each pixel the text covers; an invalid image when the text has no extent. Drawing text
// through a device context costs far more than anything else about a letter, and a page
// shows the same letters frame after frame: the last few hundred texts drawn are kept, per
// font and text.
wxImage Coverage(const wxFont& font, const wxString& text)
{
    static std::mutex lock;
    static std::map<std::pair<wxString, wxString>, wxImage> drawn;
    constexpr size_t kMostKept = 512;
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
    }
    const std::lock_guard<std::mutex> hold(lock);
    if (drawn.size() >= kMostKept)
        drawn.clear();
    drawn.emplace(std::move(key), coverage);
    return coverage;
}

}  // namespace

wxLU3DTextBillBoardShape& wxLU3DTextBillBoardShape::operator=(const wxLU3DTextBillBoardShape& other)
{
    wxLU3DBillBoardShape::operator=(other);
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
    m_font = font;
    m_colour = colour;
    m_text = text;
    const wxImage image = RenderText(font, colour, text, m_background);
    if (!image.IsOk()) {
        // Nothing to show: no tiles.
        SetDivideWidthNum(0);
        SetDivideHeightNum(0);
        return true;
    }
    if (!wxLU3DBillBoardShape::CreateFrom(image, 0.0f, 0.0f, kTileSize, kTileSize, kTileBorder,
                                          wxLU3DTexture::FILTER_NEAREST, wxLU3DTexture::FILTER_NEAREST,
                                          wxLU3DTexture::ADDRESS_CLAMP, wxLU3DTexture::ADDRESS_CLAMP,
                                          wxLU3DTexture::INVOLUTION_PAD))
        return false;
    // Letters are many and small: they share their context's atlas.
    for (const auto& primitive : GetPrimitiveArray())
        for (const auto& texture : primitive->GetTextureArray())
            texture->AddFlag(wxLU3DTexture::Packable);
    return true;
}

bool wxLU3DTextBillBoardShape::CreateFrom(const wxFont& font, const wxLU3DColor& colour, const wxString& text,
                                          const wxLU3DColor& background)
{
    m_background = background;
    return CreateFrom(font, colour, text);
}

std::unique_ptr<wxLU3DTextBillBoardShape> wxLU3DTextBillBoardShape::ShareText() const
{
    std::unique_ptr<wxLU3DTextBillBoardShape> copy(
        static_cast<wxLU3DTextBillBoardShape*>(DeepCopyAnyShare(nullptr).release()));
    copy->m_font = m_font;
    copy->m_colour = m_colour;
    copy->m_background = m_background;
    copy->m_text = m_text;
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
    wxLU3DShape::ModifyForGL();
}

void wxLU3DTextBillBoardShape::ModifyForGLWithoutList()
{
    UploadNewTextures();
    wxLU3DShape::ModifyForGLWithoutList();
}

void wxLU3DTextBillBoardShape::SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour)
{
    GetPrimitiveArray().clear();
    const wxFont font = m_font;
    const wxString text = m_text;
    CreateFrom(font, colour, text);
}
