#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velta::db::dialect {

enum class TokenKind {
    Word,         // identifier or keyword; `upper` holds it in upper case
    QuotedIdent,  // "Name" (text holds the quotes)
    String,       // 'text' (text holds the quotes, '' doubled inside)
    Number,
    Param,  // :name (text holds the name without the colon)
    Op,     // || <= >= <> != := => = < > + - * / % @ :
    LParen,
    RParen,
    Comma,
    Semicolon,
    Dot,
};

struct Token {
    TokenKind kind;
    std::string text;
    std::string upper;         // Word: upper case; other kinds: same as text
    bool spaceBefore = false;  // blank or comment before it in the source
};

// Splits an Oracle SQL or PL/SQL text into tokens, dropping comments.
// Raises EDatabaseError for an unterminated literal or comment.
std::vector<Token> Tokenize(std::string_view sql);

// The value of a String token ('it''s' -> it's).
std::string StringValue(const Token& token);

// Joins tokens back into text, a blank where the source had one.
std::string Join(const std::vector<Token>& tokens, std::size_t begin, std::size_t end);

// Asked of nearly every token by every pass: kept inline.
inline bool IsWord(const Token& t, std::string_view upper) {
    return t.kind == TokenKind::Word && t.upper == upper;
}
inline bool IsOp(const Token& t, std::string_view op) {
    return t.kind == TokenKind::Op && t.text == op;
}

}  // namespace velta::db::dialect
