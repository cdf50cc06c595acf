/*
 * Reads the local wall time with localtime_r and formats it as fixed two-digit fields for the
 * status bar and the module-clock field.
 */
#include "configurator/Clock.h"

#include <cstdio>
#include <ctime>

namespace qor::configurator {

LocalDateTime SystemClock::now() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string FormatTimeOfDay(const LocalDateTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

std::string FormatModuleClock(const LocalDateTime& t) {
    char text[32];
    // Taking % 100 keeps each field at two digits, so the year shows only its last two, and the
    // text stays within the buffer.
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", t.year % 100, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

}  // namespace qor::configurator
