#include "ascompiler/Swf4CodeGenerator.h"

#include <charconv>
#include <cmath>

namespace NActionScript {

namespace {

using namespace NAction;

// The operator as the source writes it, for diagnostics.
const char* OperatorText(EOp op)
{
    switch (op) {
    case EOp::Modulo:
        return "%";
    case EOp::BitAnd:
        return "&";
    case EOp::BitOr:
        return "|";
    case EOp::BitXor:
        return "^";
    case EOp::ShiftLeft:
        return "<<";
    case EOp::ShiftRight:
        return ">>";
    case EOp::ShiftRightUnsigned:
        return ">>>";
    case EOp::BitNot:
        return "~";
    case EOp::TypeOf:
        return "typeof";
    case EOp::Delete:
        return "delete";
    default:
        return "?";
    }
}

// Value built-ins that only compute: running one earlier or later changes nothing.
bool IsPureBuiltin(EBuiltin id)
{
    switch (id) {
    case EBuiltin::Int:
    case EBuiltin::Length:
    case EBuiltin::Chr:
    case EBuiltin::Ord:
    case EBuiltin::Substring:
    case EBuiltin::MbChr:
    case EBuiltin::MbOrd:
    case EBuiltin::MbLength:
    case EBuiltin::MbSubstring:
    case EBuiltin::GetProperty:
    case EBuiltin::Eval:
    case EBuiltin::GetTimer:
        return true;
    default:
        return false;
    }
}

const SBuiltinFunction* CalledBuiltin(const SExpr& call)
{
    const SExpr& callee = *call.operands[0];
    return callee.kind == EExprKind::Identifier ? FindBuiltinFunction(callee.text) : nullptr;
}

// Built-ins that move a timeline; on SWF 4 they may be called on a path.
bool IsTimelineControl(EBuiltin id)
{
    switch (id) {
    case EBuiltin::GotoAndPlay:
    case EBuiltin::GotoAndStop:
    case EBuiltin::Play:
    case EBuiltin::Stop:
    case EBuiltin::NextFrame:
    case EBuiltin::PrevFrame:
        return true;
    default:
        return false;
    }
}

bool IsLevelName(const std::string& name)
{
    const std::string prefix = "_level";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

}  // namespace

void CSwf4CodeGenerator::NeedsSwf5(const std::string& what, const SSourcePos& pos) const
{
    Fail(what + " needs SWF 5 or later", pos);
}

void CSwf4CodeGenerator::PushNumber(double value)
{
    // The only number an SWF 4 push holds is a 32-bit float. A number it cannot hold exactly
    // goes as its shortest decimal text instead, which the player reads back as the same
    // number whenever an operator needs one.
    const float single = float(value);
    if (double(single) == value) {
        m_out.PushFloat(single);
        return;
    }
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    m_out.PushString(std::string(text, written.ptr));
}

void CSwf4CodeGenerator::PushNoValue()
{
    // An SWF 4 player reads a variable that was never set as the empty text.
    m_out.PushString("");
}

// ---------------------------------------------------------------------------------------------
// statements

void CSwf4CodeGenerator::Var(const SStmt& stmt)
{
    // Without functions every variable belongs to the timeline: a declaration is an assignment,
    // and one without a value does nothing.
    for (const SVarDeclaration& declaration : stmt.declarations) {
        if (!declaration.init)
            continue;
        PushText(declaration.name, declaration.pos);
        Expr(*declaration.init, true);
        m_out.Action(SetVariable);
    }
}

void CSwf4CodeGenerator::Return(const SStmt& stmt)
{
    NeedsSwf5("'return'", stmt.pos);
}

void CSwf4CodeGenerator::FunctionDeclaration(const SFunction& function)
{
    NeedsSwf5("a function", function.pos);
}

// ---------------------------------------------------------------------------------------------
// expressions

bool CSwf4CodeGenerator::IsText(const SExpr& e)
{
    switch (e.kind) {
    case EExprKind::String:
    case EExprKind::Null:
    case EExprKind::Undefined:
        // null and undefined are the empty text here: x == undefined asks whether x is unset.
        return true;
    case EExprKind::Binary: {
        // A join is a text when any of its parts is; a chain of + is followed in a loop.
        const SExpr* join = &e;
        while (join->kind == EExprKind::Binary && join->op == EOp::Add) {
            if (IsText(*join->operands[1]))
                return true;
            join = join->operands[0].get();
        }
        return join != &e && join->kind != EExprKind::Binary && IsText(*join);
    }
    case EExprKind::Sequence:
        return IsText(*e.operands.back());
    case EExprKind::Conditional:
        return IsText(*e.operands[1]) && IsText(*e.operands[2]);
    case EExprKind::Assign:
        return (e.op == EOp::Assign || e.op == EOp::Add) && IsText(*e.operands[1]);
    case EExprKind::Call: {
        const SBuiltinFunction* builtin = CalledBuiltin(e);
        if (!builtin)
            return false;
        switch (builtin->id) {
        case EBuiltin::Chr:
        case EBuiltin::MbChr:
        case EBuiltin::Substring:
        case EBuiltin::MbSubstring:
            return true;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

bool CSwf4CodeGenerator::HasEffects(const SExpr& e)
{
    // The first operand is followed in a loop, so that a chain does not recurse.
    for (const SExpr* at = &e; at; at = at->operands.empty() ? nullptr : at->operands[0].get()) {
        switch (at->kind) {
        case EExprKind::Assign:
        case EExprKind::Update:
        case EExprKind::New:
        case EExprKind::Function:
            return true;
        case EExprKind::Call: {
            const SBuiltinFunction* builtin = CalledBuiltin(*at);
            if (!builtin || !IsPureBuiltin(builtin->id))
                return true;
            break;
        }
        default:
            break;
        }
        for (size_t i = 1; i < at->operands.size(); ++i)
            if (HasEffects(*at->operands[i]))
                return true;
    }
    return false;
}

void CSwf4CodeGenerator::Expr(const SExpr& e, bool want)
{
    if (IsLiteral(e) && !want)
        return;
    switch (e.kind) {
    case EExprKind::Number:
        PushNumber(e.number);
        return;
    case EExprKind::String:
        PushText(e.text, e.pos);
        return;
    case EExprKind::Boolean:
        PushNumber(e.number);
        return;
    case EExprKind::Null:
    case EExprKind::Undefined:
        PushNoValue();
        return;
    case EExprKind::Identifier:
    case EExprKind::Member:
        ReadPlace(ResolvePlace(e));
        break;
    case EExprKind::This:
        NeedsSwf5("'this'", e.pos);
    case EExprKind::Call:
        Call(e, want);
        return;
    case EExprKind::New:
        NeedsSwf5("'new'", e.pos);
    case EExprKind::Unary:
        Unary(e);
        break;
    case EExprKind::Binary:
        Binary(e);
        break;
    case EExprKind::Logical:
        Logical(e, want);
        return;
    case EExprKind::Conditional:
        Conditional(e, want);
        return;
    case EExprKind::Assign:
        Assign(e, want);
        return;
    case EExprKind::Update:
        Update(e, want);
        return;
    case EExprKind::ArrayLiteral:
        NeedsSwf5("an array", e.pos);
    case EExprKind::ObjectLiteral:
        NeedsSwf5("an object", e.pos);
    case EExprKind::Function:
        NeedsSwf5("a function", e.pos);
    case EExprKind::Sequence:
        Sequence(e, want);
        return;
    }
    if (!want)
        m_out.Action(Pop);
}

void CSwf4CodeGenerator::Call(const SExpr& e, bool want)
{
    const SExpr& callee = *e.operands[0];
    if (callee.kind == EExprKind::Member && !callee.computed) {
        const SExpr& object = *callee.operands[0];
        const std::string& method = callee.operands[1]->text;
        if (object.kind == EExprKind::Identifier && object.text == "Math" && method == "round") {
            MathRound(e, want);
            return;
        }
        const SBuiltinFunction* builtin = FindBuiltinFunction(method);
        if (builtin && IsTimelineControl(builtin->id)) {
            TimelineCallOnPath(e, *builtin, want);
            return;
        }
    }
    if (callee.kind != EExprKind::Identifier)
        NeedsSwf5("calling a method", e.pos);
    const SBuiltinFunction* builtin = FindBuiltinFunction(callee.text);
    if (!builtin)
        NeedsSwf5("calling the function '" + callee.text + "'", e.pos);
    BuiltinCall(*builtin, e, want);
}

void CSwf4CodeGenerator::TimelineCallOnPath(const SExpr& e, const SBuiltinFunction& builtin, bool want)
{
    // The call runs with the path's timeline as the target, then the target returns to the
    // timeline of the script. A computed frame is worked out before the target changes, so
    // that the names it reads are still those of the script's own timeline.
    const std::string path = TargetPath(*e.operands[0]->operands[0]);
    const bool isGoto = builtin.id == EBuiltin::GotoAndPlay || builtin.id == EBuiltin::GotoAndStop;
    const bool computedFrame = isGoto && e.operands.size() == 2 && !IsFixedFrame(*e.operands[1]);
    if (computedFrame)
        Expr(*e.operands[1], true);
    m_out.Record(SetTarget, Encode(path, e.pos) + '\0');
    if (computedFrame)
        m_out.Record(GotoFrame2, std::string(1, builtin.id == EBuiltin::GotoAndPlay ? '\1' : '\0'));
    else
        BuiltinCall(builtin, e, false);
    m_out.Record(SetTarget, std::string(1, '\0'));
    if (want)
        PushNoValue();
}

void CSwf4CodeGenerator::MathRound(const SExpr& e, bool want)
{
    // floor(x + 0.5) from truncation: t = int(x + 0.5), less one when x + 0.5 lies below t
    // (a negative value with a fraction). Without a way to keep a copy the argument is
    // written three times, which is only right when reading it changes nothing.
    if (e.operands.size() != 2)
        Fail("'Math.round' takes 1 argument", e.pos);
    const SExpr& value = *e.operands[1];
    if (HasEffects(value))
        NeedsSwf5("Math.round of an expression that changes something", e.pos);
    const auto plusHalf = [&] {
        Expr(value, true);
        PushNumber(0.5);
        m_out.Action(Add);
    };
    plusHalf();
    m_out.Action(ToInteger);
    plusHalf();
    plusHalf();
    m_out.Action(ToInteger);
    m_out.Action(Less);
    m_out.Action(Subtract);
    if (!want)
        m_out.Action(Pop);
}

void CSwf4CodeGenerator::Unary(const SExpr& e)
{
    Expr(*e.operands[0], true);
    switch (e.op) {
    case EOp::Not:
        m_out.Action(Not);
        break;
    case EOp::Negate:
        PushNumber(-1);
        m_out.Action(Multiply);
        break;
    case EOp::Plus:
        // Adding 0 turns the value into a number.
        PushNumber(0);
        m_out.Action(Add);
        break;
    default:
        NeedsSwf5(std::string("'") + OperatorText(e.op) + "'", e.pos);
    }
}

void CSwf4CodeGenerator::Arithmetic(EOp op, bool text, bool compound, const SSourcePos& pos)
{
    switch (op) {
    case EOp::Add:
        m_out.Action(text ? StringAdd : Add);
        break;
    case EOp::Subtract:
        m_out.Action(Subtract);
        break;
    case EOp::Multiply:
        m_out.Action(Multiply);
        break;
    case EOp::Divide:
        m_out.Action(Divide);
        break;
    default:
        NeedsSwf5(std::string("'") + OperatorText(op) + (compound ? "='" : "'"), pos);
    }
}

void CSwf4CodeGenerator::Binary(const SExpr& e)
{
    if (e.op == EOp::Less || e.op == EOp::Greater || e.op == EOp::LessEqual || e.op == EOp::GreaterEqual) {
        Compare(e);
        return;
    }
    // A chain such as a + b - c is written in a loop from its first operand outwards; whether
    // the part already written is a text is carried along.
    const std::vector<const SExpr*> chain = LeftChain(e);
    const SExpr& first = *chain.front()->operands[0];
    bool leftText = IsText(first);
    Expr(first, true);
    for (const SExpr* link : chain) {
        const SExpr& right = *link->operands[1];
        switch (link->op) {
        case EOp::StrictEqual:
            NeedVersion(6, "'==='", link->pos);
            break;
        case EOp::StrictNotEqual:
            NeedVersion(6, "'!=='", link->pos);
            break;
        case EOp::InstanceOf:
            NeedVersion(6, "'instanceof'", link->pos);
            break;
        default:
            break;
        }
        const bool text = leftText || IsText(right);
        Expr(right, true);
        if (link->op == EOp::Equal || link->op == EOp::NotEqual) {
            m_out.Action(text ? StringEquals : Equals);
            if (link->op == EOp::NotEqual)
                m_out.Action(Not);
        } else {
            Arithmetic(link->op, text, false, link->pos);
        }
        leftText = link->op == EOp::Add && text;
    }
}

void CSwf4CodeGenerator::Compare(const SExpr& e)
{
    // Less is the only ordering action: a > b is b < a, and a <= b is its negation. With no
    // action to swap the stack, b < a means writing b first, which is right only when neither
    // side changes anything the other reads. Otherwise numbers compare as 0 < a - b, in order.
    const SExpr& left = *e.operands[0];
    const SExpr& right = *e.operands[1];
    const bool text = IsText(left) || IsText(right);
    const uint8_t less = text ? StringLess : Less;
    if (e.op == EOp::Less || e.op == EOp::GreaterEqual) {
        Expr(left, true);
        Expr(right, true);
        m_out.Action(less);
    } else if (!HasEffects(left) && !HasEffects(right)) {
        Expr(right, true);
        Expr(left, true);
        m_out.Action(less);
    } else if (!text) {
        PushNumber(0);
        Expr(left, true);
        Expr(right, true);
        m_out.Action(Subtract);
        m_out.Action(Less);
    } else {
        NeedsSwf5(
            std::string("'") + (e.op == EOp::Greater ? ">" : "<=") + "' between texts whose operands change something",
            e.pos);
    }
    if (e.op == EOp::GreaterEqual || e.op == EOp::LessEqual)
        m_out.Action(Not);
}

void CSwf4CodeGenerator::Logical(const SExpr& e, bool want)
{
    // The right side runs only when needed. With no action to keep a copy of the left value,
    // the value of the whole is the truth value 1 or 0. A chain (a || b || c) is written in a
    // loop; only its last step may drop the value.
    const std::vector<const SExpr*> chain = LeftChain(e);
    Expr(*chain.front()->operands[0], true);
    for (const SExpr* link : chain) {
        const bool isAnd = link->op == EOp::And;
        const auto end = m_out.NewLabel();
        if (link == &e && !want) {
            if (isAnd)
                m_out.Action(Not);
            m_out.Branch(NAction::If, end);
            Expr(*link->operands[1], false);
            m_out.Place(end);
            return;
        }
        const auto decided = m_out.NewLabel();
        if (isAnd)
            m_out.Action(Not);
        m_out.Branch(NAction::If, decided);
        Expr(*link->operands[1], true);
        m_out.Action(Not);
        m_out.Action(Not);
        m_out.Branch(Jump, end);
        m_out.Place(decided);
        PushNumber(isAnd ? 0 : 1);
        m_out.Place(end);
    }
}

// ---------------------------------------------------------------------------------------------
// places

std::string CSwf4CodeGenerator::TargetPath(const SExpr& e) const
{
    static const std::string kWhy =
        "member access needs SWF 5 or later (SWF 4 reaches other timelines only by paths from _root, "
        "_parent or _levelN)";
    if (e.kind == EExprKind::Identifier) {
        if (e.text == "_root")
            return "/";
        if (e.text == "_parent")
            return "..";
        if (IsLevelName(e.text))
            return e.text;
        Fail(kWhy, e.pos);
    }
    if (e.kind != EExprKind::Member || e.computed)
        Fail(kWhy, e.pos);
    const std::string base = TargetPath(*e.operands[0]);
    const std::string& name = e.operands[1]->text;
    if (MovieClipPropertyIndex(name) >= 0 && name != "_parent")
        Fail("the property " + name + " is not a movie clip", e.operands[1]->pos);
    const std::string step = name == "_parent" ? ".." : name;
    return base == "/" ? base + step : base + "/" + step;
}

CSwf4CodeGenerator::SPlace CSwf4CodeGenerator::ResolvePlace(const SExpr& e) const
{
    SPlace place;
    place.pos = e.pos;
    std::string name;
    if (e.kind == EExprKind::Member) {
        if (e.computed)
            NeedsSwf5("member access with brackets", e.pos);
        place.target = TargetPath(*e.operands[0]);
        name = e.operands[1]->text;
    } else {
        name = e.text;
    }
    place.property = MovieClipPropertyIndex(name);
    place.isProperty = place.property >= 0;
    if (!place.isProperty)
        place.variable = place.target.empty() ? name : place.target + ":" + name;
    return place;
}

void CSwf4CodeGenerator::PushPlace(const SPlace& place)
{
    if (place.isProperty) {
        PushText(place.target, place.pos);
        PushNumber(place.property);
    } else {
        PushText(place.variable, place.pos);
    }
}

void CSwf4CodeGenerator::ReadPlace(const SPlace& place)
{
    PushPlace(place);
    m_out.Action(place.isProperty ? GetProperty : GetVariable);
}

void CSwf4CodeGenerator::WritePlace(const SPlace& place)
{
    m_out.Action(place.isProperty ? SetProperty : SetVariable);
}

void CSwf4CodeGenerator::Assign(const SExpr& e, bool want)
{
    const SPlace place = ResolvePlace(*e.operands[0]);
    const SExpr& value = *e.operands[1];
    PushPlace(place);
    if (e.op == EOp::Assign) {
        Expr(value, true);
    } else {
        ReadPlace(place);
        Expr(value, true);
        Arithmetic(e.op, IsText(value), true, e.pos);
    }
    WritePlace(place);
    // With nowhere to keep a copy, the value of an assignment is read back from its place.
    if (want)
        ReadPlace(place);
}

void CSwf4CodeGenerator::Update(const SExpr& e, bool want)
{
    const SPlace place = ResolvePlace(*e.operands[0]);
    if (want && !e.prefix) {
        // x++ gives the old value, as a number: read it before the update.
        ReadPlace(place);
        PushNumber(0);
        m_out.Action(Add);
    }
    PushPlace(place);
    ReadPlace(place);
    PushNumber(1);
    m_out.Action(e.op == EOp::Add ? Add : Subtract);
    WritePlace(place);
    if (want && e.prefix)
        ReadPlace(place);
}

}  // namespace NActionScript
