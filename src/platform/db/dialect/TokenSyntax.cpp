#include "platform/db/dialect/TokenSyntax.h"

#include <string_view>

#include "platform/rtl/Exceptions.h"

namespace velta::db::dialect {

using TK = TokenKind;

bool IsIdent(const Token& t) {
    return t.kind == TK::Word || t.kind == TK::QuotedIdent;
}

std::string IdentUpper(const Token& t) {
    if (t.kind == TK::QuotedIdent) {
        std::string name;
        for (std::size_t i = 1; i + 1 < t.text.size(); ++i) {
            name += t.text[i];
            if (t.text[i] == '"')
                ++i;  // "" stands for one quote
        }
        return name;
    }
    return t.upper;
}

bool IsClauseWord(const Token& t) {
    static constexpr std::string_view words[] = {
        "WHERE",     "JOIN",  "INNER",     "LEFT",    "RIGHT", "FULL",   "CROSS",  "NATURAL",
        "ON",        "USING", "SET",       "VALUES",  "ORDER", "GROUP",  "HAVING", "UNION",
        "EXCEPT",    "MINUS", "INTERSECT", "CONNECT", "START", "SELECT", "WITH",   "FOR",
        "RETURNING", "LIMIT", "WINDOW",    "INDEXED", "NOT",   "AND",    "OR",     "IN",
        "IS",        "AS",    "DEFAULT",   "OUTER",   "WHEN",  "THEN",   "ELSE",   "END",
        "LOOP",      "INTO",  "BY",        "FROM"};
    return t.kind == TK::Word && OneOf(t.upper, words);
}

bool IsCompound(const Token& t) {
    return IsWord(t, "UNION") || IsWord(t, "EXCEPT") || IsWord(t, "INTERSECT");
}

std::size_t MatchParen(const std::vector<Token>& t, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i].kind == TK::LParen)
            ++depth;
        else if (t[i].kind == TK::RParen && --depth == 0)
            return i + 1;
    }
    throw rtl::EDatabaseError("ORA-00907: missing right parenthesis");
}

bool ItemAlias(const std::vector<Token>& t, std::size_t b, std::size_t e, std::size_t& exprEnd) {
    if (e < b + 2 || !IsIdent(t[e - 1]) || IsClauseWord(t[e - 1]))
        return false;
    const Token& before = t[e - 2];
    if (IsWord(before, "AS")) {
        exprEnd = e - 2;
        return true;
    }
    if (before.kind == TK::RParen || IsIdent(before) || before.kind == TK::String ||
        before.kind == TK::Number || before.kind == TK::Param) {
        exprEnd = e - 1;
        return true;
    }
    return false;
}

std::vector<std::pair<std::size_t, std::size_t>> CaseResults(const std::vector<Token>& t,
                                                             std::size_t at, std::size_t& end) {
    std::vector<std::pair<std::size_t, std::size_t>> results;
    std::size_t result = t.size();
    int depth = 0, cases = 0;
    for (std::size_t k = at; k < t.size(); ++k) {
        if (t[k].kind == TokenKind::LParen || t[k].kind == TokenKind::RParen) {
            depth += t[k].kind == TokenKind::LParen ? 1 : -1;
            continue;
        }
        if (depth != 0)
            continue;
        if (IsWord(t[k], "CASE"))
            ++cases;
        const bool own = cases == 1, ends = IsWord(t[k], "END");
        if (own && (ends || IsWord(t[k], "WHEN") || IsWord(t[k], "ELSE"))) {
            if (result < k)
                results.push_back({result, k});
            result = t.size();
        }
        if (own && (IsWord(t[k], "THEN") || IsWord(t[k], "ELSE")))
            result = k + 1;
        if (ends && --cases == 0) {
            end = k + 1;
            return results;
        }
    }
    end = t.size();
    return results;
}

}  // namespace velta::db::dialect
