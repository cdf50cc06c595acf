#pragma once
// The checks before a write (builds 2.07 and 2.05b): one box per wrong field, in a fixed order.

#include "monitor/MonitorBuild.h"
#include "monitor/MonitorTables.h"

#include <string>
#include <vector>

namespace qor::monitor {

struct ValidationResult {
    std::vector<std::string> boxes;  // the error boxes' texts, in the order they are shown
    // The reading-mode row is none of the five modes; after its box ("Tryb odczytu", at
    // modeBoxIndex) the row is set to "nieaktywny".
    bool resetReadMode = false;
    std::size_t modeBoxIndex = 0;
    bool invalid() const { return !boxes.empty(); }
};

// Pure: reads the rows' value texts and the access-password edit, changes nothing.
ValidationResult checkParameters(const MonitorBuild& build, const MonitorTables& tables,
                                 const std::string& loginEdit);

}  // namespace qor::monitor
