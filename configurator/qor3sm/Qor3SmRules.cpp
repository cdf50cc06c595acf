/*
 * Keeps the Qor3-sm controls consistent as the user edits them. A meter type choice reshapes its
 * row from the sm3 meter tables, and the schedule lists delegate to the shared ApplyScheduleMode.
 * The sync mode decides whether the meter-clock list or the time server edit is shown. The port
 * table and the time server each keep a default box that is ticked and disabled exactly while
 * their values equal the defaults. The meter-clock list is built from the meter rows' texts as
 * they are when the sync rule runs.
 */
#include "configurator/qor3sm/Qor3SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmLists.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::configurator::qor3sm {

namespace sm3 = settings::sm3;

// ---- meter rows --------------------------------------------------------------------------------

void Qor3SmPages::MeterTypeChanged(int n) {
    // t is the type's list position, the key that every sm3 meter table below is looked up with.
    const int t = get<ui::ComboBox>(Numbered("fcbTypLicz", n)).itemIndex();
    auto& prefix = get<ui::ComboBox>(Numbered("fcbNumLicz", n));
    auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
    auto& readType = get<ui::ComboBox>(Numbered("fcbTypOdczytu", n));
    auto& extension = get<ui::Edit>(Numbered("feRozszPliku", n));
    auto& speed = get<ui::ComboBox>(Numbered("fcbPredkOdcz", n));
    auto& online = get<ui::CheckBox>(Numbered("fcbOnline", n));
    auto& guard = get<ui::CheckBox>(Numbered("fcbStraznik", n));
    auto& profile = get<ui::CheckBox>(Numbered("fcbOdczProfilu", n));
    auto& now = get<ui::CheckBox>(Numbered("fcbOdczTeraz", n));
    const auto kind = sm3::MeterRowKindOf(t);

    // An empty type clears and disables the whole row, unticks its online, guard, profile and
    // read-now boxes, and parks the extension and speed on their inactive values. The prefix list
    // stays visible but empty and disabled.
    if (kind == sm3::MeterRowKind::Empty) {
        for (ui::CheckBox* box : {&online, &guard, &profile}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        prefix.clearItems();
        readType.clearItems();
        prefix.setVisible(true);
        number.setMaxLength(sm3::MeterNumberLength(t));
        number.setText("");
        extension.setText(std::string(sm3::kInactiveFileExtension));
        for (ui::Control* c : std::initializer_list<ui::Control*>{&prefix, &number, &readType, &extension, &speed, &now})
            c->setEnabled(false);
        now.setChecked(false);
        speed.setItemIndex(sm3::kInactiveReadingSpeedPosition);
        return;
    }
    // The prefix list is left out here and enabled at the end, after its items are set.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&online, &guard, &profile, &readType, &number,
                                                              &extension, &speed, &now})
        c->setEnabled(true);
    // The prefix list shows only for the Prefix kind, though it is filled and enabled for every
    // non-empty kind.
    prefix.setVisible(kind == sm3::MeterRowKind::Prefix);
    number.setMaxLength(sm3::MeterNumberLength(t));
    number.setText(std::string(sm3::MeterNumberTemplate(t)));
    readType.setItems(Texts(sm3::ReadTypes(t)));
    readType.setItemIndex(0);
    // A Plain row keeps every box but the profile box, which is disabled and unticked after the
    // general enable.
    if (kind == sm3::MeterRowKind::Plain) {
        profile.setEnabled(false);
        profile.setChecked(false);
    }
    prefix.setItems(sm3::MeterPrefixes(t));
    prefix.setItemIndex(0);
    prefix.setEnabled(true);
}

// ---- schedules ---------------------------------------------------------------------------------

void Qor3SmPages::TrybOdczytu() { ApplyScheduleMode("fcbTrybOdczytu", "fcbGodzinaOdczytu"); }
void Qor3SmPages::TrybMailowania() { ApplyScheduleMode("fcbTrybMailowania", "fcbGodzinaMailowania"); }

// ---- clock synchronisation ---------------------------------------------------------------------

void Qor3SmPages::UpdateSyncControls() {
    auto& meterClock = get<ui::ComboBox>("fcbZegarLicznika");
    auto& server = get<ui::MaskEdit>("fmeSerwerCzasu");
    auto& label = get<ui::Label>("lSynchronizacja");
    auto& box = get<ui::CheckBox>("fcbDefSynch");
    // Position 0 hides all four sync controls. Position 1 shows the meter-clock list with its
    // label. Position 2 shows the time server edit, its label and its default box. Any other
    // position leaves them as they are.
    switch (get<ui::ComboBox>("fcbTrybSynchronizacji").itemIndex()) {
        case 0:
            for (ui::Control* c : std::initializer_list<ui::Control*>{&meterClock, &server, &label, &box})
                c->setVisible(false);
            break;
        case 1: {
            meterClock.setVisible(true);
            label.setVisible(true);
            server.setVisible(false);
            box.setVisible(false);
            label.setCaption("Zegar licznika");
            std::vector<std::string> entries;
            for (int n = 1; n <= 4; ++n) {
                const auto& type = get<ui::ComboBox>(Numbered("fcbTypLicz", n));
                // Rows whose type is at position 0 or has no selection add no entry. For example,
                // row 2 of type T, prefix P and number 123 gives "(2) T P.123".
                if (type.itemIndex() <= 0) continue;
                entries.push_back("(" + std::to_string(n) + ") " + type.text() + " " +
                                  get<ui::ComboBox>(Numbered("fcbNumLicz", n)).text() + "." +
                                  get<ui::Edit>(Numbered("feNumLicz", n)).text());
            }
            // The list is rebuilt on every call, so changed meter rows appear only the next time
            // this rule runs.
            meterClock.setItems(std::move(entries));
            meterClock.setItemIndex(0);
            break;
        }
        case 2:
            meterClock.setVisible(false);
            server.setVisible(true);
            label.setVisible(true);
            box.setVisible(true);
            label.setCaption("Serwer czasu");
            // The server edit takes the meter-clock list's position but keeps its own size, so
            // both modes use the same spot.
            server.setBounds(meterClock.left(), meterClock.top(), server.width(), server.height());
            break;
        default: break;
    }
}

// Ticks and disables the box; fmeSerwerCzasuChange enables it again once the text differs from the
// default.
void Qor3SmPages::SetDefaultTimeServer() {
    get<ui::MaskEdit>("fmeSerwerCzasu").setText(defaults().timeServer);
    auto& box = get<ui::CheckBox>("fcbDefSynch");
    box.setChecked(true);
    box.setEnabled(false);
}

void Qor3SmPages::fmeSerwerCzasuChange() {
    // This is an exact text comparison, so any character that differs makes the value not default.
    const bool isDefault = get<ui::MaskEdit>("fmeSerwerCzasu").text() == defaults().timeServer;
    auto& box = get<ui::CheckBox>("fcbDefSynch");
    box.setChecked(isDefault);
    box.setEnabled(!isDefault);
}

// ---- TCP port table ----------------------------------------------------------------------------

bool Qor3SmPages::PortsAreDefault() const {
    // Row n is compared with entry n-1 of the default tables; the first number, mode or priority
    // that differs returns false.
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const auto& entry = sm3::kDefaultTcpPortEntries[i];
        if (get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).value() != sm3::kDefaultTcpPorts[i] ||
            get<ui::ComboBox>(Numbered("fcbTrybPortu", n)).itemIndex() != entry.mode ||
            get<ui::ComboBox>(Numbered("fcbPriorytetPortu", n)).itemIndex() != entry.priority)
            return false;
    }
    return true;
}

// Writes all twelve values, four rows of number, mode and priority, before ticking and disabling
// the box.
void Qor3SmPages::SetDefaultPorts() {
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).setValue(sm3::kDefaultTcpPorts[i]);
        get<ui::ComboBox>(Numbered("fcbTrybPortu", n)).setItemIndex(sm3::kDefaultTcpPortEntries[i].mode);
        get<ui::ComboBox>(Numbered("fcbPriorytetPortu", n)).setItemIndex(sm3::kDefaultTcpPortEntries[i].priority);
    }
    auto& box = get<ui::CheckBox>("fcbDomyslnePortu");
    box.setChecked(true);
    box.setEnabled(false);
}

// Runs after each port edit. The box is ticked and locked while PortsAreDefault holds, and
// unticked and enabled otherwise, so ticking it is the only way back to the defaults.
void Qor3SmPages::PortChange() {
    const bool isDefault = PortsAreDefault();
    auto& box = get<ui::CheckBox>("fcbDomyslnePortu");
    box.setChecked(isDefault);
    box.setEnabled(!isDefault);
}

}  // namespace qor::configurator::qor3sm
