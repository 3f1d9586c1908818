#include "platform/rtl/DateTime.h"
#include "platform/rtl/ClockOverride.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "platform/rtl/Exceptions.h"

namespace velta::rtl {

namespace {

std::optional<TDateTime>& clockOverride() {
    static std::optional<TDateTime> value;
    return value;
}

// Days since 0001-01-01 (day 1 = 0001-01-01) for a valid date.
std::int64_t daysFromCivil(int y, int m, int d) {
    // Howard Hinnant's algorithm, shifted to Delphi's day count.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;  // days since 1970-01-01
}

DateParts civilFromDays(std::int64_t z) {  // z: days since 1970-01-01
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return DateParts{static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m),
                     static_cast<int>(d)};
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr std::int64_t kUnixEpochInDelphi = 25569;

// The value rounded to the millisecond, as Delphi decodes it: 23:59:59.9996
// is the next day at 00:00:00.000, not the same day at 23:59:59.999.
// NaN, infinities and values far outside the calendar raise EInvalidOp.
std::int64_t totalMs(TDateTime value) {
    if (!(std::fabs(value) < 1e9))
        throw EInvalidOp();
    return std::llround(value * kMsPerDay);
}

// Whole day number (Delphi truncates toward zero: -1.5 is day -1 at 12:00).
std::int64_t dayNumber(TDateTime value) {
    return totalMs(value) / static_cast<std::int64_t>(kMsPerDay);
}

// Milliseconds into the day.
std::int64_t msOfDay(TDateTime value) {
    const std::int64_t ms = totalMs(value) % static_cast<std::int64_t>(kMsPerDay);
    return ms < 0 ? -ms : ms;
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInAMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInAMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (!IsValidDate(year, month, day))
        return false;
    result = static_cast<double>(daysFromCivil(year, month, day) + kUnixEpochInDelphi);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime result = 0;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError("Invalid argument to date encode");
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
    if (!IsValidTime(hour, minute, second, millisecond))
        throw EConvertError("Invalid argument to time encode");
    return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    const TDateTime day = std::trunc(date);
    const TDateTime fraction = std::fabs(time - std::trunc(time));
    return day >= 0 ? day + fraction : day - fraction;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, millisecond);
    return ComposeDateTime(date, time);
}

DateParts DecodeDate(TDateTime value) {
    return civilFromDays(dayNumber(value) - kUnixEpochInDelphi);
}

TimeParts DecodeTime(TDateTime value) {
    std::int64_t ms = msOfDay(value);
    TimeParts t;
    t.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    const DateParts p = DecodeDate(value);
    year = p.year;
    month = p.month;
    day = p.day;
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    const TimeParts t = DecodeTime(value);
    hour = t.hour;
    minute = t.minute;
    second = t.second;
    millisecond = t.millisecond;
}

int YearOf(TDateTime value) {
    return DecodeDate(value).year;
}
int MonthOf(TDateTime value) {
    return DecodeDate(value).month;
}
int DayOf(TDateTime value) {
    return DecodeDate(value).day;
}

int DayOfWeek(TDateTime value) {
    // 1899-12-30 was a Saturday (7).
    std::int64_t d = dayNumber(value) % 7;
    if (d < 0)
        d += 7;
    return static_cast<int>((d + 6) % 7) + 1;
}

TDateTime DateOf(TDateTime value) {
    return std::trunc(value);
}
TDateTime TimeOf(TDateTime value) {
    return std::fabs(value - std::trunc(value));
}

TDateTime Now() {
    if (clockOverride())
        return *clockOverride();
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec, static_cast<int>(ms));
}

TDateTime Date() {
    return DateOf(Now());
}
TDateTime Time() {
    return TimeOf(Now());
}

void SetClockOverride(TDateTime now) {
    clockOverride() = now;
}
void ClearClockOverride() {
    clockOverride().reset();
}
bool HasClockOverride() {
    return clockOverride().has_value();
}

TDateTime IncMonth(TDateTime value, int months) {
    DateParts p = DecodeDate(value);
    int total = p.year * 12 + (p.month - 1) + months;
    int year = total / 12;
    int month = total % 12 + 1;
    int day = p.day;
    if (day > DaysInAMonth(year, month))
        day = DaysInAMonth(year, month);
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = TimeOf(value);
    return ComposeDateTime(date, time);
}

TDateTime IncDay(TDateTime value, int days) {
    return value + days;
}

TDateTime StartOfTheMonth(TDateTime value) {
    const DateParts p = DecodeDate(value);
    return EncodeDate(p.year, p.month, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
    const DateParts p = DecodeDate(value);
    return EncodeDate(p.year, p.month, DaysInAMonth(p.year, p.month)) + EncodeTime(23, 59, 59, 999);
}

int DaysBetween(TDateTime a, TDateTime b) {
    return static_cast<int>(std::trunc(std::fabs(a - b) + 1e-9));
}

TDateTime UnixToDateTime(std::int64_t seconds) {
    return static_cast<double>(kUnixEpochInDelphi) + static_cast<double>(seconds) / kSecondsPerDay;
}

std::int64_t DateTimeToUnix(TDateTime value) {
    return std::llround((value - static_cast<double>(kUnixEpochInDelphi)) * kSecondsPerDay);
}

std::string UtcOffsetText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int offset = static_cast<int>(local.tm_gmtoff / 60) % (24 * 60);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                  std::abs(offset) % 60);
    return buf;
}

}  // namespace velta::rtl
