#pragma once
// Settings blocks of the Qor4-sm module: SettingsBlockSm4A (firmware 04.00, 643 bytes) and
// SettingsBlockSm4B (04.01 and 04.02, 655 bytes). Both are equal up to offset 448; from 449 on
// Sm4B stores the modem speed in 32 bits, each meter number as a prefix and a number, and a longer
// SMTP password. Bytes -> plain struct -> bytes through one field table per layout; the struct
// holds stored values, the window binding turns them into control states.
//
// The Qor4-sm encoder does not clear the block first: bytes that no field writes keep the buffer's.
// A text field is written whole, zero-padded behind its NUL, so no stale text survives inside it.
// A binding that leaves a field as it was starts from the struct decoded out of the current buffer
// and changes only what the window sets.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmSettingsBlock.h"

namespace qor::settings {

// Fields of both Qor4-sm layouts. Sm4A has no number prefixes.
using SettingsBlockSm4 = SmSettingsBlock;

// The table of a Qor4-sm layout; nullptr for any other layout.
const FieldTable<SettingsBlockSm4>* Qor4SmTable(LayoutId layout);

// The block of `version` (the one the decode front part matched); none for another program's
// layout or a block shorter than its layout. Callers run the decode front
// part first.
std::optional<SettingsBlockSm4> DecodeQor4SmBlock(const FirmwareVersion& version, Bytes block);

// EncodeSettings after its prologue (ApplyIdentity has written the identity): every other field,
// then the check byte (642 or 654). Nothing is cleared: buffer bytes beyond the layout keep what
// they held, as the program never clears its buffer. Another program's layout writes nothing (false).
bool EncodeQor4SmBlock(const FirmwareVersion& version, const SettingsBlockSm4& values, MutableBytes buffer);

namespace sm4 {

// Module modem speeds by list position: Sm4A stores 16 bits and offers the first seven, Sm4B all
// eight (the layout rows name them).
inline constexpr std::array<std::uint32_t, 8> kModemSpeedTable{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultModemSpeedPosition = 3;  // 9600

}  // namespace sm4

}  // namespace qor::settings
