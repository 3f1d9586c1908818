/*
 * Scans JSON text once, counting open brackets outside strings, and stops at the first one beyond
 * the limit.
 */
#include "platform/net/JsonReply.h"

#include <string>

#include "platform/rtl/Exceptions.h"

namespace velta::net {

void CheckJsonDepth(std::string_view text, std::string_view origin, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quotation mark does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[[" raises at position 3.
            if (++depth > limit)
                throw rtl::Exception(std::string(origin) + ": JSON com mais de " +
                                     std::to_string(limit) + " níveis de aninhamento (posição " +
                                     std::to_string(i + 1) + ")");
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets at depth 0 are ignored; a negative count would let later text
            // nest deeper than the limit.
            --depth;
        }
    }
}

}  // namespace velta::net
