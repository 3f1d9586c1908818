#include "platform/rtl/Encoding.h"

#include <iconv.h>

#include <cerrno>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace velta::rtl {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw Exception(std::string("Text conversion from ") + from + " to " + to +
                            " is not available");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns false at a character it cannot
    // convert, with `in` and `out` moved past what was done.
    bool Run(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        auto* source = const_cast<char*>(in);
        const std::size_t result = iconv(handle_, &source, &inLeft, &out, &outLeft);
        in = source;
        if (result != static_cast<std::size_t>(-1))
            return true;
        // The buffers are sized for the worst case; running out is a fault here.
        if (errno == E2BIG)
            throw Exception("Text conversion ran out of room");
        return false;
    }

private:
    iconv_t handle_;
};

bool isUndefinedIn1252(char32_t c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Runs `converter` over `text` into a buffer of `capacity` bytes; at each
// character it cannot convert, `onFailure` writes a replacement and returns
// how many input bytes that character took.
template <typename OnFailure>
std::string convert(Converter& converter, std::string_view text, std::size_t capacity,
                    OnFailure onFailure) {
    std::string out(capacity, '\0');
    const char* in = text.data();
    std::size_t inLeft = text.size();
    char* write = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (converter.Run(in, inLeft, write, outLeft))
            continue;
        const std::size_t used = onFailure(std::string_view(in, inLeft), write, outLeft);
        in += used;
        inLeft -= used;
    }
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string Utf8ToWin1252(std::string_view utf8) {
    if (isAscii(utf8))
        return std::string(utf8);
    Converter converter("WINDOWS-1252", "UTF-8");
    // Never longer than the input: every character gives one byte.
    return convert(converter, utf8, utf8.size(),
                   [](std::string_view rest, char*& write, std::size_t& outLeft) {
                       std::size_t length = 0;
                       const char32_t c = DecodeUtf8(rest, length);
                       const bool valid = length > 1 || c < 0x80;
                       *write++ = valid && isUndefinedIn1252(c) ? static_cast<char>(c) : '?';
                       --outLeft;
                       return length;
                   });
}

std::string Win1252ToUtf8(std::string_view text) {
    if (isAscii(text))
        return std::string(text);
    Converter converter("UTF-8", "WINDOWS-1252");
    // At most three bytes per character ("€" is E2 82 AC).
    return convert(converter, text, text.size() * 3,
                   [](std::string_view rest, char*& write, std::size_t& outLeft) {
                       std::string c;
                       AppendUtf8(c, static_cast<unsigned char>(rest[0]));
                       for (char b : c)
                           *write++ = b;
                       outLeft -= c.size();
                       return std::size_t{1};
                   });
}

}  // namespace velta::rtl
