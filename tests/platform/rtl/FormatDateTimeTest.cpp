#include "platform/rtl/FormatDateTime.h"

#include <gtest/gtest.h>

#include "platform/rtl/SysUtils.h"

using namespace velta::rtl;

TEST(FormatDateTime, Specifiers) {
    const TDateTime leapDay = EncodeDate(2024, 2, 29);  // a Thursday
    const TDateTime afternoon = EncodeDateTime(2026, 12, 16, 15, 30, 45, 250);
    const TDateTime midnight = EncodeDateTime(2026, 1, 5, 0, 5, 9, 7);
    const struct {
        const char* format;
        TDateTime value;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", leapDay, "29/02/2024"},
        {"d/m/yy", leapDay, "29/2/24"},
        {"DD", leapDay, "29"},
        {"YYYY", leapDay, "2024"},
        {"YY", leapDay, "24"},
        {"yyyymmdd", leapDay, "20240229"},
        {"dddd, d 'de' mmmm 'de' yyyy", leapDay, "quinta-feira, 29 de fevereiro de 2024"},
        {"ddd mmm MMMM", EncodeDate(2026, 3, 7), "sáb mar março"},
        {"ddddd", leapDay, "29/02/2024"},
        {"dddddd", leapDay, "quinta-feira, 29 de fevereiro de 2024"},
        {"hh:nn:ss.zzz", afternoon, "15:30:45.250"},
        {"h:n:s.z", midnight, "0:5:9.7"},
        {"hh:mm", afternoon, "15:30"},  // m right after h is the minute
        {"mm/yyyy hh'h'mm", afternoon, "12/2026 15h30"},
        {"h:nn am/pm", afternoon, "3:30 pm"},
        {"hh AM/PM", midnight, "12 AM"},
        {"h a/p", afternoon, "3 p"},
        {"hh ampm", afternoon, "03 PM"},
        {"t", afternoon, "15:30"},
        {"tt", afternoon, "15:30:45"},
        {"c", leapDay, "29/02/2024"},
        {"c", afternoon, "16/12/2026 15:30:45"},
        {"", afternoon, "16/12/2026 15:30:45"},
        {"\"Data:\" dd-mm x", leapDay, "Data: 29-02 x"},
        {"dd/mm/yyyy", EncodeDate(1900, 2, 28) + 1, "01/03/1900"},  // 1900 is not a leap year
        {"dd/mm/yyyy hh:nn", EncodeDateTime(1850, 3, 1, 18, 45, 0, 0), "01/03/1850 18:45"},
        {"dd/mm/yyyy hh:nn", -1.25, "29/12/1899 06:00"},
        {"yyyy-mm-dd", EncodeDate(1, 1, 1), "0001-01-01"},
        // A hair before midnight rounds to the next day, as Delphi decodes it.
        {"dd/mm hh:nn:ss.zzz", EncodeDate(2024, 2, 28) + 0.99999999999, "29/02 00:00:00.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value), c.expected) << c.format;
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    TFormatSettings settings;
    settings.DateSeparator = '.';
    settings.TimeSeparator = 'h';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", EncodeDateTime(2024, 2, 29, 8, 5, 0, 0), settings),
              "29.02.2024 08h05");
}
