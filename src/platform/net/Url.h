#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velta::net {

using NameValue = std::pair<std::string, std::string>;

// RFC 3986 percent-encoding: every byte but the unreserved characters
// (A-Z a-z 0-9 - . _ ~) becomes %XX. Used once for every value that enters a
// URL or a form line; callers never encode beforehand.
std::string PercentEncode(std::string_view text);
// The reverse; "+" stays "+" unless plusIsSpace (form bodies).
std::string PercentDecode(std::string_view text, bool plusIsSpace = false);

// "a=1&b=x%20y": each name and value percent-encoded, in the given order.
std::string BuildQuery(const std::vector<NameValue>& pairs);
// The URL with the query appended ("?" or "&" as the URL needs).
std::string AppendQuery(const std::string& url, const std::vector<NameValue>& pairs);

// Form fields of an application/x-www-form-urlencoded body, in the order in
// which the caller first sets them.
class FormFields {
public:
    // Appends a field (a repeated name gives two fields).
    FormFields& Add(std::string name, std::string value);
    // Sets the first field of that name in place, or appends it; an empty
    // value removes the field, as a name=value string list does.
    FormFields& Set(const std::string& name, std::string value);
    const std::vector<NameValue>& Fields() const noexcept { return fields_; }
    bool Empty() const noexcept { return fields_.empty(); }
    // The body: each name and value percent-encoded once, joined with "&".
    std::string Encode() const;
    // Reads a body back (for servers and tests).
    static FormFields Decode(std::string_view body);

private:
    std::vector<NameValue> fields_;
};

// The address as it may appear in a message: scheme, host, port and path;
// user information, query and fragment are left out.
std::string RedactUrl(std::string_view url);
// The scheme in lower case ("https"), empty when the URL has none.
std::string UrlScheme(std::string_view url);

}  // namespace velta::net
