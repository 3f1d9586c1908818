#pragma once

#include <cstdint>

#include <string>
#include <string_view>

#include "platform/db/Session.h"
#include "platform/rtl/DateTime.h"

namespace velta::db::dialect {

// `value` moved two units in its last place towards `toward`: the decimal
// number it stands for where binary arithmetic left it just short (2.675 * 100
// is 267.49999999999997), before it is rounded or truncated. A relative nudge
// would move large values by whole units; from 2^52 on a double is a whole
// number and is left alone.
double Nudged(double value, double toward);

// Oracle's TO_CHAR of a number without a format: no trailing zeros, no
// leading zero before the decimal separator (0.5 -> ",5"), the session's
// decimal separator.
std::string NumberToText(double value, const NlsSettings& nls);

// True when `model` is a number format model (9, 0, D, G, '.', ',', FM, S,
// MI, $) rather than a date one.
bool IsNumberModel(std::string_view model);

// TO_CHAR(number, model): FM, 9, 0, D, G, '.', ',', a leading S or $, a
// trailing MI or S. A value too wide for the model gives '#'s.
std::string FormatNumber(double value, std::string_view model, const NlsSettings& nls);

// TO_CHAR(date, model): YYYY YYY YY Y RRRR RR MM MON MONTH DD DDD DY DAY D
// HH HH12 HH24 MI SS SSSSS AM PM Q WW J, FM, "text" and punctuation. Month
// and day names are Portuguese, in the letter case of the model.
std::string FormatDate(rtl::TDateTime value, std::string_view model);

// Why a text does not read as a date under a model, as Oracle tells it:
// a text that does not fit the model (ORA-01861), a year of 0 (ORA-01841), a
// month outside 1..12 or a month's name not known (ORA-01843), a day outside
// 1..31 (ORA-01847), a day past its month's end (ORA-01839), an hour outside
// 0..23 (ORA-01850) or, beside AM/PM, outside 1..12 (ORA-01849), minutes or
// seconds outside 0..59 (ORA-01851, ORA-01852).
enum class DateFault { None, Literal, Year, Month, Day, DayOfMonth, Hour, Hour12, Minute, Second };

// TO_DATE(text, model): the date, or the first fault met reading the text
// from the left (a day past its month's end once the whole text is read).
DateFault ReadDate(std::string_view text, std::string_view model, rtl::TDateTime& value);

// TO_DATE(text, model); false when the text does not fit the model or is not
// a valid date.
bool ParseDate(std::string_view text, std::string_view model, rtl::TDateTime& value);

// Oracle's error for TO_DATE(text, model) of a text that does not read as a
// date, naming both: "ORA-01839: date not valid for month specified
// ('31/02/2024', 'dd/mm/yyyy')". A text that reads is ORA-01861 (a reader
// stricter than ReadDate refused it).
std::string DateError(std::string_view text, std::string_view model);

// Text to number under the session's settings: the decimal separator, and
// '.' as decimal point when the text holds no decimal separator; group
// separators are dropped when a decimal separator follows them. Blanks
// around are ignored. False when the text is not a number.
bool ParseNumber(std::string_view text, const NlsSettings& nls, double& value);
// A whole number of up to eighteen digits (blanks around it, a sign), read
// exactly; false for any other text.
bool ParseWholeNumber(std::string_view text, std::int64_t& value);
// TO_NUMBER(text, model): the model tells which characters group and which
// separate decimals.
bool ParseNumberModel(std::string_view text, std::string_view model, const NlsSettings& nls,
                      double& value);

// Text to a date the way Oracle converts it implicitly: the session's date
// format, or dd/mm/yyyy with an optional hh:mi[:ss].
bool ParseDateDefault(std::string_view text, const NlsSettings& nls, rtl::TDateTime& value);

}  // namespace velta::db::dialect
