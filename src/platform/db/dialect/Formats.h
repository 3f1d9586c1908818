#pragma once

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

// TO_DATE(text, model); false when the text does not fit the model or is not
// a valid date.
bool ParseDate(std::string_view text, std::string_view model, rtl::TDateTime& value);

// Text to number under the session's settings: the decimal separator, and
// '.' as decimal point when the text holds no decimal separator; group
// separators are dropped when a decimal separator follows them. Blanks
// around are ignored. False when the text is not a number.
bool ParseNumber(std::string_view text, const NlsSettings& nls, double& value);
// TO_NUMBER(text, model): the model tells which characters group and which
// separate decimals.
bool ParseNumberModel(std::string_view text, std::string_view model, const NlsSettings& nls,
                      double& value);

// Text to a date the way Oracle converts it implicitly: the session's date
// format, or dd/mm/yyyy with an optional hh:mi[:ss].
bool ParseDateDefault(std::string_view text, const NlsSettings& nls, rtl::TDateTime& value);

}  // namespace velta::db::dialect
