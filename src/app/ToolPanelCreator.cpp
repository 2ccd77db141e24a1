/*
 * Builds the tool strip as a mosaic of picture pieces in nested sizers, with buttons set between
 * pieces of background. CreateTopPanel has getPanelAndSizer make the panel with an empty row
 * between two strips, fills that row from left to right, and only then fits the panel. The
 * background pieces keep the picture they were made with and rescale it whenever the layout
 * resizes them. Drawing-tool buttons go through the same button helper, but take their pictures
 * and texts from recipes cached in one map for the whole program.
 */
#include "app/ToolPanelCreator.h"

#include "resources/CommandIds.h"
#include "resources/LocDependString.h"
#include "resources/embedded/PngFileResource.h"
#include "widgets/vocabulary/DrawingTools.h"

#include <map>
#include <functional>
#include <wx/frame.h>

namespace NToolPanelCreator {

namespace S = NLocDependString;
namespace P = NPngFileResource;

// Background strips.

wxIMPLEMENT_DYNAMIC_CLASS(CExpandBitmap, wxStaticBitmap);

wxBEGIN_EVENT_TABLE(CExpandBitmap, wxStaticBitmap)
    EVT_SIZE(CExpandBitmap::OnSize)
wxEND_EVENT_TABLE()

CExpandBitmap::CExpandBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : m_original(bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage())
{
    // The base is default-constructed and the window created only here, so a size event raised
    // during creation already finds m_original set.
    Create(parent, id, bitmap, pos, size, style, name);
}

void CExpandBitmap::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    // Scaling needs a positive width and height, and a layout squeezed to nothing can deliver
    // zero.
    if (size.x <= 0 || size.y <= 0 || !m_original.IsOk())
        return;
    // Besides saving work, this ends the recursion when setting the bitmap resizes the control and
    // brings on another size event.
    if (GetBitmap().IsOk() && GetBitmap().GetSize() == size)
        return;
    // Setting the picture makes its size the window's minimum: a piece stretched once could then
    // never be made narrower again, nor its strip, its column or the window. The minimum the
    // piece had before (unset: the picture's own size) is kept.
    wxSize minimum = GetMinSize();
    // Each direction is settled on its own: a minimum of (1, unset) with a 40 x 20 original
    // becomes (1, 20).
    if (minimum.x == wxDefaultCoord)
        minimum.x = m_original.GetWidth();
    if (minimum.y == wxDefaultCoord)
        minimum.y = m_original.GetHeight();
    if (size == m_original.GetSize())
        SetBitmap(wxBitmap(m_original));
    else
        SetBitmap(wxBitmap(m_original.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL)));
    SetMinSize(minimum);
}

bool CExpandBitmap::ProcessEvent(wxEvent& event)
{
    // The event is passed on as it is, so its coordinates stay relative to this piece and not to
    // the parent. Other events, size events among them, take the normal way to the event table.
    if (event.IsKindOf(wxCLASSINFO(wxMouseEvent)) && GetParent())
        return GetParent()->GetEventHandler()->ProcessEvent(event);
    return wxStaticBitmap::ProcessEvent(event);
}

wxSize ExpandImageSize(const wxSize& picture, bool hStretch, int width, bool vStretch, int height)
{
    // A 10 x 40 picture with width 8, height -1 and no stretching gives 8 x 40. Zero is not
    // negative and is returned as given; AddToolExpandImage then leaves the picture unscaled.
    return wxSize(hStretch || width < 0 ? picture.x : width, vStretch || height < 0 ? picture.y : height);
}

CExpandBitmap* AddToolExpandImage(wxBoxSizer* sizer, wxWindow* panel, wxImage picture, bool hStretch, int width,
                                  bool vStretch, int height)
{
    const wxSize size = ExpandImageSize(picture.GetSize(), hStretch, width, vStretch, height);
    // A fixed size is applied before the strip is made, so the scaled picture becomes the original
    // from which later resizes start.
    if (size != picture.GetSize() && size.x > 0 && size.y > 0)
        picture = picture.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL);
    auto* strip = new CExpandBitmap(panel, wxID_ANY, wxBitmap(picture));
    // A stretching piece asks for no room of its own in the direction it stretches (one pixel:
    // a native picture of no size leaves its neighbours unpainted).
    if (hStretch || vStretch)
        strip->SetMinSize(wxSize(hStretch ? 1 : wxDefaultCoord, vStretch ? 1 : wxDefaultCoord));
    // A sizer's proportion acts along its direction and wxEXPAND across it, so the two flags swap
    // roles. With hStretch alone a horizontal sizer gets proportion 1, a vertical one proportion 0
    // and wxEXPAND.
    if (sizer->GetOrientation() == wxHORIZONTAL)
        sizer->Add(strip, hStretch ? 1 : 0, vStretch ? wxEXPAND : 0, 0);
    else
        sizer->Add(strip, vStretch ? 1 : 0, hStretch ? wxEXPAND : 0, 0);
    return strip;
}

// Vertical centring.

SSlices VCenterSlices(int pictureHeight, int controlHeight)
{
    // The odd pixel goes below: heights 41 and 24 give 8 and 9, and 8 + 24 + 9 is 41 again. A
    // control of 50 gives -4 and -5, both of which become 0.
    const int top = (pictureHeight - controlHeight) / 2;
    const int bottom = pictureHeight - controlHeight - top;
    return SSlices{top > 0 ? top : 0, bottom > 0 ? bottom : 0};
}

namespace {

wxBoxSizer* CentreOn(wxBoxSizer* outer, const wxImage& background, wxWindow* panel, int controlHeight,
                     const std::function<void(wxBoxSizer*)>& addControl)
{
    // The order of the additions is the order on screen, so addControl has to run between the two
    // slices.
    auto* column = new wxBoxSizer(wxVERTICAL);
    const SSlices slices = VCenterSlices(background.GetHeight(), controlHeight);
    const int width = background.GetWidth();
    // A slice of height 0 is skipped because a sub-image must not be empty. The slices stretch
    // sideways from a minimum of one pixel, so the column takes its width from the control, not
    // from the background.
    if (slices.top > 0)
        AddToolExpandImage(column, panel, background.GetSubImage(wxRect(0, 0, width, slices.top)), true, -1, false, -1);
    addControl(column);
    if (slices.bottom > 0)
        AddToolExpandImage(
            column, panel,
            background.GetSubImage(wxRect(0, background.GetHeight() - slices.bottom, width, slices.bottom)), true, -1,
            false, -1);
    // Without proportion or wxEXPAND the column keeps its own height, so the control is centred on
    // the picture and not on whatever room the outer sizer has.
    outer->Add(column, 0, 0, 0);
    return column;
}

}  // namespace

wxBoxSizer* AddControlOnVCenter(wxBoxSizer* outer, wxImage background, wxWindow* panel, wxBoxSizer* control)
{
    // The inner sizer must be filled before this call: its minimum size now decides both the
    // slices and the room reserved for it.
    const wxSize size = control->GetMinSize();
    return CentreOn(outer, background, panel, size.y,
                    [&](wxBoxSizer* column) { column->Add(control, 0, 0, 0)->SetInitSize(size.x, size.y); });
}

wxBoxSizer* AddControlOnVCenter(wxBoxSizer* outer, wxImage background, wxWindow* panel, wxWindow* control)
{
    // For a window the current size counts, not the minimum, so it must have its final size by
    // now.
    const wxSize size = control->GetSize();
    return CentreOn(outer, background, panel, size.y,
                    [&](wxBoxSizer* column) { column->Add(control, 0, 0, 0)->SetInitSize(size.x, size.y); });
}

// Buttons.

namespace {

// Both button classes offer the same setters, so one template finishes either kind; the normal
// picture was already given to the constructor. Without a sizer the button is still a child of the
// panel, and placing it is left to the caller.
template <typename TButton>
TButton* Dress(TButton* button, wxBoxSizer* sizer, int flags, const wxImage& push, const wxImage& disable,
               const wxImage& over, const wxString& tooltip, const wxString& longhelp)
{
    button->SetBitmapDisable(wxBitmap(disable));
    button->SetBitmapPush(wxBitmap(push));
    button->SetBitmapOver(wxBitmap(over));
    button->SetToolTip(tooltip);
    button->SetLongHelp(longhelp);
    if (sizer)
        sizer->Add(button, 0, flags, 0);
    return button;
}

}  // namespace

CMyBitmapButton* AddToolBmpButton(wxBoxSizer* sizer, wxWindow* frame, wxWindow* panel, int id, int flags,
                                  const wxImage& normal, const wxImage& push, const wxImage& disable,
                                  const wxImage& over, const wxString& tooltip, const wxString& longhelp)
{
    auto* button =
        new CMyBitmapButton(frame, panel, id, wxBitmap(normal), wxDefaultPosition, wxDefaultSize, 0, "button");
    return Dress(button, sizer, flags, push, disable, over, tooltip, longhelp);
}

CDropMenuBitmapButton* AddToolBmpButtonForDropMenu(wxMenu* menu, wxBoxSizer* sizer, wxWindow* frame, wxWindow* panel,
                                                   int id, int flags, const wxImage& normal, const wxImage& push,
                                                   const wxImage& disable, const wxImage& over, const wxString& tooltip,
                                                   const wxString& longhelp, FPrepareDropMenu prepare)
{
    auto* button = new CDropMenuBitmapButton(menu, frame, panel, id, wxBitmap(normal), std::move(prepare));
    return Dress(button, sizer, flags, push, disable, over, tooltip, longhelp);
}

// Drawing-tool recipes.

const CBitmapButtonRecipe& CBitmapButtonAdder::GetButtonRecipe(long id)
{
    // One recipe per tool, made on its first request and never changed; every id without a
    // row of its own shares the selection tool's, which always carries cid_tool_select_object.
    const NDrawingTools::SDrawingTool& tool = NDrawingTools::Of(id);
    // The key is the id of the row found, not the id asked for, so unknown ids add no entries. Map
    // elements do not move on insertion, which keeps references returned earlier valid.
    static std::map<long, CBitmapButtonRecipe> recipes;
    auto found = recipes.find(tool.id);
    if (found == recipes.end()) {
        // The pictures are fetched and the texts copied only on this first request; later requests
        // get the stored copies.
        const NDrawingTools::SButton& b = tool.button;
        found = recipes
                    .emplace(tool.id, CBitmapButtonRecipe{tool.id, b.normal(), b.push(), b.disable(), b.over(),
                                                          *b.tooltip, *b.longhelp})
                    .first;
    }
    return found->second;
}

CBitmapButtonAdder& CBitmapButtonAdder::Add(const CBitmapButtonRecipe& recipe)
{
    // The button sends the recipe's id, so an unknown id passed to the other overload yields a
    // selection-tool button. The button pointer is dropped here; the panel owns the window as its
    // parent.
    AddToolBmpButton(m_sizer, m_frame, m_panel, int(recipe.id), m_flag, recipe.normal, recipe.push, recipe.disable,
                     recipe.over, recipe.tooltip, recipe.longhelp);
    return *this;
}

CBitmapButtonAdder& CBitmapButtonAdder::Add(long id)
{
    return Add(GetButtonRecipe(id));
}

// The tool strip.

namespace {

// Its picture buttons take no keys and the strip shows none: Tab passes it by.
class CToolStripPanel : public wxPanel {
public:
    CToolStripPanel(wxWindow* parent, long style) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style)
    {
        // A panel otherwise takes the focus itself when none of its children can.
        m_container.DisableSelfFocus();
    }
};

}  // namespace

void getPanelAndSizer(wxWindow* frame, wxBoxSizer*& row, wxPanel*& panel, const wxImage& top, const wxImage& bottom)
{
    panel = new CToolStripPanel(frame, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);
    AddToolExpandImage(column, panel, top, true, -1, false, -1);
    row = new wxBoxSizer(wxHORIZONTAL);
    // The row alone has a proportion, so spare height goes to it and the two strips keep theirs.
    // It is still empty here; the caller fills it.
    column->Add(row, 1, wxEXPAND, 0);
    AddToolExpandImage(column, panel, bottom, true, -1, false, -1);
}

wxPanel* CreateTopPanel(wxFrame* frame)
{
    const wxImage top = P::GetPngToolPanelBackTop();
    const wxImage bottom = P::GetPngToolPanelBackBottom();
    const wxImage centre = P::GetPngToolPanelBackCenter();
    wxBoxSizer* row = nullptr;
    wxPanel* panel = nullptr;
    getPanelAndSizer(frame, row, panel, top, bottom);

    // A gap is a piece of the centre picture scaled to the given width at its own height, not an
    // empty spacer, so the background runs on between the buttons.
    const auto gap = [&](int width) { AddToolExpandImage(row, panel, centre, false, width, false, -1); };
// The stem is pasted into four getter names: New gives GetPngNewNormal, GetPngNewPush,
// GetPngNewDisable and GetPngNewOver. The macro relies on the local row, frame and panel, hence
// the #undef after its last use.
#define QBUTTON(id, stem, tt, sb)                                                                  \
    AddToolBmpButton(row, frame, panel, id, 0, P::GetPng##stem##Normal(), P::GetPng##stem##Push(), \
                     P::GetPng##stem##Disable(), P::GetPng##stem##Over(), S::tt, S::sb)
    gap(8);
    QBUTTON(cid_doc_new, New, tt_doc_new, sb_doc_new);
    QBUTTON(wxID_OPEN, Open, tt_doc_open, sb_doc_open);
    QBUTTON(wxID_SAVE, Save, tt_doc_save, sb_doc_save);
    gap(8);
    QBUTTON(wxID_CUT, Cut, tt_cut, sb_cut);
    QBUTTON(wxID_COPY, Copy, tt_copy, sb_copy);
    QBUTTON(wxID_PASTE, Paste, tt_paste, sb_paste);
    gap(8);
    QBUTTON(wxID_UNDO, Undo, tt_undo, sb_undo);
    QBUTTON(wxID_REDO, Redo, tt_redo, sb_redo);
    gap(100);
    QBUTTON(cid_swf_preview, SwfPreview, tt_swf_preview, sb_swf_preview);
    QBUTTON(cid_swf_publish, SwfPublish, tt_swf_publish, sb_swf_publish);
    gap(24);
    QBUTTON(cid_item_de, MotionSetting, tt_item_de, sb_item_de);
    gap(24);
    gap(24);
    QBUTTON(cid_sharvo, Sharvo, tt_sharvo, sb_sharvo);
    // The one stretching piece of the row takes up all spare width and so pushes the two view
    // buttons to the right end. As hStretch is set, the 8 has no effect: the piece starts at the
    // picture's width and may shrink to one pixel.
    AddToolExpandImage(row, panel, centre, true, 8, false, -1);
    QBUTTON(cid_main_panel_normal, MainViewNormal, tt_main_panel_normal, sb_main_panel_normal);
    QBUTTON(cid_main_panel_large, MainViewLarge, tt_main_panel_large, sb_main_panel_large);
#undef QBUTTON
    // Fitted once filled: a panel fitted while empty would keep a minimum size of nothing.
    panel->GetSizer()->SetSizeHints(panel);
    return panel;
}

}  // namespace NToolPanelCreator
