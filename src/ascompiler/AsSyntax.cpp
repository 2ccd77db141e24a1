#include "ascompiler/AsSyntax.h"

#include <algorithm>

namespace NActionScript {

SExpr::~SExpr()
{
    std::vector<TExprPtr> pending;
    for (TExprPtr& operand : operands)
        if (operand)
            pending.push_back(std::move(operand));
    while (!pending.empty()) {
        TExprPtr e = std::move(pending.back());
        pending.pop_back();
        for (TExprPtr& operand : e->operands)
            if (operand)
                pending.push_back(std::move(operand));
        // e goes here with no operands left.
    }
}

std::vector<const SExpr*> LeftChain(const SExpr& e)
{
    std::vector<const SExpr*> links{&e};
    while (ContinuesChain(*links.back(), *links.back()->operands[0]))
        links.push_back(links.back()->operands[0].get());
    std::reverse(links.begin(), links.end());
    return links;
}

}  // namespace NActionScript
