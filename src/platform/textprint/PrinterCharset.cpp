#include "platform/textprint/PrinterCharset.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Utf8.h"

namespace velta::textprint {

void AppendPrinterBytes(const char32_t* chars, std::size_t count, Accents accents,
                        std::string& out) {
    // Every character gives one byte.
    const std::size_t start = out.size();
    out.resize(start + count);
    char* bytes = out.data() + start;
    std::string utf8;
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = chars[i];
        if (c >= 0x80 && accents == Accents::SemAcento) {
            c = rtl::UnicodeBaseLetter(c);
        }
        // A control character in a text would drive the printer (a line feed,
        // a form feed, an escape sequence): it prints as a blank.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            bytes[i] = ' ';
            continue;
        }
        // ASCII and the Latin-1 letters and signs have the same code in Windows-1252.
        if (c <= 0xFF) {
            bytes[i] = static_cast<char>(c);
            continue;
        }
        utf8.clear();
        rtl::AppendUtf8(utf8, c);
        const std::string converted = rtl::Utf8ToWin1252(utf8);
        bytes[i] = converted.size() == 1 ? converted[0] : '?';
    }
}

}  // namespace velta::textprint
