#include "configurator/qor2sm/Qor2SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmLists.h"

namespace qor::configurator::qor2sm {

using settings::LayoutId;

namespace {

LayoutId LayoutOf(int versionIndex) { return versionIndex == 0 ? LayoutId::Sm2A : LayoutId::Sm2B; }

sm::SharedBinding SharedBindingOf(LayoutId layout) {
    return {layout, settings::kSmModemSpeeds, layout == LayoutId::Sm2B, false};
}

}  // namespace

// ---- version -----------------------------------------------------------------------------------

void Qor2SmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    const bool sm2a = LayoutOf(versionIndex) == LayoutId::Sm2A;
    const auto types = Texts(settings::Qor2SmMeterTypes(versionIndex));
    for (int n = 1; n <= 4; ++n) {
        auto& list = get<ui::ComboBox>(Numbered("fcbTypLicz", n));
        list.setItems(types);
        list.setItemIndex(0);
    }
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(sm2a ? Texts(settings::kModemHandlingTwoEntries) : Texts(settings::kModemHandlingThreeEntries));
    modem.setItemIndex(0);
    get<ui::Label>("lModemPin").setEnabled(!sm2a);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(!sm2a);
}

// ---- decode ------------------------------------------------------------------------------------

void Qor2SmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const auto decoded = settings::DecodeQor2SmBlock(versionIndex, block);
    if (!decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(LayoutOf(versionIndex), *decoded);
}

void Qor2SmPages::DecodeFields(LayoutId layout, const settings::SettingsBlockSm2& b) {
    ShowSharedFields(SharedBindingOf(layout), b);
    ShowMeterRows(b, [](int) {});
}

// ---- encode ------------------------------------------------------------------------------------

void Qor2SmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    // Starting from what the buffer holds keeps the bytes of fields the window leaves as they were.
    auto held = settings::DecodeQor2SmBlock(versionIndex, block);
    if (!held) return;
    EncodeFields(LayoutOf(versionIndex), *held);
    settings::EncodeQor2SmBlock(versionIndex, *held, block);
}

void Qor2SmPages::EncodeFields(LayoutId layout, settings::SettingsBlockSm2& b) {
    StoreSharedFields(SharedBindingOf(layout), b);
    StoreMeterRows(b);
    // Validation refuses a port that is no number before any write or save; encoding keeps the
    // stored port then, so it always completes.
    if (const auto port = settings::sm::DecimalNumber(textOf("fePortTCP")); port && *port >= 0 && *port <= 0xFFFF)
        b.tcpPort = static_cast<std::uint16_t>(*port);
}

}  // namespace qor::configurator::qor2sm
