/*
 * Identity functions take the field places from the layout's row (identifier width, offset of the
 * three words) and throw std::invalid_argument for a layout whose row has none. ApplyIdentity
 * chains them: it checks the version and the block length, reads the block's current identity,
 * replaces identifier, MAC words and, when the text parses, the serial number, writes the result
 * back and returns the texts for the window. The modem byte and online mask codecs also read
 * per-layout facts from the layout row. The online cycle, meter flag, schedule mode and hour list
 * codecs are plain value conversions.
 */
#include "settings/sm/SmEncodings.h"

#include <cstdio>
#include <stdexcept>

namespace qor::settings {
namespace {

// Two upper-case hex digits, zero-padded (0x7 gives "07"); the 3-char buffer holds the two digits
// and the NUL.
std::string Hex2(std::uint8_t v) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(v));
    return text;
}

}  // namespace

IdentityPlacement IdentityPlacementOf(LayoutId layout) {
    const LayoutRow& row = Layout(layout);
    // Throwing here keeps one layout from ever being read or written at another layout's places.
    if (!row.identityWordsAt) throw std::invalid_argument(std::string(row.name) + " carries no module identity");
    return {row.identifierWidth, *row.identityWordsAt};
}

ModuleIdentity ReadModuleIdentity(LayoutId layout, Bytes block) {
    const IdentityPlacement at = IdentityPlacementOf(layout);
    ModuleIdentity id;
    // A one-byte identifier is the first byte alone; a two-byte one is read as a word from offset
    // 0.
    id.memoryIdentifier = at.identifierWidth == 1 ? block[0] : ReadU16(block, 0);
    id.macWordA = ReadU16(block, at.macWordAAt());
    id.macWordB = ReadU16(block, at.macWordBAt());
    id.serialNumber = ReadU16(block, at.serialNumberAt());
    return id;
}

void WriteModuleIdentity(LayoutId layout, MutableBytes block, const ModuleIdentity& identity) {
    const IdentityPlacement at = IdentityPlacementOf(layout);
    // With width 1 only the low byte of memoryIdentifier is stored.
    if (at.identifierWidth == 1)
        block[0] = static_cast<std::uint8_t>(identity.memoryIdentifier);
    else
        WriteU16(block, 0, identity.memoryIdentifier);
    WriteU16(block, at.macWordAAt(), identity.macWordA);
    WriteU16(block, at.macWordBAt(), identity.macWordB);
    WriteU16(block, at.serialNumberAt(), identity.serialNumber);
}

std::uint16_t ReadSerialNumber(LayoutId layout, Bytes block) {
    // The block must reach serialNumberAt()+2 bytes; a layout without identity places throws.
    return ReadU16(block, IdentityPlacementOf(layout).serialNumberAt());
}

std::string SerialNumberText(std::uint16_t serialNumber) {
    char text[8];
    // Five digits at least; 65535 still fits the 8-char buffer (258 gives "00258").
    std::snprintf(text, sizeof text, "%05u", static_cast<unsigned>(serialNumber));
    return text;
}

std::optional<SerialNumberEntry> ParseSerialNumber(std::string_view text) {
    unsigned long value = 0;
    bool anyDigit = false;
    // Once value is above the limit it stops growing, so no input length can overflow it: "123456"
    // stops at 123456 and stores 65534 as clamped.
    for (char c : text) {
        if (c == ' ' || c == '_') continue;
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        // Saturate: every number above the limit stores the limit.
        if (value <= kMaxSerialNumber) value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    // Text made only of blanks and '_' (an unfilled mask) or empty text yields none.
    if (!anyDigit) return std::nullopt;
    if (value > kMaxSerialNumber) return SerialNumberEntry{kMaxSerialNumber, true};
    return SerialNumberEntry{static_cast<std::uint16_t>(value), false};
}

std::string MacText(std::uint16_t macWordA, std::uint16_t macWordB, std::uint16_t serialNumber) {
    std::string text;
    // Each word gives its high byte, then its low byte: words 0x12AB, 0x0000 and 5 give
    // "12-AB-00-00-00-05".
    for (std::uint16_t word : {macWordA, macWordB, serialNumber}) {
        if (!text.empty()) text += '-';
        text += Hex2(static_cast<std::uint8_t>(word >> 8)) + '-' + Hex2(static_cast<std::uint8_t>(word));
    }
    return text;
}

std::string IdentifierText(std::uint16_t identifier, std::uint8_t width) {
    char text[8];
    // Width 1 drops the high byte (0x0113 shows as "0x13"); any other width shows four digits.
    if (width == 1)
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(identifier & 0xFF));
    else
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(identifier));
    return text;
}

std::optional<MacWords> FixedMacWords(const FirmwareVersion& version) {
    // The high word of the parsed literal becomes a, the low word becomes b; none when the
    // version's fixedMac text does not parse.
    const auto words = IpAddressWords::FromText(version.fixedMac);
    if (!words) return std::nullopt;
    return MacWords{words->high, words->low};
}

IdentityTexts DescribeIdentity(const ModuleIdentity& identity, std::uint8_t identifierWidth) {
    // Shows the identity's own MAC words, unlike ApplyIdentity, which puts in the version's fixed
    // ones.
    return {IdentifierText(identity.memoryIdentifier, identifierWidth), MacText(identity),
            SerialNumberText(identity.serialNumber)};
}

AppliedIdentity ApplyIdentity(const FirmwareVersion& version, std::string_view serialNumberText, MutableBytes block,
                              std::uint16_t receivedIdentifier) {
    AppliedIdentity out;
    const auto mac = FixedMacWords(version);
    // The three guards run before anything is written, so a refused call leaves the block
    // untouched and applied false. The placement check comes before the length check, so
    // IdentityPlacementOf cannot throw here.
    if (!mac) return out;
    if (!version.layoutRow().identityWordsAt) return out;
    if (block.size() < IdentityPlacementOf(version.layout).serialNumberAt() + 2) return out;

    out.applied = true;
    out.versionLabel = std::string(version.identification);
    // Starts from the version's own identifier; only the check below can replace it.
    std::uint16_t identifier = version.memoryIdentifier;
    // Firmware 1.11 blocks carry 1 or 4: write back the one last received. An identifier taken
    // from another version's block would make a block that no 1.11 decoder accepts, so it gives 4.
    if (version.alsoAcceptedIdentifier && receivedIdentifier == *version.alsoAcceptedIdentifier)
        identifier = receivedIdentifier;
    out.identifierText = IdentifierText(identifier, version.identifierWidth());

    const LayoutId layout = version.layout;
    // The current block is read first so the serial number stays as stored when the text does not
    // parse.
    out.identity = ReadModuleIdentity(layout, block);
    out.identity.memoryIdentifier = identifier;
    out.identity.macWordA = mac->a;
    out.identity.macWordB = mac->b;
    if (const auto serial = ParseSerialNumber(serialNumberText)) {
        out.identity.serialNumber = serial->stored;
        // The new text is set only when the number was clamped: "99999" stores 65534 and the
        // window shows "65534".
        if (serial->clamped) out.serialNumberText = SerialNumberText(serial->stored);
    }
    // Written only after identifier, MAC words and serial number are all settled.
    WriteModuleIdentity(layout, block, out.identity);
    out.macText = MacText(out.identity);
    return out;
}

// --- ModemModeByte ---------------------------------------------------------------------------

namespace ModemModeByte {

namespace {
const ModemByteFacts& FactsOf(LayoutId layout) {
    const LayoutRow& row = Layout(layout);
    if (!row.modemByte) throw std::invalid_argument(std::string(row.name) + " has no modem mode byte");
    return *row.modemByte;
}
}  // namespace

int HandlingEntries(LayoutId layout) { return FactsOf(layout).handlingEntries; }

std::uint8_t PasswordFlag(LayoutId layout) { return FactsOf(layout).passwordFlag; }

// Bit 0 takes precedence: in a three-entry layout a stored 0x03 decodes to handling 1. Bit 1
// counts only with three entries; otherwise handling stays 0. The password flag is tested on its
// own, with the layout's bit.
ModemMode Decode(LayoutId layout, std::uint8_t stored) {
    ModemMode mode;
    if (stored & 0x01)
        mode.handling = 1;
    else if (HandlingEntries(layout) == 3 && (stored & 0x02))
        mode.handling = 2;
    mode.passwordAccess = (stored & PasswordFlag(layout)) != 0;
    return mode;
}

// Handling 2 in a two-entry layout, handling 0 and -1 all store 0 before the password flag is ORed
// in.
std::uint8_t Encode(LayoutId layout, ModemMode mode) {
    std::uint8_t stored = 0;
    if (mode.handling == 1) stored = 1;
    if (mode.handling == 2 && HandlingEntries(layout) == 3) stored = 2;
    if (mode.passwordAccess) stored |= PasswordFlag(layout);
    return stored;
}

}  // namespace ModemModeByte

// --- OnlineMask ------------------------------------------------------------------------------

namespace {

// Kept in OnlineBox enum order, so OnlineBoxOf indexes this array directly by the enum value.
constexpr std::array<OnlineBoxInfo, kOnlineBoxCount> kOnlineBoxes{{
    {"fcbDataCzas", "Data i czas"},
    {"fcbLiczydloPp", "Stan liczydła P+"},
    {"fcbLiczydloPm", "Stan liczydła P-"},
    {"fcbLiczydloQp", "Stan liczydła Q+"},
    {"fcbLiczydloQm", "Stan liczydła Q-"},
    {"fcbLiczydloSp", "Stan liczydła S+"},
    {"fcbLiczydloSm", "Stan liczydła S-"},
    {"fcbMocP", "Moc chwilowa P"},
    {"fcbMocQ", "Moc chwilowa Q"},
    {"fcbMocS", "Moc chwilowa S"},
    {"fcbNapiecia", "Napięcia"},
    {"fcbPrady", "Prądy"},
    {"fcbProfilMocy", "Profil mocy"},
}};

OnlineMaskOrder OrderOf(LayoutId layout) {
    const LayoutRow& row = Layout(layout);
    if (!row.onlineMask) throw std::invalid_argument(std::string(row.name) + " has no online mask");
    return *row.onlineMask;
}

}  // namespace

const OnlineBoxInfo& OnlineBoxOf(OnlineBox box) { return kOnlineBoxes[static_cast<std::size_t>(box)]; }

namespace OnlineMask {

std::optional<std::uint16_t> Bit(LayoutId layout, OnlineBox box) {
    const auto index = static_cast<unsigned>(box);
    // WithDateTime uses the enum index as the bit (DataCzas bit 0, ProfilMocy bit 12). The other
    // two orders shift every box down one (LiczydloPp bit 0, ProfilMocy bit 11), and the last
    // order also gives ProfilMocy no bit.
    switch (OrderOf(layout)) {
        case OnlineMaskOrder::WithDateTime:
            return static_cast<std::uint16_t>(1u << index);
        case OnlineMaskOrder::WithoutDateTime:
            if (box == OnlineBox::DataCzas) return std::nullopt;
            return static_cast<std::uint16_t>(1u << (index - 1));
        case OnlineMaskOrder::WithoutDateTimeOrProfile:
            if (box == OnlineBox::DataCzas || box == OnlineBox::ProfilMocy) return std::nullopt;
            return static_cast<std::uint16_t>(1u << (index - 1));
    }
    // Reached only by an order value outside the three cases.
    return std::nullopt;
}

std::uint16_t Encode(LayoutId layout, const OnlineBoxes& ticked) {
    std::uint16_t mask = 0;
    // A ticked box without a bit in this layout's order adds nothing.
    for (std::size_t i = 0; i < kOnlineBoxCount; ++i)
        if (ticked[i])
            if (const auto bit = Bit(layout, static_cast<OnlineBox>(i))) mask = static_cast<std::uint16_t>(mask | *bit);
    return mask;
}

void Decode(LayoutId layout, std::uint16_t stored, OnlineBoxes& boxes) {
    // Boxes without a bit keep whatever the caller had, so the array should hold the window's
    // current states.
    for (std::size_t i = 0; i < kOnlineBoxCount; ++i)
        if (const auto bit = Bit(layout, static_cast<OnlineBox>(i))) boxes[i] = (stored & *bit) != 0;
}

}  // namespace OnlineMask

// --- OnlineCycle, MeterFlags, ScheduleMode ---------------------------------------------------

namespace OnlineCycle {
// 60 seconds store 1200. The product is cut to 16 bits, so 3277 seconds store 4.
std::uint16_t Encode(int seconds) { return static_cast<std::uint16_t>(seconds * kTicksPerSecond); }
// Integer division rounds down: 1219 decodes to 60.
int Decode(std::uint16_t stored) { return stored / kTicksPerSecond; }
}  // namespace OnlineCycle

MeterFlags MeterFlags::Decode(std::uint8_t stored) {
    // readType gets the raw low four bits, a list code rather than a position.
    return {stored & kReadTypeBits, (stored & kOnline) != 0, (stored & kPowerGuard) != 0};
}

std::uint8_t MeterFlags::Encode() const {
    // A negative readType leaves only the online and guard bits.
    std::uint8_t stored = 0;
    if (online) stored |= kOnline;
    if (powerGuard) stored |= kPowerGuard;
    // A position that does not fit the four bits would spill into the online and guard flags.
    if (readType >= 0) stored |= static_cast<std::uint8_t>(readType & kReadTypeBits);
    return stored;
}

namespace ScheduleMode {
// Both directions use the shared pick-list code helpers, with this list's four entries for
// decoding.
std::uint8_t Encode(int position) { return ListCodeFromPosition(position); }
int Decode(std::uint8_t stored) { return ListPositionFromCode(stored, kCount); }
}  // namespace ScheduleMode

// --- HourList --------------------------------------------------------------------------------

namespace HourList {

namespace {
// Position p is "brak" at 0 and hour p−1 from 1 to 24.
constexpr std::array<std::string_view, kCount> kEntries{
    "brak", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
    "12",   "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};

// A whole decimal number with an optional sign; none for anything else or absurd lengths.
std::optional<int> WholeNumber(std::string_view text) {
    // At most six characters keeps value within int; a lone sign is refused below ("+7" gives 7,
    // "-" gives none).
    if (text.empty() || text.size() > 6) return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}
}  // namespace

std::string_view EntryText(int position) {
    return position >= 0 && position < kCount ? kEntries[static_cast<std::size_t>(position)] : std::string_view{};
}

Choice Resync(std::string_view text, int selectedPosition) {
    // A selection outside -1..24 counts as no entry.
    int position = selectedPosition < -1 || selectedPosition >= kCount ? -1 : selectedPosition;
    if (text == ScheduleHour::kNoneText) {
        position = 0;
    } else if (const auto hour = WholeNumber(text)) {
        position = *hour + 1;
        if (position < 0 || position >= kCount) position = -1;
    }
    std::uint8_t stored = 0;
    if (position == 0)
        stored = ScheduleHour::kNone;
    else
        stored = static_cast<std::uint8_t>(position - 1);  // -1 (no entry) wraps to 254
    return {position, stored};
}

}  // namespace HourList

}  // namespace qor::settings
