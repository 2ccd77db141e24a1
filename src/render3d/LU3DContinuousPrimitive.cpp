/*
 * Draws a whole vertex list between one glBegin and glEnd and tests it against pick lines and
 * quads. The drawing loop is shared: a derived class opens its OpenGL mode in
 * callGLPrimitiveCommand and names the colour-carrying vertices in isGLFlatUsedVertex. The line
 * width must be stored before that opening call, since a line strip reads it there. Hit tests
 * branch on the model's line settings and otherwise walk the vertices as triangles in scene
 * coordinates.
 */
#include "render3d/LU3DContinuousPrimitive.h"

#include "render3d/LU3DGLImmediate.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DShape.h"
#include "render3d/LUMathUtil.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// A point in the vertices' own x and y, kept in double; z plays no part in the thick-line
// geometry.
struct SPoint {
    double x;
    double y;
};

// The four corners beside the two ends of one segment of a thick line: A and B beside the
// start, C and D beside the end, A and C on one side, B and D on the other.
struct SCorners {
    SPoint a, b, c, d;
};

// Short: within -1..1 once truncated toward zero.
bool IsShort(double v)
{
    // Lengths below 2 count as short: 1.9 truncates to 1 and passes, 2.0 does not.
    return std::fabs(std::trunc(v)) <= 1.0;
}

SPoint Plus(SPoint p, SPoint o)
{
    return {p.x + o.x, p.y + o.y};
}
SPoint Minus(SPoint p, SPoint o)
{
    return {p.x - o.x, p.y - o.y};
}

// Finds an offset o across the segment and adds it to and subtracts it from both ends. Only
// segments long in both directions take the slanted formula. The others get an axis-aligned
// offset, which avoids dividing by a dy near zero; two coincident points also end there, in the
// last branch, with finite corners.
SCorners SegmentCorners(SPoint p0, SPoint p1, double thickness)
{
    const double half = thickness / 2.0;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    SPoint o;
    bool flip = false;
    if (!IsShort(dx) && !IsShort(dy)) {
        // At right angles to the segment, of length half.
        const double g = -dx / dy;
        // The offset (ox, g * ox) has length ox * sqrt(g * g + 1), which must equal half. For a
        // segment of (3, 4) and thickness 10, g is -0.75, ox is sqrt(25 / 1.5625) = 4 and the
        // offset is (4, -3), of length 5.
        const double ox = std::sqrt(thickness * (thickness * 0.25) / (g * g + 1.0));
        o = {ox, g * ox};
        // ox is positive, so the offset points down when dx and dy share a sign and up otherwise.
        // Swapping the sides in the second case gives A and C the lower y on every slanted
        // segment.
        flip = !((dx >= 0 && dy >= 0) || (dx <= 0 && dy <= 0));
    } else if (!IsShort(dx)) {
        o = {0.0, dx >= 0 ? half : -half};
    } else {
        o = {dy >= 0 ? -half : half, 0.0};
    }
    if (flip)
        return {Minus(p0, o), Plus(p0, o), Minus(p1, o), Plus(p1, o)};
    return {Plus(p0, o), Minus(p0, o), Plus(p1, o), Minus(p1, o)};
}

// Thick-line corners lie at z = 0, whatever z the line's vertices have.
void Corner(SPoint p)
{
    lu3dgl::Vertex3f(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
}

// The triangle a, b, c crossed by the line; the crossing goes to point.
bool LineHitsTriangle(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c, const wxLU3DVector& origin,
                      const wxLU3DVector& direction, wxLU3DVector& point)
{
    wxLU3DVector normal;
    wxLUMathUtil::GetNormalFrom3Vertex(a, b, c, normal);
    // The crossing is kept apart until both tests pass, so a miss leaves the caller's point as it
    // was.
    wxLU3DVector crossing;
    if (!wxLUMathUtil::GetIntersectionFromPlaneAndLine(a, normal, origin, direction, crossing) ||
        !wxLUMathUtil::IsPointWithinTriangle(crossing, a, b, c))
        return false;
    point = crossing;
    return true;
}

// The corner triangles of a rectangle p, q, r, s, in the order the free-line tests take them.
const int kRectTriangles[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};

}  // namespace

// This and the assignments below only forward to their base, so the chain ends in wxLU3DPrimitive
// and m_lineWidth is not copied.
wxLU3DContinuousPrimitive& wxLU3DContinuousPrimitive::operator=(const wxLU3DContinuousPrimitive& other)
{
    wxLU3DPrimitive::operator=(other);
    return *this;
}

wxLU3DStripPrimitive& wxLU3DStripPrimitive::operator=(const wxLU3DStripPrimitive& other)
{
    wxLU3DContinuousPrimitive::operator=(other);
    return *this;
}

wxLU3DTriangleStripPrimitive& wxLU3DTriangleStripPrimitive::operator=(const wxLU3DTriangleStripPrimitive& other)
{
    wxLU3DStripPrimitive::operator=(other);
    return *this;
}

wxLU3DQuadStripPrimitive& wxLU3DQuadStripPrimitive::operator=(const wxLU3DQuadStripPrimitive& other)
{
    wxLU3DStripPrimitive::operator=(other);
    return *this;
}

wxLU3DLineStripPrimitive& wxLU3DLineStripPrimitive::operator=(const wxLU3DLineStripPrimitive& other)
{
    wxLU3DStripPrimitive::operator=(other);
    return *this;
}

unsigned int wxLU3DTriangleStripPrimitive::GetFilledMode() const
{
    return GL_TRIANGLE_STRIP;
}

void wxLU3DTriangleStripPrimitive::callGLPrimitiveCommand()
{
    glBegin(GL_TRIANGLE_STRIP);
}

unsigned int wxLU3DQuadStripPrimitive::GetFilledMode() const
{
    return GL_QUAD_STRIP;
}

void wxLU3DQuadStripPrimitive::callGLPrimitiveCommand()
{
    glBegin(GL_QUAD_STRIP);
}

void wxLU3DLineStripPrimitive::callGLPrimitiveCommand()
{
    // OpenGL rejects glLineWidth between glBegin and glEnd, so it has to come first.
    glLineWidth(m_lineWidth);
    glBegin(GL_LINE_STRIP);
}

unsigned int wxLU3DTriangleFanPrimitive::GetFilledMode() const
{
    return GL_TRIANGLE_FAN;
}

void wxLU3DTriangleFanPrimitive::callGLPrimitiveCommand()
{
    glBegin(GL_TRIANGLE_FAN);
}

// Each four vertices make one filled quad, so m_lineWidth has no effect on how this primitive
// looks.
void wxLU3DLineListPrimitive::callGLPrimitiveCommand()
{
    glBegin(GL_QUADS);
}

const wxLU3DModel* wxLU3DContinuousPrimitive::ControledModel() const
{
    const wxLU3DShape* shape = GetControledShape();
    return shape ? shape->GetControledModel() : nullptr;
}

// Sends the vertices in order, each preceded by the attributes it needs, because OpenGL gives a
// vertex the colour, normal and texture coordinate current at the time of the vertex call.
void wxLU3DContinuousPrimitive::DrawForGL(const wxLU3DMatrix& colourMatrix)
{
    if (!GetControledShape())
        return;
    const wxLU3DModel* model = ControledModel();
    const bool freeLine = model && model->IsFreeLine();
    if (freeLine) {
        // A scale of zero or less counts as 1: thickness 4 gives width 8 at scale 2, but 4 at
        // scale 0.
        const float scale = model->GetLineScale();
        m_lineWidth = model->GetLineThickness() * (scale > 0.0f ? scale : 1.0f);
    }

    const bool smooth = IsSmoothShaded();
    const bool unlit = IsUnlit();
    lu3dgl::ApplySwitches();
    callGLPrimitiveCommand();
    const VertexArray& vertices = GetVertexArray();
    CColourSender colours(colourMatrix);
    // No face takes its colour from the vertices before the first face-completing one: they
    // take that one's colour, as smooth shading of a one-coloured primitive needs.
    if (!smooth && unlit)
        for (unsigned long i = 0; i < vertices.size(); ++i)
            if (isGLFlatUsedVertex(i)) {
                // When vertex 0 itself sets a colour, as in a line strip, the loop below sends it
                // in time. A triangle strip has its first such vertex at index 2, so that colour
                // goes out here ahead of vertices 0 and 1.
                if (i > 0)
                    colours.Send(*vertices[i]->GetColor());
                break;
            }
    for (unsigned long i = 0; i < vertices.size(); ++i) {
        const wxLU3DVertex& vertex = *vertices[i];
        // Smooth shading needs a colour or a normal at each vertex; flat shading without lighting
        // sends a colour only where a face is completed. Flat shading with lighting sends neither
        // in this loop.
        if (smooth) {
            if (unlit)
                colours.Send(*vertex.GetColor());
            else
                glNormal3fv(vertex.GetNormal()->GetPointer());
        } else if (unlit && isGLFlatUsedVertex(i)) {
            colours.Send(*vertex.GetColor());
        }
        // Only the first texture coordinate is used, with its vertical axis turned over: y = 0.25
        // is sent as 0.75.
        const auto& coords = vertex.GetCoordArray();
        if (!coords.empty())
            lu3dgl::TexCoord2f(coords.front()->X(), 1.0f - coords.front()->Y());
        lu3dgl::Vertex3fv(vertex.Position().GetPointer());
    }
    // The scaled width decides whether quads are needed, but they get the unscaled thickness
    // because their corners are built in the vertices' own coordinates. Two vertices are the least
    // that give a segment.
    if (freeLine && m_lineWidth > ThickLineWidth && vertices.size() >= 2)
        DrawThickLine(colourMatrix, model->GetLineThickness());
    // Closes the primitive opened above or, after a thick line, the last quad block that
    // DrawThickLine leaves open.
    glEnd();
}

// Compares the face-completing vertices exactly, component by component. In a quad strip of six
// vertices only 2 and 4 count. Without such a vertex the answer is false.
bool wxLU3DContinuousPrimitive::HasOneFlatColour() const
{
    const VertexArray& vertices = GetVertexArray();
    const wxLU3DColor* first = nullptr;
    for (unsigned long i = 0; i < vertices.size(); ++i) {
        if (!isGLFlatUsedVertex(i))
            continue;
        const wxLU3DColor* colour = vertices[i]->GetColor();
        if (!first)
            first = colour;
        else if (!(colour->X() == first->X() && colour->Y() == first->Y() && colour->Z() == first->Z() &&
                   colour->W() == first->W()))
            return false;
    }
    return first != nullptr;
}

// Must be called with an OpenGL primitive open and at least two vertices. It ends that primitive,
// draws its own blocks and leaves the last one open for the caller's glEnd. The whole band takes
// the first vertex's colour.
void wxLU3DContinuousPrimitive::DrawThickLine(const wxLU3DMatrix& colourMatrix, double thickness)
{
    const VertexArray& vertices = GetVertexArray();
    glColor4fv((colourMatrix * *vertices.front()->GetColor()).GetPointer());
    std::vector<SCorners> segments;
    for (std::size_t j = 0; j + 1 < vertices.size(); ++j) {
        const wxLU3DVector& p0 = vertices[j]->Position();
        const wxLU3DVector& p1 = vertices[j + 1]->Position();
        segments.push_back(SegmentCorners({p0.X(), p0.Y()}, {p1.X(), p1.Y()}, thickness));
    }
    const std::size_t count = segments.size();

    glEnd();
    glBegin(GL_QUADS);
    // Adding to j rather than subtracting from count keeps the unsigned test from wrapping on
    // short lines. Five segments give j = 1 and 2; fewer than four give no quads here.
    for (std::size_t j = 1; j + 3 <= count; ++j) {
        Corner(segments[j].c);
        Corner(segments[j + 1].a);
        Corner(segments[j].d);
        Corner(segments[j + 1].b);
    }
    glEnd();
    glBegin(GL_QUAD_STRIP);
    // In a quad strip each further pair of vertices closes a quad with the pair before. So a, b,
    // c, d fill the segment, and c, d with the next a, b fill the joint: three segments give five
    // quads.
    for (const SCorners& s : segments) {
        Corner(s.a);
        Corner(s.b);
        Corner(s.c);
        Corner(s.d);
    }
    glEnd();
    glBegin(GL_QUADS);
    // Separate quads need their corners in order round the outline, hence d before c, unlike the
    // strip above. With a single segment, front and back are the same one and it is drawn twice.
    for (const SCorners* s : {&segments.front(), &segments.back()}) {
        Corner(s->a);
        Corner(s->b);
        Corner(s->d);
        Corner(s->c);
    }
}

// Tries the tests from special to general; point is written only on a hit.
bool wxLU3DContinuousPrimitive::HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point)
{
    const wxLU3DModel* model = ControledModel();
    const unsigned long n = GetVertexArray().size();
    if (!model || n < GetVertexNumPerOnePolygon())
        return false;
    const wxLU3DMatrix* world = &model->GetWorldMatrix();
    // A miss of the pick band is not final: the test goes on to the triangles as drawn, which can
    // reach beyond the band when the line is thicker than 5.5.
    if (GetVertexNumPerOnePolygon() == 2 && n == 4 && !model->IsFreeLine() && model->GetLineThickness() < 10.0f &&
        HitTestForStraightLine(origin, direction, point, world, model->GetLineThickness()))
        return true;
    if (model->IsFreeLine())
        return HitTestForFreeLine(origin, direction, point, world, n);

    return AnyTriangle(*world, [&](const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c) {
        return LineHitsTriangle(a, b, c, origin, direction, point);
    });
}

// Follows the same path as HitTest but without the pick band, so a thin straight line is tested at
// its real shape.
bool wxLU3DContinuousPrimitive::HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                                const wxLU3DVector& q3)
{
    const wxLU3DModel* model = ControledModel();
    const unsigned long n = GetVertexArray().size();
    if (!model || n < GetVertexNumPerOnePolygon())
        return false;
    const wxLU3DMatrix* world = &model->GetWorldMatrix();
    if (model->IsFreeLine())
        return HitTestForFreeLineWithQuad(q0, q1, q2, q3, world, n);

    return AnyTriangle(*world, [&](const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c) {
        return wxLUMathUtil::IsHitTriangleAndQuad(a, b, c, q0, q1, q2, q3);
    });
}

template <typename Test>
bool wxLU3DContinuousPrimitive::AnyTriangle(const wxLU3DMatrix& world, Test test) const
{
    const std::vector<wxLU3DVector> v = ScenePositions(world);
    // The class decides the walk, so a primitive with strip order must derive from
    // wxLU3DStripPrimitive.
    const bool strip = dynamic_cast<const wxLU3DStripPrimitive*>(this) != nullptr;
    std::size_t a = 0, b = 1;
    // Five vertices give a strip 0-1-2, 1-2-3, 2-3-4 and a fan 0-1-2, 0-2-3, 0-3-4. With fewer
    // than three the loop does not run and nothing is hit.
    for (std::size_t c = 2; c < v.size(); ++c) {
        if (test(v[a], v[b], v[c]))
            return true;
        if (strip)
            a = b;
        b = c;
    }
    return false;
}

bool wxLU3DContinuousPrimitive::HitTestForStraightLine(const wxLU3DVector& origin, const wxLU3DVector& direction,
                                                       wxLU3DVector& point, const wxLU3DMatrix* world, double thickness)
{
    const VertexArray& vertices = GetVertexArray();
    if (vertices.size() < 4)
        return false;
    const wxLU3DVector v0 = vertices[0]->Position(), v1 = vertices[1]->Position(), v2 = vertices[2]->Position(),
                       v3 = vertices[3]->Position();
    const wxLU3DVector m1 = (v0 + v3) / 2.0f;
    const wxLU3DVector m2 = (v1 + v2) / 2.0f;
    // A thickness near zero would blow up the division below, so under 0.05 the divisor is 1.
    const float t = thickness < 0.05 ? 1.0f : static_cast<float>(thickness);
    auto widen = [t](const wxLU3DVector& v, const wxLU3DVector& m) {
        // Scales each corner's distance from the centre line by 5.5 / t. At thickness 2 a corner 1
        // away moves out to 2.75; at thickness 8 one that is 4 away moves in to 2.75.
        wxLU3DVector p = m + (v - m) * 5.5f / t;
        // With w at 1 the world matrix applies its translation in full, whatever the arithmetic
        // left in w.
        p.W(1.0f);
        return p;
    };
    wxLU3DVector band[4] = {widen(v0, m1), widen(v1, m2), widen(v2, m2), widen(v3, m1)};
    // The widening is already done in model coordinates, so a scale in the world matrix scales the
    // band too.
    if (world && !world->IsIdentity())
        for (auto& p : band)
            p = *world * p;
    // The band is split along the diagonal from corner 0 to corner 2.
    return LineHitsTriangle(band[0], band[1], band[2], origin, direction, point) ||
           LineHitsTriangle(band[0], band[2], band[3], origin, direction, point);
}

std::vector<wxLU3DVector> wxLU3DContinuousPrimitive::FreeLineCorners(const wxLU3DMatrix* world,
                                                                     unsigned long count) const
{
    const VertexArray& vertices = GetVertexArray();
    // Keeps a count larger than the vertex list from reading past its end.
    count = std::min<unsigned long>(count, vertices.size());
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (unsigned long i = 0; i < count; ++i) {
        const wxLU3DVector& p = vertices[i]->Position();
        // The first vertex seeds the limits. Starting from the zeros would stretch the rectangle
        // to the origin: x from 10 to 20 would become 0 to 20.
        if (i == 0) {
            minX = maxX = p.X();
            minY = maxY = p.Y();
            continue;
        }
        minX = std::min(minX, p.X());
        maxX = std::max(maxX, p.X());
        minY = std::min(minY, p.Y());
        maxY = std::max(maxY, p.Y());
    }
    std::vector<wxLU3DVector> corners = {wxLU3DVector(minX, minY, 0.0f), wxLU3DVector(maxX, minY, 0.0f),
                                         wxLU3DVector(maxX, maxY, 0.0f), wxLU3DVector(minX, maxY, 0.0f)};
    // The box is taken along the model's axes and only then transformed, so it turns with the
    // model.
    if (world && !world->IsIdentity())
        for (auto& p : corners)
            p = *world * p;
    return corners;
}

bool wxLU3DContinuousPrimitive::HitTestForFreeLine(const wxLU3DVector& origin, const wxLU3DVector& direction,
                                                   wxLU3DVector& point, const wxLU3DMatrix* world, unsigned long count)
{
    // Without vertices FreeLineCorners would return a rectangle shrunk to the model's origin, so
    // that case ends here.
    if (count == 0 || GetVertexArray().empty())
        return false;
    const std::vector<wxLU3DVector> c = FreeLineCorners(world, count);
    // The four triples split the rectangle along both diagonals, so its area is covered twice; the
    // first hit ends the search.
    for (const auto& t : kRectTriangles)
        if (LineHitsTriangle(c[t[0]], c[t[1]], c[t[2]], origin, direction, point))
            return true;
    return false;
}

// Counterpart of HitTestForFreeLine for a quad, with the same rectangle and triangles; it reports
// no crossing point.
bool wxLU3DContinuousPrimitive::HitTestForFreeLineWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1,
                                                           const wxLU3DVector& q2, const wxLU3DVector& q3,
                                                           const wxLU3DMatrix* world, unsigned long count)
{
    if (count == 0 || GetVertexArray().empty())
        return false;
    const std::vector<wxLU3DVector> c = FreeLineCorners(world, count);
    for (const auto& t : kRectTriangles)
        if (wxLUMathUtil::IsHitTriangleAndQuad(c[t[0]], c[t[1]], c[t[2]], q0, q1, q2, q3))
            return true;
    return false;
}

// Writes to the same vertices whose colours DrawForGL sends in flat, unlit drawing. Copies share
// their vertices, so they show the new colour too.
void wxLU3DContinuousPrimitive::SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour)
{
    VertexArray& vertices = GetVertexArray();
    for (unsigned long i = 0; i < vertices.size(); ++i)
        if (isGLFlatUsedVertex(i))
            vertices[i]->SetColor(colour);
}

wxLU3DColor* wxLU3DContinuousPrimitive::GetFlatShadingColorWithoutLighting()
{
    VertexArray& vertices = GetVertexArray();
    // The first match is index 0 for lines and 2 for triangle strips, quad strips and fans; a list
    // too short to reach it gives null.
    for (unsigned long i = 0; i < vertices.size(); ++i)
        if (isGLFlatUsedVertex(i))
            return vertices[i]->GetColor();
    return nullptr;
}
