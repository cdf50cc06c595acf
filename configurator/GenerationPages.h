#pragma once
// What one module generation adds to the common frame: the contents of its parameter pages, its
// window rules, its settings binding, validation and the hooks of the link that
// depend on page fields. Every hook has a neutral default, so a generation overrides only what it
// has.
//
// Plugging a generation in:
//   class QorMPages : public configurator::GenerationPages { ... };
//   - BuildPages: add the page controls onto panels[i] (the panel of tab i, named by the traits);
//   - StartupRules(1|2): the generation's rules at the two places of the program's start-up;
//   - ApplyFirmwareVersion / CopyBlockToControls / CopyControlsToBlock: the layout's binding, given
//     the version's row (its facts and its layout's row), never its position in the list; every
//     window binds its controls to the block's fields by rows (ControlBinding.h, sm/SmBinding.h,
//     qorm/QorMBinding.cpp); the store decodes and encodes, the window shows and stores once;
//   - Validate: append one line per wrong field to the error list (the frame shows the box);
//   and return it from MakeGenerationPages (Generations.cpp) for its programs.

#include "configurator/Clock.h"
#include "configurator/Utils.h"
#include "settings/SettingsStore.h"
#include "ui/Controls.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace qor::configurator {

class TMainForm;

class GenerationPages {
public:
    explicit GenerationPages(TMainForm& window) : window_(window) {}
    virtual ~GenerationPages() = default;

    // The page contents; panels[i] belongs to tab i.
    virtual void BuildPages(std::span<ui::Panel* const> /*panels*/) {}
    // The generation's start-up rules; group 1 and 2 run where the program's order puts them.
    virtual void StartupRules(int /*group*/) {}
    // The person chose another fcbWersja entry; by default its version is applied (the sm
    // windows also apply the identity, some only when the position really changed).
    virtual void fcbWersjaChange(int position);
    // tmParam, every 10 ms (the sm online-reading boxes).
    virtual void tmParamTimer() {}
    // tmClock, after the status bar clock (the Qor-m clock field follows the PC clock).
    virtual void ClockTick(const LocalDateTime& /*now*/) {}
    // Appends one line per wrong field; the frame empties the list before and shows it after.
    // `block` is the one whose memory identifier is tested: the window's buffer, or in the write
    // sequence the block the module has just sent.
    virtual void Validate(ErrorList& /*errors*/, settings::Bytes /*block*/) {}
    // The fields before a write to the module, `block` the one it has just sent: Validate's
    // lines and those only a module must be spared (a file keeps what the window shows).
    virtual void ValidateModuleWrite(ErrorList& errors, settings::Bytes block) { Validate(errors, block); }
    // The identifier line alone, for a write whose fields were validated before it began.
    virtual void ValidateIdentifier(ErrorList& /*errors*/, settings::Bytes /*block*/) {}

    // Link hooks that read page fields.
    virtual bool clockSelected() const { return false; }
    virtual std::string serialNumberText() const { return "00000"; }
    virtual std::string moduleSerialNumberText(std::span<const std::uint8_t> /*block*/,
                                               const std::string& /*moduleIdent*/) {
        return "00000";
    }
    virtual std::uint8_t ShowModuleClock(std::span<const std::uint8_t> /*frame*/) { return 1; }
    virtual std::array<std::uint8_t, 7> BuildClockFrame() { return {}; }

    // The binding: the frame's parts (version list, link controls); a generation extends them.
    // An accepted block is shown in the order ApplyFirmwareVersion, ConnectionRecordToControls (a
    // file's record only), CopyBlockToControls; see ShowDecoded.
    virtual void ApplyFirmwareVersion(const settings::FirmwareVersion& version);
    virtual void ConnectionRecordToControls(const settings::ConnectionRecord& record);
    // The layout's field copying (its FieldTable decode, then the window rules).
    virtual void CopyBlockToControls(const settings::FirmwareVersion& /*version*/, settings::Bytes /*block*/) {}
    // The identifier of a block whose version string was recognised, also when it was refused.
    virtual void NoteReceivedIdentifier(std::uint16_t /*identifier*/) {}
    virtual void ControlsToConnectionRecord(settings::ConnectionRecord& record);
    // sm programs: identifier, MAC words and serial number into the block, the version label into
    // the record.
    virtual void ApplyIdentity(settings::ConnectionRecord& /*record*/, settings::MutableBytes /*block*/) {}
    // The layout's fields from the window (its FieldTable encode, check byte included).
    virtual void CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block);

    // What a decode left, shown: the identifier noted, and only for an accepted block its version
    // applied, a file's record in the link controls and the block in the pages.
    void ShowDecoded(const settings::DecodeOutcome& decoded, const settings::ConnectionRecord& record);
    // The window's one pass of an encoding: link controls into the record, identity and fields
    // into the draft's block.
    void StoreControls(settings::EncodeDraft& draft);

    // The version of fcbWersja's entry; none with no entry selected.
    const settings::FirmwareVersion* selectedVersion() const;

protected:
    TMainForm& window() const { return window_; }

private:
    TMainForm& window_;
};

// The pages of the window's generation; a program without one is a programming error and throws.
std::unique_ptr<GenerationPages> MakeGenerationPages(TMainForm& window);

}  // namespace qor::configurator
