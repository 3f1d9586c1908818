#include "platform/db/dialect/Tokenizer.h"

#include <cctype>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::dialect {

namespace {

bool isWordStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || c == '_' || u >= 0x80;
}

bool isWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view sql) {
    std::vector<Token> tokens;
    const std::size_t n = sql.size();
    std::size_t i = 0;
    bool space = false;
    tokens.reserve(n / 4 + 1);
    auto push = [&](TokenKind kind, std::string text) {
        std::string upper = kind == TokenKind::Word ? rtl::UpperCase(text) : text;
        tokens.push_back(Token{kind, std::move(text), std::move(upper), space});
        space = false;
    };
    while (i < n) {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            ++i;
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
            space = true;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const auto end = sql.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw rtl::EDatabaseError("ORA-01742: comment not properly terminated");
            i = end + 2;
            space = true;
            continue;
        }
        if (c == '\'') {
            std::size_t j = i + 1;
            while (true) {
                if (j >= n)
                    throw rtl::EDatabaseError("ORA-01756: quoted string not properly terminated");
                if (sql[j] == '\'') {
                    if (j + 1 < n && sql[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            push(TokenKind::String, std::string(sql.substr(i, j + 1 - i)));
            i = j + 1;
            continue;
        }
        if (c == '"') {
            // "Name", a doubled "" standing for a quote inside it
            std::size_t end = i + 1;
            while (true) {
                end = sql.find('"', end);
                if (end == std::string_view::npos)
                    throw rtl::EDatabaseError("ORA-01740: missing double quote in identifier");
                if (end + 1 < n && sql[end + 1] == '"') {
                    end += 2;
                    continue;
                }
                break;
            }
            if (end == i + 1)
                throw rtl::EDatabaseError("ORA-01741: illegal zero-length identifier");
            push(TokenKind::QuotedIdent, std::string(sql.substr(i, end + 1 - i)));
            i = end + 1;
            continue;
        }
        if (c == ':' && i + 1 < n && isWordChar(sql[i + 1])) {
            std::size_t j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            push(TokenKind::Param, std::string(sql.substr(i + 1, j - i - 1)));
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])) &&
             !(i > 0 && sql[i - 1] == '.'))) {  // 1..10 is a range, not 1. .10
            std::size_t j = i;
            while (j < n && std::isdigit(static_cast<unsigned char>(sql[j])))
                ++j;
            if (j < n && sql[j] == '.' && !(j + 1 < n && sql[j + 1] == '.')) {
                ++j;
                while (j < n && std::isdigit(static_cast<unsigned char>(sql[j])))
                    ++j;
            }
            if (j < n && (sql[j] == 'e' || sql[j] == 'E')) {
                std::size_t k = j + 1;
                if (k < n && (sql[k] == '+' || sql[k] == '-'))
                    ++k;
                if (k < n && std::isdigit(static_cast<unsigned char>(sql[k]))) {
                    j = k;
                    while (j < n && std::isdigit(static_cast<unsigned char>(sql[j])))
                        ++j;
                }
            }
            push(TokenKind::Number, std::string(sql.substr(i, j - i)));
            i = j;
            continue;
        }
        if (isWordStart(c)) {
            std::size_t j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            push(TokenKind::Word, std::string(sql.substr(i, j - i)));
            i = j;
            continue;
        }
        switch (c) {
            case '(':
                push(TokenKind::LParen, "(");
                ++i;
                continue;
            case ')':
                push(TokenKind::RParen, ")");
                ++i;
                continue;
            case ',':
                push(TokenKind::Comma, ",");
                ++i;
                continue;
            case ';':
                push(TokenKind::Semicolon, ";");
                ++i;
                continue;
            case '.':
                push(TokenKind::Dot, ".");
                ++i;
                continue;
            default:
                break;
        }
        static const char* const twoChar[] = {"||", "<=", ">=", "<>", "!=", ":=", "=>", "::"};
        bool matched = false;
        for (const char* op : twoChar) {
            if (i + 1 < n && c == op[0] && sql[i + 1] == op[1]) {
                push(TokenKind::Op, op[0] == ':' && op[1] == ':' ? ":" : op);
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (std::string_view("=<>+-*/%@:!^").find(c) != std::string_view::npos) {
            push(TokenKind::Op, std::string(1, c));
            ++i;
            continue;
        }
        throw rtl::EDatabaseError(std::string("ORA-00911: invalid character '") + c + "'");
    }
    return tokens;
}

std::string StringValue(const Token& token) {
    std::string out;
    const std::string& t = token.text;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        out += t[i];
        if (t[i] == '\'' && i + 1 < t.size() - 1 && t[i + 1] == '\'')
            ++i;
    }
    return out;
}

std::string Join(const std::vector<Token>& tokens, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end && i < tokens.size(); ++i) {
        if (i > begin && tokens[i].spaceBefore)
            out += ' ';
        out += tokens[i].text;
    }
    return out;
}

}  // namespace velta::db::dialect
