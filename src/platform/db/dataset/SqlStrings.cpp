#include "platform/db/dataset/SqlStrings.h"

namespace velta::db {

const std::string& SqlStrings::JoinedText() const {
    if (!joined_) {
        text_ = lines_.Text();
        joined_ = true;
    }
    return text_;
}

int SqlStrings::Add(std::string_view line) {
    const int index = lines_.Add(line);
    changed();
    return index;
}

void SqlStrings::Insert(int index, std::string_view line) {
    lines_.Insert(index, line);
    changed();
}

void SqlStrings::Delete(int index) {
    lines_.Delete(index);
    changed();
}

void SqlStrings::Clear() {
    lines_.Clear();
    changed();
}

void SqlStrings::SetStrings(int index, std::string_view line) {
    lines_.SetStrings(index, line);
    changed();
}

void SqlStrings::SetText(std::string_view text) {
    lines_.SetText(text);
    changed();
}

void SqlStrings::Assign(const rtl::TStringList& lines) {
    lines_.Clear();
    for (const std::string& line : lines)
        lines_.Add(line);
    changed();
}

void SqlStrings::Assign(const std::vector<std::string>& lines) {
    lines_.Clear();
    for (const std::string& line : lines)
        lines_.Add(line);
    changed();
}

}  // namespace velta::db
