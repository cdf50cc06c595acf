/*
 * Holds the field tables of the two Qor4-sm block layouts and the functions that run them through
 * the generic DecodeFields and EncodeFields. The 449-byte common part has its own table, and both
 * block tables embed it as a single Record row at offset 0, coded through ReadValue and
 * WriteValue. Each block table then adds its tail and ends with a check byte row. The tables stay
 * private: callers reach them through the accessor functions or through the whole-block decode and
 * encode calls. ModemSpeedTable picks which speeds the window offers for a version position.
 */
#include "settings/Qor4SmBlocks.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using C = SettingsBlockSm4Common;
using A = SettingsBlockSm4A;
using B = SettingsBlockSm4B;

// Rows run contiguously from offset 0, each offset being the previous offset plus its width,
// ending with the time server at 445+4 = 449, the common table's length. Widening any row shifts
// every later offset in both block tables. The first four rows are identity rows, with a two-byte
// memory identifier at 0.
constexpr FieldRow<C> kCommonRows[] = {
    IdentityField<&C::memoryIdentifier>("memory identifier", 0, 2, K::Identifier),
    IdentityField<&C::macWordA>("MAC word A", 2, 2, K::U16),
    IdentityField<&C::macWordB>("MAC word B", 4, 2, K::U16),
    IdentityField<&C::serialNumber>("serial number", 6, 2, K::U16),
    Field<&C::moduleAddress>("module IP address", 8, 4, K::IpAddress),
    Field<&C::networkMask>("network mask", 12, 4, K::IpAddress),
    Field<&C::gateway>("gateway", 16, 4, K::IpAddress),
    Field<&C::smtpAddress>("SMTP server address", 20, 4, K::IpAddress),
    Field<&C::smtpServerName>("SMTP server name", 24, 40, K::Text),
    Field<&C::dnsServer>("DNS server", 64, 4, K::IpAddress),
    Field<&C::hostName>("host name", 68, 20, K::Text),
    Field<&C::userName>("user name", 88, 10, K::Text),
    Field<&C::userPassword>("user password", 98, 10, K::Text),
    Field<&C::adminName>("administrator name", 108, 10, K::Text),
    Field<&C::adminPassword>("administrator password", 118, 10, K::Text),
    Field<&C::modemInitString>("modem init string", 128, 50, K::Text),
    Field<&C::rings>("rings", 178, 1, K::U8),
    Field<&C::modemMode>("modem mode", 179, 1, K::U8),
    Field<&C::onlineMask>("online mask", 180, 2, K::U16),
    Field<&C::onlineCycle>("online cycle", 182, 2, K::U16),
    Field<&C::tcpPort>("TCP port", 184, 2, K::U16),
    Field<&C::readingMode>("reading mode", 186, 1, K::ListCode),
    Element<&C::meterFlags, 0>("meter flags 1", 187, 1, K::U8),
    Element<&C::meterFlags, 1>("meter flags 2", 188, 1, K::U8),
    Element<&C::meterFlags, 2>("meter flags 3", 189, 1, K::U8),
    Element<&C::meterFlags, 3>("meter flags 4", 190, 1, K::U8),
    Element<&C::readingHours, 0>("reading hour 1", 191, 1, K::Hour),
    Element<&C::readingHours, 1>("reading hour 2", 192, 1, K::Hour),
    Element<&C::readingHours, 2>("reading hour 3", 193, 1, K::Hour),
    Element<&C::readingHours, 3>("reading hour 4", 194, 1, K::Hour),
    Field<&C::sender>("sender", 195, 50, K::Text),
    Element<&C::recipients, 0>("recipient 1", 245, 50, K::Text),
    Element<&C::recipients, 1>("recipient 2", 295, 50, K::Text),
    Element<&C::recipients, 2>("recipient 3", 345, 50, K::Text),
    Element<&C::recipients, 3>("recipient 4", 395, 50, K::Text),
    Field<&C::timeServer>("time server address", 445, 4, K::IpAddress),
};

// After the common part come a 16-bit speed at 449 and 14-byte meter numbers from 501 (501+4×14 =
// 557). The PIN sits at 632..641 and the check byte at 642, which gives the length of 643.
constexpr FieldRow<A> kSm4ARows[] = {
    Field<&A::common>("common part", 0, 449, K::Record),
    Field<&A::modemSpeed>("modem speed", 449, 2, K::Speed16),
    Field<&A::installationPlace>("installation place", 451, 50, K::Text),
    Element<&A::meterNumbers, 0>("meter number 1", 501, 14, K::Text),
    Element<&A::meterNumbers, 1>("meter number 2", 515, 14, K::Text),
    Element<&A::meterNumbers, 2>("meter number 3", 529, 14, K::Text),
    Element<&A::meterNumbers, 3>("meter number 4", 543, 14, K::Text),
    Element<&A::meterTypes, 0>("meter type 1", 557, 1, K::ListCode),
    Element<&A::meterTypes, 1>("meter type 2", 558, 1, K::ListCode),
    Element<&A::meterTypes, 2>("meter type 3", 559, 1, K::ListCode),
    Element<&A::meterTypes, 3>("meter type 4", 560, 1, K::ListCode),
    Field<&A::smtpAuthentication>("SMTP authentication", 561, 1, K::U8),
    Field<&A::smtpAccount>("SMTP account", 562, 50, K::Text),
    Field<&A::smtpPassword>("SMTP password", 612, 20, K::Text),
    Field<&A::simPin>("SIM PIN", 632, 10, K::Text),
    CheckByte<A>(642),
};

// The 32-bit speed pushes everything after it up by two. The place is at 453, four 4-byte prefixes
// at 503..518 and 10-byte numbers at 519..558. The 30-byte SMTP password is at 614..643, the PIN
// at 644..653 and the check byte at 654, giving the length of 655.
constexpr FieldRow<B> kSm4BRows[] = {
    Field<&B::common>("common part", 0, 449, K::Record),
    Field<&B::modemSpeed>("modem speed", 449, 4, K::Speed32),
    Field<&B::installationPlace>("installation place", 453, 50, K::Text),
    Element<&B::meterPrefixes, 0>("number prefix 1", 503, 4, K::Text),
    Element<&B::meterPrefixes, 1>("number prefix 2", 507, 4, K::Text),
    Element<&B::meterPrefixes, 2>("number prefix 3", 511, 4, K::Text),
    Element<&B::meterPrefixes, 3>("number prefix 4", 515, 4, K::Text),
    Element<&B::meterNumbers, 0>("meter number 1", 519, 10, K::Text),
    Element<&B::meterNumbers, 1>("meter number 2", 529, 10, K::Text),
    Element<&B::meterNumbers, 2>("meter number 3", 539, 10, K::Text),
    Element<&B::meterNumbers, 3>("meter number 4", 549, 10, K::Text),
    Element<&B::meterTypes, 0>("meter type 1", 559, 1, K::ListCode),
    Element<&B::meterTypes, 1>("meter type 2", 560, 1, K::ListCode),
    Element<&B::meterTypes, 2>("meter type 3", 561, 1, K::ListCode),
    Element<&B::meterTypes, 3>("meter type 4", 562, 1, K::ListCode),
    Field<&B::smtpAuthentication>("SMTP authentication", 563, 1, K::U8),
    Field<&B::smtpAccount>("SMTP account", 564, 50, K::Text),
    Field<&B::smtpPassword>("SMTP password", 614, 30, K::Text),
    Field<&B::simPin>("SIM PIN", 644, 10, K::Text),
    CheckByte<B>(654),
};

const FieldTable<C> kCommonTable{"SettingsBlockSm4 common part", 449, kCommonRows};
const FieldTable<A> kSm4ATable{"SettingsBlockSm4A", 643, kSm4ARows};
const FieldTable<B> kSm4BTable{"SettingsBlockSm4B", 655, kSm4BRows};

}  // namespace

const FieldTable<SettingsBlockSm4Common>& SettingsBlockSm4CommonTable() { return kCommonTable; }
const FieldTable<SettingsBlockSm4A>& SettingsBlockSm4ATable() { return kSm4ATable; }
const FieldTable<SettingsBlockSm4B>& SettingsBlockSm4BTable() { return kSm4BTable; }

// These are the codec of the Record rows at offset 0 of both block tables, so the common part's
// offsets are defined once, in kCommonTable, for both layouts.
void ReadValue(Bytes field, SettingsBlockSm4Common& common) { common = DecodeFields(kCommonTable, field); }
void WriteValue(MutableBytes field, const SettingsBlockSm4Common& common) { EncodeFields(kCommonTable, common, field); }

// The block's length is not tested here. The decode front part refuses a block shorter than the
// version's length before these are called.
SettingsBlockSm4A DecodeSettingsBlockSm4A(Bytes block) { return DecodeFields(kSm4ATable, block); }
SettingsBlockSm4B DecodeSettingsBlockSm4B(Bytes block) { return DecodeFields(kSm4BTable, block); }

void EncodeSettingsBlockSm4A(const SettingsBlockSm4A& values, MutableBytes buffer) {
    EncodeFields(kSm4ATable, values, buffer);
}
void EncodeSettingsBlockSm4B(const SettingsBlockSm4B& values, MutableBytes buffer) {
    EncodeFields(kSm4BTable, values, buffer);
}

namespace sm4 {

// Position 0 (04.00) stores the speed in two bytes, which cannot hold 115200 (above 65535), so its
// list stops at 57600. Positions 1 and 2 get all eight. The result views the constexpr array.
SpeedTable ModemSpeedTable(int versionIndex) {
    if (versionIndex == 0) return SpeedTable(kModemSpeedTable).first(7);
    if (versionIndex == 1 || versionIndex == 2) return kModemSpeedTable;
    return {};
}

}  // namespace sm4

}  // namespace qor::settings
