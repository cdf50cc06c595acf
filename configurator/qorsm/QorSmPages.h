#pragma once
// The Qor-sm window: its three page tables on the shared sm parts (QorSmPages.cpp), one binding
// for the three layouts (SettingsBlockSmA for 1.04h to 1.11, SmB for 1.13, SmC for 1.14 and 1.15)
// in the decode and encode order of the layouts (QorSmBinding.cpp), the modem-page rule
// (QorSmRules.cpp) and the validation rows (QorSmValidation.cpp).
//
//   TMainForm window(Traits(ProgramId::QorSm), loop, backend, dialogs, clock);  // pages via
//   auto& pages = static_cast<qorsm::QorSmPages&>(window.pages());            // MakeGenerationPages

#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmPages.h"
#include "settings/sm/QorSmBlocks.h"

namespace qor::configurator::qorsm {

class QorSmPages : public sm::SmPages {
public:
    explicit QorSmPages(TMainForm& window, sm::SmDefaults defaults = sm::LoadSmDefaults());

    void BuildPages(std::span<ui::Panel* const> panels) override;

    // --- Binding ---
    // Lists and controls of the version; resets the modem handling and the meter types.
    void ApplyFirmwareVersion(const settings::FirmwareVersion& version) override;
    void CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) override;
    void CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) override;
    // The controls bound to the block's fields, in decode order; encoding stores them over `b`
    // (what the window leaves unset keeps b's value).
    static std::span<const sm::Row<settings::SettingsBlockSm>> BindingRows();

    // --- Rules ---
    // The modem controls by the modem-handling mode; the PIN edit by the version too.
    void UpdateModemParamControls();

private:
    // Validation after the identifier, in the window's order.
    static std::span<const sm::CheckRow> CheckRows();
};

}  // namespace qor::configurator::qorsm
