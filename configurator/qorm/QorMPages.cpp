/*
 * Builds and starts the Qor-m pages. BuildPages turns the chosen build's four page tables into
 * controls, caches each meter row's controls, puts in what depends on the build and the site, and
 * only then attaches the rule handlers. StartupRules later runs the build's rules in a fixed
 * order, and the two factories make the 02.12 or the 02.10 variant.
 */
#include "configurator/qorm/QorMPages.h"

#include "configurator/MainForm.h"
#include "configurator/qorm/QorMPageTable.h"

#include <stdexcept>

namespace qor::configurator::qorm {

using settings::qorm::QorMBuild;

namespace {

// The rules at the second place of the start-up, in each build's order.
using Rule = void (QorMPages::*)();
// 02.12 start-up order: the init strings, SMTP authentication and connection type first, with
// meter row enabling last.
constexpr std::array<Rule, 7> kStartRulesM12{
    &QorMPages::ApplyDefaultInternetInit, &QorMPages::ApplyDefaultModemInit, &QorMPages::UpdateSmtpAuthControls,
    &QorMPages::ApplyInternetModemType,   &QorMPages::UpdateClockControls,   &QorMPages::SetupMailHourLists,
    &QorMPages::UpdateMeterRowControls};
// Both lists hold the same seven rules; 02.10 only moves UpdateMeterRowControls up, so that it
// runs right after ApplyInternetModemType.
constexpr std::array<Rule, 7> kStartRulesM10{
    &QorMPages::ApplyDefaultInternetInit, &QorMPages::ApplyDefaultModemInit, &QorMPages::UpdateSmtpAuthControls,
    &QorMPages::ApplyInternetModemType,   &QorMPages::UpdateMeterRowControls, &QorMPages::UpdateClockControls,
    &QorMPages::SetupMailHourLists};

}  // namespace

QorMPages::QorMPages(TMainForm& window, QorMDefaults defaults, QorMBuild build)
    : GenerationPages(window), defaults_(std::move(defaults)), build_(build) {}

ui::Form& QorMPages::form() const { return window().form(); }

const QorMOperatorPresets& QorMPages::presets() const { return b0210() ? defaults_.presets0210 : defaults_.presets0212; }

void QorMPages::BuildPages(std::span<ui::Panel* const> panels) {
    // The tables go to panels 0 to 3 in tab order. Extra panels are ignored, and fewer than four
    // are refused before anything is built.
    if (panels.size() < 4) throw std::logic_error("Qor-m pages need four panels");
    BuildPage(form(), *panels[0], ModulePage(build_));
    BuildPage(form(), *panels[1], MetersPage(build_));
    BuildPage(form(), *panels[2], InternetPage(build_));
    BuildPage(form(), *panels[3], ServerPage(build_));
    // Caches each row's controls by their numbered names; get throws if a table did not produce
    // one. Under 02.10 the prefix and separator stay null, and StartupRules and WireHandlers reach
    // the code that uses them only for 02.12.
    for (int n = 1; n <= 4; ++n) {
        MeterRow& r = row(n);
        r.type = &get<ui::ComboBox>(Numbered("fcbTypLicz", n));
        r.number = &get<ui::Edit>(Numbered("feNumLicz", n));
        r.readType = &get<ui::ComboBox>(Numbered("fcbTypOdczytu", n));
        r.speed = &get<ui::ComboBox>(Numbered("fcbPredkoscOdczytu", n));
        if (b0210()) continue;
        r.prefix = &get<ui::ComboBox>(Numbered("fcbNumLicz", n));
        r.separator = &get<ui::Label>(Numbered("lNum", n));
    }
    // The site defaults go in before any handler is attached, so no rule handler is bound while
    // these texts are set.
    ApplySiteDefaults();
    WireHandlers();
}

// What the tables leave to the build and the site: the default init strings of the modem type the
// list starts with, the site's PIN, and the first operator preset in the dial-up group.
void QorMPages::ApplySiteDefaults() {
    using settings::qorm::DefaultInitString;
    using settings::qorm::InitStringBox;
    // The connection type as the table starts it, position 0. Both init edits take this type's
    // default, and each result is dereferenced directly, so the build must have a default for this
    // type in both boxes.
    const int type = get<ui::ComboBox>("fcbTypPolaczenia").itemIndex();
    get<ui::Edit>("feModemInitString").setText(std::string(*DefaultInitString(InitStringBox::ModuleModem, build_, type)));
    get<ui::Edit>("feIncjalizacjaMail")
        .setText(std::string(*DefaultInitString(InitStringBox::InternetModem, build_, type)));
    get<ui::MaskEdit>("fmeModemPin").setText(defaults_.defaultPin);
    // Position 0 of fcbTypPolaczenia is PSTN, so the list gets the single PSTN preset and its
    // dial-up values. ApplyOperatorPreset later finds the PSTN name already first and does not
    // refill the list.
    const OperatorPreset& first = presets().pstn;
    auto& list = get<ui::ComboBox>("fcbOperator");
    list.setItems({first.name});
    list.setItemIndex(0);
    get<ui::Edit>("feNumerDialUp").setText(first.dialUpNumber);
    get<ui::Edit>("feMailUzytkownik").setText(first.user);
    get<ui::Edit>("feMailHaslo").setText(first.password);
    get<ui::MaskEdit>("fmeSerwerDNS1").setText(first.dns1);
    get<ui::MaskEdit>("fmeSerwerDNS2").setText(first.dns2);
}

void QorMPages::WireHandlers() {
    get<ui::ComboBox>("fcbTypPolaczenia").onChange = [this] { ApplyInternetModemType(); };
    get<ui::CheckBox>("fcbInicjalizacjaModemuMail1").onClick = [this] { ApplyDefaultInternetInit(); };
    get<ui::CheckBox>("fcbModemInitString").onClick = [this] { ApplyDefaultModemInit(); };
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").onClick = [this] { ApplyOperatorPreset(); };
    get<ui::ComboBox>("fcbOperator").onChange = [this] { ApplyOperatorPreset(); };
    get<ui::CheckBox>("fcbUwierzytelnianie").onClick = [this] { UpdateSmtpAuthControls(); };
    get<ui::CheckBox>("fcbUstawZegar").onClick = [this] { UpdateClockControls(); };
    get<ui::ComboBox>("fcbTrybMail").onChange = [this] { SetupMailHourLists(); };
    get<ui::MaskEdit>("fmeZegar").onExit = [this] { fmeZegarExit(); };
    // Each row handler captures n by value, so it works on its own row; the read-type handler
    // re-checks all four rows at once.
    for (int n = 1; n <= 4; ++n) {
        row(n).readType->onChange = [this] { UpdateMeterRowControls(); };
        // The 02.10 rows have no rules of their own besides the read type's.
        if (b0210()) continue;
        // These handlers come after the continue because prefix is null for 02.10 rows.
        row(n).type->onChange = [this, n] { fcbTypLiczChange(n); };
        row(n).number->onChange = [this, n] { feNumLiczChange(n); };
        row(n).prefix->onChange = [this, n] { fcbNumLiczChange(n); };
    }
}

// A group other than 1 or 2 does nothing. SetupAllMeterRows would reach the null prefix and
// separator of 02.10 rows.
void QorMPages::StartupRules(int group) {
    if (group == 1) {
        // The 02.10 rows take no set-up.
        if (!b0210()) SetupAllMeterRows();
        return;
    }
    if (group != 2) return;
    for (Rule rule : b0210() ? kStartRulesM10 : kStartRulesM12) (this->*rule)();
}

std::unique_ptr<GenerationPages> MakeQorM0212Pages(TMainForm& window, QorMDefaults defaults) {
    return std::make_unique<QorMPages>(window, std::move(defaults), QorMBuild::B0212);
}

std::unique_ptr<GenerationPages> MakeQorM0210Pages(TMainForm& window, QorMDefaults defaults) {
    return std::make_unique<QorMPages>(window, std::move(defaults), QorMBuild::B0210);
}

}  // namespace qor::configurator::qorm
