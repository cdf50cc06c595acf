#pragma once
// The field rows of SmSettingsBlock that the Qor-sm, Qor2-sm and Qor4-sm layouts hold as the same
// runs, each written once with the offset where a layout starts it (`at`). A layout's table is
// these runs and its own rows, in byte order; the table lint proves it covers the block.
//
//   constexpr FieldRow<S> kRows[] = {SM_ROWS_IDENTITY(2), SM_ROWS_ADDRESSES(8), SM_ROWS_SERVER(20), ...};

#include "settings/FieldTable.h"
#include "settings/sm/SmEncodings.h"
#include "settings/sm/SmSettingsBlock.h"

// Memory identifier (one or two bytes), MAC words and serial number from offset 0.
#define SM_ROWS_IDENTITY(idWidth)                                                                               \
    IdentityField<&SmSettingsBlock::memoryIdentifier>("memory identifier", 0, (idWidth), FieldKind::Identifier), \
        IdentityField<&SmSettingsBlock::macWordA>("MAC word A", (idWidth), 2, FieldKind::U16),                  \
        IdentityField<&SmSettingsBlock::macWordB>("MAC word B", (idWidth) + 2, 2, FieldKind::U16),              \
        IdentityField<&SmSettingsBlock::serialNumber>("serial number", (idWidth) + 4, 2, FieldKind::U16)

// Module address, network mask and gateway (12 bytes).
#define SM_ROWS_ADDRESSES(at)                                                                         \
    Field<&SmSettingsBlock::moduleAddress>("module IP address", (at), 4, FieldKind::IpAddress),        \
        Field<&SmSettingsBlock::networkMask>("network mask", (at) + 4, 4, FieldKind::IpAddress),       \
        Field<&SmSettingsBlock::gateway>("gateway", (at) + 8, 4, FieldKind::IpAddress)

// SMTP server address and name, DNS, host, user and administrator (108 bytes).
#define SM_ROWS_SERVER(at)                                                                                      \
    Field<&SmSettingsBlock::smtpAddress>("SMTP server address", (at), 4, FieldKind::IpAddress),                  \
        Field<&SmSettingsBlock::smtpServer>("SMTP server name", (at) + 4, 40, FieldKind::Text),                  \
        Field<&SmSettingsBlock::dns>("DNS server", (at) + 44, 4, FieldKind::IpAddress),                          \
        Field<&SmSettingsBlock::hostName>("host name", (at) + 48, 20, FieldKind::Text),                          \
        Field<&SmSettingsBlock::userName>("user name", (at) + 68, 10, FieldKind::Text),                          \
        Field<&SmSettingsBlock::userPassword>("user password", (at) + 78, 10, FieldKind::Text),                  \
        Field<&SmSettingsBlock::adminName>("administrator name", (at) + 88, 10, FieldKind::Text),                \
        Field<&SmSettingsBlock::adminPassword>("administrator password", (at) + 98, 10, FieldKind::Text)

// Rings, modem mode, online mask and cycle, TCP port (8 bytes).
#define SM_ROWS_MODEM(at)                                                                     \
    Field<&SmSettingsBlock::rings>("rings", (at), 1, FieldKind::U8),                           \
        Field<&SmSettingsBlock::modemMode>("modem mode", (at) + 1, 1, FieldKind::U8),          \
        Field<&SmSettingsBlock::onlineMask>("online mask", (at) + 2, 2, FieldKind::U16),       \
        Field<&SmSettingsBlock::onlineCycle>("online cycle", (at) + 4, 2, FieldKind::U16),     \
        Field<&SmSettingsBlock::tcpPort>("TCP port", (at) + 6, 2, FieldKind::U16)

// The four meter flags bytes.
#define SM_ROWS_METER_FLAGS(at)                                                                \
    Element<&SmSettingsBlock::meterFlags, 0>("meter flags 1", (at), 1, FieldKind::U8),          \
        Element<&SmSettingsBlock::meterFlags, 1>("meter flags 2", (at) + 1, 1, FieldKind::U8),  \
        Element<&SmSettingsBlock::meterFlags, 2>("meter flags 3", (at) + 2, 1, FieldKind::U8),  \
        Element<&SmSettingsBlock::meterFlags, 3>("meter flags 4", (at) + 3, 1, FieldKind::U8)

// The four reading hours.
#define SM_ROWS_READING_HOURS(at)                                                                  \
    Element<&SmSettingsBlock::readingHours, 0>("reading hour 1", (at), 1, FieldKind::Hour),         \
        Element<&SmSettingsBlock::readingHours, 1>("reading hour 2", (at) + 1, 1, FieldKind::Hour), \
        Element<&SmSettingsBlock::readingHours, 2>("reading hour 3", (at) + 2, 1, FieldKind::Hour), \
        Element<&SmSettingsBlock::readingHours, 3>("reading hour 4", (at) + 3, 1, FieldKind::Hour)

// Sender, four recipients and the time server (254 bytes).
#define SM_ROWS_MAIL(at)                                                                                      \
    Field<&SmSettingsBlock::sender>("sender", (at), 50, FieldKind::Text),                                      \
        Element<&SmSettingsBlock::recipients, 0>("recipient 1", (at) + 50, 50, FieldKind::Text),               \
        Element<&SmSettingsBlock::recipients, 1>("recipient 2", (at) + 100, 50, FieldKind::Text),              \
        Element<&SmSettingsBlock::recipients, 2>("recipient 3", (at) + 150, 50, FieldKind::Text),              \
        Element<&SmSettingsBlock::recipients, 3>("recipient 4", (at) + 200, 50, FieldKind::Text),              \
        Field<&SmSettingsBlock::timeServer>("time server address", (at) + 250, 4, FieldKind::IpAddress)

// A 16-bit modem speed, the installation place, whole meter numbers, meter types and the SMTP
// login (the layouts without number prefixes; 183 bytes).
#define SM_ROWS_METERS_AND_LOGIN(at)                                                                           \
    Field<&SmSettingsBlock::modemSpeed>("modem speed", (at), 2, FieldKind::Speed16),                            \
        Field<&SmSettingsBlock::installationPlace>("installation place", (at) + 2, 50, FieldKind::Text),        \
        Element<&SmSettingsBlock::meterNumbers, 0>("meter number 1", (at) + 52, 14, FieldKind::Text),           \
        Element<&SmSettingsBlock::meterNumbers, 1>("meter number 2", (at) + 66, 14, FieldKind::Text),           \
        Element<&SmSettingsBlock::meterNumbers, 2>("meter number 3", (at) + 80, 14, FieldKind::Text),           \
        Element<&SmSettingsBlock::meterNumbers, 3>("meter number 4", (at) + 94, 14, FieldKind::Text),           \
        Element<&SmSettingsBlock::meterTypes, 0>("meter type 1", (at) + 108, 1, FieldKind::ListCode),           \
        Element<&SmSettingsBlock::meterTypes, 1>("meter type 2", (at) + 109, 1, FieldKind::ListCode),           \
        Element<&SmSettingsBlock::meterTypes, 2>("meter type 3", (at) + 110, 1, FieldKind::ListCode),           \
        Element<&SmSettingsBlock::meterTypes, 3>("meter type 4", (at) + 111, 1, FieldKind::ListCode),           \
        Field<&SmSettingsBlock::smtpAuthentication>("SMTP authentication", (at) + 112, 1, FieldKind::U8),       \
        Field<&SmSettingsBlock::smtpAccount>("SMTP account", (at) + 113, 50, FieldKind::Text),                  \
        Field<&SmSettingsBlock::smtpPassword>("SMTP password", (at) + 163, 20, FieldKind::Text)

// Offsets 0 to 448 of the layouts with a two-byte identifier and no gateway-set byte, whose meter
// flags follow the schedule mode (Qor2-sm Sm2B, Qor4-sm Sm4A and Sm4B).
#define SM_ROWS_TO_TIME_SERVER                                                                         \
    SM_ROWS_IDENTITY(2), SM_ROWS_ADDRESSES(8), SM_ROWS_SERVER(20),                                      \
        Field<&SmSettingsBlock::modemInitString>("modem init string", 128, 50, FieldKind::Text),         \
        SM_ROWS_MODEM(178),                                                                             \
        Field<&SmSettingsBlock::scheduleMode>("reading schedule mode", 186, 1, FieldKind::ListCode),     \
        SM_ROWS_METER_FLAGS(187), SM_ROWS_READING_HOURS(191), SM_ROWS_MAIL(195)
