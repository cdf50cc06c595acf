#include "configurator/qor4sm/Qor4SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/qor4sm/Qor4SmPageTable.h"
#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmLists.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::configurator::qor4sm {

using settings::LayoutId;
namespace sm4 = settings::sm4;

namespace {

// The SMTP password's edit limit: the layout's field less its NUL.
constexpr int kSmtpPasswordLengthA = 19;
constexpr int kSmtpPasswordLengthB = 29;

constexpr bool kLayoutB(int versionIndex) { return versionIndex == 1 || versionIndex == 2; }

sm::SharedBinding SharedBindingOf(int versionIndex) {
    return {kLayoutB(versionIndex) ? LayoutId::Sm4B : LayoutId::Sm4A, sm4::ModemSpeedTable(versionIndex), true, true};
}

}  // namespace

// ---- version ------------------------------------------------------------------------------------

void Qor4SmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    const auto types = sm4::MeterTypes(versionIndex);
    const bool prefixed = sm4::PrefixListShown(versionIndex);
    const NumberGeometry geometry = prefixed ? kBesidePrefix : kWholeNumber;
    const int numberLength = sm4::MeterNumberLength(versionIndex).value_or(0);
    for (int n = 1; n <= 4; ++n) {
        get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems({types.begin(), types.end()});
        get<ui::ComboBox>(Numbered("fcbNumLicz", n)).setVisible(prefixed);
        auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
        if (numberLength > 0) number.setMaxLength(numberLength);
        number.setBounds(kNumberColumn + geometry.left, number.top(), geometry.width, number.height());
    }

    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(Texts(settings::kModemHandlingThreeEntries));
    modem.setItemIndex(0);  // from code: the init string stays
    get<ui::Label>("lModemPin").setEnabled(true);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(true);
    get<ui::Edit>("feHaslo").setMaxLength(kLayoutB(versionIndex) ? kSmtpPasswordLengthB : kSmtpPasswordLengthA);

    // The speeds of 04.00 end at 57600; 04.01 and 04.02 add 115200.
    const auto speeds = sm4::ModemSpeedTable(kLayoutB(versionIndex) ? versionIndex : 0);
    std::vector<std::string> speedTexts;
    for (std::uint32_t speed : speeds) speedTexts.push_back(std::to_string(speed));
    auto& speed = get<ui::ComboBox>("fcbModemPredkosc");
    speed.setItems(std::move(speedTexts));
    speed.setItemIndex(sm4::kDefaultModemSpeedPosition);

    ResetMeterTypes([this](int n) { MeterTypeChanged(n); });
}

// ---- decode ------------------------------------------------------------------------------------

void Qor4SmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const auto decoded = settings::DecodeQor4SmBlock(versionIndex, block);
    if (!decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(versionIndex, *decoded);
}

void Qor4SmPages::DecodeFields(int versionIndex, const settings::SettingsBlockSm4& b) {
    ShowSharedFields(SharedBindingOf(versionIndex), b);
    // Sm4B: the type's rule fills the row's prefix list before the stored prefix is chosen.
    ShowMeterRows(b, [&](int n) {
        if (!kLayoutB(versionIndex)) return;
        MeterTypeChanged(n);
        selectText(Numbered("fcbNumLicz", n), b.meterPrefixes[static_cast<std::size_t>(n - 1)]);
    });
    TickDefaultModemBox();
    TrybOdczytu();
}

// ---- encode ------------------------------------------------------------------------------------

void Qor4SmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    auto b = settings::DecodeQor4SmBlock(versionIndex, block);
    if (!b) return;
    EncodeFields(versionIndex, *b);
    settings::EncodeQor4SmBlock(versionIndex, *b, block);
}

void Qor4SmPages::EncodeFields(int versionIndex, settings::SettingsBlockSm4& b) {
    StoreSharedFields(SharedBindingOf(versionIndex), b);
    StoreMeterRows(b);
    if (kLayoutB(versionIndex))
        for (int n = 1; n <= 4; ++n) b.meterPrefixes[static_cast<std::size_t>(n - 1)] = textOf(Numbered("fcbNumLicz", n));
    // A port that is no number keeps the stored one (validation refuses it before a write or a save).
    if (const std::string port = textOf("fePortTCP"); settings::sm::Passes(settings::sm::Check::TcpPort, port))
        b.tcpPort = static_cast<std::uint16_t>(*settings::sm::DecimalNumber(port));
}

}  // namespace qor::configurator::qor4sm
