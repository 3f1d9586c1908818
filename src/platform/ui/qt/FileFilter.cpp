#include "platform/ui/qt/FileFilter.h"

#include <vector>

namespace velta::ui::qt {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

}  // namespace

std::string QtFileFilter(const std::string& filter) {
    if (filter.empty())
        return {};
    const std::vector<std::string> parts = Split(filter, '|');
    std::string out;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : Split(parts[i + 1], ';')) {
            if (pattern.empty())
                continue;
            if (!patterns.empty())
                patterns += ' ';
            patterns += pattern;
        }
        std::string description = parts[i];
        // The description often repeats the patterns already; Qt reads the
        // last parenthesis as the patterns, so it is given once, at the end.
        if (const auto open = description.rfind(" (");
            open != std::string::npos && description.back() == ')')
            description.erase(open);
        if (!out.empty())
            out += ";;";
        out += description + " (" + patterns + ")";
    }
    if (parts.size() % 2 == 1 && out.empty())
        out = parts[0];
    return out;
}

}  // namespace velta::ui::qt
