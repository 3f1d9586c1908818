/*
 * Turns the tokens of an anonymous PL/SQL block into a tree of nodes and runs that tree against a
 * database engine. Parsing resolves routine names in the registry and passes SQL, conditions and
 * compound expressions to TranslateTokens, together with the names then in scope, so running needs
 * no further parsing here. The runner walks the tree recursively, keeps variables in a map keyed
 * by upper-case name, and reads and writes the caller's Params. State that changes during a run
 * lives in the runner and the engine, while the tree stays const. The engine's Enter must come
 * before the first statement and Leave after the last: an error that no handler takes ends in
 * Leave(false), while a normal end or RETURN ends in Leave(true).
 */
#include "platform/db/dialect/Block.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "platform/db/Routines.h"
#include "platform/db/engine/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::dialect {

namespace {

using TK = TokenKind;

// Used for constructs that are recognised but not run. It is mostly called while parsing, so such
// a block is refused before any of its statements has run; handles() is the caller that can raise
// it during a run.
[[noreturn]] void unsupported(const std::string& what) {
    throw rtl::EDatabaseError("Unsupported PL/SQL construct: " + what);
}

[[noreturn]] void syntax(const std::string& what) {
    throw rtl::EDatabaseError("PLS-00103: " + what);
}

// An expression: a constant, a parameter or variable, or a SELECT of it.
struct Expr {
    // Constant and Slot are read without a round trip to the engine; Engine holds a translated
    // SELECT whose first column of the first row is the value. A default Expr is the constant
    // NULL, which is what a declaration without an initial value gets.
    enum class Kind { Constant, Slot, Engine } kind = Kind::Constant;
    rtl::Variant constant = rtl::Variant::Null();
    Slot slot;
    Translation tr;
};

struct Node;
using Body = std::vector<std::unique_ptr<Node>>;

// Handlers are tried in source order, and the first one with a matching name runs. The names are
// kept as upper-case text and looked up only when an error arrives.
struct Handler {
    std::vector<std::string> names;  // OTHERS, NO_DATA_FOUND, ...
    Body body;
};

struct CallArg {
    std::string name;  // named notation; empty when positional
    Expr value;
};

// One statement. It is a single struct for every kind, so only the fields noted for its kind carry
// meaning and the rest keep their defaults.
struct Node {
    enum class Kind {
        Null,
        Commit,
        Rollback,
        Sql,
        SelectInto,
        Assign,
        Call,
        If,
        For,
        Block,
        RaiseApp,
        Raise,
        Return
    };
    Kind kind = Kind::Null;
    Translation tr;                    // Sql, SelectInto, For
    std::vector<Slot> targets;         // SelectInto; Assign (one); Call (function result)
    Expr expr;                         // Assign
    // Points into the RoutineRegistry and is not owned, so the registry entry must outlive the
    // parsed block.
    const Routine* routine = nullptr;  // Call
    std::vector<CallArg> args;
    // Kept in source order, IF first and then each ELSIF, because the first true condition wins.
    std::vector<std::pair<Expr, Body>> branches;  // If: condition, body
    Body elseBody;
    std::string record;                                      // For
    Body body;                                               // For, Block
    std::vector<std::pair<std::string, Expr>> declarations;  // Block
    std::vector<Handler> handlers;                           // Block
    Expr code, message;                                      // RaiseApp
    // For over a range: FOR i IN [REVERSE] low..high LOOP
    bool range = false;
    // Reverses only the order of the values. The low bound is still written first: REVERSE 1..3
    // gives 3, 2, 1.
    bool reverse = false;
    Expr low, high;
};

// Thrown by RETURN to unwind every nested body, loop and block at once. It does not derive from
// rtl::Exception, so WHEN OTHERS cannot catch it; RunBlock does.
struct ReturnSignal {};

// The names visible at the current point of the parse. The translator receives it with each piece
// of SQL, so a name has to be added before the text that uses it is translated, and removed once
// it goes out of sight.
class Scope : public LocalScope {
public:
    bool IsVariable(const std::string& n) const override {
        // The three SQL% names count as variables without being in vars. They match the single
        // words that Parser::merge builds, and Runner::local computes their values from the last
        // row count.
        return vars.count(n) || n == "SQL%ROWCOUNT" || n == "SQL%FOUND" || n == "SQL%NOTFOUND";
    }
    bool IsRecord(const std::string& n) const override { return records.count(n) > 0; }
    std::set<std::string> vars;
    // A multiset because nested loops may use the same record name. When the inner loop ends, one
    // entry goes and the outer loop's entry stays.
    std::multiset<std::string> records;
};

}  // namespace

// Keeps the node types private to the implementation, as callers hold only a pointer to this
// class. It is not changed by running, so one parsed block can be run again with other parameters.
class Block {
public:
    Node root;
};

namespace {

// Recursive descent over a token vector with one cursor, pos_. Each statement method starts with
// pos_ on its first token and leaves it just after its closing semicolon. t_ is not modified after
// construction, so references returned by peek() stay valid while pos_ moves.
class Parser {
public:
    Parser(std::vector<Token> tokens, SchemaInfo* schema, Target target)
        : t_(merge(std::move(tokens))), schema_(schema), target_(target) {}

    void parse(Node& root) {
        parseBlock(root);
        if (pos_ < t_.size())
            syntax("text after the end of the block: " + t_[pos_].text);
    }

private:
    // SQL % NAME -> one word "SQL%NAME".
    static std::vector<Token> merge(std::vector<Token> in) {
        std::vector<Token> out;
        for (std::size_t i = 0; i < in.size(); ++i) {
            // Needs two more tokens after SQL, hence the bound on i + 2. For SQL, %, ROWCOUNT the
            // result is one word SQL%ROWCOUNT and i skips the two tokens used; a SQL followed by
            // anything else is passed through unchanged.
            if (IsWord(in[i], "SQL") && i + 2 < in.size() && IsOp(in[i + 1], "%") &&
                in[i + 2].kind == TK::Word) {
                Token w = in[i];
                w.text = w.upper = "SQL%" + in[i + 2].upper;
                out.push_back(w);
                i += 2;
                continue;
            }
            out.push_back(std::move(in[i]));
        }
        return out;
    }

    const Token& peek(std::size_t ahead = 0) const {
        // Looking past the end gives a semicolon rather than failing. The lookups can then skip
        // bounds checks, but a loop that waits for some word must test pos_ against the size
        // itself, or it would see this token forever.
        static const Token end{TK::Semicolon, "<end>", "<end>", false};
        return pos_ + ahead < t_.size() ? t_[pos_ + ahead] : end;
    }
    bool atWord(std::string_view w, std::size_t ahead = 0) const { return IsWord(peek(ahead), w); }
    void expectWord(std::string_view w) {
        if (!atWord(w))
            syntax("expected " + std::string(w) + " but found " + peek().text);
        ++pos_;
    }
    void expectSemicolon() {
        if (peek().kind != TK::Semicolon || pos_ >= t_.size())
            syntax("expected ; but found " + peek().text);
        ++pos_;
    }

    // Tokens up to the next `;` at depth 0 (not consumed).
    std::size_t statementEnd() const {
        // Depth is counted so that a semicolon inside parentheses does not end the statement. The
        // returned index is that of the semicolon itself, so callers continue at the result plus
        // one.
        int depth = 0;
        for (std::size_t i = pos_; i < t_.size(); ++i) {
            if (t_[i].kind == TK::LParen)
                ++depth;
            else if (t_[i].kind == TK::RParen)
                --depth;
            else if (depth == 0 && t_[i].kind == TK::Semicolon)
                return i;
        }
        syntax("missing ; at the end of a statement");
    }

    // Index of the first of `words` at depth 0 from pos_.
    std::size_t findWord(std::initializer_list<std::string_view> words) const {
        // Words inside parentheses are passed over, so the FROM of a subquery in a select list is
        // not taken for the main one. The search does not stop at semicolons; a caller that needs
        // the word in the current statement has to compare the result with statementEnd().
        int depth = 0;
        for (std::size_t i = pos_; i < t_.size(); ++i) {
            if (t_[i].kind == TK::LParen)
                ++depth;
            else if (t_[i].kind == TK::RParen)
                --depth;
            else if (depth == 0) {
                for (auto w : words) {
                    if (IsWord(t_[i], w))
                        return i;
                }
            }
        }
        syntax("expected " + std::string(*words.begin()));
    }

    // Copies the half-open range from b up to but not including e; b equal to e gives an empty
    // vector, which expression() rejects.
    std::vector<Token> slice(std::size_t b, std::size_t e) const {
        return std::vector<Token>(t_.begin() + static_cast<long>(b),
                                  t_.begin() + static_cast<long>(e));
    }

    // Chooses the cheapest form for the tokens. A single parameter, variable, number, string or
    // NULL becomes a slot or constant, and everything else becomes a SELECT for the engine. So x
    // alone is read from the variable map, while x + 1 is run as SELECT x + 1. Names are resolved
    // against the scope as it is at this moment.
    Expr expression(std::vector<Token> tokens, bool condition = false) {
        Expr e;
        if (tokens.empty())
            syntax("missing expression");
        // A condition skips these shortcuts even when it is one token long, because it must go
        // through the CASE below to become 1 or 0.
        if (!condition && tokens.size() == 1) {
            const Token& t = tokens[0];
            if (t.kind == TK::Param) {
                e.kind = Expr::Kind::Slot;
                e.slot = Slot{Slot::Source::Param, t.text, Coercion::None};
                return e;
            }
            if (t.kind == TK::Word && scope_.IsVariable(t.upper)) {
                e.kind = Expr::Kind::Slot;
                e.slot = Slot{Slot::Source::Local, t.upper, Coercion::None};
                return e;
            }
            if (t.kind == TK::Number) {
                e.constant = rtl::Variant(std::strtod(t.text.c_str(), nullptr));
                return e;
            }
            if (t.kind == TK::String) {
                const std::string s = StringValue(t);
                // Oracle treats an empty string literal as NULL, so '' gives the same constant as
                // the word NULL.
                e.constant = s.empty() ? rtl::Variant::Null() : rtl::Variant(s);
                return e;
            }
            if (IsWord(t, "NULL"))
                return e;
        }
        std::vector<Token> sql{Token{TK::Word, "SELECT", "SELECT", false}};
        // A condition is not a value that can be selected in Oracle's SQL, so it is wrapped: a > 1
        // becomes SELECT CASE WHEN a > 1 THEN 1 ELSE 0 END. A comparison with NULL takes the ELSE
        // and gives 0, so the branch is not entered, as in PL/SQL.
        if (condition) {
            sql.push_back(Token{TK::Word, "CASE", "CASE", true});
            sql.push_back(Token{TK::Word, "WHEN", "WHEN", true});
        }
        for (auto& t : tokens) {
            t.spaceBefore = true;
            sql.push_back(t);
        }
        if (condition) {
            for (const char* w : {"THEN", "1", "ELSE", "0", "END"}) {
                const bool num = w[0] == '1' || w[0] == '0';
                sql.push_back(Token{num ? TK::Number : TK::Word, w, w, true});
            }
        }
        e.kind = Expr::Kind::Engine;
        e.tr = TranslateTokens(std::move(sql), schema_, &scope_, target_);
        return e;
    }

    // Looks in scope_.vars directly instead of calling IsVariable, which keeps SQL%ROWCOUNT and
    // the like readable but not assignable.
    Slot target(const Token& t) {
        if (t.kind == TK::Param)
            return Slot{Slot::Source::Param, t.text, Coercion::None};
        if (t.kind == TK::Word && scope_.vars.count(t.upper))
            return Slot{Slot::Source::Local, t.upper, Coercion::None};
        syntax("'" + t.text + "' is not a variable or parameter that can be assigned");
    }

    // Used for the outermost block and for nested ones. DECLARE and EXCEPTION are optional; BEGIN,
    // END and the final semicolon are not. Since body() stops at the closing word without
    // consuming it, each part here checks for the word it expects next.
    void parseBlock(Node& node) {
        node.kind = Node::Kind::Block;
        if (atWord("DECLARE")) {
            ++pos_;
            while (!atWord("BEGIN")) {
                // Without this test a block that lacks BEGIN would loop here, as the cursor would
                // stay at the end and peek() would keep answering.
                if (pos_ >= t_.size())
                    syntax("missing BEGIN");
                declaration(node);
            }
        }
        expectWord("BEGIN");
        body(node.body, {"EXCEPTION", "END"});
        if (atWord("EXCEPTION")) {
            ++pos_;
            while (atWord("WHEN")) {
                ++pos_;
                Handler h;
                // Collects names joined by OR, so WHEN NO_DATA_FOUND OR TOO_MANY_ROWS THEN gives
                // one handler with two names.
                while (true) {
                    if (peek().kind != TK::Word)
                        syntax("expected an exception name");
                    h.names.push_back(peek().upper);
                    ++pos_;
                    if (!atWord("OR"))
                        break;
                    ++pos_;
                }
                expectWord("THEN");
                body(h.body, {"WHEN", "END"});
                node.handlers.push_back(std::move(h));
            }
        }
        expectWord("END");
        if (peek().kind == TK::Word && pos_ < t_.size())
            ++pos_;  // END label
        expectSemicolon();
    }

    // Handles one variable up to its semicolon. The tokens between the name and := or DEFAULT,
    // that is the type, are skipped: n NUMBER(5) := 3 stores only the name N and the constant 3,
    // and no length or precision is applied to later values.
    void declaration(Node& block) {
        const Token& name = peek();
        if (name.kind != TK::Word)
            syntax("expected a variable name in DECLARE");
        if (name.upper == "CURSOR" || name.upper == "TYPE" || name.upper == "PROCEDURE" ||
            name.upper == "FUNCTION" || name.upper == "PRAGMA")
            unsupported(name.upper + " declaration");
        ++pos_;
        const std::size_t end = statementEnd();
        // Equal to end means that no initial value was found; slice(init + 1, end) is taken only
        // when it is smaller.
        std::size_t init = end;
        for (std::size_t i = pos_; i < end; ++i) {
            if (IsOp(t_[i], ":=") || IsWord(t_[i], "DEFAULT")) {
                init = i;
                break;
            }
            if (IsWord(t_[i], "EXCEPTION"))
                unsupported("user-defined exception");
        }
        Expr value;
        if (init < end)
            value = expression(slice(init + 1, end));
        // Added after the initial value has been translated, so a variable is not yet visible in
        // its own initialiser but is visible in the declarations that follow.
        scope_.vars.insert(name.upper);
        block.declarations.emplace_back(name.upper, std::move(value));
        pos_ = end + 1;
    }

    // Reads statements until one of the enders is next and leaves that word for the caller. END,
    // ELSIF and ELSE stop it in any case; where the caller does not expect them, its own
    // expectWord then reports the error.
    void body(Body& out, std::initializer_list<std::string_view> enders) {
        while (pos_ < t_.size()) {
            for (auto w : enders) {
                if (atWord(w))
                    return;
            }
            if (atWord("END") || atWord("ELSIF") || atWord("ELSE"))
                return;
            out.push_back(statement());
        }
        syntax("missing END");
    }

    // Dispatches on the first word. Keywords are tested before assignment and call, so what
    // reaches call() is a word with no statement meaning here. The node made at the top is of kind
    // Null, which is why the NULL statement returns it untouched.
    std::unique_ptr<Node> statement() {
        auto node = std::make_unique<Node>();
        const Token& t = peek();
        if (t.kind == TK::Word) {
            const std::string& k = t.upper;
            if (k == "NULL" && peek(1).kind == TK::Semicolon) {
                pos_ += 2;
                return node;
            }
            if (k == "COMMIT" || k == "ROLLBACK") {
                if (k == "ROLLBACK" && atWord("TO", 1))
                    unsupported("ROLLBACK TO SAVEPOINT");
                node->kind = k == "COMMIT" ? Node::Kind::Commit : Node::Kind::Rollback;
                // Skips to the semicolon, so optional words as in COMMIT WORK are accepted and
                // ignored.
                pos_ = statementEnd() + 1;
                return node;
            }
            if (k == "BEGIN" || k == "DECLARE") {
                parseBlock(*node);
                return node;
            }
            if (k == "IF")
                return ifStatement();
            if (k == "FOR")
                return forLoop();
            if (k == "RETURN" && peek(1).kind == TK::Semicolon) {
                node->kind = Node::Kind::Return;
                pos_ += 2;
                return node;
            }
            if (k == "RAISE") {
                if (peek(1).kind != TK::Semicolon)
                    unsupported("RAISE of a named exception");
                node->kind = Node::Kind::Raise;
                pos_ += 2;
                return node;
            }
            if (k == "RAISE_APPLICATION_ERROR")
                return raiseApplicationError();
            if (k == "SELECT")
                return selectInto();
            if (k == "INSERT" || k == "UPDATE" || k == "DELETE" || k == "LOCK") {
                const std::size_t end = statementEnd();
                node->kind = Node::Kind::Sql;
                node->tr = TranslateTokens(slice(pos_, end), schema_, &scope_, target_);
                pos_ = end + 1;
                return node;
            }
            // Listed so that these words give a clear message. Otherwise they would fall through
            // to call() and be reported as undeclared identifiers.
            static const std::set<std::string> notSupported = {
                "WHILE", "LOOP",   "EXIT",  "GOTO",   "CASE",     "EXECUTE",   "OPEN",
                "FETCH", "CLOSE",  "MERGE", "FORALL", "PIPE",     "SAVEPOINT", "CONTINUE",
                "SET",   "CREATE", "ALTER", "DROP",   "TRUNCATE", "GRANT"};
            if (notSupported.count(k))
                unsupported(k == "EXECUTE" ? "EXECUTE IMMEDIATE" : k);
        }
        if ((t.kind == TK::Param || t.kind == TK::Word) && IsOp(peek(1), ":="))
            return assignment();
        if (t.kind == TK::Word)
            return call();
        syntax("unexpected " + t.text);
    }

    // Each turn of the loop takes one condition and its body; the chain ends at the first word
    // that is not ELSIF. An IF without ELSE leaves elseBody empty, and running that does nothing.
    std::unique_ptr<Node> ifStatement() {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::If;
        while (true) {
            ++pos_;  // IF or ELSIF
            const std::size_t then = findWord({"THEN"});
            Expr cond = expression(slice(pos_, then), true);
            pos_ = then + 1;
            Body b;
            body(b, {"ELSIF", "ELSE", "END"});
            node->branches.emplace_back(std::move(cond), std::move(b));
            if (atWord("ELSIF"))
                continue;
            break;
        }
        if (atWord("ELSE")) {
            ++pos_;
            body(node->elseBody, {"END"});
        }
        expectWord("END");
        expectWord("IF");
        expectSemicolon();
        return node;
    }

    // A parenthesis after IN starts the query form; REVERSE or anything else goes to rangeLoop
    // with the same node, which already carries the loop name.
    std::unique_ptr<Node> forLoop() {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::For;
        ++pos_;
        if (peek().kind != TK::Word)
            syntax("expected a record name after FOR");
        node->record = peek().upper;
        ++pos_;
        expectWord("IN");
        if (peek().kind != TK::LParen || atWord("REVERSE"))
            return rangeLoop(std::move(node));
        int depth = 0;
        std::size_t close = pos_;
        for (; close < t_.size(); ++close) {
            if (t_[close].kind == TK::LParen)
                ++depth;
            else if (t_[close].kind == TK::RParen && --depth == 0)
                break;
        }
        if (close >= t_.size())
            syntax("missing ) in FOR loop");
        // Translated before the record name enters the scope, so the query cannot refer to the
        // loop's own record.
        node->tr = TranslateTokens(slice(pos_ + 1, close), schema_, &scope_, target_);
        if (node->tr.kind != StatementKind::Query)
            syntax("FOR loop needs a SELECT");
        pos_ = close + 1;
        expectWord("LOOP");
        scope_.records.insert(node->record);
        body(node->body, {"END"});
        // Erasing through the iterator removes one entry. Erasing by value would drop all equal
        // names and hide an outer loop's record of the same name for the rest of its body.
        scope_.records.erase(scope_.records.find(node->record));
        expectWord("END");
        expectWord("LOOP");
        expectSemicolon();
        return node;
    }

    // FOR i IN [REVERSE] low .. high LOOP ... END LOOP; i is a number that
    // the body reads.
    std::unique_ptr<Node> rangeLoop(std::unique_ptr<Node> node) {
        node->range = true;
        if (atWord("REVERSE")) {
            node->reverse = true;
            ++pos_;
        }
        // LOOP bounds the search for the dots and ends the high expression. For 1 .. n + 1 LOOP,
        // low is the tokens before the two dots and high those from dots + 2 up to LOOP.
        const std::size_t loop = findWord({"LOOP"});
        // Zero can mean "not found" because FOR, the name and IN come first, so the dots cannot be
        // at index 0.
        std::size_t dots = 0;
        int depth = 0;
        for (std::size_t k = pos_; k + 1 < loop; ++k) {
            if (t_[k].kind == TK::LParen)
                ++depth;
            else if (t_[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && t_[k].kind == TK::Dot && t_[k + 1].kind == TK::Dot) {
                dots = k;
                break;
            }
        }
        if (!dots)
            syntax("expected low .. high or (SELECT ...) after FOR " + node->record + " IN");
        node->low = expression(slice(pos_, dots));
        node->high = expression(slice(dots + 2, loop));
        pos_ = loop + 1;
        // insert tells whether the name is new. If a declared variable already has it, the name
        // must stay in scope after the loop and is not erased.
        const bool added = scope_.vars.insert(node->record).second;
        body(node->body, {"END"});
        if (added)
            scope_.vars.erase(node->record);
        expectWord("END");
        expectWord("LOOP");
        expectSemicolon();
        return node;
    }

    // Splits an argument list at its top-level commas. open must be the index of the opening
    // parenthesis, and after is set just past the closing one. For (a, g(b, c)) the outer
    // parentheses are dropped and the result is two lists, a and g(b, c), because the second comma
    // lies at depth 2.
    std::vector<std::vector<Token>> arguments(std::size_t open, std::size_t& after) {
        std::vector<std::vector<Token>> args;
        int depth = 0;
        std::vector<Token> current;
        std::size_t i = open;
        for (; i < t_.size(); ++i) {
            const Token& t = t_[i];
            if (t.kind == TK::LParen && depth++ == 0)
                continue;
            if (t.kind == TK::RParen && --depth == 0)
                break;
            if (depth == 1 && t.kind == TK::Comma) {
                args.push_back(std::move(current));
                current.clear();
                continue;
            }
            current.push_back(t);
        }
        if (i >= t_.size())
            syntax("missing ) in a call");
        // Tells () from a list with gaps: () gives no arguments, while (a,) gives two, the second
        // empty, which expression() then rejects.
        if (!current.empty() || !args.empty())
            args.push_back(std::move(current));
        after = i + 1;
        return args;
    }

    // Takes the code and the message as expressions and checks the code only when the statement
    // runs. Further arguments are accepted but not used.
    std::unique_ptr<Node> raiseApplicationError() {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::RaiseApp;
        std::size_t after = 0;
        auto args = arguments(pos_ + 1, after);
        if (args.size() < 2)
            syntax("RAISE_APPLICATION_ERROR needs a code and a message");
        node->code = expression(args[0]);
        node->message = expression(args[1]);
        pos_ = after;
        expectSemicolon();
        return node;
    }

    std::unique_ptr<Node> selectInto() {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::SelectInto;
        const std::size_t end = statementEnd();
        const std::size_t into = findWord({"INTO"});
        // findWord looks beyond this statement, so an INTO after its semicolon belongs to a later
        // one and does not count.
        if (into > end)
            syntax("SELECT in a block needs INTO");
        const std::size_t from = findWord({"FROM"});
        for (std::size_t i = into + 1; i < from; ++i) {
            if (t_[i].kind != TK::Comma)
                node->targets.push_back(target(t_[i]));
        }
        // Cuts the INTO list out, since the engine gets a plain query: SELECT a, b INTO x, y FROM
        // t becomes SELECT a, b FROM t, with x and y kept as targets in column order.
        std::vector<Token> sql = slice(pos_, into);
        auto rest = slice(from, end);
        sql.insert(sql.end(), rest.begin(), rest.end());
        node->tr = TranslateTokens(std::move(sql), schema_, &scope_, target_);
        pos_ = end + 1;
        return node;
    }

    // A qualified routine name at pos_ ([@MASTER] allowed); nullptr when it is
    // not a routine of the registry.
    const Routine* routineAt(std::size_t& after, std::string& name) const {
        std::size_t i = pos_;
        name.clear();
        while (i < t_.size() && t_[i].kind == TK::Word) {
            name += (name.empty() ? "" : ".") + t_[i].upper;
            ++i;
            if (i < t_.size() && t_[i].kind == TK::Dot)
                ++i;
            else
                break;
        }
        if (i + 1 < t_.size() && IsOp(t_[i], "@") && IsWord(t_[i + 1], "MASTER"))
            i += 2;  // the master's session is this one: its routines act here
        after = i;
        return RoutineRegistry::Instance().Find(name);
    }

    // Fills in the arguments of a node whose routine is already set and moves pos_ past them. No
    // parenthesis means no arguments. Only a surplus is refused here; unknown names and missing
    // values are found in Runner::call.
    void callArguments(Node& node, std::size_t at) {
        if (at < t_.size() && t_[at].kind == TK::LParen) {
            std::size_t after = 0;
            for (auto& a : arguments(at, after)) {
                CallArg arg;
                // For name => value the two leading tokens are removed and the rest is the value,
                // so a name with nothing after the arrow ends in the missing expression error.
                if (a.size() >= 2 && a[0].kind == TK::Word && IsOp(a[1], "=>")) {
                    arg.name = a[0].upper;
                    a.erase(a.begin(), a.begin() + 2);
                }
                arg.value = expression(std::move(a));
                node.args.push_back(std::move(arg));
            }
            at = after;
        }
        pos_ = at;
        if (node.args.size() > node.routine->params.size())
            throw rtl::EDatabaseError("PLS-00306: wrong number or types of arguments in call to '" +
                                      node.routine->name + "'");
    }

    std::unique_ptr<Node> call() {
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Call;
        std::size_t after = 0;
        std::string name;
        node->routine = routineAt(after, name);
        if (!node->routine)
            throw rtl::EDatabaseError("PLS-00201: identifier '" + name + "' must be declared");
        callArguments(*node, after);
        expectSemicolon();
        return node;
    }

    // A registered function that makes up the whole right side becomes a Call with a target and
    // runs directly through the registry, which also lets it fill output arguments. With x := f(1)
    // the closing parenthesis is followed by the semicolon, so close equals end; with x := f(1) +
    // 1 it is not, and the whole right side is parsed as an expression.
    std::unique_ptr<Node> assignment() {
        Slot to = target(peek());
        pos_ += 2;
        const std::size_t end = statementEnd();
        std::size_t after = 0;
        std::string name;
        const Routine* r = peek().kind == TK::Word ? routineAt(after, name) : nullptr;
        if (r && r->isFunction) {
            // Skip the arguments to see whether the call is the whole right side.
            std::size_t close = after;
            if (close < t_.size() && t_[close].kind == TK::LParen) {
                int depth = 0;
                for (; close < t_.size(); ++close) {
                    if (t_[close].kind == TK::LParen)
                        ++depth;
                    else if (t_[close].kind == TK::RParen && --depth == 0) {
                        ++close;
                        break;
                    }
                }
            }
            if (close == end) {
                auto node = std::make_unique<Node>();
                node->kind = Node::Kind::Call;
                node->routine = r;
                node->targets.push_back(to);
                callArguments(*node, after);
                expectSemicolon();
                return node;
            }
        }
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Assign;
        node->targets.push_back(to);
        node->expr = expression(slice(pos_, end));
        pos_ = end + 1;
        return node;
    }

    std::vector<Token> t_;
    std::size_t pos_ = 0;
    SchemaInfo* schema_;
    Target target_;
    Scope scope_;
};

// --- running ----------------------------------------------------------------

struct BlockError {
    std::string message;
};

// Executes a parsed tree for one run. The engine and the parameters are held by reference and must
// outlive it.
class Runner {
public:
    Runner(BlockEngine& conn, db::Params& params) : conn_(conn), params_(params) {}

    // The sum of the row counts of the block's own INSERT, UPDATE, DELETE and LOCK statements,
    // returned by RunBlock. Queries do not add to it.
    std::int64_t total = 0;

    void run(const Node& n) {
        switch (n.kind) {
            case Node::Kind::Null:
                return;
            case Node::Kind::Commit:
                conn_.EndInside(true);
                return;
            case Node::Kind::Rollback:
                conn_.EndInside(false);
                return;
            case Node::Kind::Sql: {
                std::vector<rtl::Variant> returned;
                // The row count also feeds SQL%ROWCOUNT, SQL%FOUND and SQL%NOTFOUND, and must be
                // stored before any later statement reads them.
                rowCount_ = conn_.Run(n.tr, source(), nullptr, &returned);
                total += rowCount_;
                for (std::size_t i = 0; i < n.tr.returningInto.size() && i < returned.size(); ++i)
                    assign(n.tr.returningInto[i], returned[i]);
                return;
            }
            case Node::Kind::SelectInto: {
                std::vector<rtl::Variant> row;
                int count = 0;
                conn_.Run(
                    n.tr, source(),
                    [&](const BlockRow& r) {
                        // A second row is enough to know that the fetch is not exact, so the
                        // callback returns false there. The targets are assigned only after the
                        // count is checked, so they keep their old values on either error.
                        if (++count > 1)
                            return false;
                        for (int c = 0; c < r.Count(); ++c)
                            row.push_back(r.Value(c));
                        return true;
                    },
                    nullptr);
                if (count == 0)
                    throw rtl::EDatabaseError("ORA-01403: no data found");
                if (count > 1)
                    throw rtl::EDatabaseError(
                        "ORA-01422: exact fetch returns more than requested number of rows");
                for (std::size_t i = 0; i < n.targets.size() && i < row.size(); ++i)
                    assign(n.targets[i], row[i]);
                rowCount_ = 1;
                return;
            }
            case Node::Kind::Assign:
                assign(n.targets[0], eval(n.expr));
                return;
            case Node::Kind::Call:
                call(n);
                return;
            case Node::Kind::If:
                // Conditions are evaluated one at a time and stop at the first true one, so later
                // conditions are not run. NULL counts as false.
                for (const auto& [cond, body] : n.branches) {
                    const rtl::Variant v = eval(cond);
                    if (!v.IsNullOrEmpty() && v.AsFloat() != 0) {
                        runBody(body);
                        return;
                    }
                }
                runBody(n.elseBody);
                return;
            case Node::Kind::For: {
                if (n.range) {
                    rangeLoop(n);
                    return;
                }
                std::vector<std::string> columns;
                // All rows are read before the first pass through the body. The body can then run
                // statements of its own, even on the same tables, without a query still open under
                // it; the cost is that the whole result is held in memory.
                std::vector<std::vector<rtl::Variant>> rows;
                conn_.Run(
                    n.tr, source(),
                    [&](const BlockRow& r) {
                        if (columns.empty()) {
                            // Fields are stored as ordinary variables under a dotted name: column
                            // ID of record R becomes R.ID. With no rows the list stays empty and
                            // the body does not run.
                            for (int c = 0; c < r.Count(); ++c)
                                columns.push_back(n.record + "." + r.Name(c));
                        }
                        std::vector<rtl::Variant> row;
                        for (int c = 0; c < r.Count(); ++c)
                            row.push_back(r.Value(c));
                        rows.push_back(std::move(row));
                        return true;
                    },
                    nullptr);
                for (const auto& row : rows) {
                    for (std::size_t c = 0; c < columns.size(); ++c)
                        vars_[columns[c]] = row[c];
                    runBody(n.body);
                }
                return;
            }
            case Node::Kind::Block:
                block(n);
                return;
            case Node::Kind::RaiseApp: {
                const rtl::Variant code = eval(n.code);
                const rtl::Variant msg = eval(n.message);
                // Oracle takes the codes -20999 .. -20000 (written with or
                // without the sign here).
                const double given = code.IsNullOrEmpty() ? -20000 : code.AsFloat();
                const double c = std::fabs(given);
                // Written as a negated range so that a NaN is refused too. -20001 and 20001 both
                // give the text "ORA-20001: " before the message, while 20001.5 fails the
                // whole-number test and a NULL code was already replaced by -20000.
                if (!(c >= 20000 && c <= 20999) || c != std::trunc(c))
                    throw rtl::EDatabaseError(
                        "ORA-21000: error number argument to raise_application_error of " +
                        rtl::VarToStr(code) + " is out of range");
                char buf[32];
                std::snprintf(buf, sizeof buf, "ORA-%05ld: ", static_cast<long>(c));
                throw rtl::EDatabaseError(buf + rtl::VarToStr(msg));
            }
            case Node::Kind::Raise:
                if (errors_.empty())
                    throw rtl::EDatabaseError(
                        "PLS-00367: a RAISE statement with no exception name "
                        "must be inside an exception handler");
                // Raises the message of the innermost handler now running. That text still
                // contains the ORA code, so handlers of outer blocks can match it by name.
                throw rtl::EDatabaseError(errors_.back());
            case Node::Kind::Return:
                throw ReturnSignal{};
        }
    }

    // The bounds are read once and rounded, as Oracle does; the loop
    // variable hides a variable of the same name until the loop ends.
    void rangeLoop(const Node& n) {
        // std::round takes halves away from zero, so 2.5 becomes 3. A null or oversized bound is
        // reported as ORA-06502, which a handler for VALUE_ERROR catches.
        auto bound = [&](const Expr& e) {
            const rtl::Variant v = eval(e);
            if (v.IsNullOrEmpty())
                throw rtl::EDatabaseError(
                    "ORA-06502: PL/SQL: numeric or value error: a FOR loop bound is null");
            const double d = std::round(v.AsFloat());
            // The limit lies below 2^53, so every whole number in range is exact as a double and
            // low + i cannot overflow a long long. The negated test also refuses NaN.
            if (!(std::fabs(d) <= 9e15))
                throw rtl::EDatabaseError(
                    "ORA-06502: PL/SQL: numeric or value error: FOR loop bound out of range");
            return static_cast<long long>(d);
        };
        const long long low = bound(n.low), high = bound(n.high);
        const auto saved = vars_.find(n.record) != vars_.end()
                               ? std::optional<rtl::Variant>(vars_[n.record])
                               : std::nullopt;
        // Puts the hidden variable back, or removes the loop variable if there was none, however
        // the loop is left: at its end, by an error or by RETURN. It holds references, so saved
        // has to be declared before it.
        struct Restore {
            std::map<std::string, rtl::Variant>& vars;
            const std::string& name;
            const std::optional<rtl::Variant>& saved;
            ~Restore() {
                if (saved)
                    vars[name] = *saved;
                else
                    vars.erase(name);
            }
        } restore{vars_, n.record, saved};
        // Counts with its own i, so an assignment to the loop variable in the body does not change
        // the number of passes. For 1..3 the passes give 1, 2, 3, or 3, 2, 1 in reverse; if low is
        // above high there are none in either direction.
        for (long long i = 0; low + i <= high; ++i) {
            vars_[n.record] = rtl::Variant(static_cast<double>(n.reverse ? high - i : low + i));
            runBody(n.body);
        }
    }

    void block(const Node& n) {
        // Runs on every entry, so a block inside a loop starts each pass with fresh values. It
        // stands outside the try below, so an error in an initial value goes to the enclosing
        // block's handlers and not to this one's, as in PL/SQL.
        for (const auto& [name, init] : n.declarations)
            vars_[name] = init.kind == Expr::Kind::Constant && init.constant.IsNullOrEmpty()
                              ? rtl::Variant::Null()
                              : eval(init);
        if (n.handlers.empty()) {
            runBody(n.body);
            return;
        }
        // Work done by the body before the error is not undone here; a handler sees the earlier
        // changes, as in PL/SQL. An error raised inside a handler leaves this block and is not
        // offered to its other handlers.
        try {
            runBody(n.body);
        } catch (const rtl::EAbort&) {
            // EAbort passes through all handlers, WHEN OTHERS included. This clause has to stand
            // before the general one, which would otherwise take it.
            throw;
        } catch (const rtl::Exception& e) {
            const std::string message = e.Message();
            for (const Handler& h : n.handlers) {
                if (!handles(h, message))
                    continue;
                // A stack, because a handler can contain blocks with handlers of their own. Pop
                // removes the entry on every way out, so a bare RAISE after an inner handler
                // refers to the outer error again.
                errors_.push_back(message);
                struct Pop {
                    std::vector<std::string>& v;
                    ~Pop() { v.pop_back(); }
                } pop{errors_};
                runBody(h.body);
                return;
            }
            throw;
        }
    }

private:
    // Errors are recognised by the ORA code in their text, so "ORA-01403: no data found" matches
    // NO_DATA_FOUND. An unknown exception name raises an error of its own, but only if an error
    // occurs and no earlier name has matched.
    static bool handles(const Handler& h, const std::string& message) {
        static const std::map<std::string, std::string> codes = {
            {"NO_DATA_FOUND", "ORA-01403"},    {"TOO_MANY_ROWS", "ORA-01422"},
            {"DUP_VAL_ON_INDEX", "ORA-00001"}, {"ZERO_DIVIDE", "ORA-01476"},
            {"INVALID_NUMBER", "ORA-01722"},   {"VALUE_ERROR", "ORA-06502"}};
        for (const auto& name : h.names) {
            if (name == "OTHERS")
                return true;
            auto it = codes.find(name);
            if (it == codes.end())
                unsupported("exception " + name);
            if (message.find(it->second) != std::string::npos)
                return true;
        }
        return false;
    }

    void runBody(const Body& body) {
        for (const auto& n : body)
            run(*n);
    }

    // The values of a statement's placeholders, for Run.
    struct Values {
        Runner* self;
        engine::SlotValue operator()(const Slot& slot, std::size_t) const {
            if (slot.source == Slot::Source::Param) {
                const Param* p = self->findParam(slot.name);
                // An unbound input parameter gives an empty result, while an output or in/out one
                // gives its current value even when it was never bound.
                if (!p || (!p->bound && p->direction != ParamDirection::InputOutput &&
                           p->direction != ParamDirection::Output))
                    return {};
                return {&p->value, p->dataType};
            }
            // Variables and SQL% values are copied into temps_ to have an address to return; each
            // copy stays at its place when further ones are added.
            self->temps_.push_back(self->local(slot.name));
            return {&self->temps_.back(), FieldType::Unknown};
        }
    };
    Values source() { return Values{this}; }

    // The parameter `name`, looked for first just after the one found last
    // (the arguments of a call, as a rule, name the parameters in order).
    const Param* findParam(const std::string& name) {
        // For parameters a, b, c used in that order each lookup succeeds at the first comparison.
        // After the last one nextParam_ equals the count, and the next lookup takes the full
        // search below.
        if (nextParam_ < params_.Count()) {
            const Param& there = params_[nextParam_];
            if (rtl::SameText(there.name, name)) {
                ++nextParam_;
                return &there;
            }
        }
        const Param* p = params_.FindParam(name);
        // The index comes from the distance to the first element, which relies on Params storing
        // its elements contiguously. A miss resets the hint to 0.
        nextParam_ = p ? static_cast<int>(p - &*params_.begin()) + 1 : 0;
        return p;
    }

    rtl::Variant local(const std::string& name) const {
        if (name == "SQL%ROWCOUNT")
            return rtl::Variant(static_cast<double>(rowCount_));
        if (name == "SQL%FOUND")
            return rtl::Variant(rowCount_ > 0 ? 1.0 : 0.0);
        if (name == "SQL%NOTFOUND")
            return rtl::Variant(rowCount_ > 0 ? 0.0 : 1.0);
        auto it = vars_.find(name);
        return it == vars_.end() ? rtl::Variant::Null() : it->second;
    }

    // Yields NULL for a query without rows, since result starts as NULL. A parameter read directly
    // must be bound or it raises an error, which is stricter than the placeholder lookup in
    // Values.
    rtl::Variant eval(const Expr& e) {
        switch (e.kind) {
            case Expr::Kind::Constant:
                return e.constant;
            case Expr::Kind::Slot: {
                if (e.slot.source == Slot::Source::Local)
                    return local(e.slot.name);
                const Param* p = findParam(e.slot.name);
                if (!p || !p->bound)
                    throw rtl::EDatabaseError("No value for parameter '" + e.slot.name + "'");
                return p->value.IsEmpty() ? rtl::Variant::Null() : p->value;
            }
            case Expr::Kind::Engine: {
                rtl::Variant result = rtl::Variant::Null();
                conn_.Run(
                    e.tr, source(),
                    [&](const BlockRow& r) {
                        result = r.Value(0);
                        return false;
                    },
                    nullptr);
                // The query has finished and its result is held by value, so the copies made for
                // its placeholders can go.
                temps_.clear();
                return result;
            }
        }
        return rtl::Variant::Null();
    }

    // A parameter target is written into the caller's Params, which is how a block returns values.
    // Setting bound lets later statements of the same block read what was just assigned.
    void assign(const Slot& to, const rtl::Variant& v) {
        if (to.source == Slot::Source::Local) {
            vars_[to.name] = v;
            return;
        }
        Param& p = params_.CreateParam(to.name, FieldType::Unknown, ParamDirection::Output);
        p.value = v;
        p.bound = true;
    }

    // Runs in three steps: match arguments to parameters by position or by name, evaluate the
    // inputs, and copy the outputs back after the routine's body returns. An omitted parameter
    // takes its default; without one it is an error unless it is output only.
    void call(const Node& n) {
        const Routine& r = *n.routine;
        std::vector<rtl::Variant> values(r.params.size(), rtl::Variant::Null());
        std::vector<bool> given(r.params.size(), false);
        std::vector<const CallArg*> byParam(r.params.size(), nullptr);
        for (std::size_t i = 0; i < n.args.size(); ++i) {
            std::size_t index = i;
            if (!n.args[i].name.empty()) {
                index = r.params.size();
                for (std::size_t k = 0; k < r.params.size(); ++k) {
                    if (rtl::SameText(r.params[k].name, n.args[i].name))
                        index = k;
                }
                if (index == r.params.size())
                    throw rtl::EDatabaseError("PLS-00306: '" + n.args[i].name +
                                              "' is not a parameter of '" + r.name + "'");
            }
            byParam[index] = &n.args[i];
        }
        for (std::size_t k = 0; k < r.params.size(); ++k) {
            const RoutineParam& p = r.params[k];
            if (byParam[k]) {
                // An output-only argument is not evaluated, so an unbound parameter can be passed
                // to receive a value. An in/out argument is evaluated and must have one.
                if (p.direction != ParamDirection::Output)
                    values[k] = evalArg(*byParam[k]);
                given[k] = true;
            } else if (p.defaultValue) {
                values[k] = *p.defaultValue;
            } else if (p.direction != ParamDirection::Output) {
                throw rtl::EDatabaseError(
                    "PLS-00306: wrong number or types of arguments in call to '" + r.name + "'");
            }
        }
        RoutineCall rc(conn_.Owner(), r.params, std::move(values));
        const rtl::Variant result = r.body(rc);
        for (std::size_t k = 0; k < r.params.size(); ++k) {
            const auto dir = r.params[k].direction;
            if ((dir == ParamDirection::Output || dir == ParamDirection::InputOutput) &&
                byParam[k]) {
                // Only a lone variable or parameter parses to a Slot, so p_out can receive a value
                // while p_out + 1 cannot.
                const Expr& e = byParam[k]->value;
                if (e.kind != Expr::Kind::Slot)
                    throw rtl::EDatabaseError(
                        "PLS-00363: expression cannot be used as an "
                        "assignment target (argument " +
                        r.params[k].name + ")");
                assign(e.slot, rc.Values()[k]);
            }
        }
        // Set only for a function call made from an assignment. A function called as a statement
        // has no target and its result is dropped.
        if (!n.targets.empty())
            assign(n.targets[0], result.IsEmpty() ? rtl::Variant::Null() : result);
    }

    rtl::Variant evalArg(const CallArg& a) { return eval(a.value); }

    BlockEngine& conn_;
    db::Params& params_;
    int nextParam_ = 0;  // where findParam looks first
    std::map<std::string, rtl::Variant> vars_;
    // A deque because push_back leaves the addresses of existing elements valid. With a vector,
    // growth would break the pointers already handed to the engine for the same statement.
    std::deque<rtl::Variant> temps_;
    std::int64_t rowCount_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace

// Throws on the first error and returns no partial tree. The SQL inside is already translated for
// the given schema and target, so the result belongs with that pair.
std::shared_ptr<const Block> ParseBlock(const std::vector<Token>& tokens, SchemaInfo* schema,
                                        Target target) {
    auto block = std::make_shared<Block>();
    Parser(tokens, schema, target).parse(block->root);
    return block;
}

namespace {

// A row of the file's engine: numbers as doubles, the rest as text.
class FileRow : public BlockRow {
public:
    // Reads the statement's current row and owns nothing. Its values are valid only during the
    // callback, so the runner copies what it wants to keep.
    explicit FileRow(sqlite3_stmt* stmt) : s_(stmt) {}
    int Count() const override { return sqlite3_column_count(s_); }
    std::string Name(int c) const override {
        std::string name = sqlite3_column_name(s_, c);
        // Upper case matches the names the parser stored, so the R.ID built in a FOR loop is found
        // whatever case the engine reports.
        for (char& ch : name)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return name;
    }
    rtl::Variant Value(int c) const override {
        switch (sqlite3_column_type(s_, c)) {
            case SQLITE_NULL:
                return rtl::Variant::Null();
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                return rtl::Variant(sqlite3_column_double(s_, c));
            default:
                return engine::ColumnValue(s_, c, FieldType::String);
        }
    }

private:
    sqlite3_stmt* s_;
};

// The file's engine under a block.
class FileEngine : public BlockEngine {
public:
    explicit FileEngine(Database::Impl& conn) : c_(conn) {}

    Database& Owner() override { return c_.owner; }
    std::int64_t Run(const Translation& tr, engine::SlotSource values, RowSink onRow,
                     std::vector<rtl::Variant>* returning) override {
        // An empty callback is passed on as null. Wrapped in the lambda below it would look like a
        // real one and be called for rows.
        if (!onRow)
            return c_.Run(tr, values, nullptr, returning);
        return c_.Run(
            tr, values, [&](sqlite3_stmt* s) { return onRow(FileRow(s)); }, returning);
    }
    void EndInside(bool commit) override { c_.EndInside(commit); }

    void Enter() override {
        c_.Require();
        c_.CheckTransaction();
        // Remembered for Leave, which has to undo exactly what was opened here. With no
        // transaction open the block starts its own; inside the caller's transaction it sets a
        // savepoint, so a failing block can be undone without losing the caller's earlier work.
        own_ = !c_.InTransaction();
        if (own_)
            c_.Begin(TxOwner::Block);
        else
            c_.Savepoint("VELTA_BLOCK");
        // Counted last, so a failure to begin leaves the counter as it was. RunBlock does not call
        // Leave when Enter throws.
        ++c_.running;
    }
    void Leave(bool keep) override {
        // Lowers the counter on every way out, including the early return and the rethrow below.
        struct Running {
            Database::Impl& c;
            ~Running() { --c.running; }
        } running{c_};
        if (!keep) {
            try {
                if (own_) {
                    c_.End(false);
                } else {
                    // In SQLite, rolling back to a savepoint leaves the savepoint itself open, so
                    // it has to be released as well.
                    c_.RollbackToSavepoint("VELTA_BLOCK");
                    c_.ReleaseSavepoint("VELTA_BLOCK");
                }
            } catch (...) {
                if (own_)
                    c_.txOwner = TxOwner::None;  // the block's error tells more
            }
            return;
        }
        if (own_) {
            try {
                // This check must come before End(true). If it fails, the transaction is closed
                // without keeping the work and the error goes to the caller, so the block does not
                // report success.
                c_.CheckTransaction();  // the engine may have ended it under a handler
            } catch (...) {
                c_.End(false);
                throw;
            }
            c_.End(true);
        } else {
            c_.ReleaseSavepoint("VELTA_BLOCK");
        }
    }

private:
    using TxOwner = Database::Impl::TxOwner;
    Database::Impl& c_;
    bool own_ = false;
};

}  // namespace

// Runs the block on the file's own engine. The adapter lives only for this call, as it stores
// whether this run opened the transaction.
std::int64_t RunBlock(const Block& block, Database::Impl& conn, db::Params& params) {
    FileEngine engine(conn);
    return RunBlock(block, engine, params);
}

std::int64_t RunBlock(const Block& block, BlockEngine& engine, db::Params& params) {
    Runner runner(engine, params);
    // Stands outside the try, because a failed Enter has nothing for Leave to undo.
    engine.Enter();
    try {
        runner.block(block.root);
    } catch (const ReturnSignal&) {
        // RETURN ends the block normally
    } catch (...) {
        engine.Leave(false);
        throw;
    }
    // Also outside the try, so an error while keeping the work does not lead to a second Leave. A
    // RETURN arrives here like a normal end, with its work kept.
    engine.Leave(true);
    return runner.total;
}

}  // namespace velta::db::dialect
