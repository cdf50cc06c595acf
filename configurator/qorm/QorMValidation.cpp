#include "configurator/qorm/QorMPages.h"

#include "configurator/MainForm.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::qorm {

settings::qorm::QorMFieldTexts QorMPages::FieldTexts() const {
    settings::qorm::QorMFieldTexts f;
    f.build = build_;
    f.clockSelected = clockSelected();
    f.clockText = get<ui::MaskEdit>("fmeZegar").text();
    f.mailMode = get<ui::ComboBox>("fcbTrybMail").itemIndex();
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        f.mailHours[i] = get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).text();
        f.recipients[i] = get<ui::Edit>(Numbered("feMailOdbiorca", n)).text();
        f.meterNumbers[i] = row(n).number->text();
    }
    f.dns = {get<ui::MaskEdit>("fmeSerwerDNS1").text(), get<ui::MaskEdit>("fmeSerwerDNS2").text()};
    if (!b0210()) f.smtpPort = get<ui::Edit>("feSmtpPort").text();
    f.smtpAddress = get<ui::MaskEdit>("fmeSmtpIP").text();
    f.sender = get<ui::Edit>("feMailNadawca").text();
    return f;
}

// The 02.10 build knows one version, its start version, and tests it whatever the list shows.
const settings::FirmwareVersion* QorMPages::TestedVersion() const {
    return b0210() ? &window().startVersion() : selectedVersion();
}

namespace {

// The speed rows: the encoder stores the number its table gives the chosen entry, or none at all.
template <class Block>
void AddNumberListNames(std::span<const BindingRow<QorMPages, Block>> rows, const settings::LayoutRow& layout,
                        std::vector<std::string>& names) {
    for (const auto& row : rows) {
        if (row.conv != Conv::Speed || !row.store || !row.applies(layout)) continue;
        for (int n = row.repeat ? 1 : 0; n <= row.repeat; ++n) names.push_back(row.controlName(n));
    }
}

}  // namespace

std::vector<settings::qorm::NumberList> QorMPages::NumberLists(const settings::FirmwareVersion& version) const {
    std::vector<std::string> names;
    if (!version.decodeOnly()) {
        if (version.layout == settings::LayoutId::M10)
            AddNumberListNames(BindingRowsM10(build_), version.layoutRow(), names);
        else
            AddNumberListNames(BindingRowsM12(), version.layoutRow(), names);
    }
    std::vector<settings::qorm::NumberList> lists;
    for (const auto& name : names) lists.push_back({ListCaption(name), get<ui::ComboBox>(name).itemIndex()});
    return lists;
}

// A list goes by its label ("lModemPredkosc" for "fcbModemPredkosc") and, as two pages label
// their modem speeds alike, by the tab that shows it.
std::string QorMPages::ListCaption(const std::string& name) const {
    const std::string base = name.starts_with("fcb") ? name.substr(3) : name;
    const auto* label = dynamic_cast<const ui::Label*>(form().find("l" + base));
    std::string caption = label ? label->caption() : name;
    const auto& traits = window().traits();
    for (const ui::Control* p = get<ui::ComboBox>(name).parent(); p; p = p->parent())
        for (std::size_t i = 0; i < traits.panels.size() && i < traits.tabs.size(); ++i)
            if (p->name() == traits.panels[i]) return caption + " (" + std::string(traits.tabs[i]) + ")";
    return caption;
}

void QorMPages::Validate(ErrorList& errors, settings::Bytes block) { ValidateFields(errors, block, false); }

void QorMPages::ValidateModuleWrite(ErrorList& errors, settings::Bytes block) { ValidateFields(errors, block, true); }

// The block tested must be of the selected version: in the write sequence the module's own, just
// read again; otherwise the last one read, loaded or built.
void QorMPages::ValidateFields(ErrorList& errors, settings::Bytes block, bool toModule) {
    settings::qorm::QorMFieldTexts fields = FieldTexts();
    fields.toModule = toModule;
    if (const auto* version = TestedVersion()) {
        fields.selectedIdentifier = version->memoryIdentifier;
        fields.bufferIdentifier = settings::BlockIdentifier(*version, block);
        if (toModule) fields.numberLists = NumberLists(*version);
    }
    const settings::qorm::QorMValidation result = settings::qorm::ValidateQorMSettings(fields);
    for (const auto& line : result.lines) errors.add(line);
    validatedClock_.reset();
    if (result.clearClock)
        get<ui::MaskEdit>("fmeZegar").setText("");
    else if (fields.clockSelected)
        validatedClock_ = settings::qorm::ClockFrameFromText(fields.clockText);
}

void QorMPages::ValidateIdentifier(ErrorList& errors, settings::Bytes block) {
    const auto* version = TestedVersion();
    if (!version) return;
    if (auto line = settings::qorm::IdentifierLine(build_, version->memoryIdentifier,
                                                    settings::BlockIdentifier(*version, block)))
        errors.add(*line);
}

}  // namespace qor::configurator::qorm
