/*
 * Turns statement and expression trees into stack actions for SWF 5 and later. Expr dispatches on
 * the node kind, and the method it reaches writes the operands first and the action that consumes
 * them after; an expression leaves one value on the stack when want is set and nothing otherwise.
 * Assignments go through a fixed sequence: PushPlace, ReadPlace if the old value is needed, the
 * new value, then WritePlace. Registers hold values only between neighbouring actions, never
 * across a nested expression, while m_loops and m_enumerations describe the function body being
 * written.
 */
#include "ascompiler/Swf5CodeGenerator.h"

#include <cmath>

namespace NActionScript {

using namespace NAction;

CSwf5CodeGenerator::CSwf5CodeGenerator(int swfVersion) : CCommonCodeGenerator(swfVersion) {}

// The range test comes before the cast because converting an out-of-range double to int32_t is
// undefined in C++. So 2147483647 goes as an integer and 2147483648 as a double; NaN and the
// infinities fail isfinite and go as doubles too.
void CSwf5CodeGenerator::PushNumber(double value)
{
    // Whole numbers that fit 32 bits go as integers, the rest as doubles; negative zero
    // must stay a double to keep its sign.
    if (std::isfinite(value) && value == std::floor(value) && value >= -2147483648.0 && value <= 2147483647.0 &&
        !(value == 0 && std::signbit(value)))
        m_out.PushInt(int32_t(value));
    else
        m_out.PushDouble(value);
}

void CSwf5CodeGenerator::PushNoValue()
{
    m_out.PushUndefined();
}

// ---------------------------------------------------------------------------------------------
// statements

void CSwf5CodeGenerator::Return(const SStmt& stmt)
{
    // The Return action always takes a value from the stack, so a bare return supplies undefined.
    if (stmt.expr)
        Expr(*stmt.expr, true);
    else
        m_out.PushUndefined();
    if (m_enumerations > 0) {
        // Inside loops over names: their names leave the stack before the function does.
        m_out.Record(StoreRegister, std::string(1, char(kValueRegister)));
        // StoreRegister copies the top of the stack without removing it, so the return value must
        // be popped to uncover the names beneath. PopEnumeration must leave kValueRegister alone,
        // since the value is pushed back from there.
        m_out.Action(Pop);
        for (int i = 0; i < m_enumerations; ++i)
            PopEnumeration();
        m_out.PushRegister(kValueRegister);
    }
    m_out.Action(NAction::Return);
}

void CSwf5CodeGenerator::Var(const SStmt& stmt)
{
    // The name goes below its initial value, the order DefineLocal expects. Without an initializer
    // only the name is pushed, and DefineLocal2 takes just that.
    for (const SVarDeclaration& declaration : stmt.declarations) {
        PushText(declaration.name, declaration.pos);
        if (declaration.init) {
            Expr(*declaration.init, true);
            m_out.Action(DefineLocal);
        } else {
            m_out.Action(DefineLocal2);
        }
    }
}

void CSwf5CodeGenerator::FunctionDeclaration(const SFunction& function)
{
    // A named function is stored under its name and leaves nothing on the stack, so no Pop
    // follows.
    FunctionBody(function, function.body);
}

// Writes the header, the statements and the end of one function. The body is a separate parameter
// so that a function expression can pass a nameless header together with its original statements.
void CSwf5CodeGenerator::FunctionBody(const SFunction& function, const std::vector<TStmtPtr>& body)
{
    std::vector<std::string> params;
    for (const std::string& param : function.params)
        params.push_back(Encode(param, function.pos));
    const size_t handle = m_out.BeginFunction(Encode(function.name, function.pos), params);
    std::vector<SLoop> outerLoops;
    // The enclosing loops are hidden while the body is written: a break inside it cannot target a
    // loop outside the function, and a return unwinds only the enumerations the body itself has
    // open. Both are put back before the function is closed.
    outerLoops.swap(m_loops);
    const int outerEnumerations = m_enumerations;
    m_enumerations = 0;
    Statements(body);
    m_enumerations = outerEnumerations;
    m_loops.swap(outerLoops);
    m_out.SetSourcePos(function.pos);
    m_out.EndFunction(handle);
}

// ---------------------------------------------------------------------------------------------
// expressions

void CSwf5CodeGenerator::Expr(const SExpr& e, bool want)
{
    // A literal has no effect when run, so an unused one writes nothing; the literal cases below
    // can then push without looking at want.
    if (IsLiteral(e) && !want)
        return;
    // Cases that return have dealt with want themselves. Cases that break have left one value,
    // which the shared Pop at the end removes when it is unwanted.
    switch (e.kind) {
    case EExprKind::Number:
        PushNumber(e.number);
        return;
    case EExprKind::String:
        PushText(e.text, e.pos);
        return;
    case EExprKind::Boolean:
        m_out.PushBool(e.number != 0);
        return;
    case EExprKind::Null:
        m_out.PushNull();
        return;
    case EExprKind::Undefined:
        m_out.PushUndefined();
        return;
    case EExprKind::Identifier:
    case EExprKind::Member:
        PushPlace(e);
        // Only a bare identifier is looked up as a movie-clip property and read by number. The
        // same name after a dot is an ordinary key for GetMember.
        if (e.kind == EExprKind::Identifier && MovieClipPropertyIndex(e.text) >= 0)
            m_out.Action(GetProperty);
        else
            m_out.Action(e.kind == EExprKind::Identifier ? GetVariable : GetMember);
        break;
    case EExprKind::This:
        m_out.PushString("this");
        m_out.Action(GetVariable);
        break;
    case EExprKind::Call:
        Call(e, want);
        return;
    case EExprKind::New:
        New(e, want);
        return;
    case EExprKind::Unary:
        Unary(e, want);
        return;
    case EExprKind::Binary:
        Binary(e, want);
        return;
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
        ArrayLiteral(e, want);
        return;
    case EExprKind::ObjectLiteral:
        ObjectLiteral(e, want);
        return;
    case EExprKind::Sequence:
        Sequence(e, want);
        return;
    case EExprKind::Function: {
        // A function used as a value is written without its name: a named DefineFunction
        // stores the function under that name instead of leaving it on the stack.
        SFunction anonymous;
        // The name is dropped altogether, so "f = function g() {...}" does not define g, not even
        // inside the body.
        anonymous.pos = e.function->pos;
        anonymous.params = e.function->params;
        FunctionBody(anonymous, e.function->body);
        break;
    }
    }
    if (!want)
        m_out.Action(Pop);
}

// Writes the operands from index first on; callers with a callee in operand 0 pass 1. For f(10,
// 20) the pushes are 20, 10, 2. Argument expressions therefore also run from right to left, and an
// empty list still pushes the count 0.
void CSwf5CodeGenerator::Arguments(const SExpr& e, size_t first)
{
    // Arguments go on the stack last one first, then their count.
    for (size_t i = e.operands.size(); i > first; --i)
        Expr(*e.operands[i - 1], true);
    PushNumber(double(e.operands.size() - first));
}

void CSwf5CodeGenerator::Call(const SExpr& e, bool want)
{
    const SExpr& callee = *e.operands[0];
    if (callee.kind == EExprKind::Identifier) {
        // Built-ins are matched before anything else, so a script function sharing a built-in's
        // name is not reached by a plain call. A method call such as obj.name() skips this lookup.
        if (const SBuiltinFunction* builtin = FindBuiltinFunction(callee.text)) {
            BuiltinCall(*builtin, e, want);
            return;
        }
        Arguments(e, 1);
        PushText(callee.text, callee.pos);
        m_out.Action(CallFunction);
    } else if (callee.kind == EExprKind::Member) {
        // Arguments are written, and so run, before the object and the method name, because
        // CallMethod takes the name from the top, then the object, then the count.
        Arguments(e, 1);
        Expr(*callee.operands[0], true);
        Expr(*callee.operands[1], true);
        m_out.Action(CallMethod);
    } else {
        // Any other value is called as a function: CallMethod with an undefined name.
        Arguments(e, 1);
        Expr(callee, true);
        m_out.PushUndefined();
        m_out.Action(CallMethod);
    }
    if (!want)
        m_out.Action(Pop);
}

// Mirrors Call: a plain name uses NewObject, a member uses NewMethod with object and key, and any
// other value is constructed through NewMethod with an undefined name. Built-in names get no
// special treatment here.
void CSwf5CodeGenerator::New(const SExpr& e, bool want)
{
    const SExpr& constructor = *e.operands[0];
    Arguments(e, 1);
    if (constructor.kind == EExprKind::Identifier) {
        PushText(constructor.text, constructor.pos);
        m_out.Action(NewObject);
    } else if (constructor.kind == EExprKind::Member) {
        Expr(*constructor.operands[0], true);
        Expr(*constructor.operands[1], true);
        m_out.Action(NewMethod);
    } else {
        Expr(constructor, true);
        m_out.PushUndefined();
        m_out.Action(NewMethod);
    }
    if (!want)
        m_out.Action(Pop);
}

void CSwf5CodeGenerator::Unary(const SExpr& e, bool want)
{
    const SExpr& operand = *e.operands[0];
    switch (e.op) {
    case EOp::Not:
        Expr(operand, true);
        m_out.Action(Not);
        break;
    case EOp::Negate:
        Expr(operand, true);
        // Multiplying by -1 also gives zero the right sign: 0 * -1 is -0, whereas 0 - 0 would be
        // 0.
        m_out.PushInt(-1);
        m_out.Action(Multiply);
        break;
    case EOp::Plus:
        Expr(operand, true);
        m_out.Action(ToNumber);
        break;
    case EOp::BitNot:
        Expr(operand, true);
        // All 32 bits of -1 are set, so the exclusive or flips each bit of the operand: 5 becomes
        // -6.
        m_out.PushInt(-1);
        m_out.Action(BitXor);
        break;
    case EOp::TypeOf:
        Expr(operand, true);
        m_out.Action(TypeOf);
        break;
    case EOp::Delete:
        // A member is deleted by object and key. Anything else is taken to be an identifier, as
        // only its text is used, and is deleted by name.
        if (operand.kind == EExprKind::Member) {
            Expr(*operand.operands[0], true);
            Expr(*operand.operands[1], true);
            m_out.Action(Delete);
        } else {
            PushText(operand.text, operand.pos);
            m_out.Action(Delete2);
        }
        break;
    default:
        Fail("unexpected operator", e.pos);
    }
    if (!want)
        m_out.Action(Pop);
}

// Expects the left operand below the right one and replaces both with the result. Shared by
// BinaryStep and by compound assignments in Assign.
void CSwf5CodeGenerator::Arithmetic(EOp op, const SSourcePos& pos)
{
    switch (op) {
    case EOp::Add:
        // Add2 chooses between adding and joining when it runs, from the operand values: 1 + 2 is
        // 3, but "1" + 2 is "12".
        m_out.Action(Add2);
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
    case EOp::Modulo:
        m_out.Action(Modulo);
        break;
    case EOp::BitAnd:
        m_out.Action(BitAnd);
        break;
    case EOp::BitOr:
        m_out.Action(BitOr);
        break;
    case EOp::BitXor:
        m_out.Action(BitXor);
        break;
    case EOp::ShiftLeft:
        m_out.Action(BitLShift);
        break;
    case EOp::ShiftRight:
        m_out.Action(BitRShift);
        break;
    case EOp::ShiftRightUnsigned:
        m_out.Action(BitURShift);
        break;
    default:
        Fail("unexpected operator", pos);
    }
}

void CSwf5CodeGenerator::Binary(const SExpr& e, bool want)
{
    // A chain such as a + b - c is written in a loop from its first operand outwards.
    const std::vector<const SExpr*> chain = LeftChain(e);
    // Only the innermost link has a left operand still to be written; for each later link it is
    // the result already on the stack. For a + b - c this gives a, b, Add2, c, Subtract. The loop
    // keeps a long chain from nesting one C++ call per operator.
    Expr(*chain.front()->operands[0], true);
    for (const SExpr* link : chain)
        BinaryStep(*link);
    if (!want)
        m_out.Action(Pop);
}

// Writes the right operand and the operator only; the left value must already be on the stack.
void CSwf5CodeGenerator::BinaryStep(const SExpr& e)
{
    Expr(*e.operands[1], true);
    // Greater arrived with SWF 6; before it, a > b is b < a with the operands swapped after
    // both were evaluated in source order.
    const auto greater = [&] {
        if (m_version >= 6) {
            m_out.Action(Greater);
        } else {
            // For 3 > 2 the stack holds 3, 2; after the swap it holds 2, 3, and Less2 tests 2 < 3,
            // which is true.
            m_out.Action(StackSwap);
            m_out.Action(Less2);
        }
    };
    switch (e.op) {
    case EOp::Less:
        m_out.Action(Less2);
        break;
    case EOp::Greater:
        greater();
        break;
    case EOp::LessEqual:
        greater();
        m_out.Action(Not);
        break;
    case EOp::GreaterEqual:
        m_out.Action(Less2);
        m_out.Action(Not);
        break;
    case EOp::Equal:
        m_out.Action(Equals2);
        break;
    case EOp::NotEqual:
        m_out.Action(Equals2);
        m_out.Action(Not);
        break;
    case EOp::StrictEqual:
        NeedVersion(6, "'==='", e.pos);
        m_out.Action(StrictEquals);
        break;
    case EOp::StrictNotEqual:
        NeedVersion(6, "'!=='", e.pos);
        m_out.Action(StrictEquals);
        m_out.Action(Not);
        break;
    case EOp::InstanceOf:
        NeedVersion(6, "'instanceof'", e.pos);
        m_out.Action(InstanceOf);
        break;
    default:
        Arithmetic(e.op, e.pos);
    }
}

void CSwf5CodeGenerator::Logical(const SExpr& e, bool want)
{
    // a && b: b runs only when a is true; the value is a when a is false, else b.
    // a || b: b runs only when a is false; the value is a when a is true, else b.
    // A chain (a || b || c) is written in a loop; only its last step may drop the value.
    const std::vector<const SExpr*> chain = LeftChain(e);
    Expr(*chain.front()->operands[0], true);
    for (const SExpr* link : chain) {
        const bool isAnd = link->op == EOp::And;
        // An inner link always keeps its value because the next link tests it. In the statement a
        // || b || c, only the step that adds c may leave nothing.
        const bool keep = link != &e || want;
        const auto end = m_out.NewLabel();
        if (keep) {
            // If consumes the condition, so a copy is tested and the original stays as the
            // possible result. For 0 && f(), Not turns the copy into true, the jump is taken and 0
            // remains. When there is no jump, Pop drops the left value before the right one
            // replaces it, so both paths reach the label with one value.
            m_out.Action(PushDuplicate);
            if (isAnd)
                m_out.Action(Not);
            m_out.Branch(NAction::If, end);
            m_out.Action(Pop);
            Expr(*link->operands[1], true);
        } else {
            // With no result needed, If uses up the left value itself and the right side is
            // written without a value, so both paths reach the label with nothing added.
            if (isAnd)
                m_out.Action(Not);
            m_out.Branch(NAction::If, end);
            Expr(*link->operands[1], false);
        }
        m_out.Place(end);
    }
}

// Pushes what WritePlace later needs beneath the value: object and key for a member, target and
// number for a property, or just the name for a variable.
void CSwf5CodeGenerator::PushPlace(const SExpr& place)
{
    if (place.kind == EExprKind::Member) {
        Expr(*place.operands[0], true);
        Expr(*place.operands[1], true);
        return;
    }
    const int property = MovieClipPropertyIndex(place.text);
    if (property >= 0) {
        // The property of the current target: an empty target path.
        m_out.PushString("");
        PushNumber(property);
    } else {
        PushText(place.text, place.pos);
    }
}

// Adds the current value on top of what PushPlace left, which must already be on the stack. The
// object and key expressions are not run again, so a[i++] += 1 advances i once.
void CSwf5CodeGenerator::ReadPlace(const SExpr& place)
{
    if (place.kind == EExprKind::Member) {
        // The stack holds object and key; both are needed again for the write. Park them in
        // registers and push them back twice: object, key, object, key.
        m_out.Record(StoreRegister, std::string(1, char(kKeyRegister)));
        m_out.Action(Pop);
        // The object is stored but not popped, so it already serves as the first of the four
        // entries. GetMember uses up the second pair, leaving object, key, value. Both registers
        // are free again afterwards, so a nested compound assignment on the right side can reuse
        // them.
        m_out.Record(StoreRegister, std::string(1, char(kObjectRegister)));
        m_out.PushRegister(kKeyRegister);
        m_out.PushRegister(kObjectRegister);
        m_out.PushRegister(kKeyRegister);
        m_out.Action(GetMember);
        return;
    }
    // A name or property number has no effects when evaluated, so it can simply be pushed a second
    // time.
    PushPlace(place);
    m_out.Action(MovieClipPropertyIndex(place.text) >= 0 ? GetProperty : GetVariable);
}

// Consumes the place and the value and leaves nothing. The choice of action must match the one
// made in PushPlace, or the wrong number of entries would be taken.
void CSwf5CodeGenerator::WritePlace(const SExpr& place)
{
    if (place.kind == EExprKind::Member)
        m_out.Action(SetMember);
    else
        m_out.Action(MovieClipPropertyIndex(place.text) >= 0 ? SetProperty : SetVariable);
}

void CSwf5CodeGenerator::Assign(const SExpr& e, bool want)
{
    const SExpr& place = *e.operands[0];
    PushPlace(place);
    if (e.op == EOp::Assign) {
        Expr(*e.operands[1], true);
    } else {
        // The old value is read before the right side runs, so in x += f() a change that f makes
        // to x does not affect the sum.
        ReadPlace(place);
        Expr(*e.operands[1], true);
        Arithmetic(e.op, e.pos);
    }
    // The set actions return nothing, so a wanted result is copied to a register first and pushed
    // after the write. In a = b = 3 the inner assignment leaves 3 this way for the outer one.
    if (want)
        m_out.Record(StoreRegister, std::string(1, char(kValueRegister)));
    WritePlace(place);
    if (want)
        m_out.PushRegister(kValueRegister);
}

// With x holding "5", a wanted x++ stores the number 5, writes 6 and yields 5, while ++x writes 6
// and yields 6. An unwanted x++ takes the shorter prefix route, as the old value is not needed.
void CSwf5CodeGenerator::Update(const SExpr& e, bool want)
{
    const SExpr& place = *e.operands[0];
    const uint8_t step = e.op == EOp::Add ? Increment : Decrement;
    PushPlace(place);
    ReadPlace(place);
    if (want && !e.prefix) {
        // x++ gives the old value, as a number.
        m_out.Action(ToNumber);
        m_out.Record(StoreRegister, std::string(1, char(kValueRegister)));
        m_out.Action(step);
    } else {
        m_out.Action(step);
        if (want)
            m_out.Record(StoreRegister, std::string(1, char(kValueRegister)));
    }
    WritePlace(place);
    if (want)
        m_out.PushRegister(kValueRegister);
}

void CSwf5CodeGenerator::ArrayLiteral(const SExpr& e, bool want)
{
    // The first element popped becomes element 0, so the last goes on the stack first.
    Arguments(e, 0);
    // For [7, 8] the stack holds 8, 7, 2. An empty literal pushes just 0 and gives an empty array.
    m_out.Action(InitArray);
    if (!want)
        m_out.Action(Pop);
}

void CSwf5CodeGenerator::ObjectLiteral(const SExpr& e, bool want)
{
    // Names and values run in parallel, so e.names needs an entry for each operand. Unlike
    // arguments, the pairs are written in source order.
    for (size_t i = 0; i < e.operands.size(); ++i) {
        PushText(e.names[i], e.operands[i]->pos);
        Expr(*e.operands[i], true);
    }
    // The count is of pairs, not stack entries: {a: 1, b: 2} pushes "a", 1, "b", 2 and then 2.
    PushNumber(double(e.operands.size()));
    m_out.Action(InitObject);
    if (!want)
        m_out.Action(Pop);
}

}  // namespace NActionScript
