#pragma once

#include <memory>
#include <string_view>

#include "platform/db/dataset/Dataset.h"

namespace velta::db {

// A dataset's Filter text, parsed once and tested against each record: field
// names (plain, [bracketed] or "quoted"), 'text' and numeric literals, NULL,
// the comparisons = <> != < > <= >=, IS [NOT] NULL, AND, OR, NOT and
// parentheses. A text literal ending in '*' compared with = or <> means
// "begins with" unless foNoPartialCompare is set; foCaseInsensitive makes
// text comparisons ignore case. A comparison with a Null value is false.
class FilterExpression {
public:
    // Raises EDatabaseError for a malformed text or an unknown field.
    static std::unique_ptr<FilterExpression> Parse(std::string_view text, const Dataset& dataset,
                                                   FilterOptions options);
    virtual ~FilterExpression() = default;

    // Tests the dataset's record being filtered (its fields read it).
    virtual bool Matches() const = 0;
};

}  // namespace velta::db
