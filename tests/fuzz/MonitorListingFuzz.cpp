// The monitor's decoder of the "AT#PAR?" listing, for every build, and the write commands built from
// the tables it filled. The input is the listing as received.
//
// Invariants: the decode succeeds only when every key of the build is found, each searched from the
// start of the value before it and followed by a CR LF (a meter value with its three commas); it never throws; a second decode of the same listing gives the same tables; every write
// command built afterwards keeps the command promise.

#include "monitor/MonitorBuild.h"
#include "monitor/Parameters.h"
#include "tests/monitor/TableModel.h"
#include "tests/fuzz/MonitorCommandCheck.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace qor::monitor;

namespace {

// Whether the listing has every key with its line end, worked out apart from the decoder: the
// search for the next key starts where the current value starts, so a value holding the next
// key's text yields it.
bool keysInOrder(const MonitorBuild& build, std::string_view listing) {
    std::size_t pos = 0;
    for (const ListingKey& key : build.listing) {
        const std::size_t at = listing.find(key.key, pos);
        if (at == std::string_view::npos) return false;
        const std::size_t end = listing.find("\r\n", at + key.key.size());
        if (end == std::string_view::npos) return false;
        const std::string_view value = listing.substr(at + key.key.size(), end - at - key.key.size());
        if (key.coding == Coding::Meter && std::count(value.begin(), value.end(), ',') < 3) return false;
        pos = at + key.key.size();
    }
    return true;
}

std::vector<std::string> allValues(const MonitorBuild& build, const TableModel& tables) {
    std::vector<std::string> out;
    for (const GridSpec& g : build.grids)
        for (const RowSpec& r : g.rows) out.push_back(tables.value({g.grid, r.row}));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<MonitorBuild> builds = {monitorBuild(BuildId::V207), monitorBuild(BuildId::V205b),
                                                     monitorBuild(BuildId::V204), monitorBuild(BuildId::V103),
                                                     monitorBuild(BuildId::V102)};
    const std::string_view listing(reinterpret_cast<const char*>(data), size);
    for (const MonitorBuild& build : builds) {
        TableModel tables(build);
        ReadModeState mode;
        bool decoded = false;
        try {
            decoded = decodeParameterReply(build, listing, tables, mode);
        } catch (...) {
            QOR_REQUIRE(false, "the listing decoder threw");
        }
        if (decoded) QOR_REQUIRE(keysInOrder(build, listing), "a listing without every key in order was taken");
        TableModel again(build);
        ReadModeState mode2;
        QOR_REQUIRE(decodeParameterReply(build, listing, again, mode2) == decoded, "a second decode gave another result");
        QOR_REQUIRE(allValues(build, again) == allValues(build, tables), "a second decode filled other values");
        QOR_REQUIRE(mode2.lastReadMode == mode.lastReadMode && mode2.readMode == mode.readMode,
                    "a second decode left another reading mode");
        qor::fuzz::CheckWriteCommands(build, tables);
    }
    return 0;
}
