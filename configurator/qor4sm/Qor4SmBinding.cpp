#include "configurator/qor4sm/Qor4SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/qor4sm/Qor4SmPageTable.h"
#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmLists.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::configurator::qor4sm {

namespace sm4 = settings::sm4;

// ---- version -----------------------------------------------------------------------------------

// The version's row gives the meter types; its layout's row the prefix field, the limits and the
// modem speeds.
void Qor4SmPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) {
    SmPages::ApplyFirmwareVersion(version);
    const settings::LayoutRow& layout = version.layoutRow();
    const NumberGeometry geometry = layout.numberPrefixField ? kBesidePrefix : kWholeNumber;
    for (int n = 1; n <= 4; ++n) {
        get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems(Texts(version.meterTypes));
        get<ui::ComboBox>(Numbered("fcbNumLicz", n)).setVisible(layout.numberPrefixField);
        auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
        number.setMaxLength(layout.meterNumberLength);
        number.setBounds(kNumberColumn + geometry.left, number.top(), geometry.width, number.height());
    }

    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(Texts(layout.modemHandling));
    modem.setItemIndex(0);  // from code: the init string stays
    get<ui::Label>("lModemPin").setEnabled(version.pinEdit);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(version.pinEdit);
    get<ui::Edit>("feHaslo").setMaxLength(layout.smtpPasswordLength);

    std::vector<std::string> speedTexts;
    for (std::uint32_t speed : layout.modemSpeeds) speedTexts.push_back(std::to_string(speed));
    auto& speed = get<ui::ComboBox>("fcbModemPredkosc");
    speed.setItems(std::move(speedTexts));
    speed.setItemIndex(sm4::kDefaultModemSpeedPosition);

    ResetMeterTypes([this](int n) { MeterTypeChanged(n); });
}

// ---- decode ------------------------------------------------------------------------------------

void Qor4SmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    const auto decoded = settings::DecodeQor4SmBlock(version, block);
    if (!decoded) return;
    ShowDecodedIdentity(version, block);
    DecodeFields(version.layoutRow(), *decoded);
}

void Qor4SmPages::DecodeFields(const settings::LayoutRow& layout, const settings::SettingsBlockSm4& b) {
    ShowSharedFields({layout, true}, b);
    // With a prefix field the type's rule fills the row's prefix list before the stored prefix is chosen.
    ShowMeterRows(b, [&](int n) {
        if (!layout.numberPrefixField) return;
        MeterTypeChanged(n);
        selectText(Numbered("fcbNumLicz", n), b.meterPrefixes[static_cast<std::size_t>(n - 1)]);
    });
    TickDefaultModemBox();
    TrybOdczytu();
}

// ---- encode ------------------------------------------------------------------------------------

void Qor4SmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    auto b = settings::DecodeQor4SmBlock(version, block);
    if (!b) return;
    EncodeFields(version.layoutRow(), *b);
    settings::EncodeQor4SmBlock(version, *b, block);
}

void Qor4SmPages::EncodeFields(const settings::LayoutRow& layout, settings::SettingsBlockSm4& b) {
    StoreSharedFields({layout, true}, b);
    StoreMeterRows(b);
    if (layout.numberPrefixField)
        for (int n = 1; n <= 4; ++n) b.meterPrefixes[static_cast<std::size_t>(n - 1)] = textOf(Numbered("fcbNumLicz", n));
    // A port that is no number keeps the stored one (validation refuses it before a write or a save).
    if (const std::string port = textOf("fePortTCP"); settings::sm::Passes(settings::sm::Check::TcpPort, port))
        b.tcpPort = static_cast<std::uint16_t>(*settings::sm::DecimalNumber(port));
}

}  // namespace qor::configurator::qor4sm
