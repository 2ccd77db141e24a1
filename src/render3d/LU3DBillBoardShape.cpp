/*
 * Turns an image into textured quads in the plane z = 0 and answers position and hit questions
 * about the rectangle they form. The tiled CreateFrom cuts the image with CutTile, gives each
 * piece a texture and builds quads on corner points that neighbouring tiles share; the other
 * CreateFrom makes one quad for the whole image. Both record the grid size, and
 * getWorldVertexPosition relies on it, on the row-by-row tile order and on the vertex order within
 * a tile to find the four outer corners. The hit tests, the plane test and the centre position
 * start from those corners.
 */
#include "render3d/LU3DBillBoardShape.h"

#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DVertex.h"
#include "render3d/LUMathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using PointRow = std::vector<std::shared_ptr<wxLU3DVector>>;

// One image pixel is one unit: with left at 10, pixel column 240 lies at x = 250.
std::shared_ptr<wxLU3DVector> Corner(float left, float top, unsigned int x, unsigned int y)
{
    return std::make_shared<wxLU3DVector>(left + static_cast<float>(x), top + static_cast<float>(y), 0.0f, 1.0f);
}

// Takes the point by shared pointer, so that the vertices of adjoining tiles can be built on one
// corner object.
std::shared_ptr<wxLU3DVertex> TexturedVertex(const std::shared_ptr<wxLU3DVector>& point, float u, float t)
{
    auto vertex = std::make_shared<wxLU3DVertex>(point);
    vertex->GetCoordArray().push_back(std::make_shared<wxLU3DVector>(u, t, 0.0f, 1.0f));
    return vertex;
}

std::shared_ptr<wxLU3DTexture> MakeTexture(const wxImage& image, int mag, int min, int addressU, int addressV,
                                           int involution)
{
    auto texture = std::make_shared<wxLU3DTexture>();
    texture->CreateFrom(image);
    texture->SetMagFilterKind(mag)
        .SetMinFilterKind(min)
        .SetAddressUMode(addressU)
        .SetAddressVMode(addressV)
        .SetInvolutonOfTwoKind(involution);
    return texture;
}

// The tW × tH part of the image whose top-left pixel is (x0, y0), pixels outside the image
// repeating its nearest edge pixel. Mask colour and alpha channel go with it.
wxImage CutTile(const wxImage& image, long x0, long y0, int tW, int tH)
{
    const long w = image.GetWidth(), h = image.GetHeight();
    wxImage tile(tW, tH, true);
    if (image.HasMask())
        tile.SetMaskColour(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue());
    const bool alpha = image.HasAlpha();
    // The alpha buffer has to exist before GetAlpha is asked for it below. It needs no initial
    // values, since the loops write every pixel.
    if (alpha)
        tile.SetAlpha();
    const unsigned char* srcRgb = image.GetData();
    const unsigned char* srcAlpha = alpha ? image.GetAlpha() : nullptr;
    unsigned char* rgb = tile.GetData();
    unsigned char* outAlpha = alpha ? tile.GetAlpha() : nullptr;
    // The columns m of the tile whose source column needs no clamping: [inFirst, inEnd).
    const long inFirst = std::clamp(-x0, 0L, static_cast<long>(tW));
    // The lower bound inFirst keeps the run from getting a negative length. For an image 500 wide,
    // a tile 36 wide at x0 = 472 has inFirst = 0 and inEnd = 28: 28 columns are copied as they are
    // and the last 8 repeat column 499.
    const long inEnd = std::clamp(w - x0, inFirst, static_cast<long>(tW));
    for (long k = 0; k < tH; ++k) {
        // Rows above or below the image read its first or last row, so srcRow names an existing
        // row even in the border.
        const long sy = std::clamp(y0 + k, 0L, h - 1);
        const std::size_t srcRow = static_cast<std::size_t>(sy) * static_cast<std::size_t>(w);
        const std::size_t dstRow = static_cast<std::size_t>(k) * static_cast<std::size_t>(tW);
        auto copyPixel = [&](long m) {
            const long sx = std::clamp(x0 + m, 0L, w - 1);
            std::memcpy(rgb + (dstRow + m) * 3, srcRgb + (srcRow + sx) * 3, 3);
            if (alpha)
                outAlpha[dstRow + m] = srcAlpha[srcRow + sx];
        };
        for (long m = 0; m < inFirst; ++m)
            copyPixel(m);
        // Within this range x0 + m is a valid source column, so the stretch goes over as one
        // block; only the border columns outside it pay for clamping pixel by pixel.
        if (inEnd > inFirst) {
            const std::size_t run = static_cast<std::size_t>(inEnd - inFirst);
            const std::size_t from = srcRow + static_cast<std::size_t>(x0 + inFirst);
            std::memcpy(rgb + (dstRow + inFirst) * 3, srcRgb + from * 3, run * 3);
            if (alpha)
                std::memcpy(outAlpha + dstRow + inFirst, srcAlpha + from, run);
        }
        for (long m = inEnd; m < tW; ++m)
            copyPixel(m);
    }
    return tile;
}

}  // namespace

wxLU3DBillBoardShape& wxLU3DBillBoardShape::operator=(const wxLU3DBillBoardShape& other)
{
    if (this == &other)
        return *this;
    wxLU3DShape::operator=(other);
    // The grid counts travel with the base part, because the corner queries compare their product
    // with the number of primitives.
    m_columns = other.m_columns;
    m_rows = other.m_rows;
    return *this;
}

bool wxLU3DBillBoardShape::CreateFrom(const wxImage& image, float left, float top, unsigned int maxWidth,
                                      unsigned int maxHeight, unsigned int border, TEXTURE_FILTER_KIND mag,
                                      TEXTURE_FILTER_KIND min, TEXTURE_ADDRESS_MODE addressU,
                                      TEXTURE_ADDRESS_MODE addressV, TEXTURE_INVOLUTION_OF_TWO involution)
{
    if (!image.IsOk())
        return false;
    // Compared without subtracting: a maximum at or below twice the border leaves no room for
    // image pixels, and unsigned subtraction would wrap into a huge step.
    if (maxWidth <= 2ull * border || maxHeight <= 2ull * border)
        return false;
    const unsigned int g = border;
    const unsigned int w = static_cast<unsigned int>(image.GetWidth());
    const unsigned int h = static_cast<unsigned int>(image.GetHeight());
    // The step from tile to tile counts image pixels without the borders: a maximum of 256 with a
    // border of 8 gives 240.
    unsigned int sw = maxWidth - 2 * g;
    unsigned int sh = maxHeight - 2 * g;
    // Divided as double so that a partial last tile is counted: 500 / 240 is about 2.08 and gives
    // 3 columns, where integer division would give 2 and lose the last 20 pixels.
    const unsigned int columns = static_cast<unsigned int>(std::ceil(static_cast<double>(w) / sw));
    const unsigned int rows = static_cast<unsigned int>(std::ceil(static_cast<double>(h) / sh));
    sw = std::min(w, sw);
    sh = std::min(h, sh);

    // Tiles are gathered here and join the shape only when the whole grid is built.
    PrimitiveArray tiles;
    PointRow upper, lower;
    for (unsigned int r = 0; r < rows; ++r) {
        // The last row takes what is left: a height of 300 with a step of 240 makes rows of 240
        // and 60. Columns follow the same rule.
        const unsigned int th = r + 1 == rows ? h - sh * r : sh;
        const unsigned int tH = th + 2 * g;
        const unsigned int rowTop = sh * r;
        const unsigned int rowBottom = rowTop + th;
        // The bottom corners of the row above become the top corners of this one. The pointers are
        // copied, not the points, so no gap can open between the rows.
        if (r != 0) {
            upper = lower;
            lower.clear();
        }
        for (unsigned int c = 0; c < columns; ++c) {
            const unsigned int tw = c + 1 == columns ? w - sw * c : sw;
            const unsigned int tW = tw + 2 * g;
            const unsigned int x0 = sw * c;
            // The first column also adds the left edge, so each point row ends up with columns + 1
            // entries and tile c stands between entries c and c + 1.
            if (c == 0) {
                if (r == 0)
                    upper.push_back(Corner(left, top, 0, 0));
                lower.push_back(Corner(left, top, 0, rowBottom));
            }
            if (r == 0)
                upper.push_back(Corner(left, top, x0 + tw, 0));
            lower.push_back(Corner(left, top, x0 + tw, rowBottom));

            // Converted to long before the border is subtracted: the first tile starts at -g,
            // which unsigned arithmetic would wrap to a huge number.
            const wxImage tile =
                CutTile(image, static_cast<long>(x0) - static_cast<long>(g),
                        static_cast<long>(rowTop) - static_cast<long>(g), static_cast<int>(tW), static_cast<int>(tH));
            auto texture = MakeTexture(tile, mag, min, addressU, addressV, involution);
            // The tile is taken to fill rW by rH of its texture, measured from the left and from
            // the top (t = 1). The margins uM and vM then step over the border: with both rates 1,
            // a 256 tile and a border of 8, they are 0.03125, and the quad shows 0.03125 to
            // 0.96875 in each direction.
            const float rW = texture->GetWidthCorrectRateForInvolutionOfTwo();
            const float rH = texture->GetHeightCorrectRateForInvolutionOfTwo();
            const float uM = rW * static_cast<float>(g) / static_cast<float>(tW);
            const float vM = static_cast<float>(g) * rH / static_cast<float>(tH);

            auto quad = std::make_shared<wxLU3DPolygonPrimitive>(this);
            quad->GetTextureArray().push_back(texture);
            quad->GetVertexArray() = {
                TexturedVertex(upper[c], uM, 1.0f - vM), TexturedVertex(upper[c + 1], rW - uM, 1.0f - vM),
                TexturedVertex(lower[c + 1], rW - uM, 1.0f - rH + vM), TexturedVertex(lower[c], uM, 1.0f - rH + vM)};
            tiles.push_back(quad);
        }
    }
    // Appended behind whatever primitives the shape already has. With earlier ones still there the
    // count no longer equals the grid, and getWorldVertexPosition answers false.
    GetPrimitiveArray().insert(GetPrimitiveArray().end(), tiles.begin(), tiles.end());
    m_columns = columns;
    m_rows = rows;
    return true;
}

bool wxLU3DBillBoardShape::CreateFrom(const wxImage& image, float width, float height, float left, float top,
                                      bool fitWidth, bool fitHeight, TEXTURE_FILTER_KIND mag, TEXTURE_FILTER_KIND min,
                                      TEXTURE_ADDRESS_MODE addressU, TEXTURE_ADDRESS_MODE addressV)
{
    if (!image.IsOk())
        return false;
    // Scaling makes the image fill the whole texture, so 1.0 is exactly one image and repeats join
    // without an unused strip.
    auto texture = MakeTexture(image, mag, min, addressU, addressV, wxLU3DTexture::INVOLUTION_SCALE);
    const float iw = static_cast<float>(image.GetWidth());
    const float ih = static_cast<float>(image.GetHeight());
    // Unfitted, the image's top row lies at the quad's top: the repeat starts there.
    float offset = 0.0f;
    if (!fitHeight) {
        const long whole = static_cast<long>(height);
        const long imageHeight = static_cast<long>(ih);
        // Shifts the coordinates so that t is a whole number at the quad's top. For a height of
        // 250 and an image 100 high the remainder is 50 and the offset -0.5; t then runs from 2.0
        // at the top to -0.5 at the bottom, two and a half images.
        offset = -static_cast<float>(whole % imageHeight) / ih;
    }
    const float t = fitHeight ? 1.0f : height / ih + offset;
    // No offset is needed across, as u starts at 0 on the left edge where the image's first column
    // belongs.
    const float u = fitWidth ? 1.0f : width / iw;
    auto point = [](float x, float y) { return std::make_shared<wxLU3DVector>(x, y, 0.0f, 1.0f); };

    auto quad = std::make_shared<wxLU3DPolygonPrimitive>(this);
    quad->GetTextureArray().push_back(texture);
    quad->GetVertexArray() = {TexturedVertex(point(left, top), 0.0f, t), TexturedVertex(point(left + width, top), u, t),
                              TexturedVertex(point(left + width, top + height), u, offset),
                              TexturedVertex(point(left, top + height), 0.0f, offset)};
    GetPrimitiveArray().push_back(quad);
    // One quad is a grid of one tile, so that the corner queries work on it.
    m_columns = 1;
    m_rows = 1;
    return true;
}

bool wxLU3DBillBoardShape::getWorldVertexPosition(wxLU3DVector& c0, wxLU3DVector& c1, wxLU3DVector& c2,
                                                  wxLU3DVector& c3)
{
    const wxLU3DModel* model = GetControledModel();
    const PrimitiveArray& tiles = GetPrimitiveArray();
    // Multiplied in 64 bits so that large counts set by hand cannot wrap round to a matching
    // number. Refusing an empty grid also protects the m_columns - 1 and m_rows - 1 below.
    const unsigned long long grid = static_cast<unsigned long long>(m_columns) * m_rows;
    if (!model || grid == 0 || tiles.size() != grid)
        return false;
    // Copies the position out, so that the transform further down moves the copies and leaves the
    // tiles' own points alone.
    auto corner = [&](std::size_t tile, std::size_t vertex, wxLU3DVector& out) {
        const auto& vertices = tiles[tile]->GetVertexArray();
        if (vertex >= vertices.size())
            return false;
        out = vertices[vertex]->Position();
        return true;
    };
    wxLU3DVector p[4];
    // Vertices 0 to 3 are a tile's top-left, top-right, bottom-right and bottom-left. In a grid of
    // 3 columns and 2 rows the outer corners come from tiles 0, 2, 5 and 3.
    if (!corner(0, 0, p[0]) || !corner(m_columns - 1, 1, p[1]) || !corner(tiles.size() - 1, 2, p[2]) ||
        !corner(static_cast<std::size_t>(m_columns) * (m_rows - 1), 3, p[3]))
        return false;
    const wxLU3DMatrix& world = model->GetWorldMatrix();
    // An identity matrix would change nothing, so the four products are spared.
    if (world != wxLU3DMatrix())
        for (auto& v : p)
            v = world * v;
    c0 = p[0];
    c1 = p[1];
    c2 = p[2];
    c3 = p[3];
    return true;
}

bool wxLU3DBillBoardShape::HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                                   wxLU3DPrimitive*& primitive)
{
    wxLU3DVector c0, c1, c2, c3;
    getWorldVertexPosition(c0, c1, c2, c3);
    // When c0, c1 and c2 lie on one line or coincide, they span no area and have no normal to
    // build a plane from.
    if (((c1 - c0) ^ (c2 - c0)).GetLength2() == 0.0f)
        return false;
    wxLU3DVector normal;
    wxLUMathUtil::GetNormalFrom3Vertex(c0, c1, c2, normal);
    wxLU3DVector p;
    if (!wxLUMathUtil::GetIntersectionFromPlaneAndLine(c0, normal, origin, direction, p))
        return false;
    // The plane has no edges; this test limits the hit to the rectangle. point and primitive are
    // written only after it, so a miss leaves the caller's values alone.
    if (!wxLUMathUtil::IsPointWithinQuad(p, c0, c1, c2, c3))
        return false;
    point = p;
    // A plain pointer that the shape still owns: it is good only as long as the primitive exists.
    primitive = GetPrimitiveArray().empty() ? nullptr : GetPrimitiveArray().front().get();
    return true;
}

// The given quad has to be in scene coordinates, as the shape's own corners are.
bool wxLU3DBillBoardShape::HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                           const wxLU3DVector& q3)
{
    wxLU3DVector c0, c1, c2, c3;
    getWorldVertexPosition(c0, c1, c2, c3);
    return wxLUMathUtil::IsHitQuadAndQuad(q0, q1, q2, q3, c0, c1, c2, c3);
}

bool wxLU3DBillBoardShape::IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all)
{
    wxLU3DVector c[4];
    getWorldVertexPosition(c[0], c[1], c[2], c[3]);
    bool every = true, some = false;
    for (const auto& corner : c) {
        // A corner exactly on the plane gives 0 and counts as outside. Four corners are enough,
        // because a flat rectangle cannot reach across a plane without one of its corners doing
        // so. With two corners on each side, the answer is false for all and true otherwise.
        const bool inside = wxLUMathUtil::GetPlaneAndPointSideJudge(p0, n, corner) > 0;
        every = every && inside;
        some = some || inside;
    }
    return all ? every : some;
}

wxLU3DVector wxLU3DBillBoardShape::GetShapePosition(bool first)
{
    if (first) {
        // The first tile's first corner, placed by this shape's own model: shapes that share
        // their tiles (wxLU3DTextBillBoardShape::ShareText) each stand where their model is,
        // whatever shape the tiles answer to.
        const SHAPE_STENCIL_KIND kind = GetStencilKind();
        const wxLU3DModel* model = GetControledModel();
        const PrimitiveArray& tiles = GetPrimitiveArray();
        // Unlike the centre below, this needs no matching grid, only one tile with one vertex;
        // failing that, the base class answers.
        if (kind == STENCIL_MASK_CLEAR || kind == STENCIL_MERGED_MASK_CLEAR || !model || tiles.empty() ||
            tiles.front()->GetVertexArray().empty())
            return wxLU3DShape::GetShapePosition(true);
        const wxLU3DVector& corner = tiles.front()->GetVertexArray().front()->Position();
        const wxLU3DMatrix& world = model->GetWorldMatrix();
        return world.IsIdentity() ? corner : world * corner;
    }
    wxLU3DVector c0, c1, c2, c3;
    getWorldVertexPosition(c0, c1, c2, c3);
    // The mean of the corners is the rectangle's middle: a picture of 100 × 60 at (0, 0) under an
    // identity matrix gives x = 50 and y = 30.
    return (c0 + c1 + c2 + c3) / 4.0f;
}
