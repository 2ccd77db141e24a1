// A small program that drags one file the way another application would: a window titled
// "file drag source" at the given screen position whose pane starts a toolkit drag of the
// file, in the standard file-name format only, when the left button is dragged over it.
// Usage: FileDragSource <file> <x> <y>

#include <cstdlib>
#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class CSourceApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc < 4)
            return false;
        const wxString file = argv[1];
        const wxPoint at(std::atoi(argv[2].utf8_str()), std::atoi(argv[3].utf8_str()));
        auto* frame = new wxFrame(nullptr, wxID_ANY, "file drag source", at, wxSize(160, 120));
        auto* pane = new wxPanel(frame);
        pane->SetBackgroundColour(*wxGREEN);
        pane->Bind(wxEVT_MOTION, [pane, file](wxMouseEvent& event) {
            if (!event.Dragging() || !event.LeftIsDown())
                return;
            wxFileDataObject data;
            data.AddFile(file);
            wxDropSource source(data, pane);
            source.DoDragDrop(wxDrag_CopyOnly);
        });
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(CSourceApp);
