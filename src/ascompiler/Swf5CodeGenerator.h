#pragma once
// Code generation for SWF 5 and later: typed pushes, objects, members, methods and functions.
// The few differences within the family (strict equality, Greater and instanceof from SWF 6;
// UTF-8 strings from SWF 6) key on the version given.

#include "ascompiler/ActionWriter.h"
#include "ascompiler/AsBuiltins.h"
#include "ascompiler/AsCodeGenerator.h"

#include <string>
#include <vector>

namespace NActionScript {

class CSwf5CodeGenerator : public IAsCodeGenerator {
public:
    explicit CSwf5CodeGenerator(int swfVersion);

    bool Generate(const SProgram& program, std::vector<uint8_t>& bytes, SDiagnostic& diagnostic) override;

private:
    // statements
    void Statements(const std::vector<TStmtPtr>& statements);
    void Statement(const SStmt& stmt);
    void Var(const SStmt& stmt);
    void If(const SStmt& stmt);
    void While(const SStmt& stmt);
    void DoWhile(const SStmt& stmt);
    void For(const SStmt& stmt);
    void Function(const SFunction& function);
    void FunctionBody(const SFunction& function, const std::vector<TStmtPtr>& body);

    // expressions; want: leave the value on the stack (else leave nothing)
    void Expr(const SExpr& e, bool want);
    void Call(const SExpr& e, bool want);
    void BuiltinCall(const SBuiltinFunction& builtin, const SExpr& e, bool want);
    void Goto(const SExpr& frame, bool play);
    void GetURL(const SExpr& e);
    void New(const SExpr& e, bool want);
    void Arguments(const SExpr& e, size_t first);
    void Unary(const SExpr& e, bool want);
    void Binary(const SExpr& e, bool want);
    void Logical(const SExpr& e, bool want);
    void Conditional(const SExpr& e, bool want);
    void Assign(const SExpr& e, bool want);
    void Update(const SExpr& e, bool want);
    void ArrayLiteral(const SExpr& e, bool want);
    void ObjectLiteral(const SExpr& e, bool want);

    // assignable places: a variable, a movie-clip property of the current target, a member
    void PushPlace(const SExpr& place);
    void ReadPlace(const SExpr& place);   // after PushPlace: pushes the current value too
    void WritePlace(const SExpr& place);  // consumes PushPlace's items and the value

    void PushText(const std::string& utf8, const SSourcePos& pos);
    void PushNumber(double value);
    std::string Encode(const std::string& utf8, const SSourcePos& pos) const;
    void Arithmetic(EOp op, const SSourcePos& pos);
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
