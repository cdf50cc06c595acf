#include "configurator/qorsm/QorSmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmLists.h"
#include "ui/Utf8.h"

namespace qor::configurator::qorsm {

using settings::LayoutId;

namespace {

// The init string of the layouts with a 30-byte field: longer text would not fit, so choosing
// such a version puts the modem's plain attention command in its place.
constexpr std::size_t kShortInitStringLimit = 28;
constexpr std::string_view kShortInitStringReplacement = "AT";

// The e-mail schedule of SmC.
constexpr std::string_view kMailControls[] = {"lTrybMail", "fcbTrybMail", "lMailGodziny", "fcbMailGodzina1",
                                              "fcbMailGodzina2", "fcbMailGodzina3", "fcbMailGodzina4"};

sm::SharedBinding SharedBindingOf(LayoutId layout) {
    return {layout, settings::kSmModemSpeeds, layout != LayoutId::SmA, false};
}

}  // namespace

// ---- version -----------------------------------------------------------------------------------

void QorSmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    const settings::QorSmVersionTraits* traits = settings::QorSmTraits(versionIndex);
    if (!traits) return;
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(Texts(traits->modemHandling));
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems(Texts(traits->meterTypes));

    auto& init = get<ui::Edit>("feModemInitString");
    if (static_cast<std::size_t>(traits->initStringLimit) == kShortInitStringLimit &&
        ui::utf8::length(init.text()) > kShortInitStringLimit)
        init.setText(std::string(kShortInitStringReplacement));
    init.setMaxLength(traits->initStringLimit);

    for (std::string_view name : kMailControls) get<ui::Control>(name).setEnabled(traits->mailControls);
    // Their ticks stay: only the layouts without these bits ignore them.
    get<ui::CheckBox>("fcbDataCzas").setEnabled(traits->dateTimeAndProfileBoxes);
    get<ui::CheckBox>("fcbProfilMocy").setEnabled(traits->dateTimeAndProfileBoxes);

    modem.setItemIndex(0);
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItemIndex(0);
    UpdateModemParamControls();
}

// ---- decode ------------------------------------------------------------------------------------

void QorSmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const settings::FirmwareVersion* version = window().store().profile().Version(versionIndex);
    const auto decoded = settings::DecodeQorSmBlock(versionIndex, block);
    if (!version || !decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(version->layout, *decoded);
}

void QorSmPages::DecodeFields(LayoutId layout, const settings::SettingsBlockSm& b) {
    ShowSharedFields(SharedBindingOf(layout), b);
    ShowMeterRows(b, [](int) {});
    if (layout == LayoutId::SmC) {
        setListCode("fcbTrybMail", b.mailMode);
        for (int n = 1; n <= 4; ++n) ShowHour(Numbered("fcbMailGodzina", n), b.mailHours[static_cast<std::size_t>(n - 1)]);
    }
    UpdateModemParamControls();
}

// ---- encode ------------------------------------------------------------------------------------

void QorSmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    const settings::FirmwareVersion* version = window().store().profile().Version(versionIndex);
    // Starting from the block as it stands keeps what the window leaves unset (a modem speed with
    // no entry chosen, a port text that is no number).
    auto values = settings::DecodeQorSmBlock(versionIndex, block);
    if (!version || !values) return;
    EncodeFields(version->layout, *values);
    settings::EncodeQorSmBlock(versionIndex, *values, block);
}

void QorSmPages::EncodeFields(LayoutId layout, settings::SettingsBlockSm& b) {
    StoreSharedFields(SharedBindingOf(layout), b);
    StoreMeterRows(b);
    // Validation refuses an empty port before a write or a save; elsewhere the stored one stays.
    if (const auto port = settings::sm::DecimalNumber(textOf("fePortTCP"))) b.tcpPort = static_cast<std::uint16_t>(*port);
    if (layout == LayoutId::SmC) {
        for (int n = 1; n <= 4; ++n)
            b.mailHours[static_cast<std::size_t>(n - 1)] = StoredHour(Numbered("fcbMailGodzina", n));
        b.mailMode = listCode("fcbTrybMail");
    }
}

}  // namespace qor::configurator::qorsm
