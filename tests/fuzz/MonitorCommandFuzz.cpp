// The writer of the monitor's "AT#" commands, for every build, with the tables' rows holding texts
// from the input (pieces between NUL bytes, given to the rows in turn; any bytes, broken UTF-8 and
// line ends included), as a person's typing or a loaded file may leave them.
//
// Invariant: every command is its step's command text, one CR at its end and no other control byte.

#include "monitor/MonitorBuild.h"
#include "tests/monitor/TableModel.h"
#include "tests/fuzz/MonitorCommandCheck.h"

#include <string>
#include <vector>

using namespace qor::monitor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<MonitorBuild> builds = {monitorBuild(BuildId::V207), monitorBuild(BuildId::V205b),
                                                     monitorBuild(BuildId::V204), monitorBuild(BuildId::V103),
                                                     monitorBuild(BuildId::V102)};
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += static_cast<char>(data[i]);
    }
    for (const MonitorBuild& build : builds) {
        TableModel tables(build);
        std::size_t next = 0;
        for (const GridSpec& g : build.grids)
            for (const RowSpec& r : g.rows) tables.setValue({g.grid, r.row}, pieces[next++ % pieces.size()]);
        qor::fuzz::CheckWriteCommands(build, tables);
    }
    return 0;
}
