/*
 * Fills the identity strip. ApplyIdentity writes the selected version's identity and the typed
 * serial into a block and its connection record, then shows what was applied. ShowDecodedIdentity
 * shows what a decoded block holds. The version-list handlers re-apply the identity after each
 * version change, and the identifier kept by NoteReceivedIdentifier goes into every apply.
 */
#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::sm {

namespace {

constexpr std::string_view kSerialMask = "!00000;1;_";
constexpr std::string_view kNotSet = "- - -";

// The identity strip: the serial number the engineer types and what the block says of the module.
const ControlRow kIdentityStrip[] = {
    {.name = "lNumerSeryjny", .kind = Kind::Label, .left = 6, .top = 5, .text = "Numer seryjny"},
    {.name = "fmeNumerSeryjny", .kind = Kind::MaskEdit, .left = 92, .top = 2, .width = 52, .text = "00001",
     .mask = kSerialMask},
    {.name = "lWersjaOpis", .kind = Kind::Label, .left = 156, .top = 5, .text = "Wersja"},
    {.name = "lWersja", .kind = Kind::Label, .left = 200, .top = 5, .text = kNotSet},
    {.name = "lIdentyfikatorOpis", .kind = Kind::Label, .left = 292, .top = 5, .text = "Identyfikator pamięci"},
    {.name = "lIdentyfikator", .kind = Kind::Label, .left = 426, .top = 5, .text = kNotSet},
    {.name = "lMacOpis", .kind = Kind::Label, .left = 156, .top = 25, .text = "Adres MAC"},
    {.name = "lMac", .kind = Kind::Label, .left = 226, .top = 25, .text = kNotSet},
};

}  // namespace

void SmPages::BuildIdentityStrip(ui::Control& strip) { BuildPage(form(), strip, kIdentityStrip); }

void SmPages::ApplyIdentity(settings::ConnectionRecord& record, settings::MutableBytes block) {
    const settings::FirmwareVersion* version = selectedVersion();
    // With no version selected, nothing is written or shown.
    if (!version) return;
    auto& serial = get<ui::MaskEdit>("fmeNumerSeryjny");
    const auto applied = settings::ApplyIdentity(*version, serial.text(), block, receivedIdentifier_);
    // When settings::ApplyIdentity reports nothing applied, the labels, the record and the serial
    // edit all stay as they were.
    if (!applied.applied) return;
    get<ui::Label>("lWersja").setCaption(applied.versionLabel);
    get<ui::Label>("lIdentyfikator").setCaption(applied.identifierText);
    // The record's version string is cut to its capacity, while the label keeps the full text.
    record.versionString = applied.versionLabel.substr(0, settings::kVersionStringCapacity);
    // The serial edit is rewritten only when the call returns a serial text of its own.
    if (applied.serialNumberText) serial.setText(*applied.serialNumberText);
    get<ui::Label>("lMac").setCaption(applied.macText);
}

void SmPages::ApplyIdentity() {
    // Edits a draft of the window's store and hands it back with Keep, so the buffer and the
    // record change together.
    settings::EncodeDraft draft = window().store().Edit();
    ApplyIdentity(draft.record, draft.buffer);
    window().store().Keep(std::move(draft));
}

void SmPages::ShowDecodedIdentity(const settings::FirmwareVersion& version, settings::Bytes block) {
    const auto identity = settings::ReadModuleIdentity(version.layout, block);
    const auto texts = settings::DescribeIdentity(identity, version.identifierWidth());
    // The version label comes from the store's record, not from the block.
    get<ui::Label>("lWersja").setCaption(window().store().record().versionString);
    get<ui::Label>("lIdentyfikator").setCaption(texts.identifier);
    get<ui::Label>("lMac").setCaption(texts.mac);
    get<ui::MaskEdit>("fmeNumerSeryjny").setText(texts.serialNumber);
}

std::string SmPages::serialNumberText() const {
    const std::string& text = get<ui::MaskEdit>("fmeNumerSeryjny").text();
    const auto serial = settings::ParseSerialNumber(text);
    // A text that parses comes back as the text of its stored value. Any other text is returned as
    // typed.
    return serial ? settings::SerialNumberText(serial->stored) : text;
}

std::string SmPages::moduleSerialNumberText(std::span<const std::uint8_t> block, const std::string& moduleIdent) {
    const settings::FirmwareVersion* version = window().store().profile().VersionNamed(moduleIdent);
    if (!version) return {};
    const auto placement = settings::IdentityPlacementOf(version->layout);
    // An unknown module ident, or a block too short to hold the two serial bytes at the layout's
    // place, gives empty text.
    if (block.size() < placement.serialNumberAt() + 2) return {};
    return settings::SerialNumberText(settings::ReadSerialNumber(version->layout, block));
}

void SmPages::NoteReceivedIdentifier(std::uint16_t identifier) { receivedIdentifier_ = identifier; }

void SmPages::fcbWersjaChange(int position) {
    // The base handler applies the version first, so ApplyIdentity sees the new selection.
    GenerationPages::fcbWersjaChange(position);
    ApplyIdentity();
}

void SmPages::GuardedVersionChange(int position) {
    // Choosing the entry selected just before the change does nothing. Otherwise the index is
    // noted in FEnteredIndex before the version is looked up.
    if (position == get<ui::ComboBox>("fcbWersja").indexBeforeChange()) return;
    FEnteredIndex = position;
    const settings::FirmwareVersion* version = window().store().profile().Version(position);
    // A position with no version in the profile stops here, but FEnteredIndex has already been
    // updated.
    if (!version) return;
    ApplyFirmwareVersion(*version);
    ApplyIdentity();
}

}  // namespace qor::configurator::sm
