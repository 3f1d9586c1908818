#pragma once

// Small rules over tokens shared by the translator and the kind inference.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/db/dialect/Tokenizer.h"

namespace velta::db::dialect {

bool IsIdent(const Token& t);
// The name a Word or a "Quoted" identifier stands for (a Word in upper case).
std::string IdentUpper(const Token& t);
// Words after a table name or a select item that are not its alias.
bool IsClauseWord(const Token& t);
// UNION, EXCEPT (MINUS) and INTERSECT.
bool IsCompound(const Token& t);
// Index just past the group opened at `open` (a LParen); ORA-00907 when unclosed.
std::size_t MatchParen(const std::vector<Token>& t, std::size_t open);
// True when the item [b, e) of a select list ends in an alias (AS x, or x
// after a value); `exprEnd` is then where the value ends.
bool ItemAlias(const std::vector<Token>& t, std::size_t b, std::size_t e, std::size_t& exprEnd);

}  // namespace velta::db::dialect
