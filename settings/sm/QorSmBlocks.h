#pragma once
// Settings blocks of the Qor-sm module: SettingsBlockSmA (firmware 1.04h, 1.10, 1.11; 612 bytes,
// one-byte identifier), SettingsBlockSmB (1.13; 643 bytes, SIM PIN) and SettingsBlockSmC (1.14,
// 1.15; 648 bytes, e-mail mode and hours, no gateway-present byte, final check byte). Bytes ->
// plain struct -> bytes through one field table per layout; the struct holds stored values, the
// window binding turns them into control states with the sm encodings (SmEncodings.h).
//
// The Qor-sm encoder clears nothing: bytes that no field writes keep the buffer's. A binding that
// leaves a field as it was (the modem speed with no list entry chosen) starts from the struct
// decoded out of the current buffer and changes only what the window sets.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmSettingsBlock.h"

namespace qor::settings {

// Fields of the three Qor-sm layouts. SmA: no SIM PIN, no e-mail mode; SmB: no e-mail mode; SmC: no
// gateway-present byte.
using SettingsBlockSm = SmSettingsBlock;

// The e-mail sending mode of SmC (fcbTrybMail): the schedule entries and "godzinny".
namespace MailMode {
inline constexpr std::array<std::string_view, 5> kEntries{"zatrzymany", "dobowy", "w 1 dniu miesiąca", "dekadowy",
                                                          "godzinny"};
inline constexpr int kCount = 5;
}  // namespace MailMode

// The table of a Qor-sm layout; nullptr for any other layout.
const FieldTable<SettingsBlockSm>* QorSmTable(LayoutId layout);

// The block of `version` (the one the decode front part matched); none for another program's
// layout or a block shorter than its layout. Callers run the decode front
// part first.
std::optional<SettingsBlockSm> DecodeQorSmBlock(const FirmwareVersion& version, Bytes block);

// EncodeSettings after its prologue (ApplyIdentity has written the identity): every field of the
// version's layout, and in SmC the check byte last. Another program's layout writes nothing (false).
bool EncodeQorSmBlock(const FirmwareVersion& version, const SettingsBlockSm& values, MutableBytes buffer);

// MeterTypeCode lists of the Qor-sm versions (1.04h offers the first seven of its list).
inline constexpr std::array<std::string_view, 8> kQorSmMeterTypes104To113{"KUR", "DOV",   "YOSK", "ZUFE",
                                                                          "BAQ", "HEDRO", "HIX",  "JEDRO"};
inline constexpr std::array<std::string_view, 7> kQorSmMeterTypes114{"DOV", "HEDRO", "xUQ", "GYW",
                                                                     "HIX", "JEDRO", "YOSK"};

}  // namespace qor::settings
