// SWF export of the primitives: each kind's SWF object (polygons, thick-line quads, ovals,
// letters, text fields, pictures and video), its fill, and the per-frame placement.

#include "composer/CachedCast.h"
#include "composer/MediaPrimitives.h"
#include "composer/PointShapes.h"
#include "composer/TextPrimitives.h"

#include "swfwriters/PublishServices.h"
#include "swfwriters/ShapeModify.h"
#include "swfwriters/SwfBitmap.h"
#include "swfwriters/SwfClip.h"
#include "swfwriters/SwfPolygon.h"
#include "swfwriters/SwfShape.h"
#include "swfwriters/SwfText.h"
#include "swfwriters/SwfVideo.h"

#include "model/items/LuItem.h"
#include "model/items/LuVideoItem.h"
#include "model/owners/LuLibrarySymbols.h"
#include "model/owners/LuDocRoot.h"
#include "model/store/PropId.h"
#include "model/units/LuScriptUnit.h"
#include "toolbox/Cast.h"

#include <algorithm>
#include <cmath>

using namespace NPropId;

namespace NImageBuilder {

namespace {

// Without a document the pictures are written at this quality.
constexpr int kDefaultJpegQuality = 80;

int JpegQuality(const std::shared_ptr<CLuDocRoot>& root)
{
    return root ? std::clamp(root->Get(ip_JpegQuality), 0, 100) : kDefaultJpegQuality;
}

// The thickness a line's quads are made with: 5 when it is not above 0 or above 100.
double ExportedLineThickness(double w)
{
    return w > 0 && w <= 100 ? w : 5.0;
}

}  // namespace

int PixelsToTwips(double pixels)
{
    // Within range a plain conversion truncates toward zero as well; NaN and the far values
    // take the saturating cast.
    const double twips = pixels * 20.0;
    if (twips > -2147483648.0 && twips < 2147483647.0)
        return static_cast<int>(twips);
    return lulib::cast::trunc_cast<int>(twips);
}

void GetFillGrad(const CFillStyleGrad& fill, std::vector<NSwfKit::SGradientRecord>& records, size_t maxStops)
{
    records.clear();
    for (const auto& [position, colour] : fill.GetStops())
        records.push_back({std::clamp(lulib::cast::trunc_cast<int>(position * 255.0), 0, 255), colour.GetFSColor()});
    ThinGradientRecords(records, maxStops);
}

// ---- base and placement ----

std::shared_ptr<luSwfShape> CPrimitive::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    return nullptr;
}

void CPrimitive::GetModifyShape(const std::shared_ptr<CShapeModify>&) {}

void CBasicShape::GetModifyMatrix(const std::shared_ptr<CShapeModify>& modify)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            modify->matrix[3 * r + c] = static_cast<float>(m_placement.at(r, c));
    modify->matrix[2] *= 20;
    modify->matrix[5] *= 20;
}

void CBasicShape::GetModifyShape(const std::shared_ptr<CShapeModify>& modify)
{
    GetModifyMatrix(modify);
    modify->mergeMask = GetMergeMask();
    modify->blur = m_blur;
    const auto item = GetLuItem();
    if (!item)
        return;
    if (const LuScriptUnitVector* units = item->GetScriptUnitVector())
        for (const auto& unit : *units)
            if (auto copy = LuCreateCopy(unit))
                modify->scriptUnits->push_back(std::move(copy));
    switch (item->Get(ip_DeformType)) {
    case 0:
        modify->SetName(item->Get(ip_ItemNameForScript));
        break;
    case 1:
        modify->deform = true;
        modify->SetName(item->Get(ip_ItemNameForScript));
        break;
    default:
        break;
    }
}

void CDynamicText::GetModifyMatrix(const std::shared_ptr<CShapeModify>& modify)
{
    luwx::geom::CMatrixFactor factor(GetMatrix());
    factor.rotation = 0;
    factor.shear = 0;
    const C2DMatrix upright(factor);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            modify->matrix[3 * r + c] = static_cast<float>(upright.at(r, c));
    modify->matrix[2] *= 20;
    modify->matrix[5] *= 20;
}

// ---- fills ----

void CPolygonLikeShape::SetSwfModelFill(luSwfShape& shape) const
{
    const CFillStyle* fill = GetFillStyle().get();
    if (const auto* solid = CachedCast<const CFillStyleSolid>(fill))
        shape.SetSolidFill(solid->GetColour().GetFSColor());
    else if (const auto* linear = CachedCast<const CFillStyleGradL>(fill))
        SetSwfModelFill_Grad(*linear, shape, true);
    else if (const auto* circular = CachedCast<const CFillStyleGradC>(fill))
        SetSwfModelFill_Grad(*circular, shape, false);
}

void CPolygonLikeShape::SetSwfModelFill_Grad(const CFillStyleGrad& fill, luSwfShape& shape, bool linear) const
{
    const auto& stops = fill.GetStops();
    if (stops.empty()) {
        shape.SetSolidFill(NSwfKit::SColor{255, 255, 255, 255});
        return;
    }
    if (stops.size() == 1) {
        shape.SetSolidFill(stops.front().second.GetFSColor());
        return;
    }
    std::vector<NSwfKit::SGradientRecord> records;
    GetFillGrad(fill, records);
    if (linear) {
        const auto* withAngle = dynamic_cast<const CFillStyleGradL*>(&fill);
        const double angle = withAngle ? withAngle->GetAngle() : 0.0;
        const auto [lo, hi] = GetFillPoint_GradL(angle);
        const double c = std::cos(angle), s = std::sin(angle);
        shape.SetLinearFill(std::move(records), lo * c, lo * s, hi * c, hi * s);
    } else {
        const CPointF centre = GetConcentricFillCenter();
        shape.SetRadialFill(std::move(records), centre.x, centre.y, GetCoveringRadius(centre));
    }
}

// ---- point lists ----

void CManyPointsShape::TransFreeLineToRect(double w, const CPointVector& points)
{
    m_points.clear();
    const size_t n = points.size();
    if (n < 2)
        return;  // no segment: no quad
    m_points.resize(10 * n - 5);
    const float half = static_cast<float>(w) / 2;
    for (size_t i = 0; i + 1 < n; ++i) {
        const float x0 = static_cast<float>(points[i].x), y0 = static_cast<float>(points[i].y);
        const float x1 = static_cast<float>(points[i + 1].x), y1 = static_cast<float>(points[i + 1].y);
        const float dx = x1 - x0, dy = y1 - y0;
        float ox, oy;
        if (dx != 0 && dy != 0) {
            const float k = -dx / dy;
            const float m = std::sqrt(static_cast<float>(w) * 0.25f * static_cast<float>(w) / (k * k + 1));
            ox = m;
            oy = k * m;
        } else if (dx != 0) {
            ox = 0;
            oy = half;
        } else {
            ox = half;
            oy = 0;
        }
        const CPointF corners[5] = {CPointF(x0 + ox, y0 + oy), CPointF(x1 + ox, y1 + oy), CPointF(x1 - ox, y1 - oy),
                                    CPointF(x0 - ox, y0 - oy), CPointF(x0 + ox, y0 + oy)};
        for (int c = 0; c < 5; ++c)
            SetOnePoint(m_points[5 * i + c], corners[c], 0);
    }
    // Each inner joint: the end corners of the quad before it and the start corners of the
    // one after it, crosswise, so that the wedges on both sides are filled.
    for (size_t j = 1; j + 1 < n; ++j) {
        const size_t at = 5 * (n - 1) + 5 * (j - 1);
        const size_t from[5] = {5 * j - 4, 5 * j, 5 * j - 3, 5 * j + 3, 5 * j - 4};
        for (int c = 0; c < 5; ++c)
            m_points[at + c] = std::make_shared<BezierPoint>(*m_points[from[c]]);
    }
}

namespace {

wxPoint Twips(double x, double y)
{
    return {PixelsToTwips(x), PixelsToTwips(y)};
}

// The filled SWF polygon through count points (twips), point i being at(i), with the shape's
// fill; none for fewer than three points.
template <class TPointAt>
std::shared_ptr<luSwfShape> FilledPolygon(size_t count, TPointAt at, const CPolygonLikeShape& shape)
{
    if (count < 3)
        return nullptr;
    auto polygon = luSwfPolygon::Through(count, at);
    shape.SetSwfModelFill(*polygon);
    return polygon;
}

// The same through the main points of the list, in list order.
std::shared_ptr<luSwfShape> FilledPolygon(const CBezierPointVector& points, const CPolygonLikeShape& shape)
{
    return FilledPolygon(
        points.size(), [&points](size_t i) { return Twips(points[i]->p2.x, points[i]->p2.y); }, shape);
}

}  // namespace

std::shared_ptr<luSwfShape> CManyPointsShape::CreatePolygonModel(const CPointVector& points) const
{
    return FilledPolygon(
        points.size(), [&points](size_t i) { return Twips(points[i].x, points[i].y); }, *this);
}

std::shared_ptr<luSwfShape> CManyPointsShape::CreateThickLineModel()
{
    const CPointVector line = GetMainPoints();
    if (line.size() < 2)
        return nullptr;
    TransFreeLineToRect(ExportedLineThickness(GetLineThickness()), line);
    std::vector<wxPoint> twips;
    for (const auto& p : m_points)
        if (p)
            twips.push_back(Twips(p->p2.x, p->p2.y));
    auto polygon = std::make_shared<luSwfPolygon>(twips, true);
    SetSwfModelFill(*polygon);
    return polygon;
}

std::shared_ptr<luSwfShape> CConvexPolygon::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    return FilledPolygon(GetPoints(), *this);
}

std::shared_ptr<luSwfShape> CTriangleFan::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    return FilledPolygon(GetPoints(), *this);
}

std::shared_ptr<luSwfShape> CLineList::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    return FilledPolygon(GetPoints(), *this);
}

std::shared_ptr<luSwfShape> CQStrip::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    // The two rails of the strip as one closed loop: even points forward, odd ones back.
    const CBezierPointVector& strip = GetPoints();
    const size_t n = strip.size();
    const size_t forward = (n + 1) / 2;
    return FilledPolygon(
        n,
        [&strip, n, forward](size_t i) {
            const BezierPoint& p = *strip[i < forward ? 2 * i : 2 * (n - 1 - i) + 1];
            return Twips(p.p2.x, p.p2.y);
        },
        *this);
}

std::shared_ptr<luSwfShape> CLineStrip::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    return CreateThickLineModel();
}

std::shared_ptr<luSwfShape> CBezierStrip::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    return CreateThickLineModel();
}

std::shared_ptr<luSwfShape> COval::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    const int rx = PixelsToTwips(m_radii.x), ry = PixelsToTwips(m_radii.y);
    auto oval = std::make_shared<luSwfOval>(-rx, -ry, rx, ry);
    SetSwfModelFill(*oval);
    return oval;
}

// ---- letters ----

std::shared_ptr<luSwfShape> CLetter::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    const wxChar c = static_cast<wxChar>(GetChar());
    std::shared_ptr<luSwfFont> font =
        publisher ? publisher->CreateFont(m_faceName, c, m_pixelSize, m_bold, m_italic, false)
                  : std::make_shared<luSwfFont>(m_faceName, m_pixelSize, m_bold, m_italic, false);
    font->AddFontGlyph(c);
    auto text = std::make_shared<luSwfText>(wxString(c), font);
    text->SetSolidFill(GetSolidColour().GetFSColor());
    return text;
}

std::shared_ptr<luSwfShape> CDynamicText::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    std::shared_ptr<luSwfFont> font =
        publisher ? publisher->CreateFont(GetFaceName(), 0, GetPixelSize(), IsBold(), IsItalic(), true)
                  : std::make_shared<luSwfFont>(GetFaceName(), GetPixelSize(), IsBold(), IsItalic(), true);
    auto field =
        std::make_shared<luSwfDynamicText>(0, 0, PixelsToTwips(m_size.first), PixelsToTwips(m_size.second), font);
    field->SetVariable(m_variableName);
    field->SetSolidFill(GetSolidColour().GetFSColor());
    field->boundWidth = m_baseSize.first;
    field->boundHeight = m_baseSize.second;
    return field;
}

// ---- pictures, symbols, video ----

namespace {

// The placement's alpha is the shape's solid colour's.
void PlaceWithAlpha(CBasicShape& shape, const std::shared_ptr<CShapeModify>& modify)
{
    shape.CBasicShape::GetModifyShape(modify);
    modify->alpha = shape.GetSolidColour().GetA();
}

}  // namespace

std::shared_ptr<luSwfShape> CImage::CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root)
{
    if (!m_image.IsOk())
        return nullptr;
    return std::make_shared<luSwfBitmap>(0, 0, PixelsToTwips(m_image.GetWidth()), PixelsToTwips(m_image.GetHeight()),
                                         m_image, JpegQuality(root), false);
}

void CImage::GetModifyShape(const std::shared_ptr<CShapeModify>& modify)
{
    PlaceWithAlpha(*this, modify);
    if (const auto bitmap = std::dynamic_pointer_cast<luSwfBitmap>(modify->shape)) {
        const float* m = modify->matrix;
        const luwx::geom::CMatrixFactor factor(C2DMatrix(m[0], m[1], m[2], m[3], m[4], m[5]));
        bitmap->SetMaxSize(std::fabs(static_cast<float>(factor.scaleX)), std::fabs(static_cast<float>(factor.scaleY)));
    }
}

std::shared_ptr<luSwfShape> CTileImage::CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root)
{
    if (!m_image.IsOk())
        return nullptr;
    return std::make_shared<luSwfBitmap>(0, 0, PixelsToTwips(m_size.first), PixelsToTwips(m_size.second), m_image,
                                         JpegQuality(root), true);
}

void CTileImage::GetModifyShape(const std::shared_ptr<CShapeModify>& modify)
{
    PlaceWithAlpha(*this, modify);
}

std::shared_ptr<luSwfShape> CVideo::CreateSWFModel(const std::shared_ptr<CLuDocRoot>&)
{
    // The video's own item: inside a group the primitive names the group.
    const auto& item = m_video;
    if (!item || !item->GetData() || item->GetDataSize() <= 0)
        return nullptr;
    const CSizeF base = item->GetOrgSize();
    return std::make_shared<luSwfVideo>(PixelsToTwips(base.x), PixelsToTwips(base.y), item->GetData(),
                                        static_cast<unsigned long>(item->GetDataSize()));
}

void CVideo::GetModifyShape(const std::shared_ptr<CShapeModify>& modify)
{
    PlaceWithAlpha(*this, modify);
}

// Clips and drawing pads become sprites: the size is the icon's in twips (0 x 0 without an
// icon); the pages are published into a nested movie the first time the sprite is written.
namespace {
template <class TWriter>
std::shared_ptr<luSwfShape> CreateSymbolSprite(const wxImage& icon, const std::shared_ptr<CLuDocRoot>& root,
                                               std::shared_ptr<CLuPageOwner> pages)
{
    if (!pages)
        return nullptr;
    const int width = icon.IsOk() ? icon.GetWidth() * 20 : 0;
    const int height = icon.IsOk() ? icon.GetHeight() * 20 : 0;
    return std::make_shared<TWriter>(width, height, root, std::move(pages));
}
}  // namespace

std::shared_ptr<luSwfShape> CMovieClip::CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root)
{
    return CreateSymbolSprite<luSwfMovieClip>(GetImage(), root, GetMovieClip());
}

void CMovieClip::GetModifyShape(const std::shared_ptr<CShapeModify>& modify)
{
    PlaceWithAlpha(*this, modify);
}

std::shared_ptr<luSwfShape> CDrawingPad::CreateSWFModel(const std::shared_ptr<CLuDocRoot>& root)
{
    return CreateSymbolSprite<luSwfDrawingPad>(GetImage(), root, GetDrawingPad());
}

void CDrawingPad::GetModifyShape(const std::shared_ptr<CShapeModify>& modify)
{
    PlaceWithAlpha(*this, modify);
}

}  // namespace NImageBuilder
