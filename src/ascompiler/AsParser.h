#pragma once
// Reads ActionScript source text into a syntax tree.

#include "ascompiler/AsDiagnostic.h"
#include "ascompiler/AsLexer.h"
#include "ascompiler/AsSyntax.h"

#include <string_view>
#include <vector>

namespace NActionScript {

// How deeply statements and bracketed expressions may nest, and how tall an expression tree may
// grow (a long chain such as 1+2+3+... grows it by one level per operator). Deeper text is
// rejected, which keeps the parser and every walk over the tree (and its destruction) well
// within the stack.
constexpr int kMaxNesting = 200;
constexpr int kMaxTreeDepth = 1000;

class CAsParser {
public:
    // Parses a whole source text. False, with the diagnostic set, when the text is not in the
    // accepted language; the program is then incomplete and must not be used.
    static bool Parse(std::string_view source, SProgram& program, SDiagnostic& diagnostic);

private:
    explicit CAsParser(std::vector<SToken> tokens);

    // statements
    TStmtPtr ParseStatement();
    TStmtPtr ParseBlock();
    TStmtPtr ParseVar(bool inForHeader);
    TStmtPtr ParseIf();
    TStmtPtr ParseWhile();
    TStmtPtr ParseDoWhile();
    TStmtPtr ParseFor();
    TStmtPtr ParseJump(EStmtKind kind);
    TStmtPtr ParseReturn();
    std::shared_ptr<SFunction> ParseFunction(bool needsName);
    void ParseStatementEnd();

    // expressions, from the loosest binding to the tightest
    TExprPtr ParseExpression();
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
    const SToken& Current() const { return m_tokens[m_at]; }
    const SToken& Next() const;
    void Skip() { if (m_at + 1 < m_tokens.size()) ++m_at; }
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

    std::vector<SToken> m_tokens;
    size_t m_at = 0;
    int m_nesting = 0;
    int m_functionDepth = 0;
    int m_loopDepth = 0;
    std::string m_errorReason;
    SSourcePos m_errorPos;
};

}  // namespace NActionScript
