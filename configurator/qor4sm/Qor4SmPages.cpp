/*
 * Builds the Qor4-sm window's three pages from their tables on the shared sm pages, then connects
 * the version list, the four meter type lists and the reading mode list to their rules.
 */
#include "configurator/qor4sm/Qor4SmPages.h"

#include "configurator/qor4sm/Qor4SmPageTable.h"
#include "configurator/sm/SmTables.h"

namespace qor::configurator::qor4sm {

Qor4SmPages::Qor4SmPages(TMainForm& window, sm::SmDefaults defaults)
    : SmPages(window, {OnlineBoxes(), CheckRows(), sm::kModemModeDefaults, true}, std::move(defaults)) {}

void Qor4SmPages::BuildPages(std::span<ui::Panel* const> panels) {
    // The tables go in tab order. Wiring has to follow building, because it looks controls up by
    // name.
    BuildTables(panels, {ServerPage(), ReadingsPage(), ModemPage()});
    WireHandlers();
}

void Qor4SmPages::WireHandlers() {
    auto& versions = get<ui::ComboBox>("fcbWersja");
    versions.onEnter = [this, &versions] { FEnteredIndex = versions.itemIndex(); };
    // The meter type lists fcbTypLicz1 to fcbTypLicz4 each call MeterTypeChanged with their own
    // row number.
    for (int n = 1; n <= 4; ++n) Guard(get<ui::ComboBox>(Numbered("fcbTypLicz", n)), [this, n] { MeterTypeChanged(n); });
    Guard(get<ui::ComboBox>("fcbTrybOdczytu"), [this] { TrybOdczytu(); });
}

void Qor4SmPages::StartupRules(int group) {
    if (group == 1) TickDefaultModemBox();
}

}  // namespace qor::configurator::qor4sm
