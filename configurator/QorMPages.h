#pragma once
// The four parameter pages of the Qor-m 02.12 window (module, meters, Internet, SMTP server),
// their window rules and the settings binding of the 02.12 and 02.11 layouts (and of an 02.10
// block, which this build shows but never builds). The window's controls are the settings model:
// decoding puts a block into them and runs the rules on the way, encoding reads them back.
//
//   QorMPages pages(form, {&sterownik, &liczniki, &internet, &serwer}, dialogs, LoadQorMDefaults());
//   pages.FormCreateRules1();  pages.FormCreateRules2();    // the window's start-up order
//   pages.CopyBlockToControls(0, block);                    // DecodeSettings' field copying
//
// The frame's side of ApplyFirmwareVersion (the record's version string, the buffer's identifier)
// and of the connection record is the frame's; this class handles the pages only.

#include "configurator/Clock.h"
#include "configurator/QorMDefaults.h"
#include "settings/QorMBlocks.h"
#include "settings/SettingsStore.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <array>
#include <functional>
#include <span>
#include <string>

namespace qor::configurator {

class QorMPages : public settings::SettingsBinding {
public:
    // Builds the page controls onto the four panels (tab order) of `form`; fcbWersja must already
    // be a control of the form.
    QorMPages(ui::Form& form, std::span<ui::Panel* const> panels, ui::Dialogs& dialogs, QorMDefaults defaults);

    const QorMDefaults& defaults() const { return defaults_; }

    // Start-up: the rules before the port defaults (SetupAllMeterRows) and after them.
    void FormCreateRules1();
    void FormCreateRules2();
    // tmClock: while "pobierz czas systemowy" is ticked the clock field follows the PC clock.
    void ClockTick(const LocalDateTime& now);
    // fcbUstawZegar: the link reads and sets the module clock.
    bool clockSelected() const;

    // --- Versions and the settings binding ---
    // Runs, besides the pages' part below, whatever the frame adds (record string, identifier).
    std::function<void(int)> onFirmwareVersionApplied;
    void ApplyFirmwareVersion(int versionIndex) override;
    void fcbWersjaChange();
    void ConnectionRecordToControls(const settings::ConnectionRecord&) override {}
    void CopyBlockToControls(int versionIndex, settings::Bytes block) override;
    int SelectedVersion() const override;
    void ControlsToConnectionRecord(settings::ConnectionRecord&) override {}
    void CopyControlsToBlock(int versionIndex, settings::MutableBytes block) override;

    // The decoders' and encoder's field work on the plain structs.
    void DecodeSettingsM12(const settings::SettingsBlockM12& block, bool withSmtpPort);
    void DecodeSettingsM10(const settings::SettingsBlockM10& block);
    settings::SettingsBlockM12 EncodeSettingsM12(bool withSmtpPort) const;

    // --- Meter rows (n = 1..4) ---
    void MeterTypeChanged(int n);
    void SetupAllMeterRows();
    void UpdateMeterRowControls();
    void FilterMeterNumberDigits(int n);
    bool IsFlaggedMeterSeries(int n) const;
    void fcbTypLiczChange(int n);
    void feNumLiczChange(int n);
    void fcbNumLiczChange(int n);

    // --- Window rules ---
    const OperatorPreset* OperatorPresetFor(int modemType, int operatorIndex) const;
    void ApplyInternetModemType();
    void ApplyDefaultInternetInit();
    void ApplyDefaultModemInit();
    void ApplyOperatorPreset();
    void DetectOperatorPreset();
    void UpdateSmtpAuthControls();
    void UpdateClockControls();
    void SetupMailHourLists();
    void fmeZegarExit();

    // Control of the pages by name (throws on a wrong name or kind).
    template <class T>
    T& get(std::string_view name) const { return form_.get<T>(name); }

private:
    struct MeterRow {
        ui::ComboBox* type = nullptr;      // fcbTypLicz n
        ui::ComboBox* prefix = nullptr;    // fcbNumLicz n
        ui::Label* separator = nullptr;    // lNum n
        ui::Edit* number = nullptr;        // feNumLicz n
        ui::ComboBox* readType = nullptr;  // fcbTypOdczytu n
        ui::ComboBox* speed = nullptr;     // fcbPredkoscOdczytu n
    };

    void buildModulePage(ui::Panel& page);
    void buildMetersPage(ui::Panel& page);
    void buildInternetPage(ui::Panel& page);
    void buildServerPage(ui::Panel& page);
    void wireHandlers();
    MeterRow& row(int n) { return rows_.at(static_cast<std::size_t>(n - 1)); }
    const MeterRow& row(int n) const { return rows_.at(static_cast<std::size_t>(n - 1)); }
    void UpdateSeparatorLabel(int n);
    void SetPinControlsByType(bool withEdit);
    void DecodeTail();
    void DecodeMeterNumber(int n, const std::string& stored);
    void TickDefaultBoxes(const std::string& internetInit, const std::string& moduleInit, int modemType);
    bool VersionIs0211() const;

    ui::Form& form_;
    ui::Dialogs& dialogs_;
    QorMDefaults defaults_;
    ui::ComboBox& fcbWersja_;
    std::array<MeterRow, 4> rows_{};
};

}  // namespace qor::configurator
