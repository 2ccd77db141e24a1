#pragma once
// Small scenes for canvas tests: flat squares, one-colour pictures, and the texture a
// picture model shows.

#include "render3d/LU3DCanvas.h"
#include "render3d/LU3DModel.h"
#include "render3d/LU3DPrimitive.h"
#include "render3d/LU3DShape.h"
#include "render3d/LU3DTexture.h"

#include <wx/image.h>

#include <memory>

inline const wxLU3DColor kCanvasRed(1.0f, 0.0f, 0.0f, 1.0f);

// An axis-aligned square of side size at (x, y), depth z, in one colour (not yet flushed).
inline wxLU3DModel* AddSquare(wxLU3DCanvas& canvas, float x, float y, float size,
                              const wxLU3DColor& colour = kCanvasRed, float z = 0.0f)
{
    wxLU3DModel* model = canvas.AddPolygonModel(wxLU3DVector(x, y, z), wxLU3DVector(x + size, y, z),
                                                wxLU3DVector(x + size, y + size, z), wxLU3DVector(x, y + size, z));
    canvas.SetModelColor(model, colour);
    return model;
}

inline wxImage Solid(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

// The first texture of the model's first shape's first primitive, or null.
inline std::shared_ptr<wxLU3DTexture> FirstTexture(wxLU3DModel* model)
{
    const auto& primitive = model->GetShapeArray().front()->GetPrimitiveArray().front();
    return primitive->GetTextureArray().empty() ? nullptr : primitive->GetTextureArray().front();
}
