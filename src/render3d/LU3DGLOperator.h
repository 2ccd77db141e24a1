#pragma once
// Drawing operators: the frame-level OpenGL work a canvas hands off, behind one interface so
// that the same canvas draws on screen and off screen.
//
// wxLU3DGLOperator sets the fixed state once per operator (depth test, culling, the blend
// function; blending and the alpha test are the shapes' business), clears, sets the ambient
// light and the camera and draws the world; its forms differ in how their context is made
// current and how a frame ends. wxLU3DGLContextOperator drives the toolkit's window context
// (wxGLContext on a wxGLCanvas); the off-screen form is in LU3DGLRasterOperator.h.
//
// Every operation but SetCurrent needs the operator's context current; DrawInitialize and
// the canvas's flush make it so.

#include <wx/gdicmn.h>

#include <memory>
#include <vector>

class wxGLCanvas;
class wxGLContext;
class wxLU3DCamera;
class wxLU3DColor;
class wxLU3DGLShareGroup;
class wxLU3DLight;
class wxLU3DModel;
class wxLU3DWorld;

class wxLU3DLibOperator {
public:
    virtual ~wxLU3DLibOperator() = default;

    virtual int GetOperatorKind() = 0;
    virtual void DrawInitialize() = 0;
    virtual void DrawBackGround(const wxLU3DColor& colour) = 0;
    virtual void SetGlobalAmbientLight(const wxLU3DColor& colour) = 0;
    virtual void SetCamera(const std::shared_ptr<wxLU3DCamera>& camera) = 0;
    virtual void SetLight(const std::shared_ptr<wxLU3DLight>& light, unsigned int index) = 0;
    virtual void DrawWorld(const std::shared_ptr<wxLU3DWorld>& world, bool onScreen) = 0;
    virtual void DrawEnd() = 0;
    virtual void ChangeViewSize(const std::shared_ptr<wxLU3DCamera>& camera, const wxSize& size) = 0;
    virtual void ModifyModel(const std::shared_ptr<wxLU3DModel>& model) = 0;
    virtual void ModifyModel(wxLU3DModel* model) = 0;
    virtual void ModifyModelWithChild(const std::shared_ptr<wxLU3DModel>& model) = 0;
    virtual void ModifyTexture(const std::shared_ptr<wxLU3DModel>& model) = 0;
    virtual void ModifyTexture(wxLU3DModel* model) = 0;
    virtual void ModifyTextureWithChild(const std::shared_ptr<wxLU3DModel>& model) = 0;
    // Makes the operator's context current; true when it is.
    virtual bool SetCurrent() = 0;
    virtual void SwapBuffers() = 0;
    virtual void CheckDeviceAbility() = 0;
    // The native context (GLXContext or EGLContext), once known; null before or without one.
    virtual const void* GetNativeContext() const { return nullptr; }
    // Keeps a copy of everything drawn so far (colour, depth and stencil), and later puts it
    // back over the whole target; false where the operator cannot (the default) or has no
    // copy to give.
    virtual bool KeepDrawing() { return false; }
    virtual bool RestoreDrawing() { return false; }
};

class wxLU3DGLOperator : public wxLU3DLibOperator {
public:
    int GetOperatorKind() override { return 0; }
    // SetCurrent, then the first time only the fixed state.
    void DrawInitialize() override;
    // Clears colour, depth (to 1) and stencil (to 0).
    void DrawBackGround(const wxLU3DColor& colour) override;
    void SetGlobalAmbientLight(const wxLU3DColor& colour) override;
    void SetCamera(const std::shared_ptr<wxLU3DCamera>& camera) override;
    void SetLight(const std::shared_ptr<wxLU3DLight>& light, unsigned int index) override;
    void DrawWorld(const std::shared_ptr<wxLU3DWorld>& world, bool onScreen) override;
    // glFlush, then SwapBuffers.
    void DrawEnd() override;
    void ChangeViewSize(const std::shared_ptr<wxLU3DCamera>& camera, const wxSize& size) override;
    // The plain-pointer forms ignore a null model; the shared forms need one.
    void ModifyModel(const std::shared_ptr<wxLU3DModel>& model) override;
    void ModifyModel(wxLU3DModel* model) override;
    void ModifyModelWithChild(const std::shared_ptr<wxLU3DModel>& model) override;
    void ModifyTexture(const std::shared_ptr<wxLU3DModel>& model) override;
    void ModifyTexture(wxLU3DModel* model) override;
    void ModifyTextureWithChild(const std::shared_ptr<wxLU3DModel>& model) override;
    // Works in whatever context the caller made current.
    bool SetCurrent() override { return true; }
    void SwapBuffers() override {}
    void CheckDeviceAbility() override {}

    // Whether the fixed state has been set.
    bool IsInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

// The operator of a window's context. The context and window are not owned and must outlive
// the operator. Operators of contexts that share their names are given one share group.
class wxLU3DGLContextOperator : public wxLU3DGLOperator {
public:
    // group: the share group of the contexts this one shares with, or null for a new one.
    wxLU3DGLContextOperator(wxGLContext* context, wxGLCanvas* canvas,
                            std::shared_ptr<wxLU3DGLShareGroup> group = nullptr);
    ~wxLU3DGLContextOperator() override;

    // False while the window cannot take a context (not yet shown). Deletes the names that
    // waited for the group.
    bool SetCurrent() override;
    // Keeps a copy of the frame (read from the back buffer over the viewport), then swaps.
    void SwapBuffers() override;
    const void* GetNativeContext() const override { return m_native; }

    const std::shared_ptr<wxLU3DGLShareGroup>& GetShareGroup() const { return m_group; }

    // Puts the frame kept at the last swap on the window again, without drawing the world;
    // false, with nothing done, when none of the size is kept or the context cannot be made
    // current.
    bool ShowKeptFrame(const wxSize& size);

private:
    wxGLContext* m_context;
    wxGLCanvas* m_canvas;
    std::shared_ptr<wxLU3DGLShareGroup> m_group;
    const void* m_native = nullptr;
    std::vector<unsigned char> m_kept;  // RGBA rows from the bottom
    wxSize m_keptSize;
};

// Switches off every test and effect between a fragment and the buffer (depth, stencil, blend,
// alpha, texture, lighting, scissor, fog, culling), for drawing over a finished frame as it is:
// kept pixels put back, a focus frame drawn along its edges. The caller pushes GL_ENABLE_BIT
// first and pops it after.
void DisableDrawingTests();
