#pragma once
// Code generation for SWF 5 and later: typed pushes, objects, members, methods and functions.
// The few differences within the family (strict equality, Greater and instanceof from SWF 6;
// UTF-8 strings from SWF 6) key on the version given.

#include "ascompiler/CommonCodeGenerator.h"

namespace NActionScript {

class CSwf5CodeGenerator : public CCommonCodeGenerator {
public:
    explicit CSwf5CodeGenerator(int swfVersion);

private:
    // statements
    void Var(const SStmt& stmt) override;
    void Return(const SStmt& stmt) override;
    void FunctionDeclaration(const SFunction& function) override;
    void FunctionBody(const SFunction& function, const std::vector<TStmtPtr>& body);

    // expressions
    void Expr(const SExpr& e, bool want) override;
    void Call(const SExpr& e, bool want);
    void New(const SExpr& e, bool want);
    void Arguments(const SExpr& e, size_t first);
    void Unary(const SExpr& e, bool want);
    void Binary(const SExpr& e, bool want);
    void BinaryStep(const SExpr& e);  // the operator and its right operand; the left is pushed
    void Logical(const SExpr& e, bool want);
    void Assign(const SExpr& e, bool want);
    void Update(const SExpr& e, bool want);
    void ArrayLiteral(const SExpr& e, bool want);
    void ObjectLiteral(const SExpr& e, bool want);

    // assignable places: a variable, a movie-clip property of the current target, a member
    void PushPlace(const SExpr& place);
    void ReadPlace(const SExpr& place);   // after PushPlace: pushes the current value too
    void WritePlace(const SExpr& place);  // consumes PushPlace's items and the value

    void PushNumber(double value) override;
    void PushNoValue() override;
    void Arithmetic(EOp op, const SSourcePos& pos);
};

}  // namespace NActionScript
