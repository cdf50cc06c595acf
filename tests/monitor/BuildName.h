#pragma once
// Test output names a build by its version ("2.05b"), not by the enum's bytes.

#include "monitor/MonitorBuild.h"

#include <ostream>

namespace qor::monitor {

inline void PrintTo(BuildId id, std::ostream* os) { *os << buildName(id); }

}  // namespace qor::monitor
