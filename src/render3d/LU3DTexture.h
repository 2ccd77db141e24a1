#pragma once
// A texture of the 3D engine as primitives see it: its size in pixels, whether it has
// transparent pixels (flag 0x100) and the upload to OpenGL. This base carries no image and
// uploads nothing; textures made from images override ModifyForGL and SetForGL.

#include "render3d/LU3DObject.h"

#include <memory>

class wxLU3DTexture : public wxLU3DObject {
public:
    // The image has an alpha channel or a mask colour.
    static constexpr std::uint32_t Transparent = 0x100;

    std::unique_ptr<wxLU3DTexture> Copy() const { return std::unique_ptr<wxLU3DTexture>(NewCopy()); }

    virtual unsigned int GetWidth() const { return m_width; }
    virtual unsigned int GetHeight() const { return m_height; }
    virtual void SetWidth(unsigned int width) { m_width = width; }
    virtual void SetHeight(unsigned int height) { m_height = height; }

    // Uploads the image; binds the uploaded texture for drawing. Both need the canvas's
    // OpenGL context to be current.
    virtual void ModifyForGL() {}
    virtual void SetForGL(unsigned int /*unit*/) {}
    virtual bool IsTransparent() const { return (GetFlag() & Transparent) != 0; }

protected:
    wxLU3DTexture* NewCopy() const override { return new wxLU3DTexture(*this); }

private:
    unsigned int m_width = 0;
    unsigned int m_height = 0;
};
