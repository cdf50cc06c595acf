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

// The block tested must be of the selected version: in the write sequence the module's own, just
// read again; otherwise the last one read, loaded or built.
void QorMPages::Validate(ErrorList& errors, settings::Bytes block) {
    settings::qorm::QorMFieldTexts fields = FieldTexts();
    if (const auto* version = TestedVersion()) {
        fields.selectedIdentifier = version->memoryIdentifier;
        fields.bufferIdentifier = settings::BlockIdentifier(*version, block);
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
