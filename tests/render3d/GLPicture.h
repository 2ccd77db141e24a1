#pragma once
// Saves what an off-screen test drew as a PNG, for a person to look at: only when the
// environment variable QUILLO_RENDER3D_PICTURES names a folder, into that folder.

#include "GLTestContext.h"

#include <wx/image.h>

#include <cstdlib>

// A picture (with its alpha channel) under the given name.
inline void SaveImagePicture(const wxImage& image, const char* name)
{
    const char* folder = std::getenv("QUILLO_RENDER3D_PICTURES");
    if (!folder)
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

inline void SaveGLPicture(const CGLTestContext& gl, int width, int height, const char* name)
{
    const char* folder = std::getenv("QUILLO_RENDER3D_PICTURES");
    if (!folder)
        return;
    wxImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const std::vector<std::uint32_t> row = gl.Row(y);
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, height - 1 - y, row[x] & 0xFF, (row[x] >> 8) & 0xFF, (row[x] >> 16) & 0xFF);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}
