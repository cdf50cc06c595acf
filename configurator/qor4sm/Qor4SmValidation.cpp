/*
 * Lists the Qor4-sm validation rows: the serial number, four meter numbers and four reading hours,
 * followed by the shared server page and TCP port checks.
 */
#include "configurator/qor4sm/Qor4SmPages.h"

#include "configurator/sm/SmTables.h"

namespace qor::configurator::qor4sm {

namespace {

using settings::sm::Check;

constexpr auto kChecks = Concat(std::array<sm::CheckRow, 3>{{
    {"fmeNumerSeryjny", Check::SerialNumber, "Numer seryjny"},
    {"feNumLicz", Check::DigitsDotBlank, "Numer licznika {n}", 4},
    {"fcbGodzina", Check::Hour, "{n} godzina odczytu ({text})", 4},
}}, sm::kServerPageChecks, sm::kTcpPortCheck);

}  // namespace

std::span<const sm::CheckRow> Qor4SmPages::CheckRows() { return kChecks; }

}  // namespace qor::configurator::qor4sm
