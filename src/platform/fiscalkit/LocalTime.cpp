/*
 * Reads the system clock in the process's local zone, as a date value with zero milliseconds or as
 * text with the offset.
 */
#include "platform/fiscalkit/LocalTime.h"

#include <ctime>

namespace velta::fiscalkit {

rtl::TDateTime LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return rtl::EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec, 0);
}

std::string LocalDateTimeWithOffset() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char data[32];
    std::strftime(data, sizeof data, "%Y-%m-%dT%H:%M:%S", &tm);
    char zona[8];
    std::strftime(zona, sizeof zona, "%z", &tm);
    const std::string z = zona;
    // "-0300" becomes "-03:00"; a zone text of another length falls back to "-03:00".
    return std::string(data) + (z.size() == 5 ? z.substr(0, 3) + ":" + z.substr(3) : "-03:00");
}

}  // namespace velta::fiscalkit
