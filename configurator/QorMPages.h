#pragma once
// The four parameter pages of the Qor-m windows (module, meters, Internet, SMTP server), their
// window rules, validation, the module clock field and the settings binding. One class serves both
// builds: the 02.12 build binds the 02.12 and 02.11 layouts (and shows an 02.10 block, which it
// never builds); the 02.10 build binds the 02.10 layout, has no SMTP port and meter rows without
// prefixes, and its own lists, init strings and presets. The window's controls are the settings
// model: decoding puts a block into them and runs the rules on the way, encoding reads them back.
//
//   QorMPages pages(form, {&sterownik, &liczniki, &internet, &serwer}, dialogs, LoadQorMDefaults(),
//                   QorMBuild::B0212);
//   pages.FormCreateRules1();  pages.FormCreateRules2();    // the window's start-up order
//   pages.CopyBlockToControls(0, block);                    // DecodeSettings' field copying
//
// The frame's side of ApplyFirmwareVersion (the record's version string, the buffer's identifier)
// and of the connection record is the frame's; this class handles the pages only.

#include "configurator/Clock.h"
#include "configurator/QorMDefaults.h"
#include "configurator/Utils.h"
#include "settings/QorMBlocks.h"
#include "settings/QorMClock.h"
#include "settings/QorMValidation.h"
#include "settings/QorMWindowRules.h"
#include "settings/SettingsStore.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace qor::configurator {

class QorMPages : public settings::SettingsBinding {
public:
    // Builds the page controls onto the four panels (tab order) of `form`; fcbWersja must already
    // be a control of the form.
    QorMPages(ui::Form& form, std::span<ui::Panel* const> panels, ui::Dialogs& dialogs, QorMDefaults defaults,
              settings::qorm::QorMBuild build = settings::qorm::QorMBuild::B0212);

    const QorMDefaults& defaults() const { return defaults_; }
    settings::qorm::QorMBuild build() const { return build_; }
    // The operator presets of this build.
    const QorMOperatorPresets& presets() const;

    // Start-up: the rules before the port defaults (SetupAllMeterRows) and after them.
    void FormCreateRules1();
    void FormCreateRules2();
    // tmClock: while "pobierz czas systemowy" is ticked the clock field follows the PC clock.
    void ClockTick(const LocalDateTime& now);
    // fcbUstawZegar: the link reads and sets the module clock.
    bool clockSelected() const;

    // --- Validation and the module clock ---
    // The fields validation looks at, as texts (the identifiers are the frame's to fill in).
    settings::qorm::QorMFieldTexts FieldTexts() const;
    // Appends a line per wrong field; a refused clock text empties the clock field.
    void Validate(ErrorList& errors, std::uint16_t bufferIdentifier, std::optional<std::uint16_t> selectedIdentifier);
    // A clock frame from the module: 0 shown (and the PC clock no longer copied), 1 out of range.
    std::uint8_t ShowModuleClock(std::span<const std::uint8_t> frame);
    // The frame sent after "SAVET": from the clock field when its text passes the clock check,
    // else from the text the last validation passed.
    settings::qorm::ClockFrame BuildClockFrame() const;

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
    void DecodeSettingsM10(const settings::SettingsBlockM10& block);     // 02.12 build
    void DecodeSettings0210(const settings::SettingsBlockM10& block);    // 02.10 build
    settings::SettingsBlockM12 EncodeSettingsM12(bool withSmtpPort) const;
    settings::SettingsBlockM10 EncodeSettings0210() const;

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
    template <class Block>
    void EncodeSharedFields(Block& b, settings::SpeedTable modemSpeeds) const;
    void ApplyDefaultInit(const char* editName, const char* boxName, settings::qorm::InitStringBox which);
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
    void buildMetersPage0210(ui::Panel& page);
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
    void DecodeM10Head(const settings::SettingsBlockM10& block, settings::SpeedTable modemSpeeds);
    bool VersionIs0211() const;
    bool b0210() const { return build_ == settings::qorm::QorMBuild::B0210; }

    ui::Form& form_;
    ui::Dialogs& dialogs_;
    QorMDefaults defaults_;
    settings::qorm::QorMBuild build_;
    ui::ComboBox& fcbWersja_;
    std::optional<settings::qorm::ClockFrame> validatedClock_;
    std::array<MeterRow, 4> rows_{};
};

}  // namespace qor::configurator
