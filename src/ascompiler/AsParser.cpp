/*
 * Builds the syntax tree by recursive descent, looking at one token at a time. Parse reads
 * statements until the end of the text; the statement methods call each other and ParseExpression,
 * whose methods go from the loosest operators down to single values. Each method starts on its
 * first token and leaves the token after its construct current. Faults are thrown as SParseError
 * and caught only in Parse, which fills the diagnostic. Counters for nesting, jumps and function
 * depth follow the place in the text, and separate limits keep the recursion and the tree height
 * bounded.
 */
#include "ascompiler/AsParser.h"

#include <algorithm>

namespace NActionScript {

namespace {

// Carries nothing: the reason is in m_errorReason and m_errorPos, or already in the diagnostic
// when the lexer failed.
struct SParseError {};

// Words the language reserves that this compiler does not translate: a text using them is
// rejected by name rather than misread as a variable.
const char* const kUnsupportedWords[] = {
    "with", "class", "extends",    "implements",    "import", "interface",
    "in",   "void",  "tellTarget", "ifFrameLoaded", "on",     "onClipEvent",
};

// A higher precedence binds tighter, and operators that share a number group from left to right.
struct SBinaryOperator {
    const char* text;
    int precedence;
    EOp op;
};

// The lowest precedence must stay 1, since ParseConditional starts with ParseBinary(1) to accept
// them all. "in" is missing, so an expression stops in front of it and ParseFor can see it.
const SBinaryOperator kBinaryOperators[] = {
    {"||", 1, EOp::Or},
    {"&&", 2, EOp::And},
    {"|", 3, EOp::BitOr},
    {"^", 4, EOp::BitXor},
    {"&", 5, EOp::BitAnd},
    {"==", 6, EOp::Equal},
    {"!=", 6, EOp::NotEqual},
    {"===", 6, EOp::StrictEqual},
    {"!==", 6, EOp::StrictNotEqual},
    {"<", 7, EOp::Less},
    {">", 7, EOp::Greater},
    {"<=", 7, EOp::LessEqual},
    {">=", 7, EOp::GreaterEqual},
    {"instanceof", 7, EOp::InstanceOf},
    {"<<", 8, EOp::ShiftLeft},
    {">>", 8, EOp::ShiftRight},
    {">>>", 8, EOp::ShiftRightUnsigned},
    {"+", 9, EOp::Add},
    {"-", 9, EOp::Subtract},
    {"*", 10, EOp::Multiply},
    {"/", 10, EOp::Divide},
    {"%", 10, EOp::Modulo},
};

// For a compound assignment the op is the arithmetic to do before storing, so "+=" carries Add;
// plain "=" carries Assign.
struct SAssignOperator {
    const char* text;
    EOp op;
};

const SAssignOperator kAssignOperators[] = {
    {"=", EOp::Assign},  {"+=", EOp::Add},        {"-=", EOp::Subtract},    {"*=", EOp::Multiply},
    {"/=", EOp::Divide}, {"%=", EOp::Modulo},     {"&=", EOp::BitAnd},      {"|=", EOp::BitOr},
    {"^=", EOp::BitXor}, {"<<=", EOp::ShiftLeft}, {">>=", EOp::ShiftRight}, {">>>=", EOp::ShiftRightUnsigned},
};

bool IsUnsupportedWord(const std::string& word)
{
    return std::any_of(std::begin(kUnsupportedWords), std::end(kUnsupportedWords),
                       [&](const char* w) { return word == w; });
}

// Words that cannot name a variable or a function.
bool IsReservedWord(const std::string& word)
{
    static const char* const reserved[] = {
        "var",        "if",     "else", "while",   "do",    "for",   "break",     "continue", "return",
        "function",   "new",    "this", "true",    "false", "null",  "undefined", "typeof",   "delete",
        "instanceof", "switch", "case", "default", "try",   "catch", "finally",   "throw",
    };
    // Includes the unsupported words, so "with" or "class" cannot become a variable name either.
    return IsUnsupportedWord(word) ||
           std::any_of(std::begin(reserved), std::end(reserved), [&](const char* w) { return word == w; });
}

std::string Describe(const SToken& token)
{
    switch (token.kind) {
    case ETokenKind::End:
        return "the end of the script";
    case ETokenKind::Number:
        return "a number";
    case ETokenKind::String:
        return "a string";
    // Names, keywords and punctuators are shown as written. The contents of a string are not,
    // which keeps messages short.
    default:
        return "'" + token.text + "'";
    }
}

}  // namespace

// One level of brackets, block or bare body, held for as long as the guard is in scope. The limit
// bounds the recursion, so hostile or generated text gives a message, not a stack overflow.
class CAsParser::CNestingGuard {
public:
    explicit CNestingGuard(CAsParser& parser) : m_parser(parser)
    {
        // When this throws, the destructor does not run and the count stays raised, which no
        // longer matters because the parse is over.
        if (++m_parser.m_nesting > kMaxNesting)
            m_parser.FailHere("the script nests too deeply");
    }
    ~CNestingGuard() { --m_parser.m_nesting; }

private:
    CAsParser& m_parser;
};

// One level of an operator that nests (a = b = c, !!x, a ? b : c ? d : e).
class CAsParser::CDepthGuard {
public:
    explicit CDepthGuard(CAsParser& parser) : m_parser(parser)
    {
        // Counts while the operands are still being read, before any node exists; Adopt checks the
        // height of the finished tree against the same limit.
        if (++m_parser.m_depth > kMaxTreeDepth)
            m_parser.FailHere("the expression nests too deeply");
    }
    ~CDepthGuard() { --m_parser.m_depth; }

private:
    CAsParser& m_parser;
};

// Reads no token yet, so Parse has to call Skip before it looks at the current one.
CAsParser::CAsParser(std::string_view source, SDiagnostic& diagnostic)
    : m_lexer(source, diagnostic), m_lexerDiagnostic(diagnostic)
{
}

// The diagnostic should come in empty, because Set keeps an earlier reason. On failure the program
// still holds the statements read before the fault, so callers should drop it.
bool CAsParser::Parse(std::string_view source, SProgram& program, SDiagnostic& diagnostic)
{
    // Checked before anything is read, so an overlong text costs no work. A text of exactly the
    // limit is accepted.
    if (source.size() > kMaxSourceBytes) {
        diagnostic.Set("the script is longer than " + std::to_string(kMaxSourceBytes / 1024) + " KB", SSourcePos{1, 1});
        return false;
    }
    CAsParser parser(source, diagnostic);
    try {
        parser.Skip();  // the first token
        while (parser.Current().kind != ETokenKind::End) {
            // ParseStatement would only say that it expected an expression here; a stray brace
            // gets a clearer message.
            if (parser.IsPunct("}"))
                parser.FailHere("'}' without a matching '{'");
            program.statements.push_back(parser.ParseStatement());
        }
    } catch (const SParseError&) {
        // A fault of the lexer is already in the diagnostic; Set keeps the first.
        diagnostic.Set(parser.m_errorReason, parser.m_errorPos);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// tokens

void CAsParser::Skip()
{
    // Tokens are read as the parser goes, so a text refused early is never read further.
    SToken token;
    if (!m_lexer.Read(token))
        throw SParseError();  // the lexer's diagnostic says why
    // Replaces the current token, so what is needed from the old one, such as its text or place,
    // must be copied or used before Skip.
    m_current = std::move(token);
}

// The kind is tested as well as the text, or a string holding "{" would pass for a brace.
bool CAsParser::IsPunct(const char* text) const
{
    return Current().kind == ETokenKind::Punctuator && Current().text == text;
}

bool CAsParser::IsWord(const char* text) const
{
    return Current().kind == ETokenKind::Identifier && Current().text == text;
}

bool CAsParser::TakePunct(const char* text)
{
    if (!IsPunct(text))
        return false;
    Skip();
    return true;
}

// The second text says where the token belongs and completes the message, as in "expected '('
// after 'if', found a number".
void CAsParser::ExpectPunct(const char* text, const char* what)
{
    if (!TakePunct(text))
        FailHere(std::string("expected '") + text + "' " + what + ", found " + Describe(Current()));
}

// Returns the name and moves past it. Keywords reach the parser as identifiers, so they have to be
// turned away here.
std::string CAsParser::ExpectName(const char* what)
{
    if (Current().kind != ETokenKind::Identifier)
        FailHere(std::string("expected ") + what + ", found " + Describe(Current()));
    if (IsReservedWord(Current().text))
        FailHere("'" + Current().text + "' cannot be used as " + what);
    std::string name = Current().text;
    Skip();
    return name;
}

// Does not return. The reason waits in the members until Parse copies it to the diagnostic.
void CAsParser::Fail(const std::string& reason, const SSourcePos& pos)
{
    m_errorReason = reason;
    m_errorPos = pos;
    throw SParseError();
}

void CAsParser::FailHere(const std::string& reason)
{
    Fail(reason, Current().pos);
}

// ---------------------------------------------------------------------------------------------
// statements

TStmtPtr CAsParser::ParseStatement()
{
    // Chooses by the first token alone. What starts with no statement keyword, brace or semicolon
    // is read as an expression statement.
    const SToken& token = Current();
    if (token.kind == ETokenKind::Punctuator) {
        // A brace at the start of a statement opens a block, so an object literal can only appear
        // inside an expression.
        if (token.text == "{")
            return ParseBlock();
        if (token.text == ";") {
            auto stmt = std::make_unique<SStmt>();
            stmt->kind = EStmtKind::Empty;
            stmt->pos = token.pos;
            Skip();
            return stmt;
        }
    } else if (token.kind == ETokenKind::Identifier) {
        const std::string& word = token.text;
        if (word == "var")
            return ParseVar(false);
        if (word == "if")
            return ParseIf();
        if (word == "while")
            return ParseWhile();
        if (word == "do")
            return ParseDoWhile();
        if (word == "for")
            return ParseFor();
        if (word == "switch")
            return ParseSwitch();
        if (word == "try")
            return ParseTry();
        if (word == "throw")
            return ParseThrow();
        if (word == "break")
            return ParseJump(EStmtKind::Break);
        if (word == "continue")
            return ParseJump(EStmtKind::Continue);
        if (word == "return")
            return ParseReturn();
        // A function at the start of a statement is a declaration: it needs a name and takes no
        // semicolon. Elsewhere ParsePrimary reads it as a value.
        if (word == "function") {
            auto stmt = std::make_unique<SStmt>();
            stmt->kind = EStmtKind::Function;
            stmt->pos = token.pos;
            stmt->function = ParseFunction(true);
            return stmt;
        }
        // These words belong to constructs that consume them on their own, so meeting one here
        // means it has no owner.
        if (word == "else")
            FailHere("'else' without an 'if'");
        if (word == "case" || word == "default")
            FailHere("'" + word + "' outside a 'switch'");
        if (word == "catch" || word == "finally")
            FailHere("'" + word + "' without a 'try'");
        if (IsUnsupportedWord(word))
            FailHere("'" + word + "' is not supported");
    }
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Expression;
    stmt->pos = token.pos;
    stmt->expr = ParseExpression();
    ParseStatementEnd();
    return stmt;
}

// The loop count is raised only while the body is read, which is what lets ParseJump accept break
// and continue there.
TStmtPtr CAsParser::ParseBody(bool loop)
{
    if (loop)
        ++m_jumps.loops;
    TStmtPtr body;
    if (IsPunct("{")) {
        body = ParseBlock();
    } else {
        // ParseBlock takes a level of its own, but a bare body needs one here, or a long run of
        // "while (a) while (b) ..." would recurse without limit.
        CNestingGuard guard(*this);
        body = ParseStatement();
    }
    if (loop)
        --m_jumps.loops;
    return body;
}

void CAsParser::ParseStatementEnd()
{
    // A statement ends with ';'. Before '}', at the end of the text or at a line break the
    // semicolon may be left out.
    if (TakePunct(";"))
        return;
    // The brace is left in place, because the enclosing block needs it to find its own end.
    if (IsPunct("}") || Current().kind == ETokenKind::End || Current().newlineBefore)
        return;
    FailHere("expected ';' after the statement, found " + Describe(Current()));
}

void CAsParser::SkipTypeAnnotation()
{
    // ActionScript 2 types (n:Number, f():Void, p:mx.core.Thing) tell the player nothing.
    if (!TakePunct(":"))
        return;
    // Any identifier will do, reserved words included, since the type is dropped: "f():void" is
    // accepted although void is reserved elsewhere.
    if (Current().kind != ETokenKind::Identifier)
        FailHere("expected a type name after ':', found " + Describe(Current()));
    Skip();
    while (TakePunct(".")) {
        if (Current().kind != ETokenKind::Identifier)
            FailHere("expected a type name after '.', found " + Describe(Current()));
        Skip();
    }
}

TExprPtr CAsParser::ParseCondition(const char* after)
{
    // The level is given back on return, so the head and the body of a statement do not add up.
    CNestingGuard guard(*this);
    ExpectPunct("(", after);
    TExprPtr condition = ParseExpression();
    ExpectPunct(")", "after the condition");
    return condition;
}

// The caller must have seen the opening brace. If the text ends first, the fault points at that
// brace and not at the end.
TStmtPtr CAsParser::ParseBlock()
{
    CNestingGuard guard(*this);
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Block;
    stmt->pos = Current().pos;
    Skip();  // {
    while (!IsPunct("}")) {
        if (Current().kind == ETokenKind::End)
            Fail("'{' is never closed", stmt->pos);
        stmt->statements.push_back(ParseStatement());
    }
    Skip();  // }
    return stmt;
}

// In the head of a for the end is left alone, because ParseFor itself expects the semicolon or
// "in" there.
TStmtPtr CAsParser::ParseVar(bool inForHeader)
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Var;
    stmt->pos = Current().pos;
    Skip();  // var
    do {
        SVarDeclaration declaration;
        declaration.pos = Current().pos;
        declaration.name = ExpectName("a variable name");
        SkipTypeAnnotation();
        // Reads an assignment and not a full expression, since a comma starts the next variable:
        // "var a = 1, b = 2" makes two declarations.
        if (TakePunct("="))
            declaration.init = ParseAssignment();
        stmt->declarations.push_back(std::move(declaration));
    } while (TakePunct(","));
    if (!inForHeader)
        ParseStatementEnd();
    return stmt;
}

TStmtPtr CAsParser::ParseIf()
{
    // An else-if chain is one statement with one branch per if, read in a loop.
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::If;
    stmt->pos = Current().pos;
    for (;;) {
        SIfBranch branch;
        branch.pos = Current().pos;
        // In later rounds this takes the "if" of an "else if", so a long chain uses neither
        // recursion nor nesting levels.
        Skip();  // if
        branch.condition = ParseCondition("after 'if'");
        branch.body = ParseBody(false);
        stmt->branches.push_back(std::move(branch));
        // An else goes to the nearest if, because the inner statement reads it before the outer
        // one gets to look.
        if (!IsWord("else"))
            break;
        Skip();
        if (!IsWord("if")) {
            stmt->elseBody = ParseBody(false);
            break;
        }
    }
    return stmt;
}

TStmtPtr CAsParser::ParseWhile()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::While;
    stmt->pos = Current().pos;
    Skip();  // while
    stmt->expr = ParseCondition("after 'while'");
    stmt->body = ParseBody(true);
    return stmt;
}

TStmtPtr CAsParser::ParseDoWhile()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::DoWhile;
    stmt->pos = Current().pos;
    Skip();  // do
    stmt->body = ParseBody(true);
    if (!IsWord("while"))
        FailHere("expected 'while' after the body of 'do', found " + Describe(Current()));
    Skip();
    stmt->expr = ParseCondition("after 'while'");
    // The semicolon after the condition is optional, even when another statement follows on the
    // same line.
    TakePunct(";");
    return stmt;
}

TStmtPtr CAsParser::ParseFor()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::For;
    stmt->pos = Current().pos;
    Skip();  // for
    {
        CNestingGuard guard(*this);  // the head's brackets; the body is a level of its own
        ExpectPunct("(", "after 'for'");
        TStmtPtr init;
        if (IsWord("var")) {
            // The start is read before it is known which kind of loop this is; only the token
            // after it, "in" or a semicolon, decides.
            init = ParseVar(true);
        } else if (!IsPunct(";")) {
            init = std::make_unique<SStmt>();
            init->kind = EStmtKind::Expression;
            init->pos = Current().pos;
            init->expr = ParseExpression();
        }
        if (IsWord("in")) {
            ParseForInHead(*stmt, std::move(init));
        } else {
            // A part left out of the head stays null: "for (;;)" has no start, condition or
            // update.
            stmt->init = std::move(init);
            ExpectPunct(";", "after the start of 'for'");
            if (!IsPunct(";"))
                stmt->expr = ParseExpression();
            ExpectPunct(";", "after the condition of 'for'");
            if (!IsPunct(")"))
                stmt->update = ParseExpression();
        }
        ExpectPunct(")", "after the head of 'for'");
    }
    stmt->body = ParseBody(true);
    return stmt;
}

void CAsParser::ParseForInHead(SStmt& stmt, TStmtPtr init)
{
    // for (name in object) or for (var name in object): one variable, without a value.
    stmt.kind = EStmtKind::ForIn;
    SVarDeclaration variable;
    // The start cannot be null here: it is null only when the current token was a semicolon, and
    // then "in" was not seen.
    if (init->kind == EStmtKind::Var) {
        if (init->declarations.size() != 1 || init->declarations[0].init)
            Fail("'for ... in' takes one variable without a value", init->pos);
        variable = std::move(init->declarations[0]);
        // Tells a variable declared in the head from an existing one, as both end up as the single
        // entry in the declarations.
        stmt.declares = true;
    } else if (init->expr->kind == EExprKind::Identifier) {
        variable.name = init->expr->text;
        // Only the name and place of the expression are kept; the node itself is dropped.
        variable.pos = init->expr->pos;
    } else {
        Fail("'for ... in' needs a variable name before 'in'", init->pos);
    }
    stmt.declarations.push_back(std::move(variable));
    Skip();  // in
    stmt.expr = ParseExpression();
}

// Clauses keep the order of the text, with "default" wherever it was written, so that falling
// through from one to the next can be followed.
TStmtPtr CAsParser::ParseSwitch()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Switch;
    stmt->pos = Current().pos;
    Skip();  // switch
    stmt->expr = ParseCondition("after 'switch'");
    if (!IsPunct("{"))
        FailHere("expected '{' after the value of 'switch', found " + Describe(Current()));
    CNestingGuard guard(*this);
    const SSourcePos open = Current().pos;
    Skip();
    bool hasDefault = false;
    // Raised after the value has been read, so only the clauses count as inside the switch. It
    // allows break but not continue.
    ++m_jumps.switches;
    while (!IsPunct("}")) {
        if (Current().kind == ETokenKind::End)
            Fail("'{' is never closed", open);
        SCaseClause clause;
        clause.pos = Current().pos;
        if (IsWord("case")) {
            Skip();
            clause.test = ParseExpression();
        } else if (IsWord("default")) {
            if (hasDefault)
                FailHere("a 'switch' has one 'default' at most");
            hasDefault = true;
            Skip();
        } else {
            FailHere("expected 'case' or 'default', found " + Describe(Current()));
        }
        // The default clause is the one whose test is null.
        ExpectPunct(":", clause.test ? "after the case value" : "after 'default'");
        // A clause may be empty, as in "case 1: case 2:", which gives two clauses, the first
        // without statements. The labels must be checked here because ParseStatement refuses them.
        while (!IsPunct("}") && !IsWord("case") && !IsWord("default")) {
            if (Current().kind == ETokenKind::End)
                Fail("'{' is never closed", open);
            clause.statements.push_back(ParseStatement());
        }
        stmt->cases.push_back(std::move(clause));
    }
    --m_jumps.switches;
    Skip();  // }
    return stmt;
}

TStmtPtr CAsParser::ParseTry()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Try;
    stmt->pos = Current().pos;
    Skip();  // try
    // A jump out of one of the blocks would leave the player's handler behind: break and
    // continue stay inside them (return may leave).
    const SJumpScope outer = m_jumps;
    // Starting from a fresh scope hides the loops outside, so a break here is refused, while a
    // loop inside the block counts anew and allows its own.
    m_jumps = SJumpScope();
    m_jumps.inTry = true;
    // The braces are required, unlike in the body of a loop or an if.
    const auto block = [&](const char* after) {
        if (!IsPunct("{"))
            FailHere(std::string("expected '{' after '") + after + "', found " + Describe(Current()));
        return ParseBlock();
    };
    stmt->body = block("try");
    if (IsWord("catch")) {
        Skip();
        {
            CNestingGuard guard(*this);
            ExpectPunct("(", "after 'catch'");
            stmt->catchName = ExpectName("a variable name");
            SkipTypeAnnotation();
            ExpectPunct(")", "after the variable of 'catch'");
        }
        stmt->catchBody = block("catch (...)");
        if (IsWord("catch"))
            FailHere("a 'try' has one 'catch' at most");
    }
    if (IsWord("finally")) {
        Skip();
        stmt->finallyBody = block("finally");
    }
    // A try with neither part is refused, so later steps can rely on at least one of the two being
    // there.
    if (!stmt->catchBody && !stmt->finallyBody)
        FailHere("expected 'catch' or 'finally' after the 'try' block, found " + Describe(Current()));
    // Restored only after all three blocks, as catch and finally are under the same limits as try.
    m_jumps = outer;
    return stmt;
}

TStmtPtr CAsParser::ParseThrow()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Throw;
    stmt->pos = Current().pos;
    Skip();  // throw
    // The value must start on the same line. A bare return is allowed, but a bare throw is not.
    if (IsPunct(";") || IsPunct("}") || Current().kind == ETokenKind::End || Current().newlineBefore)
        FailHere("expected the value to throw after 'throw', found " + Describe(Current()));
    stmt->expr = ParseExpression();
    ParseStatementEnd();
    return stmt;
}

TStmtPtr CAsParser::ParseJump(EStmtKind kind)
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = kind;
    stmt->pos = Current().pos;
    // Break may leave a loop or a switch; continue needs a loop, so in a switch it is accepted
    // only when a loop is around it.
    const bool allowed = m_jumps.loops > 0 || (kind == EStmtKind::Break && m_jumps.switches > 0);
    // Inside a try block there may well be a loop further out, so the message names the block as
    // the obstacle.
    if (!allowed && m_jumps.inTry)
        FailHere("'" + Current().text + "' cannot leave a 'try', 'catch' or 'finally' block");
    if (!allowed)
        FailHere("'" + Current().text +
                 (kind == EStmtKind::Break ? "' outside a loop or 'switch'" : "' outside a loop"));
    Skip();
    ParseStatementEnd();
    return stmt;
}

TStmtPtr CAsParser::ParseReturn()
{
    auto stmt = std::make_unique<SStmt>();
    stmt->kind = EStmtKind::Return;
    stmt->pos = Current().pos;
    // Outside a function a return would end the whole action list, including the scripts
    // that the publisher joined after this one.
    if (m_functionDepth == 0)
        FailHere("'return' outside a function");
    Skip();
    // A line break ends the statement: in "return", line break, "x", the return has no value and x
    // is a statement of its own.
    if (!IsPunct(";") && !IsPunct("}") && Current().kind != ETokenKind::End && !Current().newlineBefore)
        stmt->expr = ParseExpression();
    ParseStatementEnd();
    return stmt;
}

// Serves declarations and function values alike. Only a declaration must have a name; a value may
// go straight to its parameters.
std::shared_ptr<SFunction> CAsParser::ParseFunction(bool needsName)
{
    auto function = std::make_shared<SFunction>();
    function->pos = Current().pos;
    Skip();  // function
    if (needsName)
        function->name = ExpectName("a function name");
    else if (Current().kind == ETokenKind::Identifier)
        function->name = ExpectName("a function name");
    {
        // The level covers the parameter list only; the body takes its own below.
        CNestingGuard guard(*this);
        ExpectPunct("(", "before the parameters");
        if (!IsPunct(")")) {
            do {
                function->params.push_back(ExpectName("a parameter name"));
                SkipTypeAnnotation();
            } while (TakePunct(","));
        }
        ExpectPunct(")", "after the parameters");
    }
    SkipTypeAnnotation();  // the result
    if (!IsPunct("{"))
        FailHere("expected '{' before the body of the function, found " + Describe(Current()));
    CNestingGuard guard(*this);
    const SSourcePos open = Current().pos;
    Skip();
    const SJumpScope outer = m_jumps;
    // A break in the body cannot leave a loop around the function, and a try outside does not
    // restrict the body, so the scope starts fresh and is put back afterwards.
    m_jumps = SJumpScope();
    // Counted, not just set, so that a return is still accepted after a function nested in another
    // one has ended.
    ++m_functionDepth;
    while (!IsPunct("}")) {
        if (Current().kind == ETokenKind::End)
            Fail("'{' is never closed", open);
        function->body.push_back(ParseStatement());
    }
    --m_functionDepth;
    m_jumps = outer;
    Skip();  // }
    return function;
}

// ---------------------------------------------------------------------------------------------
// expressions

TExprPtr CAsParser::Make(EExprKind kind, const SSourcePos& pos)
{
    auto e = std::make_unique<SExpr>();
    e->kind = kind;
    e->pos = pos;
    return e;
}

// Takes over the child and keeps the parent's depth right, so every operand has to be added
// through here. A child of depth 4 raises the parent to at least 5, but as the first operand
// continuing a chain it counts as 4. "a + b + c + ..." can therefore be long, while nesting on the
// right is limited.
void CAsParser::Adopt(SExpr& parent, TExprPtr child)
{
    // The walks go along a chain's left side in a loop: that side adds no height.
    const bool alongChain = parent.operands.empty() && ContinuesChain(parent, *child);
    parent.depth = std::max(parent.depth, alongChain ? child->depth : child->depth + 1);
    if (parent.depth > kMaxTreeDepth)
        Fail("the expression nests too deeply", parent.pos);
    parent.operands.push_back(std::move(child));
}

TExprPtr CAsParser::Combine(EExprKind kind, EOp op, const SSourcePos& pos, TExprPtr a, TExprPtr b, TExprPtr c)
{
    TExprPtr e = Make(kind, pos);
    e->op = op;
    // Missing operands are skipped, so a unary node has one operand, a binary node two and a
    // conditional three, in source order.
    for (TExprPtr* child : {&a, &b, &c})
        if (*child)
            Adopt(*e, std::move(*child));
    return e;
}

// Parentheses leave no node behind, so "(a) = 1" passes as well. Calls and constants do not.
bool CAsParser::IsAssignable(const SExpr& e)
{
    return e.kind == EExprKind::Identifier || e.kind == EExprKind::Member;
}

TExprPtr CAsParser::ParseExpression()
{
    // a, b, c: one node over every part, however many.
    TExprPtr first = ParseAssignment();
    if (!IsPunct(","))
        return first;
    TExprPtr sequence = Make(EExprKind::Sequence, first->pos);
    Adopt(*sequence, std::move(first));
    // Parts are read as assignments, since ParseExpression would take the remaining commas itself
    // and nest the parts.
    while (TakePunct(","))
        Adopt(*sequence, ParseAssignment());
    return sequence;
}

TExprPtr CAsParser::ParseAssignment()
{
    TExprPtr target = ParseConditional();
    // Without this a string token with the text "=" would be taken for the operator.
    if (Current().kind != ETokenKind::Punctuator)
        return target;
    for (const SAssignOperator& assign : kAssignOperators) {
        if (Current().text != assign.text)
            continue;
        // The whole left side has been read by now, so "a + b = c" is caught here with the sum as
        // its target.
        if (!IsAssignable(*target))
            FailHere("the left side of '" + Current().text + "' cannot be assigned to");
        const SSourcePos opPos = Current().pos;
        Skip();
        CDepthGuard guard(*this);
        // Calling itself for the value groups to the right: "a = b = c" becomes a = (b = c).
        TExprPtr value = ParseAssignment();
        return Combine(EExprKind::Assign, assign.op, opPos, std::move(target), std::move(value));
    }
    return target;
}

TExprPtr CAsParser::ParseConditional()
{
    const SSourcePos pos = Current().pos;
    TExprPtr condition = ParseBinary(1);
    if (!TakePunct("?"))
        return condition;
    CDepthGuard guard(*this);
    // Both branches are read as assignments, so "a ? b : c ? d : e" groups to the right, as a ? b
    // : (c ? d : e).
    TExprPtr whenTrue = ParseAssignment();
    ExpectPunct(":", "in the conditional expression");
    TExprPtr whenFalse = ParseAssignment();
    return Combine(EExprKind::Conditional, EOp::None, pos, std::move(condition), std::move(whenTrue),
                   std::move(whenFalse));
}

// Reads a run of operators that bind at least as tightly as the given precedence. In "1 + 2 * 3"
// the plus (9) asks for 10 and up on its right, so the product is read first. In "a - b - c" the
// right side stops at the second minus, and the loop builds (a - b) - c.
TExprPtr CAsParser::ParseBinary(int minPrecedence)
{
    TExprPtr left = ParseUnary();
    for (;;) {
        const SToken& token = Current();
        const SBinaryOperator* found = nullptr;
        // The only operator spelled as a word comes as an identifier, so it is let in by name;
        // strings and numbers stay out.
        if (token.kind == ETokenKind::Punctuator ||
            (token.kind == ETokenKind::Identifier && token.text == "instanceof")) {
            for (const SBinaryOperator& candidate : kBinaryOperators)
                if (token.text == candidate.text)
                    found = &candidate;
        }
        // A looser operator is left unread for the caller further up, which was given a lower
        // minimum.
        if (!found || found->precedence < minPrecedence)
            return left;
        const SSourcePos opPos = token.pos;
        Skip();
        // Every binary operator groups to the left: the right side binds one level tighter,
        // and the chain grows in this loop (a recursion at most one per precedence level).
        TExprPtr right = ParseBinary(found->precedence + 1);
        // Logical operators get a kind of their own because their right side may have to be left
        // unevaluated.
        const EExprKind kind = (found->op == EOp::And || found->op == EOp::Or) ? EExprKind::Logical : EExprKind::Binary;
        left = Combine(kind, found->op, opPos, std::move(left), std::move(right));
    }
}

TExprPtr CAsParser::ParseUnary()
{
    const SToken& token = Current();
    const SSourcePos pos = token.pos;
    EOp op = EOp::None;
    if (token.kind == ETokenKind::Punctuator) {
        if (token.text == "!")
            op = EOp::Not;
        else if (token.text == "-")
            op = EOp::Negate;
        else if (token.text == "+")
            op = EOp::Plus;
        else if (token.text == "~")
            op = EOp::BitNot;
        else if (token.text == "++" || token.text == "--") {
            const EOp step = token.text == "++" ? EOp::Add : EOp::Subtract;
            // Copied because Skip replaces the token, and the message below still needs the
            // operator.
            const std::string text = token.text;
            Skip();
            CDepthGuard guard(*this);
            TExprPtr target = ParseUnary();
            // The operand may itself be a unary expression, so "++-a" and "++a++" get this far and
            // are refused.
            if (!IsAssignable(*target))
                Fail("the operand of '" + text + "' cannot be assigned to", target->pos);
            TExprPtr e = Combine(EExprKind::Update, step, pos, std::move(target));
            e->prefix = true;
            return e;
        }
    } else if (token.kind == ETokenKind::Identifier) {
        if (token.text == "typeof")
            op = EOp::TypeOf;
        else if (token.text == "delete")
            op = EOp::Delete;
    }
    if (op == EOp::None)
        return ParsePostfix();
    Skip();
    CDepthGuard guard(*this);
    TExprPtr operand = ParseUnary();
    // Applies to any operand that came out as a number, so "-(5)" becomes -5 and "- -5" becomes 5
    // again.
    if (op == EOp::Negate && operand->kind == EExprKind::Number) {
        // A negative number is one constant.
        operand->number = -operand->number;
        operand->pos = pos;
        return operand;
    }
    if (op == EOp::Delete && !IsAssignable(*operand))
        Fail("'delete' needs a variable or a member", operand->pos);
    return Combine(EExprKind::Unary, op, pos, std::move(operand));
}

TExprPtr CAsParser::ParsePostfix()
{
    const SSourcePos pos = Current().pos;
    TExprPtr e = ParseCallOrMember();
    // An operator on a new line belongs to what follows: "a", line break, "++b" is two statements.
    if ((IsPunct("++") || IsPunct("--")) && !Current().newlineBefore) {
        if (!IsAssignable(*e))
            FailHere("the operand of '" + Current().text + "' cannot be assigned to");
        const EOp step = IsPunct("++") ? EOp::Add : EOp::Subtract;
        Skip();
        return Combine(EExprKind::Update, step, pos, std::move(e));
    }
    return e;
}

TExprPtr CAsParser::ParseCallOrMember()
{
    TExprPtr e = IsWord("new") ? ParseNew() : ParsePrimary();
    return ParseMemberSuffixes(std::move(e), true);
}

// Calls are kept out of the constructor, so in "new a.b(1)" the brackets belong to new and not to
// a call of a.b. In "new new A(1)(2)" the inner new takes (1) and the outer one (2).
TExprPtr CAsParser::ParseNew()
{
    CDepthGuard guard(*this);
    const SSourcePos pos = Current().pos;
    Skip();  // new
    TExprPtr constructor = IsWord("new") ? ParseNew() : ParsePrimary();
    constructor = ParseMemberSuffixes(std::move(constructor), false);
    TExprPtr e = Combine(EExprKind::New, EOp::None, pos, std::move(constructor));
    // The brackets may be left out: "new A" has the constructor as its only operand. Arguments
    // follow it in order.
    if (IsPunct("("))
        for (TExprPtr& argument : ParseArguments())
            Adopt(*e, std::move(argument));
    return e;
}

// Wraps the object read so far in one node for each suffix, from left to right, so "a.b[c](d)"
// ends as a call whose first operand is the member [c] of a.b.
TExprPtr CAsParser::ParseMemberSuffixes(TExprPtr object, bool allowCalls)
{
    for (;;) {
        // Copied up front, because the object is moved into the new node. The whole chain reports
        // the place where it starts.
        const SSourcePos pos = object->pos;
        if (TakePunct(".")) {
            // Reserved words are fine after a dot, as in "a.delete", since they cannot be mistaken
            // for a keyword there.
            if (Current().kind != ETokenKind::Identifier)
                FailHere("expected a member name after '.', found " + Describe(Current()));
            // The name becomes a string node, so "a.b" and a["b"] have the same shape and differ
            // only in the computed flag.
            TExprPtr key = Make(EExprKind::String, Current().pos);
            key->text = Current().text;
            Skip();
            object = Combine(EExprKind::Member, EOp::None, pos, std::move(object), std::move(key));
        } else if (IsPunct("[")) {
            CNestingGuard guard(*this);
            Skip();
            TExprPtr key = ParseExpression();
            ExpectPunct("]", "after the member index");
            object = Combine(EExprKind::Member, EOp::None, pos, std::move(object), std::move(key));
            object->computed = true;
        } else if (allowCalls && IsPunct("(")) {
            TExprPtr call = Make(EExprKind::Call, object->pos);
            Adopt(*call, std::move(object));
            for (TExprPtr& argument : ParseArguments())
                Adopt(*call, std::move(argument));
            object = std::move(call);
        } else {
            return object;
        }
    }
}

std::vector<TExprPtr> CAsParser::ParseArguments()
{
    CNestingGuard guard(*this);
    std::vector<TExprPtr> arguments;
    Skip();  // (
    if (!IsPunct(")")) {
        do {
            // Each argument is read as an assignment, so a comma separates arguments and does not
            // form a sequence.
            arguments.push_back(ParseAssignment());
        } while (TakePunct(","));
    }
    ExpectPunct(")", "after the arguments");
    return arguments;
}

// Reads a single value or a bracketed expression, and is where a missing operand is noticed, since
// no other method handles unexpected tokens.
TExprPtr CAsParser::ParsePrimary()
{
    const SToken& token = Current();
    const SSourcePos pos = token.pos;
    switch (token.kind) {
    case ETokenKind::Number: {
        TExprPtr e = Make(EExprKind::Number, pos);
        e->number = token.number;
        Skip();
        return e;
    }
    case ETokenKind::String: {
        TExprPtr e = Make(EExprKind::String, pos);
        e->text = token.text;
        Skip();
        return e;
    }
    case ETokenKind::Identifier: {
        const std::string& word = token.text;
        TExprPtr e;
        if (word == "true" || word == "false") {
            e = Make(EExprKind::Boolean, pos);
            e->number = word == "true" ? 1 : 0;
        } else if (word == "null") {
            e = Make(EExprKind::Null, pos);
        } else if (word == "undefined") {
            e = Make(EExprKind::Undefined, pos);
        } else if (word == "this") {
            e = Make(EExprKind::This, pos);
        } else if (word == "newline") {
            // The language's name for a line break.
            e = Make(EExprKind::String, pos);
            e->text = "\n";
        } else if (word == "function") {
            e = Make(EExprKind::Function, pos);
            e->function = ParseFunction(false);
            // ParseFunction has already moved past the closing brace, so the Skip shared by the
            // other words must not run.
            return e;
        } else if (IsUnsupportedWord(word)) {
            FailHere("'" + word + "' is not supported");
        } else if (IsReservedWord(word)) {
            FailHere("unexpected '" + word + "'");
        } else {
            e = Make(EExprKind::Identifier, pos);
            e->text = word;
        }
        Skip();
        return e;
    }
    case ETokenKind::Punctuator:
        // The inner expression is returned as it is: the shape of the tree already records the
        // grouping.
        if (token.text == "(") {
            CNestingGuard guard(*this);
            Skip();
            TExprPtr e = ParseExpression();
            if (!IsPunct(")"))
                FailHere("expected ')' to close the '(' at column " + std::to_string(pos.column) + ", found " +
                         Describe(Current()));
            Skip();
            return e;
        }
        if (token.text == "[")
            return ParseArrayLiteral();
        if (token.text == "{")
            return ParseObjectLiteral();
        break;
    case ETokenKind::End:
        break;
    }
    FailHere("expected an expression, found " + Describe(token));
}

TExprPtr CAsParser::ParseArrayLiteral()
{
    CNestingGuard guard(*this);
    TExprPtr e = Make(EExprKind::ArrayLiteral, Current().pos);
    Skip();  // [
    if (!IsPunct("]")) {
        do {
            // After a comma another element has to follow, so "[1,]" fails with the closing
            // bracket as the unexpected token.
            Adopt(*e, ParseAssignment());
        } while (TakePunct(","));
    }
    ExpectPunct("]", "after the array elements");
    return e;
}

// Names and operands run in parallel: names[i] belongs to operands[i], so both must grow together.
// Repeated names are kept, each with its own value.
TExprPtr CAsParser::ParseObjectLiteral()
{
    CNestingGuard guard(*this);
    TExprPtr e = Make(EExprKind::ObjectLiteral, Current().pos);
    Skip();  // {
    if (!IsPunct("}")) {
        do {
            const SToken& key = Current();
            // Reserved words and strings may serve as names, but numbers may not.
            if (key.kind == ETokenKind::Identifier || key.kind == ETokenKind::String)
                e->names.push_back(key.text);
            else
                FailHere("expected a member name in the object, found " + Describe(key));
            Skip();
            ExpectPunct(":", "after the member name");
            Adopt(*e, ParseAssignment());
        } while (TakePunct(","));
    }
    ExpectPunct("}", "after the object members");
    return e;
}

}  // namespace NActionScript
