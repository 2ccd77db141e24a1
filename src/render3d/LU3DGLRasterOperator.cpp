#include "render3d/LU3DGLRasterOperator.h"

#include "render3d/LU3DGLShareGroup.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifndef GL_PACK_INVERT_MESA
#define GL_PACK_INVERT_MESA 0x8758
#endif

namespace {

bool g_contextFails = false;
bool g_topFirstReadMissing = false;

// Mesa's surfaceless display. Every caller of eglGetPlatformDisplay in the process gets the
// same display, so it is never terminated here (that would end the others' contexts too), but
// others may terminate it: the web view of the preview does so once, when the first one is made
// (WebKit probes the display for its renderer and terminates it afterwards). A display found
// terminated is initialised again, so contexts made afterwards work; contexts made before are
// gone with it, and their operators then fail to draw (each canvas makes its operator anew).
EGLDisplay SurfacelessDisplay()
{
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay)
            return EGL_NO_DISPLAY;
        return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }();
    return display;
}

// The surfaceless display, initialised (again, when someone terminated it); none when it
// cannot be. Initialising an initialised display only answers its version.
EGLDisplay InitialisedDisplay()
{
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return EGL_NO_DISPLAY;
    return display;
}

EGLContext CreateContext(EGLDisplay display)
{
    if (!eglBindAPI(EGL_OPENGL_API))
        return EGL_NO_CONTEXT;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1)
        return EGL_NO_CONTEXT;
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
}

// Clears the errors earlier calls left, so that the next glGetError speaks of what follows (a
// lost context may answer an error for ever: a few rounds are enough).
void ForgetErrors()
{
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

void wxLU3DGLRasterOperator::SetContextFailsForTest(bool fails)
{
    g_contextFails = fails;
}

void wxLU3DGLRasterOperator::SetTopFirstReadMissingForTest(bool missing)
{
    g_topFirstReadMissing = missing;
}

wxLU3DGLRasterOperator::wxLU3DGLRasterOperator(const wxSize& size) : m_size(size)
{
    if (size.x <= 0 || size.y <= 0 || g_contextFails)
        return;
    EGLDisplay display = InitialisedDisplay();
    if (display == EGL_NO_DISPLAY)
        return;
    EGLContext context = CreateContext(display);
    if (context == EGL_NO_CONTEXT)
        return;
    m_context = context;
    m_group = std::make_shared<wxLU3DGLShareGroup>();
    wxLU3DGLShareGroup::Register(m_context, m_group);
    lu3dgl::ReleaseGLXContext();
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return;
    m_ok = CreateTarget();
}

bool wxLU3DGLRasterOperator::CreateTarget()
{
    GLint maxRender = 0;
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRender);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    if (m_size.x > std::min(maxRender, maxViewport[0]) || m_size.y > std::min(maxRender, maxViewport[1]))
        return false;

    if (!CreateFramebuffer(&m_framebuffer, m_renderbuffers))
        return false;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_readsTopFirst = extensions && std::strstr(extensions, "GL_MESA_pack_invert");
    glViewport(0, 0, m_size.x, m_size.y);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

bool wxLU3DGLRasterOperator::CreateFramebuffer(unsigned int* framebuffer, unsigned int* renderbuffers)
{
    glGenFramebuffers(1, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    glGenRenderbuffers(2, renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_size.x, m_size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_size.x, m_size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
    // Out of memory shows here too: the storage calls leave incomplete attachments.
    return glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void wxLU3DGLRasterOperator::CopyFramebuffer(unsigned int from, unsigned int to)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Depth and stencil copy only unscaled and unfiltered: the copy is the very bits.
    glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

bool wxLU3DGLRasterOperator::KeepDrawing()
{
    m_hasCopy = false;
    if (!m_ok || !SetCurrent())
        return false;
    ForgetErrors();
    if (!m_copyFramebuffer && !CreateFramebuffer(&m_copyFramebuffer, m_copyRenderbuffers)) {
        glDeleteFramebuffers(1, &m_copyFramebuffer);
        glDeleteRenderbuffers(2, m_copyRenderbuffers);
        m_copyFramebuffer = m_copyRenderbuffers[0] = m_copyRenderbuffers[1] = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return false;
    }
    CopyFramebuffer(m_framebuffer, m_copyFramebuffer);
    m_hasCopy = glGetError() == GL_NO_ERROR;
    return m_hasCopy;
}

bool wxLU3DGLRasterOperator::RestoreDrawing()
{
    if (!m_hasCopy || !SetCurrent())
        return false;
    ForgetErrors();
    CopyFramebuffer(m_copyFramebuffer, m_framebuffer);
    return glGetError() == GL_NO_ERROR;
}

wxLU3DGLRasterOperator::~wxLU3DGLRasterOperator()
{
    if (!m_context)
        return;
    lu3dgl::SCurrentBinding previous;
    previous.Forget(m_context);
    EGLDisplay display = SurfacelessDisplay();
    lu3dgl::ReleaseGLXContext();
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
        if (m_framebuffer)
            glDeleteFramebuffers(1, &m_framebuffer);
        if (m_renderbuffers[0])
            glDeleteRenderbuffers(2, m_renderbuffers);
        if (m_copyFramebuffer)
            glDeleteFramebuffers(1, &m_copyFramebuffer);
        if (m_copyRenderbuffers[0])
            glDeleteRenderbuffers(2, m_copyRenderbuffers);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    wxLU3DGLShareGroup::Unregister(m_context);
    eglDestroyContext(display, m_context);
}

bool wxLU3DGLRasterOperator::SetCurrent()
{
    if (!m_ok)
        return false;
    if (eglGetCurrentContext() != m_context) {
        lu3dgl::ReleaseGLXContext();
        if (!eglMakeCurrent(SurfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
            return false;
    }
    m_group->DeletePending();
    return true;
}

wxImage wxLU3DGLRasterOperator::GetImage()
{
    if (!m_ok || !SetCurrent())
        return wxImage();
    const std::size_t count = static_cast<std::size_t>(m_size.x) * static_cast<std::size_t>(m_size.y);
    auto* pixels = static_cast<unsigned char*>(std::malloc(count * 3));
    if (!pixels)
        return wxImage();
    // The framebuffer's own four bytes a pixel come as they are stored; the library's own
    // conversion to three bytes costs more than dropping the alpha here.
    m_rgba.resize(count * 4);
    ReadTopFirst(GL_RGBA, 4, m_rgba.data());
    const unsigned char* from = m_rgba.data();
    for (std::size_t i = 0; i < count; ++i, from += 4) {
        pixels[3 * i] = from[0];
        pixels[3 * i + 1] = from[1];
        pixels[3 * i + 2] = from[2];
    }
    return wxImage(m_size.x, m_size.y, pixels);  // takes the buffer
}

bool wxLU3DGLRasterOperator::ReadRgba(unsigned char* pixels)
{
    if (!m_ok || !SetCurrent())
        return false;
    // Four bytes a pixel is the framebuffer's own layout: the library copies it unconverted.
    ReadTopFirst(GL_RGBA, 4, pixels);
    return true;
}

void wxLU3DGLRasterOperator::ReadTopFirst(unsigned int format, int pixelBytes, unsigned char* pixels)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // OpenGL reads from the bottom row up; the picture starts at the top. The library turns
    // the rows on the way where it can.
    if (m_readsTopFirst && !g_topFirstReadMissing) {
        glPixelStorei(GL_PACK_INVERT_MESA, GL_TRUE);
        glReadPixels(0, 0, m_size.x, m_size.y, format, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_PACK_INVERT_MESA, GL_FALSE);
        return;
    }
    glReadPixels(0, 0, m_size.x, m_size.y, format, GL_UNSIGNED_BYTE, pixels);
    const std::size_t row = static_cast<std::size_t>(m_size.x) * pixelBytes;
    std::unique_ptr<unsigned char[]> swap(new unsigned char[row]);
    for (int top = 0, bottom = m_size.y - 1; top < bottom; ++top, --bottom) {
        unsigned char* a = pixels + row * static_cast<std::size_t>(top);
        unsigned char* b = pixels + row * static_cast<std::size_t>(bottom);
        std::memcpy(swap.get(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.get(), row);
    }
}
