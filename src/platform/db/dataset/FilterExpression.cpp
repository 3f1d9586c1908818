/*
 * Turns filter text into a tree of conditions and tests that tree against a dataset's current row.
 * The Parser splits the text into tokens and builds nodes by recursive descent, resolving field
 * names to Field pointers as it goes. Expression then owns the tree and walks it at each Matches()
 * call, reading field values afresh. The caller must therefore make the row to be tested the
 * current one first, and the fields must outlive the expression. Errors in the text surface while
 * parsing, as EDatabaseError.
 */
#include "platform/db/dataset/FilterExpression.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/db/dataset/ValueCompare.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

using rtl::Variant;

namespace {

enum class Op { Or, And, Not, Eq, Ne, Lt, Le, Gt, Ge, IsNull, IsNotNull, Field, Literal };

// One condition or operand of the tree. A node owns its children but not its field, which belongs
// to the dataset. Not, IsNull and IsNotNull use left alone and have a null right.
struct Node {
    Op op;
    const Field* field = nullptr;
    Variant literal;
    std::unique_ptr<Node> left, right;
};

struct Token {
    enum Kind { End, Name, Text, Number, Symbol } kind = End;
    std::string text;
    // Lets parseOperand take [NULL] as a field of that name, whereas a bare NULL is the literal.
    bool quoted = false;  // a [bracketed] or "quoted" name
};

// Looks one token ahead: token_ is the next token not yet used, and each parse method leaves it on
// the first token after its own part. Precedence comes from the call chain parseOr, parseAnd,
// parseNot, parseComparison, parseOperand, from loosest to tightest.
class Parser {
public:
    Parser(std::string_view text, const Dataset& dataset) : text_(text), dataset_(dataset) {
        // Loads the first token, since the parse methods expect token_ to be filled. Bad text at
        // the very start therefore throws from the constructor.
        advance();
    }

    std::unique_ptr<Node> parseAll() {
        auto node = parseOr();
        // Without this check text left after a complete condition would be ignored: in "A = 1 B"
        // the parser stops at B.
        if (token_.kind != Token::End)
            fail("unexpected '" + token_.text + "'");
        return node;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw rtl::EDatabaseError("Invalid filter expression: " + what + " in \"" +
                                  std::string(text_) + "\"");
    }

    // Matches in any letter case, because the token is upper-cased first; word itself must be
    // given in upper case.
    bool isKeyword(const char* word) const {
        if (token_.kind != Token::Name)
            return false;
        std::string upper = UpperText(token_.text);
        return upper == word;
    }

    void advance() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        // A fresh token has the kind End, so returning at the end of the text reports End however
        // often it is asked for.
        token_ = Token{};
        if (pos_ >= text_.size())
            return;
        const char c = text_[pos_];
        if (c == '\'') {
            token_.kind = Token::Text;
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size())
                    fail("unterminated text");
                if (text_[pos_] == '\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' yields it's. A
                    // single one closes the text.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                        token_.text += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                token_.text += text_[pos_++];
            }
        } else if (c == '[' || c == '"') {
            const char close = c == '[' ? ']' : '"';
            // The name runs to the first closing mark and is taken as written, so it may hold
            // spaces and other characters a bare name cannot.
            const std::size_t end = text_.find(close, pos_ + 1);
            if (end == std::string_view::npos)
                fail("unterminated field name");
            token_.kind = Token::Name;
            token_.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
            token_.quoted = true;
            pos_ = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && pos_ + 1 < text_.size() &&
                    std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
            token_.kind = Token::Number;
            while (pos_ < text_.size() &&
                   (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
                token_.text += text_[pos_++];
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            token_.kind = Token::Name;
            while (pos_ < text_.size()) {
                const unsigned char d = static_cast<unsigned char>(text_[pos_]);
                // Bytes from 0x80 up count as letters, so names with UTF-8 letters outside ASCII
                // need no brackets.
                if (!(std::isalnum(d) || d == '_' || d == '$' || d == '#' || d >= 0x80))
                    break;
                token_.text += text_[pos_++];
            }
        } else {
            token_.kind = Token::Symbol;
            // Pairs are tried before single characters; otherwise "<=" would be split into "<" and
            // "=".
            static const char* const pairs[] = {"<>", "!=", "<=", ">="};
            for (const char* p : pairs)
                if (text_.substr(pos_, 2) == p) {
                    token_.text = p;
                    pos_ += 2;
                    return;
                }
            if (std::string_view("=<>()").find(c) == std::string_view::npos)
                fail(std::string("unexpected '") + c + "'");
            token_.text = std::string(1, c);
            ++pos_;
        }
    }

    std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    // Each side is a whole AND chain, so "A OR B AND C" groups as A OR (B AND C). The loop nests
    // to the left: "A OR B OR C" becomes (A OR B) OR C.
    std::unique_ptr<Node> parseOr() {
        auto node = parseAnd();
        while (isKeyword("OR")) {
            advance();
            node = binary(Op::Or, std::move(node), parseAnd());
        }
        return node;
    }

    std::unique_ptr<Node> parseAnd() {
        auto node = parseNot();
        while (isKeyword("AND")) {
            advance();
            node = binary(Op::And, std::move(node), parseNot());
        }
        return node;
    }

    std::unique_ptr<Node> parseNot() {
        if (isKeyword("NOT")) {
            advance();
            // Calls itself, so NOT may be repeated. It takes in the whole comparison after it:
            // "NOT A = 1" means NOT (A = 1).
            return binary(Op::Not, parseNot(), nullptr);
        }
        return parseComparison();
    }

    std::unique_ptr<Node> parseComparison() {
        auto left = parseOperand();
        if (isKeyword("IS")) {
            advance();
            bool negate = false;
            if (isKeyword("NOT")) {
                negate = true;
                advance();
            }
            if (!isKeyword("NULL"))
                fail("NULL expected after IS");
            advance();
            return binary(negate ? Op::IsNotNull : Op::IsNull, std::move(left), nullptr);
        }
        // No comparison operator follows, so the operand has to serve as a condition by itself. A
        // field can do that, but a bare text or number is refused.
        if (token_.kind != Token::Symbol || token_.text == "(" || token_.text == ")") {
            if (left->op == Op::Literal)
                fail("comparison expected");
            return left;  // a Boolean field alone, or a parenthesised condition
        }
        const std::string symbol = token_.text;
        Op op = symbol == "="                        ? Op::Eq
                : (symbol == "<>" || symbol == "!=") ? Op::Ne
                : symbol == "<"                      ? Op::Lt
                : symbol == "<="                     ? Op::Le
                : symbol == ">"                      ? Op::Gt
                                                     : Op::Ge;
        advance();
        auto right = parseOperand();
        // "X = NULL" reads as "X IS NULL".
        const bool rightNull = right->op == Op::Literal && right->literal.IsNull();
        // Only = and <> are rewritten. In "X < NULL" the Null stays an operand, and compare() then
        // gives false for every row.
        if (rightNull && (op == Op::Eq || op == Op::Ne))
            return binary(op == Op::Eq ? Op::IsNull : Op::IsNotNull, std::move(left), nullptr);
        return binary(op, std::move(left), std::move(right));
    }

    std::unique_ptr<Node> parseOperand() {
        auto n = std::make_unique<Node>();
        switch (token_.kind) {
            case Token::Symbol:
                if (token_.text == "(") {
                    advance();
                    auto inner = parseOr();
                    if (token_.kind != Token::Symbol || token_.text != ")")
                        fail("')' expected");
                    advance();
                    // Returns with ")" already consumed; going on to the shared advance() below
                    // would swallow the token after it.
                    return inner;
                }
                fail("unexpected '" + token_.text + "'");
            case Token::Text:
                n->op = Op::Literal;
                n->literal = Variant(token_.text);
                break;
            case Token::Number:
                n->op = Op::Literal;
                // Every number becomes a double, so 10 and 10.0 give the same literal.
                n->literal = Variant(std::strtod(token_.text.c_str(), nullptr));
                break;
            case Token::Name:
                if (!token_.quoted && isKeyword("NULL")) {
                    n->op = Op::Literal;
                    n->literal = Variant::Null();
                    break;
                }
                n->op = Op::Field;
                // The name is looked up once, while parsing, so testing a row only follows the
                // pointer.
                n->field = &dataset_.FieldByName(token_.text);
                break;
            case Token::End:
                fail("unexpected end");
        }
        advance();
        return n;
    }

    std::string_view text_;
    const Dataset& dataset_;
    std::size_t pos_ = 0;
    Token token_;
};

// Holds the finished tree and the options it was parsed with. Matches() changes nothing, so one
// expression serves all the rows of a rebuild.
class Expression : public FilterExpression {
public:
    Expression(std::unique_ptr<Node> root, FilterOptions options)
        : root_(std::move(root)), options_(options) {}

    bool Matches() const override { return test(*root_); }

private:
    static Variant valueOf(const Node& n) {
        return n.op == Op::Field ? n.field->Value() : n.literal;
    }

    bool compare(const Node& n) const {
        const Variant a = valueOf(*n.left);
        const Variant b = valueOf(*n.right);
        // A Null or empty operand makes any comparison false, <> included. Negation sits outside
        // this rule: for a row where A is Null, "A <> 1" is false but "NOT A = 1" is true.
        if (a.IsNullOrEmpty() || b.IsNullOrEmpty())
            return false;
        const bool ignoreCase = options_ & foCaseInsensitive;
        // 'ABC*' compared with = or <> tests the beginning of the text.
        if ((n.op == Op::Eq || n.op == Op::Ne) && !(options_ & foNoPartialCompare)) {
            // The literal may stand on either side, with the right one preferred. If neither side
            // is a literal, lit is the left field and the next test rules it out.
            const Node* lit = n.right->op == Op::Literal ? n.right.get() : n.left.get();
            const Variant& other = lit == n.right.get() ? a : b;
            if (lit->op == Op::Literal && lit->literal.kind() == Variant::Kind::String) {
                std::string pattern = lit->literal.AsString();
                // Only a star at the end is special. 'AB*' is cut to AB and matches "ABC" but not
                // "A", and a lone '*' matches every value that is not empty. With < or > the star
                // is compared as an ordinary character.
                if (!pattern.empty() && pattern.back() == '*') {
                    pattern.pop_back();
                    std::string value = other.AsString();
                    if (ignoreCase) {
                        value = UpperText(value);
                        pattern = UpperText(pattern);
                    }
                    const bool begins = value.compare(0, pattern.size(), pattern) == 0;
                    return n.op == Op::Eq ? begins : !begins;
                }
            }
        }
        const int c = CompareValues(a, b, ignoreCase);
        switch (n.op) {
            case Op::Eq:
                return c == 0;
            case Op::Ne:
                return c != 0;
            case Op::Lt:
                return c < 0;
            case Op::Le:
                return c <= 0;
            case Op::Gt:
                return c > 0;
            case Op::Ge:
                return c >= 0;
            default:
                return false;
        }
    }

    // Walks the tree recursively, and the right side of OR or AND is evaluated only when the left
    // has not settled the result.
    bool test(const Node& n) const {
        switch (n.op) {
            case Op::Or:
                return test(*n.left) || test(*n.right);
            case Op::And:
                return test(*n.left) && test(*n.right);
            case Op::Not:
                return !test(*n.left);
            case Op::IsNull:
                // Empty text counts as Null here, in line with compare().
                return valueOf(*n.left).IsNullOrEmpty();
            case Op::IsNotNull:
                return !valueOf(*n.left).IsNullOrEmpty();
            case Op::Field:
            case Op::Literal: {
                // A value alone is a condition; a Null is false, as a
                // comparison with a Null is.
                const Variant value = valueOf(n);
                return !value.IsNullOrEmpty() && value.AsBoolean();
            }
            default:
                return compare(n);
        }
    }

    std::unique_ptr<Node> root_;
    FilterOptions options_;
};

}  // namespace

// The tree copies its literals, so text is needed only during this call. The options are fixed in
// the result, which is why the dataset drops its expression when they change.
std::unique_ptr<FilterExpression> FilterExpression::Parse(std::string_view text,
                                                          const Dataset& dataset,
                                                          FilterOptions options) {
    Parser parser(text, dataset);
    return std::make_unique<Expression>(parser.parseAll(), options);
}

}  // namespace velta::db
