#pragma once
// The Qor4-sm window: its three page tables on the shared sm parts (Qor4SmPages.cpp), the
// SettingsBlockSm4A (04.00) and SettingsBlockSm4B (04.01, 04.02) binding in the decode and encode
// order of the layouts with the version-dependent lists and limits (Qor4SmBinding.cpp), the meter
// rows and the reading schedule (Qor4SmRules.cpp) and the validation rows (Qor4SmValidation.cpp).
//
//   TMainForm window(Traits(ProgramId::Qor4Sm), loop, backend, dialogs, clock);  // pages via
//   auto& pages = static_cast<qor4sm::Qor4SmPages&>(window.pages());            // MakeGenerationPages

#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmPages.h"
#include "settings/sm/Qor4SmBlocks.h"

namespace qor::configurator::qor4sm {

class Qor4SmPages : public sm::SmPages {
public:
    explicit Qor4SmPages(TMainForm& window, sm::SmDefaults defaults = sm::LoadSmDefaults());

    void BuildPages(std::span<ui::Panel* const> panels) override;
    // 1: the modem default box (before the version is applied).
    void StartupRules(int group) override;
    void fcbWersjaChange(int position) override { GuardedVersionChange(position); }

    // --- Binding ---
    void ApplyFirmwareVersion(const settings::FirmwareVersion& version) override;
    void CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) override;
    void CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) override;
    // The controls bound to the block's fields, in decode order; encoding stores them into the
    // block's present values, so what the window cannot give keeps them.
    static std::span<const sm::Row<settings::SettingsBlockSm4>> BindingRows();

    // --- Rules ---
    void MeterTypeChanged(int n);
    void TrybOdczytu();

private:
    void WireHandlers();
    // Validation after the identifier, in the window's order.
    static std::span<const sm::CheckRow> CheckRows();
};

}  // namespace qor::configurator::qor4sm
