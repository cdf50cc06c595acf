#include "configurator/qorsm/QorSmPages.h"

#include "configurator/sm/SmTables.h"

namespace qor::configurator::qorsm {

namespace {

using settings::sm::Check;

// The e-mail hours are checked in every version, also where their lists are disabled.
constexpr auto kChecks = Concat(std::array<sm::CheckRow, 4>{{
    {"fmeNumerSeryjny", Check::SerialNumber, "Numer seryjny"},
    {"feNumLicz", Check::DigitsDot, "Numer licznika {n}", 4},
    {"fcbGodzina", Check::Hour, "{n} godzina odczytu ({text})", 4},
    {"fcbMailGodzina", Check::Hour, "{n} godzina wysyłania ({text})", 4},
}}, sm::kServerPageChecks, sm::kTcpPortCheck);

}  // namespace

std::span<const sm::CheckRow> QorSmPages::CheckRows() { return kChecks; }

}  // namespace qor::configurator::qorsm
