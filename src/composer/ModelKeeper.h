#pragma once
// The record of the models one primitive placed on a 3D canvas.
//
// A keeper is bound to one canvas (or none) and remembers every model added through it, once
// each, in pointer order. Reset and destruction remove the remembered models from the canvas;
// a keeper without a canvas keeps them. Copies of a primitive share their keeper, so the
// models stay while any copy lives.

#include "toolbox/Inherit.h"

#include <set>

class wxLU3DCanvas;
class wxLU3DModel;

namespace NImageBuilder {

class C3DModelKeeper : public lulib::polymorphic {
public:
    explicit C3DModelKeeper(wxLU3DCanvas* canvas) : m_canvas(canvas) {}
    ~C3DModelKeeper() override;
    C3DModelKeeper(const C3DModelKeeper&) = delete;
    C3DModelKeeper& operator=(const C3DModelKeeper&) = delete;

    void AddModel(wxLU3DModel* model);
    bool IsMember(wxLU3DModel* model) const;
    // The recorded model of the smallest address; null when none.
    wxLU3DModel* GetModel() const;
    // Removes every recorded model from the canvas and forgets it; nothing without a canvas.
    void Reset();

    wxLU3DCanvas* GetCanvas() const { return m_canvas; }
    const std::set<wxLU3DModel*>& GetModels() const { return m_models; }

private:
    wxLU3DCanvas* m_canvas;
    std::set<wxLU3DModel*> m_models;
};

}  // namespace NImageBuilder
