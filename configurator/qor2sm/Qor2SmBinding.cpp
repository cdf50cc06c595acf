/*
 * Ties the Qor2-sm pages to the Qor2-sm settings block. A firmware-version change first runs the
 * shared sm handling. It then refills the four meter-type lists and the modem-handling list from
 * the version, and enables the PIN controls by it. Block copying goes both ways through one row
 * table: the shared sm rows with this file's TCP port store plugged in, then the meter-type rows,
 * then the meter rows.
 */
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
    // Every list goes back to entry 0, so a version change drops the meter types picked before it.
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

// ---- rows --------------------------------------------------------------------------------------

namespace {

using S = settings::SettingsBlockSm2;

// Validation refuses a port that is no number before any write or save; encoding keeps the
// stored port then, so it always completes.
void StoreTcpPort(sm::SmPages& p, S& b, const settings::LayoutRow&, const std::string& name, std::size_t) {
    // Stores only a value from 0 to 65535. "1034" becomes 1034, while "70000" or a text that is no
    // number leaves b.tcpPort as the block already held it. The layout row and size arguments are
    // not used here.
    if (const auto port = settings::sm::DecimalNumber(p.textOf(name)); port && *port >= 0 && *port <= 0xFFFF)
        b.tcpPort = static_cast<std::uint16_t>(*port);
}

constexpr auto kRows = Concat(sm::SharedRows<S, &StoreTcpPort>(), sm::MeterTypeRows<S>(), sm::MeterRows<S>());
// Pairs the Qor2-sm block decoder and encoder with the row table, so ShowBlock and StoreBlock
// below walk the same rows in both directions.
const sm::BlockBinding<S> kBinding{&settings::DecodeQor2SmBlock, &settings::EncodeQor2SmBlock, kRows};

}  // namespace

// Hands out the same rows the binding uses, so a caller sees exactly the fields that are copied.
std::span<const sm::Row<settings::SettingsBlockSm2>> Qor2SmPages::BindingRows() { return kRows; }

void Qor2SmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    sm::ShowBlock(*this, kBinding, version, block);
}

void Qor2SmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    sm::StoreBlock(*this, kBinding, version, block);
}

}  // namespace qor::configurator::qor2sm
