#pragma once
// The simulated module a build talks to, chosen from the build's own row: its command set (the
// module test's generation) and the keys its listing reads (the PIN, the authentication rows).

#include "monitor/MonitorBuild.h"
#include "tests/sim/MonitorModule.h"

#include <algorithm>
#include <memory>

namespace qor::monitor {

inline bool listsKey(const MonitorBuild& build, const char* key) {
    return std::any_of(build.listing.begin(), build.listing.end(),
                       [&](const ListingKey& k) { return k.key == key; });
}

inline std::unique_ptr<sim::MonitorModule> moduleFor(EventLoop& loop, sim::DeviceEnd& line,
                                                     const MonitorBuild& build) {
    return std::make_unique<sim::MonitorModule>(
        loop, line,
        build.newerTest ? sim::MonitorModule::Generation::Newer
                        : sim::MonitorModule::Generation::Older,
        listsKey(build, "#PIN:"), !listsKey(build, "#EMUSER:"));
}

}  // namespace qor::monitor
