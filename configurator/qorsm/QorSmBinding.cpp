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

// ---- rows --------------------------------------------------------------------------------------

namespace {

using S = settings::SettingsBlockSm;

// Validation refuses an empty port before a write or a save; elsewhere the stored one stays.
void StoreTcpPort(sm::SmPages& p, S& b, const settings::LayoutRow&, const std::string& name, std::size_t) {
    if (const auto port = settings::sm::DecimalNumber(p.textOf(name))) b.tcpPort = static_cast<std::uint16_t>(*port);
}

constexpr auto kRows = Concat(
    sm::SharedRows<S, &StoreTcpPort>(), sm::MeterTypeRows<S>(), sm::MeterRows<S>(),
    std::array{Bind<&S::mailMode, sm::SmPages, Conv::ListCode>("fcbTrybMail", &settings::LayoutRow::mailSchedule),
               BindEach<&S::mailHours, sm::SmPages, Conv::Hour>("fcbMailGodzina",
                                                                &settings::LayoutRow::mailSchedule)});

const sm::BlockBinding<S> kBinding{&settings::DecodeQorSmBlock, &settings::EncodeQorSmBlock, kRows};

}  // namespace

std::span<const sm::Row<settings::SettingsBlockSm>> QorSmPages::BindingRows() { return kRows; }

void QorSmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    if (sm::ShowBlock(*this, kBinding, version, block)) UpdateModemParamControls();
}

void QorSmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    sm::StoreBlock(*this, kBinding, version, block);
}

}  // namespace qor::configurator::qorsm
