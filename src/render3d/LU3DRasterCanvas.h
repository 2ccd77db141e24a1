#pragma once
// Off-screen canvases: page images, icons and video frames are rendered without a window.
//
// wxLU3DGLRasterCanvas draws with its own off-screen context (LU3DGLRasterOperator.h) into a
// framebuffer of a fixed size and returns the picture of any rectangle of the scene, scaled
// into the canvas (or a smaller size), optionally with an alpha channel worked out from two
// renders, one on black and one on white. Its camera mirrors y and z like the window
// canvases', so the rectangle's top-left corner lands at the picture's first pixel.
//
// A canvas whose context could not be made (or whose size is 0 or less, or too large for the
// context) renders nothing: its pictures are invalid, so callers keep what they had.

#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DRect.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxLU3DRasterCanvas : public wxLU3DCanvas {
public:
    using wxLU3DCanvas::wxLU3DCanvas;
};

class wxLU3DGLRasterCanvas : public wxLU3DRasterCanvas {
public:
    // Camera kinds: the orthographic camera is the only one; any other leaves the canvas
    // without a camera.
    enum GL_RASTER_CAMERA { RASTER_CAMERA_ORTHO = 0 };

    wxLU3DGLRasterCanvas(const wxSize& size, GL_RASTER_CAMERA kind = RASTER_CAMERA_ORTHO,
                         const wxLU3DCanvas* share = nullptr);

    // The rectangle at the canvas size.
    virtual wxImage GetImage(const wxLU3DRect& rect, bool alpha);
    // The rectangle scaled into size (held to the canvas size per axis). With alpha, a pixel
    // drawn the same on black and on white is opaque; others get alpha 255 − (white − black)
    // of the red channel, and their colour from the render on black divided by that alpha.
    // The background colour is the same afterwards.
    virtual wxImage GetImage(const wxLU3DRect& rect, const wxSize& size, bool alpha);
    virtual wxImage GetImage(const wxRealPoint& p0, const wxRealPoint& p1, bool alpha);
    virtual wxImage GetImage(const wxRealPoint& p0, const wxRealPoint& p1, const wxSize& size, bool alpha);
    // The rectangle at the canvas size as four-byte pixels (red, green, blue, and whatever
    // alpha the drawing left), top row first, rows of width × 4 bytes, into the caller's
    // buffer, with no picture made on the way. False, with the buffer untouched, where
    // GetImage would give an invalid image.
    bool RenderRgba(const wxLU3DRect& rect, unsigned char* pixels);
    // The centre part of size of a render of the whole canvas (the whole render at the
    // canvas size).
    virtual wxImage adjustImage(const wxImage& image, const wxSize& size);

    const wxSize& GetCanvasSize() const { return m_size; }

    // The picture from renders on black and on white of the same scene (same sizes).
    static wxImage CombineAlpha(const wxImage& onBlack, const wxImage& onWhite);

private:
    // Points the camera so that the rectangle fills out; false when nothing can be rendered.
    bool Aim(const wxLU3DRect& rect, const wxSize& out);
    wxImage Render(const wxSize& size);

    wxSize m_size;
};
