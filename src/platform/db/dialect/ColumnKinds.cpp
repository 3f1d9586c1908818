/*
 * Works out, from SQL tokens and the schema, what kind of value an expression or a query's result
 * column has. The constructor makes one pass that ties tokens to their SELECT and notes the WITH
 * queries; the rest is computed on demand. Expression, operand, call and caseKind descend through
 * an expression, and a column name goes through Column and lookup to the sources of a FROM, then
 * to the fallback. A derived table or subquery leads back into shape, which reads its select list
 * with Expression again. Scopes and shapes are cached by token position, so the tokens must stay
 * unchanged while the object is in use.
 */
#include "platform/db/dialect/ColumnKinds.h"

#include <string_view>

#include "platform/db/Routines.h"
#include "platform/db/dialect/TokenSyntax.h"
#include "platform/db/dialect/Translator.h"

namespace velta::db::dialect {

namespace {

using TK = TokenKind;
// Stands for "no SELECT": the owner of tokens outside a query, and the parent that ends the climb
// in lookup.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Besides separating sources, these words are refused as aliases in scope(): in FROM A LEFT JOIN B
// the LEFT must not be read as a name for A.
bool isJoinWord(const Token& t) {
    static constexpr std::string_view words[] = {"JOIN", "INNER", "LEFT",  "RIGHT",
                                                 "FULL", "CROSS", "OUTER", "NATURAL"};
    return t.kind == TK::Word && OneOf(t.upper, words);
}

// Words that end a FROM clause.
bool endsFrom(const Token& t) {
    static constexpr std::string_view words[] = {
        "WHERE", "GROUP", "ORDER", "HAVING", "LIMIT", "WINDOW",    "CONNECT",
        "START", "FOR",   "UNION", "EXCEPT", "MINUS", "INTERSECT", "RETURNING"};
    return t.kind == TK::Word && OneOf(t.upper, words);
}

// The bounds test lets callers pass the index right after a parenthesis without first checking
// that a token is there.
bool startsQuery(const std::vector<Token>& t, std::size_t i) {
    return i < t.size() && (IsWord(t[i], "SELECT") || IsWord(t[i], "WITH"));
}

// The kind several values share (results of CASE, DECODE, NVL, members of a
// compound query): the one kind those that have one agree on; Unknown when
// they differ, so that each value is read as it comes.
class CommonKind {
public:
    void Add(FieldType kind) {
        if (kind == FieldType::Unknown)
            return;
        if (kind_ == FieldType::Unknown && !mixed_)
            kind_ = kind;
        else if (kind != kind_) {
            // mixed_ keeps the disagreement for good. With DateTime, String, String the second
            // value clears kind_, and without the flag the third would set it to String although a
            // date is among the values.
            kind_ = FieldType::Unknown;
            mixed_ = true;
        }
    }
    FieldType Kind() const { return kind_; }

private:
    FieldType kind_ = FieldType::Unknown;
    bool mixed_ = false;
};

}  // namespace

// One entry of a FROM: a table, a table function or a query given as a token range. The column
// list is filled at first need. unknown may also be set late, when the schema turns out not to
// have the table, so it has to be read after the column was looked for.
struct ColumnKinds::Source {
    std::string alias;  // as written; empty when none
    std::string name;   // a table or table function's engine name; empty for a derived table
    std::string bare;   // the table's name without schema
    std::size_t queryBegin = 0, queryEnd = 0;  // a derived table's query
    bool derived = false;
    bool unknown = false;  // a source whose columns cannot be told
    const TableFunction* function = nullptr;
    std::vector<std::string> renames;  // a WITH query's column list
    bool columnsDone = false;
    bool complete = false;
    std::vector<ResultColumn> columns;

    // An alias hides the table's own name: for FROM S__T X the qualifier X matches and T does not.
    // Without an alias both T and S__T match.
    bool Named(const std::string& qualifier) const {
        if (!alias.empty())
            return alias == qualifier;
        return qualifier == bare || qualifier == name;
    }
};

struct ColumnKinds::Scope {
    std::vector<Source> sources;
    bool merged = false;  // NATURAL JOIN or USING: * shows the shared columns once
};

// complete speaks of the column list, not of the kinds: it is false when columns may be missing or
// their number is in doubt, while a column of Unknown kind leaves it true. busy is set while the
// range is being read, so that shape() notices a query that refers to itself.
struct ColumnKinds::Shape {
    std::vector<ResultColumn> columns;
    bool complete = true;
    bool busy = false;
};

ColumnKinds::ColumnKinds(const std::vector<Token>& tokens, SchemaInfo* schema, Fallback fallback)
    : t_(tokens), schema_(schema), fallback_(std::move(fallback)) {
    // Each token belongs to the SELECT last seen at its parenthesis level, or
    // (in a call's arguments) to the one around it.
    owner_.assign(t_.size(), npos);
    struct Level {
        std::size_t around;
        std::size_t current;
    };
    std::vector<Level> levels{{npos, npos}};
    for (std::size_t i = 0; i < t_.size(); ++i) {
        const Token& t = t_[i];
        if (t.kind == TK::LParen) {
            owner_[i] = levels.back().current;
            // A parenthesis starts with the SELECT around it as current, so the A in SUM(A)
            // belongs to the query that holds the call. A SELECT inside replaces current for the
            // tokens after it, and popping the level at the closing parenthesis brings the outer
            // query back.
            levels.push_back({levels.back().current, levels.back().current});
            continue;
        }
        if (t.kind == TK::RParen) {
            // The bottom level stays even when a closing parenthesis has no partner, because
            // levels.back() is read right after.
            if (levels.size() > 1)
                levels.pop_back();
            owner_[i] = levels.back().current;
            continue;
        }
        if (IsWord(t, "SELECT")) {
            // The parent is taken from around, not from current. In (SELECT A FROM T UNION SELECT
            // B FROM U) both members get the query outside the parentheses as parent; with current
            // the second would see the columns of T.
            parent_[i] = levels.back().around;
            levels.back().current = i;
        }
        owner_[i] = levels.back().current;
        // WITH name [(columns)] AS (query) [, name AS (query)] ...
        if (IsWord(t, "WITH")) {
            // This only looks ahead with k; i is not moved, so the tokens of the WITH bodies still
            // get their owners from the outer loop. Reading stops at the first entry that is not
            // name [(columns)] AS (.
            std::size_t k = i + 1;
            while (k + 2 < t_.size() && IsIdent(t_[k])) {
                With w;
                const std::string name = IdentUpper(t_[k]);
                ++k;
                if (t_[k].kind == TK::LParen) {
                    const std::size_t close = MatchParen(t_, k);
                    for (std::size_t c = k + 1; c + 1 < close; ++c) {
                        if (IsIdent(t_[c]))
                            w.renames.push_back(IdentUpper(t_[c]));
                    }
                    k = close;
                }
                if (k + 1 >= t_.size() || !IsWord(t_[k], "AS") || t_[k + 1].kind != TK::LParen)
                    break;
                const std::size_t close = MatchParen(t_, k + 1);
                // MatchParen gives the index after the closing parenthesis, and the stored range
                // is half open without the parentheses. For WITH Q AS (SELECT 1) the tokens are
                // numbered 0 to 6 and close is 7, so the range is 4 to 6: SELECT and 1.
                w.begin = k + 2;
                w.end = close - 1;
                with_.emplace(name, std::move(w));
                if (close >= t_.size() || t_[close].kind != TK::Comma)
                    break;
                k = close + 1;
            }
        }
    }
}

ColumnKinds::~ColumnKinds() = default;

// Takes the indexes of a call's two parentheses and splits at commas of that level: F(A, G(B, C))
// gives A and G(B, C). An empty list gives no ranges. Two commas in a row give an empty range,
// which Expression reports as Unknown.
std::vector<std::pair<std::size_t, std::size_t>> ColumnKinds::arguments(std::size_t open,
                                                                        std::size_t close) const {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t k = open + 1; k < close; ++k) {
        if (t_[k].kind == TK::LParen)
            ++depth;
        else if (t_[k].kind == TK::RParen)
            --depth;
        else if (depth == 0 && t_[k].kind == TK::Comma) {
            out.push_back({start, k});
            start = k + 1;
        }
    }
    if (start < close)
        out.push_back({start, close});
    return out;
}

// Reads the half-open range [b, e) by its first operand and, for dates and numbers, the operator
// after it; operators further on are not weighed, so PRICE * 2 is Float because PRICE is. Unknown
// means that the kind cannot be told, not that the expression is wrong.
FieldType ColumnKinds::Expression(std::size_t b, std::size_t e) {
    if (b >= e || e > t_.size())
        return FieldType::Unknown;
    // A || between operands makes a text.
    int depth = 0, cases = 0;
    // This scan comes before operand, which would see just the left side of the ||. The two
    // counters pass over a || that belongs to an inner value: CASE WHEN A || B = 'XY' THEN 1 END
    // is Float, not String.
    for (std::size_t k = b; k < e; ++k) {
        const Token& t = t_[k];
        if (t.kind == TK::LParen)
            ++depth;
        else if (t.kind == TK::RParen)
            --depth;
        else if (IsWord(t, "CASE"))
            ++cases;
        else if (IsWord(t, "END"))
            --cases;
        else if (depth == 0 && cases == 0 && IsOp(t, "||"))
            return FieldType::String;
    }
    std::size_t end = b;
    const FieldType first = operand(b, e, end);
    if (end >= e)
        return first;
    if (first == FieldType::DateTime && (IsOp(t_[end], "+") || IsOp(t_[end], "-"))) {
        // date +/- days is a date; date - date is a number of days
        if (end + 1 >= e)
            return FieldType::Unknown;
        std::size_t rhsEnd = end + 1;
        const FieldType rhs = operand(end + 1, e, rhsEnd);
        // DT1 - DT2 is Float and DT - 1 is DateTime. A right side of Unknown kind counts as days,
        // so a date minus a placeholder stays a date.
        return rhs == FieldType::DateTime ? FieldType::Float : FieldType::DateTime;
    }
    if (first == FieldType::Float && t_[end].kind == TK::Op) {
        // days + date is a date
        std::size_t rhsEnd = end + 1;
        if (IsOp(t_[end], "+") && end + 1 < e && operand(end + 1, e, rhsEnd) == FieldType::DateTime)
            return FieldType::DateTime;
        return FieldType::Float;
    }
    return FieldType::Unknown;
}

// Reads the one operand that starts at b and sets end to the index after it; the caller compares
// end with e to learn whether an operator follows. b must be a valid index, since its token is
// read without a check.
FieldType ColumnKinds::operand(std::size_t b, std::size_t e, std::size_t& end) {
    end = b + 1;
    const Token& f = t_[b];
    if (f.kind == TK::String)
        return FieldType::String;
    if (f.kind == TK::Number)
        return FieldType::Float;
    if ((IsOp(f, "-") || IsOp(f, "+")) && b + 1 < e) {
        const FieldType k = operand(b + 1, e, end);
        return k == FieldType::Float ? k : FieldType::Unknown;
    }
    if (f.kind == TK::LParen) {
        end = MatchParen(t_, b);
        if (startsQuery(t_, b + 1)) {
            // A subquery used as a value has the kind of its first column. Whether the column list
            // is complete does not matter here.
            const Shape& q = shape(b + 1, end - 1);
            return q.columns.empty() ? FieldType::Unknown : q.columns.front().type;
        }
        return Expression(b + 1, end - 1);
    }
    if (IsWord(f, "CASE"))
        return caseKind(b, end);
    if (!IsIdent(f) || IsWord(f, "NULL"))
        return FieldType::Unknown;
    // PUBLIC.F(...): a function of the server's (its stand-ins).
    if (IsWord(f, "PUBLIC") && b + 3 < e && t_[b + 1].kind == TK::Dot &&
        t_[b + 3].kind == TK::LParen) {
        // call() expects the opening parenthesis right after the name token. It is therefore given
        // b + 2, the function's own name, and PUBLIC and the dot are passed over.
        end = MatchParen(t_, b + 3);
        return call(b + 2, end - 1);
    }
    if (b + 1 < e && t_[b + 1].kind == TK::LParen) {
        end = MatchParen(t_, b + 1);
        const std::size_t close = end - 1;
        // OVER (...) is part of the same operand. Were end left before it, Expression would find a
        // word where it looks for an operator and give Unknown for SUM(X) OVER (...). close is
        // taken earlier because the arguments end at the first parenthesis.
        if (end + 1 < e && IsWord(t_[end], "OVER") && t_[end + 1].kind == TK::LParen)
            end = MatchParen(t_, end + 1);
        return call(b, close);
    }
    std::string qualifier, column = IdentUpper(f);
    if (b + 2 < t_.size() && t_[b + 1].kind == TK::Dot && IsIdent(t_[b + 2])) {
        qualifier = column;
        column = IdentUpper(t_[b + 2]);
        end = b + 3;
    }
    return Column(b, qualifier, column);
}

// name is the function's token, name + 1 its opening parenthesis and close the closing one. Names
// with a fixed result kind are answered without reading the arguments; the others take their kind
// from certain arguments, and a function in none of the lists gives Unknown.
FieldType ColumnKinds::call(std::size_t name, std::size_t close) {
    // The file's functions, and on a server Oracle's names (orafce's) and
    // the server's stand-ins.
    static constexpr std::string_view dates[] = {"VELTA_SYSDATE",
                                                 "VELTA_SYSTIMESTAMP",
                                                 "VELTA_TO_DATE",
                                                 "VELTA_ADD_MONTHS",
                                                 "VELTA_LAST_DAY",
                                                 "PUBLIC.VELTA_SYSDATE",
                                                 "PUBLIC.VELTA_SYSTIMESTAMP",
                                                 "TO_DATE",
                                                 "ADD_MONTHS",
                                                 "LAST_DAY",
                                                 "NEXT_DAY",
                                                 "VELTA_CALL_D",
                                                 "VELTA_DATAVIGENCIANOTATECNICA",
                                                 "VELTA_DATE_ADD"};
    static constexpr std::string_view numbers[] = {"COUNT",
                                                   "SUM",
                                                   "AVG",
                                                   "VELTA_TO_NUMBER",
                                                   "VELTA_MOD",
                                                   "VELTA_ABS",
                                                   "VELTA_CEIL",
                                                   "VELTA_FLOOR",
                                                   "VELTA_SIGN",
                                                   "VELTA_LENGTH",
                                                   "VELTA_INSTR",
                                                   "VELTA_MONTHS_BETWEEN",
                                                   "VELTA_NEXTVAL",
                                                   "VELTA_CURRVAL",
                                                   "VELTA_POWER",
                                                   "VELTA_SQRT",
                                                   "VELTA_UID",
                                                   "ROW_NUMBER",
                                                   "TO_NUMBER",
                                                   "VELTA_TO_NUMBER",
                                                   "MOD",
                                                   "ABS",
                                                   "CEIL",
                                                   "FLOOR",
                                                   "SIGN",
                                                   "LENGTH",
                                                   "INSTR",
                                                   "MONTHS_BETWEEN",
                                                   "NEXTVAL",
                                                   "CURRVAL",
                                                   "POWER",
                                                   "SQRT",
                                                   "VELTA_CALL_N",
                                                   "VELTA_DATE_DIFF",
                                                   "VELTA_CODIGO_UF_IBGE",
                                                   "VELTA_TOTAL_BASE_ICMS",
                                                   "VELTA_TOTAL_VALOR_ICMS",
                                                   "VELTA_TOTAL_BASE_ICMS_ST",
                                                   "VELTA_TOTAL_VALOR_ICMS_ST",
                                                   "VELTA_TOTAL_BASE_ICMS_ENTRADA",
                                                   "VELTA_TOTAL_VALOR_ICMS_ENTRADA",
                                                   "VELTA_TOTAL_BASE_ICMS_ST_ENTRADA",
                                                   "VELTA_TOTAL_VALOR_ICMS_ST_ENTRADA"};
    static constexpr std::string_view texts[] = {"VELTA_TO_CHAR",
                                                 "VELTA_SUBSTR",
                                                 "VELTA_CONCAT",
                                                 "VELTA_LPAD",
                                                 "VELTA_RPAD",
                                                 "VELTA_UPPER",
                                                 "VELTA_LOWER",
                                                 "VELTA_TRIM",
                                                 "VELTA_LTRIM",
                                                 "VELTA_RTRIM",
                                                 "VELTA_REPLACE",
                                                 "VELTA_CHR",
                                                 "VELTA_TRANSLATE",
                                                 "VELTA_USER",
                                                 "VELTA_SESSIONTIMEZONE",
                                                 "VELTA_DATE_TO_CHAR",
                                                 "TO_CHAR",
                                                 "SUBSTR",
                                                 "CONCAT",
                                                 "LPAD",
                                                 "RPAD",
                                                 "UPPER",
                                                 "LOWER",
                                                 "LTRIM",
                                                 "RTRIM",
                                                 "REPLACE",
                                                 "CHR",
                                                 "TRANSLATE",
                                                 "CURRENT_SETTING",
                                                 "VELTA_CALL_T",
                                                 "VELTA_SO_NUMERO",
                                                 "VELTA_NUMBER_TEXT",
                                                 "VELTA_TO_CHAR_NLS",
                                                 "VELTA_TO_CHAR_NUMBER",
                                                 "TRIM"};
    // Functions whose value has the kind of the first of these arguments that
    // has one.
    static constexpr std::string_view firstOfAll[] = {"VELTA_NVL", "COALESCE",       "MAX",
                                                      "MIN",       "VELTA_GREATEST", "VELTA_LEAST",
                                                      "GREATEST",  "LEAST",          "NULLIF"};
    const std::string& f = t_[name].upper;
    if (OneOf(f, dates))
        return FieldType::DateTime;
    if (OneOf(f, numbers))
        return FieldType::Float;
    if (OneOf(f, texts))
        return FieldType::String;
    const auto args = arguments(name + 1, close);
    // An argument past the end of the list counts as Unknown, so the cases below may ask for
    // positions a short call lacks. DISTINCT and ALL are skipped because operand would otherwise
    // take the word in MAX(DISTINCT DT) for a column.
    auto kindOf = [&](std::size_t n) {
        if (n >= args.size())
            return FieldType::Unknown;
        std::size_t b = args[n].first;
        if (b < args[n].second && (IsWord(t_[b], "DISTINCT") || IsWord(t_[b], "ALL")))
            ++b;
        return Expression(b, args[n].second);
    };
    CommonKind kind;
    // On a server NVL (COALESCE there) of a date or a text is of that kind:
    // the translator converts the other values to it.
    if (f == "COALESCE") {
        // COALESCE(DT, 'x') is DateTime here, where CommonKind alone would call the two kinds
        // mixed. A first argument that is a number or has no known kind leaves the decision to the
        // common rule below.
        const FieldType first = kindOf(0);
        if (first == FieldType::DateTime || first == FieldType::String || first == FieldType::Memo)
            return first;
    }
    if (OneOf(f, firstOfAll)) {
        for (std::size_t n = 0; n < args.size(); ++n)
            kind.Add(kindOf(n));
    } else if (f == "VELTA_TRUNC" || f == "TRUNC" || f == "VELTA_ROUND" || f == "ROUND") {
        // Of a date a date, else a number; of a placeholder as its value.
        const FieldType k = kindOf(0);
        // TRUNC of a lone placeholder must stay Unknown: the bound value may be a date, and Float
        // would be a wrong promise. VELTA_ROUND is kept out of this test and gives Float for a
        // placeholder too.
        if (k == FieldType::Unknown && f != "VELTA_ROUND" && !args.empty() &&
            args[0].second == args[0].first + 1 && t_[args[0].first].kind == TK::Param)
            return k;
        return k == FieldType::DateTime ? k : FieldType::Float;
    } else if (f == "VELTA_NVL2" || f == "NVL2") {
        kind.Add(kindOf(1));
        kind.Add(kindOf(2));
    } else if (f == "VELTA_DECODE" || f == "DECODE") {
        // DECODE(x, search, result, ..., [default])
        for (std::size_t n = 2; n < args.size(); n += 2)
            kind.Add(kindOf(n));
        // An even count of four or more means that a default stands last. DECODE(X, 1, 'A', 'B')
        // has four arguments: the loop adds index 2 and this adds index 3. With five arguments the
        // loop adds 2 and 4, and there is no default.
        if (args.size() >= 4 && args.size() % 2 == 0)
            kind.Add(kindOf(args.size() - 1));
    }
    return kind.Kind();
}

FieldType ColumnKinds::caseKind(std::size_t b, std::size_t& end) {
    // CASE [x] WHEN ... THEN result ... [ELSE result] END: the kind of its
    // results.
    CommonKind kind;
    // A NULL result has no kind and adds nothing, so CASE WHEN X = 1 THEN DT ELSE NULL END is
    // still DateTime.
    for (const auto& [rb, re] : CaseResults(t_, b, end))
        kind.Add(Expression(rb, re));
    return kind.Kind();
}

// at is the position of the column's first token and picks the SELECT where the search begins. The
// fallback is asked whenever lookup returns nothing, also when the column belongs to a source
// whose columns are not known. A column that was found with kind Unknown is an answer and does not
// reach the fallback.
FieldType ColumnKinds::Column(std::size_t at, const std::string& qualifier,
                              const std::string& column) {
    if (at < owner_.size() && owner_[at] != npos) {
        if (auto kind = lookup(owner_[at], qualifier, column))
            return *kind;
    }
    return fallback_ ? fallback_(qualifier, column) : FieldType::Unknown;
}

// Climbs from the given SELECT to the ones around it, as a correlated subquery sees outer columns;
// the nearest match wins. The climb stops at a source whose columns are unknown, because the name
// may be one of its columns and an outer column of the same name would give a wrong kind.
std::optional<FieldType> ColumnKinds::lookup(std::size_t select, const std::string& qualifier,
                                             const std::string& column) {
    for (std::size_t s = select; s != npos;) {
        Scope& sc = scope(s);
        bool named = false, unknown = false;
        for (Source& source : sc.sources) {
            if (!qualifier.empty() && !source.Named(qualifier))
                continue;
            named = true;
            if (auto kind = sourceColumn(source, column))
                return kind;
            // Read after sourceColumn, which may have just found that the schema lacks the table
            // and set the flag.
            unknown = unknown || source.unknown;
        }
        // The column belongs here, though its kind is not known.
        if ((!qualifier.empty() && named) || unknown)
            return std::nullopt;
        auto p = parent_.find(s);
        s = p == parent_.end() ? npos : p->second;
    }
    return std::nullopt;
}

// A plain table is asked through the schema's map, with no need for the column order. Without a
// schema, or for a table it does not have, the source is marked unknown, which makes lookup stop
// there; a column merely absent from a known table lets it go on.
std::optional<FieldType> ColumnKinds::sourceColumn(Source& source, const std::string& column) {
    if (source.unknown)
        return std::nullopt;
    if (!source.derived && !source.function) {
        const auto* cols = schema_ ? schema_->Columns(source.name) : nullptr;
        if (!cols) {
            source.unknown = true;
            return std::nullopt;
        }
        auto it = cols->find(column);
        if (it == cols->end())
            return std::nullopt;
        return it->second.type;
    }
    bool complete = false;
    const auto* cols = sourceColumns(source, complete);
    if (!cols)
        return std::nullopt;
    for (const ResultColumn& c : *cols) {
        if (c.name == column)
            return c.type;
    }
    return std::nullopt;
}

const std::vector<ResultColumn>* ColumnKinds::sourceColumns(Source& source, bool& complete) {
    if (!source.columnsDone) {
        // Set before the work because the work can come back here. In FROM (SELECT X FROM T) S, an
        // X that T lacks is searched in the outer query, whose source is S itself; it then finds
        // the still empty list and no match.
        source.columnsDone = true;
        source.complete = false;
        if (source.derived) {
            const Shape& q = shape(source.queryBegin, source.queryEnd);
            source.columns = q.columns;
            source.complete = q.complete;
            if (!source.renames.empty()) {
                // Names from WITH Q (A, B) replace the query's own by position. If the counts
                // differ, the pairing is in doubt and the list is marked incomplete.
                source.complete = source.complete && source.renames.size() == q.columns.size();
                for (std::size_t i = 0; i < source.columns.size() && i < source.renames.size(); ++i)
                    source.columns[i].name = source.renames[i];
            }
        } else if (source.function) {
            for (const TableColumn& c : source.function->columns)
                source.columns.push_back(
                    ResultColumn{c.name, FieldTypeFromDeclared(c.type).type, 0});
            source.complete = true;
        } else if (!source.unknown && schema_) {
            const auto* cols = schema_->Columns(source.name);
            const std::vector<std::string> order =
                cols ? schema_->ColumnOrder(source.name) : std::vector<std::string>{};
            for (const std::string& name : order) {
                auto it = cols->find(name);
                source.columns.push_back(ResultColumn{
                    name, it == cols->end() ? FieldType::Unknown : it->second.type, 0});
            }
            // The list can stand in for * only if the order names as many columns as the map
            // holds. A table known to the schema without an order still answers single columns
            // through sourceColumn.
            source.complete = cols && !order.empty() && order.size() == cols->size();
            source.unknown = !cols;
        }
    }
    complete = source.complete;
    return source.unknown ? nullptr : &source.columns;
}

// Reads the FROM of one SELECT into sources, once per SELECT. The Scope is held by pointer, so a
// reference given out stays valid when scopes for other SELECTs are added, which happens while
// lookup is walking the sources of this one.
ColumnKinds::Scope& ColumnKinds::scope(std::size_t select) {
    auto found = scopes_.find(select);
    if (found != scopes_.end())
        return *found->second;
    auto made = std::make_unique<Scope>();
    Scope& sc = *made;
    scopes_.emplace(select, std::move(made));
    // The FROM of this SELECT, at its level.
    const std::size_t end = FindAtLevel(t_, select + 1, t_.size(), [](const Token& t) {
        return IsCompound(t) || IsWord(t, "SELECT") || IsWord(t, "FROM");
    });
    const std::size_t from = end < t_.size() && IsWord(t_[end], "FROM") ? end : npos;
    if (from == npos)
        return sc;
    for (std::size_t k = from + 1; k < t_.size();) {
        const Token& t = t_[k];
        if (t.kind == TK::RParen || endsFrom(t))
            break;
        if (t.kind == TK::Comma || isJoinWord(t)) {
            sc.merged = sc.merged || IsWord(t, "NATURAL");
            ++k;
            continue;
        }
        if (IsWord(t, "ON") || IsWord(t, "USING")) {
            sc.merged = sc.merged || IsWord(t, "USING");
            // Up to the next source.
            int d = 0;
            // Skips the join condition or the USING list. The depth count keeps the comma in ON
            // F(A, B) = 1 from being taken for the start of a new source. A closing parenthesis
            // that brings d below zero ends the enclosing query and is left for the outer loop to
            // see.
            for (++k; k < t_.size(); ++k) {
                const Token& c = t_[k];
                if (c.kind == TK::LParen)
                    ++d;
                else if (c.kind == TK::RParen && --d < 0)
                    break;
                else if (d == 0 && (c.kind == TK::Comma || isJoinWord(c) || endsFrom(c)))
                    break;
            }
            continue;
        }
        Source source;
        if (t.kind == TK::LParen) {
            const std::size_t close = MatchParen(t_, k);
            if (startsQuery(t_, k + 1)) {
                source.derived = true;
                source.queryBegin = k + 1;
                source.queryEnd = close - 1;
            } else {
                source.unknown = true;  // a join in parentheses
            }
            k = close;
        } else if (IsIdent(t)) {
            source.name = IdentUpper(t);
            for (++k; k + 1 < t_.size() && t_[k].kind == TK::Dot && IsIdent(t_[k + 1]); k += 2) {
                source.name += '.';
                source.name += IdentUpper(t_[k + 1]);
            }
            std::string bare = source.name.substr(source.name.rfind('.') + 1);
            // The part after the first "__" is the table's bare name: S__T gives T, so a column
            // written T.A finds its source.
            const auto split = bare.find("__");
            source.bare = split == std::string::npos ? bare : bare.substr(split + 2);
            if (k < t_.size() && t_[k].kind == TK::LParen) {
                // A table function: SCHEMA__PKG__FN(arguments).
                std::string qualified;
                // The registry is asked with dots: S__P__F becomes S.P.F. The extra ++p steps over
                // the second underscore of a pair.
                for (std::size_t p = 0; p < source.name.size(); ++p) {
                    if (source.name.compare(p, 2, "__") == 0) {
                        qualified += '.';
                        ++p;
                    } else {
                        qualified += source.name[p];
                    }
                }
                source.function = RoutineRegistry::Instance().FindTableFunction(qualified);
                source.unknown = !source.function;
                k = MatchParen(t_, k);
            } else if (auto w = with_.find(source.name); w != with_.end()) {
                // A WITH name is tested before the schema is asked, so it hides a table of the
                // same name. source.name is kept, which lets Q.A find the source when no alias is
                // given.
                source.derived = true;
                source.queryBegin = w->second.begin;
                source.queryEnd = w->second.end;
                source.renames = w->second.renames;
            }
        } else {
            ++k;
            continue;
        }
        if (k < t_.size() && IsWord(t_[k], "AS"))
            ++k;
        // The word after a source is its alias unless it carries the statement on; without these
        // tests the WHERE in FROM T WHERE would become the name of T and the loop would run on
        // into the condition.
        if (k < t_.size() && IsIdent(t_[k]) && !IsClauseWord(t_[k]) && !isJoinWord(t_[k]) &&
            !endsFrom(t_[k]))
            source.alias = IdentUpper(t_[k++]);
        sc.sources.push_back(std::move(source));
    }
    return sc;
}

// Gives the result columns of the query in [b, e), member by member for UNION and its kin, and
// caches them by range. The entry is stored by pointer before it is filled, so out stays valid
// while nested calls add more shapes.
const ColumnKinds::Shape& ColumnKinds::shape(std::size_t b, std::size_t e) {
    auto found = shapes_.find({b, e});
    if (found != shapes_.end()) {
        // The query is reading itself, as in WITH Q AS (SELECT 1 AS N UNION ALL SELECT N + 1 FROM
        // Q). The second member gets the columns of the first, which are already in out, so N is
        // Float; the list is marked incomplete because it is not finished.
        if (found->second->busy)
            found->second->complete = false;
        return *found->second;
    }
    auto made = std::make_unique<Shape>();
    Shape& out = *made;
    shapes_.emplace(std::make_pair(b, e), std::move(made));
    out.busy = true;
    // WITH ...: the query after its named ones.
    std::size_t p = b;
    // The bodies of the named queries stand in parentheses, so the first SELECT at this level is
    // the main one.
    if (p < e && IsWord(t_[p], "WITH"))
        p = FindAtLevel(t_, p + 1, e, [](const Token& t) { return IsWord(t, "SELECT"); });
    bool first = true;
    std::vector<CommonKind> kinds;  // per column, over the members
    while (p < e) {
        Shape member;
        if (t_[p].kind == TK::LParen) {
            const std::size_t close = MatchParen(t_, p);
            const Shape& inner = shape(p + 1, close - 1);
            member.columns = inner.columns;
            member.complete = inner.complete;
            p = close;
        } else if (IsWord(t_[p], "SELECT")) {
            selectList(p, member);
            p = FindAtLevel(t_, p + 1, e, IsCompound);  // the end of this member
        } else {
            out.complete = false;
            break;
        }
        if (first) {
            // The result takes its column names and their number from the first member; later
            // members add to the kinds and can make the list incomplete by having another count.
            out.columns = std::move(member.columns);
            out.complete = member.complete;
            for (const ResultColumn& c : out.columns)
                kinds.emplace_back().Add(c.type);
            first = false;
        } else {
            // A later member may tell a kind the first one leaves open (a Null).
            out.complete =
                out.complete && member.complete && member.columns.size() == out.columns.size();
            kinds.resize(out.columns.size());
            // For SELECT NULL UNION SELECT DT the first member adds Unknown, which does not count,
            // and the second adds DateTime, so the column is a date. A text against a date gives
            // Unknown.
            for (std::size_t i = 0; i < out.columns.size() && i < member.columns.size(); ++i)
                kinds[i].Add(member.columns[i].type);
        }
        // Past UNION [ALL] / EXCEPT / INTERSECT to the next member.
        while (p < e && t_[p].kind != TK::LParen && !IsWord(t_[p], "SELECT")) {
            if (!IsCompound(t_[p]) && !IsWord(t_[p], "ALL") && !IsWord(t_[p], "DISTINCT")) {
                p = e;  // ORDER BY ... LIMIT ... after the last member
                break;
            }
            ++p;
        }
    }
    for (std::size_t i = 0; i < out.columns.size() && i < kinds.size(); ++i)
        out.columns[i].type = kinds[i].Kind();
    out.busy = false;
    return out;
}

// Takes no end index: the list stops at FROM, INTO, a compound word, ORDER or LIMIT at its own
// level, or at the parenthesis that closes the query. Commas inside calls lie deeper and do not
// split items.
void ColumnKinds::selectList(std::size_t select, Shape& out) {
    std::size_t b = select + 1;
    if (b < t_.size() && (IsWord(t_[b], "DISTINCT") || IsWord(t_[b], "ALL")))
        ++b;
    auto items = std::vector<std::pair<std::size_t, std::size_t>>{};
    int depth = 0;
    std::size_t start = b, k = b;
    for (; k < t_.size(); ++k) {
        const Token& t = t_[k];
        if (t.kind == TK::LParen) {
            ++depth;
        } else if (t.kind == TK::RParen) {
            if (--depth < 0)
                break;
        } else if (depth == 0 && (IsWord(t, "FROM") || IsWord(t, "INTO") || IsCompound(t) ||
                                  IsWord(t, "ORDER") || IsWord(t, "LIMIT"))) {
            break;
        } else if (depth == 0 && t.kind == TK::Comma) {
            items.push_back({start, k});
            start = k + 1;
        }
    }
    if (start < k)
        items.push_back({start, k});
    Scope* sc = nullptr;
    for (const auto& [ib, ie] : items) {
        // The length test tells * and Q.* from other items that may end in the same sign. COUNT(*)
        // does not come here, since its last token is the parenthesis.
        if (IsOp(t_[ie - 1], "*") &&
            (ie == ib + 1 || (ie == ib + 3 && t_[ib + 1].kind == TK::Dot))) {
            if (!sc)
                sc = &scope(select);
            const std::string qualifier = ie == ib + 1 ? std::string() : IdentUpper(t_[ib]);
            if (qualifier.empty() && sc->merged)
                out.complete = false;
            bool any = false;
            for (Source& source : sc->sources) {
                if (!qualifier.empty() && !source.Named(qualifier))
                    continue;
                any = true;
                bool complete = false;
                const auto* cols = sourceColumns(source, complete);
                if (!cols || !complete)
                    out.complete = false;
                if (cols)
                    out.columns.insert(out.columns.end(), cols->begin(), cols->end());
            }
            // A * that matched no source, as with a qualifier the FROM does not have, stands for
            // columns that cannot be listed.
            out.complete = out.complete && any;
            continue;
        }
        ResultColumn column;
        std::size_t exprEnd = ie;
        // ItemAlias moves exprEnd back so that the alias is not read as part of the expression.
        // Without an alias a plain column A or T.A lends its own name; other items stay unnamed,
        // and a search by name in a derived table will not find them.
        if (ItemAlias(t_, ib, ie, exprEnd)) {
            column.name = IdentUpper(t_[ie - 1]);
        } else if (IsIdent(t_[ib]) &&
                   (ie == ib + 1 ||
                    (ie == ib + 3 && t_[ib + 1].kind == TK::Dot && IsIdent(t_[ib + 2])))) {
            column.name = IdentUpper(t_[ie - 1]);
        }
        column.type = Expression(ib, exprEnd);
        // A placeholder that is the whole item passes its number on: ?12 gives slot 12. The text
        // after the question mark has to begin with a number, as std::stoi throws otherwise.
        if (exprEnd == ib + 1 && t_[ib].kind == TK::Param && t_[ib].text.size() > 1 &&
            t_[ib].text[0] == '?')
            column.slot = std::stoi(t_[ib].text.substr(1));
        out.columns.push_back(std::move(column));
    }
}

// An empty result means that the list of columns cannot be relied on, for example for * over a
// table the schema does not know. A list that is returned may still hold columns of Unknown kind,
// so callers have to allow for them.
std::optional<std::vector<ResultColumn>> ColumnKinds::Query(std::size_t b, std::size_t e) {
    const Shape& q = shape(b, e);
    if (!q.complete)
        return std::nullopt;
    return q.columns;
}

}  // namespace velta::db::dialect
