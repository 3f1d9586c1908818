#include "platform/rtl/Base64.h"

#include <array>

namespace velta::rtl {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                     static_cast<unsigned char>(bytes[i + 1]) << 8 |
                     static_cast<unsigned char>(bytes[i + 2]);
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63],
                kAlphabet[v & 63]};
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // The sextet of every byte, -1 for those outside the alphabet ("=" too:
    // padding is read apart, in the last group only).
    static const auto kSextets = [] {
        std::array<signed char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[c] = static_cast<signed char>(Sextet(static_cast<char>(c)));
        return t;
    }();
    const auto sextet = [](char c) { return kSextets[static_cast<unsigned char>(c)]; };
    std::string out(text.size() / 4 * 3, '\0');
    if (text.empty())
        return out;
    char* o = out.data();
    const char* in = text.data();
    const char* const last = in + text.size() - 4;
    // Every group but the last: four sextets, three bytes.
    for (; in != last; in += 4) {
        const int a = sextet(in[0]), b = sextet(in[1]), c = sextet(in[2]), d = sextet(in[3]);
        if ((a | b | c | d) < 0)
            return std::nullopt;
        const unsigned v = static_cast<unsigned>(a << 18 | b << 12 | c << 6 | d);
        o[0] = static_cast<char>(v >> 16);
        o[1] = static_cast<char>((v >> 8) & 0xFF);
        o[2] = static_cast<char>(v & 0xFF);
        o += 3;
    }
    // The last group: "xx==" gives one byte, "xxx=" two.
    const int pad = in[3] != '=' ? 0 : in[2] != '=' ? 1 : 2;
    const int a = sextet(in[0]), b = sextet(in[1]);
    const int c = pad < 2 ? sextet(in[2]) : 0, d = pad < 1 ? sextet(in[3]) : 0;
    if ((a | b | c | d) < 0)
        return std::nullopt;
    const unsigned v = static_cast<unsigned>(a << 18 | b << 12 | c << 6 | d);
    *o++ = static_cast<char>(v >> 16);
    if (pad < 2)
        *o++ = static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1)
        *o++ = static_cast<char>(v & 0xFF);
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace velta::rtl
