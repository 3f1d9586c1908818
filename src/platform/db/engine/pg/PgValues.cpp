#include "platform/db/engine/pg/PgValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/dialect/Formats.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db::engine::pg {

using dialect::Coercion;

std::string NumberText(double value) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

std::string TimestampText(rtl::TDateTime value) {
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDate(value, y, mo, d);
    rtl::DecodeTime(value, h, mi, s, ms);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    return text;
}

rtl::TDateTime TimestampFromText(std::string_view t) {
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t k = at; k < at + n && k < t.size(); ++k)
            v = v * 10 + (t[k] - '0');
        return v;
    };
    // YYYY-MM-DD[ HH:MI:SS[.ffffff]][+zone]; the year may have more digits.
    const std::size_t dash = t.find('-', 1);
    if (dash == std::string_view::npos || t.size() < dash + 6)
        throw rtl::EDatabaseError("ORA-01861: the server's date '" + std::string(t) +
                                  "' cannot be read");
    const int year = number(0, dash);
    const int month = number(dash + 1, 2);
    const int day = number(dash + 4, 2);
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    const std::size_t time = dash + 7;
    if (t.size() >= time + 8) {
        hour = number(time, 2);
        minute = number(time + 3, 2);
        second = number(time + 6, 2);
        if (t.size() > time + 9 && t[time + 8] == '.') {
            double fraction = 0, scale = 0.1;
            for (std::size_t k = time + 9; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) {
                fraction += (t[k] - '0') * scale;
                scale /= 10;
            }
            millisecond = static_cast<int>(std::lround(fraction * 1000));
            if (millisecond > 999)
                millisecond = 999;
        }
    }
    if ((t.size() >= 3 && t.substr(t.size() - 3) == " BC") || year > 9999)
        throw rtl::EDatabaseError("ORA-01841: (full) year must be between -4713 and +9999");
    return rtl::EncodeDateTime(year, month, day, hour, minute, second, millisecond);
}

std::string BytesFromText(std::string_view t) {
    std::string out;
    if (t.size() >= 2 && t[0] == '\\' && t[1] == 'x') {
        auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        out.reserve((t.size() - 2) / 2);
        for (std::size_t i = 2; i + 1 < t.size(); i += 2)
            out += static_cast<char>(nibble(t[i]) << 4 | nibble(t[i + 1]));
        return out;
    }
    return std::string(t);  // the escape form is never asked for
}

namespace {

// True when `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool wellFormedUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        unsigned min = 0, cp = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size())
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

BoundValue ToServer(const rtl::Variant& value, FieldType type, const dialect::Slot& slot,
                    const NlsSettings& nls) {
    using K = rtl::Variant::Kind;
    BoundValue b;
    switch (value.kind()) {
        case K::Unassigned:
        case K::Null:
            // The kind of the parameter, for a text whose types the server
            // cannot settle (TRUNC(:D) of a Null date): the column's it is
            // stored into or compared with, else its own.
            if (slot.coercion == Coercion::Date)
                type = FieldType::DateTime;
            else if (slot.coercion == Coercion::Number)
                type = FieldType::Float;
            else if (slot.expected != FieldType::Unknown)
                type = slot.expected;
            if (type == FieldType::DateTime)
                b.hint = oid::kTimestamp;
            else if (type == FieldType::Float || type == FieldType::Integer ||
                     type == FieldType::Boolean)
                b.hint = oid::kNumeric;
            else if (type == FieldType::String || type == FieldType::Memo)
                b.hint = oid::kText;
            break;
        case K::Integer:
        case K::Float: {
            const double d = value.AsFloat();
            if (!std::isfinite(d))
                throw rtl::EDatabaseError("ORA-01426: numeric overflow");
            if (slot.coercion == Coercion::Date || slot.expected == FieldType::DateTime) {
                // A date held as its number of days (TDateTime), as the
                // file keeps dates.
                b.text = TimestampText(d);
                b.type = oid::kTimestamp;
                break;
            }
            b.text =
                value.kind() == K::Integer ? std::to_string(*value.IntegerIf()) : NumberText(d);
            // A number the text takes as a number (date + :DIAS, which the
            // server would read as an interval) goes as one.
            if (slot.expected == FieldType::Float || slot.expected == FieldType::Integer ||
                slot.coercion == Coercion::OwnKind)
                b.type = oid::kNumeric;
            else
                b.hint = oid::kNumeric;
            break;
        }
        case K::DateTime:
            if (slot.coercion == Coercion::OwnKind) {  // TO_CHAR(:D): the session's date text
                b.text = dialect::FormatDate(value.AsDateTime(), nls.dateFormat);
                b.type = oid::kText;
                break;
            }
            b.text = TimestampText(value.AsDateTime());
            b.type = oid::kTimestamp;
            break;
        case K::Boolean:
            b.text = value.AsBoolean() ? "1" : "0";
            b.hint = oid::kNumeric;
            break;
        case K::String: {
            const std::string& s = *value.TextIf();
            if (s.empty())
                break;  // Oracle: empty text is Null
            // A text given for a number or a date: converted as the text
            // says (a coercion), or as its place takes it (the column it is
            // stored into or compared with), where it reads as one.
            const bool free = slot.coercion == Coercion::None;
            const bool number = slot.coercion == Coercion::Number ||
                                (free && (slot.expected == FieldType::Float ||
                                          slot.expected == FieldType::Integer));
            const bool date = slot.coercion == Coercion::Date ||
                              slot.coercion == Coercion::DateFromText ||
                              (free && slot.expected == FieldType::DateTime);
            double d = 0;
            rtl::TDateTime when = 0;
            if (type == FieldType::Blob) {
                b.text = s;
                b.type = oid::kBytea;
                b.binary = true;
            } else if (number && dialect::ParseNumber(s, nls, d)) {
                b.text = NumberText(d);
                b.hint = oid::kNumeric;
            } else if (number && !free) {
                throw rtl::EDatabaseError("ORA-01722: invalid number ('" + s + "')");
            } else if (date && dialect::ParseDateDefault(s, nls, when)) {
                b.text = TimestampText(when);
                b.type = oid::kTimestamp;
            } else if (date && !free) {
                throw rtl::EDatabaseError("ORA-01858: '" + s + "' is not a date");
            } else {
                // A text that is not UTF-8 (a name kept in the plant's old
                // Windows-1252) is converted, as Oracle's client converts
                // its character set; the server refuses the bytes as they are.
                b.text = wellFormedUtf8(s) ? s : rtl::Win1252ToUtf8(s);
                if (slot.coercion == Coercion::OwnKind)
                    b.type = oid::kText;
                else
                    b.hint = oid::kText;
            }
            break;
        }
    }
    return b;
}

FieldType KindOf(unsigned type) {
    switch (type) {
        case oid::kBool:
            return FieldType::Boolean;
        case oid::kInt2:
        case oid::kInt4:
        case oid::kInt8:
        case oid::kOid:
        case oid::kFloat4:
        case oid::kFloat8:
        case oid::kNumeric:
            return FieldType::Float;
        case oid::kDate:
        case oid::kTimestamp:
        case oid::kTimestampTz:
            return FieldType::DateTime;
        case oid::kBytea:
            return FieldType::Blob;
        default:
            return FieldType::String;
    }
}

int SizeOf(unsigned type, int modifier) {
    if ((type == oid::kVarchar || type == oid::kBpchar) && modifier > 4)
        return modifier - 4;
    return 0;
}

int DigitsOf(unsigned type, int modifier) {
    // numeric's modifier: ((precision << 16) | scale) + 4.
    if (type != oid::kNumeric || modifier < 4)
        return 0;
    const int packed = modifier - 4;
    const int precision = (packed >> 16) & 0xffff;
    const int scale = packed & 0xffff;
    return precision >= scale ? precision - scale : 0;
}

rtl::Variant FromServer(std::string_view text, unsigned type, FieldType kind) {
    switch (kind) {
        case FieldType::Float:
        case FieldType::Integer: {
            // A date where a number was described (a statement described
            // before its values were bound: TRUNC(:D) of a date) is its
            // number of days, as the file keeps dates.
            if (type == oid::kDate || type == oid::kTimestamp || type == oid::kTimestampTz)
                return rtl::Variant(static_cast<double>(TimestampFromText(text)));
            double d = 0;
            const auto r = std::from_chars(text.data(), text.data() + text.size(), d);
            if (r.ec != std::errc())
                return rtl::Variant(std::string(text));  // NaN and the like
            if (kind == FieldType::Integer)
                return rtl::Variant(static_cast<long long>(d));
            return rtl::Variant(d);
        }
        case FieldType::DateTime:
            if (type == oid::kDate || type == oid::kTimestamp || type == oid::kTimestampTz)
                return rtl::Variant::FromDateTime(TimestampFromText(text));
            return rtl::Variant(std::string(text));
        case FieldType::Boolean:
            return rtl::Variant(text == "t");
        case FieldType::Blob:
            return rtl::Variant(type == oid::kBytea ? BytesFromText(text) : std::string(text));
        default:
            return rtl::Variant(std::string(text));
    }
}

}  // namespace velta::db::engine::pg
