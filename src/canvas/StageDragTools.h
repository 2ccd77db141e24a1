#pragma once
// The stage's drag tools: the shape and modification tools of DraggingPoint.h behind the
// stage controller's drag interface. Creation tools read the view's options and grid; the
// pencil draws into the stroke list and counter the controller keeps.

#include "canvas/StageController.h"

#include <functional>

class CMainView;

namespace NStageInput {

class CStageDragTools : public IStageDragFactory {
public:
    // view answers the view the tools read now (none: no tool is made that needs one).
    CStageDragTools(std::function<CMainView*()> view, std::vector<CPointF>& strokePoints, int& strokeCount);

    std::shared_ptr<IStageDrag> NewCreate(long tool, const CPointF& p) override;
    std::shared_ptr<IStageDrag> NewMove(const CPointF& start, const Handles& handles) override;
    std::shared_ptr<IStageDrag> NewFromHandle(const CPointF& p, int handle, const Handles& handles) override;
    std::shared_ptr<IStageDrag> NewNudge(const CPointF& offset) override;
    std::shared_ptr<IStageDrag> NewLine(const CPointF& p, int handle, const Handles& handles) override;

private:
    std::function<CMainView*()> m_view;
    std::vector<CPointF>& m_strokePoints;
    int& m_strokeCount;
};

}  // namespace NStageInput
