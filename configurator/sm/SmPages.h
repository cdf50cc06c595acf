#pragma once
// The parts every sm window (Qor-sm, Qor2-sm, Qor3-sm, Qor4-sm) shares, written once and fed with
// each program's data: the identity strip below the tabs and ApplyIdentity (SmIdentity.cpp), the
// FEnteredIndex guard of the pick lists, the online-reading boxes with "Zaznacz wszystkie", the
// schedule hour lists and the modem-handling default init string (SmRules.cpp), the field helpers
// of the bindings (SmBinding.cpp, SmBinding.h) and validation as rows of checks (SmValidation.cpp).
// A program's generation derives from SmPages, builds its page tables and adds its binding and
// rules.
//
//   class Qor3SmPages : public sm::SmPages {
//       Qor3SmPages(TMainForm& w) : SmPages(w, {OnlineBoxes(), CheckRows(), kModemModeDefaults}, ...) {}
//       void BuildPages(panels) override { BuildTables(panels, {ReadingsPage(), ...}); ... }
//   };

#include "configurator/GenerationPages.h"
#include "configurator/PageTable.h"
#include "configurator/sm/SmDefaults.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmValidation.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qor::configurator::sm {

// One validation check: the field's control, the test, the line (where "{text}" stands the
// field's text is put in).
struct CheckRow {
    std::string_view field;
    settings::sm::Check check;
    std::string_view line;
    int repeat = 0;  // 0: one field; n: fields field1..fieldN, "{n}" in the line is the number
};

// The init string "wartość domyślna" puts per modem-handling mode, with the PIN the modem-handling
// rule writes alongside (empty: the PIN stays).
struct ModemModeDefault {
    std::string_view initString;
    bool resetsPin;
};

// A program's data for the shared parts.
struct SmWindowData {
    std::span<const settings::OnlineBox> onlineBoxes;   // the "Zaznacz wszystkie" set, in order
    std::span<const CheckRow> checks;                   // after the identifier check, in order
    // Modem-handling list defaults (Qor3-sm, Qor4-sm); empty: the window has no such rule.
    std::span<const ModemModeDefault> modemModeDefaults;
    // An hour text that is no entry keeps the stored byte when encoding (Qor4-sm).
    bool keepsUnreadableHours = false;
};

class SmPages : public GenerationPages {
public:
    SmPages(TMainForm& window, const SmWindowData& data, SmDefaults defaults);

    const SmDefaults& defaults() const { return defaults_; }

    // The generation's page tables onto the frame's panels in tab order, then the identity strip,
    // the site's defaults and the handlers of the shared parts.
    void BuildTables(std::span<ui::Panel* const> panels, std::initializer_list<std::span<const ControlRow>> pages);

    // The site's defaults into the modem PIN and the module's logins (fmeModemPin,
    // feAdministrator, feHasloAdmin, feUzytkownik, feHasloUzytk), which the page tables leave empty.
    void ApplySiteDefaults();

    // --- Identity ---
    // The strip's controls (fmeNumerSeryjny, lWersja, lIdentyfikator, lMac and their labels).
    void BuildIdentityStrip(ui::Control& strip);
    // Into the block and record, from the selected version and the serial-number text; shows the
    // version label, identifier and MAC text.
    void ApplyIdentity(settings::ConnectionRecord& record, settings::MutableBytes block) override;
    // fcbWersjaChange's ApplyIdentity: into the program's own buffer and record at once.
    void ApplyIdentity();
    // After a decode: the block's own identity (identifier, MAC words, serial number).
    void ShowDecodedIdentity(const settings::FirmwareVersion& version, settings::Bytes block);
    std::string serialNumberText() const override;
    std::string moduleSerialNumberText(std::span<const std::uint8_t> block, const std::string& moduleIdent) override;
    // Qor-sm: the identifier of the last recognised block (FReceivedIdentifier).
    std::uint16_t receivedIdentifier() const { return receivedIdentifier_; }
    void NoteReceivedIdentifier(std::uint16_t identifier) override;

    // --- The guard of the pick lists ---
    // FEnteredIndex: entering a guarded list stores its index (or that of `enteredFrom`'s list).
    int FEnteredIndex = 0;
    // Wires `list`: its change runs `rule` only when the person's choice differs from the
    // selection just before it; the new index is stored in FEnteredIndex first.
    void Guard(ui::ComboBox& list, std::function<void()> rule, ui::ComboBox* storedOnEnter = nullptr);
    // fcbWersjaChange: every change of the version applies it, then its identity (the new
    // identifier and version label); the guarded windows override it with GuardedVersionChange.
    void fcbWersjaChange(int position) override;
    // fcbWersjaChange of a guarded version list: a real change applies the version, then the
    // identity (the new identifier and version label); choosing the same entry again does nothing.
    void GuardedVersionChange(int position);

    // --- Online-reading boxes ---
    void tmParamTimer() override;
    void SetAllOnlineChecks(bool ticked);
    std::uint8_t FAllOnlineChecked = 0;
    // Box states by OnlineBox (boxes the window lacks read unticked and are not written).
    settings::OnlineBoxes OnlineBoxStates() const;
    void SetOnlineBoxStates(const settings::OnlineBoxes& boxes);

    // --- Schedules: TrybOdczytu / TrybMailowania on the mode list and its four hour lists ---
    void ApplyScheduleMode(std::string_view modeList, std::string_view hourBase);
    // Hour lists: the byte shown, and the byte stored (typed text re-selects its entry first; a
    // byte read that no entry stands for shows as read and is stored back unchanged).
    void ShowHour(std::string_view list, std::uint8_t stored);
    std::uint8_t StoredHour(std::string_view list);

    // --- Meter rows: each type list back at entry 0, then the window's rule for the row's type ---
    void ResetMeterTypes(const std::function<void(int)>& typeRule);

    // --- Meter flags of row n: its read-type list (readTypeBase + n), fcbOnline n, fcbStraznik n ---
    void ShowMeterFlags(int n, std::string_view readTypeBase, std::uint8_t stored);
    std::uint8_t StoredMeterFlags(int n, std::string_view readTypeBase) const;

    // --- Speed lists: the modem speed list is built from the layout's table ---
    static settings::SpeedTable modemSpeeds(const settings::LayoutRow& layout) { return layout.modemSpeeds; }

    // A reading hour whose text is no entry keeps the stored byte (the program's choice).
    bool keepsUnreadableHours() const { return data_.keepsUnreadableHours; }

    // --- Modem handling and "wartość domyślna" (programs with modem-mode defaults) ---
    void fcbObslugaModemuChange();
    void cbDefModemClick();
    // Unticks cbDefModem, then ticks it when the init string equals the mode's default.
    void TickDefaultModemBox();

    // --- Validation: the identifier of the block tested, then the program's rows ---
    void Validate(ErrorList& errors, settings::Bytes block) override;
    void ValidateIdentifier(ErrorList& errors, settings::Bytes block) override;

    // --- Small accessors of the window's controls by name ---
    template <class T>
    T& get(std::string_view name) const { return form().get<T>(name); }
    ui::Form& form() const;
    std::string textOf(std::string_view name) const;  // edit, masked edit, list or spin text
    void setListCode(std::string_view list, std::uint8_t code);  // a pick-list code: -1 beyond
    std::uint8_t listCode(std::string_view list) const;          // 255 with no entry
    // A list showing a stored text: its entry, or the text as an entry of its own (ComboBox::chooseStored).
    void showStored(std::string_view list, std::string_view text);

protected:
    // The controls built, the handlers of the shared parts are wired (call once after the pages).
    void WireSharedParts();
    // The frame's tmParam: armed while a change of "Zaznacz wszystkie" waits to be acted on.
    void ArmParamTimer();

private:
    SmWindowData data_;
    SmDefaults defaults_;
    std::uint16_t receivedIdentifier_ = settings::kInitialReceivedIdentifier;
};

}  // namespace qor::configurator::sm
