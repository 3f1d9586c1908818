#pragma once

#include <string_view>

namespace velta::db {

// Kind of a column, a field or a parameter, as the datasets tell them apart.
// Every numeric column of the database reads as Float (the connection reads
// numbers as floating point); Integer and Boolean occur only in fields and
// parameters set up by code.
enum class FieldType { Unknown, String, Integer, Float, DateTime, Boolean, Memo, Blob };

// A column's kind and size from its declared type.
struct DeclaredType {
    FieldType type = FieldType::Unknown;
    int size = 0;        // characters of a String column, 0 otherwise
    bool fixed = false;  // CHAR(n): values are blank-padded to n characters
    int digits = 0;      // digits before the point of NUMBER(p[,s]): p - s; 0 unbounded
};

// Maps an Oracle-like declared type to a field kind, in any letter case:
// NUMBER, NUMBER(p), NUMBER(p,s), INTEGER, FLOAT, DECIMAL ... -> Float
// (NUMBER, DECIMAL and NUMERIC with a precision bound their whole digits);
// VARCHAR2(n), VARCHAR(n), NVARCHAR2(n), CHAR(n), NCHAR(n) -> String of n
// (CHAR alone is 1); DATE, TIMESTAMP -> DateTime; CLOB, NCLOB, LONG -> Memo;
// BLOB, RAW(n), LONG RAW -> Blob; empty or unknown -> Unknown.
DeclaredType FieldTypeFromDeclared(std::string_view declared);

// "String", "Float", ... for messages.
const char* FieldTypeName(FieldType type);

}  // namespace velta::db
