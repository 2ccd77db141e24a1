#pragma once
// The world of a scene: the holder of the scene's root model that canvases draw, and the
// stencil state of one draw. While a world is drawn, mask shapes open nested stencil levels
// and push the colour matrices for content inside and outside the mask; content reads the
// innermost pair. The draw resets that state when it ends, so every draw starts unmasked.
//
// Copies and assignment carry the object part only: a copy has no model, empty stacks and
// level 0; an assigned world keeps its model and stacks, its level going back to 0.

#include "render3d/LU3DMatrix.h"
#include "render3d/LU3DObject.h"

#include <cstddef>
#include <memory>
#include <vector>

class wxLU3DModel;

class wxLU3DWorld : public wxLU3DObject {
public:
    // Stencil levels are counted up to this one. Only as many levels as the stencil buffer has
    // bits clip (GetStencilBits); deeper ones are counted, so that opening and closing stay
    // balanced, but draw no mask.
    static constexpr int MaxStencilValue = 31;

    wxLU3DWorld() = default;
    wxLU3DWorld(const wxLU3DWorld& other) : wxLU3DObject(other) {}
    ~wxLU3DWorld() override;

    std::unique_ptr<wxLU3DWorld> Copy() const { return std::unique_ptr<wxLU3DWorld>(NewCopy()); }

    virtual std::shared_ptr<wxLU3DModel> GetModel() const { return m_model; }
    virtual int GetCurrentStencilValue() const { return m_stencilValue; }
    virtual void SetModel(const std::shared_ptr<wxLU3DModel>& model) { m_model = model; }
    // Draws the root model's tree, then resets the stencil state. Without a root model
    // nothing is drawn.
    virtual void DrawForGL(bool useList);
    // DrawForGL in parts: with first 0 the root's own shapes, then its children from first
    // up to (not including) last; EndDrawForGL then resets the stencil state as DrawForGL
    // does at its end.
    void DrawPartForGL(bool useList, std::size_t first, std::size_t last);
    void EndDrawForGL();
    // Whether no mask level is open and no colour matrix pushed: what the models drawn so far
    // leave for the others lies in the buffers alone.
    bool IsStencilIdle() const { return m_stencilValue == 0 && m_insideColours.empty() && m_outsideColours.empty(); }

    // One level deeper, up to MaxStencilValue; answers the new level.
    virtual int IncrementStencilValue();
    // One level back, with no lower bound; answers the new level.
    virtual int DecrementStencilValue();
    // Pop removes the innermost matrix (nothing on an empty stack); the current matrix is
    // the innermost one, or empty.
    virtual void PopStencilDrawColor();
    virtual void PushStencilDrawColor(const std::shared_ptr<wxLU3DMatrix>& colour);
    virtual std::shared_ptr<wxLU3DMatrix> GetCurrentStencilDrawColor() const;
    virtual void PopStencilOutsideDrawColor();
    virtual void PushStencilOutsideDrawColor(const std::shared_ptr<wxLU3DMatrix>& colour);
    virtual std::shared_ptr<wxLU3DMatrix> GetCurrentStencilOutsideDrawColor() const;

    // The bits of the stencil buffer of the context the world is drawn in, read from it once
    // (the context must be current at the first call).
    virtual int GetStencilBits();

    // The object part; the stencil level goes back to 0, model and stacks stay.
    wxLU3DWorld& operator=(const wxLU3DWorld& other);

    // The depth range the canvases give their cameras: the largest value of a signed 16-bit
    // depth.
    static float GetDepth16Max() { return 32767.0f; }

protected:
    wxLU3DWorld* NewCopy() const override { return new wxLU3DWorld(*this); }

private:
    std::shared_ptr<wxLU3DModel> m_model;
    std::vector<std::shared_ptr<wxLU3DMatrix>> m_insideColours;
    std::vector<std::shared_ptr<wxLU3DMatrix>> m_outsideColours;
    int m_stencilValue = 0;
    int m_stencilBits = -1;  // not read yet
};
