#include "ascompiler/CommonCodeGenerator.h"

#include "ascompiler/AsStringEncoding.h"

#include <cctype>
#include <cmath>

namespace NActionScript {

using namespace NAction;

bool CCommonCodeGenerator::IsLiteral(const SExpr& e)
{
    switch (e.kind) {
    case EExprKind::Number:
    case EExprKind::String:
    case EExprKind::Boolean:
    case EExprKind::Null:
    case EExprKind::Undefined:
        return true;
    default:
        return false;
    }
}

bool CCommonCodeGenerator::Generate(const SProgram& program, std::vector<uint8_t>& bytes, SDiagnostic& diagnostic)
{
    try {
        Statements(program.statements);
        if (m_out.Empty()) {
            // A script that does nothing still compiles: an empty result would read as a
            // failure. A jump to the next action does nothing.
            const CActionWriter::TLabel next = m_out.NewLabel();
            m_out.Branch(Jump, next);
            m_out.Place(next);
        }
        bytes = m_out.Finish();
    } catch (const SCompileError& error) {
        diagnostic.Set(error.reason, error.pos);
        bytes.clear();
        return false;
    }
    return true;
}

void CCommonCodeGenerator::Fail(const std::string& reason, const SSourcePos& pos) const
{
    throw SCompileError{reason, pos};
}

void CCommonCodeGenerator::NeedVersion(int version, const std::string& what, const SSourcePos& pos) const
{
    if (m_version < version)
        Fail(what + " needs SWF " + std::to_string(version) + " or later", pos);
}

std::string CCommonCodeGenerator::Encode(const std::string& utf8, const SSourcePos& pos) const
{
    std::string bytes, reason;
    if (!EncodeSwfString(utf8, m_version, bytes, reason))
        Fail(reason, pos);
    return bytes;
}

void CCommonCodeGenerator::PushText(const std::string& utf8, const SSourcePos& pos)
{
    m_out.PushString(Encode(utf8, pos));
}

// ---------------------------------------------------------------------------------------------
// statements

void CCommonCodeGenerator::Statements(const std::vector<TStmtPtr>& statements)
{
    // Function declarations take effect before the statements around them run, so that a
    // function may be called above the place that defines it.
    for (const TStmtPtr& stmt : statements)
        if (stmt->kind == EStmtKind::Function)
            Statement(*stmt);
    for (const TStmtPtr& stmt : statements)
        if (stmt->kind != EStmtKind::Function)
            Statement(*stmt);
}

void CCommonCodeGenerator::Statement(const SStmt& stmt)
{
    m_out.SetSourcePos(stmt.pos);
    switch (stmt.kind) {
    case EStmtKind::Empty:
        break;
    case EStmtKind::Expression:
        Expr(*stmt.expr, false);
        break;
    case EStmtKind::Var:
        Var(stmt);
        break;
    case EStmtKind::If:
        If(stmt);
        break;
    case EStmtKind::While:
        While(stmt);
        break;
    case EStmtKind::DoWhile:
        DoWhile(stmt);
        break;
    case EStmtKind::For:
        For(stmt);
        break;
    case EStmtKind::Block:
        for (const TStmtPtr& inner : stmt.statements)
            Statement(*inner);
        break;
    case EStmtKind::Break:
        m_out.Branch(Jump, m_loops.back().breakLabel);
        break;
    case EStmtKind::Continue:
        m_out.Branch(Jump, m_loops.back().continueLabel);
        break;
    case EStmtKind::Return:
        Return(stmt);
        break;
    case EStmtKind::Function:
        FunctionDeclaration(*stmt.function);
        break;
    case EStmtKind::Switch:
        Switch(stmt);
        break;
    case EStmtKind::ForIn:
        ForIn(stmt);
        break;
    case EStmtKind::Try:
        Try(stmt);
        break;
    case EStmtKind::Throw:
        NeedVersion(7, "'throw'", stmt.pos);
        Expr(*stmt.expr, true);
        m_out.Action(Throw);
        break;
    }
}

void CCommonCodeGenerator::If(const SStmt& stmt)
{
    // if, else if, ...: each branch tests in turn; a branch that ran jumps to the end.
    const auto end = m_out.NewLabel();
    for (size_t i = 0; i < stmt.branches.size(); ++i) {
        const SIfBranch& branch = stmt.branches[i];
        m_out.SetSourcePos(branch.pos);
        const auto otherwise = m_out.NewLabel();
        Expr(*branch.condition, true);
        m_out.Action(Not);
        m_out.Branch(NAction::If, otherwise);
        Statement(*branch.body);
        if (i + 1 < stmt.branches.size() || stmt.elseBody) {
            m_out.SetSourcePos(branch.pos);
            m_out.Branch(Jump, end);
        }
        m_out.Place(otherwise);
    }
    if (stmt.elseBody)
        Statement(*stmt.elseBody);
    m_out.Place(end);
}

void CCommonCodeGenerator::While(const SStmt& stmt)
{
    const auto top = m_out.NewLabel();
    const auto end = m_out.NewLabel();
    m_out.Place(top);
    Expr(*stmt.expr, true);
    m_out.Action(Not);
    m_out.Branch(NAction::If, end);
    m_loops.push_back({end, top});
    Statement(*stmt.body);
    m_loops.pop_back();
    m_out.SetSourcePos(stmt.pos);
    m_out.Branch(Jump, top);
    m_out.Place(end);
}

void CCommonCodeGenerator::DoWhile(const SStmt& stmt)
{
    const auto top = m_out.NewLabel();
    const auto check = m_out.NewLabel();
    const auto end = m_out.NewLabel();
    m_out.Place(top);
    m_loops.push_back({end, check});
    Statement(*stmt.body);
    m_loops.pop_back();
    m_out.SetSourcePos(stmt.pos);
    m_out.Place(check);
    Expr(*stmt.expr, true);
    m_out.Branch(NAction::If, top);
    m_out.Place(end);
}

void CCommonCodeGenerator::For(const SStmt& stmt)
{
    if (stmt.init)
        Statement(*stmt.init);
    m_out.SetSourcePos(stmt.pos);
    const auto top = m_out.NewLabel();
    const auto next = m_out.NewLabel();
    const auto end = m_out.NewLabel();
    m_out.Place(top);
    if (stmt.expr) {
        Expr(*stmt.expr, true);
        m_out.Action(Not);
        m_out.Branch(NAction::If, end);
    }
    m_loops.push_back({end, next});
    Statement(*stmt.body);
    m_loops.pop_back();
    m_out.SetSourcePos(stmt.pos);
    m_out.Place(next);
    if (stmt.update)
        Expr(*stmt.update, false);
    m_out.Branch(Jump, top);
    m_out.Place(end);
}

void CCommonCodeGenerator::Switch(const SStmt& stmt)
{
    NeedVersion(5, "'switch'", stmt.pos);
    // The value stays on the stack while the cases are compared in order (strictly from SWF
    // 6, where strict equality exists; with == before); the first that matches, else
    // default, else the end, takes it off and jumps to its statements, which run on into
    // the following ones until a break.
    Expr(*stmt.expr, true);
    std::vector<CActionWriter::TLabel> bodies;
    const auto end = m_out.NewLabel();
    auto otherwise = end;
    for (const SCaseClause& clause : stmt.cases) {
        bodies.push_back(m_out.NewLabel());
        if (!clause.test) {
            otherwise = bodies.back();
            continue;
        }
        m_out.SetSourcePos(clause.pos);
        const auto next = m_out.NewLabel();
        m_out.Action(PushDuplicate);
        Expr(*clause.test, true);
        m_out.Action(m_version >= 6 ? StrictEquals : Equals2);
        m_out.Action(Not);
        m_out.Branch(NAction::If, next);
        m_out.Action(Pop);
        m_out.Branch(Jump, bodies.back());
        m_out.Place(next);
    }
    m_out.SetSourcePos(stmt.pos);
    m_out.Action(Pop);
    m_out.Branch(Jump, otherwise);
    // break leaves the switch; continue still belongs to the loop around it.
    m_loops.push_back({end, m_loops.empty() ? CActionWriter::TLabel(-1) : m_loops.back().continueLabel});
    for (size_t i = 0; i < stmt.cases.size(); ++i) {
        m_out.Place(bodies[i]);
        Statements(stmt.cases[i].statements);
    }
    m_loops.pop_back();
    m_out.Place(end);
}

void CCommonCodeGenerator::ForIn(const SStmt& stmt)
{
    // The enumeration pushes a null and then the names; each turn takes one name until the
    // null comes. A break leaves the rest of the names behind, which are taken off on the way
    // out.
    NeedVersion(5, "'for ... in'", stmt.pos);
    const SExpr& object = *stmt.expr;
    if (m_version >= 6) {
        Expr(object, true);
        m_out.Action(Enumerate2);
    } else if (object.kind == EExprKind::Identifier) {
        PushText(object.text, object.pos);  // SWF 5 enumerates a variable named on the stack
        m_out.Action(Enumerate);
    } else {
        Fail("'for ... in' over anything but a variable needs SWF 6 or later", object.pos);
    }
    const SVarDeclaration& variable = stmt.declarations.front();
    const auto top = m_out.NewLabel();
    const auto rest = m_out.NewLabel();
    const auto end = m_out.NewLabel();
    m_out.Place(top);
    m_out.Record(StoreRegister, std::string(1, char(kValueRegister)));
    m_out.PushNull();
    m_out.Action(Equals2);
    m_out.Branch(NAction::If, end);
    PushText(variable.name, variable.pos);
    m_out.PushRegister(kValueRegister);
    m_out.Action(stmt.declares ? DefineLocal : SetVariable);
    m_loops.push_back({rest, top});
    ++m_enumerations;
    Statement(*stmt.body);
    --m_enumerations;
    m_loops.pop_back();
    m_out.SetSourcePos(stmt.pos);
    m_out.Branch(Jump, top);
    m_out.Place(rest);
    PopEnumeration();
    m_out.Place(end);
}

void CCommonCodeGenerator::PopEnumeration()
{
    const auto again = m_out.NewLabel();
    m_out.Place(again);
    m_out.PushNull();
    m_out.Action(Equals2);
    m_out.Action(Not);
    m_out.Branch(NAction::If, again);
}

void CCommonCodeGenerator::Try(const SStmt& stmt)
{
    NeedVersion(7, "'try'", stmt.pos);
    CActionWriter::STry handle =
        m_out.BeginTry(stmt.catchBody != nullptr, stmt.finallyBody != nullptr, Encode(stmt.catchName, stmt.pos));
    Statement(*stmt.body);
    m_out.EndTryBlock(handle, 0);
    if (stmt.catchBody) {
        Statement(*stmt.catchBody);
        m_out.EndTryBlock(handle, 1);
    }
    if (stmt.finallyBody) {
        Statement(*stmt.finallyBody);
        m_out.EndTryBlock(handle, 2);
    }
}

void CCommonCodeGenerator::Sequence(const SExpr& e, bool want)
{
    for (size_t i = 0; i + 1 < e.operands.size(); ++i)
        Expr(*e.operands[i], false);
    Expr(*e.operands.back(), want);
}

int CCommonCodeGenerator::PropertyArgument(const SExpr& e) const
{
    const int index = e.kind == EExprKind::Identifier ? MovieClipPropertyIndex(e.text) : -1;
    if (index < 0)
        Fail("expected a movie-clip property name such as _x", e.pos);
    return index;
}

void CCommonCodeGenerator::BuiltinCall(const SBuiltinFunction& builtin, const SExpr& e, bool want)
{
    const int args = int(e.operands.size()) - 1;
    const std::string name = builtin.name;
    if (builtin.id == EBuiltin::Unsupported)
        Fail("'" + name + "' is not supported", e.pos);
    if (args < builtin.minArgs || args > builtin.maxArgs) {
        std::string count = std::to_string(builtin.minArgs);
        if (builtin.maxArgs != builtin.minArgs)
            count += " to " + std::to_string(builtin.maxArgs);
        Fail("'" + name + "' takes " + count + (builtin.maxArgs == 1 ? " argument" : " arguments"), e.pos);
    }
    const auto arg = [&](int i) -> const SExpr& { return *e.operands[size_t(i) + 1]; };
    const auto simple = [&](uint8_t code) {
        for (int i = 0; i < args; ++i)
            Expr(arg(i), true);
        m_out.Action(code);
    };
    switch (builtin.id) {
    case EBuiltin::GotoAndPlay:
        Goto(arg(0), true);
        break;
    case EBuiltin::GotoAndStop:
        Goto(arg(0), false);
        break;
    case EBuiltin::Play:
        m_out.Action(Play);
        break;
    case EBuiltin::Stop:
        m_out.Action(Stop);
        break;
    case EBuiltin::NextFrame:
        m_out.Action(NextFrame);
        break;
    case EBuiltin::PrevFrame:
        m_out.Action(PreviousFrame);
        break;
    case EBuiltin::StopAllSounds:
        m_out.Action(StopSounds);
        break;
    case EBuiltin::ToggleHighQuality:
        m_out.Action(ToggleQuality);
        break;
    case EBuiltin::StopDrag:
        m_out.Action(EndDrag);
        break;
    case EBuiltin::GetURL:
        GetURL(e);
        break;
    case EBuiltin::SetTarget:
        if (IsStringLiteral(arg(0)))
            m_out.Record(SetTarget, Encode(arg(0).text, arg(0).pos) + '\0');
        else
            simple(SetTarget2);
        break;
    case EBuiltin::Trace:
        simple(Trace);
        break;
    case EBuiltin::GetTimer:
        simple(GetTime);
        break;
    case EBuiltin::Random:
        simple(RandomNumber);
        break;
    case EBuiltin::Int:
        simple(ToInteger);
        break;
    case EBuiltin::Length:
        simple(StringLength);
        break;
    case EBuiltin::Chr:
        simple(AsciiToChar);
        break;
    case EBuiltin::Ord:
        simple(CharToAscii);
        break;
    case EBuiltin::Substring:
        simple(StringExtract);
        break;
    case EBuiltin::MbChr:
        simple(MBAsciiToChar);
        break;
    case EBuiltin::MbOrd:
        simple(MBCharToAscii);
        break;
    case EBuiltin::MbLength:
        simple(MBStringLength);
        break;
    case EBuiltin::MbSubstring:
        simple(MBStringExtract);
        break;
    case EBuiltin::Eval:
        simple(GetVariable);
        break;
    case EBuiltin::RemoveMovieClip:
        simple(RemoveSprite);
        break;
    case EBuiltin::GetProperty:
        Expr(arg(0), true);
        PushNumber(PropertyArgument(arg(1)));
        m_out.Action(GetProperty);
        break;
    case EBuiltin::SetProperty:
        Expr(arg(0), true);
        PushNumber(PropertyArgument(arg(1)));
        Expr(arg(2), true);
        m_out.Action(SetProperty);
        break;
    case EBuiltin::FsCommand:
        // A command to the page hosting the player travels as a URL of its own scheme.
        if (IsStringLiteral(arg(0)) && (args < 2 || IsStringLiteral(arg(1)))) {
            m_out.Record(NAction::GetURL, Encode("FSCommand:" + arg(0).text, arg(0).pos) + '\0' +
                                              (args < 2 ? std::string() : Encode(arg(1).text, arg(1).pos)) + '\0');
        } else {
            m_out.PushString("FSCommand:");
            Expr(arg(0), true);
            m_out.Action(StringAdd);
            if (args < 2)
                m_out.PushString("");
            else
                Expr(arg(1), true);
            m_out.Record(GetURL2, std::string(1, '\0'));
        }
        break;
    case EBuiltin::Unsupported:
        break;
    }
    if (builtin.hasValue && !want)
        m_out.Action(Pop);
    else if (!builtin.hasValue && want)
        PushNoValue();
}

bool CCommonCodeGenerator::IsFixedFrame(const SExpr& frame)
{
    if (frame.kind == EExprKind::String)
        return frame.text.find_first_of(".:/") == std::string::npos;
    return frame.kind == EExprKind::Number && frame.number >= 1 && frame.number <= 65536 &&
           frame.number == std::floor(frame.number);
}

void CCommonCodeGenerator::Goto(const SExpr& frame, bool play)
{
    if (frame.kind == EExprKind::String && IsFixedFrame(frame)) {
        // A label of this timeline. The jump stops the timeline; playing resumes it.
        m_out.Record(GoToLabel, Encode(frame.text, frame.pos) + '\0');
        if (play)
            m_out.Action(Play);
        return;
    }
    if (IsFixedFrame(frame)) {
        // Frame numbers count from 1 in the language and from 0 in the action.
        const unsigned index = unsigned(frame.number) - 1;
        m_out.Record(GotoFrame, std::string{char(index & 0xFF), char(index >> 8)});
        if (play)
            m_out.Action(Play);
        return;
    }
    // A computed frame, or a label behind a path ("_root._page1", "/clip:label"): the player
    // looks it up when the action runs.
    Expr(frame, true);
    m_out.Record(GotoFrame2, std::string(1, play ? '\1' : '\0'));
}

void CCommonCodeGenerator::GetURL(const SExpr& e)
{
    const size_t args = e.operands.size() - 1;
    const SExpr& url = *e.operands[1];
    const SExpr* window = args >= 2 ? e.operands[2].get() : nullptr;
    if (args <= 2 && IsStringLiteral(url) && (!window || IsStringLiteral(*window))) {
        m_out.Record(NAction::GetURL, Encode(url.text, url.pos) + '\0' +
                                          (window ? Encode(window->text, window->pos) : std::string()) + '\0');
        return;
    }
    uint8_t method = 0;
    if (args == 3) {
        const SExpr& how = *e.operands[3];
        std::string word = how.kind == EExprKind::String ? how.text : std::string();
        for (char& c : word)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (word == "GET")
            method = 1;
        else if (word == "POST")
            method = 2;
        else
            Fail("the method of 'getURL' must be \"GET\" or \"POST\"", how.pos);
    }
    Expr(url, true);
    if (window)
        Expr(*window, true);
    else
        m_out.PushString("");
    m_out.Record(GetURL2, std::string(1, char(method)));
}

void CCommonCodeGenerator::Conditional(const SExpr& e, bool want)
{
    const auto whenTrue = m_out.NewLabel();
    const auto end = m_out.NewLabel();
    Expr(*e.operands[0], true);
    m_out.Branch(NAction::If, whenTrue);
    Expr(*e.operands[2], want);
    m_out.Branch(Jump, end);
    m_out.Place(whenTrue);
    Expr(*e.operands[1], want);
    m_out.Place(end);
}

}  // namespace NActionScript
