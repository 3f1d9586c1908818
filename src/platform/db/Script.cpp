#include "platform/db/Script.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db {

std::vector<std::string> SplitScript(std::string_view script) {
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        std::string s = rtl::Trim(current);
        if (!s.empty())
            out.push_back(std::move(s));
        current.clear();
    };
    const std::size_t n = script.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = script[i];
        if (c == '\'' || c == '"') {
            const auto end = script.find(c, i + 1);
            if (end == std::string_view::npos)
                throw rtl::EDatabaseError("Unterminated quote in an SQL script");
            current.append(script.substr(i, end + 1 - i));
            i = end;
        } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            const auto end = script.find('\n', i);
            i = end == std::string_view::npos ? n : end;
            current += '\n';
        } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
            const auto end = script.find("*/", i + 2);
            if (end == std::string_view::npos)
                throw rtl::EDatabaseError("Unterminated comment in an SQL script");
            i = end + 1;
            current += ' ';
        } else if (c == ';') {
            flush();
        } else {
            current += c;
        }
    }
    flush();
    return out;
}

}  // namespace velta::db
