#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
// Delphi's SysUtils also holds the text routines (Trim, UpperCase, SameText...).
#include "platform/rtl/StrUtils.h"

namespace velta::rtl {

// Delphi's format settings. The library sets the short date format to
// "dd/mm/yyyy" at load; the Brazilian separators, names and formats (those of
// the workstations' Portuguese locale) are the defaults.
struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string CurrencyString = "R$";
    std::array<std::string, 12> ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                   "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames = {"janeiro",  "fevereiro", "março",    "abril",
                                                  "maio",     "junho",     "julho",    "agosto",
                                                  "setembro", "outubro",   "novembro", "dezembro"};
    // Sunday first, as DayOfWeek counts.
    std::array<std::string, 7> ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames = {"domingo",      "segunda-feira", "terça-feira",
                                               "quarta-feira", "quinta-feira",  "sexta-feira",
                                               "sábado"};
};

// The process-wide settings (Delphi's FormatSettings global).
TFormatSettings& FormatSettings();

// Number <-> text with the current settings. StrToFloat accepts the decimal
// separator (and '.' when the separator is ',' and no ',' is present, as the
// fiscal texts carry), optional sign and surrounding blanks; anything else
// raises EConvertError "'abc' is not a valid floating point value".
double StrToFloat(std::string_view text);
double StrToFloatDef(std::string_view text, double fallback);
bool TryStrToFloat(std::string_view text, double& value);
std::int64_t StrToInt64(std::string_view text);
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
bool TryStrToInt(std::string_view text, int& value);
std::string IntToStr(std::int64_t value);
// Shortest text with up to 15 significant digits, decimal separator of the
// settings; scientific ("1E20", "1,5E-7") below 0.0001 and from 1E15 on.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const TFormatSettings& settings);

// Date-time to text with the short date format (and the long time format
// when the value has a time part).
std::string DateToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);
// Text to date-time as Delphi reads it: day, month and year in the order of
// the short date format, separated by the date separator, with 1 or 2 digits
// for day and month ("1/2/2024"); a 2-digit year falls within 50 years
// before and 49 after the current one; day and month alone take the current
// year. StrToDateTime also takes a time "h:nn", "h:nn:ss" or "h:nn:ss.zzz"
// (optionally with AM/PM) after the date, or alone. Blanks around are
// ignored; anything else raises EConvertError "'x' is not a valid date"
// ("... date and time").
TDateTime StrToDate(std::string_view text);
TDateTime StrToDateTime(std::string_view text);
bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value);

}  // namespace velta::rtl
