/*
 * Builds the Qor2-sm window on the shared sm pages: the constructor passes the online boxes and
 * check rows, and BuildPages lays out the server, readings and modem tables.
 */
#include "configurator/qor2sm/Qor2SmPages.h"

#include "configurator/qor2sm/Qor2SmPageTable.h"

namespace qor::configurator::qor2sm {

Qor2SmPages::Qor2SmPages(TMainForm& window, sm::SmDefaults defaults)
    : SmPages(window, {OnlineBoxes(), CheckRows(), {}}, std::move(defaults)) {}

void Qor2SmPages::BuildPages(std::span<ui::Panel* const> panels) {
    BuildTables(panels, {ServerPage(), ReadingsPage(), ModemPage()});
}

}  // namespace qor::configurator::qor2sm
