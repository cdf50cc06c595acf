#pragma once
// The Qor4-sm window: its three page tables on the shared sm parts, the SettingsBlockSm4A (04.00)
// and SettingsBlockSm4B (04.01, 04.02) bindings in the decode and encode order of the layouts,
// the version-dependent lists and limits, the meter rows, the reading schedule, the modem
// defaults and validation.
//
//   TMainForm window(Traits(ProgramId::Qor4Sm), loop, backend, dialogs, clock);  // pages via
//   auto& pages = static_cast<qor4sm::Qor4SmPages&>(window.pages());            // MakeGenerationPages

#include "configurator/sm/SmPages.h"
#include "settings/Qor4SmBlocks.h"

namespace qor::configurator::qor4sm {

class Qor4SmPages : public sm::SmPages {
public:
    explicit Qor4SmPages(TMainForm& window, sm::SmDefaults defaults = sm::LoadSmDefaults());

    void BuildPages(std::span<ui::Panel* const> panels) override;
    // 1: the modem default box (before the version is applied).
    void StartupRules(int group) override;
    void fcbWersjaChange(int position) override { GuardedVersionChange(position); }

    // --- Binding ---
    void ApplyFirmwareVersion(int versionIndex) override;
    void CopyBlockToControls(int versionIndex, settings::Bytes block) override;
    void CopyControlsToBlock(int versionIndex, settings::MutableBytes block) override;

    // --- Rules ---
    void MeterTypeChanged(int n);
    void TrybOdczytu();

private:
    void WireHandlers();
    void DecodeFields(int versionIndex, const settings::SettingsBlockSm4& b);
    // Into `b`, which holds the block's present values: what the window cannot give keeps them.
    void EncodeFields(int versionIndex, settings::SettingsBlockSm4& b);
};

}  // namespace qor::configurator::qor4sm
