#pragma once
// What the model and the document use of the edit commands, which are built above them: the
// names of keys and the base of every command. The commands fill these in; until they do,
// every key has an empty name.

#include <memory>
#include <wx/cmdproc.h>
#include <wx/string.h>

class CLuDocRoot;

// The display name of a key code, or an empty text for a key the table does not name.
wxString KeyCodeToString(int keyCode);

namespace NLuCommand {

using KeyNameTable = wxString (*)(int keyCode);
// Installs the commands' table of key names; null goes back to naming no key.
void SetKeyNameTable(KeyNameTable table);

// The base of every edit command, as the document's gate sees it.
class CCommandBase : public wxCommand {
public:
    using wxCommand::wxCommand;

    // False when performing the command would change nothing: it is then deleted instead of
    // being submitted.
    virtual bool HasSomeEffect() const = 0;
    virtual long GetCmdId() const = 0;
    // The document root of the command's document.
    virtual std::shared_ptr<CLuDocRoot> Data() const = 0;
};

}  // namespace NLuCommand
