#pragma once
// The Qor3-sm window: its four page tables on the shared sm parts, the SettingsBlockSm3 binding in
// the decode and encode order of the layout, the meter rows, the schedules, the modem defaults,
// the TCP port table, the clock synchronisation controls and validation.
//
//   TMainForm window(Traits(ProgramId::Qor3Sm), loop, backend, dialogs, clock);  // pages via
//   auto& pages = static_cast<qor3sm::Qor3SmPages&>(window.pages());            // MakeGenerationPages

#include "configurator/sm/SmPages.h"
#include "settings/Qor3SmBlocks.h"

namespace qor::configurator::qor3sm {

class Qor3SmPages : public sm::SmPages {
public:
    explicit Qor3SmPages(TMainForm& window, sm::SmDefaults defaults = sm::LoadSmDefaults());

    void BuildPages(std::span<ui::Panel* const> panels) override;
    // 1: the modem default box (before the version is applied); 2: sync controls, default ports and
    // the default time server.
    void StartupRules(int group) override;
    void fcbWersjaChange(int position) override;

    // --- Binding ---
    void ApplyFirmwareVersion(int versionIndex) override;
    void CopyBlockToControls(int versionIndex, settings::Bytes block) override;
    void CopyControlsToBlock(int versionIndex, settings::MutableBytes block) override;
    void DecodeFields(const settings::SettingsBlockSm3& b);
    settings::SettingsBlockSm3 EncodeFields();

    // --- Rules ---
    void MeterTypeChanged(int n);
    void TrybOdczytu();
    void TrybMailowania();
    void UpdateSyncControls();
    bool PortsAreDefault() const;
    void SetDefaultPorts();
    void PortChange();
    void SetDefaultTimeServer();
    void fmeSerwerCzasuChange();

private:
    void WireHandlers();
};

}  // namespace qor::configurator::qor3sm
