#include "commands/ReplaceVariables.h"

namespace NLuCommand {

CReplaceVariables::CReplaceVariables(CQuilloDocument* document, std::shared_ptr<ILuVariableOwner> owner,
                                     const LuVariableVector& variables)
    : CCommandBase(document, kCmdId), m_owner(std::move(owner))
{
    m_newVariables.reserve(variables.size());
    for (const auto& variable : variables)
        m_newVariables.push_back(LuCreateCopy<CLuVariable>(variable));
    if (!m_owner)
        return;
    m_oldVariables.reserve(m_owner->GetVariableCount());
    for (int i = 0; i < m_owner->GetVariableCount(); ++i)
        m_oldVariables.push_back(LuCreateCopy<CLuVariable>(m_owner->GetVariableAt(i)));
}

bool CReplaceVariables::DoCore()
{
    if (!m_owner)
        return false;
    AssignVars(*m_owner, m_newVariables);
    return true;
}

bool CReplaceVariables::UndoCore()
{
    if (!m_owner)
        return false;
    AssignVars(*m_owner, m_oldVariables);
    return true;
}

void CReplaceVariables::AssignVars(ILuVariableOwner& owner, const LuVariableVector& variables)
{
    owner.RemoveAllVariables();
    for (size_t i = 0; i < variables.size(); ++i)
        owner.InsertVariableAt(static_cast<int>(i), variables[i]);
}

}  // namespace NLuCommand
