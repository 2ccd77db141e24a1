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
    }
}

void CCommonCodeGenerator::If(const SStmt& stmt)
{
    const auto otherwise = m_out.NewLabel();
    Expr(*stmt.expr, true);
    m_out.Action(Not);
    m_out.Branch(NAction::If, otherwise);
    Statement(*stmt.body);
    if (stmt.elseBody) {
        const auto end = m_out.NewLabel();
        m_out.Branch(Jump, end);
        m_out.Place(otherwise);
        Statement(*stmt.elseBody);
        m_out.Place(end);
    } else {
        m_out.Place(otherwise);
    }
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
    case EBuiltin::GotoAndPlay: Goto(arg(0), true); break;
    case EBuiltin::GotoAndStop: Goto(arg(0), false); break;
    case EBuiltin::Play: m_out.Action(Play); break;
    case EBuiltin::Stop: m_out.Action(Stop); break;
    case EBuiltin::NextFrame: m_out.Action(NextFrame); break;
    case EBuiltin::PrevFrame: m_out.Action(PreviousFrame); break;
    case EBuiltin::StopAllSounds: m_out.Action(StopSounds); break;
    case EBuiltin::ToggleHighQuality: m_out.Action(ToggleQuality); break;
    case EBuiltin::StopDrag: m_out.Action(EndDrag); break;
    case EBuiltin::GetURL: GetURL(e); break;
    case EBuiltin::SetTarget:
        if (IsStringLiteral(arg(0)))
            m_out.Record(SetTarget, Encode(arg(0).text, arg(0).pos) + '\0');
        else
            simple(SetTarget2);
        break;
    case EBuiltin::Trace: simple(Trace); break;
    case EBuiltin::GetTimer: simple(GetTime); break;
    case EBuiltin::Random: simple(RandomNumber); break;
    case EBuiltin::Int: simple(ToInteger); break;
    case EBuiltin::Length: simple(StringLength); break;
    case EBuiltin::Chr: simple(AsciiToChar); break;
    case EBuiltin::Ord: simple(CharToAscii); break;
    case EBuiltin::Substring: simple(StringExtract); break;
    case EBuiltin::MbChr: simple(MBAsciiToChar); break;
    case EBuiltin::MbOrd: simple(MBCharToAscii); break;
    case EBuiltin::MbLength: simple(MBStringLength); break;
    case EBuiltin::MbSubstring: simple(MBStringExtract); break;
    case EBuiltin::Eval: simple(GetVariable); break;
    case EBuiltin::RemoveMovieClip: simple(RemoveSprite); break;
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

void CCommonCodeGenerator::Goto(const SExpr& frame, bool play)
{
    if (frame.kind == EExprKind::String && frame.text.find_first_of(".:/") == std::string::npos) {
        // A label of this timeline. The jump stops the timeline; playing resumes it.
        m_out.Record(GoToLabel, Encode(frame.text, frame.pos) + '\0');
        if (play)
            m_out.Action(Play);
        return;
    }
    if (frame.kind == EExprKind::Number && frame.number >= 1 && frame.number <= 65536 &&
        frame.number == std::floor(frame.number)) {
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
