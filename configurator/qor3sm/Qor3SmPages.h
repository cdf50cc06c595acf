#pragma once
// The Qor3-sm window: its four page tables on the shared sm parts (Qor3SmPages.cpp), the
// SettingsBlockSm3 binding in the decode and encode order of the layout (Qor3SmBinding.cpp), the
// meter rows, the schedules, the TCP port table and the clock synchronisation controls
// (Qor3SmRules.cpp) and the validation rows (Qor3SmValidation.cpp).
//
//   TMainForm window(Traits(ProgramId::Qor3Sm), loop, backend, dialogs, clock);  // pages via
//   auto& pages = static_cast<qor3sm::Qor3SmPages&>(window.pages());            // MakeGenerationPages

#include "configurator/sm/SmBinding.h"
#include "configurator/sm/SmPages.h"
#include "settings/sm/Qor3SmBlocks.h"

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
    void ApplyFirmwareVersion(const settings::FirmwareVersion& version) override;
    void CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) override;
    void CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) override;
    // The controls bound to the block's fields, in decode order.
    static std::span<const sm::Row<settings::SettingsBlockSm3>> BindingRows();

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
    // Validation after the identifier, in the window's order.
    static std::span<const sm::CheckRow> CheckRows();
};

}  // namespace qor::configurator::qor3sm
