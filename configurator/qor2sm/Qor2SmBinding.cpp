#include "configurator/qor2sm/Qor2SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmLists.h"

namespace qor::configurator::qor2sm {

// ---- version -----------------------------------------------------------------------------------

void Qor2SmPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) {
    SmPages::ApplyFirmwareVersion(version);
    const settings::LayoutRow& layout = version.layoutRow();
    const auto types = Texts(version.meterTypes);
    for (int n = 1; n <= 4; ++n) {
        auto& list = get<ui::ComboBox>(Numbered("fcbTypLicz", n));
        list.setItems(types);
        list.setItemIndex(0);
    }
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(Texts(layout.modemHandling));
    modem.setItemIndex(0);
    get<ui::Label>("lModemPin").setEnabled(version.pinEdit);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(version.pinEdit);
}

// ---- decode ------------------------------------------------------------------------------------

void Qor2SmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    const auto decoded = settings::DecodeQor2SmBlock(version, block);
    if (!decoded) return;
    ShowDecodedIdentity(version, block);
    DecodeFields(version.layoutRow(), *decoded);
}

void Qor2SmPages::DecodeFields(const settings::LayoutRow& layout, const settings::SettingsBlockSm2& b) {
    ShowSharedFields({layout, false}, b);
    ShowMeterRows(b, [](int) {});
}

// ---- encode ------------------------------------------------------------------------------------

void Qor2SmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    // Starting from what the buffer holds keeps the bytes of fields the window leaves as they were.
    auto held = settings::DecodeQor2SmBlock(version, block);
    if (!held) return;
    EncodeFields(version.layoutRow(), *held);
    settings::EncodeQor2SmBlock(version, *held, block);
}

void Qor2SmPages::EncodeFields(const settings::LayoutRow& layout, settings::SettingsBlockSm2& b) {
    StoreSharedFields({layout, false}, b);
    StoreMeterRows(b);
    // Validation refuses a port that is no number before any write or save; encoding keeps the
    // stored port then, so it always completes.
    if (const auto port = settings::sm::DecimalNumber(textOf("fePortTCP")); port && *port >= 0 && *port <= 0xFFFF)
        b.tcpPort = static_cast<std::uint16_t>(*port);
}

}  // namespace qor::configurator::qor2sm
