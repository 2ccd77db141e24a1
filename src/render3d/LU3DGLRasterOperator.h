#pragma once
// The off-screen drawing operator: its own OpenGL context (EGL on Mesa's surfaceless
// platform, a compatibility profile, no window system needed) drawing into a framebuffer
// object of a fixed size with 8-bit RGBA colour, a 24-bit depth and an 8-bit stencil buffer.
//
// A size of 0 or less, a size beyond what the context can render, or a context that cannot be
// made leaves the operator without a render target: it is not Ok(), SetCurrent answers false
// and GetImage gives an invalid image, so callers keep whatever picture they had.
//
// Making the context current releases a toolkit window's (GLX) context bound on the thread;
// the canvases bring back what was bound where it matters (see LU3DGLShareGroup.h).

#include "render3d/LU3DGLOperator.h"

#include <wx/image.h>

#include <memory>
#include <vector>

class wxLU3DGLRasterOperator : public wxLU3DGLOperator {
public:
    explicit wxLU3DGLRasterOperator(const wxSize& size);
    // Deletes the render target and the context (names still made in it are forgotten).
    ~wxLU3DGLRasterOperator() override;
    wxLU3DGLRasterOperator(const wxLU3DGLRasterOperator&) = delete;
    wxLU3DGLRasterOperator& operator=(const wxLU3DGLRasterOperator&) = delete;

    bool SetCurrent() override;
    // The render is complete after DrawEnd's flush: nothing to swap.
    void SwapBuffers() override {}
    const void* GetNativeContext() const override { return m_context; }

    virtual wxSize GetSize() const { return m_size; }
    // The framebuffer as an RGB picture, its first row the top of the view; invalid without a
    // render target.
    virtual wxImage GetImage();
    // The framebuffer as width × height four-byte pixels (red, green, blue, and the alpha the
    // drawing left), its first row the top of the view, into the caller's buffer; false, with
    // the buffer untouched, without a render target.
    bool ReadRgba(unsigned char* pixels);

    bool Ok() const { return m_ok; }

    // The copy lives in a second framebuffer of the same form, made on first need; copying
    // either way is exact, pixel for pixel.
    bool KeepDrawing() override;
    bool RestoreDrawing() override;

    // While set, no context can be made (for tests of that failure).
    static void SetContextFailsForTest(bool fails);
    // While set, pixels are read bottom row first and turned afterwards, as on a library that
    // cannot read them top row first (for tests of that path).
    static void SetTopFirstReadMissingForTest(bool missing);

private:
    bool CreateTarget();
    // A framebuffer of the target's size and form into the names; false when it is not
    // complete.
    bool CreateFramebuffer(unsigned int* framebuffer, unsigned int* renderbuffers);
    // Copies the whole of one framebuffer into the other.
    void CopyFramebuffer(unsigned int from, unsigned int to);
    // glReadPixels of the whole framebuffer in the format (pixelBytes a pixel), top row first.
    void ReadTopFirst(unsigned int format, int pixelBytes, unsigned char* pixels);

    wxSize m_size;
    void* m_context = nullptr;  // EGLContext
    unsigned int m_framebuffer = 0;
    unsigned int m_renderbuffers[2] = {0, 0};
    // The kept copy's framebuffer and its colour and depth-stencil storage; 0 until made.
    unsigned int m_copyFramebuffer = 0;
    unsigned int m_copyRenderbuffers[2] = {0, 0};
    bool m_hasCopy = false;
    bool m_ok = false;
    // The context can read the framebuffer top row first (GL_MESA_pack_invert).
    bool m_readsTopFirst = false;
    std::shared_ptr<wxLU3DGLShareGroup> m_group;
    std::vector<unsigned char> m_rgba;  // GetImage's read, kept for the next one
};
