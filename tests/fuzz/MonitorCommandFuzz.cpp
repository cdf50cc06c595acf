// The writer of the monitor's "AT#" commands, for every build, with the tables' rows holding texts
// from the input (pieces between NUL bytes, given to the rows in turn; any bytes, broken UTF-8 and
// line ends included), as a person's typing or a loaded file may leave them.
//
// Invariant: every command is its step's command text, one CR at its end and no other control byte,
// and its value is the rows' texts through the text-to-code rules (an unknown text gives "ERROR" in
// the newer builds, itself in the older). Once per run every known text of every rule is sent
// through every step as well, so a text mapped to a wrong code shows on the first input.

#include "monitor/MonitorBuild.h"
#include "tests/monitor/TableModel.h"
#include "tests/fuzz/MonitorCommandCheck.h"

#include <string>
#include <vector>

using namespace qor::monitor;
namespace model = qor::fuzz::model;

namespace {

std::vector<std::string> knownTexts() {
    std::vector<std::string> out = {"", "ERROR", "Nieaktywny", "KUR", "00", "32", "9600", " 9600 bit/s"};
    for (const auto& p : model::kBauds) out.emplace_back(p.first);
    for (const auto& p : model::kMeterModes) out.emplace_back(p.first);
    for (const auto& p : model::kReadModes) out.emplace_back(p.first);
    for (int k = 0; k <= 31; ++k) {
        out.push_back(model::TwoDigits(k));
        out.push_back(model::TwoDigits(k) + ":00");
        out.push_back(model::IntervalLabel(k));
    }
    return out;
}

// Every known text in every row a step reads, one row at a time, through that step.
void sweepKnownTexts(const std::vector<MonitorBuild>& builds) {
    const std::vector<std::string> texts = knownTexts();
    for (const MonitorBuild& build : builds)
        for (const WriteStep& step : build.writeChain) {
            std::vector<RowId> rows = {step.value};
            if (step.coding == Coding::Meter) rows = {{step.value.grid, 1}, {step.value.grid, 3}, {step.value.grid, 4}};
            for (const RowId row : rows)
                for (const std::string& text : texts) {
                    TableModel tables(build);
                    tables.setValue(row, text);
                    QOR_REQUIRE(writeCommand(build, step, tables) == qor::fuzz::expectedCommand(build, step, tables),
                                "a known text went out as another code");
                }
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<MonitorBuild>& builds = qor::fuzz::AllBuilds();
    static const bool swept = (sweepKnownTexts(builds), true);
    (void)swept;
    const std::vector<std::string> pieces = qor::fuzz::Pieces({reinterpret_cast<const char*>(data), size});
    for (const MonitorBuild& build : builds) {
        TableModel tables(build);
        std::size_t next = 0;
        for (const GridSpec& g : build.grids)
            for (const RowSpec& r : g.rows) tables.setValue({g.grid, r.row}, pieces[next++ % pieces.size()]);
        qor::fuzz::CheckWriteCommands(build, tables);
    }
    return 0;
}
