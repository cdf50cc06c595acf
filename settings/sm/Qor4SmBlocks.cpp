#include "settings/sm/Qor4SmBlocks.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm4;

// Offsets 0 to 448, the same in both layouts.
#define QOR4_SM_COMMON                                                                          \
    IdentityField<&S::memoryIdentifier>("memory identifier", 0, 2, K::Identifier),               \
        IdentityField<&S::macWordA>("MAC word A", 2, 2, K::U16),                                 \
        IdentityField<&S::macWordB>("MAC word B", 4, 2, K::U16),                                 \
        IdentityField<&S::serialNumber>("serial number", 6, 2, K::U16),                          \
        Field<&S::moduleAddress>("module IP address", 8, 4, K::IpAddress),                       \
        Field<&S::networkMask>("network mask", 12, 4, K::IpAddress),                             \
        Field<&S::gateway>("gateway", 16, 4, K::IpAddress),                                      \
        Field<&S::smtpAddress>("SMTP server address", 20, 4, K::IpAddress),                      \
        Field<&S::smtpServer>("SMTP server name", 24, 40, K::Text),                              \
        Field<&S::dns>("DNS server", 64, 4, K::IpAddress),                                       \
        Field<&S::hostName>("host name", 68, 20, K::Text),                                       \
        Field<&S::userName>("user name", 88, 10, K::Text),                                       \
        Field<&S::userPassword>("user password", 98, 10, K::Text),                               \
        Field<&S::adminName>("administrator name", 108, 10, K::Text),                            \
        Field<&S::adminPassword>("administrator password", 118, 10, K::Text),                    \
        Field<&S::modemInitString>("modem init string", 128, 50, K::Text),                       \
        Field<&S::rings>("rings", 178, 1, K::U8),                                                \
        Field<&S::modemMode>("modem mode", 179, 1, K::U8),                                       \
        Field<&S::onlineMask>("online mask", 180, 2, K::U16),                                    \
        Field<&S::onlineCycle>("online cycle", 182, 2, K::U16),                                  \
        Field<&S::tcpPort>("TCP port", 184, 2, K::U16),                                          \
        Field<&S::scheduleMode>("reading schedule mode", 186, 1, K::ListCode),                   \
        Element<&S::meterFlags, 0>("meter flags 1", 187, 1, K::U8),                              \
        Element<&S::meterFlags, 1>("meter flags 2", 188, 1, K::U8),                              \
        Element<&S::meterFlags, 2>("meter flags 3", 189, 1, K::U8),                              \
        Element<&S::meterFlags, 3>("meter flags 4", 190, 1, K::U8),                              \
        Element<&S::readingHours, 0>("reading hour 1", 191, 1, K::Hour),                         \
        Element<&S::readingHours, 1>("reading hour 2", 192, 1, K::Hour),                         \
        Element<&S::readingHours, 2>("reading hour 3", 193, 1, K::Hour),                         \
        Element<&S::readingHours, 3>("reading hour 4", 194, 1, K::Hour),                         \
        Field<&S::sender>("sender", 195, 50, K::Text),                                           \
        Element<&S::recipients, 0>("recipient 1", 245, 50, K::Text),                             \
        Element<&S::recipients, 1>("recipient 2", 295, 50, K::Text),                             \
        Element<&S::recipients, 2>("recipient 3", 345, 50, K::Text),                             \
        Element<&S::recipients, 3>("recipient 4", 395, 50, K::Text),                             \
        Field<&S::timeServer>("time server address", 445, 4, K::IpAddress)

constexpr FieldRow<S> kSm4ARows[] = {
    QOR4_SM_COMMON,
    Field<&S::modemSpeed>("modem speed", 449, 2, K::Speed16),
    Field<&S::installationPlace>("installation place", 451, 50, K::Text),
    Element<&S::meterNumbers, 0>("meter number 1", 501, 14, K::Text),
    Element<&S::meterNumbers, 1>("meter number 2", 515, 14, K::Text),
    Element<&S::meterNumbers, 2>("meter number 3", 529, 14, K::Text),
    Element<&S::meterNumbers, 3>("meter number 4", 543, 14, K::Text),
    Element<&S::meterTypes, 0>("meter type 1", 557, 1, K::ListCode),
    Element<&S::meterTypes, 1>("meter type 2", 558, 1, K::ListCode),
    Element<&S::meterTypes, 2>("meter type 3", 559, 1, K::ListCode),
    Element<&S::meterTypes, 3>("meter type 4", 560, 1, K::ListCode),
    Field<&S::smtpAuthentication>("SMTP authentication", 561, 1, K::U8),
    Field<&S::smtpAccount>("SMTP account", 562, 50, K::Text),
    Field<&S::smtpPassword>("SMTP password", 612, 20, K::Text),
    Field<&S::simPin>("SIM PIN", 632, 10, K::Text),
    CheckByte<S>(642),
};

constexpr FieldRow<S> kSm4BRows[] = {
    QOR4_SM_COMMON,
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

#undef QOR4_SM_COMMON

const FieldTable<S> kSm4ATable{"SettingsBlockSm4A", 643, kSm4ARows};
const FieldTable<S> kSm4BTable{"SettingsBlockSm4B", 655, kSm4BRows};

const LayoutTable<S> kTables[] = {{LayoutId::Sm4A, &kSm4ATable}, {LayoutId::Sm4B, &kSm4BTable}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

const FieldTable<SettingsBlockSm4>* Qor4SmTable(LayoutId layout) { return kCodec.Table(layout); }

std::optional<SettingsBlockSm4> DecodeQor4SmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
bool EncodeQor4SmBlock(const FirmwareVersion& version, const SettingsBlockSm4& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

}  // namespace qor::settings
