#include "platform/db/FieldType.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace velta::db {

namespace {

std::string upperNoBlanks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// First number inside "(...)" of a declared type; `fallback` when none.
int sizeOf(const std::string& decl, int fallback) {
    const auto open = decl.find('(');
    if (open == std::string::npos)
        return fallback;
    int n = 0;
    bool any = false;
    for (std::size_t i = open + 1;
         i < decl.size() && std::isdigit(static_cast<unsigned char>(decl[i])); ++i) {
        n = n * 10 + (decl[i] - '0');
        any = true;
    }
    return any ? n : fallback;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

DeclaredType FieldTypeFromDeclared(std::string_view declared) {
    const std::string d = upperNoBlanks(declared);
    if (d.empty())
        return {};
    const std::string base = d.substr(0, d.find('('));
    if (base == "VARCHAR2" || base == "VARCHAR" || base == "NVARCHAR2" || base == "NVARCHAR" ||
        base == "TEXT")
        return {FieldType::String, sizeOf(d, 0)};
    if (base == "CHAR" || base == "NCHAR" || base == "CHARACTER")
        return {FieldType::String, sizeOf(d, 1), true};
    if (base == "NUMBER" || base == "INTEGER" || base == "INT" || base == "SMALLINT" ||
        base == "FLOAT" || base == "DECIMAL" || base == "NUMERIC" || base == "REAL" ||
        startsWith(base, "DOUBLE") || base == "BINARY_DOUBLE" || base == "BINARY_FLOAT") {
        DeclaredType number{FieldType::Float, 0};
        if (base == "NUMBER" || base == "DECIMAL" || base == "NUMERIC") {
            const int precision = sizeOf(d, 0);
            const auto comma = d.find(',');
            const int scale = comma == std::string::npos ? 0 : std::atoi(d.c_str() + comma + 1);
            if (precision > 0 && precision >= scale)
                number.digits = precision - scale;
        }
        return number;
    }
    if (base == "DATE" || startsWith(base, "TIMESTAMP") || base == "DATETIME")
        return {FieldType::DateTime, 0};
    if (base == "CLOB" || base == "NCLOB" || base == "LONG")
        return {FieldType::Memo, 0};
    if (base == "BLOB" || base == "RAW" || base == "LONGRAW")
        return {FieldType::Blob, 0};
    return {};
}

const char* FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Unknown:
            return "Unknown";
        case FieldType::String:
            return "String";
        case FieldType::Integer:
            return "Integer";
        case FieldType::Float:
            return "Float";
        case FieldType::DateTime:
            return "DateTime";
        case FieldType::Boolean:
            return "Boolean";
        case FieldType::Memo:
            return "Memo";
        case FieldType::Blob:
            return "Blob";
    }
    return "Unknown";
}

}  // namespace velta::db
