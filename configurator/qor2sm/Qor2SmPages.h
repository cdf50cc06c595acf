#pragma once
// The Qor2-sm window: its three page tables on the shared sm parts (Qor2SmPages.cpp), the
// SettingsBlockSm2A (02.01) and SettingsBlockSm2B (02.02 to 02.04) binding in the layouts' decode
// and encode order with the lists and PIN edit that follow the firmware version
// (Qor2SmBinding.cpp), and the validation rows (Qor2SmValidation.cpp).
//
//   TMainForm window(Traits(ProgramId::Qor2Sm), loop, backend, dialogs, clock);  // pages via
//   auto& pages = static_cast<qor2sm::Qor2SmPages&>(window.pages());            // MakeGenerationPages

#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmPages.h"
#include "settings/sm/Qor2SmBlocks.h"

namespace qor::configurator::qor2sm {

class Qor2SmPages : public sm::SmPages {
public:
    explicit Qor2SmPages(TMainForm& window, sm::SmDefaults defaults = sm::LoadSmDefaults());

    void BuildPages(std::span<ui::Panel* const> panels) override;

    // --- Binding ---
    // The meter-type and modem-handling lists of the version, all at entry 0; the PIN edit only
    // where the layout stores a PIN.
    void ApplyFirmwareVersion(const settings::FirmwareVersion& version) override;
    void CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) override;
    void CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) override;
    // The controls bound to the block's fields, in decode order; encoding stores them over the
    // values the buffer holds, so a field the window leaves as it was (the modem speed with no
    // entry chosen, a port text that is no number) keeps its bytes.
    static std::span<const sm::Row<settings::SettingsBlockSm2>> BindingRows();

private:
    // Validation after the identifier, in the window's order.
    static std::span<const sm::CheckRow> CheckRows();
};

}  // namespace qor::configurator::qor2sm
