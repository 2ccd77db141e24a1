#pragma once
// What the view tells the title strips of the document window's panes: the editing window's
// title and flip-animation page box, and the page owner being edited for the page pane's strip.
// The strips implement these; the view implements IEditedPageOwner.

#include <wx/string.h>

// The page owner being edited, as the page pane's strip shows it.
class IEditedPageOwner {
public:
    // 0 no single page owner, 1 the document, 2 a movie clip, 3 a drawing pad, 4 a flip animation.
    enum EDocType { DOC_NONE = 0, DOC_DOCUMENT = 1, DOC_MOVIE_CLIP = 2, DOC_DRAWING_PAD = 3, DOC_FLIP = 4 };

    virtual ~IEditedPageOwner() = default;
    virtual int GetEditDocType() const = 0;
    // The title of the selected page owner.
    virtual wxString GetEditedOwnerTitle() const = 0;
};

// A pane's title strip.
class IPaneTitle {
public:
    virtual ~IPaneTitle() = default;
    // Shows the text as the title; an empty text shows as "Untitled".
    virtual void SetTitleText(const wxString& text) = 0;
};

// The page pane's strip.
class IPageListTitle {
public:
    virtual ~IPageListTitle() = default;
    // "> " and the title with the way back home while a movie clip, drawing pad or flip
    // animation is edited; "Document" otherwise.
    virtual void SetupPageListPanel(const IEditedPageOwner& edited) = 0;
};

// The editing window's strip: the page box of the flip-animation controls.
class IFlipJumpBox {
public:
    virtual ~IFlipJumpBox() = default;
    virtual int GetValue() const = 0;
    virtual void SetValue(int page) = 0;
};
