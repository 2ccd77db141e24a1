#pragma once
// "Load Component" (cid_file_load_component): the objects read from a component file join the
// document. Movie clips and drawing pads go to the end of the library, pages to the end of a target
// page owner (with fresh ids; jumps between them follow), and the symbols the loaded objects place
// go to the head of the library. The first do checks every object before it changes anything and
// throws an EError for a bad component (one that would leave a document whose file does not open
// again among them); LoadComponent, the creator, shows its message.

#include "commands/CommandBase.h"
#include "commands/GenericCommands.h"
#include "model/owners/LuPageOwner.h"
#include "resources/CommandIds.h"

#include <functional>
#include <memory>
#include <optional>

namespace NLuCommand {

class CPartialLoad : public CCommandBase, public CMovieClipHolder, public CDrawingPadHolder {
public:
    static constexpr long kCmdId = cid_file_load_component;

    // Thrown by the first do, before anything changed.
    enum EError : int {
        // A page, and no page owner to take it.
        e_NoTargetPageOwner = 0,
        // An object that is neither a movie clip, a drawing pad nor a page.
        e_InvalidObject = 1,
        e_Unknown = 2,
        // A page or item that the objects name twice, or that the document names already:
        // saved so, the document would not open again. Shown as a file that failed to load.
        e_NamedTwice = 3,
    };

    // objects: as read, in file order; they themselves are inserted, not copies. target: the
    // page owner that takes loaded pages, may be empty. page: the page selected when the
    // command was built, kept only. Checks the objects at once; when they pass, the pages among
    // them get fresh ids, and a refused component takes none.
    CPartialLoad(CQuilloDocument* document, std::shared_ptr<LuObjVector> objects, std::shared_ptr<CLuPageOwner> target,
                 std::shared_ptr<CLuPage> page);

    // Throws EError for a bad component (nothing changed); true otherwise.
    bool DoCore() override;
    bool UndoCore() override;
    // Nothing after do; after undo the target owner, or the document root without one.
    std::shared_ptr<ILuObj> ObjToSelect(bool done) override;
    // The objects read, as they are inserted.
    LuObjVector GetObjectsBroughtIn() const override { return *m_objects; }
    bool IsLibraryItemCountChanged(bool) const override { return true; }
    bool IsPageListCountChanged(bool) const override { return true; }

    // Shows the code's message in a modal box with OK and the error icon; answers its code.
    static int MessageBox(int code);
    // The code's message.
    static wxString ErrorText(int code);

private:
    // The first failing object's code, or none: every object a movie clip or a drawing pad, or
    // a page when there is a target; and no page or item named twice once they joined.
    std::optional<EError> Check() const;

    std::optional<EError> m_error;
    std::shared_ptr<LuObjVector> m_objects;
    std::shared_ptr<CLuPageOwner> m_target;
    std::shared_ptr<CLuPage> m_page;
};

// Shows the message of an error code; answers the message box's code.
using ComponentErrorSink = std::function<int(int code)>;

// Builds and submits the load of objects already read. Target: the library pane's selection
// when it is a page owner (a movie clip or drawing pad), else the document root. A refused
// component shows its message through showError and changes nothing. True when the
// document took the command; false for no objects or a refusal.
bool SubmitPartialLoad(CQuilloDocument& document, const std::shared_ptr<LuObjVector>& objects,
                       const std::shared_ptr<ILuObj>& librarySelection, const std::shared_ptr<CLuPage>& page,
                       const ComponentErrorSink& showError = &CPartialLoad::MessageBox);

// The main view's "Load Component": reads a file the user picks through the document (which
// reports an unreadable file itself), then SubmitPartialLoad.
bool LoadComponent(CQuilloDocument& document, const std::shared_ptr<ILuObj>& librarySelection,
                   const std::shared_ptr<CLuPage>& page,
                   const ComponentErrorSink& showError = &CPartialLoad::MessageBox);

}  // namespace NLuCommand
