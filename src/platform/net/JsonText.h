#pragma once

// The one reader of JSON that arrives from outside (an API's reply, a stored
// id that came from one, a peer's request): the nesting is checked before
// the parser sees the text, so no reply can run the parser, a copy, a
// comparison or a dump out of stack. Include only where JSON is read (this
// header brings nlohmann/json).

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/net/JsonReply.h"

namespace velta::net {

// The value of the text. Raises rtl::Exception naming `origin` when it nests
// deeper than `limit`, and the parser's own exception (Json::parse_error)
// when it is not JSON.
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text, std::string_view origin, int limit = kMaxJsonDepth) {
    CheckJsonDepth(text, origin, limit);
    return Json::parse(text);
}

// The value of the text, or a discarded value (is_discarded()) when it is
// not JSON or nests deeper than `limit`.
template <class Json = nlohmann::json>
Json ParseJsonOrDiscarded(std::string_view text, int limit = kMaxJsonDepth) {
    try {
        CheckJsonDepth(text, "JSON", limit);
    } catch (const std::exception&) {
        return Json(Json::value_t::discarded);
    }
    return Json::parse(text, nullptr, false);
}

// Runs the SAX reader `sax` over the text once its nesting is checked
// (raises rtl::Exception naming `origin` when it is too deep); false when
// the text is not JSON or the reader stopped.
template <class Json = nlohmann::json, class Sax>
bool ParseJsonSax(std::string_view text, Sax* sax, std::string_view origin,
                  int limit = kMaxJsonDepth) {
    CheckJsonDepth(text, origin, limit);
    return Json::sax_parse(text, sax);
}

}  // namespace velta::net
