#pragma once
// The stage window's side of the pen gestures: the pen cursors, the pieces and pulled handles of
// a path being drawn, the handle lines and control glyphs of a selected anchor, and the drag
// shapes of a pen point or line end, each in its own keeper of the canvas state.

#include "canvas/MainCanvas.h"
#include "canvas/StagePen.h"

class CMainCanvasPen : public NStageInput::IStagePen {
public:
    using CPointF = NStageInput::CPointF;

    explicit CMainCanvasPen(CMainCanvas& canvas) : m_canvas(canvas) {}

    void SetPenCursor(int n) override;
    void StartPath(const CPointF& first) override;
    void AddPiece(const std::vector<CPointF>& vertices) override;
    void ShowPulledHandles(const std::vector<CPointF>& vertices) override;
    void ShowAnchorSelection(const std::vector<std::vector<CPointF>>& lines,
                             const std::array<CPointF, 4>& slots) override;
    void ShowPointDrag(const NPenPath::SDragShape& shape) override;
    void ShowLineDrag(const CPointF& s, const CPointF& e) override;
    void ResetAnchorSelection() override;
    void RefreshPenHandles() override;
    std::optional<NStageInput::SPointLights> PointLights() const override;
    void SetPointLights(const NStageInput::SPointLights& lights) override;

private:
    CMainCanvas& m_canvas;
};
