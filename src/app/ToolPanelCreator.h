#pragma once
// The document window's tool strip, and the helpers with which its panels place picture
// buttons, drop-menu buttons and background strips: buttons send their command id as the menu
// entry with that id would. The drawing-tool buttons are made from one recipe per tool.

#include "resources/CommandIds.h"
#include "widgets/MyBitmapButton.h"

#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

class wxFrame;

namespace NToolPanelCreator {

// A background picture that stretches with its sizer. It always scales from the picture it
// was given, never from what it shows (which would blur further at each resize). Mouse events
// go to the panel below.
class CExpandBitmap : public wxStaticBitmap {
public:
    CExpandBitmap() = default;
    CExpandBitmap(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "button");

    bool ProcessEvent(wxEvent& event) override;
    const wxImage& GetOriginal() const { return m_original; }

private:
    void OnSize(wxSizeEvent& event);

    wxImage m_original;

    wxDECLARE_DYNAMIC_CLASS(CExpandBitmap);
    wxDECLARE_EVENT_TABLE();
};

// Everything needed to make one picture button.
struct CBitmapButtonRecipe {
    long id = 0;
    wxImage normal, push, disable, over;
    wxString tooltip;
    wxString longhelp;
};

// Adds picture buttons one after another to a sizer.
class CBitmapButtonAdder {
public:
    CBitmapButtonAdder(wxBoxSizer* sizer, wxFrame* frame, wxWindow* panel, int flag)
        : m_sizer(sizer), m_frame(frame), m_panel(panel), m_flag(flag)
    {
    }
    CBitmapButtonAdder& Add(const CBitmapButtonRecipe& recipe);
    CBitmapButtonAdder& Add(long id);

    // The recipe of a drawing tool (cid_tool_select_object to cid_tool_starpolygon); any other id
    // gets the selection tool's recipe, which carries cid_tool_select_object.
    static const CBitmapButtonRecipe& GetButtonRecipe(long id);

private:
    wxBoxSizer* m_sizer;
    wxFrame* m_frame;
    wxWindow* m_panel;
    int m_flag;
};

// The tool strip: a new panel child of the frame.
wxPanel* CreateTopPanel(wxFrame* frame);

// A panel with the top picture above and the bottom picture below a row; the row and the panel
// come back through the out-parameters.
void getPanelAndSizer(wxWindow* frame, wxBoxSizer*& row, wxPanel*& panel, const wxImage& top, const wxImage& bottom);

// A picture button owned by the frame (its commands go there), child of the panel; added to
// the sizer when one is given.
CMyBitmapButton* AddToolBmpButton(wxBoxSizer* sizer, wxWindow* frame, wxWindow* panel, int id, int flags,
                                  const wxImage& normal, const wxImage& push, const wxImage& disable,
                                  const wxImage& over, const wxString& tooltip, const wxString& longhelp);

// The same for a button that drops the menu (and owns it).
CDropMenuBitmapButton* AddToolBmpButtonForDropMenu(wxMenu* menu, wxBoxSizer* sizer, wxWindow* frame, wxWindow* panel,
                                                   int id, int flags, const wxImage& normal, const wxImage& push,
                                                   const wxImage& disable, const wxImage& over, const wxString& tooltip,
                                                   const wxString& longhelp, FPrepareDropMenu prepare);

// The size a background strip gets: a stretch flag or a negative size takes the picture's.
wxSize ExpandImageSize(const wxSize& picture, bool hStretch, int width, bool vStretch, int height);

// Adds a background strip of the picture to the sizer.
CExpandBitmap* AddToolExpandImage(wxBoxSizer* sizer, wxWindow* panel, wxImage picture, bool hStretch, int width,
                                  bool vStretch, int height);

// The slices of a background picture of height H above and below a control of height h: top
// (H − h) / 2, bottom the rest; none (0) where the control covers the picture.
struct SSlices {
    int top;
    int bottom;
};
SSlices VCenterSlices(int pictureHeight, int controlHeight);

// Places the control vertically centred on the background picture, in a vertical sizer added
// to the outer sizer, and returns that sizer.
wxBoxSizer* AddControlOnVCenter(wxBoxSizer* outer, wxImage background, wxWindow* panel, wxBoxSizer* control);
wxBoxSizer* AddControlOnVCenter(wxBoxSizer* outer, wxImage background, wxWindow* panel, wxWindow* control);

}  // namespace NToolPanelCreator
