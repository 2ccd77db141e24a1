#pragma once
// Code generation for SWF 4, the action set of Flash 4 players and of Flash Lite 1.x phones:
// pushes of texts and numbers only, numeric and text operators as separate actions, variables
// reached by name (other timelines through slash paths such as "/clip:score"), movie-clip
// properties by number, and the timeline built-ins (also on a path: _root.play() runs play
// with _root as the target), plus Math.round, written with truncation. There are no objects, members, functions,
// registers or stack tricks; whatever needs them is rejected with a diagnostic rather than
// written as actions an SWF 4 player cannot run.
//
// SWF 4 knows two kinds of value only, texts and numbers, and its operators say which they
// mean: Add adds numbers while StringAdd joins texts, and likewise Equals/StringEquals and
// Less/StringLess. An operator picks the text action when one of its operands is known to be a
// text from the source alone (a string literal, null or undefined, a join of texts, chr,
// substring, ...), and the numeric action otherwise. Truth values are the numbers 1 and 0.

#include "ascompiler/CommonCodeGenerator.h"

namespace NActionScript {

class CSwf4CodeGenerator : public CCommonCodeGenerator {
public:
    CSwf4CodeGenerator() : CCommonCodeGenerator(4) {}

private:
    // statements
    void Var(const SStmt& stmt) override;
    void Return(const SStmt& stmt) override;
    void FunctionDeclaration(const SFunction& function) override;

    // expressions
    void Expr(const SExpr& e, bool want) override;
    void Call(const SExpr& e, bool want);
    // _root.gotoAndPlay(3), _parent.stop(), ...: the call with the path as the target.
    void TimelineCallOnPath(const SExpr& e, const SBuiltinFunction& builtin, bool want);
    // Math.round(x) of an argument that changes nothing, halves rounded upward.
    void MathRound(const SExpr& e, bool want);
    void Unary(const SExpr& e);
    void Binary(const SExpr& e);
    void Compare(const SExpr& e);
    void Logical(const SExpr& e, bool want);
    void Assign(const SExpr& e, bool want);
    void Update(const SExpr& e, bool want);

    // An assignable place: a variable, named with its target path when it lives on another
    // timeline, or a movie-clip property of a target ("" for the current one).
    struct SPlace {
        bool isProperty = false;
        std::string variable;  // UTF-8
        std::string target;    // UTF-8
        int property = -1;
        SSourcePos pos;
    };
    SPlace ResolvePlace(const SExpr& e) const;
    std::string TargetPath(const SExpr& e) const;
    void PushPlace(const SPlace& place);
    void ReadPlace(const SPlace& place);   // pushes the current value
    void WritePlace(const SPlace& place);  // after PushPlace and the value

    void PushNumber(double value) override;
    void PushNoValue() override;
    void Arithmetic(EOp op, bool text, bool compound, const SSourcePos& pos);
    [[noreturn]] void NeedsSwf5(const std::string& what, const SSourcePos& pos) const;

    // Known to be a text from the source alone.
    static bool IsText(const SExpr& e);
    // Running it may change something (a variable, the timeline), so it must run in its place.
    static bool HasEffects(const SExpr& e);
};

}  // namespace NActionScript
