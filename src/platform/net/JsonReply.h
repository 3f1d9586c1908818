#pragma once

// JSON that arrives from outside (an API's reply, a webhook's answer):
// checked before it is parsed.

#include <string_view>

namespace velta::net {

// The deepest nesting of arrays and objects a reply may have; real replies
// have a handful of levels.
inline constexpr int kMaxJsonDepth = 64;

// Raises rtl::Exception naming `origin` when the text nests arrays and
// objects deeper than `limit` (strings are skipped, so brackets inside them
// do not count). Says nothing of the text's other faults: the parser does.
void CheckJsonDepth(std::string_view text, std::string_view origin, int limit = kMaxJsonDepth);

}  // namespace velta::net
