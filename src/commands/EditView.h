#pragma once
// What the interaction and variable editors ask of the main view: beyond its statuses and the
// objects selected in a pane (IViewStatus::GetActiveObj: 0 the library, whose first entry is
// the document itself, 1 the pages, 2 the timeline), the single selected page and page owner,
// the window that parents their dialogs, the document, and the submission of the command
// they build. The main view implements it; tests hand in their own.

#include "composer/ViewStatus.h"

#include <memory>

class CLuPage;
class CLuPageOwner;
class CQuilloDocument;
class wxCommand;
class wxWindow;

namespace NLuCommand {

class IEditView : public NImageBuilder::IViewStatus {
public:
    // Empty when not exactly one page is selected in the page pane.
    virtual std::shared_ptr<CLuPage> GetSingleSelectedPage() const = 0;
    // Empty when not exactly one page owner is selected.
    virtual std::shared_ptr<CLuPageOwner> GetSingleSelectedPageOwner() const = 0;
    // The document window, parent of the editors' dialogs.
    virtual wxWindow* GetDialogParent() const = 0;
    virtual CQuilloDocument* GetDocument() const = 0;
    // Hands the command to the document, which owns it from then on.
    virtual bool Submit(wxCommand* command) = 0;
};

}  // namespace NLuCommand
