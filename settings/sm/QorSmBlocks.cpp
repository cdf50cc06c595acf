/*
 * Binds the three Qor-sm settings layouts SmA, SmB and SmC to one shared struct. Each layout is a
 * list of field rows assembled mostly from shared row macros that take a starting offset, so a
 * layout differs from another only in where each group begins and in which rows it adds or drops.
 * Each list is wrapped in a FieldTable with the block length and registered by LayoutId in one
 * VersionCodec; the public functions only forward to that codec. Only SmC has a check byte row, on
 * its last byte.
 */
#include "settings/sm/QorSmBlocks.h"
#include "settings/sm/SmFieldRows.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm;

// SmA and SmB hold the same fields in the same order; SmB starts one byte later (its two-byte
// identifier) and its init string is 20 bytes wider. SmC drops the gateway-present byte, puts the
// meter flags before the schedule mode and adds the e-mail mode and hours behind the reading hours.
constexpr FieldRow<S> kSmARows[] = {
    SM_ROWS_IDENTITY(1),
    SM_ROWS_ADDRESSES(7),
    AddressSetFlag<&S::gateway>("gateway present", 19),
    SM_ROWS_SERVER(20),
    Field<&S::modemInitString>("modem init string", 128, 30, K::Text),
    SM_ROWS_MODEM(158),
    Field<&S::scheduleMode>("reading schedule mode", 166, 1, K::ListCode),
    SM_ROWS_METER_FLAGS(167),
    SM_ROWS_READING_HOURS(171),
    SM_ROWS_MAIL(175),
    SM_ROWS_METERS_AND_LOGIN(429),
};

// SmB's 50-byte init string covers 129..178, so from the modem rows on every group starts 21 bytes
// later than in SmA (158 becomes 179, 429 becomes 450). Its SIM PIN at 633..642 fills the block up
// to its 643-byte length.
constexpr FieldRow<S> kSmBRows[] = {
    SM_ROWS_IDENTITY(2),
    SM_ROWS_ADDRESSES(8),
    AddressSetFlag<&S::gateway>("gateway present", 20),
    SM_ROWS_SERVER(21),
    Field<&S::modemInitString>("modem init string", 129, 50, K::Text),
    SM_ROWS_MODEM(179),
    Field<&S::scheduleMode>("reading schedule mode", 187, 1, K::ListCode),
    SM_ROWS_METER_FLAGS(188),
    SM_ROWS_READING_HOURS(192),
    SM_ROWS_MAIL(196),
    SM_ROWS_METERS_AND_LOGIN(450),
    Field<&S::simPin>("SIM PIN", 633, 10, K::Text),
};

// With no gateway byte the server rows start at 20, one byte before SmB's. The meter flags now
// come before the schedule mode (186, then 190), and the mail mode and four mail hours fill
// 195..199, pushing the mail rows to 200. The SIM PIN covers 637..646, and the check byte at 647
// is the last of 648 bytes.
constexpr FieldRow<S> kSmCRows[] = {
    SM_ROWS_IDENTITY(2),
    SM_ROWS_ADDRESSES(8),
    SM_ROWS_SERVER(20),
    Field<&S::modemInitString>("modem init string", 128, 50, K::Text),
    SM_ROWS_MODEM(178),
    SM_ROWS_METER_FLAGS(186),
    Field<&S::scheduleMode>("reading schedule mode", 190, 1, K::ListCode),
    SM_ROWS_READING_HOURS(191),
    Field<&S::mailMode>("e-mail mode", 195, 1, K::ListCode),
    Element<&S::mailHours, 0>("e-mail hour 1", 196, 1, K::Hour),
    Element<&S::mailHours, 1>("e-mail hour 2", 197, 1, K::Hour),
    Element<&S::mailHours, 2>("e-mail hour 3", 198, 1, K::Hour),
    Element<&S::mailHours, 3>("e-mail hour 4", 199, 1, K::Hour),
    SM_ROWS_MAIL(200),
    SM_ROWS_METERS_AND_LOGIN(454),
    Field<&S::simPin>("SIM PIN", 637, 10, K::Text),
    CheckByte<S>(647),
};

// SmA has no SIM PIN and no check byte; its last group starts at 429.
const FieldTable<S> kSmATable{"SettingsBlockSmA", 612, kSmARows};
const FieldTable<S> kSmBTable{"SettingsBlockSmB", 643, kSmBRows};
// 648 is the check byte offset 647 plus one.
const FieldTable<S> kSmCTable{"SettingsBlockSmC", 648, kSmCRows};

// A layout missing from this list is not handled by this codec.
const LayoutTable<S> kTables[] = {{LayoutId::SmA, &kSmATable}, {LayoutId::SmB, &kSmBTable}, {LayoutId::SmC, &kSmCTable}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

// Forwards to the codec's lookup by layout id.
const FieldTable<SettingsBlockSm>* QorSmTable(LayoutId layout) { return kCodec.Table(layout); }

// The firmware version chooses which of the three tables decodes or encodes the block.
std::optional<SettingsBlockSm> DecodeQorSmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
bool EncodeQorSmBlock(const FirmwareVersion& version, const SettingsBlockSm& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

}  // namespace qor::settings
