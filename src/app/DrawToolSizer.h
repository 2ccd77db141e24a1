#pragma once
// The drawing-tool options under the tool buttons: fill and edge colours, widths, vertices,
// star indentation, paint-bucket colour and tolerance, the eyedropper's two targets. The rows
// shown follow the current drawing tool; the values live only in the controls.

#include "widgets/vocabulary/DrawTool.h"

#include <array>
#include <vector>
#include <wx/odcombo.h>
#include <wx/sizer.h>

// A combo box whose list shows line widths as lines.
class wxPenStyleComboBox : public wxOwnerDrawnComboBox {
public:
    using wxOwnerDrawnComboBox::wxOwnerDrawnComboBox;

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};

class CDrawToolSizer : public wxBoxSizer, public IDrawTool {
public:
    // Builds the controls as children of the parent and lays them out; every row shows until
    // the first SetFormType.
    explicit CDrawToolSizer(wxWindow* parent);

    PICKER_COLOR_INFO GetColor(int id) const override;
    double GetValue(int id) const override;
    // Shows the rows of the tool; fits and lays out again only when a row changed.
    void SetFormType(long tool) override;
    void SetColor(int id, const PICKER_COLOR_INFO& colour) override;
    bool IsChecked(int id) const override;

    // The option rows a tool shows (from its drawing-tool row), in the order they are visited.
    static std::vector<int> RowsForTool(long tool);
    // Whether the row of that option is shown.
    bool IsRowShown(int id) const;

private:
    // The rows, by the option of their control.
    static constexpr std::array<int, 10> kRows = {EDGE_WIDTH,      FILL_COLOR,      EDGE_COLOR,   LINE_WIDTH,
                                                  FILL_EYEDROPPER, EDGE_EYEDROPPER, VERTEX_COUNT, STAR_DENT,
                                                  BUCKET_COLOR,    BUCKET_TOLERANCE};
    wxBoxSizer* RowOf(int id) const;
    wxWindow* Find(int id) const;

    wxWindow* m_parent;
    std::array<wxBoxSizer*, 10> m_rows{};
};

// The controls of the option rows, each a child of the parent.
namespace NDrawToolSizer {
wxWindow* IntTextControl(wxWindow* parent, int id, int initial, int minimum, int maximum, const wxString& tooltip);
wxWindow* StaticImage(wxWindow* parent, int index, const wxString& tooltip);
wxWindow* StaticImageOpt(wxWindow* parent, int index, const wxString& tooltip);
wxWindow* LineTickCombo(wxWindow* parent, int id, int initial, const wxString& tooltip);
}  // namespace NDrawToolSizer
