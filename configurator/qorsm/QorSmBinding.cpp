#include "configurator/qorsm/QorSmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmLists.h"
#include "ui/Utf8.h"

namespace qor::configurator::qorsm {

namespace {

// The init string of the layouts with a 30-byte field: longer text would not fit, so choosing
// such a version puts the modem's plain attention command in its place.
constexpr std::size_t kShortInitStringLimit = 28;
constexpr std::string_view kShortInitStringReplacement = "AT";

// The e-mail schedule of SmC.
constexpr std::string_view kMailControls[] = {"lTrybMail", "fcbTrybMail", "lMailGodziny", "fcbMailGodzina1",
                                              "fcbMailGodzina2", "fcbMailGodzina3", "fcbMailGodzina4"};

}  // namespace

// ---- version -----------------------------------------------------------------------------------

void QorSmPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) {
    SmPages::ApplyFirmwareVersion(version);
    const settings::LayoutRow& layout = version.layoutRow();
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(Texts(layout.modemHandling));
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems(Texts(version.meterTypes));

    auto& init = get<ui::Edit>("feModemInitString");
    if (static_cast<std::size_t>(layout.initStringLength) == kShortInitStringLimit &&
        ui::utf8::length(init.text()) > kShortInitStringLimit)
        init.setText(std::string(kShortInitStringReplacement));
    init.setMaxLength(layout.initStringLength);

    for (std::string_view name : kMailControls) get<ui::Control>(name).setEnabled(layout.mailSchedule);
    // Their ticks stay: only the layouts without these bits ignore them.
    get<ui::CheckBox>("fcbDataCzas").setEnabled(!layout.mailSchedule);
    get<ui::CheckBox>("fcbProfilMocy").setEnabled(!layout.mailSchedule);

    modem.setItemIndex(0);
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItemIndex(0);
    UpdateModemParamControls();
}

// ---- decode ------------------------------------------------------------------------------------

void QorSmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    const auto decoded = settings::DecodeQorSmBlock(version, block);
    if (!decoded) return;
    ShowDecodedIdentity(version, block);
    DecodeFields(version.layoutRow(), *decoded);
}

void QorSmPages::DecodeFields(const settings::LayoutRow& layout, const settings::SettingsBlockSm& b) {
    ShowSharedFields({layout, false}, b);
    ShowMeterRows(b, [](int) {});
    if (layout.mailSchedule) {
        setListCode("fcbTrybMail", b.mailMode);
        for (int n = 1; n <= 4; ++n) ShowHour(Numbered("fcbMailGodzina", n), b.mailHours[static_cast<std::size_t>(n - 1)]);
    }
    UpdateModemParamControls();
}

// ---- encode ------------------------------------------------------------------------------------

void QorSmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    // Starting from the block as it stands keeps what the window leaves unset (a modem speed with
    // no entry chosen, a port text that is no number).
    auto values = settings::DecodeQorSmBlock(version, block);
    if (!values) return;
    EncodeFields(version.layoutRow(), *values);
    settings::EncodeQorSmBlock(version, *values, block);
}

void QorSmPages::EncodeFields(const settings::LayoutRow& layout, settings::SettingsBlockSm& b) {
    StoreSharedFields({layout, false}, b);
    StoreMeterRows(b);
    // Validation refuses an empty port before a write or a save; elsewhere the stored one stays.
    if (const auto port = settings::sm::DecimalNumber(textOf("fePortTCP"))) b.tcpPort = static_cast<std::uint16_t>(*port);
    if (layout.mailSchedule) {
        for (int n = 1; n <= 4; ++n)
            b.mailHours[static_cast<std::size_t>(n - 1)] = StoredHour(Numbered("fcbMailGodzina", n));
        b.mailMode = listCode("fcbTrybMail");
    }
}

}  // namespace qor::configurator::qorsm
