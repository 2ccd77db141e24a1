// The shape base with its fills, the rectangle, the oval and the no-shape object.

#include "swfwriters/SwfShape.h"

#include "swfwriters/SwfMovie.h"

#include "swfkit/DefineBits.h"
#include "toolbox/Cast.h"

#include <algorithm>
#include <cmath>

using namespace NSwfKit;
using lulib::cast::nearest_cast;

// Turns a stored fill and bounds into shape definitions and their placements. The fill setters
// only record what is wanted; WriteDefine calls FillShapeHeader for the style, which also appends
// a waiting picture, then passes its edges to AppendDefineShape, which assigns the character id
// and marks the definition written. DefineAndPlace runs that step before the placement, which
// needs the id. A definition marked as written is not written again until the flag is cleared. The
// constructor takes any two opposite corners.
luSwfShape::luSwfShape(int x1, int y1, int x2, int y2)
{
    SetBounds(x1, y1, x2, y2);
}

luSwfShape& luSwfShape::SetDepth(uint16_t depth)
{
    luSwfObject::SetDepth(depth);
    return *this;
}

bool luSwfShape::HasColorTransform() const
{
    // An alpha outside 0 to 255 means that none is set, and CreatePlacement then leaves the colour
    // transform at its default.
    return m_alpha >= 0 && m_alpha <= 255;
}

void luSwfShape::CreateColorTransform(SColorTransform& transform) const
{
    // Valid only after HasColorTransform has returned true: 255 gives 1.0, 51 gives 0.2.
    transform.alphaMult = m_alpha / 255.0;
}

void luSwfShape::SetBounds(int x1, int y1, int x2, int y2)
{
    // Sorting the corners keeps width and height from going negative: (100, 50) and (20, 80) give
    // x from 20 to 100 and y from 50 to 80.
    m_bounds = SRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

SMatrix luSwfShape::MatrixFromRows(const float matrix[9])
{
    // The array is read row by row: elements 0 to 2 give the new x, 3 to 5 the new y, and the last
    // row is not used. The translations are rounded to whole twips, while scale and skew keep
    // their fractions.
    SMatrix m;
    m.scaleX = matrix[0];
    m.rotateSkew1 = matrix[1];
    m.translateX = nearest_cast<int32_t>(matrix[2]);
    m.rotateSkew0 = matrix[3];
    m.scaleY = matrix[4];
    m.translateY = nearest_cast<int32_t>(matrix[5]);
    return m;
}

void luSwfShape::SetMatrix(const float matrix[9])
{
    m_matrix = MatrixFromRows(matrix);
}

void luSwfShape::SetBlur(const CBlur& blur)
{
    // The values are kept even when the blur is disabled; m_hasBlur alone decides whether
    // AddPlaceObject uses them.
    m_hasBlur = blur.enabled;
    m_blur = blur;
}

bool luSwfShape::SetSolidFill(const SColor& colour)
{
    // An unchanged colour keeps the written definition, so the character can be reused. A new
    // colour clears the flag, and the next WriteDefine makes a new character with its own id.
    if (colour == m_fillColour)
        return false;
    m_fillColour = colour;
    m_definitionWritten = false;
    return true;
}

// The end points are in pixels, at 20 twips each. From (0, 0) to (100, 0) the scale is 100 * 20 /
// 32768, about 0.061, which shrinks the gradient square to 2000 twips, the 100 pixels wanted.
void luSwfShape::SetLinearFill(std::vector<SGradientRecord> records, double x1, double y1, double x2, double y2)
{
    m_fillType = kFillLinear;
    m_gradient = std::move(records);
    // The gradient square runs from -16384 to 16384 twips: 32768 twips onto the length.
    const double s = std::hypot(x2 - x1, y2 - y1) * (20.0 / 32768.0);
    const double angle = std::atan2(y2 - y1, x2 - x1);
    m_gradientMatrix = SMatrix{};
    m_gradientMatrix.scaleX = m_gradientMatrix.scaleY = s * std::cos(angle);
    m_gradientMatrix.rotateSkew0 = s * std::sin(angle);
    m_gradientMatrix.rotateSkew1 = -s * std::sin(angle);
    // The square is centred on its own origin, so it moves to the midpoint of the line. Half the
    // sum times 20 is the sum times 10: for x from 0 to 100 that is 1000 twips, or 50 pixels.
    m_gradientMatrix.translateX = nearest_cast<int32_t>((x1 + x2) * 10);
    m_gradientMatrix.translateY = nearest_cast<int32_t>((y1 + y2) * 10);
}

void luSwfShape::SetRadialFill(std::vector<SGradientRecord> records, double cx, double cy, double radius)
{
    m_fillType = kFillRadial;
    m_gradient = std::move(records);
    // The radius of the gradient square is 16384 twips.
    m_gradientMatrix = SMatrix{};
    // A radius of 50 pixels gives 50 * 20 / 16384, about 0.061, which brings the 16384 twips down
    // to 1000.
    m_gradientMatrix.scaleX = m_gradientMatrix.scaleY = radius * (20.0 / 16384.0);
    m_gradientMatrix.translateX = nearest_cast<int32_t>(cx * 20);
    m_gradientMatrix.translateY = nearest_cast<int32_t>(cy * 20);
}

int luSwfShape::SetBitmapFillJpeg(int imageId, int width, int height, std::vector<uint8_t> jpeg,
                                  std::optional<std::vector<uint8_t>> compressedAlpha, bool repeat)
{
    // The shape has to be defined again to refer to the new picture.
    m_definitionWritten = false;
    m_fillType = repeat ? kFillRepeatingBitmap : kFillClippedBitmap;
    // At least 1, because FillShapeHeader divides by these sizes to stretch the picture.
    m_bitmapWidth = std::max(width, 1);
    m_bitmapHeight = std::max(height, 1);
    m_imageId = imageId;
    // Only the JPEG3 record has room for a separate alpha channel. Either record waits in
    // m_imageDefinition until FillShapeHeader appends it.
    if (compressedAlpha)
        m_imageDefinition = std::make_shared<CDefineBitsJPEG3>(imageId, std::move(jpeg), std::move(*compressedAlpha));
    else
        m_imageDefinition = std::make_shared<CDefineBitsJPEG2>(imageId, std::move(jpeg));
    return imageId;
}

void ThinGradientRecords(std::vector<SGradientRecord>& records, size_t maxCount)
{
    // Two records are the least that keep both ends, and a count of 1 would divide by zero below.
    maxCount = std::max<size_t>(maxCount, 2);
    if (records.size() <= maxCount)
        return;
    // Record i of the result is the one nearest to i / (maxCount − 1) of the way along.
    std::vector<SGradientRecord> kept;
    const size_t last = records.size() - 1;
    // Adding half the divisor rounds to the nearest index. Five records thinned to three give (0 +
    // 1) / 2 = 0, (4 + 1) / 2 = 2 and (8 + 1) / 2 = 4, so the first and last always stay.
    for (size_t i = 0; i < maxCount; ++i)
        kept.push_back(records[(i * last + (maxCount - 1) / 2) / (maxCount - 1)]);
    records = std::move(kept);
}

std::optional<SFillStyle> luSwfShape::FillShapeHeader(TSwfRecords& records, const luSwfMovie& movie)
{
    std::optional<SFillStyle> fill = FillShapeHeader(records);
    // Thins the copy inside the fill style; m_gradient keeps its full list for a movie of another
    // version.
    if (fill)
        ThinGradientRecords(fill->gradient, static_cast<size_t>(MaxGradientRecords(movie.GetTopSwfVersion())));
    return fill;
}

std::optional<SFillStyle> luSwfShape::FillShapeHeader(TSwfRecords& records)
{
    switch (m_fillType) {
    case kFillSolid:
        return SFillStyle::Solid(m_fillColour);
    case kFillLinear:
        return SFillStyle::LinearGradient(m_gradientMatrix, m_gradient);
    case kFillRadial:
        return SFillStyle::RadialGradient(m_gradientMatrix, m_gradient);
    case kFillRepeatingBitmap:
    case kFillClippedBitmap: {
        // Without a waiting picture there is nothing to refer to, so the shape is defined without
        // a fill style.
        if (!m_imageDefinition)
            return std::nullopt;
        // The picture must precede the shape in the file, since a character can be used only after
        // its definition. The pointer is handed over, so one SetBitmapFillJpeg appends one
        // picture.
        records.push_back(std::move(m_imageDefinition));
        m_imageDefinition.reset();
        SMatrix matrix;
        // Bitmap fills scale in twips per picture pixel: bounds 4000 twips wide over a picture of
        // 100 pixels give 40, so each picture pixel covers two pixels.
        if (m_fillType == kFillClippedBitmap) {
            // Stretched over the bounds.
            matrix.scaleX = double(m_bounds.xMax - m_bounds.xMin) / m_bitmapWidth;
            matrix.scaleY = double(m_bounds.yMax - m_bounds.yMin) / m_bitmapHeight;
            matrix.translateX = m_bounds.xMin;
            matrix.translateY = m_bounds.yMin;
            return SFillStyle::Bitmap(EFillType::ClippedBitmap, m_imageId, matrix);
        }
        // One picture pixel per pixel, tiled from the shape's origin.
        matrix.scaleX = matrix.scaleY = 20;
        return SFillStyle::Bitmap(EFillType::RepeatingBitmap, m_imageId, matrix);
    }
    default:
        return std::nullopt;
    }
}

namespace {

// A DefineShape3 with the one fill style, or none; the rest of the arguments give its records.
template <class... TRecords>
std::shared_ptr<CDefineShape3> MakeDefinition(int id, const SRect& bounds, const std::optional<SFillStyle>& fill,
                                              TRecords&&... records)
{
    std::vector<SFillStyle> fills;
    if (fill)
        fills.push_back(*fill);
    return std::make_shared<CDefineShape3>(id, bounds, std::move(fills), std::forward<TRecords>(records)...);
}

}  // namespace

void luSwfShape::AppendDefineShape(TSwfRecords& records, luSwfMovie& movie, const std::optional<SFillStyle>& fill,
                                   std::vector<TShapeRecord> shapeRecords)
{
    // Ids come from the outermost movie, so objects inside nested movies share its numbering.
    // Later placements and removals use the id stored here.
    m_characterId = movie.GetTopMovie().GetNewID();
    records.push_back(MakeDefinition(m_characterId, m_bounds, fill, std::move(shapeRecords)));
    m_definitionWritten = true;
}

void luSwfShape::AppendDefineShape(TSwfRecords& records, luSwfMovie& movie, const std::optional<SFillStyle>& fill,
                                   std::shared_ptr<const std::vector<SPathEntry>> path)
{
    m_characterId = movie.GetTopMovie().GetNewID();
    // The path is shared, not copied; luSwfPolygon::Path() copies it before a later edit. The fill
    // goes in twice: in the definition's style list, and as the style that moves inside the path
    // start anew.
    records.push_back(MakeDefinition(m_characterId, m_bounds, fill, std::move(path), fill, fill.has_value()));
    m_definitionWritten = true;
}

void luSwfShape::DefineAndPlace(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    // Must come first: AddPlaceObject writes nothing while a newly placed object has no character
    // id.
    WriteDefine(records, movie, frame);
    if (!m_placedByParent)
        AddPlaceObject(records, movie);
}

namespace {

// A move to (x, y) selecting the fill style 1 on the side given, when there is a fill.
SStyleChange StartAt(int x, int y, bool hasFill, bool fillOnLeft)
{
    SStyleChange start;
    start.moveTo = SStyleChange::SPoint{x, y};
    if (hasFill)
        (fillOnLeft ? start.fillStyle0 : start.fillStyle1) = 1;
    return start;
}

}  // namespace

void luSwfRectangle::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (m_definitionWritten)
        return;
    const std::optional<SFillStyle> fill = FillShapeHeader(records, movie);
    const int w = m_bounds.xMax - m_bounds.xMin;
    const int h = m_bounds.yMax - m_bounds.yMin;
    // The edges run right, down, left and up, which keeps the inside to the right of the pen, the
    // side FillStyle1 fills. They sum to zero, so the outline closes.
    AppendDefineShape(records, movie, fill,
                      {StartAt(m_bounds.xMin, m_bounds.yMin, fill.has_value(), false), SStraightEdge{w, 0},
                       SStraightEdge{0, h}, SStraightEdge{-w, 0}, SStraightEdge{0, -h}});
}

void luSwfRectangle::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);
}

void luSwfOval::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    if (m_definitionWritten)
        return;
    const std::optional<SFillStyle> fill = FillShapeHeader(records, movie);
    const double w = m_bounds.xMax - m_bounds.xMin;
    const double h = m_bounds.yMax - m_bounds.yMin;
    const double a = 0.1465;
    const double b = 0.207;
    // Truncated toward zero, the same on both sides of the oval, so the path closes exactly.
    const auto t = [](double v) { return static_cast<int32_t>(v); };
    // Eight curves share these four lengths, each used as often forwards as backwards. For a width
    // of 1000, aw is 146 and bw is 207, so the first curve goes from x 853 to 853 - 146 - 207 =
    // 500, the middle of the oval.
    const int32_t aw = t(a * w), ah = t(a * h), bw = t(b * w), bh = t(b * h);
    AppendDefineShape(records, movie, fill,
                      {StartAt(t(m_bounds.xMin + 0.8535 * w), t(m_bounds.yMin + 0.8535 * h), fill.has_value(), true),
                       SCurvedEdge{-aw, ah, -bw, 0}, SCurvedEdge{-bw, 0, -aw, -ah}, SCurvedEdge{-aw, -ah, 0, -bh},
                       SCurvedEdge{0, -bh, aw, -ah}, SCurvedEdge{aw, -ah, bw, 0}, SCurvedEdge{bw, 0, aw, ah},
                       SCurvedEdge{aw, ah, 0, bh}, SCurvedEdge{0, bh, -aw, ah}});
}

void luSwfOval::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    DefineAndPlace(records, movie, frame);
}

void luSwfNoShape::WriteDefine(TSwfRecords& records, luSwfMovie& movie, int)
{
    // Checked before an id is taken, so repeated calls use up no further ids.
    if (m_definitionWritten)
        return;
    m_characterId = movie.GetTopMovie().GetNewID();
    records.push_back(m_record);
    m_definitionWritten = true;
}

void luSwfNoShape::AddToObjectList(TSwfRecords& records, luSwfMovie& movie, int frame)
{
    // Only the definition is written: this object gets no placement, whether or not a parent
    // places it.
    WriteDefine(records, movie, frame);
}
