/*
 * Turns a canvas's requests into OpenGL calls and hands the finished frame to the window. A frame
 * starts with DrawInitialize, which binds the context, then clears, sets the lights and camera,
 * draws the world and ends in DrawEnd. Cameras, lights, models and the world issue their own
 * OpenGL calls; the operator forwards to them. The window form also copies each frame's pixels
 * just before the swap, and ShowKeptFrame draws that copy again while the size still matches.
 */
#include "render3d/LU3DGLOperator.h"

#include "render3d/LU3DCamera.h"
#include "render3d/LU3DColor.h"
#include "render3d/LU3DGLShareGroup.h"
#include "render3d/LU3DLight.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DWorld.h"

#include <wx/glcanvas.h>

#include <GL/gl.h>
#include <GL/glx.h>

#include <cassert>

void wxLU3DGLOperator::DrawInitialize()
{
    SetCurrent();
    // The state below belongs to the context and persists between frames, so code that changes it
    // for a while must put it back.
    if (m_initialized)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Takes effect while a shape enables the alpha test: alpha 0 is then dropped and anything
    // above it passes.
    glAlphaFunc(GL_GREATER, 0.0f);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // Scaled model matrices scale the normals too; without renormalising, lighting would change
    // with a model's size.
    glEnable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_initialized = true;
}

void wxLU3DGLOperator::DrawBackGround(const wxLU3DColor& colour)
{
    glClearColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), colour.GetAlpha());
    glClearDepth(1.0);
    glClearStencil(0);
    // glClear obeys the write masks: with glDepthMask left off, the last frame's depth would stay.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void wxLU3DGLOperator::SetGlobalAmbientLight(const wxLU3DColor& colour)
{
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour.GetPointer());
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
}

void wxLU3DGLOperator::SetCamera(const std::shared_ptr<wxLU3DCamera>& camera)
{
    if (camera)
        camera->SetForGL();
}

void wxLU3DGLOperator::SetLight(const std::shared_ptr<wxLU3DLight>& light, unsigned int index)
{
    if (light)
        light->SetForGL(index);
}

void wxLU3DGLOperator::DrawWorld(const std::shared_ptr<wxLU3DWorld>& world, bool onScreen)
{
    if (world)
        world->DrawForGL(onScreen);
}

void wxLU3DGLOperator::DrawEnd()
{
    // SwapBuffers does nothing in the base class, so there the flush is what sends the commands
    // off.
    glFlush();
    SwapBuffers();
}

void wxLU3DGLOperator::ChangeViewSize(const std::shared_ptr<wxLU3DCamera>& camera, const wxSize& size)
{
    if (!camera)
        return;
    camera->SetScreenWidth(static_cast<std::uint32_t>(size.x));
    camera->SetScreenHeight(static_cast<std::uint32_t>(size.y));
}

void wxLU3DGLOperator::ModifyModel(const std::shared_ptr<wxLU3DModel>& model)
{
    assert(model);
    model->ModifyForGL();
}

void wxLU3DGLOperator::ModifyModel(wxLU3DModel* model)
{
    if (model)
        model->ModifyForGL();
}

void wxLU3DGLOperator::ModifyModelWithChild(const std::shared_ptr<wxLU3DModel>& model)
{
    assert(model);
    model->ModifyForGLWithChild();
}

void wxLU3DGLOperator::ModifyTexture(const std::shared_ptr<wxLU3DModel>& model)
{
    assert(model);
    model->ModifyTextureForGL();
}

void wxLU3DGLOperator::ModifyTexture(wxLU3DModel* model)
{
    if (model)
        model->ModifyTextureForGL();
}

void wxLU3DGLOperator::ModifyTextureWithChild(const std::shared_ptr<wxLU3DModel>& model)
{
    assert(model);
    model->ModifyTextureForGLWithChild();
}

wxLU3DGLContextOperator::wxLU3DGLContextOperator(wxGLContext* context, wxGLCanvas* canvas,
                                                 std::shared_ptr<wxLU3DGLShareGroup> group)
    : m_context(context), m_canvas(canvas), m_group(group ? std::move(group) : std::make_shared<wxLU3DGLShareGroup>())
{
}

wxLU3DGLContextOperator::~wxLU3DGLContextOperator()
{
    wxLU3DGLShareGroup::Unregister(m_native);
}

bool wxLU3DGLContextOperator::SetCurrent()
{
    // A window not yet shown (or gone from the screen) has no X window to draw on.
    if (!m_context || !m_canvas || !m_canvas->GetXWindow())
        return false;
    // The toolkit's windows bind GLX contexts, which fail while an EGL one is bound.
    lu3dgl::ReleaseEGLContext();
    if (!m_context->SetCurrent(*m_canvas))
        return false;
    // The native handle can be asked for only once the context is bound, so the first successful
    // call registers it.
    if (!m_native) {
        m_native = glXGetCurrentContext();
        wxLU3DGLShareGroup::Register(m_native, m_group);
    }
    // Deleting names needs a context of the group current, hence after the binding.
    m_group->DeletePending();
    return true;
}

void wxLU3DGLContextOperator::SwapBuffers()
{
    if (!m_context || !m_canvas)
        return;
    // The copy must precede the swap, which leaves the back buffer's contents undefined.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_keptSize = wxSize(viewport[2], viewport[3]);
    if (viewport[0] == 0 && viewport[1] == 0 && m_keptSize.x > 0 && m_keptSize.y > 0) {
        // Widened before multiplying; 800 by 600 takes 1,920,000 bytes.
        m_kept.resize(std::size_t(m_keptSize.x) * std::size_t(m_keptSize.y) * 4);
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, m_keptSize.x, m_keptSize.y, GL_RGBA, GL_UNSIGNED_BYTE, m_kept.data());
        glPopClientAttrib();
    } else {
        m_kept.clear();
        m_keptSize = wxSize();
    }
    m_canvas->SwapBuffers();
}

bool wxLU3DGLContextOperator::ShowKeptFrame(const wxSize& size)
{
    // SetCurrent comes last, so a missing or wrongly sized copy leaves the current context alone.
    if (m_kept.empty() || size != m_keptSize || !SetCurrent())
        return false;
    // The kept pixels replace the back buffer's whole: no test, blend or texture on the way,
    // the raster position at the window's bottom-left corner.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_PIXEL_MODE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT |
                 GL_VIEWPORT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    DisableDrawingTests();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, size.x, size.y);
    // The attribute stack saves the matrix mode but not the matrices, so each matrix is pushed and
    // popped itself.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With identity matrices, (-1, -1) is the viewport's lower-left corner. A raster position
    // outside the clip volume would be invalid and glDrawPixels would draw nothing.
    glRasterPos2i(-1, -1);
    glPixelZoom(1.0f, 1.0f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glDrawPixels(size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, m_kept.data());
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    glFlush();
    // Swaps the canvas directly: the operator's own SwapBuffers would read the same pixels back
    // first.
    m_canvas->SwapBuffers();
    return true;
}

void DisableDrawingTests()
{
    // Only enable bits change here; the depth, alpha and blend functions stay as set.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
}
