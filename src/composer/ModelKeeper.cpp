#include "composer/ModelKeeper.h"

#include "render3d/LU3DCanvas.h"

namespace NImageBuilder {

C3DModelKeeper::~C3DModelKeeper()
{
    Reset();
}

void C3DModelKeeper::AddModel(wxLU3DModel* model)
{
    if (model)
        m_models.insert(model);
}

bool C3DModelKeeper::IsMember(wxLU3DModel* model) const
{
    return m_models.count(model) != 0;
}

wxLU3DModel* C3DModelKeeper::GetModel() const
{
    return m_models.empty() ? nullptr : *m_models.begin();
}

void C3DModelKeeper::Reset()
{
    if (!m_canvas)
        return;
    for (wxLU3DModel* model : m_models)
        m_canvas->RemoveModel(model);
    m_models.clear();
}

}  // namespace NImageBuilder
