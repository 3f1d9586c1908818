#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/StringList.h"

namespace velta::db {

// The lines of an SQL text (a query's SQL, an update object's statements):
// a string list that tells its owner about every change, so that a query
// closes and reads its parameters again when its text changes.
class SqlStrings {
public:
    explicit SqlStrings(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}
    SqlStrings(const SqlStrings&) = delete;
    SqlStrings& operator=(const SqlStrings&) = delete;

    int Count() const { return lines_.Count(); }
    const std::string& operator[](int index) const { return lines_[index]; }
    const std::string& Strings(int index) const { return lines_.Strings(index); }
    int IndexOf(std::string_view text) const { return lines_.IndexOf(text); }
    // The lines joined, each followed by a line break.
    std::string Text() const { return JoinedText(); }
    // The same, without a copy: joined once after each change and kept (valid
    // until the next change).
    const std::string& JoinedText() const;
    const rtl::TStringList& Lines() const { return lines_; }
    std::vector<std::string>::const_iterator begin() const { return lines_.begin(); }
    std::vector<std::string>::const_iterator end() const { return lines_.end(); }

    int Add(std::string_view line);
    void Insert(int index, std::string_view line);
    void Delete(int index);
    void Clear();
    void SetStrings(int index, std::string_view line);
    // Replaces all lines (CR, LF and CR LF end a line).
    void SetText(std::string_view text);
    void Assign(const rtl::TStringList& lines);
    void Assign(const std::vector<std::string>& lines);

private:
    void changed() {
        joined_ = false;
        if (onChange_)
            onChange_();
    }

    rtl::TStringList lines_;
    mutable std::string text_;
    mutable bool joined_ = false;
    std::function<void()> onChange_;
};

}  // namespace velta::db
