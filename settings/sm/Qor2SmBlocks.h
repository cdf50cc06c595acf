#pragma once
// Settings blocks of the Qor2-sm module: SettingsBlockSm2A (firmware 02.01, 636 bytes, one-byte
// identifier, no check byte) and SettingsBlockSm2B (02.02 to 02.04, 643 bytes, 16-bit identifier,
// SIM PIN, final check byte). Bytes -> plain struct -> bytes through one field table per layout;
// the struct holds stored values, the window binding turns them into control states with the sm
// encodings (SmEncodings.h).
//
// The Qor2-sm encoder clears nothing: bytes that no field writes keep the buffer's. A binding that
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

// Fields of both Qor2-sm layouts. Sm2A has no SIM PIN; Sm2B no gateway-set byte and no fixed bytes.
using SettingsBlockSm2 = SmSettingsBlock;

// The table of a Qor2-sm layout; nullptr for any other layout.
const FieldTable<SettingsBlockSm2>* Qor2SmTable(LayoutId layout);

// The block of `version` (the one the decode front part matched); none for another program's
// layout or a block shorter than its layout. Callers run the decode front
// part first.
std::optional<SettingsBlockSm2> DecodeQor2SmBlock(const FirmwareVersion& version, Bytes block);

// EncodeSettings after its prologue (ApplyIdentity has written the identity): every field of the
// version's layout, and in Sm2B the check byte last. Another program's layout writes nothing (false).
bool EncodeQor2SmBlock(const FirmwareVersion& version, const SettingsBlockSm2& values, MutableBytes buffer);

// The meter-type list (MeterTypeCode = position): 02.01 offers the first four.
inline constexpr std::array<std::string_view, 6> kQor2SmMeterTypes{"DOV", "HEDRO", "xUQ", "GYW", "HIX", "JEDRO"};

}  // namespace qor::settings
