/*
 * Encodes, decodes, extends and shortens URLs and form bodies as plain strings. PercentEncode is
 * the one place where values are escaped: BuildQuery calls it for each name and value, and
 * AppendQuery and FormFields::Encode build on BuildQuery, so a value encoded beforehand would be
 * escaped twice. FormFields::Decode reverses the work through PercentDecode. Malformed escapes are
 * kept as they stand rather than refused.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace velta::net {

namespace {

bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (char ch : text) {
        // Where char is signed, the cast keeps bytes above 0x7F from turning negative and indexing
        // before kHex. A two-byte "ç" (C3 A7) becomes "%C3%A7".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text and be hexadecimal; otherwise the "%" is copied as
        // itself, so "5%" and "%zz" come back unchanged.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string BuildQuery(const std::vector<NameValue>& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty())
            out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

std::string AppendQuery(const std::string& url, const std::vector<NameValue>& pairs) {
    if (pairs.empty())
        return url;
    // The fragment is set aside because the query must stand before it: "/p?a=1#top" with b=2
    // gives "/p?a=1&b=2#top".
    const auto fragment = url.find('#');
    std::string base = url.substr(0, fragment);
    const std::string tail = fragment == std::string::npos ? "" : url.substr(fragment);
    if (base.find('?') == std::string::npos)
        base += '?';
    else if (base.back() != '?' && base.back() != '&')
        base += '&';
    return base + BuildQuery(pairs) + tail;
}

FormFields& FormFields::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

FormFields& FormFields::Set(const std::string& name, std::string value) {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const NameValue& f) { return f.first == name; });
    // Only the first match is removed; later fields of the same name, made by Add, stay.
    if (value.empty()) {
        if (it != fields_.end())
            fields_.erase(it);
    } else if (it != fields_.end()) {
        it->second = std::move(value);
    } else {
        fields_.emplace_back(name, std::move(value));
    }
    return *this;
}

std::string FormFields::Encode() const {
    return BuildQuery(fields_);
}

FormFields FormFields::Decode(std::string_view body) {
    FormFields form;
    std::size_t start = 0;
    // The start passes the size after the last item, which ends the loop. Empty items are skipped,
    // and the first "=" splits: "a=b=c&&d" gives a with "b=c" and d with an empty value.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos)
            end = body.size();
        const std::string_view item = body.substr(start, end - start);
        if (!item.empty()) {
            const auto eq = item.find('=');
            if (eq == std::string_view::npos)
                form.Add(PercentDecode(item, true), "");
            else
                form.Add(PercentDecode(item.substr(0, eq), true),
                         PercentDecode(item.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return form;
}

std::string UrlScheme(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos)
        return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

std::string RedactUrl(std::string_view url) {
    std::string_view rest = url;
    std::string out;
    const auto colon = rest.find("://");
    if (colon != std::string_view::npos) {
        out = std::string(rest.substr(0, colon + 3));
        rest.remove_prefix(colon + 3);
    }
    const auto authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    out += authority;
    rest.remove_prefix(authorityEnd);
    out += rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
    return out;
}

}  // namespace velta::net
