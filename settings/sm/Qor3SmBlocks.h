#pragma once
// Settings block of the Qor3-sm module: SettingsBlockSm3, 655 bytes, shared by firmware 03.00 to
// 03.03 (only the identifier differs). Bytes -> plain struct -> bytes through one field table; the
// struct holds stored values (modem mode byte, online mask and cycle, meter flags as they are
// stored, SmEncodings.h reads them), the window bindings turn them into control states.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"
#include "settings/sm/SmEncodings.h"

namespace qor::settings {

struct SettingsBlockSm3 {
    // Identity as stored (identifier at 0, the words at 182); decoded only: the encoder leaves it
    // to ApplyIdentity.
    std::uint16_t memoryIdentifier = 0;
    std::uint16_t macWordA = 0;
    std::uint16_t macWordB = 0;
    std::uint16_t serialNumber = 0;

    std::array<std::string, 4> meterPrefixes;     // char[4]: three digits, empty when none
    std::array<std::string, 4> meterNumbers;      // char[10]
    std::array<std::string, 4> fileExtensions;    // char[6]
    std::array<std::uint8_t, 4> meterTypes{};     // MeterTypeCode, 0 "brak"
    std::array<std::uint16_t, 4> readingSpeeds{};  // bit/s: 4800, 9600, 19200, 38400
    std::array<std::uint8_t, 4> meterFlags{};     // MeterFlags
    std::uint8_t readingMode = 0;                 // ScheduleMode
    std::array<std::uint8_t, 4> readingHours{};   // ScheduleHour bytes
    std::uint8_t mailingMode = 0;                 // ScheduleMode
    std::array<std::uint8_t, 4> mailingHours{};   // ScheduleHour bytes
    std::uint16_t onlineMask = 0;                 // OnlineMask, bits 0-10
    std::uint16_t onlineCycle = 0;                // OnlineCycle, seconds x 20
    std::uint8_t profileReading = 0;              // bit n-1: power profile of meter n
    std::string modemInitString;                  // char[51]
    std::uint8_t rings = 0;
    std::uint32_t modemSpeed = 0;                 // bit/s
    std::uint8_t modemMode = 0;                   // ModemModeByte
    std::uint8_t transparentMode = 0;             // list code 0 "nieaktywny", 1 "aktywny"
    std::string simPin;                           // char[11]
    IpAddressWords moduleAddress;
    IpAddressWords networkMask;
    IpAddressWords gateway;
    IpAddressWords dnsServer;
    std::string hostName;                         // char[21]
    std::string userName;                         // char[11]
    std::string userPassword;                     // char[11]
    std::string adminName;                        // char[11]
    std::string adminPassword;                    // char[11]
    IpAddressWords smtpAddress;
    std::uint16_t smtpPort = 0;
    std::string smtpServerName;                   // char[41]
    std::uint8_t smtpAuthentication = 0;          // list code 0 "nieaktywne", 1 "aktywne"
    std::string smtpAccount;                      // char[41]
    std::string smtpPassword;                     // char[31]
    std::string sender;                           // char[41]
    std::array<std::string, 4> recipients;        // char[41] each
    std::string installationPlace;                // char[41]
    std::array<std::uint16_t, 4> tcpPorts{};      // 1034..1499, 0 when not set
    std::array<std::uint8_t, 4> tcpPortEntries{};  // TcpPortEntry bytes
    IpAddressWords timeServer;
    std::uint8_t syncMode = 0;                    // SyncMode
    std::uint8_t meterClock = 0;                  // position in the meter-clock list
    std::uint8_t readNow = 0;                     // bit n-1: read meter n at once

    ModuleIdentity identity() const { return {memoryIdentifier, macWordA, macWordB, serialNumber}; }
    friend bool operator==(const SettingsBlockSm3&, const SettingsBlockSm3&) = default;
};

// The table of the Qor3-sm layout; nullptr for any other layout.
const FieldTable<SettingsBlockSm3>* Qor3SmTable(LayoutId layout);

// The block of `version` (the one the decode front part matched); none for another program's
// layout or a block shorter than 655 bytes. Callers run the decode front part first.
std::optional<SettingsBlockSm3> DecodeQor3SmBlock(const FirmwareVersion& version, Bytes block);

// EncodeSettings after its prologue (PrepareEncodeBuffer clears the first 800 bytes, then
// ApplyIdentity writes the identity): every other field, then the check byte at 654. Another
// program's layout writes nothing (false).
bool EncodeQor3SmBlock(const FirmwareVersion& version, const SettingsBlockSm3& values, MutableBytes buffer);

namespace sm3 {

// Speed lists by position.
inline constexpr std::array<std::uint32_t, 4> kReadingSpeedTable{4800, 9600, 19200, 38400};
inline constexpr std::array<std::uint32_t, 8> kModemSpeedTable{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultModemSpeedPosition = 3;  // 9600

inline constexpr std::array<std::string_view, 2> kTransparentModes{"nieaktywny", "aktywny"};
inline constexpr std::array<std::string_view, 2> kSmtpAuthentication{"nieaktywne", "aktywne"};

// Bit of meter n (1..4) in the profile-reading and read-now bytes.
constexpr std::uint8_t MeterBit(int meter) { return static_cast<std::uint8_t>(1u << (meter - 1)); }

// One byte per TCP port: high nibble the port mode, low nibble the priority.
struct TcpPortEntry {
    std::uint8_t mode = 0;      // 0 "standardowy", 1 "transparentny"
    std::uint8_t priority = 0;  // 0 "niski", 1 "normalny", 2 "wysoki"

    static TcpPortEntry FromByte(std::uint8_t stored) {
        return {static_cast<std::uint8_t>(stored >> 4), static_cast<std::uint8_t>(stored & 0x0F)};
    }
    // List positions as the encoder stores them: priority, OR mode x 16.
    std::uint8_t ToByte() const { return static_cast<std::uint8_t>((mode << 4) | (priority & 0x0F)); }
    friend bool operator==(const TcpPortEntry&, const TcpPortEntry&) = default;
};
inline constexpr std::array<std::string_view, 2> kTcpPortModes{"standardowy", "transparentny"};
inline constexpr std::array<std::string_view, 3> kTcpPortPriorities{"niski", "normalny", "wysoki"};

inline constexpr std::uint16_t kFirstTcpPort = 1034;
inline constexpr std::uint16_t kLastTcpPort = 1499;
// The default port table: ports, then modes and priorities.
inline constexpr std::array<std::uint16_t, 4> kDefaultTcpPorts{1034, 1035, 1036, 1037};
inline constexpr std::array<TcpPortEntry, 4> kDefaultTcpPortEntries{
    TcpPortEntry{0, 1}, TcpPortEntry{0, 1}, TcpPortEntry{1, 2}, TcpPortEntry{1, 2}};
// The stored port: the value when it lies from 1034 to 1499, else 0 (not set).
std::uint16_t StoredTcpPort(long value);

// How the module sets its clock.
enum class SyncMode : std::uint8_t { Inactive = 0, MeterClock = 1, TimeServer = 2 };
inline constexpr std::array<std::string_view, 3> kSyncModes{"nieaktywna", "zegar licznika", "serwer czasu"};
std::optional<SyncMode> SyncModeFromCode(std::uint8_t stored);

}  // namespace sm3

}  // namespace qor::settings
