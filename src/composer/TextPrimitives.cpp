/*
 * Turns the letters of text items into drawable primitives and gives them fonts, boxes and 3D
 * models. The factories working from a model item hand its letter to TakeLetter, which copies the
 * look and ends in Restate, where the item's state is applied. The raw colour and offset stay in
 * the primitive, so Restate can run again for another state without the model's letter.
 * CreateWxFont serves both measuring and the 3D bitmap, which keeps an effect's box in step with
 * what is drawn.
 */
#include "composer/TextPrimitives.h"

#include "composer/BuildContext.h"
#include "composer/ModelKeeper.h"

#include "model/items/LuDynamicTextItem.h"
#include "model/items/LuLetter.h"
#include "model/items/LuTextItem.h"
#include "model/store/PropId.h"
#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DScrolledWindowCanvas.h"
#include "render3d/LU3DTextMeasure.h"
#include "toolbox/WindowUtils.h"

#include <cwctype>

namespace NImageBuilder {

using namespace NPropId;

void CLetter::TakeLetter(const std::shared_ptr<CLuObj>& letter, const SItemState& state)
{
    // Bit 1 is bold and bit 2 italic, so a style of 3 is both.
    const int style = letter->Get(ip_LetterFontStyle);
    m_faceName = letter->Get(ip_LetterFontName);
    m_bold = (style & 1) != 0;
    m_italic = (style & 2) != 0;
    m_pixelSize = letter->Get(ip_LetterFontHeight);
    CColour colour = CColour::FromRGB(letter->Get(ip_ForeColor));
    // The factor is 1/255 in float precision: an alpha of 128 multiplies the colour by about
    // 0.502.
    colour *= letter->Get(ip_Alpha) * double(0.003921568859368563f);
    // This must be filled before Restate, which reads nothing else of the letter's colour and
    // place.
    m_unplaced = {colour, CPointF(letter->Get(ip_PositionF_X), letter->Get(ip_PositionF_Y))};
    Restate(state);
}

void CLetter::Restate(const SItemState& state)
{
    // Fill and matrix are set afresh from the stored values before ModifyBy, so repeated calls do
    // not pile one state on another.
    SetFillStyle(CFillStyleSolid::New(m_unplaced.colour));
    SetMatrix(C2DMatrix().Translate(m_unplaced.offset.x, m_unplaced.offset.y));
    ModifyBy(state, mb_All);
}

std::shared_ptr<CPrimitive> CLetter::Letter(const std::shared_ptr<CLuTextItem>& item, const CInfo* info, int index)
{
    return Letter(item, index, ItemStateOf(item, info, mb_All));
}

std::shared_ptr<CPrimitive> CLetter::Letter(const std::shared_ptr<CLuTextItem>& item, int index,
                                            const SItemState& state)
{
    const auto letter = item->GetLetterAt(index);
    if (!letter)
        return nullptr;
    const int c = letter->Get(ip_LetterCharCode);
    // Callers get null here as well as for a missing letter, so a null does not mean the text has
    // ended.
    if (std::iswspace(wint_t(c)))
        return nullptr;
    auto primitive = std::make_shared<CLetter>(item);
    primitive->m_text = wxString(wxUniChar(c));
    primitive->TakeLetter(letter, state);
    return primitive;
}

std::shared_ptr<CLetter> CLetter::FromRecipe(wchar_t c, int pixelSize, bool bold, bool italic, const wxString& face)
{
    return FromRecipe(wxString(c), pixelSize, bold, italic, face);
}

std::shared_ptr<CLetter> CLetter::FromRecipe(const wxString& text, int pixelSize, bool bold, bool italic,
                                             const wxString& face)
{
    // TakeLetter and Restate are not run, so m_unplaced keeps its defaults and the caller supplies
    // fill and placement.
    auto letter = std::make_shared<CLetter>(nullptr);
    letter->m_text = text;
    letter->m_pixelSize = pixelSize;
    letter->m_bold = bold;
    letter->m_italic = italic;
    letter->m_faceName = face;
    return letter;
}

std::shared_ptr<CPrimitive> CLetter::Clone() const
{
    // The copy constructor is protected, out of reach of make_shared, hence the plain new.
    return std::shared_ptr<CLetter>(new CLetter(*this));
}

void CLetter::SetSfxMatrix(const C2DMatrix& placement)
{
    // m_unplaced is left alone, so a later Restate drops the effect's placement.
    SetMatrix(placement);
}

wchar_t CLetter::GetChar() const
{
    if (m_text.empty() || m_text[0] == wxUniChar(0))
        return L' ';
    return wchar_t(m_text[0].GetValue());
}

void CLetter::SetChar(wchar_t c)
{
    // Replaces the whole text, so a recipe of several characters shrinks to one.
    m_text = wxString(c);
}

wxFont CLetter::CreateWxFont() const
{
    const int points = luwx::PointFromPixel(m_pixelSize);
    wxFont font(points, wxFONTFAMILY_DEFAULT, m_italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                m_bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, m_faceName, wxFONTENCODING_DEFAULT);
    font.SetPointSize(points);
    return font;
}

std::pair<int, int> CLetter::GetLetterSizeInPix() const
{
    const wxSize extent = CLU3DTextMeasure(CreateWxFont()).Extent(m_text);
    return {extent.x, extent.y};
}

CLetter::C2DMatrix CLetter::GetSfxMatrix() const
{
    const auto [w, h] = GetLetterSizeInPix();
    // (-0.5, -0.5) → (0, 0), (0.5, -0.5) → (w, 0), (0.5, 0.5) → (w, h).
    C2DMatrix box(w, 0, w * 0.5, 0, h, h * 0.5);
    C2DMatrix result = GetMatrix();
    // The box acts first, then the placement. With a 20 by 30 letter moved to (100, 50), the
    // origin goes to (10, 15) and then to (110, 65), the letter's centre.
    result *= box;
    return result;
}

wxLU3DModel* CLetter::Create3DModel(wxLU3DCanvas* canvas, const wxLU3DVector& position)
{
    // Set before the null test, so a null canvas is passed on too.
    SetCanvas(canvas);
    if (!canvas)
        return nullptr;
    wxLU3DModel* model = canvas->AddTextBitmapModel(CreateWxFont(), GetSolidColour().Get3DColor(), m_text,
                                                    CColour::FromARGB(m_backgroundARGB).Get3DColor());
    if (!model)
        return nullptr;
    AddModel(model);
    canvas->SetModelMatrix(model, Get3DMatrix(position));
    if (IsIndependOnScreenScale())
        if (auto* zooming = dynamic_cast<wxLU3DScrolledWindowCanvas*>(canvas))
            zooming->IndependOnScreenScale(model);
    return model;
}

std::shared_ptr<CPrimitive> CDynamicText::DynamicText(const std::shared_ptr<CLuDynamicTextItem>& item,
                                                      const CInfo* info)
{
    const auto letter = item->GetLetter();
    if (!letter)
        return nullptr;
    auto text = std::make_shared<CDynamicText>(item);
    // The letter supplies only font, colour and place; the text comes from the item's title, so
    // white space is not rejected as it is in CLetter::Letter.
    text->TakeLetter(letter, ItemStateOf(item, info, mb_All));
    text->m_variableName = item->Get(ip_DynVarName);
    text->SetText(item->Get(ip_Title));
    const CSizeF size = info->GetSize(item), base = item->GetOrgSize();
    text->m_size = {size.x, size.y};
    text->m_baseSize = {base.x, base.y};
    return text;
}

std::shared_ptr<CPrimitive> CDynamicText::Clone() const
{
    // Needed besides CLetter::Clone, which would return a plain letter without variable name and
    // sizes.
    return std::shared_ptr<CDynamicText>(new CDynamicText(*this));
}

}  // namespace NImageBuilder
