#include "settings/sm/QorSmBlocks.h"

#include "settings/VersionCodec.h"

namespace qor::settings {
namespace {

using K = FieldKind;
using S = SettingsBlockSm;

// SmA and SmB hold the same fields in the same order from the module IP address to the SMTP
// password; only where they start and the init string's width differ. `d` is the shift of SmB
// against SmA up to the init string (1), `e` the shift behind it (21).
#define QOR_SM_AB_ROWS(d, e, initWidth)                                                          \
    Field<&S::moduleAddress>("module IP address", 7 + (d), 4, K::IpAddress),                     \
        Field<&S::networkMask>("network mask", 11 + (d), 4, K::IpAddress),                       \
        Field<&S::gateway>("gateway", 15 + (d), 4, K::IpAddress),                                \
        AddressSetFlag<&S::gateway>("gateway present", 19 + (d)),                                \
        Field<&S::smtpAddress>("SMTP server address", 20 + (d), 4, K::IpAddress),                \
        Field<&S::smtpServer>("SMTP server name", 24 + (d), 40, K::Text),                        \
        Field<&S::dns>("DNS server", 64 + (d), 4, K::IpAddress),                                 \
        Field<&S::hostName>("host name", 68 + (d), 20, K::Text),                                 \
        Field<&S::userName>("user name", 88 + (d), 10, K::Text),                                 \
        Field<&S::userPassword>("user password", 98 + (d), 10, K::Text),                         \
        Field<&S::adminName>("administrator name", 108 + (d), 10, K::Text),                      \
        Field<&S::adminPassword>("administrator password", 118 + (d), 10, K::Text),              \
        Field<&S::modemInitString>("modem init string", 128 + (d), (initWidth), K::Text),        \
        Field<&S::rings>("rings", 158 + (e), 1, K::U8),                                          \
        Field<&S::modemMode>("modem mode", 159 + (e), 1, K::U8),                                 \
        Field<&S::onlineMask>("online mask", 160 + (e), 2, K::U16),                              \
        Field<&S::onlineCycle>("online cycle", 162 + (e), 2, K::U16),                            \
        Field<&S::tcpPort>("TCP port", 164 + (e), 2, K::U16),                                    \
        Field<&S::scheduleMode>("reading schedule mode", 166 + (e), 1, K::ListCode),             \
        Element<&S::meterFlags, 0>("meter flags 1", 167 + (e), 1, K::U8),                        \
        Element<&S::meterFlags, 1>("meter flags 2", 168 + (e), 1, K::U8),                        \
        Element<&S::meterFlags, 2>("meter flags 3", 169 + (e), 1, K::U8),                        \
        Element<&S::meterFlags, 3>("meter flags 4", 170 + (e), 1, K::U8),                        \
        Element<&S::readingHours, 0>("reading hour 1", 171 + (e), 1, K::Hour),                   \
        Element<&S::readingHours, 1>("reading hour 2", 172 + (e), 1, K::Hour),                   \
        Element<&S::readingHours, 2>("reading hour 3", 173 + (e), 1, K::Hour),                   \
        Element<&S::readingHours, 3>("reading hour 4", 174 + (e), 1, K::Hour),                   \
        QOR_SM_TAIL(175 + (e))

// From the sender to the SMTP password, starting at `base` (175 in SmA, 196 in SmB, 200 in SmC).
#define QOR_SM_TAIL(base)                                                                      \
    Field<&S::sender>("sender", (base), 50, K::Text),                                          \
        Element<&S::recipients, 0>("recipient 1", (base) + 50, 50, K::Text),                   \
        Element<&S::recipients, 1>("recipient 2", (base) + 100, 50, K::Text),                  \
        Element<&S::recipients, 2>("recipient 3", (base) + 150, 50, K::Text),                  \
        Element<&S::recipients, 3>("recipient 4", (base) + 200, 50, K::Text),                  \
        Field<&S::timeServer>("time server address", (base) + 250, 4, K::IpAddress),           \
        Field<&S::modemSpeed>("modem speed", (base) + 254, 2, K::Speed16),                     \
        Field<&S::installationPlace>("installation place", (base) + 256, 50, K::Text),         \
        Element<&S::meterNumbers, 0>("meter number 1", (base) + 306, 14, K::Text),             \
        Element<&S::meterNumbers, 1>("meter number 2", (base) + 320, 14, K::Text),             \
        Element<&S::meterNumbers, 2>("meter number 3", (base) + 334, 14, K::Text),             \
        Element<&S::meterNumbers, 3>("meter number 4", (base) + 348, 14, K::Text),             \
        Element<&S::meterTypes, 0>("meter type 1", (base) + 362, 1, K::ListCode),              \
        Element<&S::meterTypes, 1>("meter type 2", (base) + 363, 1, K::ListCode),              \
        Element<&S::meterTypes, 2>("meter type 3", (base) + 364, 1, K::ListCode),              \
        Element<&S::meterTypes, 3>("meter type 4", (base) + 365, 1, K::ListCode),              \
        Field<&S::smtpAuthentication>("SMTP authentication", (base) + 366, 1, K::U8),          \
        Field<&S::smtpAccount>("SMTP account", (base) + 367, 50, K::Text),                     \
        Field<&S::smtpPassword>("SMTP password", (base) + 417, 20, K::Text)

#define QOR_SM_IDENTITY(idWidth)                                                               \
    IdentityField<&S::memoryIdentifier>("memory identifier", 0, (idWidth), K::Identifier),     \
        IdentityField<&S::macWordA>("MAC word A", (idWidth), 2, K::U16),                       \
        IdentityField<&S::macWordB>("MAC word B", (idWidth) + 2, 2, K::U16),                   \
        IdentityField<&S::serialNumber>("serial number", (idWidth) + 4, 2, K::U16)

constexpr FieldRow<S> kSmARows[] = {
    QOR_SM_IDENTITY(1),
    QOR_SM_AB_ROWS(0, 0, 30),
};

constexpr FieldRow<S> kSmBRows[] = {
    QOR_SM_IDENTITY(2),
    QOR_SM_AB_ROWS(1, 21, 50),
    Field<&S::simPin>("SIM PIN", 633, 10, K::Text),
};

// SmC drops the gateway-present byte, puts the meter flags before the schedule mode and adds the
// e-mail mode and hours behind the reading hours.
constexpr FieldRow<S> kSmCRows[] = {
    QOR_SM_IDENTITY(2),
    Field<&S::moduleAddress>("module IP address", 8, 4, K::IpAddress),
    Field<&S::networkMask>("network mask", 12, 4, K::IpAddress),
    Field<&S::gateway>("gateway", 16, 4, K::IpAddress),
    Field<&S::smtpAddress>("SMTP server address", 20, 4, K::IpAddress),
    Field<&S::smtpServer>("SMTP server name", 24, 40, K::Text),
    Field<&S::dns>("DNS server", 64, 4, K::IpAddress),
    Field<&S::hostName>("host name", 68, 20, K::Text),
    Field<&S::userName>("user name", 88, 10, K::Text),
    Field<&S::userPassword>("user password", 98, 10, K::Text),
    Field<&S::adminName>("administrator name", 108, 10, K::Text),
    Field<&S::adminPassword>("administrator password", 118, 10, K::Text),
    Field<&S::modemInitString>("modem init string", 128, 50, K::Text),
    Field<&S::rings>("rings", 178, 1, K::U8),
    Field<&S::modemMode>("modem mode", 179, 1, K::U8),
    Field<&S::onlineMask>("online mask", 180, 2, K::U16),
    Field<&S::onlineCycle>("online cycle", 182, 2, K::U16),
    Field<&S::tcpPort>("TCP port", 184, 2, K::U16),
    Element<&S::meterFlags, 0>("meter flags 1", 186, 1, K::U8),
    Element<&S::meterFlags, 1>("meter flags 2", 187, 1, K::U8),
    Element<&S::meterFlags, 2>("meter flags 3", 188, 1, K::U8),
    Element<&S::meterFlags, 3>("meter flags 4", 189, 1, K::U8),
    Field<&S::scheduleMode>("reading schedule mode", 190, 1, K::ListCode),
    Element<&S::readingHours, 0>("reading hour 1", 191, 1, K::Hour),
    Element<&S::readingHours, 1>("reading hour 2", 192, 1, K::Hour),
    Element<&S::readingHours, 2>("reading hour 3", 193, 1, K::Hour),
    Element<&S::readingHours, 3>("reading hour 4", 194, 1, K::Hour),
    Field<&S::mailMode>("e-mail mode", 195, 1, K::ListCode),
    Element<&S::mailHours, 0>("e-mail hour 1", 196, 1, K::Hour),
    Element<&S::mailHours, 1>("e-mail hour 2", 197, 1, K::Hour),
    Element<&S::mailHours, 2>("e-mail hour 3", 198, 1, K::Hour),
    Element<&S::mailHours, 3>("e-mail hour 4", 199, 1, K::Hour),
    QOR_SM_TAIL(200),
    Field<&S::simPin>("SIM PIN", 637, 10, K::Text),
    CheckByte<S>(647),
};

#undef QOR_SM_AB_ROWS
#undef QOR_SM_TAIL
#undef QOR_SM_IDENTITY

const FieldTable<S> kSmATable{"SettingsBlockSmA", 612, kSmARows};
const FieldTable<S> kSmBTable{"SettingsBlockSmB", 643, kSmBRows};
const FieldTable<S> kSmCTable{"SettingsBlockSmC", 648, kSmCRows};

const LayoutTable<S> kTables[] = {{LayoutId::SmA, &kSmATable}, {LayoutId::SmB, &kSmBTable}, {LayoutId::SmC, &kSmCTable}};
const VersionCodec<S> kCodec{kTables};

}  // namespace

const FieldTable<SettingsBlockSm>* QorSmTable(LayoutId layout) { return kCodec.Table(layout); }

std::optional<SettingsBlockSm> DecodeQorSmBlock(const FirmwareVersion& v, Bytes b) { return kCodec.Decode(v, b); }
bool EncodeQorSmBlock(const FirmwareVersion& version, const SettingsBlockSm& v, MutableBytes b) {
    return kCodec.Encode(version, v, b);
}

}  // namespace qor::settings
