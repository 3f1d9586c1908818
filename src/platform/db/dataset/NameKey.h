#pragma once

#include <string>
#include <string_view>

namespace velta::db {

// A field or parameter name as compared: ASCII letters in upper case.
inline std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

}  // namespace velta::db
