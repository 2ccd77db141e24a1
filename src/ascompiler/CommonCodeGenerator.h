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
    void ForIn(const SStmt& stmt);
    void Switch(const SStmt& stmt);
    void Try(const SStmt& stmt);
    // Pops what is left of an enumeration down to and with the null below its names.
    void PopEnumeration();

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
    // A label of the timeline itself or a frame number: the jump is a record of its own,
    // the frame needs no value on the stack.
    static bool IsFixedFrame(const SExpr& frame);
    void GetURL(const SExpr& e);
    void Conditional(const SExpr& e, bool want);
    void Sequence(const SExpr& e, bool want);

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

    // Registers used for a moment (SWF 5 and later): an assignment keeps its value, a compound
    // assignment the member it is about to write, a loop over names the name it took. Each
    // is read back before any other code can run.
    static constexpr uint8_t kValueRegister = 0, kKeyRegister = 1, kObjectRegister = 2;

    int m_version;
    CActionWriter m_out;
    std::vector<SLoop> m_loops;
    // Loops over names around the code being written, inside the current function: each
    // keeps the names still to come on the stack.
    int m_enumerations = 0;
};

}  // namespace NActionScript
