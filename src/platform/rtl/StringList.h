#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velta::rtl {

// What Add does with a text already in a sorted list (Delphi's TDuplicates).
enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Delphi's TStringList: a list of texts with name=value access, delimited
// text and optional sorting. Indexes are 0-based as in Delphi; an index out
// of range raises EStringListError "List index out of bounds (n)".
// Comparisons (IndexOf, IndexOfName, Values, Sort) ignore case unless
// CaseSensitive is set, and follow the locale's order (AnsiCompareText).
class TStringList {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return Strings(index); }
    const std::string& Strings(int index) const;
    // Replaces the text at `index` (not allowed on a sorted list).
    void SetStrings(int index, std::string_view text);

    // Appends (or, when sorted, inserts in order) and returns the index.
    // On a sorted list a duplicate is ignored (returning the existing index),
    // accepted or raises "Duplicates not allowed", as Duplicates says.
    int Add(std::string_view text);
    // Inserts at `index` (0..Count); not allowed on a sorted list.
    void Insert(int index, std::string_view text);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Exchange(int a, int b);

    // Index of the first text equal to `text`, -1 when absent.
    int IndexOf(std::string_view text) const;
    // Binary search of a sorted list: true when found; `index` is where the
    // text is or would be inserted.
    bool Find(std::string_view text, int& index) const;

    // All lines, each followed by LineBreak ("\r\n" by default).
    std::string Text() const;
    // Replaces the lines; CR, LF and CR LF all end a line, and a final line
    // break does not add an empty line.
    void SetText(std::string_view text);
    const std::string& LineBreak() const { return lineBreak_; }
    void SetLineBreak(std::string_view lineBreak) { lineBreak_ = std::string(lineBreak); }

    // name=value lines. Names compare as the list does (case-insensitive by
    // default). Values(name) is "" when no line has that name; SetValue with
    // an empty value deletes the line, otherwise it replaces or appends it.
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);
    int IndexOfName(std::string_view name) const;
    // Name part of line `index` ("" when the line has no separator).
    std::string Names(int index) const;
    // Value part of line `index` ("" when the line has no separator).
    std::string ValueFromIndex(int index) const;
    void SetValueFromIndex(int index, std::string_view value);
    char NameValueSeparator() const { return nameValueSeparator_; }
    void SetNameValueSeparator(char separator) { nameValueSeparator_ = separator; }

    // Delimited text with Delimiter and QuoteChar. Without StrictDelimiter,
    // blanks also separate items and items holding blanks, quotes or the
    // delimiter are quoted; with it, only the delimiter separates.
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    // DelimitedText with ',' and '"'.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    char Delimiter() const { return delimiter_; }
    void SetDelimiter(char delimiter) { delimiter_ = delimiter; }
    char QuoteChar() const { return quoteChar_; }
    void SetQuoteChar(char quote) { quoteChar_ = quote; }
    bool StrictDelimiter() const { return strictDelimiter_; }
    void SetStrictDelimiter(bool strict) { strictDelimiter_ = strict; }

    // Sorts with the list's comparison (stable).
    void Sort();
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool caseSensitive);

    std::vector<std::string>::const_iterator begin() const { return items_.begin(); }
    std::vector<std::string>::const_iterator end() const { return items_.end(); }

private:
    int compareStrings(std::string_view a, std::string_view b) const;
    void checkIndex(int index, int limit) const;
    void checkNotSorted() const;
    void replaceOrAdd(int index, std::string line);
    std::string delimitedText(char delimiter, char quote) const;
    void setDelimitedText(std::string_view text, char delimiter, char quote);

    std::vector<std::string> items_;
    std::string lineBreak_ = "\r\n";
    char nameValueSeparator_ = '=';
    char delimiter_ = ',';
    char quoteChar_ = '"';
    bool strictDelimiter_ = false;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace velta::rtl
