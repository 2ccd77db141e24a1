#include "render3d/LU3DPolygonShape.h"

#include "render3d/LU3DGLImmediate.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DVertex.h"
#include "render3d/LUMathUtil.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

wxLU3DPolygonShape& wxLU3DPolygonShape::operator=(const wxLU3DPolygonShape& other)
{
    if (this == &other)
        return *this;
    wxLU3DShape::operator=(other);
    m_frameColour = other.m_frameColour;
    m_frameWidth = other.m_frameWidth;
    m_frameFactor = other.m_frameFactor;
    m_framePattern = other.m_framePattern;
    return *this;
}

void wxLU3DPolygonShape::AddPolygon(const PointArray& points)
{
    auto polygon = std::make_shared<wxLU3DPolygonPrimitive>(this);
    for (const auto& point : points)
        polygon->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>(point));
    GetPrimitiveArray().push_back(polygon);
}

bool wxLU3DPolygonShape::CreateFrom(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c)
{
    AddPolygon(
        {std::make_shared<wxLU3DVector>(a), std::make_shared<wxLU3DVector>(b), std::make_shared<wxLU3DVector>(c)});
    return true;
}

bool wxLU3DPolygonShape::CreateFrom(const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c,
                                    const wxLU3DVector& d)
{
    AddPolygon({std::make_shared<wxLU3DVector>(a), std::make_shared<wxLU3DVector>(b), std::make_shared<wxLU3DVector>(c),
                std::make_shared<wxLU3DVector>(d)});
    return true;
}

bool wxLU3DPolygonShape::CreateFrom(const PointArray& points, bool convex)
{
    if (points.size() < 3)
        return false;
    if (convex || points.size() == 3)
        AddPolygon(points);
    else
        ClipEars(points);
    return true;
}

namespace {

// The corner a → b → c turns the same way as the reference normal n, axis by axis; an axis
// on which n is (nearly) zero does not count.
bool TurnsLike(const wxLU3DVector& n, const wxLU3DVector& a, const wxLU3DVector& b, const wxLU3DVector& c)
{
    const wxLU3DVector k = (b - a) ^ (c - b);
    for (int axis = 0; axis < 3; ++axis) {
        const float nc = n.GetPointer()[axis];
        const float kc = k.GetPointer()[axis];
        const bool agrees =
            std::fabs(nc) < 1e-5f || (nc >= 0.0f && kc >= 0.0f) || (nc < 0.0f && kc < 0.0f) || std::isnan(nc);
        if (!agrees)
            return false;
    }
    return true;
}

}  // namespace

void wxLU3DPolygonShape::ClipEars(PointArray points)
{
    // The farthest point from the origin is a convex corner: its turn gives the outline's
    // winding.
    std::size_t m = 0;
    float best = points[0]->GetLength2();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = points[i]->GetLength2();
        if (length > best) {
            best = length;
            m = i;
        }
    }
    const std::size_t count = points.size();
    const wxLU3DVector& pm = *points[m];
    const wxLU3DVector normal = (pm - *points[(m + count - 1) % count]) ^ (*points[(m + 1) % count] - pm);

    std::size_t i = 0;
    while (i < points.size()) {
        const std::size_t n = points.size();
        if (n <= 3) {
            AddPolygon({points[0], points[1], points[2]});
            return;
        }
        const auto& a = points[i];
        const auto& b = points[(i + 1) % n];
        const auto& c = points[(i + 2) % n];
        if (wxLUMathUtil::IsOnSameLine(*a, *b, *c)) {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>((i + 1) % n));
            continue;
        }
        if (!TurnsLike(normal, *a, *b, *c)) {
            ++i;
            continue;
        }
        bool holdsPoint = false;
        for (const auto& v : points)
            if (*v != *a && *v != *b && *v != *c && wxLUMathUtil::IsPointWithinTriangle(*v, *a, *b, *c)) {
                holdsPoint = true;
                break;
            }
        if (holdsPoint) {
            ++i;
            continue;
        }
        AddPolygon({a, b, c});
        points.erase(points.begin() + static_cast<std::ptrdiff_t>((i + 1) % n));
        i = 1;
    }
    // No ear left while more than three points remain (a self-crossing outline): the rest
    // stays unfilled.
}

void wxLU3DPolygonShape::callDrawFuncsForGL(const wxLU3DMatrix& colourMatrix)
{
    if (GetFlag() & FrameOutline) {
        glLineWidth(m_frameWidth);
        glColor4fv(m_frameColour.GetPointer());
        const bool stippled = m_framePattern != 0xFFFF;
        if (stippled) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(static_cast<GLint>(std::min(m_frameFactor, 256u)), m_framePattern);
        }
        // Drawn unblended, as the shapes before used to leave the switches.
        lu3dgl::Switch(lu3dgl::kBlend, false);
        lu3dgl::Switch(lu3dgl::kAlphaTest, false);
        lu3dgl::ApplySwitches();
        glBegin(GL_LINE_LOOP);
        for (const auto& primitive : GetPrimitiveArray())
            for (const auto& vertex : primitive->GetVertexArray())
                lu3dgl::Vertex3fv(vertex->Position().GetPointer());
        glEnd();
        if (stippled)
            glDisable(GL_LINE_STIPPLE);
    }
    wxLU3DShape::callDrawFuncsForGL(colourMatrix);
}

// Tessellation ------------------------------------------------------------------------------

namespace {

bool g_tessellatorFails = false;

#ifndef CALLBACK
#define CALLBACK
#endif
using TessCallback = void(CALLBACK*)();

// The state of one tessellation, handed to GLU as the polygon data.
struct STessRun {
    wxLU3DShape* shape;
    wxLU3DPolygonShape::PointArray* points;
    bool mergeCombinedPoints;
    std::shared_ptr<wxLU3DPrimitive> current;
    bool pending = false;  // a begin without its end
    bool failed = false;   // memory ran out inside a callback
};

std::shared_ptr<wxLU3DPrimitive> PrimitiveFor(GLenum type, wxLU3DShape* shape)
{
    using Polygon = wxLU3DPolygonPrimitive;
    auto polygon = [&](Polygon::POLYGON_TYPE kind) {
        auto p = std::make_shared<Polygon>(shape);
        p->SetPolygonType(kind);
        return std::shared_ptr<wxLU3DPrimitive>(p);
    };
    switch (type) {
    case GL_TRIANGLES:
        return polygon(Polygon::TRIANGLES);
    case GL_QUADS:
        return polygon(Polygon::QUADS);
    case GL_POLYGON:
        return polygon(Polygon::POLYGON);
    // With an edge-flag callback GLU hands out independent triangles only; strips and fans
    // never come.
    default:
        return nullptr;
    }
}

void CALLBACK OnBegin(GLenum type, void* data)
{
    auto* run = static_cast<STessRun*>(data);
    if (run->pending) {
        // A group opened before its predecessor closed: both are dropped.
        run->current.reset();
        run->pending = false;
        return;
    }
    try {
        run->current = PrimitiveFor(type, run->shape);
        run->pending = true;
    } catch (...) {
        run->failed = true;
    }
}

void CALLBACK OnVertex(void* vertexData, void* data)
{
    auto* run = static_cast<STessRun*>(data);
    const auto index = reinterpret_cast<std::intptr_t>(vertexData);
    if (!run->current || index < 0 || static_cast<std::size_t>(index) >= run->points->size())
        return;
    try {
        run->current->GetVertexArray().push_back(std::make_shared<wxLU3DVertex>((*run->points)[index]));
    } catch (...) {
        run->failed = true;
    }
}

void CALLBACK OnEnd(void* data)
{
    auto* run = static_cast<STessRun*>(data);
    run->pending = false;
    if (!run->current)
        return;
    try {
        run->shape->GetPrimitiveArray().push_back(run->current);
    } catch (...) {
        run->failed = true;
    }
    run->current.reset();
}

void CALLBACK OnCombine(GLdouble coords[3], void* /*vertexData*/[4], GLfloat /*weight*/[4], void** outData, void* data)
{
    auto* run = static_cast<STessRun*>(data);
    const float x = static_cast<float>(coords[0]), y = static_cast<float>(coords[1]), z = static_cast<float>(coords[2]);
    auto& points = *run->points;
    if (run->mergeCombinedPoints)
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i]->X() == x && points[i]->Y() == y && points[i]->Z() == z) {
                *outData = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
                return;
            }
    try {
        points.push_back(std::make_shared<wxLU3DVector>(x, y, z, 1.0f));
        *outData = reinterpret_cast<void*>(static_cast<std::intptr_t>(points.size() - 1));
    } catch (...) {
        run->failed = true;
        *outData = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
    }
}

void CALLBACK OnEdgeFlag(GLboolean /*flag*/, void* /*data*/) {}
void CALLBACK OnError(GLenum /*error*/, void* /*data*/) {}

struct STessDeleter {
    void operator()(GLUtesselator* tess) const { gluDeleteTess(tess); }
};

}  // namespace

void wxLU3DTessellatedPolygonShape::SetTessellatorFailsForTest(bool fails)
{
    g_tessellatorFails = fails;
}

wxLU3DTessellatedPolygonShape& wxLU3DTessellatedPolygonShape::operator=(const wxLU3DTessellatedPolygonShape& other)
{
    wxLU3DPolygonShape::operator=(other);
    return *this;
}

bool wxLU3DTessellatedPolygonShape::Tessellate(const ContourList& contours, const STessSettings& settings)
{
    std::unique_ptr<GLUtesselator, STessDeleter> tess(g_tessellatorFails ? nullptr : gluNewTess());
    if (!tess)
        return false;
    STessRun run{this, &m_points, settings.mergeCombinedPoints, nullptr};
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(&OnEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(&OnEnd));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(&OnCombine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(&OnError));
    if (settings.nonZeroWinding)
        gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    if (settings.tolerance != 0.0)
        gluTessProperty(tess.get(), GLU_TESS_TOLERANCE, settings.tolerance);
    if (settings.normalZ)
        gluTessNormal(tess.get(), 0.0, 0.0, 1.0);

    // GLU may keep the coordinate arrays until the polygon ends: they live as long as it.
    std::size_t total = 0;
    for (const auto& contour : contours)
        total += contour->size();
    std::vector<std::array<GLdouble, 3>> coords;
    coords.reserve(total);

    gluTessBeginPolygon(tess.get(), &run);
    for (const auto& contour : contours) {
        gluTessBeginContour(tess.get());
        for (int index : *contour) {
            if (index < 0 || static_cast<std::size_t>(index) >= m_points.size())
                continue;
            const wxLU3DVector& p = *m_points[static_cast<std::size_t>(index)];
            coords.push_back({p.X(), p.Y(), p.Z()});
            gluTessVertex(tess.get(), coords.back().data(), reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());
    return !run.failed;
}

wxLU3DMultiPolygonShape& wxLU3DMultiPolygonShape::operator=(const wxLU3DMultiPolygonShape& other)
{
    wxLU3DTessellatedPolygonShape::operator=(other);
    return *this;
}

bool wxLU3DMultiPolygonShape::CreateFrom(const PointArray& points)
{
    m_points.clear();
    ContourList contours;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& point = points[i];
        if (i == 0 || point->IsMove())
            contours.push_back(std::make_shared<Contour>());
        bool taken = false;
        for (const auto& known : m_points)
            if (known->X() == point->X() && known->Y() == point->Y() && known->Z() == point->Z()) {
                taken = true;
                break;
            }
        if (taken)
            continue;
        m_points.push_back(point);
        contours.back()->push_back(static_cast<int>(m_points.size() - 1));
    }
    if (!contours.empty()) {
        Contour& last = *contours.back();
        if (!last.empty() && *m_points[last.front()] == *m_points[last.back()])
            last.pop_back();
    }
    const bool result = tesselate(contours);
    m_points.clear();
    return result;
}

bool wxLU3DMultiPolygonShape::tesselate(const ContourList& contours)
{
    STessSettings settings;
    settings.nonZeroWinding = true;
    settings.tolerance = static_cast<double>(0.01f);
    settings.normalZ = true;
    settings.mergeCombinedPoints = true;
    return Tessellate(contours, settings);
}
