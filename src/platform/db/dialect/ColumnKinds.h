#pragma once

// The kinds of the values of an engine text (the translator's output): each
// column resolves in the query that holds it — its tables, its derived tables
// (through their own select lists, * and alias.* included), then the queries
// around it — so that a DATE column keeps its kind through any nesting.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/db/dialect/Tokenizer.h"

namespace velta::db::dialect {

class SchemaInfo;

// One column of a query's result.
struct ResultColumn {
    std::string name;  // upper case; empty for an unnamed expression
    FieldType type = FieldType::Unknown;
    int slot = 0;  // the placeholder (1-based) when the item is only that, 0 otherwise
};

class ColumnKinds {
public:
    // Kind of a column no source of the text names (qualifier may be empty).
    using Fallback =
        std::function<FieldType(const std::string& qualifier, const std::string& column)>;

    // `tokens` must outlive this object and keep its length while it is used.
    ColumnKinds(const std::vector<Token>& tokens, SchemaInfo* schema, Fallback fallback);
    ~ColumnKinds();
    ColumnKinds(const ColumnKinds&) = delete;
    ColumnKinds& operator=(const ColumnKinds&) = delete;

    // Kind of the expression in [b, e).
    FieldType Expression(std::size_t b, std::size_t e);
    // Kind of the column (qualifier.)column written at `at`.
    FieldType Column(std::size_t at, const std::string& qualifier, const std::string& column);
    // The result columns of the query in [b, e): SELECT ..., or one in
    // parentheses, with its compound members; nullopt when a * covers a
    // source whose columns are not known.
    std::optional<std::vector<ResultColumn>> Query(std::size_t b, std::size_t e);

private:
    struct Source;
    struct Scope;
    struct Shape;
    struct With {  // WITH name [(columns)] AS (query)
        std::size_t begin = 0, end = 0;
        std::vector<std::string> renames;
    };

    FieldType operand(std::size_t b, std::size_t e, std::size_t& end);
    FieldType call(std::size_t name, std::size_t close);
    FieldType caseKind(std::size_t b, std::size_t& end);
    std::optional<FieldType> lookup(std::size_t select, const std::string& qualifier,
                                    const std::string& column);
    std::optional<FieldType> sourceColumn(Source& source, const std::string& column);
    const std::vector<ResultColumn>* sourceColumns(Source& source, bool& complete);
    Scope& scope(std::size_t select);
    const Shape& shape(std::size_t b, std::size_t e);
    void selectList(std::size_t select, Shape& out);
    std::vector<std::pair<std::size_t, std::size_t>> arguments(std::size_t open,
                                                               std::size_t close) const;

    const std::vector<Token>& t_;
    SchemaInfo* schema_;
    Fallback fallback_;
    // Per token: the SELECT whose clauses hold it (npos outside any).
    std::vector<std::size_t> owner_;
    // Per SELECT: the SELECT of the query around it (npos at the top).
    std::map<std::size_t, std::size_t> parent_;
    std::map<std::size_t, std::unique_ptr<Scope>> scopes_;
    std::map<std::pair<std::size_t, std::size_t>, std::unique_ptr<Shape>> shapes_;
    std::map<std::string, With> with_;
};

}  // namespace velta::db::dialect
