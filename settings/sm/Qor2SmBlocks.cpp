/*
 * Holds the field tables of the two Qor2-sm layouts and passes decode and encode to one
 * VersionCodec, which picks the table from the firmware version's layout.
 */
#include "settings/sm/Qor2SmBlocks.h"
#include "settings/sm/SmFieldRows.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm2;

// Sm2A: a one-byte identifier, a gateway-set byte and four fixed bytes before the reading hours.
constexpr FieldRow<S> kSm2ARows[] = {
    SM_ROWS_IDENTITY(1),
    SM_ROWS_ADDRESSES(7),
    AddressSetFlag<&S::gateway>("gateway set", 19),
    SM_ROWS_SERVER(20),
    Field<&S::modemInitString>("modem init string", 128, 50, K::Text),
    SM_ROWS_MODEM(178),
    Field<&S::scheduleMode>("reading schedule mode", 186, 1, K::ListCode),
    SM_ROWS_METER_FLAGS(187),
    FixedByte<S, 1>("fixed byte 1", 191),
    FixedByte<S, 1>("fixed byte 2", 192),
    FixedByte<S, 1>("fixed byte 3", 193),
    FixedByte<S, 1>("fixed byte 4", 194),
    SM_ROWS_READING_HOURS(195),
    SM_ROWS_MAIL(199),
    SM_ROWS_METERS_AND_LOGIN(453),
};

// Sm2B: the rows of the 643-byte layout Qor4-sm 04.00 shares.
constexpr FieldRow<S> kSm2BRows[] = {
    SM_ROWS_TO_TIME_SERVER,
    SM_ROWS_METERS_AND_LOGIN(449),
    Field<&S::simPin>("SIM PIN", 632, 10, K::Text),
    CheckByte<S>(642),
};

// The sizes are the shortest block each decode accepts. Sm2B's check byte at 642 is its last byte,
// and its row comes last so it is written after every field.
const FieldTable<S> kSm2ATable{"SettingsBlockSm2A", 636, kSm2ARows};
const FieldTable<S> kSm2BTable{"SettingsBlockSm2B", 643, kSm2BRows};

// Only these two layouts are registered, so any other layout yields a null table, no decode and a
// false encode.
const LayoutTable<S> kTables[] = {{LayoutId::Sm2A, &kSm2ATable}, {LayoutId::Sm2B, &kSm2BTable}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

const FieldTable<SettingsBlockSm2>* Qor2SmTable(LayoutId layout) { return kCodec.Table(layout); }

std::optional<SettingsBlockSm2> DecodeQor2SmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
bool EncodeQor2SmBlock(const FirmwareVersion& version, const SettingsBlockSm2& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

}  // namespace qor::settings
