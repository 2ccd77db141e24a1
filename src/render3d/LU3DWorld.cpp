/*
 * Draws the tree of the root model and keeps the mask state of one draw: a level counter and two
 * stacks of colour matrices, changed through the methods here and read through the getters.
 * DrawForGL is a single part covering the root and its children, followed by the reset in
 * EndDrawForGL. A caller that draws in parts has to make that last call itself, since level and
 * stacks carry over from one part to the next.
 */
#include "render3d/LU3DWorld.h"

#include "render3d/LU3DGLImmediate.h"
#include "render3d/LU3DModel.h"

#include <GL/gl.h>

namespace {

std::shared_ptr<wxLU3DMatrix> Innermost(const std::vector<std::shared_ptr<wxLU3DMatrix>>& stack)
{
    // An empty stack answers a null pointer, so a reader has to test the matrix before using it.
    return stack.empty() ? std::shared_ptr<wxLU3DMatrix>() : stack.back();
}

void PopInnermost(std::vector<std::shared_ptr<wxLU3DMatrix>>& stack)
{
    if (!stack.empty())
        stack.pop_back();
}

}  // namespace

// Out of line: the model is complete only here.
wxLU3DWorld::~wxLU3DWorld() = default;

void wxLU3DWorld::DrawForGL(bool useList)
{
    DrawPartForGL(useList, 0, m_model ? m_model->GetChildModelArray().size() : 0);
    EndDrawForGL();
}

void wxLU3DWorld::DrawPartForGL(bool useList, std::size_t first, std::size_t last)
{
    if (!m_model)
        return;
    const auto draw = [&] {
        // Parts 0 to 4 and 4 to 9 draw the root once, with the first. An empty part 0 to 0 still
        // draws it.
        if (first == 0)
            m_model->DrawForGL(useList);
        const auto& children = m_model->GetChildModelArray();
        for (std::size_t i = first; i < last && i < children.size(); ++i)
            children[i]->DrawForGLWithChild(useList);
    };
    if (useList) {
        draw();
    } else {
        // A named local lives until the block ends and so spans the draw; an unnamed temporary
        // would be destroyed before draw() ran.
        const lu3dgl::SImmediateDraw immediate;
        draw();
    }
}

void wxLU3DWorld::EndDrawForGL()
{
    m_stencilValue = 0;
    m_insideColours.clear();
    m_outsideColours.clear();
}

int wxLU3DWorld::IncrementStencilValue()
{
    // Compared unsigned, as the stencil bits are: a level driven below 0 by unbalanced
    // clears wraps to a huge value and is held at the top as well.
    const unsigned int next = static_cast<unsigned int>(m_stencilValue) + 1u;
    // 30 gives 31, and 31 gives 32, held at 31. From -1 the sum wraps to 0; from -2 it is
    // 4294967295, held at 31.
    m_stencilValue = next > static_cast<unsigned int>(MaxStencilValue) ? MaxStencilValue : static_cast<int>(next);
    return m_stencilValue;
}

int wxLU3DWorld::GetStencilBits()
{
    if (m_stencilBits < 0) {
        GLint bits = 0;
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        // A count of 0 is stored too, so a context without stencil bits is not asked again.
        m_stencilBits = bits > 0 ? bits : 0;
    }
    return m_stencilBits;
}

int wxLU3DWorld::DecrementStencilValue()
{
    return --m_stencilValue;
}

void wxLU3DWorld::PopStencilDrawColor()
{
    PopInnermost(m_insideColours);
}

void wxLU3DWorld::PushStencilDrawColor(const std::shared_ptr<wxLU3DMatrix>& colour)
{
    m_insideColours.push_back(colour);
}

std::shared_ptr<wxLU3DMatrix> wxLU3DWorld::GetCurrentStencilDrawColor() const
{
    return Innermost(m_insideColours);
}

void wxLU3DWorld::PopStencilOutsideDrawColor()
{
    PopInnermost(m_outsideColours);
}

void wxLU3DWorld::PushStencilOutsideDrawColor(const std::shared_ptr<wxLU3DMatrix>& colour)
{
    m_outsideColours.push_back(colour);
}

std::shared_ptr<wxLU3DMatrix> wxLU3DWorld::GetCurrentStencilOutsideDrawColor() const
{
    return Innermost(m_outsideColours);
}

wxLU3DWorld& wxLU3DWorld::operator=(const wxLU3DWorld& other)
{
    wxLU3DObject::operator=(other);
    m_stencilValue = 0;
    return *this;
}
