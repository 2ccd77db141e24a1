#pragma once
// The syntax tree of one ActionScript source text. The parser builds it and knows nothing of
// SWF; each code generator (one per family of SWF versions) walks it and emits action bytes.

#include <memory>
#include <string>
#include <vector>

namespace NActionScript {

// A place in the source text: 1-based line and column, the column counted in characters.
struct SSourcePos {
    int line = 1;
    int column = 1;
};

enum class EExprKind {
    Number,   // number
    String,   // text (UTF-8)
    Boolean,  // number is 1 or 0
    Null,
    Undefined,
    Identifier,  // text: the name
    This,
    Member,         // operands[0] object, operands[1] key; computed: written with brackets
    Call,           // operands[0] callee, the rest are the arguments
    New,            // operands[0] constructor, the rest are the arguments
    Unary,          // op, operands[0]
    Binary,         // op, operands[0] left, operands[1] right
    Logical,        // op (And or Or), operands[0], operands[1]; right side runs only when needed
    Conditional,    // operands[0] ? operands[1] : operands[2]
    Assign,         // op (Assign or the arithmetic of a compound assignment), operands[0]
                    // target, operands[1] value
    Update,         // op (Add for ++, Subtract for --), prefix, operands[0] target
    ArrayLiteral,   // operands: the elements
    ObjectLiteral,  // names: the keys; operands: the values in the same order
    Function,       // function: an anonymous function used as a value
    Sequence,       // operands, run in order; the value is the last one's (the comma operator)
};

enum class EOp {
    None,
    // arithmetic
    Add,
    Subtract,
    Multiply,
    Divide,
    Modulo,
    // bitwise
    BitAnd,
    BitOr,
    BitXor,
    ShiftLeft,
    ShiftRight,
    ShiftRightUnsigned,
    // comparison
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Equal,
    NotEqual,
    StrictEqual,
    StrictNotEqual,
    InstanceOf,
    // logical
    And,
    Or,
    // unary
    Not,
    Negate,
    Plus,
    BitNot,
    TypeOf,
    Delete,
    // plain assignment
    Assign,
};

struct SFunction;
struct SExpr;
using TExprPtr = std::unique_ptr<SExpr>;

struct SExpr {
    EExprKind kind = EExprKind::Undefined;
    SSourcePos pos;
    EOp op = EOp::None;
    double number = 0;
    std::string text;
    bool computed = false;  // Member: obj[key] rather than obj.name
    bool prefix = false;    // Update: ++x rather than x++
    std::vector<TExprPtr> operands;
    std::vector<std::string> names;
    std::shared_ptr<SFunction> function;
    // Height of the subtree as the walks over it recurse, kept below a limit so that they
    // cannot overflow: a chain of left-grouping operators (see ContinuesChain) is walked in a
    // loop and adds no height along its left side.
    int depth = 1;

    SExpr() = default;
    SExpr(const SExpr&) = delete;
    SExpr& operator=(const SExpr&) = delete;
    // Takes the subtree apart in a loop, so that a long chain does not recurse.
    ~SExpr();
};

// Whether left, the left operand of node, belongs to the same left-grouping chain: both are
// binary operators other than the orderings (<, >, <=, >=), or both are && / ||. Code
// generators walk such a chain in a loop from its first operand outwards.
inline bool ContinuesChain(const SExpr& node, const SExpr& left)
{
    const auto ordering = [](EOp op) {
        return op == EOp::Less || op == EOp::Greater || op == EOp::LessEqual || op == EOp::GreaterEqual;
    };
    if (node.kind != left.kind)
        return false;
    if (node.kind == EExprKind::Logical)
        return true;
    return node.kind == EExprKind::Binary && !ordering(node.op) && !ordering(left.op);
}

// The links of the chain that ends in e, from the innermost (whose left operand is the chain's
// first operand) out to e itself.
std::vector<const SExpr*> LeftChain(const SExpr& e);

enum class EStmtKind {
    Empty,
    Expression,  // expr
    Var,         // declarations
    If,          // branches (if, else if, ...: condition and body each), elseBody (may be empty)
    While,       // expr condition, body
    DoWhile,     // body, expr condition
    For,         // init (Var or Expression statement, may be empty), expr condition (may be
                 // empty), update (may be empty), body
    Block,       // statements
    Break,
    Continue,
    Return,    // expr (may be empty)
    Function,  // function: a named function declaration
    Switch,    // expr the value compared, cases in source order
    ForIn,     // declarations[0] the variable (declares: written with var), expr the object,
               // body
    Try,       // body the try block, catchName and catchBody (may be empty), finallyBody (may
               // be empty); at least one of the two
    Throw,     // expr
};

struct SStmt;
using TStmtPtr = std::unique_ptr<SStmt>;

struct SVarDeclaration {
    std::string name;
    SSourcePos pos;
    TExprPtr init;  // may be empty
};

struct SIfBranch {
    SSourcePos pos;
    TExprPtr condition;
    TStmtPtr body;
};

struct SCaseClause {
    SSourcePos pos;
    TExprPtr test;  // empty for default
    std::vector<TStmtPtr> statements;
};

struct SStmt {
    EStmtKind kind = EStmtKind::Empty;
    SSourcePos pos;
    TExprPtr expr;
    TExprPtr update;
    TStmtPtr init;
    TStmtPtr body;
    TStmtPtr elseBody;
    std::vector<TStmtPtr> statements;
    std::vector<SVarDeclaration> declarations;
    std::shared_ptr<SFunction> function;
    std::vector<SIfBranch> branches;
    std::vector<SCaseClause> cases;
    bool declares = false;
    std::string catchName;
    TStmtPtr catchBody;
    TStmtPtr finallyBody;
};

struct SFunction {
    std::string name;  // empty for a function used as a value
    SSourcePos pos;
    std::vector<std::string> params;
    std::vector<TStmtPtr> body;
};

// A whole source text.
struct SProgram {
    std::vector<TStmtPtr> statements;
};

}  // namespace NActionScript
