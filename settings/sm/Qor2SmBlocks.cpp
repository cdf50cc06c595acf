#include "settings/sm/Qor2SmBlocks.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm2;

// Offsets 20 to 190 are the same in both layouts.
#define QOR2_SM_MIDDLE                                                                         \
    Field<&S::smtpAddress>("SMTP server address", 20, 4, K::IpAddress),                        \
        Field<&S::smtpServer>("SMTP server name", 24, 40, K::Text),                            \
        Field<&S::dns>("DNS server", 64, 4, K::IpAddress),                                     \
        Field<&S::hostName>("host name", 68, 20, K::Text),                                     \
        Field<&S::userName>("user name", 88, 10, K::Text),                                     \
        Field<&S::userPassword>("user password", 98, 10, K::Text),                             \
        Field<&S::adminName>("administrator name", 108, 10, K::Text),                          \
        Field<&S::adminPassword>("administrator password", 118, 10, K::Text),                  \
        Field<&S::modemInitString>("modem init string", 128, 50, K::Text),                     \
        Field<&S::rings>("rings", 178, 1, K::U8),                                              \
        Field<&S::modemMode>("modem mode", 179, 1, K::U8),                                     \
        Field<&S::onlineMask>("online mask", 180, 2, K::U16),                                  \
        Field<&S::onlineCycle>("online cycle", 182, 2, K::U16),                                \
        Field<&S::tcpPort>("TCP port", 184, 2, K::U16),                                        \
        Field<&S::scheduleMode>("reading schedule mode", 186, 1, K::ListCode),                 \
        Element<&S::meterFlags, 0>("meter flags 1", 187, 1, K::U8),                            \
        Element<&S::meterFlags, 1>("meter flags 2", 188, 1, K::U8),                            \
        Element<&S::meterFlags, 2>("meter flags 3", 189, 1, K::U8),                            \
        Element<&S::meterFlags, 3>("meter flags 4", 190, 1, K::U8)

// Everything from the reading hours to the SMTP password, starting at `base` (195 in Sm2A, 191 in
// Sm2B).
#define QOR2_SM_TAIL(base)                                                                     \
    Element<&S::readingHours, 0>("reading hour 1", (base), 1, K::Hour),                        \
        Element<&S::readingHours, 1>("reading hour 2", (base) + 1, 1, K::Hour),                \
        Element<&S::readingHours, 2>("reading hour 3", (base) + 2, 1, K::Hour),                \
        Element<&S::readingHours, 3>("reading hour 4", (base) + 3, 1, K::Hour),                \
        Field<&S::sender>("sender", (base) + 4, 50, K::Text),                                  \
        Element<&S::recipients, 0>("recipient 1", (base) + 54, 50, K::Text),                   \
        Element<&S::recipients, 1>("recipient 2", (base) + 104, 50, K::Text),                  \
        Element<&S::recipients, 2>("recipient 3", (base) + 154, 50, K::Text),                  \
        Element<&S::recipients, 3>("recipient 4", (base) + 204, 50, K::Text),                  \
        Field<&S::timeServer>("time server address", (base) + 254, 4, K::IpAddress),           \
        Field<&S::modemSpeed>("modem speed", (base) + 258, 2, K::Speed16),                     \
        Field<&S::installationPlace>("installation place", (base) + 260, 50, K::Text),         \
        Element<&S::meterNumbers, 0>("meter number 1", (base) + 310, 14, K::Text),             \
        Element<&S::meterNumbers, 1>("meter number 2", (base) + 324, 14, K::Text),             \
        Element<&S::meterNumbers, 2>("meter number 3", (base) + 338, 14, K::Text),             \
        Element<&S::meterNumbers, 3>("meter number 4", (base) + 352, 14, K::Text),             \
        Element<&S::meterTypes, 0>("meter type 1", (base) + 366, 1, K::ListCode),              \
        Element<&S::meterTypes, 1>("meter type 2", (base) + 367, 1, K::ListCode),              \
        Element<&S::meterTypes, 2>("meter type 3", (base) + 368, 1, K::ListCode),              \
        Element<&S::meterTypes, 3>("meter type 4", (base) + 369, 1, K::ListCode),              \
        Field<&S::smtpAuthentication>("SMTP authentication", (base) + 370, 1, K::U8),          \
        Field<&S::smtpAccount>("SMTP account", (base) + 371, 50, K::Text),                     \
        Field<&S::smtpPassword>("SMTP password", (base) + 421, 20, K::Text)

constexpr FieldRow<S> kSm2ARows[] = {
    IdentityField<&S::memoryIdentifier>("memory identifier", 0, 1, K::Identifier),
    IdentityField<&S::macWordA>("MAC word A", 1, 2, K::U16),
    IdentityField<&S::macWordB>("MAC word B", 3, 2, K::U16),
    IdentityField<&S::serialNumber>("serial number", 5, 2, K::U16),
    Field<&S::moduleAddress>("module IP address", 7, 4, K::IpAddress),
    Field<&S::networkMask>("network mask", 11, 4, K::IpAddress),
    Field<&S::gateway>("gateway", 15, 4, K::IpAddress),
    AddressSetFlag<&S::gateway>("gateway set", 19),
    QOR2_SM_MIDDLE,
    FixedByte<S, 1>("fixed byte 1", 191),
    FixedByte<S, 1>("fixed byte 2", 192),
    FixedByte<S, 1>("fixed byte 3", 193),
    FixedByte<S, 1>("fixed byte 4", 194),
    QOR2_SM_TAIL(195),
};

constexpr FieldRow<S> kSm2BRows[] = {
    IdentityField<&S::memoryIdentifier>("memory identifier", 0, 2, K::Identifier),
    IdentityField<&S::macWordA>("MAC word A", 2, 2, K::U16),
    IdentityField<&S::macWordB>("MAC word B", 4, 2, K::U16),
    IdentityField<&S::serialNumber>("serial number", 6, 2, K::U16),
    Field<&S::moduleAddress>("module IP address", 8, 4, K::IpAddress),
    Field<&S::networkMask>("network mask", 12, 4, K::IpAddress),
    Field<&S::gateway>("gateway", 16, 4, K::IpAddress),
    QOR2_SM_MIDDLE,
    QOR2_SM_TAIL(191),
    Field<&S::simPin>("SIM PIN", 632, 10, K::Text),
    CheckByte<S>(642),
};

#undef QOR2_SM_MIDDLE
#undef QOR2_SM_TAIL

const FieldTable<S> kSm2ATable{"SettingsBlockSm2A", 636, kSm2ARows};
const FieldTable<S> kSm2BTable{"SettingsBlockSm2B", 643, kSm2BRows};

const LayoutTable<S> kTables[] = {{LayoutId::Sm2A, &kSm2ATable}, {LayoutId::Sm2B, &kSm2BTable}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

const FieldTable<SettingsBlockSm2>* Qor2SmTable(LayoutId layout) { return kCodec.Table(layout); }

std::optional<SettingsBlockSm2> DecodeQor2SmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
bool EncodeQor2SmBlock(const FirmwareVersion& version, const SettingsBlockSm2& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

}  // namespace qor::settings
