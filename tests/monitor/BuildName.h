#pragma once
// Test output names a build by its version ("2.05b"), not by the enum's bytes; the tests that run
// per build take the builds from the build rows, so a build added as a row is tested too.

#include "monitor/MonitorBuild.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qor::monitor {

inline void PrintTo(BuildId id, std::ostream* os) { *os << buildName(id); }

// "V2_05b" for build 2.05b: a test name part.
inline std::string buildTestName(BuildId id) {
    std::string n = std::string("V") + buildName(id);
    std::replace(n.begin(), n.end(), '.', '_');
    return n;
}

// The builds whose row passes the filter, in the table's order.
inline std::vector<BuildId> buildsWhere(const std::function<bool(const MonitorBuild&)>& keep) {
    std::vector<BuildId> out;
    for (BuildId id : monitorBuildIds())
        if (keep(monitorBuild(id))) out.push_back(id);
    return out;
}

// A test's own expectation for a build, looked up by its version; null when the test has none,
// which the test reports as a failure: a new build row is never passed over unseen.
template <class T>
const T* expectedFor(const std::map<std::string, T>& table, BuildId id) {
    const auto it = table.find(buildName(id));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace qor::monitor
