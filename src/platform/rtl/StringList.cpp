#include "platform/rtl/StringList.h"

#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::rtl {

namespace {

bool isBlank(char c) {
    return c > 0 && static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

int TStringList::compareStrings(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

void TStringList::checkIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStringList::checkNotSorted() const {
    if (sorted_)
        throw EStringListError("Operation not allowed on sorted list");
}

const std::string& TStringList::Strings(int index) const {
    checkIndex(index, Count());
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::SetStrings(int index, std::string_view text) {
    checkNotSorted();
    checkIndex(index, Count());
    items_[static_cast<std::size_t>(index)] = std::string(text);
}

int TStringList::Add(std::string_view text) {
    if (!sorted_) {
        items_.emplace_back(text);
        return Count() - 1;
    }
    int index = 0;
    if (Find(text, index)) {
        if (duplicates_ == TDuplicates::dupIgnore)
            return index;
        if (duplicates_ == TDuplicates::dupError)
            throw EStringListError("Duplicates not allowed");
    }
    items_.emplace(items_.begin() + index, text);
    return index;
}

void TStringList::Insert(int index, std::string_view text) {
    checkNotSorted();
    checkIndex(index, Count() + 1);
    items_.emplace(items_.begin() + index, text);
}

void TStringList::Delete(int index) {
    checkIndex(index, Count());
    items_.erase(items_.begin() + index);
}

void TStringList::Exchange(int a, int b) {
    checkNotSorted();
    checkIndex(a, Count());
    checkIndex(b, Count());
    std::swap(items_[static_cast<std::size_t>(a)], items_[static_cast<std::size_t>(b)]);
}

bool TStringList::Find(std::string_view text, int& index) const {
    // Lower bound: the first equal text, or where the text would go.
    auto it = std::lower_bound(items_.begin(), items_.end(), text,
                               [this](const std::string& item, std::string_view value) {
                                   return compareStrings(item, value) < 0;
                               });
    index = static_cast<int>(it - items_.begin());
    return it != items_.end() && compareStrings(*it, text) == 0;
}

int TStringList::IndexOf(std::string_view text) const {
    if (sorted_) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (compareStrings(items_[i], text) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string TStringList::Text() const {
    std::string out;
    for (const std::string& item : items_) {
        out += item;
        out += lineBreak_;
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    Clear();
    if (sorted_) {
        for (const std::string& line : lines)
            Add(line);
    } else {
        items_ = std::move(lines);
    }
}

int TStringList::IndexOfName(std::string_view name) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string& item = items_[i];
        const auto sep = item.find(nameValueSeparator_);
        if (sep != std::string::npos &&
            compareStrings(std::string_view(item).substr(0, sep), name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    const int index = IndexOfName(name);
    return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    const int index = IndexOfName(name);
    if (value.empty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    replaceOrAdd(index, std::string(name) + nameValueSeparator_ + std::string(value));
}

void TStringList::replaceOrAdd(int index, std::string line) {
    if (index >= 0 && !sorted_) {
        items_[static_cast<std::size_t>(index)] = std::move(line);
        return;
    }
    // A sorted list keeps its order: the changed line moves to its place.
    if (index >= 0)
        Delete(index);
    Add(line);
}

std::string TStringList::Names(int index) const {
    const std::string& item = Strings(index);
    const auto sep = item.find(nameValueSeparator_);
    return sep == std::string::npos ? std::string() : item.substr(0, sep);
}

std::string TStringList::ValueFromIndex(int index) const {
    const std::string& item = Strings(index);
    const auto sep = item.find(nameValueSeparator_);
    return sep == std::string::npos ? std::string() : item.substr(sep + 1);
}

void TStringList::SetValueFromIndex(int index, std::string_view value) {
    if (value.empty()) {
        Delete(index);
        return;
    }
    replaceOrAdd(index, Names(index) + nameValueSeparator_ + std::string(value));
}

std::string TStringList::delimitedText(char delimiter, char quote) const {
    if (items_.size() == 1 && items_.front().empty())
        return std::string(2, quote);
    std::string out;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string& item = items_[i];
        if (i > 0)
            out += delimiter;
        const bool needsQuotes = std::any_of(item.begin(), item.end(), [&](char c) {
            return c == quote || c == delimiter || c == '\0' || (!strictDelimiter_ && isBlank(c));
        });
        if (!needsQuotes) {
            out += item;
            continue;
        }
        out += quote;
        for (char c : item) {
            if (c == quote)
                out += quote;
            out += c;
        }
        out += quote;
    }
    return out;
}

void TStringList::setDelimitedText(std::string_view text, char delimiter, char quote) {
    Clear();
    std::size_t p = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        if (strictDelimiter_)
            return;
        while (p < n && isBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == quote) {
            // Quoted item: a doubled quote stands for one quote.
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && text[p] != delimiter && (strictDelimiter_ || !isBlank(text[p])))
                ++p;
            item = std::string(text.substr(start, p - start));
        }
        Add(item);
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            ++p;
            if (p == n)
                Add("");
            skipBlanks();
        }
    }
}

std::string TStringList::DelimitedText() const {
    return delimitedText(delimiter_, quoteChar_);
}
void TStringList::SetDelimitedText(std::string_view text) {
    setDelimitedText(text, delimiter_, quoteChar_);
}
std::string TStringList::CommaText() const {
    return delimitedText(',', '"');
}
void TStringList::SetCommaText(std::string_view text) {
    setDelimitedText(text, ',', '"');
}

void TStringList::Sort() {
    std::stable_sort(
        items_.begin(), items_.end(),
        [this](const std::string& a, const std::string& b) { return compareStrings(a, b) < 0; });
}

void TStringList::SetSorted(bool sorted) {
    if (sorted && !sorted_)
        Sort();
    sorted_ = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_)
        return;
    caseSensitive_ = caseSensitive;
    if (sorted_)
        Sort();
}

}  // namespace velta::rtl
