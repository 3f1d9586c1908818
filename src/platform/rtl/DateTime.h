#pragma once

#include <cstdint>
#include <string>

namespace velta::rtl {

// Delphi's TDateTime: days since 1899-12-30 in the integral part, the time of
// day as the fraction. Negative values are days before 1899-12-30 (the
// fraction still counts forward within the day, as in Delphi).
using TDateTime = double;

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct TimeParts {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int millisecond);

// Throw EConvertError on an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// The day of `date` at the time of day of `time`. Unlike date + time it is
// right for days before 1899-12-30, whose time of day is subtracted.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
// 1 = Sunday ... 7 = Saturday, as Delphi's DayOfWeek.
int DayOfWeek(TDateTime value);

// Date part only (time 00:00), and time part only.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// Local clock. The clock can be replaced for tests (see SetClockOverride).
TDateTime Now();
TDateTime Date();
TDateTime Time();

// Tests fix the local clock with SetClockOverride and give it back with
// ClearClockOverride.
void SetClockOverride(TDateTime now);
void ClearClockOverride();

// Delphi's IncMonth: the day is clamped to the last day of the target month.
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncDay(TDateTime value, int days = 1);
TDateTime EndOfTheMonth(TDateTime value);  // last day, 23:59:59.999
TDateTime StartOfTheMonth(TDateTime value);
int DaysBetween(TDateTime a, TDateTime b);  // whole days, always >= 0

// Unix time (seconds since 1970-01-01 UTC, taken as local) to TDateTime and back.
TDateTime UnixToDateTime(std::int64_t seconds);
std::int64_t DateTimeToUnix(TDateTime value);

// This machine's offset from UTC at this moment, "+hh:mm" or "-hh:mm" (what
// Oracle's SESSIONTIMEZONE gives a session of this workstation).
std::string UtcOffsetText();

}  // namespace velta::rtl
