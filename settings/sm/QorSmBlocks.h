#pragma once
// Settings blocks of the Qor-sm module: SettingsBlockSmA (firmware 1.04h, 1.10, 1.11; 612 bytes,
// one-byte identifier), SettingsBlockSmB (1.13; 643 bytes, SIM PIN) and SettingsBlockSmC (1.14,
// 1.15; 648 bytes, e-mail mode and hours, no gateway-present byte, final check byte). Bytes ->
// plain struct -> bytes through one field table per layout; the struct holds stored values, the
// window binding turns them into control states with the sm encodings (SmEncodings.h).
//
// The Qor-sm encoder clears nothing: bytes that no field writes keep the buffer's. A binding that
// leaves a field as it was (the modem speed with no list entry chosen) starts from the struct
// decoded out of the current buffer and changes only what the window sets.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"
#include "settings/sm/SmEncodings.h"

namespace qor::settings {

// Fields of the three Qor-sm layouts. SmA: no SIM PIN, no e-mail mode; SmB: no e-mail mode; SmC: no
// gateway-present byte.
struct SettingsBlockSm {
    // Identity as stored; decoded only. The encoder leaves it to ApplyIdentity.
    std::uint16_t memoryIdentifier = 0;
    std::uint16_t macWordA = 0;
    std::uint16_t macWordB = 0;
    std::uint16_t serialNumber = 0;

    IpAddressWords moduleAddress;
    IpAddressWords networkMask;
    IpAddressWords gateway;  // SmA and SmB also store whether it is present (both words non-zero)
    IpAddressWords smtpAddress;
    std::string smtpServer;  // 40
    IpAddressWords dns;
    std::string hostName;         // 20
    std::string userName;         // 10
    std::string userPassword;     // 10
    std::string adminName;        // 10
    std::string adminPassword;    // 10
    std::string modemInitString;  // SmA 30, SmB and SmC 50
    std::uint8_t rings = 0;
    std::uint8_t modemMode = 0;     // ModemModeByte (flag 0x10 in SmA, 0x04 in SmB and SmC)
    std::uint16_t onlineMask = 0;   // OnlineMask
    std::uint16_t onlineCycle = 0;  // OnlineCycle
    std::uint16_t tcpPort = 0;
    std::uint8_t scheduleMode = 0;               // ScheduleMode of fcbTrybOdczytu
    std::array<std::uint8_t, 4> meterFlags{};    // MeterFlags
    std::array<std::uint8_t, 4> readingHours{};  // ScheduleHour
    std::uint8_t mailMode = 0;                   // MailMode, SmC only
    std::array<std::uint8_t, 4> mailHours{};     // ScheduleHour, SmC only
    std::string sender;                          // 50
    std::array<std::string, 4> recipients;       // 50 each
    IpAddressWords timeServer;
    std::uint16_t modemSpeed = 0;              // bit/s
    std::string installationPlace;             // 50
    std::array<std::string, 4> meterNumbers;   // 14 each
    std::array<std::uint8_t, 4> meterTypes{};  // MeterTypeCode
    std::uint8_t smtpAuthentication = 0;       // non-zero: required
    std::string smtpAccount;                   // 50
    std::string smtpPassword;                  // 20
    std::string simPin;                        // 10, SmB and SmC

    ModuleIdentity identity() const { return {memoryIdentifier, macWordA, macWordB, serialNumber}; }
    friend bool operator==(const SettingsBlockSm&, const SettingsBlockSm&) = default;
};

// The e-mail sending mode of SmC (fcbTrybMail): the schedule entries and "godzinny".
namespace MailMode {
inline constexpr std::array<std::string_view, 5> kEntries{"zatrzymany", "dobowy", "w 1 dniu miesiąca", "dekadowy",
                                                          "godzinny"};
inline constexpr int kCount = 5;
}  // namespace MailMode

// The table of a Qor-sm layout; nullptr for any other layout.
const FieldTable<SettingsBlockSm>* QorSmTable(LayoutId layout);

// The block of `version` (the one the decode front part matched); none for another program's
// layout or a block shorter than its layout. Callers run the decode front
// part first.
std::optional<SettingsBlockSm> DecodeQorSmBlock(const FirmwareVersion& version, Bytes block);

// EncodeSettings after its prologue (ApplyIdentity has written the identity): every field of the
// version's layout, and in SmC the check byte last. Another program's layout writes nothing (false).
bool EncodeQorSmBlock(const FirmwareVersion& version, const SettingsBlockSm& values, MutableBytes buffer);

// MeterTypeCode lists of the Qor-sm versions (1.04h offers the first seven of its list).
inline constexpr std::array<std::string_view, 8> kQorSmMeterTypes104To113{"KUR", "DOV",   "YOSK", "ZUFE",
                                                                          "BAQ", "HEDRO", "HIX",  "JEDRO"};
inline constexpr std::array<std::string_view, 7> kQorSmMeterTypes114{"DOV", "HEDRO", "xUQ", "GYW",
                                                                     "HIX", "JEDRO", "YOSK"};

}  // namespace qor::settings
