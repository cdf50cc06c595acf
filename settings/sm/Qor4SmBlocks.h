#pragma once
// Settings blocks of the Qor4-sm module: SettingsBlockSm4A (firmware 04.00, 643 bytes) and
// SettingsBlockSm4B (04.01 and 04.02, 655 bytes). Both are equal up to offset 448; from 449 on
// Sm4B stores the modem speed in 32 bits, each meter number as a prefix and a number, and a longer
// SMTP password. Bytes -> plain struct -> bytes through one field table per layout; the struct
// holds stored values, the window binding turns them into control states.
//
// The Qor4-sm encoder does not clear the block first: bytes that no field writes keep the buffer's.
// A text field is written whole, zero-padded behind its NUL, so no stale text survives inside it.
// A binding that leaves a field as it was starts from the struct decoded out of the current buffer
// and changes only what the window sets.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"
#include "settings/sm/SmEncodings.h"

namespace qor::settings {

// Fields of both Qor4-sm layouts. Sm4A has no number prefixes.
struct SettingsBlockSm4 {
    // Identity as stored; decoded only: the encoder leaves it to ApplyIdentity.
    std::uint16_t memoryIdentifier = 0;
    std::uint16_t macWordA = 0;
    std::uint16_t macWordB = 0;
    std::uint16_t serialNumber = 0;

    IpAddressWords moduleAddress;
    IpAddressWords networkMask;
    IpAddressWords gateway;
    IpAddressWords smtpAddress;
    std::string smtpServer;       // char[40]
    IpAddressWords dns;
    std::string hostName;         // char[20]
    std::string userName;         // char[10]
    std::string userPassword;     // char[10]
    std::string adminName;        // char[10]
    std::string adminPassword;    // char[10]
    std::string modemInitString;  // char[50]
    std::uint8_t rings = 0;
    std::uint8_t modemMode = 0;     // ModemModeByte
    std::uint16_t onlineMask = 0;   // OnlineMask, bits 0-11
    std::uint16_t onlineCycle = 0;  // OnlineCycle, seconds x 20
    std::uint16_t tcpPort = 0;
    std::uint8_t scheduleMode = 0;               // ScheduleMode of fcbTrybOdczytu
    std::array<std::uint8_t, 4> meterFlags{};    // MeterFlags
    std::array<std::uint8_t, 4> readingHours{};  // ScheduleHour bytes
    std::string sender;                          // char[50]
    std::array<std::string, 4> recipients;       // char[50] each
    IpAddressWords timeServer;
    std::uint32_t modemSpeed = 0;              // bit/s: Sm4A 16 bits, up to 57600; Sm4B 32 bits
    std::string installationPlace;             // char[50]
    std::array<std::string, 4> meterPrefixes;  // Sm4B char[4]: three digits, empty when none
    // Sm4A char[14]: the whole number with its prefix; Sm4B char[10]: the number behind the prefix.
    std::array<std::string, 4> meterNumbers;
    std::array<std::uint8_t, 4> meterTypes{};  // MeterTypeCode: Sm4A 0 "GYW", Sm4B 0 "nieaktywny"
    std::uint8_t smtpAuthentication = 0;       // not 0: required
    std::string smtpAccount;                   // char[50]
    std::string smtpPassword;                  // Sm4A char[20], Sm4B char[30]
    std::string simPin;                        // char[10]

    ModuleIdentity identity() const { return {memoryIdentifier, macWordA, macWordB, serialNumber}; }
    friend bool operator==(const SettingsBlockSm4&, const SettingsBlockSm4&) = default;
};

// The table of a Qor4-sm layout; nullptr for any other layout.
const FieldTable<SettingsBlockSm4>* Qor4SmTable(LayoutId layout);

// The block of `version` (the one the decode front part matched); none for another program's
// layout or a block shorter than its layout. Callers run the decode front
// part first.
std::optional<SettingsBlockSm4> DecodeQor4SmBlock(const FirmwareVersion& version, Bytes block);

// EncodeSettings after its prologue (ApplyIdentity has written the identity): every other field,
// then the check byte (642 or 654). Nothing is cleared: buffer bytes beyond the layout keep what
// they held, as the program never clears its buffer. Another program's layout writes nothing (false).
bool EncodeQor4SmBlock(const FirmwareVersion& version, const SettingsBlockSm4& values, MutableBytes buffer);

namespace sm4 {

// Module modem speeds by list position: Sm4A stores 16 bits and offers the first seven, Sm4B all
// eight (the layout rows name them).
inline constexpr std::array<std::uint32_t, 8> kModemSpeedTable{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultModemSpeedPosition = 3;  // 9600

}  // namespace sm4

}  // namespace qor::settings
