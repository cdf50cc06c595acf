/*
 * Builds the Qor-sm window on the shared sm parts. It passes its online boxes and check rows with
 * no modem-mode defaults, then lays out three pages and wires the modem rule.
 */
#include "configurator/qorsm/QorSmPages.h"

#include "configurator/MainForm.h"
#include "configurator/qorsm/QorSmPageTable.h"

namespace qor::configurator::qorsm {

QorSmPages::QorSmPages(TMainForm& window, sm::SmDefaults defaults)
    : SmPages(window, {OnlineBoxes(), CheckRows(), {}}, std::move(defaults)) {}

void QorSmPages::BuildPages(std::span<ui::Panel* const> panels) {
    BuildTables(panels, {ServerPage(), ReadingsPage(), ModemPage()});
    // Wired after BuildTables, because the list exists only once the pages are built. Each change
    // of modem handling re-runs UpdateModemParamControls.
    get<ui::ComboBox>("fcbObslugaModemu").onChange = [this] { UpdateModemParamControls(); };
}

}  // namespace qor::configurator::qorsm
