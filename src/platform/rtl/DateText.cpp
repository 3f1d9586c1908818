// Text to date and time, as Delphi's StrToDate / StrToDateTime read it.
#include <cctype>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::rtl {

namespace {

// Delphi's TwoDigitYearCenturyWindow: a two-digit year lands within 50
// years before and 49 after the current year.
constexpr int kCenturyWindow = 50;

class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    void SkipBlanks() {
        while (pos_ < s_.size() && static_cast<unsigned char>(s_[pos_]) <= ' ')
            ++pos_;
    }
    bool AtEnd() const { return pos_ >= s_.size(); }
    bool Take(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Peek(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    // Up to `maxDigits` digits; false when there is none.
    bool Number(int maxDigits, int& value, int& digits) {
        value = 0;
        digits = 0;
        while (pos_ < s_.size() && digits < maxDigits &&
               std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            value = value * 10 + (s_[pos_++] - '0');
            ++digits;
        }
        return digits > 0 &&
               !(pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])));
    }
    bool TakeWord(std::string_view word) {
        if (word.empty() || pos_ + word.size() > s_.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(s_[pos_ + i])) !=
                std::toupper(static_cast<unsigned char>(word[i])))
                return false;
        pos_ += word.size();
        return true;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

// Order of day, month and year in the short date format: "DMY", "MDY" or "YMD".
std::string dateOrder(std::string_view format) {
    std::string order;
    for (char c : format) {
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == std::string::npos)
            order += u;
    }
    return order.size() == 3 ? order : "DMY";
}

int expandYear(int year, int digits) {
    if (digits > 2)
        return year;
    const int base = YearOf(Date()) - kCenturyWindow;
    year += base / 100 * 100;
    return year < base ? year + 100 : year;
}

bool scanDate(Scanner& in, const TFormatSettings& settings, TDateTime& date) {
    const std::string order = dateOrder(settings.ShortDateFormat);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (; count < 3; ++count) {
        if (count > 0 && !in.Take(settings.DateSeparator))
            break;
        if (!in.Number(4, parts[count], digits[count]))
            return false;
    }
    if (count < 2)
        return false;
    int year = 0, month = 0, day = 0;
    if (count == 2) {
        // Day and month only: the current year.
        const bool monthFirst = order.find('M') < order.find('D');
        month = parts[monthFirst ? 0 : 1];
        day = parts[monthFirst ? 1 : 0];
        year = YearOf(Date());
    } else {
        for (int i = 0; i < 3; ++i) {
            if (order[i] == 'Y')
                year = expandYear(parts[i], digits[i]);
            else if (order[i] == 'M')
                month = parts[i];
            else
                day = parts[i];
        }
    }
    return TryEncodeDate(year, month, day, date);
}

bool scanTime(Scanner& in, const TFormatSettings& settings, TDateTime& time) {
    int hour = 0, minute = 0, second = 0, ms = 0, digits = 0;
    if (!in.Number(2, hour, digits) || !in.Take(settings.TimeSeparator) ||
        !in.Number(2, minute, digits))
        return false;
    if (in.Take(settings.TimeSeparator)) {
        if (!in.Number(2, second, digits))
            return false;
        if (in.Take('.') || in.Take(settings.DecimalSeparator)) {
            if (!in.Number(3, ms, digits))
                return false;
            for (; digits < 3; ++digits)
                ms *= 10;
        }
    }
    in.SkipBlanks();
    const bool pm = in.TakeWord(settings.TimePMString) || in.TakeWord("PM");
    const bool am = !pm && (in.TakeWord(settings.TimeAMString) || in.TakeWord("AM"));
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (!IsValidTime(hour, minute, second, ms))
        return false;
    time = EncodeTime(hour, minute, second, ms);
    return true;
}

// "date", "date time" or, when `timeAlone` is allowed, "time".
bool scanDateTime(std::string_view text, bool timeAlone, TDateTime& value) {
    const TFormatSettings& settings = FormatSettings();
    Scanner probe(text);
    probe.SkipBlanks();
    int number = 0, digits = 0;
    const bool startsWithTime =
        probe.Number(2, number, digits) && probe.Peek(settings.TimeSeparator);

    Scanner in(text);
    in.SkipBlanks();
    TDateTime date = 0;
    TDateTime time = 0;
    if (startsWithTime) {
        if (!timeAlone || !scanTime(in, settings, time))
            return false;
    } else {
        if (!scanDate(in, settings, date))
            return false;
        in.SkipBlanks();
        if (timeAlone && !in.AtEnd() && !scanTime(in, settings, time))
            return false;
    }
    in.SkipBlanks();
    if (!in.AtEnd())
        return false;
    value = ComposeDateTime(date, time);
    return true;
}

}  // namespace

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
    return scanDateTime(text, true, value);
}

bool TryStrToDate(std::string_view text, TDateTime& value) {
    return scanDateTime(text, false, value);
}

TDateTime StrToDateTime(std::string_view text) {
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid date and time");
    return value;
}

TDateTime StrToDate(std::string_view text) {
    TDateTime value = 0;
    if (!TryStrToDate(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid date");
    return value;
}

}  // namespace velta::rtl
