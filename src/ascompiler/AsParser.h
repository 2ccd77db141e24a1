#pragma once
// Reads ActionScript source text into a syntax tree.

#include "ascompiler/AsDiagnostic.h"
#include "ascompiler/AsLexer.h"
#include "ascompiler/AsSyntax.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace NActionScript {

// How deeply brackets, blocks and statements may nest: each (, [, {, and each statement that is
// the body of another without braces, is one level. The height of an expression tree is
// limited separately (operators that nest, such as a = b = c or !!x, add one level each; a
// chain of left-grouping operators such as 1 + 2 + 3 does not). Deeper text is rejected, which
// keeps the parser and every walk over the tree well within the stack.
constexpr int kMaxNesting = 200;
// The longest source text accepted, far beyond any script typed by hand; a longer one is
// refused before any of it is read.
constexpr size_t kMaxSourceBytes = 1024 * 1024;
constexpr int kMaxTreeDepth = 1000;

class CAsParser {
public:
    // Parses a whole source text. False, with the diagnostic set, when the text is not in the
    // accepted language; the program is then incomplete and must not be used.
    static bool Parse(std::string_view source, SProgram& program, SDiagnostic& diagnostic);

private:
    CAsParser(std::string_view source, SDiagnostic& diagnostic);

    // statements
    TStmtPtr ParseStatement();
    TStmtPtr ParseBody(bool loop);  // the body of if, else, a loop: a level unless a block
    TStmtPtr ParseBlock();
    TStmtPtr ParseVar(bool inForHeader);
    TStmtPtr ParseIf();
    TStmtPtr ParseWhile();
    TStmtPtr ParseDoWhile();
    TStmtPtr ParseFor();
    void ParseForInHead(SStmt& stmt, TStmtPtr init);  // from 'in', init the part before it
    TStmtPtr ParseSwitch();
    TStmtPtr ParseTry();
    TStmtPtr ParseThrow();
    TStmtPtr ParseJump(EStmtKind kind);
    TStmtPtr ParseReturn();
    std::shared_ptr<SFunction> ParseFunction(bool needsName);
    void ParseStatementEnd();
    void SkipTypeAnnotation();
    TExprPtr ParseCondition(const char* after);  // ( expression )

    // expressions, from the loosest binding to the tightest
    TExprPtr ParseExpression();  // with the comma operator
    TExprPtr ParseAssignment();
    TExprPtr ParseConditional();
    TExprPtr ParseBinary(int minPrecedence);
    TExprPtr ParseUnary();
    TExprPtr ParsePostfix();
    TExprPtr ParseCallOrMember();
    TExprPtr ParseNew();
    TExprPtr ParseMemberSuffixes(TExprPtr object, bool allowCalls);
    TExprPtr ParsePrimary();
    TExprPtr ParseArrayLiteral();
    TExprPtr ParseObjectLiteral();
    std::vector<TExprPtr> ParseArguments();

    // tokens
    const SToken& Current() const { return m_current; }
    void Skip();
    bool IsPunct(const char* text) const;
    bool IsWord(const char* text) const;
    bool TakePunct(const char* text);
    void ExpectPunct(const char* text, const char* what);
    std::string ExpectName(const char* what);
    [[noreturn]] void Fail(const std::string& reason, const SSourcePos& pos);
    [[noreturn]] void FailHere(const std::string& reason);

    TExprPtr Make(EExprKind kind, const SSourcePos& pos);
    TExprPtr Combine(EExprKind kind, EOp op, const SSourcePos& pos, TExprPtr a, TExprPtr b = nullptr,
                     TExprPtr c = nullptr);
    void Adopt(SExpr& parent, TExprPtr child);
    static bool IsAssignable(const SExpr& e);

    class CNestingGuard;
    class CDepthGuard;

    // Where break and continue may go: loops take both, a switch only break; a function or a
    // try, catch or finally block starts afresh (a jump cannot leave them).
    struct SJumpScope {
        int loops = 0;
        int switches = 0;
        bool inTry = false;
    };

    CAsLexer m_lexer;
    SDiagnostic& m_lexerDiagnostic;
    SToken m_current;
    int m_nesting = 0;
    int m_depth = 0;
    int m_functionDepth = 0;
    SJumpScope m_jumps;
    std::string m_errorReason;
    SSourcePos m_errorPos;
};

}  // namespace NActionScript
