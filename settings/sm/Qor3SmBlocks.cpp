/*
 * Lays out the single 655-byte Qor3-sm block as one table of rows, each naming a struct member or
 * array element, its byte offset, width and stored kind. The table is registered with a
 * VersionCodec that decodes and encodes only for the Sm3 layout. The free functions pass straight
 * to that codec, so the table alone decides the byte layout. The sm3 helpers turn a typed TCP port
 * into its stored value and a stored sync code into SyncMode.
 */
#include "settings/sm/Qor3SmBlocks.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm3;

// Rows run in offset order with no gaps: each offset is the previous one plus its width. For
// example, prefixes sit at 2, 6, 10 and 14 (4 bytes each) and numbers start at 18 (10 bytes each),
// and text widths match the char[N] sizes of the struct. IdentityField rows at 0 and 182 to 187
// are decoded but left to ApplyIdentity when encoding; the check byte at 654 is the last row.
constexpr FieldRow<S> kSm3Rows[] = {
    IdentityField<&S::memoryIdentifier>("memory identifier", 0, 2, K::Identifier),
    Element<&S::meterPrefixes, 0>("number prefix 1", 2, 4, K::Text),
    Element<&S::meterPrefixes, 1>("number prefix 2", 6, 4, K::Text),
    Element<&S::meterPrefixes, 2>("number prefix 3", 10, 4, K::Text),
    Element<&S::meterPrefixes, 3>("number prefix 4", 14, 4, K::Text),
    Element<&S::meterNumbers, 0>("meter number 1", 18, 10, K::Text),
    Element<&S::meterNumbers, 1>("meter number 2", 28, 10, K::Text),
    Element<&S::meterNumbers, 2>("meter number 3", 38, 10, K::Text),
    Element<&S::meterNumbers, 3>("meter number 4", 48, 10, K::Text),
    Element<&S::fileExtensions, 0>("file extension 1", 58, 6, K::Text),
    Element<&S::fileExtensions, 1>("file extension 2", 64, 6, K::Text),
    Element<&S::fileExtensions, 2>("file extension 3", 70, 6, K::Text),
    Element<&S::fileExtensions, 3>("file extension 4", 76, 6, K::Text),
    Element<&S::meterTypes, 0>("meter type 1", 82, 1, K::ListCode),
    Element<&S::meterTypes, 1>("meter type 2", 83, 1, K::ListCode),
    Element<&S::meterTypes, 2>("meter type 3", 84, 1, K::ListCode),
    Element<&S::meterTypes, 3>("meter type 4", 85, 1, K::ListCode),
    Element<&S::readingSpeeds, 0>("reading speed 1", 86, 2, K::Speed16),
    Element<&S::readingSpeeds, 1>("reading speed 2", 88, 2, K::Speed16),
    Element<&S::readingSpeeds, 2>("reading speed 3", 90, 2, K::Speed16),
    Element<&S::readingSpeeds, 3>("reading speed 4", 92, 2, K::Speed16),
    Element<&S::meterFlags, 0>("meter flags 1", 94, 1, K::U8),
    Element<&S::meterFlags, 1>("meter flags 2", 95, 1, K::U8),
    Element<&S::meterFlags, 2>("meter flags 3", 96, 1, K::U8),
    Element<&S::meterFlags, 3>("meter flags 4", 97, 1, K::U8),
    Field<&S::readingMode>("reading mode", 98, 1, K::ListCode),
    Element<&S::readingHours, 0>("reading hour 1", 99, 1, K::Hour),
    Element<&S::readingHours, 1>("reading hour 2", 100, 1, K::Hour),
    Element<&S::readingHours, 2>("reading hour 3", 101, 1, K::Hour),
    Element<&S::readingHours, 3>("reading hour 4", 102, 1, K::Hour),
    Field<&S::mailingMode>("mailing mode", 103, 1, K::ListCode),
    Element<&S::mailingHours, 0>("mailing hour 1", 104, 1, K::Hour),
    Element<&S::mailingHours, 1>("mailing hour 2", 105, 1, K::Hour),
    Element<&S::mailingHours, 2>("mailing hour 3", 106, 1, K::Hour),
    Element<&S::mailingHours, 3>("mailing hour 4", 107, 1, K::Hour),
    Field<&S::onlineMask>("online mask", 108, 2, K::U16),
    Field<&S::onlineCycle>("online cycle", 110, 2, K::U16),
    Field<&S::profileReading>("profile reading", 112, 1, K::U8),
    Field<&S::modemInitString>("modem init string", 113, 51, K::Text),
    Field<&S::rings>("rings", 164, 1, K::U8),
    Field<&S::modemSpeed>("modem speed", 165, 4, K::Speed32),
    Field<&S::modemMode>("modem mode", 169, 1, K::U8),
    Field<&S::transparentMode>("transparent mode", 170, 1, K::ListCode),
    Field<&S::simPin>("SIM PIN", 171, 11, K::Text),
    IdentityField<&S::macWordA>("MAC word A", 182, 2, K::U16),
    IdentityField<&S::macWordB>("MAC word B", 184, 2, K::U16),
    IdentityField<&S::serialNumber>("serial number", 186, 2, K::U16),
    Field<&S::moduleAddress>("module IP address", 188, 4, K::IpAddress),
    Field<&S::networkMask>("network mask", 192, 4, K::IpAddress),
    Field<&S::gateway>("gateway", 196, 4, K::IpAddress),
    Field<&S::dnsServer>("DNS server", 200, 4, K::IpAddress),
    Field<&S::hostName>("host name", 204, 21, K::Text),
    Field<&S::userName>("user name", 225, 11, K::Text),
    Field<&S::userPassword>("user password", 236, 11, K::Text),
    Field<&S::adminName>("administrator name", 247, 11, K::Text),
    Field<&S::adminPassword>("administrator password", 258, 11, K::Text),
    Field<&S::smtpAddress>("SMTP server address", 269, 4, K::IpAddress),
    Field<&S::smtpPort>("SMTP port", 273, 2, K::U16),
    Field<&S::smtpServerName>("SMTP server name", 275, 41, K::Text),
    Field<&S::smtpAuthentication>("SMTP authentication", 316, 1, K::ListCode),
    Field<&S::smtpAccount>("SMTP account", 317, 41, K::Text),
    Field<&S::smtpPassword>("SMTP password", 358, 31, K::Text),
    Field<&S::sender>("sender", 389, 41, K::Text),
    Element<&S::recipients, 0>("recipient 1", 430, 41, K::Text),
    Element<&S::recipients, 1>("recipient 2", 471, 41, K::Text),
    Element<&S::recipients, 2>("recipient 3", 512, 41, K::Text),
    Element<&S::recipients, 3>("recipient 4", 553, 41, K::Text),
    Field<&S::installationPlace>("installation place", 594, 41, K::Text),
    Element<&S::tcpPorts, 0>("TCP port 1", 635, 2, K::U16),
    Element<&S::tcpPorts, 1>("TCP port 2", 637, 2, K::U16),
    Element<&S::tcpPorts, 2>("TCP port 3", 639, 2, K::U16),
    Element<&S::tcpPorts, 3>("TCP port 4", 641, 2, K::U16),
    Element<&S::tcpPortEntries, 0>("TCP port entry 1", 643, 1, K::U8),
    Element<&S::tcpPortEntries, 1>("TCP port entry 2", 644, 1, K::U8),
    Element<&S::tcpPortEntries, 2>("TCP port entry 3", 645, 1, K::U8),
    Element<&S::tcpPortEntries, 3>("TCP port entry 4", 646, 1, K::U8),
    Field<&S::timeServer>("time server address", 647, 4, K::IpAddress),
    Field<&S::syncMode>("sync mode", 651, 1, K::ListCode),
    Field<&S::meterClock>("meter clock", 652, 1, K::ListCode),
    Field<&S::readNow>("read now", 653, 1, K::U8),
    CheckByte<S>(654),
};

// 655 is the check byte's offset 654 plus one; a block shorter than that decodes to none.
const FieldTable<S> kSm3Table{"SettingsBlockSm3", 655, kSm3Rows};

// Sm3 is the only layout registered here, so Qor3SmTable gives nullptr and the codec refuses any
// other layout.
const LayoutTable<S> kTables[] = {{LayoutId::Sm3, &kSm3Table}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

const FieldTable<SettingsBlockSm3>* Qor3SmTable(LayoutId layout) { return kCodec.Table(layout); }

std::optional<SettingsBlockSm3> DecodeQor3SmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
// Returns false without writing for another layout, so the caller can tell a refused version from
// a written block.
bool EncodeQor3SmBlock(const FirmwareVersion& version, const SettingsBlockSm3& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

namespace sm3 {

// Example: 1034 and 1499 are kept, while 1033, 1500 and -1 give 0. Taking a long lets a value
// beyond 16 bits, such as 66570, be refused before the cast rather than wrap to 1034.
std::uint16_t StoredTcpPort(long value) {
    return value >= kFirstTcpPort && value <= kLastTcpPort ? static_cast<std::uint16_t>(value) : 0;
}

std::optional<SyncMode> SyncModeFromCode(std::uint8_t stored) {
    // Codes 0, 1 and 2 map by value to Inactive, MeterClock and TimeServer, the list positions of
    // kSyncModes; 3 and above give none.
    if (stored < kSyncModes.size()) return static_cast<SyncMode>(stored);
    return std::nullopt;
}

}  // namespace sm3

}  // namespace qor::settings
