#include "platform/fiscalkit/AccessKey.h"

#include "platform/rtl/TaxNumbers.h"

namespace velta::fiscalkit {

char AccessKeyDigit(std::string_view first43) {
    return rtl::Modulo11Digit(first43, 9);
}

bool IsValidAccessKey(std::string_view key) {
    if (key.size() != 44)
        return false;
    for (char c : key)
        if (c < '0' || c > '9')
            return false;
    return AccessKeyDigit(key.substr(0, 43)) == key[43];
}

AccessKeyParts SplitAccessKey(std::string_view key) {
    auto part = [&](std::size_t from, std::size_t n) {
        return from < key.size() ? std::string(key.substr(from, n)) : std::string();
    };
    return {part(0, 2),  part(2, 4),  part(6, 14), part(20, 2), part(22, 3),
            part(25, 9), part(34, 1), part(35, 8), part(43, 1)};
}

}  // namespace velta::fiscalkit
