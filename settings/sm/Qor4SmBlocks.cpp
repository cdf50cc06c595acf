/*
 * Binds the two Qor4-sm settings layouts to one shared struct. Each layout is a constexpr list of
 * field rows (member, name, offset, width, kind), wrapped in a FieldTable with the block length,
 * and both tables are registered by LayoutId in one VersionCodec. The three public functions only
 * forward to that codec, which picks the table for a layout or firmware version and runs its rows
 * to decode or encode. In both layouts the check byte row sits on the block's last byte (642 of
 * 643, 654 of 655).
 */
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/sm/SmFieldRows.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm4;

// Sm4A: the rows of the 643-byte layout Qor2-sm 02.02 to 02.04 shares.
constexpr FieldRow<S> kSm4ARows[] = {
    SM_ROWS_TO_TIME_SERVER,
    SM_ROWS_METERS_AND_LOGIN(449),
    Field<&S::simPin>("SIM PIN", 632, 10, K::Text),
    CheckByte<S>(642),
};

// Rows behind offset 449 are packed with no gaps: the 4-byte modem speed ends at 453, prefix n
// starts at 503 + 4·(n−1), meter number n at 519 + 10·(n−1) and meter type n at 559 + (n−1). The
// SIM PIN covers 644..653, so the check byte at 654 is the last byte.
constexpr FieldRow<S> kSm4BRows[] = {
    SM_ROWS_TO_TIME_SERVER,
    Field<&S::modemSpeed>("modem speed", 449, 4, K::Speed32),
    Field<&S::installationPlace>("installation place", 453, 50, K::Text),
    Element<&S::meterPrefixes, 0>("number prefix 1", 503, 4, K::Text),
    Element<&S::meterPrefixes, 1>("number prefix 2", 507, 4, K::Text),
    Element<&S::meterPrefixes, 2>("number prefix 3", 511, 4, K::Text),
    Element<&S::meterPrefixes, 3>("number prefix 4", 515, 4, K::Text),
    Element<&S::meterNumbers, 0>("meter number 1", 519, 10, K::Text),
    Element<&S::meterNumbers, 1>("meter number 2", 529, 10, K::Text),
    Element<&S::meterNumbers, 2>("meter number 3", 539, 10, K::Text),
    Element<&S::meterNumbers, 3>("meter number 4", 549, 10, K::Text),
    Element<&S::meterTypes, 0>("meter type 1", 559, 1, K::ListCode),
    Element<&S::meterTypes, 1>("meter type 2", 560, 1, K::ListCode),
    Element<&S::meterTypes, 2>("meter type 3", 561, 1, K::ListCode),
    Element<&S::meterTypes, 3>("meter type 4", 562, 1, K::ListCode),
    Field<&S::smtpAuthentication>("SMTP authentication", 563, 1, K::U8),
    Field<&S::smtpAccount>("SMTP account", 564, 50, K::Text),
    Field<&S::smtpPassword>("SMTP password", 614, 30, K::Text),
    Field<&S::simPin>("SIM PIN", 644, 10, K::Text),
    CheckByte<S>(654),
};

// 643 is the check byte offset 642 plus one; the SIM PIN (632..641) ends right before it.
const FieldTable<S> kSm4ATable{"SettingsBlockSm4A", 643, kSm4ARows};
// 655 is the check byte offset 654 plus one, twelve bytes more than Sm4A.
const FieldTable<S> kSm4BTable{"SettingsBlockSm4B", 655, kSm4BRows};

// Only these two layouts are known to this codec; the pointers refer to the tables above, which
// live for the whole program.
const LayoutTable<S> kTables[] = {{LayoutId::Sm4A, &kSm4ATable}, {LayoutId::Sm4B, &kSm4BTable}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

// Forwards to the codec's lookup by layout id.
const FieldTable<SettingsBlockSm4>* Qor4SmTable(LayoutId layout) { return kCodec.Table(layout); }

// Decoding and encoding pick the table through the firmware version, so the caller passes the
// version that matched the block.
std::optional<SettingsBlockSm4> DecodeQor4SmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
bool EncodeQor4SmBlock(const FirmwareVersion& version, const SettingsBlockSm4& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

}  // namespace qor::settings
