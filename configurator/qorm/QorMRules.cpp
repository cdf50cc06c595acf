/*
 * Holds the window's rules: how meter rows react to their type, read type, prefix and number, and
 * how the internet, init-string, SMTP, clock and mail-hour controls are enabled and filled. Each
 * rule reads the current state of other controls by name and rewrites a whole group of controls.
 * ApplyInternetModemType chains the PIN, init-string and operator rules because all of them depend
 * on the connection type. Rules that touch a row's prefix or separator need the pointers that
 * BuildPages caches only for 02.12.
 */
#include "configurator/qorm/QorMPages.h"

#include "configurator/MainForm.h"
#include "settings/qorm/QorMTables.h"

#include <initializer_list>

namespace qor::configurator::qorm {

namespace {

// fcbTypPolaczenia positions.
constexpr int kPstn = 0;
// PSTN has one operator preset and an editable dial-up number; GSM chooses among three presets and
// locks the number.
constexpr int kGsm = 1;

// The items of a list, the first selected.
void Fill(ui::ComboBox& list, std::vector<std::string> items, int selected) {
    list.setItems(std::move(items));
    list.setItemIndex(selected);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Meter rows

// A type the person chooses under 02.11 leaves the row as it was set up.
void QorMPages::MeterTypeChanged(int n) {
    // Under 02.11 a type change keeps the row's prefix, number, read type and speed; otherwise the
    // row is set up afresh, and whatever was entered is lost.
    if (VersionIs0211()) return;
    SetUpMeterRow(n);
}

// Type 0 (no meter) disables and blanks the number, read type and prefix; any other type enables
// them, loads its read types and sets the number field by the type's group. Both branches reset
// the speed to the default position and the read type to entry 0. The prefix list is then refilled
// for the type's name.
void QorMPages::SetUpMeterRow(int n) {
    MeterRow& r = row(n);
    const int type = r.type->itemIndex();
    r.separator->setCaption("");
    if (type == 0) {
        r.number->setEnabled(false);
        r.number->setText("");
        r.speed->setEnabled(false);
        r.speed->setItemIndex(settings::qorm::kDefaultMeterSpeedPosition);
        r.readType->setEnabled(false);
        r.readType->setItemIndex(0);
        r.prefix->setEnabled(false);
        r.prefix->setText("");
        r.prefix->setVisible(false);
    } else {
        r.speed->setEnabled(true);
        r.speed->setItemIndex(settings::qorm::kDefaultMeterSpeedPosition);
        r.number->setEnabled(true);
        r.readType->setEnabled(true);
        r.prefix->setEnabled(true);
        r.prefix->setVisible(true);
        r.readType->setItems(Texts(settings::qorm::ReadTypesFor(type)));
        // Plain types hide the prefix and start the number at "1"; Prefix types keep the prefix
        // and start at "0000001". Both take the type's number length. Inactive leaves the number's
        // old text and length.
        switch (settings::qorm::MeterGroupOf(type)) {
            case settings::qorm::MeterGroup::Plain:
                r.prefix->setEnabled(false);
                r.prefix->setVisible(false);
                r.number->setMaxLength(settings::qorm::MeterNumberLength(type));
                r.number->setText("1");
                break;
            case settings::qorm::MeterGroup::Prefix:
                r.number->setMaxLength(settings::qorm::MeterNumberLength(type));
                r.number->setText("0000001");
                break;
            case settings::qorm::MeterGroup::Inactive:
                break;
        }
        r.readType->setItemIndex(0);
    }
    // A type list with nothing chosen (index -1) gives an empty name instead of an out-of-range
    // index. The prefix list is refilled even for type 0.
    const std::string typeName = type >= 0 ? r.type->items()[static_cast<std::size_t>(type)] : std::string();
    Fill(*r.prefix, settings::qorm::MeterPrefixes(typeName), 0);
    // The number was set before the new prefixes were in; the separator follows the final pair.
    UpdateSeparatorLabel(n);
}

// Start-up and every decode, whatever the version chosen: each row is set up for the type it
// holds before its prefix and number go in, so it shows what a write stores.
void QorMPages::SetupAllMeterRows() {
    for (int n = 1; n <= 4; ++n) SetUpMeterRow(n);
}

// Enables each row's fields from the list that governs it. Under 02.10 that is the read type,
// where 0 disables type, number and speed; under 02.12 it is the meter type, where 0 disables read
// type, number and speed. Prefixes are never touched, so this also runs on 02.10 rows.
void QorMPages::UpdateMeterRowControls() {
    for (int n = 1; n <= 4; ++n) {
        MeterRow& r = row(n);
        if (b0210()) {
            // A stopped read ("zatrzymany") leaves nothing of the row to choose.
            const bool reading = r.readType->itemIndex() != 0;
            r.type->setEnabled(reading);
            r.number->setEnabled(reading);
            r.speed->setEnabled(reading);
            continue;
        }
        const bool active = r.type->itemIndex() != 0;
        r.readType->setEnabled(active);
        r.number->setEnabled(active);
        r.speed->setEnabled(active);
    }
}

// Drops every character except ASCII digits, so "12a-3" becomes "123". Text that is already all
// digits is not written back, so if setText raises onChange again, the second pass finds nothing
// to drop.
void QorMPages::FilterMeterNumberDigits(int n) {
    ui::Edit& number = *row(n).number;
    std::string digits;
    for (char c : number.text())
        if (c >= '0' && c <= '9') digits += c;
    if (digits != number.text()) number.setText(digits);
}

bool QorMPages::IsFlaggedMeterSeries(int n) const {
    const MeterRow& r = row(n);
    return settings::qorm::IsFlaggedMeterSeries(r.type->text(), r.prefix->text(), r.number->text());
}

// The dash between prefix and number shows only for Prefix-group types whose type, prefix and
// number do not make a flagged series; otherwise the label stays empty.
void QorMPages::UpdateSeparatorLabel(int n) {
    MeterRow& r = row(n);
    r.separator->setCaption("");
    if (settings::qorm::MeterGroupOf(r.type->itemIndex()) == settings::qorm::MeterGroup::Prefix && !IsFlaggedMeterSeries(n))
        r.separator->setCaption("-");
}

void QorMPages::fcbTypLiczChange(int n) { MeterTypeChanged(n); }

void QorMPages::feNumLiczChange(int n) {
    FilterMeterNumberDigits(n);
    UpdateSeparatorLabel(n);
}

void QorMPages::fcbNumLiczChange(int n) { UpdateSeparatorLabel(n); }


// ---------------------------------------------------------------------------------------------
// Window rules

const OperatorPreset* QorMPages::OperatorPresetFor(int modemType, int operatorIndex) const {
    // PSTN ignores the operator index, while GSM needs 0, 1 or 2. Any other case, including a list
    // with nothing chosen (-1), gives nullptr, and ApplyOperatorPreset then leaves the fields
    // unchanged.
    if (modemType == kPstn) return &presets().pstn;
    if (modemType == kGsm && operatorIndex >= 0 && operatorIndex < 3)
        return &presets().gsm[static_cast<std::size_t>(operatorIndex)];
    return nullptr;
}

void QorMPages::SetPinControlsByType(bool withEdit) {
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    if (type != kPstn && type != kGsm) return;
    get<ui::Label>("lModemPin").setEnabled(type == kGsm);
    if (withEdit) get<ui::MaskEdit>("fmeModemPin").setEnabled(type == kGsm);
}

void QorMPages::ApplyInternetModemType() {
    SetPinControlsByType(true);
    ApplyDefaultInternetInit();
    ApplyDefaultModemInit();
    ApplyOperatorPreset();
}

void QorMPages::ApplyDefaultInternetInit() {
    ApplyDefaultInit("feIncjalizacjaMail", "fcbInicjalizacjaModemuMail1",
                     settings::qorm::InitStringBox::InternetModem);
}

void QorMPages::ApplyDefaultModemInit() {
    ApplyDefaultInit("feModemInitString", "fcbModemInitString", settings::qorm::InitStringBox::ModuleModem);
}

// While its "wartość domyślna" box is ticked an init-string edit holds the default string of the
// modem type and cannot be edited; unticked it is the engineer's.
void QorMPages::ApplyDefaultInit(const char* editName, const char* boxName,
                                 settings::qorm::InitStringBox which) {
    auto& edit = get<ui::Edit>(editName);
    if (!get<ui::CheckBox>(boxName).checked()) {
        edit.setEnabled(true);
        return;
    }
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    // If the build has no default for this type, the edit keeps its old text but is still locked.
    if (const auto text = settings::qorm::DefaultInitString(which, build_, type))
        edit.setText(std::string(*text));
    // The module-modem box updates only the PIN label; the internet box updates the PIN edit too.
    SetPinControlsByType(which == settings::qorm::InitStringBox::InternetModem);
    edit.setEnabled(false);
}

void QorMPages::ApplyOperatorPreset() {
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    auto& list = get<ui::ComboBox>("fcbOperator");
    const auto& presets = this->presets();
    // The list is refilled only when its first item is not the type's first preset. So a type
    // change resets the operator to 0, while a rerun for the same type keeps the chosen operator.
    const std::string first = list.items().empty() ? std::string() : list.items().front();
    if (type == kPstn && first != presets.pstn.name) {
        Fill(list, {presets.pstn.name}, 0);
    } else if (type == kGsm && first != presets.gsm[0].name) {
        Fill(list, {presets.gsm[0].name, presets.gsm[1].name, presets.gsm[2].name}, 0);
    }
    auto& number = get<ui::Edit>("feNumerDialUp");
    auto& user = get<ui::Edit>("feMailUzytkownik");
    auto& password = get<ui::Edit>("feMailHaslo");
    auto& dns1 = get<ui::MaskEdit>("fmeSerwerDNS1");
    auto& dns2 = get<ui::MaskEdit>("fmeSerwerDNS2");
    if (!get<ui::CheckBox>("fcbDefaultGSM_PSTN").checked()) {
        list.setEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{&number, &user, &password, &dns1, &dns2})
            c->setEnabled(true);
        return;
    }
    list.setEnabled(true);
    // Ticked: user, password and DNS are locked to the preset, and the dial-up number stays
    // editable only for PSTN.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&user, &password, &dns1, &dns2}) c->setEnabled(false);
    if (type != kPstn && type != kGsm) return;
    number.setEnabled(type == kPstn);
    if (const OperatorPreset* preset = OperatorPresetFor(type, list.itemIndex())) {
        number.setText(preset->dialUpNumber);
        user.setText(preset->user);
        password.setText(preset->password);
        dns1.setText(preset->dns1);
        dns2.setText(preset->dns2);
    }
}

// Looks for the preset whose five values all equal the dial-up fields: the PSTN preset for PSTN,
// or the first matching GSM preset out of three. A match selects it and ticks the default box; no
// match changes nothing.
void QorMPages::DetectOperatorPreset() {
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    const auto matches = [&](const OperatorPreset& p) {
        return get<ui::Edit>("feNumerDialUp").text() == p.dialUpNumber && get<ui::Edit>("feMailUzytkownik").text() == p.user &&
               get<ui::Edit>("feMailHaslo").text() == p.password && get<ui::MaskEdit>("fmeSerwerDNS1").text() == p.dns1 &&
               get<ui::MaskEdit>("fmeSerwerDNS2").text() == p.dns2;
    };
    int found = -1;
    if (type == kPstn && matches(presets().pstn)) found = 0;
    for (int i = 0; type == kGsm && found < 0 && i < 3; ++i)
        if (matches(presets().gsm[static_cast<std::size_t>(i)])) found = i;
    if (found < 0) return;
    get<ui::ComboBox>("fcbOperator").setItemIndex(found);
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").setChecked(true);
}

void QorMPages::UpdateSmtpAuthControls() {
    const bool on = get<ui::CheckBox>("fcbUwierzytelnianie").checked();
    for (const char* name : {"feSmtpUzytkownik", "feSmtpHaslo", "lNazwaKonta", "lHaslo"})
        get<ui::Control>(name).setEnabled(on);
}

// Unticking also clears and disables the system-time box, so the clock field stops following the
// PC clock.
void QorMPages::UpdateClockControls() {
    auto& system = get<ui::CheckBox>("fcbZegarSystemowy");
    if (get<ui::CheckBox>("fcbUstawZegar").checked()) {
        get<ui::MaskEdit>("fmeZegar").setEnabled(true);
        get<ui::Label>("lZapisZegara").setEnabled(true);
        system.setEnabled(true);
        return;
    }
    get<ui::MaskEdit>("fmeZegar").setEnabled(false);
    get<ui::Label>("lZapisZegara").setEnabled(false);
    system.setChecked(false);
    system.setEnabled(false);
}

// Mode 0 disables the hours label. Every list is emptied first and stays empty when the mode has
// no hour lists. Otherwise list 1 gets its own items, selection and enabled state, and lists 2 to
// 4 share the other items, start at entry 0 and share one enabled state.
void QorMPages::SetupMailHourLists() {
    const int mode = get<ui::ComboBox>("fcbTrybMail").itemIndex();
    get<ui::Label>("lMailGodziny").setEnabled(mode != 0);
    const auto lists = settings::qorm::MailHourListsFor(mode);
    for (int n = 1; n <= 4; ++n) {
        auto& list = get<ui::ComboBox>(Numbered("fcbMailGodzina", n));
        list.clearItems();
        if (!lists) continue;
        const bool first = n == 1;
        Fill(list, first ? lists->first : lists->others, first ? lists->firstSelected : 0);
        list.setEnabled(first ? lists->firstEnabled : lists->othersEnabled);
    }
}

// Runs when the clock field is left. Text that ParseModuleClockText accepts stays; anything else
// is reported, quoting the text, and the field is emptied.
void QorMPages::fmeZegarExit() {
    auto& clock = get<ui::MaskEdit>("fmeZegar");
    if (settings::qorm::ParseModuleClockText(clock.text())) return;
    const std::string shown = clock.text();
    window().dialogs().showError("Błędny format daty, czasu \"" + shown + "\"");
    clock.setText("");
}

}  // namespace qor::configurator
