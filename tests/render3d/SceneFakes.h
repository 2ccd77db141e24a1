#pragma once
// A stand-in shape for scene-graph tests: it answers hit, box, plane and position questions
// as it is told and writes its drawing and flushing into a shared log, so the tests see the
// order in which models reach their shapes without an OpenGL context.

#include "render3d/LU3DModel.h"
#include "render3d/LU3DShape.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFakeShape : public wxLU3DShape {
public:
    CFakeShape(std::string tag, std::vector<std::string>* log = nullptr) : m_tag(std::move(tag)), m_log(log) {}

    std::optional<wxLU3DVector> hitPoint;
    bool quadHit = false;
    bool planeAnswer = true;
    wxLU3DVector position;

    void ModifyForGL() override { Note("list "); }
    void ModifyTextureForGL() override { Note("texture "); }
    void DrawForGL(bool, const wxLU3DMatrix& colourMatrix) override
    {
        Note(colourMatrix.IsIdentity() ? "draw " : "draw tinted ");
    }
    bool HitTest(const wxLU3DVector&, const wxLU3DVector&, wxLU3DVector& point, wxLU3DPrimitive*& primitive) override
    {
        if (!hitPoint)
            return false;
        point = *hitPoint;
        primitive = Primitive();
        return true;
    }
    bool HitTestWithQuad(const wxLU3DVector&, const wxLU3DVector&, const wxLU3DVector&, const wxLU3DVector&) override
    {
        Note("quad ");
        return quadHit;
    }
    wxLU3DVector GetShapePosition(bool) override { return position; }
    bool IsPlaneInside(const wxLU3DVector&, const wxLU3DVector&, bool) override
    {
        Note("plane ");
        return planeAnswer;
    }

    // A made-up primitive address that tells the shapes apart in hit results; never
    // dereferenced.
    wxLU3DPrimitive* Primitive() { return reinterpret_cast<wxLU3DPrimitive*>(&m_tag); }
    const std::string& Tag() const { return m_tag; }

private:
    void Note(const char* what)
    {
        if (m_log)
            m_log->push_back(what + m_tag);
    }

    std::string m_tag;
    std::vector<std::string>* m_log;
};

// A model with one fake shape, appended to parent's children (parent may be null).
inline std::shared_ptr<wxLU3DModel> AddModel(wxLU3DWorld* world, wxLU3DModel* parent,
                                             std::shared_ptr<CFakeShape> shape = nullptr)
{
    auto model = std::make_shared<wxLU3DModel>(world, parent);
    if (shape) {
        shape->SetControledModel(model.get());
        model->GetShapeArray().push_back(shape);
    }
    if (parent)
        parent->GetChildModelArray().push_back(model);
    return model;
}
