#pragma once
// The PC's date and time of day, from a source the window is given: the system clock in the
// programs, a clock driven by virtual time in the tests.

#include <string>

namespace qor::configurator {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalDateTime now() const = 0;
};

// The local time of the running system.
class SystemClock : public WallClock {
public:
    LocalDateTime now() const override;
};

// "HH:mm:ss", the long time format the status bar shows.
std::string FormatTimeOfDay(const LocalDateTime& t);
// "YY-MM-DD HH:MM:SS", the form the module-clock field holds.
std::string FormatModuleClock(const LocalDateTime& t);

}  // namespace qor::configurator
