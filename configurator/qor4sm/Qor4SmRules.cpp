/*
 * Keeps a meter row's controls in step with its chosen type and hands the reading schedule to the
 * shared schedule rule. MeterTypeChanged asks the sm4 tables how the selected version's layout and
 * the type change the row. It then fills, clears, enables or disables that row's prefix list,
 * number edit, read type list and online and guard boxes to match.
 */
#include "configurator/qor4sm/Qor4SmPages.h"

#include "configurator/MainForm.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::configurator::qor4sm {

namespace sm4 = settings::sm4;

// ---- meter rows --------------------------------------------------------------------------------

void Qor4SmPages::MeterTypeChanged(int n) {
    const settings::FirmwareVersion* selected = selectedVersion();
    // With no version selected, the row is left exactly as it is.
    if (!selected) return;
    const bool prefixField = selected->layoutRow().numberPrefixField;
    const int t = get<ui::ComboBox>(Numbered("fcbTypLicz", n)).itemIndex();
    auto& prefix = get<ui::ComboBox>(Numbered("fcbNumLicz", n));
    auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
    auto& readType = get<ui::ComboBox>(Numbered("fcbTrybOdczytu", n));
    auto& online = get<ui::CheckBox>(Numbered("fcbOnline", n));
    auto& guard = get<ui::CheckBox>(Numbered("fcbStraznik", n));
    // Only the SingleType and Inactive cases dereference this template; the Active case never
    // reads it.
    const auto numberTemplate = sm4::MeterNumberTemplate(prefixField, t);
    // The online and guard boxes are always unticked, whether they end up enabled or disabled.
    const auto boxes = [&](bool enabled) {
        for (ui::CheckBox* box : {&online, &guard}) {
            box->setEnabled(enabled);
            box->setChecked(false);
        }
    };

    switch (sm4::MeterRowChangeOf(prefixField, t)) {
        // An Unchanged result leaves every control of the row, including typed text, untouched.
        case sm4::MeterRowChange::Unchanged: return;
        case sm4::MeterRowChange::SingleType:
            readType.setEnabled(true);
            number.setText(std::string(*numberTemplate));
            number.setEnabled(true);
            boxes(true);
            return;
        case sm4::MeterRowChange::Inactive:
            prefix.clearItems();
            prefix.setEnabled(false);
            number.setText(std::string(*numberTemplate));
            number.setEnabled(false);
            // An inactive row falls back to the first read type, and its list is locked.
            readType.setItemIndex(0);
            readType.setEnabled(false);
            boxes(false);
            return;
        case sm4::MeterRowChange::Active:
            prefix.setItems(sm4::MeterPrefixes(prefixField, t));
            prefix.setItemIndex(0);
            prefix.setEnabled(true);
            // An active row only becomes enabled. The number text and the box ticks stay as they
            // were.
            for (ui::Control* c : std::initializer_list<ui::Control*>{&number, &readType, &online, &guard})
                c->setEnabled(true);
            return;
    }
}

// ---- reading schedule --------------------------------------------------------------------------

void Qor4SmPages::TrybOdczytu() { ApplyScheduleMode("fcbTrybOdczytu", "fcbGodzina"); }

}  // namespace qor::configurator::qor4sm
