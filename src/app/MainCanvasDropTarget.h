#pragma once
// The stage's drop target: materials from the material list, library objects from the library
// pane and files from other programs dropped on the editing canvas become items of the page
// selected in the page pane, at the stage point under the pointer (measured from the canvas's
// centre, as the stage's own positions are).
//
// Plain files and materials go to the view's file adder, which reports a file it cannot use to
// the user and adds nothing for it; every file of a list from another program is taken, as a
// pasted list of copied files is (CMainView::AddFilesObjectAsItem, which refuses a list of ten
// files or more whole). A library object is placed only when the payload came from this document of this process: a
// library id names an entry of the document the drag started in, so a drag from another
// document (or another running instance) adds nothing, and nor does an id outside the
// library or a payload of an unknown type. Every refused drop rings the bell.

#include <wx/dnd.h>

class CMainCanvas;
class CMainView;
class CMyFileDataObject;

class CMainCanvasDropTarget : public wxDropTarget {
public:
    // Holds the canvas (not owned); copies by default.
    explicit CMainCanvasDropTarget(CMainCanvas* canvas);
    ~CMainCanvasDropTarget() override;

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult suggested) override;

    // The drop of a filled payload at the canvas's client point (x, y), as OnData does after
    // the toolkit filled the data object.
    wxDragResult Drop(const CMyFileDataObject& data, wxCoord x, wxCoord y, wxDragResult suggested);

private:
    CMainCanvas* m_canvas;
};
