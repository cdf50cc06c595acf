/*
 * Connects the Qor4-sm controls to SettingsBlockSm4. ApplyFirmwareVersion reshapes the controls
 * for the chosen version and its layout, then reruns the meter type rule on the rows. Reading and
 * writing go through one binding made of the block's decode and encode functions and a row table.
 * That table holds the shared rows, a hook for meter types and prefixes, and the meter rows. After
 * a block is shown, the default modem box and the reading schedule are brought up to date.
 */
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
    // The shared part runs first; the rest sets the controls that the version and its layout
    // govern.
    SmPages::ApplyFirmwareVersion(version);
    const settings::LayoutRow& layout = version.layoutRow();
    // With a prefix field the number sits beside the prefix list; otherwise it takes the whole
    // width. Only the left edge and width change, measured from the number column.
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
    // The PIN label and edit follow the version's pinEdit flag.
    get<ui::Label>("lModemPin").setEnabled(version.pinEdit);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(version.pinEdit);
    get<ui::Edit>("feHaslo").setMaxLength(layout.smtpPasswordLength);

    std::vector<std::string> speedTexts;
    // Each speed becomes its decimal text, so 9600 gives "9600", before the default position is
    // chosen.
    for (std::uint32_t speed : layout.modemSpeeds) speedTexts.push_back(std::to_string(speed));
    auto& speed = get<ui::ComboBox>("fcbModemPredkosc");
    speed.setItems(std::move(speedTexts));
    speed.setItemIndex(sm4::kDefaultModemSpeedPosition);

    // The type lists were just refilled, so MeterTypeChanged is passed to ResetMeterTypes as the
    // per-row rule.
    ResetMeterTypes([this](int n) { MeterTypeChanged(n); });
}

// ---- rows --------------------------------------------------------------------------------------

namespace {

using S = settings::SettingsBlockSm4;

// A port that is no number keeps the stored one (validation refuses it before a write or a save).
void StoreTcpPort(sm::SmPages& p, S& b, const settings::LayoutRow&, const std::string& name, std::size_t) {
    // The value is stored only if the text parses as a decimal and passes the TcpPort check;
    // otherwise the block keeps its port.
    const std::string port = p.textOf(name);
    if (const auto v = settings::sm::DecimalNumber(port); v && settings::sm::Passes(settings::sm::Check::TcpPort, port))
        b.tcpPort = static_cast<std::uint16_t>(*v);
}

// With a prefix field the type's rule fills the row's prefix list before the stored prefix is chosen.
void ShowMeterType(sm::SmPages& p, const S& b, const settings::LayoutRow& layout, const std::string& name,
                   std::size_t i) {
    // The stored code selects the type first. i counts from 0, so entry i feeds the controls
    // numbered n = i + 1.
    p.setListCode(name, b.meterTypes[i]);
    if (!layout.numberPrefixField) return;
    const int n = static_cast<int>(i) + 1;
    static_cast<Qor4SmPages&>(p).MeterTypeChanged(n);
    p.showStored(Numbered("fcbNumLicz", n), b.meterPrefixes[i]);
}
void StoreMeterType(sm::SmPages& p, S& b, const settings::LayoutRow& layout, const std::string& name, std::size_t i) {
    // Without a prefix field, the block's stored prefixes are left unchanged.
    b.meterTypes[i] = p.listCode(name);
    if (layout.numberPrefixField) b.meterPrefixes[i] = p.textOf(Numbered("fcbNumLicz", static_cast<int>(i) + 1));
}

// Rows are listed in this order: the shared rows with this model's port handler, then the type
// hook repeated for four rows, then the meter rows.
constexpr auto kRows = Concat(sm::SharedRows<S, &StoreTcpPort>(),
                              std::array{Hook<sm::SmPages, S>("fcbTypLicz", "meter type {n}, number prefix {n}",
                                                              &ShowMeterType, &StoreMeterType, 4)},
                              sm::MeterRows<S>());

const sm::BlockBinding<S> kBinding{&settings::DecodeQor4SmBlock, &settings::EncodeQor4SmBlock, kRows};

}  // namespace

std::span<const sm::Row<settings::SettingsBlockSm4>> Qor4SmPages::BindingRows() { return kRows; }

void Qor4SmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    // When ShowBlock fails, the follow-up rules below are not run.
    if (!sm::ShowBlock(*this, kBinding, version, block)) return;
    TickDefaultModemBox();
    TrybOdczytu();
}

void Qor4SmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    sm::StoreBlock(*this, kBinding, version, block);
}

}  // namespace qor::configurator::qor4sm
