// Format models: Delphi's FormatFloat / FormatDateTime / StrToFloat /
// StrToDate under fuzzed TFormatSettings, and the dialect's TO_CHAR /
// TO_DATE / TO_NUMBER models. Input: a selector byte, then "model\nvalue".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/Session.h"
#include "platform/db/dialect/Formats.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const unsigned selector = data[0];
    rtl::TFormatSettings settings;
    settings.DecimalSeparator = static_cast<char>(data[1] ? data[1] : ',');
    settings.ThousandSeparator = static_cast<char>(data[2]);
    const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    const auto newline = rest.find('\n');
    const std::string model = rest.substr(0, newline);
    const std::string text = newline == std::string::npos ? "" : rest.substr(newline + 1);
    const double value = std::strtod(text.c_str(), nullptr);
    db::NlsSettings nls;
    nls.decimalSeparator = settings.DecimalSeparator;
    nls.groupSeparator = settings.ThousandSeparator;
    fuzz::Guard([&] {
        switch (selector % 9) {
            case 0:
                (void)rtl::FormatFloat(model, value, settings);
                break;
            case 1:
                (void)rtl::FormatDateTime(model, value, settings);
                break;
            case 2: {
                double d = 0;
                (void)rtl::TryStrToFloat(model, d);
                (void)rtl::StrToDate(model);
                break;
            }
            case 3:
                (void)db::dialect::FormatNumber(value, model, nls);
                break;
            case 4:
                (void)db::dialect::FormatDate(value, model);
                break;
            case 5: {
                rtl::TDateTime d = 0;
                (void)db::dialect::ParseDate(text, model, d);
                (void)db::dialect::DateError(text, model);
                (void)db::dialect::ParseDateDefault(model, nls, d);
                break;
            }
            case 6: {
                double d = 0;
                (void)db::dialect::ParseNumber(model, nls, d);
                (void)db::dialect::ParseNumberModel(text, model, nls, d);
                break;
            }
            case 7:
                (void)db::dialect::NumberToText(value, nls);
                (void)db::dialect::IsNumberModel(model);
                break;
            default:
                (void)rtl::FormatCurr(model, value, settings);
                break;
        }
    });
    return 0;
}
