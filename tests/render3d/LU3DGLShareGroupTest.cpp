// GL names deleted only in the share group that made them: at once when it is current, later
// when another context is, never once the group is gone; and the thread's binding restored.

#include "render3d/LU3DGLRasterOperator.h"
#include "render3d/LU3DGLShareGroup.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A texture made in the operator's context, with the group that made it.
struct STexture {
    GLuint name = 0;
    wxLU3DGLNameOwner owner;
};

STexture MakeTexture(wxLU3DGLRasterOperator& op)
{
    op.SetCurrent();
    STexture texture;
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    texture.owner.MadeNow();
    return texture;
}

bool Exists(wxLU3DGLRasterOperator& op, GLuint name)
{
    op.SetCurrent();
    return glIsTexture(name) == GL_TRUE;
}

}  // namespace

TEST(LU3DGLShareGroup, NamesAreDeletedOnlyInTheGroupThatMadeThem)
{
    wxLU3DGLRasterOperator a(wxSize(4, 4));
    wxLU3DGLRasterOperator b(wxSize(4, 4));
    ASSERT_TRUE(a.Ok() && b.Ok());
    const STexture inA = MakeTexture(a);
    const STexture inB = MakeTexture(b);
    ASSERT_EQ(inA.name, inB.name);

    // Deleted while the other context is current: waits for its own group.
    b.SetCurrent();
    inA.owner.DeleteTexture(inA.name);
    EXPECT_TRUE(Exists(b, inB.name));
    EXPECT_FALSE(Exists(a, inA.name));  // a's SetCurrent deleted it

    // Deleted while its own context is current: at once.
    const STexture again = MakeTexture(a);
    again.owner.DeleteTexture(again.name);
    EXPECT_EQ(glIsTexture(again.name), GL_FALSE);
}

TEST(LU3DGLShareGroup, NamesOfAGoneContextAreForgotten)
{
    auto a = std::make_unique<wxLU3DGLRasterOperator>(wxSize(4, 4));
    wxLU3DGLRasterOperator b(wxSize(4, 4));
    const STexture inA = MakeTexture(*a);
    const STexture inB = MakeTexture(b);
    ASSERT_EQ(inA.name, inB.name);
    a.reset();
    b.SetCurrent();
    inA.owner.DeleteTexture(inA.name);
    EXPECT_TRUE(Exists(b, inB.name));
}

TEST(LU3DGLShareGroup, BindingComesBackAfterAnotherContextWasMadeCurrent)
{
    wxLU3DGLRasterOperator a(wxSize(4, 4));
    ASSERT_TRUE(a.SetCurrent());
    const EGLContext before = eglGetCurrentContext();
    {
        lu3dgl::SCurrentBinding previous;
        wxLU3DGLRasterOperator b(wxSize(4, 4));
        ASSERT_TRUE(b.SetCurrent());
        EXPECT_NE(eglGetCurrentContext(), before);
    }
    EXPECT_EQ(eglGetCurrentContext(), before);
    // A destroyed operator that was bound leaves nothing bound, never its dead context.
    {
        wxLU3DGLRasterOperator c(wxSize(4, 4));
        c.SetCurrent();
    }
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}
