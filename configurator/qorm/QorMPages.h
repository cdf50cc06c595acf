#pragma once
// The Qor-m windows of both builds on the common frame: the four page tables, the settings
// binding, the meter rows and the window rules, validation and the module clock field. The 02.12
// build binds the 02.12 and 02.11 layouts (and shows an 02.10 block, which it never builds); the
// 02.10 build binds the 02.10 layout, has no SMTP port and meter rows without prefixes, and its own
// lists, init strings and presets. The window's controls are the settings model: decoding puts a
// block into them and runs the rules on the way, encoding reads them back.
//
//   TMainForm window(Traits(ProgramId::QorM0212), loop, backend, dialogs, clock, defaults,
//                    [](TMainForm& w) { return qorm::MakeQorM0212Pages(w); });  // or MakeQorM0210Pages
//   auto& pages = static_cast<qorm::QorMPages&>(window.pages());
//
// Member functions are defined by role: QorMPages.cpp (tables, wiring, start-up), QorMBinding.cpp,
// QorMRules.cpp, QorMValidation.cpp, QorMClock.cpp.

#include "configurator/ControlBinding.h"
#include "configurator/GenerationPages.h"
#include "configurator/PageTable.h"
#include "configurator/qorm/QorMDefaults.h"
#include "settings/qorm/QorMBlocks.h"
#include "settings/qorm/QorMClock.h"
#include "settings/qorm/QorMValidation.h"
#include "settings/qorm/QorMWindowRules.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qor::configurator::qorm {

class QorMPages : public GenerationPages {
public:
    QorMPages(TMainForm& window, QorMDefaults defaults, settings::qorm::QorMBuild build);

    void BuildPages(std::span<ui::Panel* const> panels) override;
    // 1: the meter rows before the port defaults; 2: the rules after them.
    void StartupRules(int group) override;

    // --- Binding ---
    void ApplyFirmwareVersion(const settings::FirmwareVersion& version) override;
    void CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) override;
    void CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) override;
    // The binding rows: the 02.12 and 02.11 layouts (02.12 build), an 02.10 block as the 02.12 build
    // shows it (decode only), the 02.10 build's own layout. One table per struct drives both ways.
    static std::span<const BindingRow<QorMPages, settings::SettingsBlockM12>> BindingRowsM12();
    static std::span<const BindingRow<QorMPages, settings::SettingsBlockM10>> BindingRowsM10(settings::qorm::QorMBuild build);
    // The table the modem speed lists are built from: the build's, whatever the layout.
    settings::SpeedTable modemSpeeds(const settings::LayoutRow& layout) const;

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

    // --- Validation ---
    // Appends a line per wrong field; a refused clock text empties the clock field.
    void Validate(ErrorList& errors, settings::Bytes block) override;
    // Also refuses a number list (a modem speed) with no entry chosen: the module would get 0.
    void ValidateModuleWrite(ErrorList& errors, settings::Bytes block) override;
    void ValidateIdentifier(ErrorList& errors, settings::Bytes block) override;

    // --- The module clock ---
    // tmClock: while "pobierz czas systemowy" is ticked the clock field follows the PC clock.
    void ClockTick(const LocalDateTime& now) override;
    // fcbUstawZegar: the link reads and sets the module clock.
    bool clockSelected() const override;
    // A clock frame from the module: 0 shown (and the PC clock no longer copied), 1 out of range.
    std::uint8_t ShowModuleClock(std::span<const std::uint8_t> frame) override;
    // The frame sent after "SAVET": from the clock field when its text passes the clock check,
    // else from the text the last validation passed.
    settings::qorm::ClockFrame BuildClockFrame() override;

    // Control of the pages by name (throws on a wrong name or kind).
    template <class T>
    T& get(std::string_view name) const { return form().get<T>(name); }
    ui::Form& form() const;

private:
    struct MeterRow {
        ui::ComboBox* type = nullptr;      // fcbTypLicz n
        ui::ComboBox* prefix = nullptr;    // fcbNumLicz n (02.12 build)
        ui::Label* separator = nullptr;    // lNum n (02.12 build)
        ui::Edit* number = nullptr;        // feNumLicz n
        ui::ComboBox* readType = nullptr;  // fcbTypOdczytu n
        ui::ComboBox* speed = nullptr;     // fcbPredkoscOdczytu n
    };

    void ApplySiteDefaults();
    void WireHandlers();
    MeterRow& row(int n) { return rows_.at(static_cast<std::size_t>(n - 1)); }
    const MeterRow& row(int n) const { return rows_.at(static_cast<std::size_t>(n - 1)); }
    bool b0210() const { return build_ == settings::qorm::QorMBuild::B0210; }
    bool VersionIs0211() const;
    // The operator presets of this build.
    const QorMOperatorPresets& presets() const;

    // Binding: the rows' hooks (QorMBinding.cpp) reach the meter rows and the rules.
    friend struct QorMHooks;
    void TickDefaultBoxes(const std::string& internetInit, const std::string& moduleInit, int modemType);
    void DecodeTail();
    void DecodeMeterNumber(int n, const std::string& stored);

    // Rules
    // Row n's prefix list, number, read types and speed as its type makes them.
    void SetUpMeterRow(int n);
    void UpdateSeparatorLabel(int n);
    void SetPinControlsByType(bool withEdit);
    void ApplyDefaultInit(const char* editName, const char* boxName, settings::qorm::InitStringBox which);

    // Validation: the fields it looks at, as texts (the identifiers are Validate's to fill in).
    settings::qorm::QorMFieldTexts FieldTexts() const;
    // The version whose identifier the block tested must hold; none with no version selected.
    const settings::FirmwareVersion* TestedVersion() const;
    void ValidateFields(ErrorList& errors, settings::Bytes block, bool toModule);
    // The lists the version's layout stores by their chosen entry's number, as its binding rows
    // say (none for a version this build does not build), each with its caption and choice.
    std::vector<settings::qorm::NumberList> NumberLists(const settings::FirmwareVersion& version) const;
    std::string ListCaption(const std::string& name) const;

    QorMDefaults defaults_;
    settings::qorm::QorMBuild build_;
    std::optional<settings::qorm::ClockFrame> validatedClock_;
    std::array<MeterRow, 4> rows_{};
};

std::unique_ptr<GenerationPages> MakeQorM0212Pages(TMainForm& window, QorMDefaults defaults = LoadQorMDefaults());
std::unique_ptr<GenerationPages> MakeQorM0210Pages(TMainForm& window, QorMDefaults defaults = LoadQorMDefaults());

}  // namespace qor::configurator::qorm
