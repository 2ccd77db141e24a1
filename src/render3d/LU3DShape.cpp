/*
 * Draws a model's primitives with OpenGL, from compiled display lists where the colour matrix
 * allows it and otherwise directly, opaque primitives before transparent ones. Nested masks live
 * in the stencil buffer: one shape opens a level, later shapes are drawn once for the covered area
 * and once for the rest in different colours, and a clearing shape closes the level. The level
 * counter and the stacks of colour matrices belong to the world, so the order in which shapes are
 * drawn matters and openings must pair with closings. Notes taken from the primitives spare a
 * redraw the per-vertex tests while they still match.
 */
#include "render3d/LU3DShape.h"

#include "render3d/LU3DContinuousPrimitive.h"
#include "render3d/LU3DGLImmediate.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPolygonPrimitive.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DTexture.h"
#include "render3d/LU3DWorld.h"
#include "render3d/LUMathUtil.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// While true, the shortcuts that leave the shade model, blending or alpha test as they stand are
// not taken, for all shapes alike.
bool g_statesAlwaysSet = false;

// The stencil bit that level owns, or none for a level deeper than the buffer has bits (it is
// counted but clips nothing). Level 0 (no mask open) counts as level 1, and so does a level
// gone below 0 through a closing mask without its opening one: no shift is ever negative.
GLuint LevelBit(int level, int bits)
{
    // With 8 bits, level 3 owns 1 << 2 = 4 and level 9 owns nothing. The limit of 32 keeps the
    // shift within the width of the value.
    const int owner = level < 1 ? 1 : level;
    return owner <= bits && owner <= 32 ? 1u << (owner - 1) : 0u;
}

// The bits of every level up to and including level that the buffer has.
GLuint LevelsUpTo(int level, int bits)
{
    // With 8 bits, level 3 gives 8 - 1 = 7, and level 10 is held at 8, giving 255.
    const int top = level < bits ? level : bits;
    if (top < 1)
        return 0u;
    // Shifting a 32-bit value by 32 is undefined, so the full mask is written out.
    return top >= 32 ? 0xFFFFFFFFu : (1u << top) - 1u;
}

// Switches colour and depth writes together, so that a mask drawn with them off leaves nothing but
// its stencil bit. Switching on enables them all; no earlier state is restored.
void WriteMask(bool on)
{
    const GLboolean flag = on ? GL_TRUE : GL_FALSE;
    glColorMask(flag, flag, flag, flag);
    glDepthMask(flag);
}

}  // namespace

void wxLU3DShape::SetStatesAlwaysSetForTest(bool always)
{
    // Reaches only what is drawn or compiled from now on; a list compiled earlier replays the
    // commands it recorded.
    g_statesAlwaysSet = always;
}

wxLU3DShape::wxLU3DShape(wxLU3DModel* model) : m_model(model)
{
    AddFlag(CullFaces);
}

// The copy holds the same primitives, not duplicates; DeepCopy is the way to separate ones. Lists
// and notes are not taken over, so the copy has to be compiled itself before it can draw from a
// list.
wxLU3DShape::wxLU3DShape(const wxLU3DShape& other)
    : wxLU3DObject(other),
      m_model(other.m_model),
      m_primitives(other.m_primitives),
      m_shadeMode(other.m_shadeMode),
      m_smoothRadian(other.m_smoothRadian),
      m_stencilKind(other.m_stencilKind),
      m_maskColours(other.m_maskColours)
{
}

wxLU3DShape::~wxLU3DShape()
{
    DeleteLists();
}

wxLU3DShape& wxLU3DShape::operator=(const wxLU3DShape& other)
{
    // Assigning a shape to itself must not reach the deletion of its own lists below.
    if (this == &other)
        return *this;
    wxLU3DObject::operator=(other);
    // The lists are compiled for this shape's old content and would otherwise leak.
    DeleteLists();
    // The notes describe the primitives that are about to be replaced.
    ForgetNotes();
    m_model = other.m_model;
    m_primitives = other.m_primitives;
    m_shadeMode = other.m_shadeMode;
    m_smoothRadian = other.m_smoothRadian;
    m_stencilKind = other.m_stencilKind;
    m_maskColours = other.m_maskColours;
    return *this;
}

void wxLU3DShape::DeleteLists()
{
    // A shared list belongs to its CSharedList, so its name is zeroed before the deletion below
    // can see it. The list itself goes when the last holder drops it.
    if (m_sharedList)
        m_list = 0;
    m_sharedList.reset();
    m_names.DeleteLists(m_list, 1);
    m_names.DeleteLists(m_gradationList, 1);
    m_list = 0;
    m_gradationList = 0;
}

const wxLU3DMatrix& wxLU3DShape::GetInsideColorMatrix() const
{
    // Static because a reference is returned; a shape that was never given mask colours answers
    // with this identity.
    static const wxLU3DMatrix identity;
    return m_maskColours ? m_maskColours->inside : identity;
}

const wxLU3DMatrix& wxLU3DShape::GetOutsideColorMatrix() const
{
    static const wxLU3DMatrix identity;
    return m_maskColours ? m_maskColours->outside : identity;
}

wxLU3DShape& wxLU3DShape::SetControledModel(wxLU3DModel* model)
{
    // The model is only pointed to, not owned. The world is reached through it, so a shape with a
    // null model draws nothing.
    m_model = model;
    return *this;
}

wxLU3DShape& wxLU3DShape::SetCullFlag(bool culled)
{
    if (culled)
        AddFlag(CullFaces);
    else
        RemoveFlag(CullFaces);
    return *this;
}

wxLU3DShape& wxLU3DShape::SetShadeMode(SHADEMODE mode)
{
    // The mode is recorded in a compiled list, so a list made earlier goes on drawing with the old
    // one until it is compiled again.
    m_shadeMode = mode;
    return *this;
}

wxLU3DShape& wxLU3DShape::SetSmoothRadian(float radian)
{
    m_smoothRadian = radian;
    return *this;
}

wxLU3DShape& wxLU3DShape::SetStencilKind(SHAPE_STENCIL_KIND kind)
{
    // The kind decides which of the three steps in DrawForGL act: opening a mask, drawing, or
    // clearing a mask.
    m_stencilKind = kind;
    return *this;
}

std::unique_ptr<wxLU3DShape> wxLU3DShape::DeepCopyWith(wxLU3DModel* model, bool anyShare) const
{
    std::unique_ptr<wxLU3DShape> copy = Copy();
    copy->SetControledModel(model);
    PrimitiveArray& primitives = copy->GetPrimitiveArray();
    // Whatever Copy() left in the array is dropped, so that the new shape ends up with just the
    // deep copies, in the original order.
    primitives.clear();
    for (const auto& primitive : m_primitives)
        primitives.push_back(anyShare ? primitive->DeepCopyAnyShare(copy.get()) : primitive->DeepCopy(copy.get()));
    return copy;
}

std::unique_ptr<wxLU3DShape> wxLU3DShape::DeepCopy(wxLU3DModel* model) const
{
    return DeepCopyWith(model, false);
}

std::unique_ptr<wxLU3DShape> wxLU3DShape::DeepCopyAnyShare(wxLU3DModel* model) const
{
    return DeepCopyWith(model, true);
}

wxLU3DWorld* wxLU3DShape::ControledWorld() const
{
    return m_model ? m_model->GetControledWorld() : nullptr;
}

// Compiles the shape under the identity matrix, which is why the lists serve only draws whose
// colour matrix is the identity. Stencil work stays outside the lists, as it depends on the level
// at drawing time. Needs a current GL context.
void wxLU3DShape::ModifyForGL()
{
    const wxLU3DMatrix identity;
    ForgetNotes();
    DeleteLists();
    m_list = glGenLists(1);
    m_names.MadeNow();
    // glGenLists answers 0 when it fails; with no list the shape is drawn directly instead.
    if (!m_list)
        return;
    glNewList(m_list, GL_COMPILE);
    callDrawFuncsForGL(identity);
    glEndList();

    // A self-clipped gradient needs two lists: the first holds the primitives that serve as its
    // mask, the second the colour band drawn through that mask.
    if (m_stencilKind != STENCIL_SELF_CLIPPED_GRADATION)
        return;
    m_gradationList = glGenLists(1);
    if (!m_gradationList)
        return;
    glNewList(m_gradationList, GL_COMPILE);
    callDrawFuncsGradationPrimitiveForGL(identity);
    glEndList();
}

wxLU3DShape::CSharedList::~CSharedList()
{
    // Runs when the last shape or caller holding the list lets go, so no holder is left with a
    // deleted name.
    m_names.DeleteLists(m_name, 1);
}

std::shared_ptr<wxLU3DShape::CSharedList> wxLU3DShape::CompileSharedList()
{
    ForgetNotes();
    DeleteLists();
    // A CSharedList carries one list name, and a gradient needs two, so it gets none and is left
    // to draw without lists.
    if (m_stencilKind == STENCIL_SELF_CLIPPED_GRADATION)
        return nullptr;
    auto list = std::make_shared<CSharedList>();
    list->m_name = glGenLists(1);
    list->m_names.MadeNow();
    // List names mean something only in contexts that share them, so the group current at compile
    // time is kept with the name.
    list->m_group = wxLU3DGLShareGroup::Current();
    if (!list->m_name)
        return nullptr;
    glNewList(list->m_name, GL_COMPILE);
    callDrawFuncsForGL(wxLU3DMatrix());
    glEndList();
    // This shape becomes a holder like the others, rather than the owner of the name.
    DrawWithSharedList(list);
    return list;
}

void wxLU3DShape::DrawWithSharedList(std::shared_ptr<CSharedList> list)
{
    DeleteLists();
    // Without a usable list the shape has none at all, its old one being gone already, and draws
    // directly.
    if (!list || !list->m_name)
        return;
    // Name and holder are set together: a name without the holder would be deleted by DeleteLists
    // as this shape's own.
    m_list = list->m_name;
    m_sharedList = std::move(list);
}

void wxLU3DShape::ModifyForGLWithoutList()
{
    // The next draw finds no valid notes and takes them afresh from the primitives.
    ForgetNotes();
    DeleteLists();
}

void wxLU3DShape::ModifyTextureForGL()
{
    for (const auto& primitive : m_primitives)
        primitive->ModifyTextureForGL();
}

void wxLU3DShape::DrawForGL(bool useList, const wxLU3DMatrix& colourMatrix)
{
    if (!ControledWorld())
        return;
    if (IsCulled())
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    if (GetFlag() & NoLighting)
        glDisable(GL_LIGHTING);
    else
        glEnable(GL_LIGHTING);
    // The direct way replaces all three steps below. It is tried only when no compiled list would
    // be used, and on false it has drawn nothing, so the general path can start clean.
    if (m_stencilKind == STENCIL_SELF_CLIPPED_GRADATION && !(useList && m_list) &&
        drawLinearGradientDirectly(colourMatrix))
        return;
    // For a self-clipped gradient the three steps work together: its primitives open a mask, the
    // band is drawn inside it, and the same primitives close it again.
    setMaskForGL(useList);
    drawMaskedPrimitiveForGL(useList, colourMatrix);
    clearMaskForGL(useList);
}

namespace {

bool IsPolygonMode(unsigned int mode)
{
    // Primitives in these modes are drawn between a glBegin and glEnd issued by the caller; others
    // are called without.
    return mode == GL_TRIANGLES || mode == GL_QUADS || mode == GL_POLYGON;
}

// The alpha of colour c through the colour matrix m: the matrix's last row, in the same order
// of operations as the whole product's fourth component.
float AlphaThrough(const float* m, const float* c)
{
    // The matrix is stored by columns, so its last row is at 3, 7, 11 and 15. With m[15] = 0.5 and
    // the other three 0, an alpha of 1 becomes 0.5. Under the identity an infinite red gives NaN,
    // since 0 times infinity is NaN.
    return m[3] * c[0] + m[7] * c[1] + m[11] * c[2] + m[15] * c[3];
}

}  // namespace

// Notes hold as long as the array has the same primitives in the same order with unchanged serials
// and vertex counts. A change that shows in none of these must be followed by ForgetNotes.
bool wxLU3DShape::NotesStand() const
{
    if (!m_notes.valid || m_notes.primitives.size() != m_primitives.size())
        return false;
    for (std::size_t i = 0; i < m_primitives.size(); ++i) {
        const SPrimitiveNote& note = m_notes.primitives[i];
        const wxLU3DPrimitive& primitive = *m_primitives[i];
        if (note.primitive != &primitive || note.serial != primitive.GetSerial() ||
            note.vertices != primitive.GetVertexArray().size())
            return false;
    }
    return true;
}

void wxLU3DShape::ForgetNotes()
{
    // The old entries stay in place but are not looked at while the flag is off, so their pointers
    // may outlive the primitives.
    m_notes.valid = false;
}

void wxLU3DShape::NotePrimitives()
{
    // Alphas are noted through the identity with the same arithmetic as IsTransparent, so that
    // both ways of sorting agree.
    const wxLU3DMatrix identity;
    const float* m = identity.GetPointer();
    m_notes.primitives.clear();
    // Both flags start true and a single primitive can turn them off; a shape without primitives
    // keeps them true.
    m_notes.oneFlatColourEach = true;
    m_notes.exactlyOpaque = true;
    for (const auto& primitive : m_primitives) {
        SPrimitiveNote note;
        note.primitive = primitive.get();
        note.serial = primitive->GetSerial();
        const auto& vertices = primitive->GetVertexArray();
        note.vertices = vertices.size();
        note.mode = primitive->GetFilledMode();
        // Triangles go to bucket 0, quads to 1, other polygons to 2 and everything else to 3.
        note.bucket = IsPolygonMode(note.mode) ? (note.vertices == 3 ? 0 : note.vertices == 4 ? 1 : 2) : 3;
        for (const auto& vertex : vertices) {
            const float* c = vertex->GetColor()->GetPointer();
            if (AlphaThrough(m, c) < 1.0f)  // false for NaN
                note.vertexAlphaBelowOne = true;
            // Stricter than the test above: an alpha of 1.5 is not below one, yet it is not
            // exactly opaque either.
            if (!(c[3] == 1.0f && std::isfinite(c[0]) && std::isfinite(c[1]) && std::isfinite(c[2])))
                m_notes.exactlyOpaque = false;
        }
        // A texture can bring its own alpha, so the vertex colours alone no longer prove the
        // primitive opaque.
        if (!primitive->GetTextureArray().empty())
            m_notes.exactlyOpaque = false;
        if (!primitive->HasOneFlatColour())
            m_notes.oneFlatColourEach = false;
        m_notes.primitives.push_back(note);
    }
    NoteLinearGradient();
    m_notes.valid = true;
}

// Works out the gradient colour at each vertex of the shape's own polygons, so that they can be
// drawn with blended vertex colours instead of a band clipped by the stencil. Any early return
// leaves spans false, which sends the shape down the general path.
void wxLU3DShape::NoteLinearGradient()
{
    SGradientNote& gradient = m_notes.gradient;
    gradient.spans = false;
    gradient.colours.clear();
    if (!m_linear || !m_linear->strip)
        return;
    const SLinearGradient& linear = *m_linear;
    const wxLU3DVector d = linear.end - linear.start;
    const float length2 = d.X() * d.X() + d.Y() * d.Y() + d.Z() * d.Z();
    // A band of no length would divide by zero below; written as a negation, the test turns NaN
    // away too.
    if (!(length2 > 0.0f) || !std::isfinite(length2))
        return;
    // Where each vertex stands along the band, 0 at its start and 1 at its end; every vertex
    // must lie on the band (give or take rounding), or the polygons would blend across the
    // band's constant ends.
    constexpr float slack = 1e-4f;
    const wxLU3DColor& c0 = linear.startColour;
    const wxLU3DColor& c1 = linear.endColour;
    gradient.finite = true;
    gradient.opaque = true;
    for (const auto& primitive : m_primitives) {
        // Mode 0 gives glBegin nothing to draw with.
        if (primitive->GetFilledMode() == 0)
            return;
        for (const auto& vertex : primitive->GetVertexArray()) {
            const wxLU3DVector& p = vertex->Position();
            // The vertex is projected onto the band's axis. With the start at x = 0 and the end at
            // x = 10, a vertex at x = 2.5 gives 2.5 * 10 / 100 = 0.25.
            const float share = ((p.X() - linear.start.X()) * d.X() + (p.Y() - linear.start.Y()) * d.Y() +
                                 (p.Z() - linear.start.Z()) * d.Z()) /
                                length2;
            if (!(share >= -slack && share <= 1.0f + slack))
                return;
            // Takes the allowed slack back out, so a share of 1.00005 gets exactly the end's share
            // and not a colour beyond it.
            const float t = std::clamp(share, 0.0f, 1.0f);
            const float colour[4] = {
                c0.GetRed() + t * (c1.GetRed() - c0.GetRed()), c0.GetGreen() + t * (c1.GetGreen() - c0.GetGreen()),
                c0.GetBlue() + t * (c1.GetBlue() - c0.GetBlue()), c0.GetAlpha() + t * (c1.GetAlpha() - c0.GetAlpha())};
            for (float component : colour)
                gradient.finite = gradient.finite && std::isfinite(component);
            gradient.opaque = gradient.opaque && colour[3] == 1.0f;
            // Four floats a vertex, in the order of primitives and then vertices;
            // drawLinearGradientDirectly walks the array in that same order.
            gradient.colours.insert(gradient.colours.end(), colour, colour + 4);
        }
    }
    gradient.spans = true;
}

bool wxLU3DShape::drawLinearGradientDirectly(const wxLU3DMatrix& colourMatrix)
{
    // Culled shapes keep the general path: the band and the shape may face different ways.
    if (!m_linear || m_gradation.size() != 1 || m_gradation.front().get() != m_linear->strip || m_primitives.empty() ||
        IsCulled())
        return false;
    // The stored colours are matched to vertices purely by position, so stale notes would colour
    // the wrong vertices or run past the array.
    if (!NotesStand())
        NotePrimitives();
    if (!m_notes.gradient.spans)
        return false;
    // In the general path the textures are applied while the mask is drawn; here texturing is off,
    // so textured primitives stay with that path.
    for (const auto& primitive : m_primitives)
        if (!primitive->GetTextureArray().empty())
            return false;
    // Inside open masks the band was drawn where they all cover in the colours given, and
    // over the whole shape again through the outside matrix of the innermost one; a level
    // beyond the stencil bits clips otherwise, and keeps the general path.
    wxLU3DWorld* world = ControledWorld();
    const int level = world->GetCurrentStencilValue();
    const int bits = world->GetStencilBits();
    // The general path would open one more level for this shape. With 8 bits and 8 masks open that
    // is level 9, which has no bit.
    if (level < 0 || LevelBit(level + 1, bits) == 0)
        return false;

    const SGradientNote& gradient = m_notes.gradient;
    auto drawPolygons = [&](const wxLU3DMatrix& matrix) {
        // Finite colours pass exactly the identity unchanged.
        const bool asNoted = gradient.finite && matrix.IsExactlyIdentity();
        // The band blends; exactly opaque colours draw the same without (see the file head).
        const bool blendEither = asNoted && gradient.opaque && !g_statesAlwaysSet;
        glShadeModel(GL_SMOOTH);
        lu3dgl::Switch(lu3dgl::kTexture2D, false);
        if (blendEither) {
            lu3dgl::Either(lu3dgl::kBlend);
            lu3dgl::Either(lu3dgl::kAlphaTest);
        } else {
            lu3dgl::Switch(lu3dgl::kBlend, true);
            lu3dgl::Switch(lu3dgl::kAlphaTest, true);
        }
        lu3dgl::ApplySwitches();
        const float* colour = gradient.colours.data();
        for (std::size_t i = 0; i < m_primitives.size(); ++i) {
            glBegin(m_notes.primitives[i].mode);
            for (const auto& vertex : m_primitives[i]->GetVertexArray()) {
                if (asNoted)
                    glColor4fv(colour);
                else
                    glColor4fv((matrix * wxLU3DColor(colour[0], colour[1], colour[2], colour[3])).GetPointer());
                // Advances for each vertex in either colour branch, which keeps colours and
                // vertices in step.
                colour += 4;
                lu3dgl::Vertex3fv(vertex->Position().GetPointer());
            }
            glEnd();
        }
        if (!blendEither) {
            lu3dgl::Switch(lu3dgl::kBlend, false);
            lu3dgl::Switch(lu3dgl::kAlphaTest, false);
        }
    };
    if (level == 0) {
        drawPolygons(colourMatrix);
        return true;
    }
    // With two masks open this is 3, so a pixel passes where both bits are set. The shape takes no
    // bit of its own, because its polygons already bound the gradient.
    const GLuint all = LevelsUpTo(level, bits);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
    drawPolygons(colourMatrix);
    glDisable(GL_STENCIL_TEST);
    if (const std::shared_ptr<wxLU3DMatrix> outside = world->GetCurrentStencilOutsideDrawColor())
        drawPolygons(*outside);
    return true;
}

void wxLU3DShape::drawPrimitiveForGL(bool useList, const wxLU3DMatrix& colourMatrix)
{
    // The list was compiled with unchanged colours, so any other matrix means sending the vertices
    // again.
    if (useList && m_list && colourMatrix.IsIdentity())
        glCallList(m_list);
    else
        callDrawFuncsForGL(colourMatrix);
}

void wxLU3DShape::drawGradationPrimitiveForGL(bool useList, const wxLU3DMatrix& colourMatrix)
{
    if (useList && m_gradationList && colourMatrix.IsIdentity())
        glCallList(m_gradationList);
    else
        callDrawFuncsGradationPrimitiveForGL(colourMatrix);
}

void wxLU3DShape::callDrawFuncsForGL(const wxLU3DMatrix& colourMatrix)
{
    if (!NotesStand())
        NotePrimitives();
    const bool smooth = m_shadeMode == SHADE_SMOOTH || m_shadeMode == SHADE_SMOOTH_2;
    const bool unlit = (GetFlag() & NoLighting) != 0;
    // The call can be left out only when flat and smooth shading look the same: unlit, with one
    // flat colour in each primitive.
    if (g_statesAlwaysSet || smooth || !unlit || !m_notes.oneFlatColourEach)
        glShadeModel(smooth ? GL_SMOOTH : GL_FLAT);
    PrimitiveList lists[8];
    sortPrimitive(colourMatrix, lists);
    // With alpha exactly 1 everywhere and an exact identity, the result does not depend on
    // blending or the alpha test, so both may stay as they are and a state change is saved.
    if (!g_statesAlwaysSet && unlit && m_notes.exactlyOpaque && colourMatrix.IsExactlyIdentity()) {
        lu3dgl::Either(lu3dgl::kBlend);
        lu3dgl::Either(lu3dgl::kAlphaTest);
    } else {
        lu3dgl::Switch(lu3dgl::kBlend, false);
        lu3dgl::Switch(lu3dgl::kAlphaTest, false);
    }
    // Opaque buckets come first, so that the transparent ones blend over what is already there.
    for (int i = 0; i < 4; ++i)
        callDrawSortedPrimitiveForGL(lists[i], colourMatrix);
    // Blending goes on only around transparent primitives: switching it on and off again
    // with nothing drawn between costs the driver a flush and a new state.
    if (lists[4].empty() && lists[5].empty() && lists[6].empty() && lists[7].empty())
        return;
    lu3dgl::Switch(lu3dgl::kBlend, true);
    lu3dgl::Switch(lu3dgl::kAlphaTest, true);
    for (int i = 4; i < 8; ++i)
        callDrawSortedPrimitiveForGL(lists[i], colourMatrix);
    lu3dgl::Switch(lu3dgl::kBlend, false);
    lu3dgl::Switch(lu3dgl::kAlphaTest, false);
}

bool wxLU3DShape::IsTransparent(wxLU3DPrimitive& primitive, const wxLU3DMatrix& colourMatrix) const
{
    // No material type exists: with lighting on, only the textures can make a primitive
    // transparent.
    if (GetFlag() & NoLighting) {
        // Alpha is judged after the matrix, so an opaque vertex becomes transparent under a matrix
        // that fades it.
        const float* m = colourMatrix.GetPointer();
        for (const auto& vertex : primitive.GetVertexArray())
            if (AlphaThrough(m, vertex->GetColor()->GetPointer()) < 1.0f)  // false for NaN
                return true;
    }
    return HasTransparentTexture(primitive);
}

bool wxLU3DShape::HasTransparentTexture(const wxLU3DPrimitive& primitive)
{
    for (const auto& texture : primitive.GetTextureArray())
        if (texture->IsTransparent())
            return true;
    return false;
}

// Fills eight buckets: 0 to 3 by kind of primitive, and 4 more for transparent ones, so a
// transparent quad lands in 1 + 4 = 5. Within a bucket the primitives keep their order in the
// shape.
void wxLU3DShape::sortPrimitive(const wxLU3DMatrix& colourMatrix, PrimitiveList (&lists)[8])
{
    for (auto& list : lists)
        list.clear();
    // Under exactly the identity the vertices' own alphas decide, as noted; the textures are
    // asked each time.
    if (colourMatrix.IsExactlyIdentity()) {
        if (!NotesStand())
            NotePrimitives();
        const bool unlit = (GetFlag() & NoLighting) != 0;
        for (const SPrimitiveNote& note : m_notes.primitives) {
            wxLU3DPrimitive* primitive = const_cast<wxLU3DPrimitive*>(note.primitive);
            const bool transparent = (unlit && note.vertexAlphaBelowOne) || HasTransparentTexture(*primitive);
            lists[note.bucket + (transparent ? 4 : 0)].push_back(primitive);
        }
        return;
    }
    // Any other matrix can change the alphas, so the notes are no help and each primitive is
    // tested anew.
    for (const auto& primitive : m_primitives) {
        int bucket = 3;
        if (IsPolygonMode(primitive->GetFilledMode())) {
            const std::size_t count = primitive->GetVertexArray().size();
            bucket = count == 3 ? 0 : count == 4 ? 1 : 2;
        }
        if (IsTransparent(*primitive, colourMatrix))
            bucket += 4;
        lists[bucket].push_back(primitive.get());
    }
}

void wxLU3DShape::callDrawSortedPrimitiveForGL(const PrimitiveList& list, const wxLU3DMatrix& colourMatrix)
{
    const bool lit = (GetFlag() & NoLighting) == 0;
    for (wxLU3DPrimitive* primitive : list) {
        if (lit) {
            // The default material: white ambient and diffuse, black specular and emission,
            // shininess 0, all through the colour matrix.
            const wxLU3DVector white = colourMatrix * wxLU3DVector(1.0f, 1.0f, 1.0f, 1.0f);
            const wxLU3DVector black = colourMatrix * wxLU3DVector(0.0f, 0.0f, 0.0f, 1.0f);
            glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white.GetPointer());
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white.GetPointer());
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black.GetPointer());
            glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black.GetPointer());
            glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, black.X());
        }
        const auto& textures = primitive->GetTextureArray();
        lu3dgl::Switch(lu3dgl::kTexture2D, !textures.empty());
        const float* coordMap = nullptr;
        // With several textures, the coordinate map of the last one is the one used.
        for (const auto& texture : textures) {
            texture->SetForGL(0);
            coordMap = texture->GetCoordMap();
        }
        lu3dgl::SetTexCoordMap(coordMap);

        const unsigned int mode = primitive->GetFilledMode();
        if (IsPolygonMode(mode)) {
            // Pending switches must reach GL before glBegin, since enabling or disabling state is
            // not allowed between glBegin and glEnd.
            lu3dgl::ApplySwitches();
            glBegin(mode);
            primitive->DrawForGL(colourMatrix);
            glEnd();
        } else {
            primitive->DrawForGL(colourMatrix);
        }
        // Cleared so that the map does not carry over to whatever is drawn next.
        lu3dgl::SetTexCoordMap(nullptr);
    }
}

void wxLU3DShape::callDrawFuncsGradationPrimitiveForGL(const wxLU3DMatrix& colourMatrix)
{
    // The colours must blend between vertices whatever shade mode the shape has.
    glShadeModel(GL_SMOOTH);
    // The gradient is pure vertex colour, whatever texture the shape's own primitives left on.
    lu3dgl::Switch(lu3dgl::kTexture2D, false);
    lu3dgl::Switch(lu3dgl::kBlend, true);
    lu3dgl::Switch(lu3dgl::kAlphaTest, true);
    // No glBegin surrounds these calls, unlike those for polygon modes in
    // callDrawSortedPrimitiveForGL.
    for (const auto& primitive : m_gradation)
        primitive->DrawForGL(colourMatrix);
    lu3dgl::Switch(lu3dgl::kBlend, false);
    lu3dgl::Switch(lu3dgl::kAlphaTest, false);
}

void wxLU3DShape::setMaskForGL(bool useList)
{
    wxLU3DWorld* world = ControledWorld();
    if (!world)
        return;
    if (m_stencilKind != STENCIL_MASK && m_stencilKind != STENCIL_MERGED_MASK &&
        m_stencilKind != STENCIL_SELF_CLIPPED_GRADATION)
        return;
    glEnable(GL_STENCIL_TEST);
    // A merged mask stays on the open level and adds its area to the same bit. After a first mask
    // on level 1, a merged one also writes bit 1, and the content shows inside the union of both.
    // The level rises even when it has no bit, so that the later decrement matches.
    if (m_stencilKind != STENCIL_MERGED_MASK)
        world->IncrementStencilValue();
    const GLuint bit = LevelBit(world->GetCurrentStencilValue(), world->GetStencilBits());
    if (bit) {
        // Only this level's bit can be written, which leaves the outer masks intact.
        glStencilMask(bit);
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), 0xFFFFFFFFu);
        // Replacing in all three cases marks a pixel even where the depth test fails, so objects
        // in front do not punch holes in the mask.
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        WriteMask(false);
        drawPrimitiveForGL(useList, wxLU3DMatrix());
        WriteMask(true);
        // The write mask also limits glClear, so leaving it narrowed would keep the other bits
        // from being cleared later.
        glStencilMask(0xFFFFFFFFu);
    }
    glDisable(GL_STENCIL_TEST);
    // A self-clipped gradient opens and closes its level within one draw and needs no colours for
    // other shapes; clearMaskForGL skips the matching pops for it.
    if (m_stencilKind != STENCIL_SELF_CLIPPED_GRADATION) {
        world->PushStencilDrawColor(std::make_shared<wxLU3DMatrix>(GetInsideColorMatrix()));
        world->PushStencilOutsideDrawColor(std::make_shared<wxLU3DMatrix>(GetOutsideColorMatrix()));
    }
}

void wxLU3DShape::drawMaskedPrimitiveForGL(bool useList, const wxLU3DMatrix& colourMatrix)
{
    wxLU3DWorld* world = ControledWorld();
    if (!world)
        return;
    // Shapes that open or clear a mask only touch the stencil and show nothing themselves.
    if (m_stencilKind >= STENCIL_MASK && m_stencilKind <= STENCIL_MERGED_MASK_CLEAR)
        return;
    const int level = world->GetCurrentStencilValue();
    if (level <= 0) {
        drawPrimitiveForGL(useList, colourMatrix);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    const int bits = world->GetStencilBits();
    // Inside two masks this is 3, and a pixel counts as covered only when both bits are set.
    const GLuint all = LevelsUpTo(level, bits);
    if (m_stencilKind == STENCIL_SELF_CLIPPED_GRADATION) {
        glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
        drawGradationPrimitiveForGL(useList, colourMatrix);
        const std::shared_ptr<wxLU3DMatrix> outside = world->GetCurrentStencilOutsideDrawColor();
        const GLuint bit = LevelBit(level, bits);
        // The level includes the one this shape has just opened, so above 1 means that an outer
        // mask is open as well. Testing the shape's own bit alone repaints its whole area,
        // including the part drawn just before.
        if (level > 1 && outside && bit) {
            glStencilFunc(GL_EQUAL, static_cast<GLint>(bit), bit);
            drawGradationPrimitiveForGL(useList, *outside);
        }
    } else {
        // An ordinary shape is split in two: pixels under all open masks take the inside matrix,
        // the remaining ones the outside matrix. A part whose matrix is null is not drawn.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
        if (const std::shared_ptr<wxLU3DMatrix> inside = world->GetCurrentStencilDrawColor())
            drawPrimitiveForGL(useList, *inside);
        glStencilFunc(GL_NOTEQUAL, static_cast<GLint>(all), all);
        if (const std::shared_ptr<wxLU3DMatrix> outside = world->GetCurrentStencilOutsideDrawColor())
            drawPrimitiveForGL(useList, *outside);
    }
    glDisable(GL_STENCIL_TEST);
}

// Closes a mask by drawing the shape again with 0 written to the level's bit. The area should
// match what was marked, because bits left standing would count as covered for the next mask on
// that level.
void wxLU3DShape::clearMaskForGL(bool useList)
{
    wxLU3DWorld* world = ControledWorld();
    if (!world)
        return;
    if (m_stencilKind != STENCIL_MASK_CLEAR && m_stencilKind != STENCIL_MERGED_MASK_CLEAR &&
        m_stencilKind != STENCIL_SELF_CLIPPED_GRADATION)
        return;
    glEnable(GL_STENCIL_TEST);
    // A level without a bit of its own leaves the outer levels' bits alone.
    const GLuint bit = LevelBit(world->GetCurrentStencilValue(), world->GetStencilBits());
    // The bit was looked up before the level is lowered below, so it is that of the mask being
    // closed.
    if (bit) {
        glStencilMask(bit);
        glStencilFunc(GL_ALWAYS, 0, 0xFFFFFFFFu);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        WriteMask(false);
        drawPrimitiveForGL(useList, wxLU3DMatrix());
        WriteMask(true);
        glStencilMask(0xFFFFFFFFu);
    }
    // A merged mask did not raise the level, so its clearing shape does not lower it; the colour
    // matrices are popped for both, as they were pushed for both.
    if (m_stencilKind != STENCIL_MERGED_MASK_CLEAR)
        world->DecrementStencilValue();
    glDisable(GL_STENCIL_TEST);
    if (m_stencilKind != STENCIL_SELF_CLIPPED_GRADATION) {
        world->PopStencilDrawColor();
        world->PopStencilOutsideDrawColor();
    }
}

void wxLU3DShape::ChangeAsMaskShape(bool merged, const wxLU3DMatrix& inside, const wxLU3DMatrix& outside)
{
    m_stencilKind = merged ? STENCIL_MERGED_MASK : STENCIL_MASK;
    // A new object replaces the old one, so copies still sharing the earlier colours keep them.
    m_maskColours = std::make_shared<const SMaskColours>(SMaskColours{inside, outside});
}

void wxLU3DShape::SetFlatShadingColorWithoutLighting(const wxLU3DColor& colour)
{
    m_shadeMode = SHADE_FLAT;
    // A shape that was a mask becomes an ordinary visible one.
    m_stencilKind = STENCIL_NORMAL;
    // The new colour may change the noted alphas. A list compiled earlier still holds the old
    // colours until it is compiled again.
    ForgetNotes();
    for (const auto& primitive : m_primitives)
        primitive->SetFlatShadingColorWithoutLighting(colour);
}

wxLU3DColor* wxLU3DShape::GetFlatShadingColorWithoutLighting()
{
    // The first primitive that has such a colour answers for the whole shape, even if later ones
    // differ; null when none has one.
    for (const auto& primitive : m_primitives)
        if (wxLU3DColor* colour = primitive->GetFlatShadingColorWithoutLighting())
            return colour;
    return nullptr;
}

bool wxLU3DShape::HitTest(const wxLU3DVector& origin, const wxLU3DVector& direction, wxLU3DVector& point,
                          wxLU3DPrimitive*& primitive)
{
    bool hit = false;
    float nearest = 0.0f;
    wxLU3DVector nearestPoint;
    wxLU3DPrimitive* nearestPrimitive = nullptr;
    for (const auto& candidate : m_primitives) {
        wxLU3DVector p;
        if (!candidate->HitTest(origin, direction, p))
            continue;
        const float distance = origin.GetDistance(p);
        // Hits at distances 5 and 3 give the one at 3. On a tie the earlier primitive stays, as
        // the comparison is strict.
        if (!hit || distance < nearest) {
            hit = true;
            nearest = distance;
            nearestPoint = p;
            nearestPrimitive = candidate.get();
        }
    }
    // On a miss the caller's point and primitive are left as they were.
    if (hit) {
        point = nearestPoint;
        primitive = nearestPrimitive;
    }
    return hit;
}

bool wxLU3DShape::HitTestWithQuad(const wxLU3DVector& q0, const wxLU3DVector& q1, const wxLU3DVector& q2,
                                  const wxLU3DVector& q3)
{
    for (const auto& primitive : m_primitives)
        if (primitive->HitTestWithQuad(q0, q1, q2, q3))
            return true;
    return false;
}

bool wxLU3DShape::IsPlaneInside(const wxLU3DVector& p0, const wxLU3DVector& n, bool all)
{
    for (const auto& primitive : m_primitives) {
        const bool inside = primitive->IsPlaneInside(p0, n, all);
        if (all && !inside)
            return false;
        if (!all && inside)
            return true;
    }
    // Reached when no primitive settled the question. A shape without primitives therefore answers
    // true for all and false for any.
    return all;
}

wxLU3DVector wxLU3DShape::GetShapePosition(bool first)
{
    // A clearing shape answers with its model's position in the world and does not look at its
    // primitives.
    if (m_stencilKind == STENCIL_MASK_CLEAR || m_stencilKind == STENCIL_MERGED_MASK_CLEAR) {
        if (!m_model || m_model->GetWorldMatrix().IsIdentity())
            return wxLU3DVector();
        return m_model->GetWorldMatrix() * wxLU3DVector();
    }
    if (m_primitives.empty())
        return wxLU3DVector();
    if (first)
        return m_primitives.front()->GetPrimitivePosition(true);
    // The plain mean of the primitives' positions, large and small counting alike: x values of 2
    // and 4 give 3. The check for an empty array above keeps the count from being 0.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    for (const auto& primitive : m_primitives) {
        const wxLU3DVector p = primitive->GetPrimitivePosition(false);
        x += p.X();
        y += p.Y();
        z += p.Z();
    }
    const float count = static_cast<float>(m_primitives.size());
    return wxLU3DVector(x / count, y / count, z / count);
}

wxLU3DRect wxLU3DShape::GetBoudingBox() const
{
    // Without primitives the answer is this default rectangle.
    wxLU3DRect box;
    for (const auto& primitive : m_primitives)
        box.MergeRect(primitive->GetBoudingBox());
    return box;
}

int wxLU3DShape::GetAlmostTextureSize() const
{
    // Summed wide and held at the top of an int, as each primitive's answer is.
    long long bytes = 0;
    for (const auto& primitive : m_primitives)
        bytes += primitive->GetAlmostTextureSize();
    // Two primitives at the top of an int add up to 4294967294, and the answer is 2147483647
    // instead of a wrapped negative number.
    return bytes > 0x7FFFFFFFLL ? 0x7FFFFFFF : static_cast<int>(bytes);
}
