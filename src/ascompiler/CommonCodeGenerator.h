#pragma once
// What every code generator shares: the walk over statements and their branches, the
// timeline built-ins that are single actions in every version (frames, labels, URLs, targets,
// properties, trace, the string functions), and the way faults become the diagnostic. Each
// family of SWF versions supplies its own expressions, numbers and variable declarations.

#include "ascompiler/ActionWriter.h"
#include "ascompiler/AsBuiltins.h"
#include "ascompiler/AsCodeGenerator.h"

#include <string>
#include <vector>

namespace NActionScript {

class CCommonCodeGenerator : public IAsCodeGenerator {
public:
    bool Generate(const SProgram& program, std::vector<uint8_t>& bytes, SDiagnostic& diagnostic) final;

protected:
    explicit CCommonCodeGenerator(int swfVersion) : m_version(swfVersion) {}

    // statements
    void Statements(const std::vector<TStmtPtr>& statements);
    void Statement(const SStmt& stmt);
    void If(const SStmt& stmt);
    void While(const SStmt& stmt);
    void DoWhile(const SStmt& stmt);
    void For(const SStmt& stmt);

    // What differs between the families. want: leave the value on the stack (else nothing).
    virtual void Expr(const SExpr& e, bool want) = 0;
    virtual void Var(const SStmt& stmt) = 0;
    virtual void FunctionDeclaration(const SFunction& function) = 0;
    virtual void Return(const SStmt& stmt) = 0;
    virtual void PushNumber(double value) = 0;
    // The value of a call that gives none.
    virtual void PushNoValue() = 0;

    // Built-in functions whose arguments are checked here; an action or two each.
    void BuiltinCall(const SBuiltinFunction& builtin, const SExpr& e, bool want);
    void Goto(const SExpr& frame, bool play);
    void GetURL(const SExpr& e);
    void Conditional(const SExpr& e, bool want);

    static bool IsLiteral(const SExpr& e);
    static bool IsStringLiteral(const SExpr& e) { return e.kind == EExprKind::String; }

    void PushText(const std::string& utf8, const SSourcePos& pos);
    std::string Encode(const std::string& utf8, const SSourcePos& pos) const;
    void NeedVersion(int version, const std::string& what, const SSourcePos& pos) const;
    int PropertyArgument(const SExpr& e) const;
    [[noreturn]] void Fail(const std::string& reason, const SSourcePos& pos) const;

    struct SLoop {
        CActionWriter::TLabel breakLabel;
        CActionWriter::TLabel continueLabel;
    };

    int m_version;
    CActionWriter m_out;
    std::vector<SLoop> m_loops;
};

}  // namespace NActionScript
