#pragma once

// Small rules over tokens shared by the translator and the kind inference.

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/dialect/Tokenizer.h"

namespace velta::db::dialect {

// Whether `word` is one of `words`: the fixed word lists the passes ask of
// token after token, where a word of another length is passed over without
// comparing its letters.
inline bool OneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsIdent(const Token& t);
// The name a Word or a "Quoted" identifier stands for (a Word in upper case).
std::string IdentUpper(const Token& t);
// Words after a table name or a select item that are not its alias.
bool IsClauseWord(const Token& t);
// UNION, EXCEPT (MINUS) and INTERSECT.
bool IsCompound(const Token& t);
// Index just past the group opened at `open` (a LParen); ORA-00907 when unclosed.
std::size_t MatchParen(const std::vector<Token>& t, std::size_t open);
// The first token in [from, end) outside parentheses opened there for which
// `match` holds; `end` when none does, or where a parenthesis closes the level.
template <class Match>
std::size_t FindAtLevel(const std::vector<Token>& t, std::size_t from, std::size_t end,
                        Match match) {
    int depth = 0;
    for (std::size_t k = from; k < end; ++k) {
        if (t[k].kind == TokenKind::LParen)
            ++depth;
        else if (t[k].kind == TokenKind::RParen && --depth < 0)
            return k;
        else if (depth == 0 && match(t[k]))
            return k;
    }
    return end;
}
// The results of the CASE at `at` (what follows each THEN, and the ELSE), as
// [begin, end) ranges; `end` is set just past its END.
std::vector<std::pair<std::size_t, std::size_t>> CaseResults(const std::vector<Token>& t,
                                                             std::size_t at, std::size_t& end);
// True when the item [b, e) of a select list ends in an alias (AS x, or x
// after a value); `exprEnd` is then where the value ends.
bool ItemAlias(const std::vector<Token>& t, std::size_t b, std::size_t e, std::size_t& exprEnd);

}  // namespace velta::db::dialect
