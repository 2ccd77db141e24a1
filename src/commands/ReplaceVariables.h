#pragma once
// "Set Variables" (cid_nomenu_variables): a variable owner's whole list (the document, a movie clip
// or a drawing pad) replaced by another. The command keeps deep copies of both lists, so the owner
// holds the command's own copies after every do and undo.

#include "commands/CommandBase.h"
#include "model/owners/LuVariable.h"
#include "resources/CommandIds.h"

#include <memory>

namespace NLuCommand {

class CReplaceVariables : public CCommandBase {
public:
    static constexpr long kCmdId = cid_nomenu_variables;

    // Copies the given variables and the owner's present ones, in order.
    CReplaceVariables(CQuilloDocument* document, std::shared_ptr<ILuVariableOwner> owner,
                      const LuVariableVector& variables);

    // Nothing to do without an owner.
    bool HasSomeEffect() const override { return m_owner != nullptr; }
    bool DoCore() override;
    bool UndoCore() override;

    // Empties the owner's list, then puts the variables in, in order.
    virtual void AssignVars(ILuVariableOwner& owner, const LuVariableVector& variables);

private:
    std::shared_ptr<ILuVariableOwner> m_owner;
    LuVariableVector m_newVariables;
    LuVariableVector m_oldVariables;
};

}  // namespace NLuCommand
