#include "platform/rtl/FormatDateTime.h"

#include "platform/rtl/SysUtils.h"

namespace velta::rtl {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

bool matchesAt(std::string_view s, std::size_t pos, std::string_view word) {
    if (pos + word.size() > s.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (upper(s[pos + i]) != word[i])
            return false;
    return true;
}

// The 12-hour markers, longest first: "am/pm", "a/p", "ampm".
std::size_t clockMarkerAt(std::string_view s, std::size_t pos) {
    if (matchesAt(s, pos, "AM/PM"))
        return 5;
    if (matchesAt(s, pos, "A/P"))
        return 3;
    if (matchesAt(s, pos, "AMPM"))
        return 4;
    return 0;
}

class Formatter {
public:
    Formatter(TDateTime value, const TFormatSettings& settings)
        : value_(value), date_(DecodeDate(value)), time_(DecodeTime(value)), settings_(settings) {}

    void Append(std::string& out, std::string_view format, int depth) {
        char lastToken = ' ';
        for (std::size_t i = 0; i < format.size();) {
            const char c = format[i];
            if (c == '\'' || c == '"') {
                const std::size_t close = format.find(c, i + 1);
                const std::size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            char token = upper(c);
            if (token < 'A' || token > 'Z') {
                if (c == '/')
                    out += settings_.DateSeparator;
                else if (c == ':')
                    out += settings_.TimeSeparator;
                else
                    out += c;
                ++i;
                continue;
            }
            if (token == 'M' && lastToken == 'H')
                token = 'N';
            lastToken = token;
            if (token == 'A') {
                if (const std::size_t length = clockMarkerAt(format, i)) {
                    appendClockMarker(out, format.substr(i, length));
                    i += length;
                } else {
                    out += c;
                    ++i;
                }
                continue;
            }
            std::size_t count = 1;
            while (i + count < format.size() && upper(format[i + count]) == upper(c))
                ++count;
            if (isSpecifier(token))
                appendToken(out, token, count, format, i, depth);
            else
                out.append(format.substr(i, count));
            i += count;
        }
    }

private:
    static bool isSpecifier(char token) {
        return token == 'Y' || token == 'M' || token == 'D' || token == 'H' || token == 'N' ||
               token == 'S' || token == 'Z' || token == 'T' || token == 'C';
    }

    void appendToken(std::string& out, char token, std::size_t count, std::string_view format,
                     std::size_t pos, int depth) {
        switch (token) {
            case 'Y':
                if (count <= 2)
                    number(out, date_.year % 100, 2);
                else
                    number(out, date_.year, 4);
                break;
            case 'M':
                if (count <= 2)
                    number(out, date_.month, static_cast<int>(count));
                else
                    out += (count == 3 ? settings_.ShortMonthNames
                                       : settings_.LongMonthNames)[date_.month - 1];
                break;
            case 'D':
                if (count <= 2)
                    number(out, date_.day, static_cast<int>(count));
                else if (count <= 4)
                    out += (count == 3 ? settings_.ShortDayNames
                                       : settings_.LongDayNames)[dayOfWeek() - 1];
                else
                    nested(out, count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat,
                           depth);
                break;
            case 'H': {
                int hour = time_.hour;
                if (twelveHourClock(format, pos + count)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                number(out, hour, count >= 2 ? 2 : 1);
                break;
            }
            case 'N':
                number(out, time_.minute, count >= 2 ? 2 : 1);
                break;
            case 'S':
                number(out, time_.second, count >= 2 ? 2 : 1);
                break;
            case 'Z':
                number(out, time_.millisecond, count >= 3 ? 3 : 1);
                break;
            case 'T':
                nested(out, count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat,
                       depth);
                break;
            case 'C':
                nested(out, settings_.ShortDateFormat, depth);
                if (time_.hour || time_.minute || time_.second || time_.millisecond) {
                    out += ' ';
                    nested(out, settings_.LongTimeFormat, depth);
                }
                break;
            default:
                break;
        }
    }

    // True when a 12-hour marker follows `pos` (outside quoted text).
    static bool twelveHourClock(std::string_view format, std::size_t pos) {
        for (std::size_t i = pos; i < format.size();) {
            const char c = format[i];
            if (c == '\'' || c == '"') {
                const std::size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos)
                    return false;
                i = close + 1;
                continue;
            }
            if (upper(c) == 'A' && clockMarkerAt(format, i))
                return true;
            ++i;
        }
        return false;
    }

    void appendClockMarker(std::string& out, std::string_view marker) {
        const bool pm = time_.hour >= 12;
        if (marker.size() == 4) {
            out += pm ? settings_.TimePMString : settings_.TimeAMString;
        } else if (marker.size() == 5) {
            out.append(marker.substr(pm ? 3 : 0, 2));
        } else {
            out += marker[pm ? 2 : 0];
        }
    }

    void nested(std::string& out, std::string_view format, int depth) {
        // A format that names itself (a short date format holding "c") stops here.
        if (depth < 2)
            Append(out, format, depth + 1);
    }

    int dayOfWeek() const { return DayOfWeek(value_); }

    static void number(std::string& out, int value, int digits) {
        char buffer[12];
        int length = 0;
        unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
        do {
            buffer[length++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (length < digits)
            buffer[length++] = '0';
        while (length > 0)
            out += buffer[--length];
    }

    TDateTime value_;
    DateParts date_;
    TimeParts time_;
    const TFormatSettings& settings_;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value,
                           const TFormatSettings& settings) {
    std::string out;
    Formatter(value, settings).Append(out, format.empty() ? std::string_view("c") : format, 0);
    return out;
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
    return FormatDateTime(format, value, FormatSettings());
}

}  // namespace velta::rtl
