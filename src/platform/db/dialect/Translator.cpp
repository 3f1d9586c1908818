#include "platform/db/dialect/Translator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/db/FunctionKinds.h"
#include "platform/db/Routines.h"
#include "platform/db/Session.h"
#include "platform/db/dialect/ColumnKinds.h"
#include "platform/db/dialect/TokenSyntax.h"
#include "platform/db/engine/Dictionary.h"
#include "platform/db/engine/pg/PgFunctionForms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::dialect {

namespace {

using TK = TokenKind;

[[noreturn]] void unsupported(const std::string& what) {
    throw rtl::EDatabaseError("Unsupported Oracle construct: " + what);
}

// The rows of an INSERT ... <query> that come through a WITH query.
constexpr const char* kInsertRows = "\"VELTA$ROWS\"";

Token word(std::string upper, bool space = true) {
    Token t{TK::Word, upper, upper, space};
    return t;
}

Token punct(TK kind, std::string text, bool space = false) {
    Token t{kind, text, text, space};
    return t;
}

Token op(std::string text, bool space = true) {
    return punct(TK::Op, std::move(text), space);
}

Token stringLiteral(const std::string& value, bool space = true) {
    std::string text = "'";
    for (char c : value) {
        text += c;
        if (c == '\'')
            text += '\'';
    }
    text += "'";
    return punct(TK::String, text, space);
}

bool startsWithVelta(const Token& t) {
    return t.kind == TK::Word && t.upper.compare(0, 5, "VELTA") == 0;
}

// Oracle functions served by the engine's own implementations.
const std::unordered_map<std::string, std::string>& functionNames() {
    static const std::unordered_map<std::string, std::string> names = [] {
        std::unordered_map<std::string, std::string> m;
        for (const char* f : {"NVL",        "NVL2",     "DECODE",         "TRUNC", "ROUND",
                              "TO_CHAR",    "TO_DATE",  "TO_NUMBER",      "LPAD",  "RPAD",
                              "ADD_MONTHS", "LAST_DAY", "MONTHS_BETWEEN", "INSTR", "SUBSTR",
                              "LENGTH",     "UPPER",    "LOWER",          "TRIM",  "LTRIM",
                              "RTRIM",      "REPLACE",  "GREATEST",       "LEAST", "MOD",
                              "ABS",        "CEIL",     "FLOOR",          "SIGN",  "CHR",
                              "TRANSLATE",  "CONCAT",   "POWER",          "SQRT"})
            m.emplace(f, std::string("VELTA_") + f);
        return m;
    }();
    return names;
}

// Index of the LParen matching the RParen at `close`.
std::size_t matchParenBack(const std::vector<Token>& t, std::size_t close) {
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (t[i].kind == TK::RParen)
            ++depth;
        else if (t[i].kind == TK::LParen && --depth == 0)
            return i;
    }
    throw rtl::EDatabaseError("ORA-00907: missing left parenthesis");
}

// A table function's declared column type (Oracle's) as the server's.
std::string serverColumnType(const std::string& oracle) {
    const std::string upper = rtl::UpperCase(rtl::Trim(oracle));
    const std::size_t open = upper.find('(');
    const std::string base = rtl::Trim(upper.substr(0, open));
    const std::string size = open == std::string::npos ? "" : upper.substr(open);
    if (base == "VARCHAR2" || base == "NVARCHAR2" || base == "VARCHAR")
        return "VARCHAR" + size;
    if (base == "CHAR" || base == "NCHAR")
        return "CHAR" + size;
    if (base == "NUMBER" || base == "NUMERIC" || base == "DECIMAL" || base == "FLOAT" ||
        base == "INTEGER" || base == "INT" || base == "SMALLINT")
        return base == "FLOAT" ? "NUMERIC" : "NUMERIC" + size;
    if (base == "DATE")
        return "ORACLE.DATE";
    if (base.rfind("TIMESTAMP", 0) == 0)
        return "TIMESTAMP";
    if (base == "BLOB" || base == "RAW")
        return "BYTEA";
    return "TEXT";  // CLOB, LONG and the rest
}

// Puts `with` in place of the tokens [begin, end) of `o`, the tokens after
// them moved once.
void replaceTokens(std::vector<Token>& o, std::size_t begin, std::size_t end,
                   std::vector<Token>&& with) {
    const std::size_t common = std::min(end - begin, with.size());
    const auto at = o.begin() + static_cast<long>(begin + common);
    std::move(with.begin(), with.begin() + static_cast<long>(common),
              o.begin() + static_cast<long>(begin));
    if (with.size() > common)
        o.insert(at, std::make_move_iterator(with.begin() + static_cast<long>(common)),
                 std::make_move_iterator(with.end()));
    else
        o.erase(at, o.begin() + static_cast<long>(end));
}

struct TableRef {
    std::string engineName;
    std::string alias;  // upper; the bare name when none given
};

class Translator {
public:
    Translator(SchemaInfo* schema, const LocalScope* scope, Target target = Target::Sqlite)
        : schema_(schema), scope_(scope), pg_(target == Target::Postgres) {}

    Translation run(std::vector<Token> in) {
        in_ = std::move(in);
        classify();
        if (pg_ && (tr_.kind == StatementKind::CreateSequence ||
                    tr_.kind == StatementKind::DropSequence)) {
            serverSequence();
            return std::move(tr_);
        }
        if (tr_.kind == StatementKind::NoOp || tr_.kind == StatementKind::Block ||
            tr_.kind == StatementKind::SetRole || tr_.kind == StatementKind::Commit ||
            tr_.kind == StatementKind::Rollback || tr_.kind == StatementKind::CreateSequence ||
            tr_.kind == StatementKind::DropSequence)
            return std::move(tr_);
        if (tr_.kind == StatementKind::LockTable) {
            if (pg_)
                serverLock();
            else
                translateLock();
            return std::move(tr_);
        }
        tableFunctions();
        collectQualifiers();
        names();
        {
            const auto named = kinds();  // both passes read the same tokens
            inferCoercions(*named);
            columnHints(*named);
        }
        setTargets();
        if (pg_) {
            serverResultKinds();
            serverCompoundKinds();
        }
        if (!pg_) {
            lengthChecks();
            fixedWidthCollation();
        }
        rownum();
        dateTexts();
        concat();
        division();
        nullsOrder();
        if (pg_) {
            serverTypes();
            decodeAsCase();
            derivedTableNames();
            serverNames();
            temporaryInLists();
            rowidKeys();
            viewIfMissing();
            placeholderFallbackKinds();
        } else {
            scalarSubqueries();
        }
        tr_.sql = joinUpper(out_);
        return std::move(tr_);
    }

private:
    // A call written around the tokens [begin, end): `before` ahead of them,
    // `after` behind them.
    struct Wrap {
        std::size_t begin, end;
        std::vector<Token> before, after;
    };

    // --- statement kind -------------------------------------------------
    void classify() {
        // A trailing semicolon is accepted; another one means several statements.
        if (!in_.empty() && in_.front().kind == TK::Word &&
            (in_.front().upper == "BEGIN" || in_.front().upper == "DECLARE")) {
            tr_.kind = StatementKind::Block;
            tr_.blockTokens = in_;
            return;
        }
        while (!in_.empty() && in_.back().kind == TK::Semicolon)
            in_.pop_back();
        for (const auto& t : in_) {
            if (t.kind == TK::Semicolon)
                throw rtl::EDatabaseError(
                    "ORA-00911: invalid character ';' (one statement per text; use a BEGIN ... "
                    "END; block for several)");
        }
        if (in_.empty()) {
            tr_.kind = StatementKind::NoOp;
            return;
        }
        const Token& first = in_.front();
        if (first.kind == TK::LParen) {
            tr_.kind = StatementKind::Query;
            return;
        }
        if (first.kind != TK::Word)
            throw rtl::EDatabaseError("ORA-00900: invalid SQL statement");
        const std::string& k = first.upper;
        if (k == "SELECT" || k == "WITH")
            tr_.kind = StatementKind::Query;
        else if (k == "INSERT" || k == "DELETE")
            tr_.kind = StatementKind::Dml;
        else if (k == "UPDATE") {
            tr_.kind = StatementKind::Dml;
            if (in_.size() > 1 && IsWord(in_[1], "DUAL"))
                tr_.kind = StatementKind::NoOp;  // refresh of DUAL: nothing to do
        } else if (k == "TRUNCATE") {
            if (in_.size() < 3 || !IsWord(in_[1], "TABLE"))
                throw rtl::EDatabaseError("ORA-00900: invalid SQL statement");
            in_.erase(in_.begin(), in_.begin() + 2);
            in_.insert(in_.begin(), {word("DELETE", false), word("FROM")});
            tr_.kind = StatementKind::Dml;
        } else if (k == "SET") {
            if (in_.size() > 1 && IsWord(in_[1], "ROLE"))
                tr_.kind = StatementKind::SetRole;
            else
                unsupported("SET " + (in_.size() > 1 ? in_[1].upper : std::string()));
        } else if (k == "LOCK") {
            tr_.kind = StatementKind::LockTable;
        } else if (k == "COMMIT") {
            tr_.kind = StatementKind::Commit;
        } else if (k == "ROLLBACK") {
            if (in_.size() > 1 && IsWord(in_[1], "TO"))
                unsupported("ROLLBACK TO SAVEPOINT");
            tr_.kind = StatementKind::Rollback;
        } else if (k == "CREATE" || k == "DROP" || k == "ALTER") {
            if (in_.size() > 2 && IsWord(in_[1], "SEQUENCE")) {
                sequence(k == "CREATE");
                return;
            }
            if (k == "ALTER" && in_.size() > 1 && !IsWord(in_[1], "TABLE"))
                unsupported("ALTER " + in_[1].upper);
            tr_.kind = StatementKind::Ddl;
            if (k == "CREATE" && in_.size() > 4 && IsWord(in_[1], "GLOBAL") &&
                IsWord(in_[2], "TEMPORARY")) {
                temporaryTable();
            }
        } else if (k == "MERGE") {
            unsupported("MERGE");
        } else {
            unsupported("statement " + k);
        }
    }

    // CREATE GLOBAL TEMPORARY TABLE s.t (...) [ON COMMIT ... ROWS]: the
    // table is created as a plain one; the connection adds the shadows.
    void temporaryTable() {
        in_.erase(in_.begin() + 1, in_.begin() + 3);
        std::size_t open = 0;
        for (std::size_t i = 0; i < in_.size(); ++i) {
            if (in_[i].kind == TK::LParen) {
                open = i;
                break;
            }
        }
        if (!open)
            throw rtl::EDatabaseError("ORA-00906: missing left parenthesis");
        const std::size_t close = MatchParen(in_, open);
        if (pg_) {
            // The server keeps the definition in a table of that name; each
            // connection reads and writes a temporary copy of its own.
            tr_.temporaryDefinition = "PRESERVE";
            for (std::size_t k = close; k < in_.size(); ++k) {
                if (IsWord(in_[k], "DELETE"))
                    tr_.temporaryDefinition = "DELETE";
            }
        }
        in_.erase(in_.begin() + static_cast<long>(close), in_.end());  // ON COMMIT ... ROWS
        if (open == 5 && in_[3].kind == TK::Dot)
            tr_.temporaryTable = EngineName(IdentUpper(in_[2]), IdentUpper(in_[4]));
        else if (open == 3)
            tr_.temporaryTable = IdentUpper(in_[2]);
        else
            throw rtl::EDatabaseError("ORA-00903: invalid table name");
        if (!pg_)
            tr_.temporaryDefinition = joinUpper(slice(open, close));
    }

    std::vector<Token> slice(std::size_t b, std::size_t e) const {
        return std::vector<Token>(in_.begin() + static_cast<long>(b),
                                  in_.begin() + static_cast<long>(e));
    }

    void sequence(bool create) {
        tr_.kind = create ? StatementKind::CreateSequence : StatementKind::DropSequence;
        std::size_t i = 2;
        std::string name = IdentUpper(in_[i]);
        if (i + 2 < in_.size() && in_[i + 1].kind == TK::Dot) {
            name += "." + IdentUpper(in_[i + 2]);
            i += 2;
        }
        tr_.sequenceName = name;
        for (++i; i < in_.size(); ++i) {
            auto number = [&](std::size_t at) {
                double sign = 1;
                if (at < in_.size() && IsOp(in_[at], "-")) {
                    sign = -1;
                    ++at;
                }
                if (at >= in_.size() || in_[at].kind != TK::Number)
                    throw rtl::EDatabaseError("ORA-01722: invalid number in CREATE SEQUENCE");
                const double v = std::strtod(in_[at].text.c_str(), nullptr);
                if (!std::isfinite(v))
                    throw rtl::EDatabaseError("ORA-01426: numeric overflow in CREATE SEQUENCE");
                return sign * v;
            };
            if (IsWord(in_[i], "START") && i + 1 < in_.size() && IsWord(in_[i + 1], "WITH"))
                tr_.sequenceStart = number(i + 2);
            else if (IsWord(in_[i], "INCREMENT") && i + 1 < in_.size() && IsWord(in_[i + 1], "BY"))
                tr_.sequenceIncrement = number(i + 2);
        }
    }

    void translateLock() {
        // LOCK TABLE name [IN mode MODE] [NOWAIT]
        if (in_.size() < 3 || !IsWord(in_[1], "TABLE"))
            throw rtl::EDatabaseError("ORA-00900: invalid SQL statement");
        std::vector<Token> name;
        std::size_t i = 2;
        for (; i < in_.size() && !IsWord(in_[i], "IN") && !IsWord(in_[i], "NOWAIT"); ++i)
            name.push_back(in_[i]);
        for (std::size_t k = i; k < in_.size(); ++k)
            tr_.lockNoWait = tr_.lockNoWait || IsWord(in_[k], "NOWAIT");
        in_ = {word("DELETE", false), word("FROM")};
        in_.insert(in_.end(), name.begin(), name.end());
        in_.push_back(word("WHERE"));
        in_.push_back(punct(TK::Number, "0", true));
        names();
        tr_.takesWriteLock = true;
        tr_.sql = joinUpper(out_);
    }

    // --- TABLE(SCHEMA.PKG.FN(args)) ----------------------------------------
    // A pipelined table function read as a table becomes the engine's
    // table-valued function: SCHEMA__PKG__FN(args).
    void tableFunctions() {
        for (std::size_t i = 1; i + 3 < in_.size(); ++i) {
            if (!IsWord(in_[i], "TABLE") || in_[i + 1].kind != TK::LParen)
                continue;
            const Token& before = in_[i - 1];
            if (!IsWord(before, "FROM") && !IsWord(before, "JOIN") && before.kind != TK::Comma)
                continue;
            std::string qualified;
            std::size_t k = i + 2;
            while (k < in_.size() && IsIdent(in_[k])) {
                if (!qualified.empty())
                    qualified += '.';
                qualified += IdentUpper(in_[k]);
                if (k + 1 < in_.size() && in_[k + 1].kind == TK::Dot)
                    k += 2;
                else {
                    ++k;
                    break;
                }
            }
            if (qualified.empty() || k >= in_.size() || in_[k].kind != TK::LParen)
                unsupported("TABLE(...) over anything but a table function call");
            const std::size_t argsEnd = MatchParen(in_, k);
            if (argsEnd >= in_.size() || in_[argsEnd].kind != TK::RParen)
                throw rtl::EDatabaseError("ORA-00907: missing right parenthesis");
            const TableFunction* fn = RoutineRegistry::Instance().FindTableFunction(qualified);
            if (!fn)
                throw rtl::EDatabaseError("PLS-00201: identifier '" + qualified +
                                          "' must be declared (no table function of that name)");
            if (pg_) {
                serverTableFunction(i, k, argsEnd, qualified, *fn);
                continue;
            }
            std::vector<Token> call{word(RoutineFunctionName(qualified), in_[i].spaceBefore)};
            call.insert(call.end(), in_.begin() + static_cast<long>(k),
                        in_.begin() + static_cast<long>(argsEnd));
            in_.erase(in_.begin() + static_cast<long>(i),
                      in_.begin() + static_cast<long>(argsEnd) + 1);
            in_.insert(in_.begin() + static_cast<long>(i), call.begin(), call.end());
            if (std::find(tr_.tableFunctions.begin(), tr_.tableFunctions.end(), qualified) ==
                tr_.tableFunctions.end())
                tr_.tableFunctions.push_back(qualified);
        }
    }

    // On a server the rows are the client's (as a database function's
    // value, engine/pg/PgCalls.cpp): the stand-in VELTA_CALL_J answers them
    // as a JSON array of objects, which the server's JSON_TO_RECORDSET reads
    // as a table of the function's columns and types. The arguments may name
    // the tables before it, as on the file (a function in FROM sees them).
    void serverTableFunction(std::size_t i, std::size_t open, std::size_t argsEnd,
                             const std::string& qualified, const TableFunction& fn) {
        std::vector<Token> call{word("JSON_TO_RECORDSET", in_[i].spaceBefore),
                                punct(TK::LParen, "("),
                                word("PUBLIC", false),
                                punct(TK::Dot, "."),
                                word("VELTA_CALL_J", false),
                                punct(TK::LParen, "("),
                                stringLiteral(qualified, false),
                                punct(TK::Comma, ","),
                                word("JSON_BUILD_ARRAY", true)};
        call.insert(call.end(), in_.begin() + static_cast<long>(open),
                    in_.begin() + static_cast<long>(argsEnd));
        call.push_back(punct(TK::RParen, ")"));
        call.push_back(punct(TK::RParen, ")"));
        std::size_t after = argsEnd + 1;
        if (after < in_.size() && IsWord(in_[after], "AS"))
            ++after;
        if (after < in_.size() && IsIdent(in_[after]) && !IsClauseWord(in_[after])) {
            call.insert(call.end(), in_.begin() + static_cast<long>(argsEnd) + 1,
                        in_.begin() + static_cast<long>(after) + 1);
            ++after;
        } else {
            after = argsEnd + 1;
            call.push_back(word("AS"));
            call.push_back(punct(TK::QuotedIdent,
                                 "\"VELTA$T" + std::to_string(++serverTableFunctions_) + "\"",
                                 true));
        }
        // The column list passes every later step as one token.
        std::string columns = "(";
        for (const TableColumn& c : fn.columns)
            columns += (columns.size() > 1 ? ", \"" : "\"") + rtl::LowerCase(c.name) + "\" " +
                       serverColumnType(c.type);
        call.push_back(punct(TK::QuotedIdent, columns + ")", false));
        in_.erase(in_.begin() + static_cast<long>(i), in_.begin() + static_cast<long>(after));
        in_.insert(in_.begin() + static_cast<long>(i), call.begin(), call.end());
        if (std::find(tr_.routines.begin(), tr_.routines.end(), qualified) == tr_.routines.end())
            tr_.routines.push_back(qualified);
    }

    // --- names ----------------------------------------------------------
    void collectQualifiers() {
        for (std::size_t i = 0; i + 1 < in_.size(); ++i) {
            if (IsIdent(in_[i]) && in_[i + 1].kind == TK::Dot)
                qualifiers_.insert(IdentUpper(in_[i]));
        }
    }

    int slotFor(Slot::Source source, const std::string& name) {
        for (std::size_t i = 0; i < tr_.slots.size(); ++i) {
            const Slot& s = tr_.slots[i];
            if (s.source == source &&
                (source == Slot::Source::Local ? s.name == name : rtl::SameText(s.name, name)))
                return static_cast<int>(i) + 1;
        }
        tr_.slots.push_back(Slot{source, name, Coercion::None});
        return static_cast<int>(tr_.slots.size());
    }

    void emitPlaceholder(Slot::Source source, const std::string& name, bool space) {
        const int n = slotFor(source, name);
        out_.push_back(punct(TK::Param, "?" + std::to_string(n), space));
    }

    const Token* prevOut() const { return out_.empty() ? nullptr : &out_.back(); }

    bool tableContext() const {
        const Token* p = prevOut();
        if (!p)
            return false;
        return p->kind == TK::Comma || IsWord(*p, "FROM") || IsWord(*p, "JOIN") ||
               IsWord(*p, "INTO") || IsWord(*p, "UPDATE") || IsWord(*p, "TABLE");
    }

    void emitTable(const std::string& engineName, const std::string& bare, bool master,
                   std::size_t next, bool space) {
        // The target of UPDATE, DELETE and INSERT takes its alias only after AS.
        const Token* before = prevOut();
        const bool target =
            before && (IsWord(*before, "UPDATE") || IsWord(*before, "INTO") ||
                       (IsWord(*before, "FROM") && out_.size() == 2 && IsWord(out_[0], "DELETE")));
        if (master) {
            out_.push_back(word("MASTER", space));
            out_.push_back(punct(TK::Dot, "."));
            out_.push_back(word(engineName, false));
            tr_.usesMaster = true;
        } else {
            out_.push_back(word(engineName, space));
        }
        std::string alias = bare;
        const bool hasAlias =
            next < in_.size() &&
            ((IsIdent(in_[next]) && !IsClauseWord(in_[next])) || IsWord(in_[next], "AS"));
        if (hasAlias) {
            if (target && !IsWord(in_[next], "AS"))
                out_.push_back(word("AS"));
            std::size_t a = IsWord(in_[next], "AS") ? next + 1 : next;
            if (a < in_.size() && IsIdent(in_[a]))
                alias = IdentUpper(in_[a]);
        } else if (qualifiers_.count(bare) && aliasAllowedForLast()) {
            out_.push_back(word("AS"));
            out_.push_back(word(bare));
        }
        tables_.push_back(TableRef{(master ? "MASTER." : "") + engineName, alias});
    }

    // A table of the master database on a server: the same table of the
    // local schema MASTER_<schema>, which holds the master's tables of
    // <schema> (foreign tables through its link, engine/pg/PgMaster.cpp).
    void serverMasterTable(const std::string& schema, const std::string& table, std::size_t next,
                           bool space) {
        const std::string engineName = EngineName("MASTER_" + schema, table);
        serverTables_.insert(engineName);
        emitTable(engineName, table, false, next, space);
        tr_.usesMaster = true;
        if (std::find(tr_.masterSchemas.begin(), tr_.masterSchemas.end(), schema) ==
            tr_.masterSchemas.end())
            tr_.masterSchemas.push_back(schema);
    }

    bool aliasAllowedForLast() const {
        // The token before the table name decides.
        const std::size_t n = out_.size();
        std::size_t before = n >= 1 ? n - 1 : 0;
        if (n >= 3 && out_[n - 2].kind == TK::Dot)
            before = n - 3;
        if (before == 0)
            return false;
        const Token& p = out_[before - 1];
        if (IsWord(p, "TABLE") || IsWord(p, "REFERENCES") || IsWord(p, "VIEW") ||
            IsWord(p, "INDEX") || IsWord(p, "TRIGGER"))
            return false;
        if (tr_.kind == StatementKind::Ddl && IsWord(p, "ON"))
            return false;
        return true;
    }

    // Oracle names an unaliased select item after its text (upper case,
    // without blanks): SYSDATE, NVL(X,0), NEXTVAL. The engine would name it
    // after the translated text, so such items get that name as an alias.
    void planAliases() {
        if (tr_.kind != StatementKind::Query || in_.empty() || !IsWord(in_[0], "SELECT"))
            return;
        std::size_t start = 1;
        if (start < in_.size() && (IsWord(in_[start], "DISTINCT") || IsWord(in_[start], "UNIQUE") ||
                                   IsWord(in_[start], "ALL")))
            ++start;
        int depth = 0;
        for (std::size_t i = start; i < in_.size(); ++i) {
            const Token& t = in_[i];
            if (t.kind == TK::LParen)
                ++depth;
            else if (t.kind == TK::RParen)
                --depth;
            if (depth != 0 || (t.kind != TK::Comma && !IsWord(t, "FROM")))
                continue;
            if (auto name = oracleName(start, i))
                aliasBefore_[i] = *name;
            start = i + 1;
            if (IsWord(t, "FROM"))
                break;
        }
    }

    std::optional<std::string> oracleName(std::size_t b, std::size_t e) const {
        if (b >= e)
            return std::nullopt;
        const Token& last = in_[e - 1];
        if (e - b >= 2 && IsIdent(last) && !IsClauseWord(last)) {
            const Token& before = in_[e - 2];
            if (IsWord(before, "AS") || before.kind == TK::RParen || IsIdent(before) ||
                before.kind == TK::String || before.kind == TK::Number || before.kind == TK::Param)
                return std::nullopt;  // aliased already
        }
        if (IsOp(last, "*"))
            return std::nullopt;
        bool chainOnly = true;
        for (std::size_t k = b; k < e; ++k) {
            const bool part = (k - b) % 2 == 0 ? IsIdent(in_[k]) : in_[k].kind == TK::Dot;
            if (!part)
                chainOnly = false;
        }
        if (chainOnly && (e - b) % 2 == 1) {
            const std::string lastPart = IdentUpper(last);
            std::string qualified;
            for (std::size_t k = b; k < e; k += 2)
                qualified += (qualified.empty() ? "" : ".") + IdentUpper(in_[k]);
            if (lastPart == "NEXTVAL" || lastPart == "CURRVAL")
                return lastPart;
            if (e - b == 1 &&
                (lastPart == "SYSDATE" || lastPart == "USER" || lastPart == "UID" ||
                 lastPart == "ROWNUM" || lastPart == "CURRENT_DATE" || lastPart == "SYSTIMESTAMP" ||
                 lastPart == "CURRENT_TIMESTAMP" || lastPart == "SESSIONTIMEZONE"))
                return lastPart;
            if (!RoutineRegistry::Instance().Find(qualified))
                return std::nullopt;  // a column: the engine names it alike
        }
        std::string name;
        for (std::size_t k = b; k < e; ++k)
            name += rtl::UpperCase(in_[k].kind == TK::Param ? ":" + in_[k].text : in_[k].text);
        return name.substr(0, 30);
    }

    void emitAlias(const std::string& name) {
        std::string quoted = "\"";
        for (char c : name)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        out_.push_back(word("AS"));
        out_.push_back(punct(TK::QuotedIdent, quoted, true));
    }

    void names() {
        int& depth = namesDepth_;
        depth = 0;
        bool returning = false;
        planAliases();
        out_.reserve(in_.size() + in_.size() / 4);
        for (std::size_t i = 0; i < in_.size(); ++i) {
            const Token& t = in_[i];
            if (auto alias = aliasBefore_.find(i); alias != aliasBefore_.end())
                emitAlias(alias->second);
            if (t.kind == TK::LParen)
                ++depth;
            bool closesCall = false;
            if (t.kind == TK::RParen) {
                closesCall = !callCloses_.empty() && callCloses_.back() == depth;
                if (closesCall)
                    callCloses_.pop_back();
                --depth;
            }
            if (closesCall) {
                // The arguments of a database function called on the server.
                out_.push_back(t);
                out_.push_back(punct(TK::RParen, ")"));
                continue;
            }
            if (t.kind == TK::LParen && i + 2 < in_.size() && IsOp(in_[i + 1], "+") &&
                in_[i + 2].kind == TK::RParen)
                unsupported("(+) outer join; write it as a standard LEFT JOIN");
            if (t.kind == TK::Param) {
                emitPlaceholder(Slot::Source::Param, t.text, t.spaceBefore);
                continue;
            }
            if (t.kind == TK::String && t.text == "''") {
                out_.push_back(word("NULL", t.spaceBefore));  // '' is Null
                continue;
            }
            if (IsOp(t, "@"))
                unsupported("database link");
            if (IsWord(t, "RETURNING") && depth == 0 && tr_.kind == StatementKind::Dml) {
                returning = true;
            }
            if (IsWord(t, "INTO") && depth == 0 && returning) {
                returningTargets(i + 1);
                return;
            }
            if (IsWord(t, "DELETE") && i == 0 &&
                (i + 1 >= in_.size() || !IsWord(in_[i + 1], "FROM"))) {
                out_.push_back(t);
                out_.push_back(word("FROM"));
                continue;
            }
            if (IsWord(t, "FOR") && i + 1 < in_.size() && IsWord(in_[i + 1], "UPDATE") &&
                tr_.kind == StatementKind::Query) {
                tr_.takesWriteLock = true;
                for (std::size_t k = i; k < in_.size(); ++k)
                    tr_.lockNoWait = tr_.lockNoWait || IsWord(in_[k], "NOWAIT");
                if (pg_)
                    serverForUpdate(i);
                break;  // FOR UPDATE [OF ...] [NOWAIT] ends the statement
            }
            if (IsWord(t, "CONNECT") || IsWord(t, "PRIOR") || IsWord(t, "PIVOT") ||
                IsWord(t, "UNPIVOT")) {
                if (t.upper != "CONNECT" || (i + 1 < in_.size() && IsWord(in_[i + 1], "BY")))
                    unsupported(IsWord(t, "CONNECT") ? "CONNECT BY" : t.upper);
            }
            if (IsWord(t, "START") && i + 1 < in_.size() && IsWord(in_[i + 1], "WITH") &&
                tr_.kind == StatementKind::Query)
                unsupported("START WITH");
            if (IsIdent(t) && (out_.empty() || out_.back().kind != TK::Dot)) {
                i = chain(i) - 1;
                continue;
            }
            out_.push_back(t);
        }
    }

    // A database function called inside SQL on a PostgreSQL server: the
    // server's stand-in of its kind (VELTA_CALL_N, _T, _D) with the
    // function's name and its arguments as a JSON array; the stand-in asks
    // the client for the values it lacks (engine/pg/PgCalls.cpp).
    void serverCall(const std::string& qualified, bool space, bool nextParen) {
        if (std::find(tr_.routines.begin(), tr_.routines.end(), qualified) == tr_.routines.end())
            tr_.routines.push_back(qualified);
        // One the server computes itself (engine/pg/PgFunctionForms.h).
        const engine::pg::ServerFunction* own =
            nextParen ? engine::pg::ServerFunctionOf(qualified) : nullptr;
        out_.push_back(word("PUBLIC", space));
        out_.push_back(punct(TK::Dot, "."));
        if (own && !own->argumentArray) {
            out_.push_back(word(own->name, false));  // its arguments as they stand
            return;
        }
        if (own) {
            out_.push_back(word(own->name, false));
            out_.push_back(punct(TK::LParen, "("));
            out_.push_back(word("JSON_BUILD_ARRAY", false));
        } else {
            const FieldType kind = FunctionKind(qualified);
            out_.push_back(word(kind == FieldType::String || kind == FieldType::Memo
                                    ? "VELTA_CALL_T"
                                : kind == FieldType::DateTime ? "VELTA_CALL_D"
                                                              : "VELTA_CALL_N",
                                false));
            out_.push_back(punct(TK::LParen, "("));
            out_.push_back(stringLiteral(qualified, false));
            out_.push_back(punct(TK::Comma, ","));
            out_.push_back(word("JSON_BUILD_ARRAY", true));
        }
        if (nextParen) {
            callCloses_.push_back(namesDepth_ + 1);  // closed after the arguments
        } else {
            out_.push_back(punct(TK::LParen, "("));
            out_.push_back(punct(TK::RParen, ")"));
            out_.push_back(punct(TK::RParen, ")"));
        }
    }

    void returningTargets(std::size_t i) {
        for (; i < in_.size(); ++i) {
            const Token& t = in_[i];
            if (t.kind == TK::Comma)
                continue;
            if (t.kind == TK::Param) {
                tr_.returningInto.push_back(Slot{Slot::Source::Param, t.text, Coercion::None});
            } else if (t.kind == TK::Word && scope_ && scope_->IsVariable(t.upper)) {
                tr_.returningInto.push_back(Slot{Slot::Source::Local, t.upper, Coercion::None});
            } else {
                throw rtl::EDatabaseError("ORA-00905: RETURNING ... INTO expects parameters");
            }
        }
    }

    // Handles the identifier chain starting at `i`; returns the index after it.
    std::size_t chain(std::size_t i) {
        // The chain's names are in_[i], in_[i + 2], ... with a dot between.
        std::size_t count = 1;
        std::size_t j = i + 1;
        while (j + 1 < in_.size() && in_[j].kind == TK::Dot &&
               (IsIdent(in_[j + 1]) || IsOp(in_[j + 1], "*"))) {
            ++count;
            j += 2;
        }
        auto part = [&](std::size_t n) -> const Token& { return in_[i + 2 * n]; };
        bool master = false;
        if (j + 1 < in_.size() && IsOp(in_[j], "@") && in_[j + 1].kind == TK::Word) {
            if (in_[j + 1].upper != "MASTER")
                unsupported("database link @" + in_[j + 1].upper);
            master = true;
            j += 2;
        }
        const bool space = in_[i].spaceBefore;
        const bool nextParen = j < in_.size() && in_[j].kind == TK::LParen;

        if (count >= 2 && startsWithVelta(part(0))) {
            std::string qualified;
            for (std::size_t n = 0; n < count; ++n) {
                if (n)
                    qualified += '.';
                qualified += IdentUpper(part(n));
            }
            const std::string last = IdentUpper(part(count - 1));
            if (count == 3 && (last == "NEXTVAL" || last == "CURRVAL")) {
                // On a server the master's sequence is read through its link
                // (PUBLIC.VELTA_MASTER_NEXTVAL, engine/pg/PgMaster.cpp).
                if (pg_ && master) {
                    out_.push_back(word("VELTA_MASTER_" + last, space));
                    out_.push_back(punct(TK::LParen, "("));
                    out_.push_back(
                        stringLiteral(IdentUpper(part(0)) + "." + IdentUpper(part(1)), false));
                    out_.push_back(punct(TK::RParen, ")"));
                    tr_.usesMaster = true;
                    return j;
                }
                out_.push_back(word(pg_                 ? last
                                    : last == "NEXTVAL" ? "VELTA_NEXTVAL"
                                                        : "VELTA_CURRVAL",
                                    space));
                out_.push_back(punct(TK::LParen, "("));
                out_.push_back(
                    stringLiteral(IdentUpper(part(0)) + "." + IdentUpper(part(1)), false));
                if (master) {
                    out_.push_back(punct(TK::Comma, ","));
                    out_.push_back(stringLiteral("MASTER"));
                    tr_.usesMaster = true;
                }
                out_.push_back(punct(TK::RParen, ")"));
                return j;
            }
            const Routine* routine = RoutineRegistry::Instance().Find(qualified);
            const bool looksLikePackage =
                count == 3 && IdentUpper(part(1)).compare(0, 4, "PKG_") == 0;
            // A table name followed by a column list is no call (ON: the
            // table of CREATE INDEX; in a join, ON is followed by a condition).
            const Token* p = prevOut();
            const bool tableName =
                count == 2 && p &&
                (IsWord(*p, "TABLE") || IsWord(*p, "INTO") ||
                 (IsWord(*p, "ON") && tr_.kind == StatementKind::Ddl) || IsWord(*p, "EXISTS") ||
                 IsWord(*p, "REFERENCES") || IsWord(*p, "VIEW"));
            if (!tableName && (routine || nextParen || looksLikePackage)) {
                if (!routine)
                    throw rtl::EDatabaseError("PLS-00201: identifier '" + qualified +
                                              "' must be declared");
                if (!routine->isFunction)
                    throw rtl::EDatabaseError("ORA-00904: " + qualified +
                                              ": a procedure cannot be called inside SQL");
                if (pg_) {
                    serverCall(qualified, space, nextParen);
                    return j;
                }
                out_.push_back(word(RoutineFunctionName(qualified), space));
                if (!nextParen) {
                    out_.push_back(punct(TK::LParen, "("));
                    out_.push_back(punct(TK::RParen, ")"));
                }
                if (std::find(tr_.routines.begin(), tr_.routines.end(), qualified) ==
                    tr_.routines.end())
                    tr_.routines.push_back(qualified);
                return j;
            }
            if (count == 2) {
                if (pg_ && master) {
                    serverMasterTable(IdentUpper(part(0)), IdentUpper(part(1)), j, space);
                    return j;
                }
                const std::string engineName = EngineName(IdentUpper(part(0)), IdentUpper(part(1)));
                if (pg_)
                    serverTables_.insert(engineName);
                emitTable(engineName, IdentUpper(part(1)), master, j, space);
                return j;
            }
            if (count == 3 && !master) {
                out_.push_back(word(IdentUpper(part(1)), space));
                out_.push_back(punct(TK::Dot, "."));
                out_.push_back(part(2).kind == TK::Word ? word(part(2).upper, false) : part(2));
                return j;
            }
            unsupported("name " + qualified);
        }

        if (count == 1) {
            const Token& t = part(0);
            if (pg_ && master) {
                serverMasterTable("PUBLIC", t.upper, j, space);
                return j;
            }
            if (master) {
                emitTable(t.upper, t.upper, true, j, space);
                return j;
            }
            if (t.kind == TK::Word) {
                if (pg_ && !nextParen && t.upper == "ROWID" &&
                    !(scope_ && scope_->IsVariable(t.upper))) {
                    serverRowid(nullptr, j, space);
                    return j;
                }
                if (scope_ && !nextParen && scope_->IsVariable(t.upper)) {
                    emitPlaceholder(Slot::Source::Local, t.upper, space);
                    return j;
                }
                if (single(t, j, nextParen, space))
                    return j;
            }
            out_.push_back(t);
            return j;
        }
        if (master)
            unsupported("@MASTER on a column");
        if (pg_ && count == 2 && !nextParen && IsWord(part(1), "ROWID")) {
            serverRowid(&part(0), j, space);
            return j;
        }
        if (count == 2 && scope_ && part(0).kind == TK::Word && scope_->IsRecord(part(0).upper)) {
            emitPlaceholder(Slot::Source::Local, part(0).upper + "." + IdentUpper(part(1)), space);
            return j;
        }
        out_.push_back(part(0));
        for (std::size_t p = 1; p < count; ++p) {
            out_.push_back(punct(TK::Dot, "."));
            out_.push_back(part(p));
            out_.back().spaceBefore = false;
        }
        return j;
    }

    // ROWID on a server: the row's place in its table (CTID), which names
    // the row until it is next written, as Oracle's ROWID names it until
    // the row moves; a select item keeps the name ROWID.
    void serverRowid(const Token* qualifier, std::size_t next, bool space) {
        if (qualifier) {
            out_.push_back(*qualifier);
            out_.back().spaceBefore = space;
            out_.push_back(punct(TK::Dot, "."));
        }
        out_.push_back(word("CTID", !qualifier && space));
        const bool itemEnds =
            next >= in_.size() || in_[next].kind == TK::Comma || IsWord(in_[next], "FROM");
        if (itemEnds && clauseBefore(out_.size(), false) == "SELECT") {
            out_.push_back(word("AS"));
            out_.push_back(word("ROWID"));
        }
    }

    // Single words with a meaning of their own; true when handled.
    bool single(const Token& t, std::size_t next, bool nextParen, bool space) {
        const std::string& u = t.upper;
        const std::string_view uv = u;  // compared with literals: lengths first
        auto call0 = [&](const char* fn) {
            out_.push_back(word(fn, space));
            out_.push_back(punct(TK::LParen, "("));
            out_.push_back(punct(TK::RParen, ")"));
        };
        if (pg_ && serverWord(u, nextParen, space))
            return true;
        if (!nextParen) {
            if (uv == "SYSDATE" || uv == "CURRENT_DATE") {
                call0("VELTA_SYSDATE");
                return true;
            }
            if (uv == "SYSTIMESTAMP" || uv == "CURRENT_TIMESTAMP") {
                call0("VELTA_SYSTIMESTAMP");
                return true;
            }
            if (uv == "SESSIONTIMEZONE") {
                call0("VELTA_SESSIONTIMEZONE");
                return true;
            }
            if (uv == "USER") {
                call0("VELTA_USER");
                return true;
            }
            if (uv == "UID") {
                call0("VELTA_UID");
                return true;
            }
            if (uv == "MINUS") {
                out_.push_back(word("EXCEPT", space));
                return true;
            }
            if (uv == "UNIQUE" && prevOut() && IsWord(*prevOut(), "SELECT")) {
                out_.push_back(word("DISTINCT", space));
                return true;
            }
            if (uv == "DUAL" && tableContext() && prevOut() && !IsWord(*prevOut(), "INTO") &&
                !IsWord(*prevOut(), "UPDATE") && !IsWord(*prevOut(), "TABLE")) {
                out_.push_back(punct(TK::LParen, "(", space));
                out_.push_back(word("SELECT", false));
                out_.push_back(stringLiteral("X"));
                out_.push_back(word("AS"));
                out_.push_back(word("DUMMY"));
                out_.push_back(punct(TK::RParen, ")"));
                const bool hasAlias =
                    next < in_.size() && IsIdent(in_[next]) && !IsClauseWord(in_[next]);
                if (!hasAlias)
                    out_.push_back(word("DUAL"));
                tables_.push_back(TableRef{"", "DUAL"});
                return true;
            }
            if ((uv == "ALL_TAB_COLUMNS" || uv == "USER_TAB_COLUMNS") && tableContext() &&
                tr_.kind == StatementKind::Query) {
                // The data dictionary: every column of the schema's tables.
                const std::string fn = engine::kTabColumnsFunction;
                if (pg_) {
                    out_.push_back(word("PUBLIC", space));
                    out_.push_back(punct(TK::Dot, "."));
                    out_.push_back(word("VELTA_TAB_COLUMNS", false));
                } else {
                    out_.push_back(word(RoutineFunctionName(fn), space));
                }
                const bool hasAlias =
                    next < in_.size() && IsIdent(in_[next]) && !IsClauseWord(in_[next]);
                if (!hasAlias) {
                    out_.push_back(word("AS"));
                    out_.push_back(word(u));
                }
                if (!pg_ && std::find(tr_.tableFunctions.begin(), tr_.tableFunctions.end(), fn) ==
                                tr_.tableFunctions.end())
                    tr_.tableFunctions.push_back(fn);
                return true;
            }
            if (tableContext() && !IsWord(*prevOut(), "INTO") && schema_ &&
                tr_.kind != StatementKind::Ddl) {
                // An unqualified table: remember it for the column kinds.
                if (schema_->Columns(u)) {
                    out_.push_back(word(u, space));
                    std::string alias = u;
                    if (next < in_.size() && IsIdent(in_[next]) && !IsClauseWord(in_[next]))
                        alias = IdentUpper(in_[next]);
                    tables_.push_back(TableRef{u, alias});
                    return true;
                }
            }
            return false;
        }
        if (pg_)
            return false;  // the server's own functions (and orafce's) keep Oracle's names
        if (uv == "TRIM") {
            trim(next, space);
            return true;
        }
        auto it = functionNames().find(u);
        if (it != functionNames().end()) {
            out_.push_back(word(it->second, space));
            return true;
        }
        return false;
    }

    // TRIM([LEADING|TRAILING|BOTH] [set] FROM text) -> the engine's trims.
    void trim(std::size_t open, bool space) {
        const std::size_t close = MatchParen(in_, open) - 1;
        std::size_t from = 0;
        int depth = 0;
        for (std::size_t k = open + 1; k < close; ++k) {
            if (in_[k].kind == TK::LParen)
                ++depth;
            else if (in_[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && IsWord(in_[k], "FROM")) {
                from = k;
                break;
            }
        }
        if (!from) {
            out_.push_back(word("VELTA_TRIM", space));
            return;
        }
        std::size_t k = open + 1;
        std::string fn = "VELTA_TRIM";
        if (IsWord(in_[k], "LEADING")) {
            fn = "VELTA_LTRIM";
            ++k;
        } else if (IsWord(in_[k], "TRAILING")) {
            fn = "VELTA_RTRIM";
            ++k;
        } else if (IsWord(in_[k], "BOTH")) {
            ++k;
        }
        std::vector<Token> set(in_.begin() + static_cast<long>(k),
                               in_.begin() + static_cast<long>(from));
        std::vector<Token> text(in_.begin() + static_cast<long>(from) + 1,
                                in_.begin() + static_cast<long>(close));
        // Rewrite the input in place: fn(text, set) and let the main loop go on.
        std::vector<Token> rewritten{punct(TK::LParen, "(")};
        rewritten.insert(rewritten.end(), text.begin(), text.end());
        if (!set.empty()) {
            rewritten.push_back(punct(TK::Comma, ","));
            rewritten.insert(rewritten.end(), set.begin(), set.end());
        }
        rewritten.push_back(punct(TK::RParen, ")"));
        in_.erase(in_.begin() + static_cast<long>(open),
                  in_.begin() + static_cast<long>(close) + 1);
        in_.insert(in_.begin() + static_cast<long>(open), rewritten.begin(), rewritten.end());
        // Later select items moved with the rewrite.
        const long delta =
            static_cast<long>(rewritten.size()) - static_cast<long>(close + 1 - open);
        std::map<std::size_t, std::string> moved;
        for (auto& [at, name] : aliasBefore_)
            moved[at > close ? static_cast<std::size_t>(static_cast<long>(at) + delta) : at] = name;
        aliasBefore_ = std::move(moved);
        out_.push_back(word(fn, space));
    }

    // --- parameter kinds ------------------------------------------------
    const std::map<std::string, DeclaredType>* columnsOf(const std::string& engineName) {
        if (!schema_ || engineName.empty())
            return nullptr;
        return schema_->Columns(engineName);
    }

    FieldType columnType(const std::string& qualifier, const std::string& column) {
        for (const auto& t : tables_) {
            if (!qualifier.empty() && t.alias != qualifier)
                continue;
            if (const auto* cols = columnsOf(t.engineName)) {
                auto it = cols->find(column);
                if (it != cols->end())
                    return it->second.type;
            }
            if (!qualifier.empty())
                break;
        }
        return FieldType::Unknown;
    }

    static Coercion coercionOf(FieldType type) {
        if (type == FieldType::Float)
            return Coercion::Number;
        if (type == FieldType::DateTime)
            return Coercion::Date;
        return Coercion::None;
    }

    void setCoercion(const Token& placeholder, FieldType type) {
        setCoercion(placeholder, coercionOf(type));
    }
    void setCoercion(const Token& placeholder, Coercion coercion) {
        if (placeholder.kind != TK::Param || placeholder.text.empty() || placeholder.text[0] != '?')
            return;
        const std::size_t n = static_cast<std::size_t>(std::stoi(placeholder.text.substr(1)));
        if (n == 0 || n > tr_.slots.size())
            return;
        Slot& s = tr_.slots[n - 1];
        if (s.coercion == Coercion::None)
            s.coercion = coercion;
    }

    // Column reference ending at `end` (exclusive) or starting at `begin`.
    bool columnAt(std::size_t begin, std::size_t& end, std::string& qualifier,
                  std::string& column) {
        const auto& o = out_;
        if (begin >= o.size() || !IsIdent(o[begin]))
            return false;
        if (begin + 2 < o.size() && o[begin + 1].kind == TK::Dot && IsIdent(o[begin + 2])) {
            qualifier = IdentUpper(o[begin]);
            column = IdentUpper(o[begin + 2]);
            end = begin + 3;
            return true;
        }
        qualifier.clear();
        column = IdentUpper(o[begin]);
        end = begin + 1;
        return true;
    }

    static bool isComparison(const Token& t) {
        return t.kind == TK::Op &&
               (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "<" ||
                t.text == ">" || t.text == "<=" || t.text == ">=");
    }

    void inferCoercions(ColumnKinds& scoped) {
        if (tr_.slots.empty() || tables_.empty())
            return;
        auto& o = out_;
        // col <op> ?n and ?n <op> col
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (!isComparison(o[i]))
                continue;
            if (i + 1 < o.size() && o[i + 1].kind == TK::Param && i >= 1 && IsIdent(o[i - 1])) {
                std::size_t start = i - 1;
                if (i >= 3 && o[i - 2].kind == TK::Dot && IsIdent(o[i - 3]))
                    start = i - 3;
                std::size_t end;
                std::string q, c;
                if (columnAt(start, end, q, c) && end == i)
                    setCoercion(o[i + 1], scoped.Column(start, q, c));
            }
            if (i >= 1 && o[i - 1].kind == TK::Param) {
                std::size_t end;
                std::string q, c;
                if (columnAt(i + 1, end, q, c) && (end >= o.size() || o[end].kind != TK::LParen))
                    setCoercion(o[i - 1], scoped.Column(i + 1, q, c));
            }
        }
        // col BETWEEN ?a AND ?b, col IN (?a, ?b)
        for (std::size_t i = 1; i + 1 < o.size(); ++i) {
            if (!IsWord(o[i], "BETWEEN") && !IsWord(o[i], "IN"))
                continue;
            std::size_t start = i - 1;
            if (start >= 2 && o[start - 1].kind == TK::Dot)
                start -= 2;
            std::size_t end;
            std::string q, c;
            if (!columnAt(start, end, q, c) || end != i)
                continue;
            const FieldType type = scoped.Column(start, q, c);
            if (IsWord(o[i], "BETWEEN")) {
                if (o[i + 1].kind == TK::Param)
                    setCoercion(o[i + 1], type);
                if (i + 3 < o.size() && IsWord(o[i + 2], "AND") && o[i + 3].kind == TK::Param)
                    setCoercion(o[i + 3], type);
            } else if (o[i + 1].kind == TK::LParen) {
                for (std::size_t k = i + 2; k < o.size() && o[k].kind != TK::RParen; ++k) {
                    if (o[k].kind == TK::Param)
                        setCoercion(o[k], type);
                    else if (o[k].kind != TK::Comma)
                        break;
                }
            }
        }
        if (o.empty() || o[0].kind != TK::Word)
            return;
        if (o[0].upper == "INSERT")
            insertCoercions();
        if (o[0].upper == "UPDATE")
            updateCoercions();
    }

    void insertCoercions() {
        auto& o = out_;
        std::size_t i = 0;
        while (i < o.size() && o[i].kind != TK::LParen)
            ++i;
        if (i >= o.size() || tables_.empty())
            return;
        const std::size_t colsEnd = MatchParen(o, i);
        std::vector<std::string> cols;
        for (std::size_t k = i + 1; k + 1 < colsEnd; ++k) {
            if (IsIdent(o[k]))
                cols.push_back(IdentUpper(o[k]));
        }
        const auto* columns = columnsOf(tables_.front().engineName);
        if (columns && colsEnd < o.size() && plainSelect(colsEnd)) {
            // INSERT ... (cols) SELECT ?a, ?b ... FROM: as VALUES (?a, ?b).
            const std::size_t from = FindAtLevel(o, colsEnd + 1, o.size(),
                                                 [](const Token& t) { return IsWord(t, "FROM"); });
            const auto values = items(colsEnd + 1, from);
            for (std::size_t n = 0; n < values.size() && n < cols.size(); ++n) {
                std::size_t end = values[n].second;
                ItemAlias(o, values[n].first, values[n].second, end);
                auto it = columns->find(cols[n]);
                if (end == values[n].first + 1 && it != columns->end())
                    setCoercion(o[values[n].first], it->second.type);
            }
            return;
        }
        if (colsEnd + 1 >= o.size() || !IsWord(o[colsEnd], "VALUES") ||
            o[colsEnd + 1].kind != TK::LParen)
            return;
        const std::size_t valuesEnd = MatchParen(o, colsEnd + 1);
        std::size_t item = 0;
        std::size_t itemStart = colsEnd + 2;
        int depth = 0;
        for (std::size_t k = colsEnd + 2; k < valuesEnd; ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            if ((depth == 0 && o[k].kind == TK::Comma) || k + 1 == valuesEnd) {
                if (k == itemStart + 1 && o[itemStart].kind == TK::Param && item < cols.size()) {
                    const auto* c = columnsOf(tables_.front().engineName);
                    if (c) {
                        auto it = c->find(cols[item]);
                        if (it != c->end())
                            setCoercion(o[itemStart], it->second.type);
                    }
                }
                ++item;
                itemStart = k + 1;
            }
        }
    }

    void updateCoercions() {
        auto& o = out_;
        std::size_t i = 0;
        while (i < o.size() && !IsWord(o[i], "SET"))
            ++i;
        for (++i; i + 2 < o.size() && !IsWord(o[i], "WHERE"); ++i) {
            if (IsIdent(o[i]) && IsOp(o[i + 1], "=") && o[i + 2].kind == TK::Param &&
                (i + 3 >= o.size() || o[i + 3].kind == TK::Comma || IsWord(o[i + 3], "WHERE") ||
                 IsWord(o[i + 3], "RETURNING")))
                setCoercion(o[i + 2], columnType("", IdentUpper(o[i])));
        }
    }

    // --- column kinds of a query ---------------------------------------
    // Kinds of the output text's values, each column seen from the query
    // that holds it; a column no query names falls back to the text's tables.
    std::unique_ptr<ColumnKinds> kinds() {
        return std::make_unique<ColumnKinds>(
            out_, schema_,
            [this](const std::string& q, const std::string& c) { return columnType(q, c); });
    }

    void columnHints(ColumnKinds& kinds) {
        const auto& o = out_;
        if (tr_.kind != StatementKind::Query || o.empty() ||
            !(IsWord(o[0], "SELECT") || IsWord(o[0], "WITH") || o[0].kind == TK::LParen))
            return;
        const auto columns = kinds.Query(0, o.size());
        if (!columns)
            return;  // a * over a source of unknown columns: the declared types tell
        for (const ResultColumn& c : *columns) {
            tr_.columnHints.push_back(c.type);
            tr_.columnSlots.push_back(c.slot);
        }
    }

    // Kinds that only settle a placeholder nothing else settles: the other
    // results of its CASE, and for a select item that is only a placeholder
    // a text while it has no value (the server makes an untyped value a
    // text): a Null is no date or number there.
    void placeholderFallbackKinds() {
        for (const auto& [slot, kind] : resultKinds_)
            expectKind(slot, kind);
        for (const int slot : tr_.columnSlots) {
            if (slot > 0)
                expectKind(static_cast<std::size_t>(slot), FieldType::String);
        }
    }

    // --- compound queries on the server -------------------------------------
    // The members of a UNION / INTERSECT / MINUS whose columns mix texts with
    // numbers or dates: the file keeps each row's value as it is, the server
    // wants one type per column. The column becomes a text in every member
    // (TO_CHAR of the number or date; a bare column keeps its name).
    void serverCompoundKinds() {
        auto& o = out_;
        auto isSetOperator = [&](std::size_t i) {
            return IsWord(o[i], "UNION") || IsWord(o[i], "INTERSECT") || IsWord(o[i], "MINUS") ||
                   IsWord(o[i], "EXCEPT");
        };
        bool any = false;
        for (std::size_t i = 0; i < o.size() && !any; ++i)
            any = isSetOperator(i);
        if (!any)
            return;
        // Each member: [begin, end) of a SELECT at one depth; members of one
        // compound share the depth and the parentheses around them.
        struct Member {
            std::size_t begin, end;
        };
        std::vector<std::vector<Member>> compounds;
        std::vector<std::size_t> open;  // "(" positions
        std::map<std::pair<long, int>, std::vector<Member>> byGroup;
        std::map<std::pair<long, int>, std::size_t> memberStart;
        std::map<std::pair<long, int>, bool> joined;
        auto group = [&]() {
            return std::make_pair(open.empty() ? -1L : static_cast<long>(open.back()),
                                  static_cast<int>(open.size()));
        };
        auto close = [&](std::size_t at) {
            const auto g = group();
            auto start = memberStart.find(g);
            if (start != memberStart.end()) {
                byGroup[g].push_back(Member{start->second, at});
                memberStart.erase(start);
            }
            if (joined[g] && byGroup[g].size() > 1)
                compounds.push_back(byGroup[g]);
            byGroup.erase(g);
            joined.erase(g);
        };
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (o[i].kind == TK::LParen) {
                open.push_back(i);
                continue;
            }
            if (o[i].kind == TK::RParen) {
                close(i);
                if (!open.empty())
                    open.pop_back();
                continue;
            }
            if (IsWord(o[i], "SELECT") && !memberStart.count(group()))
                memberStart[group()] = i;
            if (isSetOperator(i)) {
                const auto g = group();
                if (auto start = memberStart.find(g); start != memberStart.end()) {
                    byGroup[g].push_back(Member{start->second, i});
                    memberStart.erase(start);
                }
                joined[g] = true;
            }
        }
        close(o.size());
        std::vector<Wrap> wraps;
        const auto k = kinds();
        auto isNumber = [](FieldType t) {
            return t == FieldType::Float || t == FieldType::Integer;
        };
        for (const auto& members : compounds) {
            std::vector<std::vector<SelectItem>> items;
            std::vector<std::vector<FieldType>> types;
            for (const Member& m : members) {
                items.push_back(selectItems(m.begin, m.end));
                std::vector<FieldType> kindsOf;
                for (const SelectItem& item : items.back())
                    kindsOf.push_back(k->Expression(item.begin, item.end));
                types.push_back(std::move(kindsOf));
            }
            const std::size_t width = items.front().size();
            for (std::size_t c = 0; c < width; ++c) {
                bool text = false, other = false;
                FieldType first = FieldType::Unknown;  // the first member's of a kind
                for (const auto& t : types) {
                    if (c >= t.size())
                        continue;
                    text = text || t[c] == FieldType::String || t[c] == FieldType::Memo;
                    other = other || isNumber(t[c]) || t[c] == FieldType::DateTime;
                    if (first == FieldType::Unknown)
                        first = t[c];
                }
                for (std::size_t m = 0; m < items.size(); ++m) {
                    if (c >= types[m].size())
                        continue;
                    const FieldType t = types[m][c];
                    const SelectItem& item = items[m][c];
                    const std::size_t b = item.begin, e = item.end;
                    // The name of a bare column stays the result's.
                    const bool bare =
                        !item.aliased &&
                        ((e == b + 1 && o[b].kind == TK::Word) ||
                         (e == b + 3 && o[b + 1].kind == TK::Dot && o[b + 2].kind == TK::Word));
                    auto wrap = [&](const char* fn, std::vector<Token> extra) {
                        Wrap w = callAround(b, e, fn, std::move(extra));
                        if (bare)
                            w.after.push_back(word(o[e - 1].upper));
                        wraps.push_back(std::move(w));
                    };
                    if (e == b + 1 && IsWord(o[b], "NULL")) {
                        // A Null takes the column's kind (the server would make
                        // it a text in a SELECT DISTINCT).
                        const char* type = text                           ? nullptr
                                           : isNumber(first)              ? "NUMERIC"
                                           : first == FieldType::DateTime ? "TIMESTAMP"
                                                                          : nullptr;
                        if (type)
                            wraps.push_back(Wrap{b,
                                                 e,
                                                 {word("CAST"), punct(TK::LParen, "(")},
                                                 {word("AS"), word(type), punct(TK::RParen, ")")}});
                    } else if (text && other && (isNumber(t) || t == FieldType::DateTime)) {
                        // Texts with numbers or dates: the column is a text.
                        wrap("TO_CHAR", {});
                    } else if (!text && isNumber(first) && t == FieldType::DateTime) {
                        // Numbers first, then a date: its number of days, as
                        // the file keeps dates.
                        wrap("PUBLIC.VELTA_DATE_DIFF", {punct(TK::Comma, ","), word("TIMESTAMP"),
                                                        stringLiteral("1899-12-30")});
                    } else if (!text && first == FieldType::DateTime && isNumber(t)) {
                        wrap("PUBLIC.VELTA_DATE_ADD",
                             {punct(TK::Comma, ","), stringLiteral("1899-12-30")});
                    }
                }
            }
        }
        applyWraps(std::move(wraps));
    }

    // --- results of CASE and DECODE on the server ----------------------------
    // The server wants one type for the results (the file keeps each row's
    // value). DECODE's take the first result's kind and the others convert
    // to it, as in Oracle; a CASE's as the columns of a compound query: a
    // text when one is a text, else the first one's kind. A placeholder
    // among them takes that kind.
    void serverResultKinds() {
        const auto& o = out_;
        const auto k = kinds();
        std::vector<Wrap> wraps;
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            const bool decode = callAt(i, "DECODE");
            std::vector<std::pair<std::size_t, std::size_t>> results;
            if (IsWord(o[i], "CASE")) {
                std::size_t end = 0;
                results = CaseResults(o, i, end);
            } else if (decode) {
                const auto args = items(i + 2, MatchParen(o, i + 1) - 1);
                for (std::size_t n = 2; n < args.size(); n += 2)
                    results.push_back(args[n]);
                if (args.size() >= 4 && args.size() % 2 == 0)
                    results.push_back(args.back());
            }
            std::vector<FieldType> kindsOf;
            FieldType kind = FieldType::Unknown;
            for (const auto& [b, e] : results) {
                const FieldType t = k->Expression(b, e);
                kindsOf.push_back(t);
                if (kind == FieldType::Unknown ||
                    (!decode && (t == FieldType::String || t == FieldType::Memo)))
                    kind = t == FieldType::Unknown ? kind : t;
            }
            for (std::size_t n = 0; kind != FieldType::Unknown && n < results.size(); ++n) {
                const auto [b, e] = results[n];
                if (const std::size_t slot = placeholderIn(b, e))
                    resultKinds_.push_back({slot, kind});  // after what it is compared with
                else if (auto w = convertedTo(kind, kindsOf[n], b, e)) {
                    wraps.push_back(std::move(*w));
                }
            }
        }
        applyWraps(std::move(wraps));
    }

    // A value of kind `from` where one of kind `to` is wanted, converted as
    // Oracle converts it: a number's or a date's text as the session writes
    // it, a text read as a number or a date, and, as on the file (whose dates
    // are numbers), a number as that many days after 30/12/1899 and a date
    // as its number of days; nullopt when the kinds agree or are not known.
    static std::optional<Wrap> convertedTo(FieldType to, FieldType from, std::size_t b,
                                           std::size_t e) {
        auto group = [](FieldType t) {
            return t == FieldType::String || t == FieldType::Memo     ? 1
                   : t == FieldType::Float || t == FieldType::Integer ? 2
                   : t == FieldType::DateTime                         ? 3
                                                                      : 0;
        };
        const int want = group(to), have = group(from);
        if (want == 0 || have == 0 || want == have)
            return std::nullopt;
        if (want == 1)
            return callAround(b, e, "TO_CHAR");
        if (want == 2 && have == 1)
            return callAround(b, e, "PUBLIC.VELTA_TO_NUMBER");
        if (want == 2)
            return callAround(
                b, e, "PUBLIC.VELTA_DATE_DIFF",
                {punct(TK::Comma, ","), word("TIMESTAMP"), stringLiteral("1899-12-30")});
        if (have == 1)
            return callAround(b, e, "TO_DATE");
        return callAround(b, e, "PUBLIC.VELTA_DATE_ADD",
                          {punct(TK::Comma, ","), stringLiteral("1899-12-30")});
    }

    // The expressions of the select list of the SELECT at `select` (up to
    // its FROM, or `end`), their aliases left out.
    struct SelectItem {
        std::size_t begin, end;
        bool aliased;
    };
    std::vector<SelectItem> selectItems(std::size_t select, std::size_t end) const {
        const auto& o = out_;
        std::size_t b = select + 1;
        if (b < end && (IsWord(o[b], "DISTINCT") || IsWord(o[b], "ALL")))
            ++b;
        int depth = 0;
        for (std::size_t i = b; i < end; ++i) {
            if (o[i].kind == TK::LParen)
                ++depth;
            else if (o[i].kind == TK::RParen)
                --depth;
            else if (depth == 0 && (IsWord(o[i], "FROM") || IsWord(o[i], "INTO"))) {
                end = i;
                break;
            }
        }
        std::vector<SelectItem> out;
        for (auto [from, to] : items(b, end)) {
            // An alias: "AS name", or a name after the end of an expression.
            bool aliased = true;
            if (to >= from + 2 && o[to - 1].kind == TK::Word && IsWord(o[to - 2], "AS")) {
                to -= 2;
            } else if (to >= from + 2 && o[to - 1].kind == TK::Word && o[to - 2].kind != TK::Dot &&
                       o[to - 2].kind != TK::Op && o[to - 2].kind != TK::Comma &&
                       o[to - 2].kind != TK::LParen && !IsWord(o[to - 1], "END") &&
                       !IsWord(o[to - 1], "NULL")) {
                --to;
            } else {
                aliased = false;
            }
            out.push_back(SelectItem{from, to, aliased});
        }
        return out;
    }

    // --- ROWNUM -----------------------------------------------------------
    void rownum() {
        auto& o = out_;
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (!IsWord(o[i], "ROWNUM"))
                continue;
            if (i >= 2 && o[i - 1].kind == TK::LParen && IsWord(o[i - 2], "MAX") &&
                i + 1 < o.size() && o[i + 1].kind == TK::RParen) {
                o[i - 2] = word("COUNT", o[i - 2].spaceBefore);
                o[i] = punct(TK::Op, "*");
                continue;
            }
            if (i + 2 < o.size() && o[i + 1].kind == TK::Op &&
                (o[i + 1].text == "=" || o[i + 1].text == "<=" || o[i + 1].text == "<") &&
                (o[i + 2].kind == TK::Number || o[i + 2].kind == TK::Param)) {
                limitPredicate(i);
                i = 0;
                continue;
            }
            if (inSelectList(i)) {
                o[i] = word("ROW_NUMBER", o[i].spaceBefore);
                const Token extra[] = {punct(TK::LParen, "("), punct(TK::RParen, ")"), word("OVER"),
                                       punct(TK::LParen, "(", true), punct(TK::RParen, ")")};
                o.insert(o.begin() + static_cast<long>(i) + 1, std::begin(extra), std::end(extra));
                continue;
            }
            unsupported(
                "ROWNUM in this form (only ROWNUM = 1, ROWNUM <= n, ROWNUM < n, MAX(ROWNUM))");
        }
    }

    bool inSelectList(std::size_t i) const {
        // at depth 0 an expression may stand around ROWNUM (NVL(ROWNUM, 0))
        return clauseBefore(i, true) == "SELECT";
    }

    // The clause that the token before `at` of out_ stands in, going back at
    // its depth: SELECT, FROM, WHERE, SET, VALUES or BY; "" when none comes
    // first, or an unmatched "(" does and `outOfParens` is false.
    std::string clauseBefore(std::size_t at, bool outOfParens) const {
        int depth = 0;
        for (std::size_t k = at; k-- > 0;) {
            const Token& t = out_[k];
            if (t.kind == TK::RParen) {
                ++depth;
            } else if (t.kind == TK::LParen) {
                if (depth > 0)
                    --depth;
                else if (!outOfParens)
                    return {};
            } else if (depth == 0 && t.kind == TK::Word) {
                // (IS NOT DISTINCT FROM: a comparison of the server's DECODE)
                if ((t.upper == "FROM" && !(k > 0 && IsWord(out_[k - 1], "DISTINCT"))) ||
                    t.upper == "SELECT" || t.upper == "WHERE" || t.upper == "SET" ||
                    t.upper == "VALUES" || t.upper == "BY")
                    return t.upper;
            }
        }
        return {};
    }

    void limitPredicate(std::size_t i) {
        auto& o = out_;
        const std::string cmp = o[i + 1].text;
        std::vector<Token> limit{word("LIMIT")};
        if (o[i + 2].kind == TK::Number) {
            // ROWNUM < 2.5 keeps 2 rows, ROWNUM <= 2.5 keeps 2: a whole count.
            const double n = std::strtod(o[i + 2].text.c_str(), nullptr);
            double rows = cmp == "<" ? std::ceil(n) - 1 : std::floor(n);
            rows = std::clamp(rows, 0.0, 9e18);
            if (cmp == "=" && n != 1)
                unsupported("ROWNUM = n for n other than 1");
            limit.push_back(punct(TK::Number, std::to_string(static_cast<long long>(rows)), true));
        } else if (cmp == "<") {
            limit.push_back(punct(TK::LParen, "(", true));
            limit.push_back(o[i + 2]);
            limit.push_back(op("-"));
            limit.push_back(punct(TK::Number, "1", true));
            limit.push_back(punct(TK::RParen, ")"));
        } else if (cmp == "=" && !(o[i + 2].kind == TK::Number && o[i + 2].text == "1")) {
            unsupported("ROWNUM = n for n other than 1");
        } else {
            Token n = o[i + 2];
            n.spaceBefore = true;
            limit.push_back(n);
        }
        std::size_t b = i, e = i + 3;
        if ((b > 0 && IsWord(o[b - 1], "OR")) || (e < o.size() && IsWord(o[e], "OR")))
            unsupported("ROWNUM combined with OR");
        if (b > 0 && IsWord(o[b - 1], "AND")) {
            --b;
        } else if (e < o.size() && IsWord(o[e], "AND")) {
            ++e;
        } else if (b > 0 && IsWord(o[b - 1], "WHERE")) {
            --b;
        } else {
            unsupported("ROWNUM outside an AND-list of the WHERE clause");
        }
        // End of this SELECT: the closing parenthesis of its level, a compound
        // operator, or the end.
        int depth = 0;
        std::size_t end = o.size();
        std::size_t orderAt = o.size();
        bool compoundAfter = false;
        for (std::size_t k = e; k < o.size(); ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen) {
                if (depth == 0) {
                    end = k;
                    break;
                }
                --depth;
            } else if (depth == 0 && IsCompound(o[k])) {
                end = k;
                compoundAfter = true;
                break;
            } else if (depth == 0 && orderAt == o.size() && IsWord(o[k], "ORDER")) {
                orderAt = k;
            }
        }
        // Start of this SELECT, and whether a compound operator comes before it.
        std::size_t start = 0;
        bool compoundBefore = false;
        bool inSelect = false;
        depth = 0;
        for (std::size_t k = b; k-- > 0;) {
            if (o[k].kind == TK::RParen) {
                ++depth;
            } else if (o[k].kind == TK::LParen) {
                if (depth == 0) {
                    start = k + 1;
                    inSelect = true;
                    break;
                }
                --depth;
            } else if (depth == 0 && IsWord(o[k], "SELECT")) {
                start = k;
                inSelect = true;
                std::size_t before = k;
                if (before > 0 && IsWord(o[before - 1], "ALL"))
                    --before;
                compoundBefore = before > 0 && IsCompound(o[before - 1]);
                break;
            }
        }
        if (pg_ && !inSelect && !o.empty() && (IsWord(o[0], "UPDATE") || IsWord(o[0], "DELETE"))) {
            o.erase(o.begin() + static_cast<long>(b), o.begin() + static_cast<long>(e));
            serverDmlLimit(std::move(limit));
            return;
        }
        if (!compoundBefore && !compoundAfter) {
            o.insert(o.begin() + static_cast<long>(end), limit.begin(), limit.end());
            o.erase(o.begin() + static_cast<long>(b), o.begin() + static_cast<long>(e));
            return;
        }
        // A member of a compound query: SELECT * FROM (member LIMIT n); the
        // ORDER BY after the last member sorts the whole compound.
        if (!compoundAfter && orderAt < end)
            end = orderAt;
        limit.push_back(punct(TK::RParen, ")"));
        o.insert(o.begin() + static_cast<long>(end), limit.begin(), limit.end());
        o.erase(o.begin() + static_cast<long>(b), o.begin() + static_cast<long>(e));
        const Token head[] = {word("SELECT", o[start].spaceBefore), op("*"), word("FROM"),
                              punct(TK::LParen, "(", true)};
        o.insert(o.begin() + static_cast<long>(start), std::begin(head), std::end(head));
    }

    // An UPDATE or DELETE whose WHERE held ROWNUM (taken out of out_), on a
    // server, which takes no LIMIT there: the rows are those of the places
    // (CTID) a query of the same table and conditions gives within `limit`.
    //   UPDATE T A SET ... WHERE C RETURNING ...  becomes
    //   UPDATE T A SET ... WHERE CTID IN (SELECT CTID FROM T A WHERE C LIMIT n) RETURNING ...
    void serverDmlLimit(std::vector<Token> limit) {
        auto& o = out_;
        const bool update = IsWord(o[0], "UPDATE");
        std::size_t table = 1;
        if (!update && table < o.size() && IsWord(o[table], "FROM"))
            ++table;
        std::size_t tableEnd = o.size(), where = o.size(), tail = o.size();
        int depth = 0;
        for (std::size_t k = table; k < o.size(); ++k) {
            if (o[k].kind == TK::LParen) {
                ++depth;
            } else if (o[k].kind == TK::RParen) {
                --depth;
            } else if (depth == 0 && o[k].kind == TK::Word) {
                if (tableEnd == o.size() &&
                    (o[k].upper == (update ? "SET" : "WHERE") || o[k].upper == "RETURNING"))
                    tableEnd = k;
                if (where == o.size() && o[k].upper == "WHERE")
                    where = k;
                if (o[k].upper == "RETURNING") {
                    tail = k;
                    break;
                }
            }
        }
        if (tableEnd >= tail && update)
            unsupported("ROWNUM in an UPDATE without SET");
        std::vector<Token> rows{
            word("WHERE"),         word("CTID"), word("IN"),  punct(TK::LParen, "(", true),
            word("SELECT", false), word("CTID"), word("FROM")};
        rows.insert(rows.end(), o.begin() + static_cast<long>(table),
                    o.begin() + static_cast<long>(std::min(tableEnd, tail)));
        const std::size_t cut = std::min(where, tail);
        rows.insert(rows.end(), o.begin() + static_cast<long>(cut),
                    o.begin() + static_cast<long>(tail));
        rows.insert(rows.end(), limit.begin(), limit.end());
        rows.push_back(punct(TK::RParen, ")"));
        o.erase(o.begin() + static_cast<long>(cut), o.begin() + static_cast<long>(tail));
        o.insert(o.begin() + static_cast<long>(cut), rows.begin(), rows.end());
    }

    // --- scalar sub-queries ------------------------------------------------
    // The engine takes the first row of a scalar sub-query; Oracle refuses a
    // second one (ORA-01427). (SELECT x ...) in an expression becomes
    // (SELECT VELTA_SCALAR(V) FROM (SELECT x AS V ...)), whose aggregate raises
    // on a second row.
    void scalarSubqueries() {
        auto& o = out_;
        // x IN ((SELECT ...)) is x IN (SELECT ...); the engine would take the
        // first row only.
        for (std::size_t i = 0; i + 3 < o.size(); ++i) {
            if (IsWord(o[i], "IN") && o[i + 1].kind == TK::LParen && o[i + 2].kind == TK::LParen &&
                IsWord(o[i + 3], "SELECT")) {
                const std::size_t inner = MatchParen(o, i + 2);
                if (inner < o.size() && o[inner].kind == TK::RParen) {
                    o.erase(o.begin() + static_cast<long>(inner) - 1);
                    o.erase(o.begin() + static_cast<long>(i) + 2);
                }
            }
        }
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (o[i].kind != TK::LParen || !IsWord(o[i + 1], "SELECT") || !scalarContext(i))
                continue;
            const std::size_t close = MatchParen(o, i) - 1;
            // The single item of the (first) select list, up to its FROM.
            std::size_t from = 0;
            bool several = false;
            int depth = 0;
            for (std::size_t k = i + 2; k < close; ++k) {
                if (o[k].kind == TK::LParen)
                    ++depth;
                else if (o[k].kind == TK::RParen)
                    --depth;
                else if (depth == 0 && o[k].kind == TK::Comma)
                    several = true;
                else if (depth == 0 && IsWord(o[k], "FROM")) {
                    from = k;
                    break;
                }
            }
            std::size_t itemStart = i + 2;
            if (itemStart < close &&
                (IsWord(o[itemStart], "DISTINCT") || IsWord(o[itemStart], "ALL")))
                ++itemStart;
            if (!from || several || from == itemStart || IsOp(o[from - 1], "*") ||
                singleRowAggregate(itemStart, from, close))
                continue;
            std::string name = "\"VELTA$V\"";
            const Token& last = o[from - 1];
            const bool aliased = from - itemStart >= 2 && IsIdent(last) && !IsClauseWord(last) &&
                                 (IsWord(o[from - 2], "AS") || o[from - 2].kind == TK::RParen ||
                                  IsIdent(o[from - 2]) || o[from - 2].kind == TK::String ||
                                  o[from - 2].kind == TK::Number || o[from - 2].kind == TK::Param);
            std::vector<Token> alias;
            if (aliased)
                name = last.kind == TK::QuotedIdent ? last.text : "\"" + last.upper + "\"";
            else
                alias = {word("AS"), punct(TK::QuotedIdent, name, true)};
            o.insert(o.begin() + static_cast<long>(close), punct(TK::RParen, ")"));
            o.insert(o.begin() + static_cast<long>(from), alias.begin(), alias.end());
            const Token head[] = {word("SELECT", false),       word("VELTA_SCALAR"),
                                  punct(TK::LParen, "("),      punct(TK::QuotedIdent, name),
                                  punct(TK::RParen, ")"),      word("FROM"),
                                  punct(TK::LParen, "(", true)};
            o.insert(o.begin() + static_cast<long>(i) + 1, std::begin(head), std::end(head));
            i += std::size(head);
        }
    }

    // True when the sub-query opened at `open` stands for a value: after an
    // operator, in a select list, a function's arguments, VALUES, a WHERE.
    bool scalarContext(std::size_t open) const {
        const auto& o = out_;
        if (open == 0)
            return false;
        const Token& p = o[open - 1];
        if (p.kind == TK::Op)
            return true;
        if (p.kind == TK::Word) {
            static constexpr std::string_view words[] = {
                "SELECT", "WHERE", "AND", "OR",      "NOT",  "HAVING",   "THEN", "ELSE",
                "WHEN",   "CASE",  "BY",  "BETWEEN", "LIKE", "DISTINCT", "ON",   "RETURN"};
            return OneOf(p.upper, words);
        }
        if (p.kind != TK::Comma && p.kind != TK::LParen)
            return false;
        // A comma or parenthesis: in a select list or in a call's arguments.
        int depth = 0;
        for (std::size_t k = open; k-- > 0;) {
            const Token& t = o[k];
            if (t.kind == TK::RParen) {
                ++depth;
            } else if (t.kind == TK::LParen) {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                if (k == 0)
                    return false;
                const Token& f = o[k - 1];
                if (IsWord(f, "VALUES") || f.kind == TK::Op)
                    return true;
                // x IN (a, (SELECT ...)): a list of values, each sub-query one
                // of them; IN ((SELECT ...)) alone is the sub-query's rows.
                if (IsWord(f, "IN"))
                    return items(k + 1, MatchParen(o, k) - 1).size() > 1;
                return f.kind == TK::Word && !IsClauseWord(f) && !IsWord(f, "EXISTS") &&
                       !IsWord(f, "ANY") && !IsWord(f, "SOME") && !IsWord(f, "TABLE");
            } else if (depth == 0 && t.kind == TK::Word) {
                static constexpr std::string_view stops[] = {
                    "FROM",  "WHERE", "GROUP",     "ORDER",  "HAVING", "JOIN", "ON",
                    "UNION", "MINUS", "INTERSECT", "EXCEPT", "SET",    "INTO", "USING"};
                if (t.upper == "SELECT")
                    return true;
                if (OneOf(t.upper, stops))
                    return false;
            }
        }
        return false;
    }

    // An aggregate over the whole sub-query (no GROUP BY, no compound) gives
    // exactly one row.
    bool singleRowAggregate(std::size_t itemStart, std::size_t from, std::size_t close) const {
        const auto& o = out_;
        static constexpr std::string_view aggregates[] = {"COUNT", "SUM", "MAX", "MIN", "AVG"};
        if (from < itemStart + 3 || !OneOf(o[itemStart].upper, aggregates) ||
            o[itemStart + 1].kind != TK::LParen)
            return false;
        const std::size_t after = MatchParen(o, itemStart + 1);
        if (after != from && !(after + 1 == from && IsIdent(o[after])) &&
            !(after + 2 == from && IsWord(o[after], "AS")))
            return false;
        int depth = 0;
        for (std::size_t k = from; k < close; ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && (IsWord(o[k], "GROUP") || IsCompound(o[k])))
                return false;
        }
        return true;
    }

    // UPDATE t a SET a.col = ...: the engine takes only the column name.
    void setTargets() {
        auto& o = out_;
        if (o.empty() || !IsWord(o[0], "UPDATE"))
            return;
        std::size_t i = 0;
        int depth = 0;
        for (; i < o.size(); ++i) {
            if (o[i].kind == TK::LParen)
                ++depth;
            else if (o[i].kind == TK::RParen)
                --depth;
            else if (depth == 0 && IsWord(o[i], "SET"))
                break;
        }
        bool itemStart = true;
        for (++i; i < o.size(); ++i) {
            const Token& t = o[i];
            if (t.kind == TK::LParen)
                ++depth;
            else if (t.kind == TK::RParen)
                --depth;
            if (depth == 0 && (IsWord(t, "WHERE") || IsWord(t, "RETURNING")))
                break;
            if (itemStart && i + 3 < o.size() && IsIdent(o[i]) && o[i + 1].kind == TK::Dot &&
                IsIdent(o[i + 2]) && IsOp(o[i + 3], "=")) {
                o[i + 2].spaceBefore = o[i].spaceBefore;
                o.erase(o.begin() + static_cast<long>(i), o.begin() + static_cast<long>(i) + 2);
            }
            itemStart = depth == 0 && t.kind == TK::Comma;
        }
    }

    // --- VARCHAR2(n) and CHAR(n) ------------------------------------------
    // A value stored into a text column of n characters passes through
    // VELTA_FIT(value, n, fixed, '"SCHEMA"."TABLE"."COLUMN"'), which refuses a
    // longer one (ORA-12899) and blank-pads a CHAR(n) one.
    void lengthChecks() {
        auto& o = out_;
        if (tr_.kind != StatementKind::Dml || o.empty() || tables_.empty())
            return;
        const TableRef& target = tables_.front();
        const auto* columns = columnsOf(target.engineName);
        if (!columns)
            return;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;  // value token ranges
        std::vector<std::string> targets;                         // their columns
        bool oneRowEach = false;  // VALUES rows: each value is stored exactly once
        if (IsWord(o[0], "INSERT"))
            insertTargets(target, ranges, targets, oneRowEach);
        else if (IsWord(o[0], "UPDATE"))
            updateTargets(ranges, targets);
        // Wrap from the last range so that earlier indexes stay valid.
        for (std::size_t k = ranges.size(); k-- > 0;) {
            auto it = columns->find(targets[k]);
            if (it == columns->end() || it->second.type != FieldType::String ||
                it->second.size <= 0)
                continue;
            const auto [b, e] = ranges[k];
            if (b >= e || (e == b + 1 && IsWord(o[b], "DEFAULT")))
                continue;
            // A parameter stored by itself and used nowhere else is checked
            // as it is bound, without a function call per row. (An UPDATE or
            // INSERT ... SELECT may store no row at all, and then refuses
            // nothing: those keep the function.)
            if (oneRowEach && e == b + 1)
                if (Slot* slot = onlyUse(o[b])) {
                    slot->fitLength = it->second.size;
                    slot->fitFixed = it->second.fixed;
                    slot->fitColumn = oracleColumnName(target.engineName, targets[k]);
                    continue;
                }
            std::vector<Token> tail{punct(TK::Comma, ","),
                                    punct(TK::Number, std::to_string(it->second.size), true),
                                    punct(TK::Comma, ","),
                                    punct(TK::Number, it->second.fixed ? "1" : "0", true),
                                    punct(TK::Comma, ","),
                                    stringLiteral(oracleColumnName(target.engineName, targets[k])),
                                    punct(TK::RParen, ")")};
            o.insert(o.begin() + static_cast<long>(e), tail.begin(), tail.end());
            const Token head[] = {word("VELTA_FIT", o[b].spaceBefore), punct(TK::LParen, "(")};
            o[b].spaceBefore = false;
            o.insert(o.begin() + static_cast<long>(b), std::begin(head), std::end(head));
        }
    }

    // The slot of placeholder `t` when it appears nowhere else in the
    // statement; nullptr otherwise (or when `t` is no placeholder).
    Slot* onlyUse(const Token& t) {
        if (t.kind != TK::Param || t.text.size() < 2 || t.text[0] != '?')
            return nullptr;
        const std::size_t n = static_cast<std::size_t>(std::stoi(t.text.substr(1)));
        if (n == 0 || n > tr_.slots.size())
            return nullptr;
        const auto uses = std::count_if(out_.begin(), out_.end(), [&](const Token& u) {
            return u.kind == TK::Param && u.text == t.text;
        });
        return uses == 1 ? &tr_.slots[n - 1] : nullptr;
    }

    // Placeholder `t` converted by `coercion` at this place only: a
    // parameter used elsewhere too gets a slot of its own here, so that its
    // other places keep its value's own kind.
    void ownSlot(Token& t, Coercion coercion) {
        if (Slot* only = onlyUse(t)) {
            if (only->coercion == Coercion::None)
                only->coercion = coercion;
            return;
        }
        if (t.kind != TK::Param || t.text.size() < 2 || t.text[0] != '?')
            return;
        const std::size_t n = static_cast<std::size_t>(std::stoi(t.text.substr(1)));
        if (n == 0 || n > tr_.slots.size())
            return;
        const Slot& shared = tr_.slots[n - 1];
        tr_.slots.push_back(Slot{shared.source, shared.name, coercion});
        t.text = "?" + std::to_string(tr_.slots.size());
    }

    // The placeholder (its slot's number) that makes [b, e) a date when it
    // is one, the others left unknown; 0 when none does.
    std::size_t datePlaceholder(std::size_t b, std::size_t e) {
        static const std::string kDate = "VELTA$DATE_PLACEHOLDER";
        for (std::size_t k = b; k < e; ++k) {
            if (out_[k].kind != TK::Param || out_[k].text.size() < 2 || out_[k].text[0] != '?')
                continue;
            std::vector<Token> probe = out_;
            probe[k] = word(kDate, probe[k].spaceBefore);
            ColumnKinds kindsOf(probe, schema_, [this](const std::string& q, const std::string& c) {
                return q.empty() && c == kDate ? FieldType::DateTime : columnType(q, c);
            });
            if (kindsOf.Expression(b, e) == FieldType::DateTime)
                return static_cast<std::size_t>(std::stoi(out_[k].text.substr(1)));
        }
        return 0;
    }

    static std::string oracleColumnName(const std::string& engineName, const std::string& column) {
        std::string table = engineName;
        if (table.rfind("MASTER.", 0) == 0)
            table = table.substr(7);
        const auto split = table.find("__");
        std::string out;
        if (split != std::string::npos)
            out = "\"" + table.substr(0, split) + "\".\"" + table.substr(split + 2) + "\"";
        else
            out = "\"" + table + "\"";
        return out + ".\"" + column + "\"";
    }

    // Items separated by commas at depth 0 in [b, e).
    std::vector<std::pair<std::size_t, std::size_t>> items(std::size_t b, std::size_t e) const {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        int depth = 0;
        std::size_t start = b;
        for (std::size_t k = b; k < e; ++k) {
            if (out_[k].kind == TK::LParen)
                ++depth;
            else if (out_[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && out_[k].kind == TK::Comma) {
                out.push_back({start, k});
                start = k + 1;
            }
        }
        out.push_back({start, e});
        return out;
    }

    void insertTargets(const TableRef& target,
                       std::vector<std::pair<std::size_t, std::size_t>>& ranges,
                       std::vector<std::string>& targets, bool& oneRowEach) {
        const auto& o = out_;
        // INSERT INTO t [alias] [(cols)] VALUES (...) | SELECT ...
        std::size_t i = 2;
        while (i < o.size() && o[i].kind != TK::LParen && !IsWord(o[i], "VALUES") &&
               !IsWord(o[i], "SELECT") && !IsWord(o[i], "WITH"))
            ++i;
        std::vector<std::string> cols;
        if (i < o.size() && o[i].kind == TK::LParen &&
            !(i + 1 < o.size() && IsWord(o[i + 1], "SELECT"))) {
            const std::size_t close = MatchParen(o, i);
            for (const auto& [b, e] : items(i + 1, close - 1)) {
                if (e != b + 1 || !IsIdent(o[b]))
                    return;
                cols.push_back(IdentUpper(o[b]));
            }
            i = close;
        } else {
            cols = schema_->ColumnOrder(target.engineName);
        }
        if (i >= o.size() || cols.empty())
            return;
        if (IsWord(o[i], "VALUES") && i + 1 < o.size() && o[i + 1].kind == TK::LParen) {
            // VALUES (...)[, (...)]: each row's values.
            for (std::size_t row = i + 1; row < o.size() && o[row].kind == TK::LParen;) {
                const std::size_t close = MatchParen(o, row);
                const auto values = items(row + 1, close - 1);
                if (values.size() != cols.size())
                    return;  // the engine names the mismatch
                ranges.insert(ranges.end(), values.begin(), values.end());
                targets.insert(targets.end(), cols.begin(), cols.end());
                if (close + 1 >= o.size() || o[close].kind != TK::Comma)
                    break;
                row = close + 1;
            }
            oneRowEach = true;
            return;
        }
        if (!IsWord(o[i], "SELECT") && !IsWord(o[i], "WITH") && o[i].kind != TK::LParen)
            return;
        if (IsWord(o[i], "WITH") && i + 1 < o.size() && o[i + 1].text == kInsertRows) {
            // Made already: the rows are the SELECT after its query.
            const std::size_t as =
                FindAtLevel(o, i + 2, o.size(), [](const Token& t) { return IsWord(t, "AS"); });
            if (as + 1 >= o.size())
                return;
            i = MatchParen(o, as + 1);
            if (i >= o.size())
                return;
        } else if (!plainSelect(i)) {
            const auto outer = insertRowsFromWith(i, cols.size());
            if (!outer)
                return;
            i = *outer;
        }
        // The SELECT that gives the rows: its select list, up to FROM.
        int depth = 0;
        std::size_t from = o.size();
        for (std::size_t k = i + 1; k < o.size() && from == o.size(); ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && IsWord(o[k], "FROM"))
                from = k;
        }
        std::size_t start = i + 1;
        if (start < from && IsWord(o[start], "ALL"))
            ++start;
        std::vector<std::pair<std::size_t, std::size_t>> values;
        for (const auto& [b, e] : items(start, from)) {
            std::size_t valueEnd = e;
            ItemAlias(o, b, e, valueEnd);  // an item's alias stays outside the check
            values.push_back({b, valueEnd});
        }
        if (values.size() != cols.size())
            return;  // the engine names the mismatch
        ranges = values;
        targets = cols;
    }

    // True when the query at `i` is one SELECT whose items are the rows'
    // values: no DISTINCT, no compound, no *.
    bool plainSelect(std::size_t i) const {
        const auto& o = out_;
        if (!IsWord(o[i], "SELECT") || (i + 1 < o.size() && IsWord(o[i + 1], "DISTINCT")))
            return false;
        int depth = 0;
        bool list = true;
        for (std::size_t k = i + 1; k < o.size(); ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && IsCompound(o[k]))
                return false;
            else if (depth == 0 && IsWord(o[k], "FROM"))
                list = false;
            else if (list && depth == 0 && IsOp(o[k], "*") &&
                     (o[k - 1].kind == TK::Comma || o[k - 1].kind == TK::Dot ||
                      IsWord(o[k - 1], "SELECT") || IsWord(o[k - 1], "ALL")))
                return false;
        }
        return true;
    }

    // INSERT ... <query> with DISTINCT, a compound or a *: the rows come
    // through WITH "VELTA$ROWS"("VELTA$1", ...) AS (<query>) SELECT "VELTA$1",
    // ... FROM "VELTA$ROWS", whose items then take the length checks. The
    // index of that SELECT; nullopt when the query's columns are not known or
    // not one per target.
    std::optional<std::size_t> insertRowsFromWith(std::size_t i, std::size_t targets) {
        auto& o = out_;
        const auto columns = kinds()->Query(i, o.size());
        if (!columns || columns->size() != targets)
            return std::nullopt;
        auto name = [](std::size_t n) {
            return punct(TK::QuotedIdent, "\"VELTA$" + std::to_string(n + 1) + "\"", true);
        };
        std::vector<Token> head{word("WITH", o[i].spaceBefore),
                                punct(TK::QuotedIdent, kInsertRows, true), punct(TK::LParen, "(")};
        std::vector<Token> tail{punct(TK::RParen, ")"), word("SELECT")};
        for (std::size_t n = 0; n < targets; ++n) {
            if (n) {
                head.push_back(punct(TK::Comma, ","));
                tail.push_back(punct(TK::Comma, ","));
            }
            head.push_back(name(n));
            tail.push_back(name(n));
        }
        head.insert(head.end(), {punct(TK::RParen, ")"), word("AS"), punct(TK::LParen, "(", true)});
        tail.insert(tail.end(), {word("FROM"), punct(TK::QuotedIdent, kInsertRows, true)});
        o[i].spaceBefore = false;
        const std::size_t select = o.size() + head.size() + 1;
        o.insert(o.end(), tail.begin(), tail.end());
        o.insert(o.begin() + static_cast<long>(i), head.begin(), head.end());
        return select;
    }

    void updateTargets(std::vector<std::pair<std::size_t, std::size_t>>& ranges,
                       std::vector<std::string>& targets) {
        const auto& o = out_;
        std::size_t set = 0;
        int depth = 0;
        for (std::size_t k = 0; k < o.size(); ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && IsWord(o[k], "SET")) {
                set = k;
                break;
            }
        }
        if (!set)
            return;
        std::size_t end = o.size();
        depth = 0;
        for (std::size_t k = set + 1; k < o.size(); ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && (IsWord(o[k], "WHERE") || IsWord(o[k], "RETURNING"))) {
                end = k;
                break;
            }
        }
        for (const auto& [b, e] : items(set + 1, end)) {
            if (e >= b + 3 && IsIdent(o[b]) && IsOp(o[b + 1], "=")) {
                ranges.push_back({b + 2, e});
                targets.push_back(IdentUpper(o[b]));
            }
        }
    }

    // CHAR(n) columns compare without their trailing blanks, as Oracle
    // compares blank-padded values: CREATE TABLE and ALTER TABLE ... ADD give
    // them the engine's RTRIM collation.
    void fixedWidthCollation() {
        auto& o = out_;
        if (tr_.kind != StatementKind::Ddl || o.size() < 3)
            return;
        if (!(IsWord(o[0], "CREATE") || IsWord(o[0], "ALTER")) ||
            !(IsWord(o[1], "TABLE") || IsWord(o[1], "GLOBAL")))
            return;
        for (std::size_t k = 3; k < o.size(); ++k) {
            if (!(IsWord(o[k], "CHAR") || IsWord(o[k], "NCHAR") || IsWord(o[k], "CHARACTER")))
                continue;
            const Token& name = o[k - 1];
            if (!IsIdent(name) || IsClauseWord(name) || IsWord(name, "ADD") ||
                IsWord(name, "MODIFY"))
                continue;
            std::size_t after = k + 1;
            if (after < o.size() && o[after].kind == TK::LParen)
                after = MatchParen(o, after);
            if (after < o.size() && IsWord(o[after], "COLLATE"))
                continue;
            const Token collate[] = {word("COLLATE"), word("RTRIM")};
            o.insert(o.begin() + static_cast<long>(after), std::begin(collate), std::end(collate));
        }
    }

    // --- dates turned into text without a format -------------------------
    // TO_CHAR(date) and date || text give the date in the session's format.
    void dateTexts() {
        auto& o = out_;
        if (pg_) {
            serverReplace();  // before the kinds: they insert tokens
            serverInsertRows();
        }
        literalDates();
        // The loop only renames calls: positions stay. On the file the kinds
        // are built at the first TO_CHAR that needs them.
        std::unique_ptr<ColumnKinds> kindsNow = pg_ ? kinds() : nullptr;
        if (pg_) {
            std::vector<Wrap> wraps;  // last: they insert tokens
            serverToChar(*kindsNow);
            serverNvlKinds(*kindsNow, wraps);
            serverTextArguments(*kindsNow, wraps);
            serverDateArguments(*kindsNow, wraps);
            serverComparisons(*kindsNow, wraps);
            serverStoredKinds(*kindsNow, wraps);
            applyWraps(std::move(wraps));
            serverExtremes();
            return;
        }
        std::vector<std::pair<std::size_t, Token>> marks;  // (before, mark), in order
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (!IsWord(o[i], "VELTA_TO_CHAR") || o[i + 1].kind != TK::LParen)
                continue;
            const std::size_t close = MatchParen(o, i + 1) - 1;
            int depth = 0;
            bool single = true;
            for (std::size_t k = i + 2; k < close; ++k) {
                if (o[k].kind == TK::LParen)
                    ++depth;
                else if (o[k].kind == TK::RParen)
                    --depth;
                else if (depth == 0 && o[k].kind == TK::Comma)
                    single = false;
            }
            if (!single)
                continue;
            if (!kindsNow)
                kindsNow = kinds();
            const FieldType kind = kindsNow->Expression(i + 2, close);
            if (kind == FieldType::DateTime) {
                o[i] = word("VELTA_DATE_TO_CHAR", o[i].spaceBefore);
            } else if (kind != FieldType::Unknown) {
                continue;
            } else if (close == i + 3 && o[i + 2].kind == TK::Param) {
                // A date bound there is written as the session writes dates.
                ownSlot(o[i + 2], Coercion::OwnKind);
            } else if (const std::size_t p = datePlaceholder(i + 2, close); p != 0) {
                // An expression that is a date when its parameter is one
                // (:D + 1, TRUNC(:D)): the parameter's mark tells.
                o[i] = word("VELTA_DATE_TO_CHAR", o[i].spaceBefore);
                const Slot& of = tr_.slots[p - 1];
                tr_.slots.push_back(Slot{of.source, of.name, Coercion::DateMark});
                marks.emplace_back(close,
                                   punct(TK::Param, "?" + std::to_string(tr_.slots.size()), true));
            }
        }
        for (auto m = marks.rbegin(); m != marks.rend(); ++m) {
            o.insert(o.begin() + static_cast<long>(m->first), m->second);
            o.insert(o.begin() + static_cast<long>(m->first), punct(TK::Comma, ","));
        }
    }

    // A text literal compared with a date (=, <>, <, BETWEEN, IN) or stored
    // into a DATE column is read through the session's date format, as
    // Oracle reads it: TO_DATE(literal, format) gives the date, or Oracle's
    // refusal of a bad one (ORA-01839, ORA-01847, ...). A literal in the ISO
    // form (2024-01-15) stays as the engine reads it.
    void literalDates() {
        auto& o = out_;
        if ((tr_.kind != StatementKind::Query && tr_.kind != StatementKind::Dml) ||
            std::none_of(o.begin(), o.end(), [](const Token& t) { return t.kind == TK::String; }))
            return;
        std::vector<std::pair<std::size_t, std::size_t>> stored;
        if (tr_.kind == StatementKind::Dml && !tables_.empty()) {
            if (const auto* columns = columnsOf(tables_.front().engineName)) {
                std::vector<std::pair<std::size_t, std::size_t>> ranges;
                std::vector<std::string> targets;
                bool oneRowEach = false;
                if (IsWord(o[0], "INSERT"))
                    insertTargets(tables_.front(), ranges, targets, oneRowEach);
                else if (IsWord(o[0], "UPDATE"))
                    updateTargets(ranges, targets);
                for (std::size_t n = 0; n < ranges.size() && n < targets.size(); ++n) {
                    const auto column = columns->find(targets[n]);
                    if (column != columns->end() && column->second.type == FieldType::DateTime)
                        stored.push_back(ranges[n]);
                }
            }
        }
        // The kinds are only asked for where a side is a text literal, and
        // built on the first such side (no token moves before the wraps).
        std::unique_ptr<ColumnKinds> k;
        std::vector<Wrap> wraps;
        auto literal = [&](std::size_t b, std::size_t e) {
            return e == b + 1 && o[b].kind == TK::String;
        };
        auto read = [&](std::size_t b, std::size_t e) {
            if (!literal(b, e))
                return;
            const std::string value = StringValue(o[b]);
            if (value.empty() || isoDate(value))
                return;
            wraps.push_back(callAround(b, e, pg_ ? "TO_DATE" : "VELTA_TO_DATE",
                                       {punct(TK::Comma, ","), stringLiteral(dateModel(value))}));
        };
        auto date = [&](std::size_t b, std::size_t e) {
            if (b >= e)
                return false;
            if (!k)
                k = kinds();
            return k->Expression(b, e) == FieldType::DateTime;
        };
        for (const auto& [b, e] : stored)
            read(b, e);
        for (std::size_t i = 1; i + 1 < o.size(); ++i) {
            const bool between = IsWord(o[i], "BETWEEN"), in = IsWord(o[i], "IN");
            if (!isComparison(o[i]) && !between && !in)
                continue;
            const std::size_t le = (between || in) && IsWord(o[i - 1], "NOT") ? i - 1 : i;
            const std::size_t lb = sideStart(le);
            if (lb >= le)
                continue;
            if (in) {
                if (o[i + 1].kind != TK::LParen)
                    continue;
                const auto listed = items(i + 2, MatchParen(o, i + 1) - 1);
                if (std::none_of(listed.begin(), listed.end(), [&](const auto& item) {
                        return literal(item.first, item.second);
                    }))
                    continue;
                if (date(lb, le)) {
                    for (const auto& [b, e] : listed)
                        read(b, e);
                }
                continue;
            }
            const std::size_t re = sideEnd(i + 1);
            if (re <= i + 1)
                continue;
            const bool left = literal(lb, le);
            if (!between) {
                // SET col = value stores (above), it compares nothing.
                if (setItemAt(lb) || (!left && !literal(i + 1, re)))
                    continue;
                if (date(lb, le))
                    read(i + 1, re);
                else if (left && date(i + 1, re))
                    read(lb, le);
                continue;
            }
            if (re >= o.size() || !IsWord(o[re], "AND"))
                continue;
            const std::size_t high = sideEnd(re + 1);
            if (!left && !literal(i + 1, re) && !literal(re + 1, high))
                continue;
            if (date(lb, le)) {
                read(i + 1, re);
                read(re + 1, high);
            } else if (left && (date(i + 1, re) || date(re + 1, high))) {
                read(lb, le);
            }
        }
        applyWraps(std::move(wraps));
    }

    // True when out_[at] begins an item of an UPDATE's SET list.
    bool setItemAt(std::size_t at) const {
        const auto& o = out_;
        return at > 0 && (IsWord(o[at - 1], "SET") ||
                          (o[at - 1].kind == TK::Comma && clauseBefore(at - 1, false) == "SET"));
    }

    // 2024-01-15[ ...]: the ISO form, which the engines read as they are.
    static bool isoDate(const std::string& v) {
        auto digits = [&](std::size_t from, std::size_t n) {
            return std::all_of(v.begin() + static_cast<long>(from),
                               v.begin() + static_cast<long>(from + n),
                               [](char c) { return c >= '0' && c <= '9'; });
        };
        return v.size() >= 10 && digits(0, 4) && v[4] == '-' && digits(5, 2) && v[7] == '-' &&
               digits(8, 2);
    }

    // The session's date format, with the time of day when the text gives
    // one (15/01/2024 10:30[:15]), as Oracle's implicit reading takes it.
    static std::string dateModel(const std::string& value) {
        std::string model = NlsSettings{}.dateFormat;
        const auto colons = std::count(value.begin(), value.end(), ':');
        if (value.find(' ') != std::string::npos && colons > 0)
            model += colons > 1 ? " HH24:MI:SS" : " HH24:MI";
        return model;
    }

    // TO_CHAR of a number on the server: without a model, the number as
    // Oracle writes it (VELTA_NUMBER_TEXT: the session's decimal separator);
    // a model's D and G are the session's separators (VELTA_TO_CHAR_NLS), and a
    // number too wide for its model all "#" (VELTA_TO_CHAR_NUMBER).
    // TO_NUMBER of a text reads it with the session's separators, as the
    // file does (VELTA_TO_NUMBER).
    void serverToChar(ColumnKinds& kindsNow) {
        auto& o = out_;
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (IsWord(o[i], "TO_NUMBER") && o[i + 1].kind == TK::LParen &&
                !(i > 0 && o[i - 1].kind == TK::Dot) &&
                items(i + 2, MatchParen(o, i + 1) - 1).size() == 1) {
                o[i] = word("VELTA_TO_NUMBER", o[i].spaceBefore);
                continue;
            }
            if (!IsWord(o[i], "TO_CHAR") || o[i + 1].kind != TK::LParen ||
                (i > 0 && o[i - 1].kind == TK::Dot))
                continue;
            const std::size_t close = MatchParen(o, i + 1) - 1;
            const auto args = items(i + 2, close);
            if (args.empty())
                continue;
            const FieldType kind = kindsNow.Expression(args[0].first, args[0].second);
            // A text's TO_CHAR is the text (the server has none); so is a
            // parameter's, whose value the server then takes as a text.
            if (args.size() == 1 &&
                (kind == FieldType::String || kind == FieldType::Memo ||
                 (kind == FieldType::Unknown && args[0].second == args[0].first + 1 &&
                  o[args[0].first].kind == TK::Param))) {
                o[i] = word("VELTA_NUMBER_TEXT", o[i].spaceBefore);
                // A number bound there goes as a number, written then with
                // the session's separators (untyped, it would be its text).
                if (o[args[0].first].kind == TK::Param)
                    ownSlot(o[args[0].first], Coercion::OwnKind);
                continue;
            }
            // A text with a model is the server's TO_CHAR(text, text), which
            // reads the text as a number or a date by the model
            // (PgTextArguments.cpp).
            if (kind != FieldType::Float && kind != FieldType::Integer)
                continue;
            if (args.size() == 1) {
                o[i] = word("VELTA_NUMBER_TEXT", o[i].spaceBefore);
                continue;
            }
            // A number too wide for its model is all "#", as Oracle writes it.
            if (args.size() != 2)
                continue;
            // A model's D and G are the session's separators; one made when
            // the statement runs ('FM' || :MASCARA) is looked at then.
            const Token& model = o[args[1].first];
            bool nls = true;
            if (args[1].second == args[1].first + 1 && model.kind == TK::String) {
                const std::string m = rtl::UpperCase(StringValue(model));
                nls = m.find('D') != std::string::npos || m.find('G') != std::string::npos;
            }
            o[i] = word(nls ? "VELTA_TO_CHAR_NLS" : "VELTA_TO_CHAR_NUMBER", o[i].spaceBefore);
        }
    }

    // Applies wraps that nest or stand apart (none overlaps another in part),
    // in one pass: where several meet, the inner ones close first and the
    // outer ones open first.
    void applyWraps(std::vector<Wrap> wraps) {
        if (wraps.empty())
            return;
        auto& o = out_;
        std::vector<Token> result;
        result.reserve(o.size() + wraps.size() * 4);
        // Of two wraps of the same tokens, the one made first is inside.
        std::vector<std::size_t> closing, opening;
        for (std::size_t p = 0; p <= o.size(); ++p) {
            closing.clear();
            opening.clear();
            for (std::size_t n = 0; n < wraps.size(); ++n) {
                if (wraps[n].end == p)
                    closing.push_back(n);
                if (wraps[n].begin == p && p < o.size())
                    opening.push_back(n);
            }
            std::sort(closing.begin(), closing.end(), [&](std::size_t a, std::size_t b) {
                return wraps[a].begin != wraps[b].begin ? wraps[a].begin > wraps[b].begin : a < b;
            });
            std::sort(opening.begin(), opening.end(), [&](std::size_t a, std::size_t b) {
                return wraps[a].end != wraps[b].end ? wraps[a].end > wraps[b].end : a > b;
            });
            for (const std::size_t n : closing)
                result.insert(result.end(), wraps[n].after.begin(), wraps[n].after.end());
            bool space = p < o.size() && o[p].spaceBefore;
            for (const std::size_t n : opening) {
                const Wrap* w = &wraps[n];
                const std::size_t first = result.size();
                result.insert(result.end(), w->before.begin(), w->before.end());
                if (result.size() > first) {
                    result[first].spaceBefore = space;
                    space = false;
                }
            }
            if (p < o.size()) {
                result.push_back(o[p]);
                if (!opening.empty())
                    result.back().spaceBefore = false;
            }
        }
        o = std::move(result);
    }

    // A wrap of [b, e) in a call of `fn` with `extra` arguments after it.
    static Wrap callAround(std::size_t b, std::size_t e, const char* fn,
                           std::vector<Token> extra = {}) {
        Wrap w{b, e, {word(fn), punct(TK::LParen, "(")}, std::move(extra)};
        w.after.push_back(punct(TK::RParen, ")"));
        return w;
    }

    // NVL of values of two kinds on the server (whose COALESCE takes one
    // kind): as in Oracle, a number after a text is the number's text; a
    // number after a date is, as on the file (whose dates are numbers), the
    // date that many days after 1899-12-30.
    void serverNvlKinds(ColumnKinds& kindsNow, std::vector<Wrap>& wraps) {
        auto& o = out_;
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (!IsWord(o[i], "COALESCE") || o[i + 1].kind != TK::LParen)
                continue;
            const auto args = items(i + 2, MatchParen(o, i + 1) - 1);
            if (args.size() < 2)
                continue;
            const FieldType first = kindsNow.Expression(args[0].first, args[0].second);
            const bool text = first == FieldType::String || first == FieldType::Memo;
            if (!text && first != FieldType::DateTime)
                continue;
            for (std::size_t a = 1; a < args.size(); ++a) {
                const auto [b, e] = args[a];
                const FieldType kind = kindsNow.Expression(b, e);
                if (kind != FieldType::Float && kind != FieldType::Integer)
                    continue;
                if (text)
                    wraps.push_back(callAround(b, e, "PUBLIC.VELTA_NUMBER_TEXT"));
                else
                    wraps.push_back(
                        callAround(b, e, "PUBLIC.VELTA_DATE_ADD",
                                   {punct(TK::Comma, ","), stringLiteral("1899-12-30")}));
            }
        }
    }

    // Oracle's text functions take numbers and dates, written as the session
    // writes them (LPAD(n, 6, 0), LENGTH(n)); the server's take texts only.
    // An empty text they give is Null, as in Oracle (SUBSTR past the end).
    void serverTextArguments(ColumnKinds& kindsNow, std::vector<Wrap>& wraps) {
        static constexpr std::string_view mayGiveEmpty[] = {
            "SUBSTR", "LTRIM", "RTRIM", "TRIM", "REPLACE", "TRANSLATE", "LPAD", "RPAD"};
        // The arguments that are texts, by function (bit n: argument n).
        static const std::unordered_map<std::string, unsigned> textArguments = {
            {"UPPER", 1},   {"LOWER", 1},     {"INITCAP", 1}, {"LENGTH", 1}, {"LPAD", 5},
            {"RPAD", 5},    {"SUBSTR", 1},    {"INSTR", 3},   {"LTRIM", 3},  {"RTRIM", 3},
            {"REPLACE", 7}, {"TRANSLATE", 7}, {"TRIM", 1}};
        auto& o = out_;
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (o[i].kind != TK::Word || o[i + 1].kind != TK::LParen ||
                (i > 0 && o[i - 1].kind == TK::Dot))
                continue;
            const auto found = textArguments.find(o[i].upper);
            if (found == textArguments.end())
                continue;
            const std::size_t close = MatchParen(o, i + 1) - 1;
            if (FindAtLevel(o, i + 2, close, [](const Token& t) { return IsWord(t, "FROM"); }) !=
                close)
                continue;  // TRIM(LEADING ... FROM ...)
            if (OneOf(o[i].upper, mayGiveEmpty))
                wraps.push_back(
                    callAround(i, close + 1, "NULLIF", {punct(TK::Comma, ","), stringLiteral("")}));
            const auto args = items(i + 2, close);
            // Lengths and positions the server takes as integers only:
            // Oracle's are numbers, cut to their whole part.
            const bool pad = o[i].upper == "LPAD" || o[i].upper == "RPAD";
            const bool instr = o[i].upper == "INSTR";
            for (std::size_t a = 0; a < args.size() && a < 32; ++a) {
                const auto [b, e] = args[a];
                if (((pad && a == 1) || (instr && a >= 2)) && b < e &&
                    !(e == b + 1 && o[b].kind == TK::Number &&
                      o[b].text.find_first_of(".eE") == std::string::npos))
                    wraps.push_back(
                        Wrap{b,
                             e,
                             {word("CAST"), punct(TK::LParen, "("), word("TRUNC", false),
                              punct(TK::LParen, "("), word("CAST", false), punct(TK::LParen, "(")},
                             {word("AS"), word("NUMERIC"), punct(TK::RParen, ")"),
                              punct(TK::RParen, ")"), word("AS"), word("INTEGER"),
                              punct(TK::RParen, ")")}});
                if (!(found->second >> a & 1u) || b == e)
                    continue;
                const FieldType kind = kindsNow.Expression(b, e);
                if (kind == FieldType::Float || kind == FieldType::Integer)
                    wraps.push_back(callAround(b, e, "PUBLIC.VELTA_NUMBER_TEXT"));
                else if (kind == FieldType::DateTime)
                    wraps.push_back(callAround(b, e, "TO_CHAR"));
            }
        }
    }

    // TRUNC of a text is the text's date, as the file reads it (the server
    // has no TRUNC of a text): a column of texts through VELTA_TEXT_DATE, a
    // parameter by its value, a text read as a date in the client and a
    // number left a number.
    void serverDateArguments(ColumnKinds& kindsNow, std::vector<Wrap>& wraps) {
        auto& o = out_;
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (!callAt(i, "TRUNC"))
                continue;
            const auto args = items(i + 2, MatchParen(o, i + 1) - 1);
            if (args.empty() || args.size() > 2 || args[0].first == args[0].second)
                continue;
            const auto [b, e] = args[0];
            if (e == b + 1 && o[b].kind == TK::Param) {
                setCoercion(o[b], Coercion::DateFromText);
                continue;
            }
            const FieldType kind = kindsNow.Expression(b, e);
            if (kind == FieldType::String || kind == FieldType::Memo)
                wraps.push_back(callAround(b, e, "PUBLIC.VELTA_TEXT_DATE"));
        }
    }

    // Comparisons on the server: a date compared with a number takes the
    // number as the file does (its dates are numbers: days after
    // 1899-12-30); a placeholder takes the kind of what it is compared with.
    void serverComparisons(ColumnKinds& kindsNow, std::vector<Wrap>& wraps) {
        auto& o = out_;
        auto number = [](FieldType k) { return k == FieldType::Float || k == FieldType::Integer; };
        auto settle = [&](std::size_t b, std::size_t e, FieldType other) {
            if (other == FieldType::Unknown || b >= e ||
                (other == FieldType::DateTime && datePlusDays(b, e)))
                return;
            if (const std::size_t n = placeholderIn(b, e)) {
                expectKind(n, other);
                return;
            }
            if (other == FieldType::DateTime && number(kindsNow.Expression(b, e)))
                wraps.push_back(callAround(b, e, "PUBLIC.VELTA_DATE_ADD",
                                           {punct(TK::Comma, ","), stringLiteral("1899-12-30")}));
        };
        for (std::size_t i = 1; i + 1 < o.size(); ++i) {
            // date + ?n, date - ?n, ?n + date: a number of days (the server
            // would take an interval); ?d - date: a date, whose difference
            // is the days between.
            if ((IsOp(o[i], "+") || IsOp(o[i], "-")) && o[i - 1].kind != TK::Op &&
                o[i - 1].kind != TK::LParen && o[i - 1].kind != TK::Comma) {
                const std::size_t lb = operandStart(i);
                const std::size_t re = operandEnd(i + 1);
                for (const auto [b, e, ob, oe] : {std::array<std::size_t, 4>{lb, i, i + 1, re},
                                                  std::array<std::size_t, 4>{i + 1, re, lb, i}}) {
                    const std::size_t n = placeholderIn(b, e);
                    if (n && kindsNow.Expression(ob, oe) == FieldType::DateTime)
                        expectKind(
                            n, IsOp(o[i], "-") && b == lb ? FieldType::DateTime : FieldType::Float);
                }
                continue;
            }
            const bool between = IsWord(o[i], "BETWEEN");
            if (!isComparison(o[i]) && !between)
                continue;
            const std::size_t lb = sideStart(i);
            const std::size_t re = sideEnd(i + 1);
            if (lb >= i || re <= i + 1)
                continue;
            // SET col = value stores (serverStoredKinds), it compares nothing.
            if (!between && setItemAt(lb))
                continue;
            const FieldType left = kindsNow.Expression(lb, i);
            if (!between) {
                settle(i + 1, re, left);
                settle(lb, i, kindsNow.Expression(i + 1, re));
                continue;
            }
            // a BETWEEN b AND c
            const std::size_t low = re;
            if (low >= o.size() || !IsWord(o[low], "AND"))
                continue;
            const std::size_t high = sideEnd(low + 1);
            settle(i + 1, low, left);
            settle(low + 1, high, left);
            const FieldType bounds = kindsNow.Expression(i + 1, low);
            settle(lb, i,
                   bounds != FieldType::Unknown ? bounds : kindsNow.Expression(low + 1, high));
        }
    }

    // The placeholder (1-based) that [b, e) is, alone or as the first
    // argument of a function whose value has its kind; 0 otherwise.
    std::size_t placeholderIn(std::size_t b, std::size_t e) const {
        static constexpr std::string_view keepKind[] = {"TRUNC",    "ROUND", "COALESCE", "NVL",
                                                        "GREATEST", "LEAST", "NULLIF",   "MAX",
                                                        "MIN",      "ABS"};
        const auto& o = out_;
        while (e - b >= 3 && o[b].kind == TK::LParen && MatchParen(o, b) == e) {
            ++b;
            --e;
        }
        if (e == b + 1 && o[b].kind == TK::Param && !o[b].text.empty() && o[b].text[0] == '?')
            return static_cast<std::size_t>(std::atoi(o[b].text.c_str() + 1));
        // ?n + 1, TRUNC(?n) - 1: of the placeholder's kind (a date, or a
        // number).
        if (e >= b + 3 && (IsOp(o[e - 2], "+") || IsOp(o[e - 2], "-")) &&
            o[e - 1].kind == TK::Number)
            return placeholderIn(b, e - 2);
        if (e - b >= 4 && o[b].kind == TK::Word && OneOf(o[b].upper, keepKind) &&
            o[b + 1].kind == TK::LParen && MatchParen(o, b + 1) == e) {
            const auto args = items(b + 2, e - 1);
            return placeholderIn(args[0].first, args[0].second);
        }
        return 0;
    }

    // Words that end an operand of a comparison.
    static bool endsOperand(const Token& t) {
        static constexpr std::string_view words[] = {
            "AND",     "OR",        "NOT",    "WHERE",     "ON",     "WHEN",  "THEN",  "ELSE",
            "HAVING",  "SELECT",    "SET",    "BY",        "FROM",   "IS",    "LIKE",  "IN",
            "BETWEEN", "RETURNING", "UNION",  "INTERSECT", "EXCEPT", "LIMIT", "ORDER", "GROUP",
            "VALUES",  "ESCAPE",    "ASC",    "DESC",      "NULLS",  "AS",    "INTO",  "FOR",
            "JOIN",    "USING",     "EXISTS", "DISTINCT",  "ALL",    "ANY",   "SOME"};
        return t.kind == TK::Comma || t.kind == TK::Semicolon || isComparison(t) ||
               (t.kind == TK::Word && OneOf(t.upper, words));
    }

    // Start of the operand that ends just before `at`.
    std::size_t sideStart(std::size_t at) const {
        const auto& o = out_;
        std::size_t k = at;
        while (k > 0) {
            const Token& t = o[k - 1];
            if (t.kind == TK::RParen) {
                k = matchParenBack(o, k - 1);
                continue;
            }
            if (IsWord(t, "END")) {
                int depth = 0;
                std::size_t j = k;
                while (j-- > 0) {
                    if (IsWord(o[j], "END"))
                        ++depth;
                    else if (IsWord(o[j], "CASE") && --depth == 0)
                        break;
                }
                if (j == static_cast<std::size_t>(-1))
                    return at;
                k = j;
                continue;
            }
            if (t.kind == TK::LParen || IsWord(t, "CASE") || endsOperand(t))
                break;
            --k;
        }
        return k;
    }

    // End of the operand that starts at `at`.
    std::size_t sideEnd(std::size_t at) const {
        const auto& o = out_;
        std::size_t k = at;
        while (k < o.size()) {
            const Token& t = o[k];
            if (t.kind == TK::LParen) {
                k = MatchParen(o, k);
                continue;
            }
            if (IsWord(t, "CASE")) {
                int depth = 0;
                std::size_t j = k;
                for (; j < o.size(); ++j) {
                    if (IsWord(o[j], "CASE"))
                        ++depth;
                    else if (IsWord(o[j], "END") && --depth == 0)
                        break;
                }
                if (j >= o.size())
                    return at;
                k = j + 1;
                continue;
            }
            if (t.kind == TK::RParen || IsWord(t, "END") || endsOperand(t))
                break;
            ++k;
        }
        return k;
    }

    // True when out_[i] calls the function `name` (not a package's).
    bool callAt(std::size_t i, const char* name) const {
        const auto& o = out_;
        return IsWord(o[i], name) && i + 1 < o.size() && o[i + 1].kind == TK::LParen &&
               !(i > 0 && o[i - 1].kind == TK::Dot);
    }

    // A value stored into a column of another kind converts as Oracle
    // converts it: a text into a NUMBER column is read as a number, into a
    // DATE column as a date; a number into a DATE column is, as on the file,
    // that many days after 30/12/1899.
    void serverStoredKinds(ColumnKinds& kindsNow, std::vector<Wrap>& wraps) {
        auto& o = out_;
        if (tr_.kind != StatementKind::Dml || o.empty() || tables_.empty())
            return;
        const TableRef& target = tables_.front();
        const auto* columns = columnsOf(target.engineName);
        if (!columns)
            return;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        std::vector<std::string> targets;
        bool oneRowEach = false;
        if (IsWord(o[0], "INSERT"))
            insertTargets(target, ranges, targets, oneRowEach);
        else if (IsWord(o[0], "UPDATE"))
            updateTargets(ranges, targets);
        for (std::size_t n = 0; n < ranges.size() && n < targets.size(); ++n) {
            const auto column = columns->find(targets[n]);
            const auto [b, e] = ranges[n];
            if (column == columns->end() || b >= e)
                continue;
            const FieldType stored = column->second.type;
            if (stored == FieldType::DateTime && datePlusDays(b, e))
                continue;
            // A placeholder takes the column's kind (a number given for a
            // date is a date, a text for a number is read as one).
            if (const std::size_t slot = placeholderIn(b, e)) {
                expectKind(slot, stored);
                continue;
            }
            // A number or a date stored into a text column is the server's
            // own text of it, as on the file.
            if (stored == FieldType::String || stored == FieldType::Memo)
                continue;
            const FieldType value = kindsNow.Expression(b, e);
            if (auto w = convertedTo(stored, value, b, e)) {
                wraps.push_back(std::move(*w));
            } else if (value == FieldType::Unknown &&
                       (stored == FieldType::Float || stored == FieldType::DateTime) &&
                       (IsWord(o[b], "NULL") || IsIdent(o[b])) &&
                       (e == b + 1 || (e == b + 3 && o[b + 1].kind == TK::Dot))) {
                // A Null or a column of a Null (a sub-query's NULL item),
                // which the server takes for a text.
                wraps.push_back(
                    Wrap{b,
                         e,
                         {word("CAST"), punct(TK::LParen, "(")},
                         {word("AS"), word(stored == FieldType::Float ? "NUMERIC" : "TIMESTAMP"),
                          punct(TK::RParen, ")")}});
            }
        }
    }

    // INSERT ... <query> whose rows come through WITH "VELTA$ROWS" (DISTINCT,
    // a compound, a *): written before the kinds are read, as it moves tokens.
    void serverInsertRows() {
        if (tr_.kind != StatementKind::Dml || out_.empty() || !IsWord(out_[0], "INSERT") ||
            tables_.empty() || !columnsOf(tables_.front().engineName))
            return;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        std::vector<std::string> targets;
        bool oneRowEach = false;
        insertTargets(tables_.front(), ranges, targets, oneRowEach);
    }

    // ?a + ?b or ?a - ?b where a date is wanted (:EMISSAO + :DIAS): a date
    // and a number of days, which the server would read as an interval; true
    // when [b, e) is that.
    bool datePlusDays(std::size_t b, std::size_t e) {
        const auto& o = out_;
        if (e != b + 3 || !(IsOp(o[b + 1], "+") || IsOp(o[b + 1], "-")))
            return false;
        const std::size_t date = placeholderIn(b, b + 1), days = placeholderIn(b + 2, e);
        if (!date || !days)
            return false;
        expectKind(date, FieldType::DateTime);
        expectKind(days, FieldType::Float);
        return true;
    }

    // The kind a placeholder's place gives it, unless an earlier place gave one.
    void expectKind(std::size_t slot, FieldType kind) {
        if (slot >= 1 && slot <= tr_.slots.size() &&
            tr_.slots[slot - 1].expected == FieldType::Unknown)
            tr_.slots[slot - 1].expected = kind;
    }

    // REPLACE(text, what[, by]): as in Oracle, a Null (or missing) `by`
    // takes `what` out and a Null `what` leaves the text as it is (the
    // server's REPLACE is Null then, and takes three arguments).
    void serverReplace() {
        auto& o = out_;
        for (std::size_t i = o.size(); i-- > 0;) {
            if (!callAt(i, "REPLACE"))
                continue;
            const std::size_t close = MatchParen(o, i + 1) - 1;
            const auto args = items(i + 2, close);
            if (args.size() < 2 || args.size() > 3)
                continue;
            std::vector<Token> c(o.begin() + static_cast<long>(i),
                                 o.begin() + static_cast<long>(args[0].second));
            for (std::size_t a = 1; a < 3; ++a) {
                c.push_back(punct(TK::Comma, ","));
                if (a >= args.size()) {
                    c.push_back(stringLiteral(""));
                    continue;
                }
                const auto [b, e] = args[a];
                if (e == b + 1 && IsWord(o[b], "NULL")) {
                    c.push_back(stringLiteral(""));
                    continue;
                }
                const bool literal = e == b + 1 && o[b].kind == TK::String;
                if (!literal) {
                    c.push_back(word("COALESCE"));
                    c.push_back(punct(TK::LParen, "("));
                }
                const std::size_t first = c.size();
                c.insert(c.end(), o.begin() + static_cast<long>(b),
                         o.begin() + static_cast<long>(e));
                if (c.size() > first)
                    c[first].spaceBefore = literal;
                if (!literal) {
                    c.push_back(punct(TK::Comma, ","));
                    c.push_back(stringLiteral(""));
                    c.push_back(punct(TK::RParen, ")"));
                }
            }
            c.push_back(punct(TK::RParen, ")"));
            o.erase(o.begin() + static_cast<long>(i), o.begin() + static_cast<long>(close) + 1);
            o.insert(o.begin() + static_cast<long>(i), c.begin(), c.end());
        }
    }

    // GREATEST and LEAST are Null when an argument is Null, as in Oracle (the
    // server's leave Nulls out).
    void serverExtremes() {
        auto& o = out_;
        for (std::size_t i = o.size(); i-- > 0;) {
            if (!callAt(i, "GREATEST") && !callAt(i, "LEAST"))
                continue;
            const std::size_t end = MatchParen(o, i + 1);
            std::vector<Token> c{word("CASE", o[i].spaceBefore), word("WHEN"), word("NUM_NULLS"),
                                 punct(TK::LParen, "(")};
            c.insert(c.end(), o.begin() + static_cast<long>(i) + 2,
                     o.begin() + static_cast<long>(end));
            for (Token t :
                 {op(">"), punct(TK::Number, "0", true), word("THEN"), word("NULL"), word("ELSE")})
                c.push_back(t);
            c.insert(c.end(), o.begin() + static_cast<long>(i), o.begin() + static_cast<long>(end));
            c[c.size() - (end - i)].spaceBefore = true;
            c.push_back(word("END"));
            o.erase(o.begin() + static_cast<long>(i), o.begin() + static_cast<long>(end));
            o.insert(o.begin() + static_cast<long>(i), c.begin(), c.end());
        }
    }

    // A || operand that is a date goes in as the date's text.
    std::vector<Token> concatOperand(ColumnKinds& kinds, std::size_t b, std::size_t e) {
        std::vector<Token> tokens(out_.begin() + static_cast<long>(b),
                                  out_.begin() + static_cast<long>(e));
        const FieldType kind = kinds.Expression(b, e);
        // On the server a number goes in as Oracle writes it.
        const bool number = pg_ && (kind == FieldType::Float || kind == FieldType::Integer);
        if (kind != FieldType::DateTime && !number)
            return tokens;
        std::vector<Token> wrapped{word(number ? "VELTA_NUMBER_TEXT"
                                        : pg_  ? "TO_CHAR"
                                               : "VELTA_DATE_TO_CHAR",
                                        false),
                                   punct(TK::LParen, "(")};
        wrapped.insert(wrapped.end(), tokens.begin(), tokens.end());
        wrapped.push_back(punct(TK::RParen, ")"));
        return wrapped;
    }

    // --- || ----------------------------------------------------------------
    std::size_t operandEnd(std::size_t i) const {
        const auto& o = out_;
        if (i < o.size() && (IsOp(o[i], "-") || IsOp(o[i], "+")))
            ++i;
        if (i >= o.size())
            throw rtl::EDatabaseError("ORA-00936: missing expression");
        if (o[i].kind == TK::LParen)
            return MatchParen(o, i);
        if (IsWord(o[i], "CASE")) {
            int depth = 0;
            for (std::size_t k = i; k < o.size(); ++k) {
                if (IsWord(o[k], "CASE"))
                    ++depth;
                else if (IsWord(o[k], "END") && --depth == 0)
                    return k + 1;
            }
            throw rtl::EDatabaseError("ORA-00905: missing keyword END");
        }
        if (IsIdent(o[i])) {
            std::size_t k = i + 1;
            while (k + 1 < o.size() && o[k].kind == TK::Dot)
                k += 2;
            if (k < o.size() && o[k].kind == TK::LParen) {
                k = MatchParen(o, k);
                if (k + 1 < o.size() && IsWord(o[k], "OVER") && o[k + 1].kind == TK::LParen)
                    k = MatchParen(o, k + 1);
            }
            return k;
        }
        return i + 1;
    }

    std::size_t operandStart(std::size_t end) const {
        // `end` is the index just past the operand.
        const auto& o = out_;
        if (end == 0)
            throw rtl::EDatabaseError("ORA-00936: missing expression");
        std::size_t k = end - 1;
        if (o[k].kind == TK::RParen) {
            k = matchParenBack(o, k);
            if (k >= 1 && IsWord(o[k - 1], "OVER") && k >= 2 && o[k - 2].kind == TK::RParen)
                k = matchParenBack(o, k - 2);
            if (k >= 1 && IsIdent(o[k - 1]) && !IsClauseWord(o[k - 1])) {
                --k;
                while (k >= 2 && o[k - 1].kind == TK::Dot)
                    k -= 2;
            }
            return k;
        }
        if (IsWord(o[k], "END")) {
            int depth = 0;
            for (std::size_t j = k + 1; j-- > 0;) {
                if (IsWord(o[j], "END"))
                    ++depth;
                else if (IsWord(o[j], "CASE") && --depth == 0)
                    return j;
            }
            throw rtl::EDatabaseError("ORA-00905: missing keyword CASE");
        }
        if (IsIdent(o[k]) || IsOp(o[k], "*")) {
            while (k >= 2 && o[k - 1].kind == TK::Dot)
                k -= 2;
        }
        return k;
    }

    // True when `t` can end a value: a name, a literal, a parameter, a closing
    // parenthesis or a CASE's END; an operator after it is then binary.
    static bool EndsValue(const Token& t) {
        static constexpr std::string_view keywords[] = {"DISTINCT", "ALL",    "ANY",   "SOME",
                                                        "LIKE",     "ESCAPE", "PRIOR", "EXISTS",
                                                        "BETWEEN",  "RETURN", "CASE"};
        if (IsWord(t, "END"))
            return true;
        if (t.kind == TK::Word)
            return !IsClauseWord(t) && !OneOf(t.upper, keywords);
        return t.kind == TK::QuotedIdent || t.kind == TK::String || t.kind == TK::Number ||
               t.kind == TK::Param || t.kind == TK::RParen;
    }
    static bool Additive(const Token& t) { return IsOp(t, "+") || IsOp(t, "-"); }
    static bool Multiplicative(const Token& t) { return IsOp(t, "*") || IsOp(t, "/"); }

    // Oracle's || shares its level with binary + and -, left to right, under
    // * and /: the left operand takes in the sums and products before it
    // (`n - 1 || 'x'` is `(n - 1) || 'x'`) and a sign, each right operand the
    // products after it (`'x' || 2 * 3`); a + or - after the chain applies to
    // the joined text.
    std::size_t concatLeftStart(std::size_t i) const {
        const auto& o = out_;
        std::size_t start = operandStart(i);
        while (start >= 2 && (Additive(o[start - 1]) || Multiplicative(o[start - 1])) &&
               EndsValue(o[start - 2]))
            start = operandStart(start - 1);
        if (start >= 1 && Additive(o[start - 1]) && (start == 1 || !EndsValue(o[start - 2])))
            --start;
        return start;
    }
    std::size_t concatRightEnd(std::size_t b) const {
        const auto& o = out_;
        std::size_t e = operandEnd(b);
        while (e < o.size() && Multiplicative(o[e]))
            e = operandEnd(e + 1);
        return e;
    }

    void concat() {
        auto& o = out_;
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (!IsOp(o[i], "||"))
                continue;
            const std::size_t start = concatLeftStart(i);
            std::vector<std::pair<std::size_t, std::size_t>> operands{{start, i}};
            std::size_t k = i;
            while (k < o.size() && IsOp(o[k], "||")) {
                const std::size_t e = concatRightEnd(k + 1);
                operands.push_back({k + 1, e});
                k = e;
            }
            // On the server: NULLIF(CONCAT(...), ''), Null when every part is
            // Null or empty, as Oracle's text is.
            std::vector<Token> call{word(pg_ ? "NULLIF" : "VELTA_CONCAT", o[start].spaceBefore),
                                    punct(TK::LParen, "(")};
            if (pg_) {
                call.push_back(word("CONCAT", false));
                call.push_back(punct(TK::LParen, "("));
            }
            const auto kindsNow = kinds();  // before this chain's rewrite moves positions
            for (std::size_t n = 0; n < operands.size(); ++n) {
                if (n)
                    call.push_back(punct(TK::Comma, ","));
                auto operand = concatOperand(*kindsNow, operands[n].first, operands[n].second);
                if (pg_ && n == 0 && !operand.empty())
                    operand.front().spaceBefore = false;
                call.insert(call.end(), operand.begin(), operand.end());
            }
            if (pg_) {
                call.push_back(punct(TK::RParen, ")"));
                call.push_back(punct(TK::Comma, ","));
                call.push_back(stringLiteral("", true));
            }
            call.push_back(punct(TK::RParen, ")"));
            replaceTokens(o, start, k, std::move(call));
            i = start;
        }
    }

    // Oracle divides numbers exactly; the engine divides integers as integers.
    void division() {
        auto& o = out_;
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (IsOp(o[i], "/")) {
                o.insert(o.begin() + static_cast<long>(i),
                         {op("*"), punct(TK::Number, "1.0", true)});
                i += 2;
            }
        }
    }

    // Oracle sorts Nulls last ascending and first descending.
    void nullsOrder() {
        auto& o = out_;
        for (std::size_t i = 0; i + 1 < o.size(); ++i) {
            if (!IsWord(o[i], "ORDER") || !IsWord(o[i + 1], "BY"))
                continue;
            int depth = 0;
            std::size_t k = i + 2;
            auto finishItem = [&](std::size_t at) {
                const Token& last = o[at - 1];
                if (at >= 2 && IsWord(o[at - 2], "NULLS"))
                    return at;
                const bool desc = IsWord(last, "DESC");
                const Token add[] = {word("NULLS"), word(desc ? "FIRST" : "LAST")};
                o.insert(o.begin() + static_cast<long>(at), std::begin(add), std::end(add));
                return at + 2;
            };
            for (; k < o.size(); ++k) {
                const Token& t = o[k];
                if (t.kind == TK::LParen) {
                    ++depth;
                } else if (t.kind == TK::RParen) {
                    if (depth == 0)
                        break;
                    --depth;
                } else if (depth == 0 && (t.kind == TK::Comma)) {
                    k = finishItem(k);
                } else if (depth == 0 &&
                           (IsWord(t, "LIMIT") || IsWord(t, "OFFSET") || IsWord(t, "FOR") ||
                            IsWord(t, "UNION") || IsWord(t, "EXCEPT") || IsWord(t, "INTERSECT"))) {
                    break;
                }
            }
            finishItem(k);
        }
    }

    // --- the PostgreSQL server's forms ---------------------------------------
    // Words with a form of their own on the server; true when handled. The
    // other Oracle functions keep their names: the server's own, or orafce's
    // (NVL2, DECODE, ADD_MONTHS, LAST_DAY, INSTR, TRUNC and TO_CHAR of dates).
    bool serverWord(const std::string& u, bool nextParen, bool space) {
        auto call = [&](const char* fn, std::vector<Token> args = {}) {
            out_.push_back(word(fn, space));
            out_.push_back(punct(TK::LParen, "("));
            out_.insert(out_.end(), args.begin(), args.end());
            out_.push_back(punct(TK::RParen, ")"));
        };
        if (nextParen) {
            if (u == "NVL") {  // the same, and it settles NUMBER against an integer literal
                out_.push_back(word("COALESCE", space));
                return true;
            }
            return false;
        }
        if (u == "SYSDATE" || u == "CURRENT_DATE")
            call("PUBLIC.VELTA_SYSDATE");
        else if (u == "SYSTIMESTAMP" || u == "CURRENT_TIMESTAMP")
            call("PUBLIC.VELTA_SYSTIMESTAMP");
        else if (u == "SESSIONTIMEZONE")
            call("CURRENT_SETTING", {stringLiteral("velta.timezone", false)});
        else if (u == "USER")
            call("CURRENT_SETTING", {stringLiteral("velta.user", false)});
        else if (u == "UID")
            call("PUBLIC.VELTA_UID");
        else
            return false;
        return true;
    }

    // CREATE SEQUENCE s START WITH n INCREMENT BY i (Oracle's other options
    // have no server twin and no meaning here), DROP SEQUENCE s.
    void serverSequence() {
        auto number = [](double v) {
            char text[64];
            std::snprintf(text, sizeof text, "%.0f", v);
            return std::string(text);
        };
        if (const auto dot = tr_.sequenceName.find('.'); dot != std::string::npos)
            tr_.serverSchemas.push_back(tr_.sequenceName.substr(0, dot));
        if (tr_.kind == StatementKind::DropSequence) {
            tr_.sql = "DROP SEQUENCE " + tr_.sequenceName;
            return;
        }
        if (tr_.sequenceIncrement == 0)
            throw rtl::EDatabaseError("ORA-04002: INCREMENT must be a non-zero integer");
        const double start = tr_.sequenceStart;
        // A sequence made again keeps its values, as on the file.
        tr_.sql = "CREATE SEQUENCE IF NOT EXISTS " + tr_.sequenceName + " START WITH " +
                  number(start) + " INCREMENT BY " + number(tr_.sequenceIncrement) +
                  (tr_.sequenceIncrement > 0 ? " MINVALUE " + number(std::min(start, 1.0))
                                             : " MAXVALUE " + number(std::max(start, -1.0)));
    }

    // LOCK TABLE t IN mode MODE [NOWAIT]: the server's lock of that mode
    // (Oracle's SHARE UPDATE is its ROW SHARE).
    void serverLock() {
        if (in_.size() < 3 || !IsWord(in_[1], "TABLE"))
            throw rtl::EDatabaseError("ORA-00900: invalid SQL statement");
        for (const Token& t : in_)
            tr_.lockNoWait = tr_.lockNoWait || IsWord(t, "NOWAIT");
        names();
        for (std::size_t i = 0; i + 1 < out_.size(); ++i) {
            if (IsWord(out_[i], "SHARE") && IsWord(out_[i + 1], "UPDATE")) {
                out_[i] = word("ROW", out_[i].spaceBefore);
                out_[i + 1] = word("SHARE");
            }
        }
        serverNames();
        tr_.takesWriteLock = true;
        tr_.sql = joinUpper(out_);
    }

    // FOR UPDATE [OF a.col, ...] [NOWAIT | WAIT n | SKIP LOCKED] at in_[at]:
    // the server locks the rows of the tables named (OF takes tables there,
    // not columns; an unqualified column locks the rows of every table), and
    // waits up to the connection's lock time-out.
    void serverForUpdate(std::size_t at) {
        out_.push_back(word("FOR"));
        out_.push_back(word("UPDATE"));
        std::size_t i = at + 2;
        std::vector<std::string> tables;
        bool every = false;
        if (i < in_.size() && IsWord(in_[i], "OF")) {
            for (++i; i < in_.size() && !IsWord(in_[i], "NOWAIT") && !IsWord(in_[i], "WAIT") &&
                      !IsWord(in_[i], "SKIP");
                 ++i) {
                if (!IsIdent(in_[i]))
                    continue;
                if (i + 2 < in_.size() && in_[i + 1].kind == TK::Dot) {
                    const std::string table = IdentUpper(in_[i]);
                    if (std::find(tables.begin(), tables.end(), table) == tables.end())
                        tables.push_back(table);
                    i += 2;
                } else {
                    every = true;
                }
            }
        }
        if (!every && !tables.empty()) {
            out_.push_back(word("OF"));
            for (std::size_t n = 0; n < tables.size(); ++n) {
                if (n)
                    out_.push_back(punct(TK::Comma, ","));
                out_.push_back(word(tables[n]));
            }
        }
        if (i < in_.size() && IsWord(in_[i], "NOWAIT"))
            out_.push_back(word("NOWAIT"));
        else if (i + 1 < in_.size() && IsWord(in_[i], "SKIP") && IsWord(in_[i + 1], "LOCKED"))
            unsupported("FOR UPDATE SKIP LOCKED");
    }

    // Oracle's declared types in DDL and CAST: the server's twins.
    void serverTypes() {
        auto& o = out_;
        const bool ddl = tr_.kind == StatementKind::Ddl;
        for (std::size_t i = 0; i < o.size(); ++i) {
            if (o[i].kind != TK::Word || (i > 0 && o[i - 1].kind == TK::Dot))
                continue;
            const bool castType = i > 0 && IsWord(o[i - 1], "AS") && i + 1 < o.size() &&
                                  (o[i + 1].kind == TK::RParen || o[i + 1].kind == TK::LParen);
            if (!ddl && !castType)
                continue;
            const std::string& u = o[i].upper;
            const bool space = o[i].spaceBefore;
            const bool sized = i + 1 < o.size() && o[i + 1].kind == TK::LParen;
            auto dropSize = [&]() {
                if (sized)
                    o.erase(o.begin() + static_cast<long>(i) + 1,
                            o.begin() + static_cast<long>(MatchParen(o, i + 1)));
            };
            if (u == "VARCHAR2" || u == "NVARCHAR2") {
                o[i] = word("VARCHAR", space);
            } else if (u == "NCHAR") {
                o[i] = word("CHAR", space);
            } else if (u == "NUMBER") {
                o[i] = word("NUMERIC", space);
            } else if (u == "DATE" && !(i + 1 < o.size() && o[i + 1].kind == TK::String)) {
                o[i] = word("ORACLE.DATE", space);
            } else if (u == "CLOB" || u == "NCLOB") {
                o[i] = word("TEXT", space);
            } else if (u == "BLOB" || u == "RAW") {
                dropSize();
                o[i] = word("BYTEA", space);
            } else if (u == "LONG") {
                if (i + 1 < o.size() && IsWord(o[i + 1], "RAW")) {
                    o.erase(o.begin() + static_cast<long>(i) + 1);
                    o[i] = word("BYTEA", space);
                } else {
                    o[i] = word("TEXT", space);
                }
            }
        }
    }

    // DECODE(e, s1, r1, ..., [default]): CASE WHEN e IS NOT DISTINCT FROM s1
    // THEN r1 ... [ELSE default] END, Null matching Null as in Oracle; the
    // server settles the kinds of the results as a CASE's (orafce's DECODE
    // takes only some of them).
    void decodeAsCase() {
        auto& o = out_;
        for (std::size_t i = o.size(); i-- > 0;) {
            if (!callAt(i, "DECODE"))
                continue;
            const std::size_t close = MatchParen(o, i + 1) - 1;
            const auto args = items(i + 2, close);
            if (args.size() < 3)
                throw rtl::EDatabaseError("ORA-00938: not enough arguments for function");
            auto part = [&](std::size_t n, bool space = true) {
                std::vector<Token> t(o.begin() + static_cast<long>(args[n].first),
                                     o.begin() + static_cast<long>(args[n].second));
                if (!t.empty())
                    t.front().spaceBefore = space;
                return t;
            };
            std::vector<Token> c{word("CASE", o[i].spaceBefore)};
            const auto subject = part(0, false);
            std::size_t n = 1;
            for (; n + 1 < args.size(); n += 2) {
                c.push_back(word("WHEN"));
                c.push_back(punct(TK::LParen, "(", true));
                c.insert(c.end(), subject.begin(), subject.end());
                c.push_back(punct(TK::RParen, ")"));
                for (const char* w : {"IS", "NOT", "DISTINCT", "FROM"})
                    c.push_back(word(w));
                c.push_back(punct(TK::LParen, "(", true));
                const auto search = part(n, false);
                c.insert(c.end(), search.begin(), search.end());
                c.push_back(punct(TK::RParen, ")"));
                c.push_back(word("THEN"));
                const auto result = part(n + 1);
                c.insert(c.end(), result.begin(), result.end());
            }
            if (n < args.size()) {
                c.push_back(word("ELSE"));
                const auto otherwise = part(n);
                c.insert(c.end(), otherwise.begin(), otherwise.end());
            }
            c.push_back(word("END"));
            o.erase(o.begin() + static_cast<long>(i), o.begin() + static_cast<long>(close) + 1);
            o.insert(o.begin() + static_cast<long>(i), c.begin(), c.end());
        }
    }

    // CREATE TABLE t (ID INTEGER PRIMARY KEY, ...): the file supplies the key
    // of a row written without one (the greatest key so far plus one); on the
    // server a trigger does the same (PUBLIC.VELTA_ROWID_KEY), made with the
    // table.
    void rowidKeys() {
        auto& o = out_;
        if (tr_.kind != StatementKind::Ddl || o.size() < 8 || !IsWord(o[0], "CREATE") ||
            !IsWord(o[1], "TABLE"))
            return;
        std::size_t open = 2;
        while (open < o.size() && o[open].kind != TK::LParen)
            ++open;
        if (open >= o.size() || IsWord(o[open - 1], "AS"))
            return;
        std::string table, key;
        for (std::size_t k = 2; k < open; ++k) {
            if (!(IsWord(o[k], "IF") || IsWord(o[k], "NOT") || IsWord(o[k], "EXISTS")))
                table += joinUpper({o[k]});
        }
        const std::size_t close = MatchParen(o, open);
        int depth = 0;
        for (std::size_t k = open + 1; k + 3 < close && key.empty(); ++k) {
            if (o[k].kind == TK::LParen)
                ++depth;
            else if (o[k].kind == TK::RParen)
                --depth;
            else if (depth == 0 && IsIdent(o[k]) && IsWord(o[k + 1], "INTEGER") &&
                     IsWord(o[k + 2], "PRIMARY") && IsWord(o[k + 3], "KEY") &&
                     (o[k - 1].kind == TK::LParen || o[k - 1].kind == TK::Comma))
                key = IdentUpper(o[k]);
        }
        if (key.empty())
            return;
        for (char& c : key)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        std::string quoted;
        for (char ch : joinUpper(o))
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        o = {word("DO", false),
             punct(TK::String,
                   "$VELTA$ BEGIN EXECUTE '" + quoted + "'; CREATE TRIGGER VELTA_ROWID_KEY " +
                       "BEFORE INSERT ON " + table +
                       " FOR EACH ROW EXECUTE FUNCTION PUBLIC.VELTA_ROWID_KEY('" + key +
                       "'); END $VELTA$",
                   true)};
    }

    // CREATE VIEW IF NOT EXISTS v AS ...: the server has no such form; the
    // view is made when the server has no relation of that name.
    void viewIfMissing() {
        auto& o = out_;
        if (o.size() < 7 || !IsWord(o[0], "CREATE") || !IsWord(o[1], "VIEW") ||
            !IsWord(o[2], "IF") || !IsWord(o[3], "NOT") || !IsWord(o[4], "EXISTS"))
            return;
        const std::string name = o[5].upper;
        o.erase(o.begin() + 2, o.begin() + 5);
        const std::string create = joinUpper(o);
        std::string quoted;
        for (char ch : create)
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        o = {word("DO", false),
             punct(TK::String,
                   "$VELTA$ BEGIN IF TO_REGCLASS('" + name + "') IS NULL THEN EXECUTE '" + quoted +
                       "'; END IF; END $VELTA$",
                   true)};
    }

    // A sub-query read as a table takes a name, which the server requires:
    // FROM (SELECT ...) WHERE ... reads FROM (SELECT ...) "VELTA$Q1" WHERE ...
    void derivedTableNames() {
        auto& o = out_;
        int serial = 0;
        for (std::size_t i = 1; i + 1 < o.size(); ++i) {
            if (o[i].kind != TK::LParen ||
                !(IsWord(o[i + 1], "SELECT") || IsWord(o[i + 1], "WITH")))
                continue;
            const Token& before = o[i - 1];
            const bool table =
                (IsWord(before, "FROM") && (i < 2 || !IsWord(o[i - 2], "DISTINCT"))) ||
                IsWord(before, "JOIN") || (before.kind == TK::Comma && inFromList(i - 1));
            if (!table)
                continue;
            const std::size_t after = MatchParen(o, i);
            const bool named =
                after < o.size() &&
                ((IsIdent(o[after]) && !IsClauseWord(o[after])) || IsWord(o[after], "AS"));
            if (!named)
                o.insert(
                    o.begin() + static_cast<long>(after),
                    punct(TK::QuotedIdent, "\"VELTA$Q" + std::to_string(++serial) + "\"", true));
        }
    }

    // True when the comma at `at` separates the tables of a FROM clause.
    bool inFromList(std::size_t at) const { return clauseBefore(at, false) == "FROM"; }

    // `x IN (SELECT c FROM <temporary table> ...)`, the list of keys a screen
    // picked, as `x = ANY (ARRAY(SELECT ...))` (NOT IN as `<> ALL`): the same
    // rows, but the server reads the list once and takes it as a condition
    // of x's own table, even inside a view of UNION ALL branches, which a
    // semi-join cannot reach; otherwise a view over the day's invoices is
    // worked out whole and joined to the few picked. Runs after serverNames
    // (the temporary tables are PG_TEMP.* then).
    void temporaryInLists() {
        auto& o = out_;
        for (std::size_t i = 1; i + 2 < o.size(); ++i) {
            if (!IsWord(o[i], "IN") || o[i + 1].kind != TK::LParen || !IsWord(o[i + 2], "SELECT"))
                continue;
            const Token& left = o[i - 1];
            const bool negated = IsWord(left, "NOT");
            const Token& operand = negated ? o[i > 1 ? i - 2 : 0] : left;
            if (negated && i < 2)
                continue;
            // A single value on the left (a column, a placeholder), not a row.
            if (operand.kind != TK::Word && operand.kind != TK::QuotedIdent &&
                operand.kind != TK::Param)
                continue;
            int depth = 0;
            std::size_t close = 0;
            bool oneColumn = true, temporary = false, from = false;
            for (std::size_t k = i + 1; k < o.size(); ++k) {
                if (o[k].kind == TK::LParen)
                    ++depth;
                else if (o[k].kind == TK::RParen && --depth == 0) {
                    close = k;
                    break;
                }
                if (depth != 1)
                    continue;
                if (IsWord(o[k], "FROM"))
                    from = true;
                else if (!from && o[k].kind == TK::Comma)
                    oneColumn = false;
                else if (from && o[k].kind == TK::Word && o[k].upper.rfind("PG_TEMP.", 0) == 0)
                    temporary = true;
                else if (IsWord(o[k], "UNION") || IsWord(o[k], "EXCEPT") ||
                         IsWord(o[k], "INTERSECT"))
                    oneColumn = false;
            }
            if (!close || !oneColumn || !temporary)
                continue;
            o.insert(o.begin() + static_cast<long>(close) + 1, punct(TK::RParen, ")"));
            o.insert(o.begin() + static_cast<long>(i) + 1, word("ARRAY", false));
            const std::size_t at = negated ? i - 1 : i;
            const bool space = o[at].spaceBefore;
            o.erase(o.begin() + static_cast<long>(at), o.begin() + static_cast<long>(i) + 1);
            const Token forms[] = {op(negated ? "<>" : "=", space), word(negated ? "ALL" : "ANY"),
                                   punct(TK::LParen, "(", true)};
            o.insert(o.begin() + static_cast<long>(at), std::begin(forms), std::end(forms));
            i = at + 3;
        }
    }

    // Tables by their schemas (VELTA_VEN__PEDIDO is VELTA_VEN.PEDIDO there;
    // a new index takes its table's schema) and $n placeholders.
    void serverNames() {
        auto& o = out_;
        for (std::size_t i = 0; i < o.size(); ++i) {
            Token& t = o[i];
            if (t.kind == TK::Param && !t.text.empty() && t.text[0] == '?') {
                t.text[0] = '$';
                t.upper = t.text;
                continue;
            }
            if (t.kind == TK::QuotedIdent) {
                t.text = serverQuotedName(t.text);
                continue;
            }
            if (t.kind != TK::Word || !serverTables_.count(t.upper))
                continue;
            const std::size_t cut = t.upper.find("__");
            if (cut != std::string::npos &&
                std::find(tr_.serverSchemas.begin(), tr_.serverSchemas.end(),
                          t.upper.substr(0, cut)) == tr_.serverSchemas.end())
                tr_.serverSchemas.push_back(t.upper.substr(0, cut));
            // A temporary table's rows: the connection's own copy (pg_temp).
            if (tr_.kind != StatementKind::Ddl && schema_ && schema_->IsTemporary(t.upper)) {
                if (std::find(tr_.temporaryCopies.begin(), tr_.temporaryCopies.end(), t.upper) ==
                    tr_.temporaryCopies.end())
                    tr_.temporaryCopies.push_back(t.upper);
                t.upper = "PG_TEMP." + t.upper;
                t.text = t.upper;
                continue;
            }
            if (cut == std::string::npos)
                continue;
            // CREATE [UNIQUE] INDEX [IF NOT EXISTS] name, RENAME TO name: in the
            // table's schema.
            std::size_t k = i;
            if (k >= 3 && IsWord(o[k - 1], "EXISTS") && IsWord(o[k - 2], "NOT") &&
                IsWord(o[k - 3], "IF"))
                k -= 3;
            const bool newIndex = (k > 0 && IsWord(o[k - 1], "INDEX") && IsWord(o[0], "CREATE")) ||
                                  (k > 1 && IsWord(o[k - 1], "TO") && IsWord(o[k - 2], "RENAME"));
            t.upper = newIndex ? t.upper.substr(cut + 2)
                               : t.upper.substr(0, cut) + "." + t.upper.substr(cut + 2);
            t.text = t.upper;
        }
    }

    // A quoted name in capitals that could stand unquoted is Oracle's
    // unquoted name ("NOME" is NOME), which the server keeps in small
    // letters; any other stays as written.
    static std::string serverQuotedName(std::string quoted) {
        if (quoted.size() < 3 || (quoted[1] >= '0' && quoted[1] <= '9'))
            return quoted;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            const char c = quoted[i];
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
                  c == '#'))
                return quoted;
        }
        for (char& c : quoted) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return quoted;
    }

    static std::string joinUpper(const std::vector<Token>& tokens) {
        std::string out;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (i > 0 && tokens[i].spaceBefore)
                out += ' ';
            out += tokens[i].kind == TK::Word ? tokens[i].upper : tokens[i].text;
        }
        return out;
    }

    SchemaInfo* schema_;
    const LocalScope* scope_;
    bool pg_ = false;                     // for a PostgreSQL server
    int namesDepth_ = 0;                  // parentheses open where names() stands
    int serverTableFunctions_ = 0;        // TABLE(...) without a name, named so far
    std::vector<int> callCloses_;         // depths whose ")" ends a server call's arguments
    std::set<std::string> serverTables_;  // engine names of the tables named
    std::vector<Token> in_;
    std::vector<Token> out_;
    Translation tr_;
    // (placeholder, kind) of CASE results, weaker than the other places.
    std::vector<std::pair<std::size_t, FieldType>> resultKinds_;
    std::set<std::string> qualifiers_;
    std::vector<TableRef> tables_;
    std::map<std::size_t, std::string> aliasBefore_;  // in_ index of an item's end -> alias
};

}  // namespace

std::string EngineName(std::string_view schema, std::string_view name) {
    return std::string(schema) + "__" + std::string(name);
}

std::string RoutineFunctionName(std::string_view qualifiedUpper) {
    std::string out;
    for (char c : qualifiedUpper) {
        if (c == '.')
            out += "__";
        else
            out += c;
    }
    return out;
}

Translation Translate(std::string_view sql, SchemaInfo* schema) {
    return Translator(schema, nullptr).run(Tokenize(sql));
}

Translation Translate(std::string_view sql, SchemaInfo* schema, Target target) {
    return Translator(schema, nullptr, target).run(Tokenize(sql));
}

Translation TranslateTokens(std::vector<Token> tokens, SchemaInfo* schema, const LocalScope* scope,
                            Target target) {
    return Translator(schema, scope, target).run(std::move(tokens));
}

}  // namespace velta::db::dialect
