#pragma once

#include <string>
#include <string_view>

#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/Variant.h"

namespace velta::db {

// Text in upper case (Latin letters, accents kept) for comparisons that
// ignore case.
std::string UpperText(std::string_view text);

// Orders two values as datasets sort and filter them: Null first, numbers,
// dates and Booleans by value, a text against a number (a date) as a number
// (a date) when it reads as one, texts in the locale's order (ignoring case
// when asked).
int CompareValues(const rtl::Variant& a, const rtl::Variant& b, bool caseInsensitive);

// Locate's test of one key: a Null key matches a Null value; texts compare
// whole or, with loPartialKey, as a beginning, ignoring case with
// loCaseInsensitive; other kinds compare as the field's kind (a key that does
// not convert matches nothing).
bool KeyMatches(const Field& field, const rtl::Variant& value, const rtl::Variant& key,
                LocateOptions options);

}  // namespace velta::db
