/*
 * Sets up the Qor3-sm window on the shared sm page base. The constructor passes the base this
 * model's online boxes, validation rows and modem mode defaults. BuildPages creates the controls
 * from the four page tables and then wires their events to the rules. StartupRules runs those
 * rules in two groups when the window starts. Handlers look controls up by name, so wiring can
 * only follow table building.
 */
#include "configurator/qor3sm/Qor3SmPages.h"

#include "configurator/qor3sm/Qor3SmPageTable.h"
#include "configurator/sm/SmTables.h"

namespace qor::configurator::qor3sm {

// The defaults object is moved into the base; when no defaults are given, they come from
// LoadSmDefaults.
Qor3SmPages::Qor3SmPages(TMainForm& window, sm::SmDefaults defaults)
    : SmPages(window, {OnlineBoxes(), CheckRows(), sm::kModemModeDefaults}, std::move(defaults)) {}

void Qor3SmPages::BuildPages(std::span<ui::Panel* const> panels) {
    BuildTables(panels, {ReadingsPage(), ModemPage(), ServerPage(), ClockPage()});
    WireHandlers();
}

void Qor3SmPages::WireHandlers() {
    get<ui::ComboBox>("fcbWersja").onEnter = [this] { FEnteredIndex = get<ui::ComboBox>("fcbWersja").itemIndex(); };
    // n is captured by value, so each of the four lists runs the rule for its own row.
    for (int n = 1; n <= 4; ++n) Guard(get<ui::ComboBox>(Numbered("fcbTypLicz", n)), [this, n] { MeterTypeChanged(n); });
    Guard(get<ui::ComboBox>("fcbTrybOdczytu"), [this] { TrybOdczytu(); });
    Guard(get<ui::ComboBox>("fcbTrybMailowania"), [this] { TrybMailowania(); });
    // Entering the meter-clock list stores the modem list's index; choosing a meter runs no rule.
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    // modem is a window control captured by reference, so the handler depends on that control
    // living as long as the window.
    get<ui::ComboBox>("fcbZegarLicznika").onEnter = [this, &modem] { FEnteredIndex = modem.itemIndex(); };
    get<ui::ComboBox>("fcbTrybSynchronizacji").onChange = [this] { UpdateSyncControls(); };
    for (int n = 1; n <= 4; ++n) {
        get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).onChange = [this] { PortChange(); };
        get<ui::ComboBox>(Numbered("fcbTrybPortu", n)).onChange = [this] { PortChange(); };
        get<ui::ComboBox>(Numbered("fcbPriorytetPortu", n)).onChange = [this] { PortChange(); };
    }
    get<ui::ComboBox>("fcbUwierzytelnianie").onChange = [this] { PortChange(); };
    // Only ticking restores the defaults. SetDefaultPorts then disables the box, and PortChange
    // enables it again once a value leaves the defaults.
    get<ui::CheckBox>("fcbDomyslnePortu").onClick = [this] {
        if (get<ui::CheckBox>("fcbDomyslnePortu").checked()) SetDefaultPorts();
    };
    get<ui::MaskEdit>("fmeSerwerCzasu").onChange = [this] { fmeSerwerCzasuChange(); };
    get<ui::CheckBox>("fcbDefSynch").onClick = [this] {
        if (get<ui::CheckBox>("fcbDefSynch").checked()) SetDefaultTimeServer();
    };
}

// Group 1 runs alone and returns; any other group number runs the sync, port and time server rules
// in that order.
void Qor3SmPages::StartupRules(int group) {
    if (group == 1) {
        TickDefaultModemBox();
        return;
    }
    UpdateSyncControls();
    SetDefaultPorts();
    SetDefaultTimeServer();
}

void Qor3SmPages::fcbWersjaChange(int position) { GuardedVersionChange(position); }

}  // namespace qor::configurator::qor3sm
