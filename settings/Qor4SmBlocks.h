#pragma once
// Settings blocks of the Qor4-sm module: SettingsBlockSm4A (firmware 04.00, 643 bytes) and
// SettingsBlockSm4B (04.01 and 04.02, 655 bytes). Both are equal up to offset 448, so that part
// is one record (SettingsBlockSm4Common) with its own table; from 449 on Sm4B stores the modem
// speed in 32 bits, each meter number as a prefix and a number, and a longer SMTP password.
// The structs hold stored values; the window bindings turn them into control states.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/SmEncodings.h"

namespace qor::settings {

// Offsets 0 to 448 of both layouts.
struct SettingsBlockSm4Common {
    // Identity as stored; decoded only: the encoder leaves it to ApplyIdentity.
    std::uint16_t memoryIdentifier = 0;
    std::uint16_t macWordA = 0;
    std::uint16_t macWordB = 0;
    std::uint16_t serialNumber = 0;
    IpAddressWords moduleAddress;
    IpAddressWords networkMask;
    IpAddressWords gateway;
    IpAddressWords smtpAddress;
    std::string smtpServerName;  // char[40]
    IpAddressWords dnsServer;
    std::string hostName;        // char[20]
    std::string userName;        // char[10]
    std::string userPassword;    // char[10]
    std::string adminName;       // char[10]
    std::string adminPassword;   // char[10]
    std::string modemInitString;  // char[50]
    std::uint8_t rings = 0;
    std::uint8_t modemMode = 0;     // ModemModeByte
    std::uint16_t onlineMask = 0;   // OnlineMask, bits 0-11
    std::uint16_t onlineCycle = 0;  // OnlineCycle, seconds x 20
    std::uint16_t tcpPort = 0;
    std::uint8_t readingMode = 0;                // ScheduleMode
    std::array<std::uint8_t, 4> meterFlags{};    // MeterFlags
    std::array<std::uint8_t, 4> readingHours{};  // ScheduleHour bytes
    std::string sender;                          // char[50]
    std::array<std::string, 4> recipients;       // char[50] each
    IpAddressWords timeServer;

    ModuleIdentity identity() const { return {memoryIdentifier, macWordA, macWordB, serialNumber}; }
    friend bool operator==(const SettingsBlockSm4Common&, const SettingsBlockSm4Common&) = default;
};

struct SettingsBlockSm4A {
    SettingsBlockSm4Common common;
    std::uint16_t modemSpeed = 0;             // bit/s, up to 57600
    std::string installationPlace;            // char[50]
    std::array<std::string, 4> meterNumbers;  // char[14]: the whole number with its prefix
    std::array<std::uint8_t, 4> meterTypes{};  // MeterTypeCode, 0 "GYW"
    std::uint8_t smtpAuthentication = 0;      // not 0: required
    std::string smtpAccount;                  // char[50]
    std::string smtpPassword;                 // char[20]
    std::string simPin;                       // char[10]

    friend bool operator==(const SettingsBlockSm4A&, const SettingsBlockSm4A&) = default;
};

struct SettingsBlockSm4B {
    SettingsBlockSm4Common common;
    std::uint32_t modemSpeed = 0;              // bit/s, up to 115200
    std::string installationPlace;             // char[50]
    std::array<std::string, 4> meterPrefixes;  // char[4]: three digits, empty when none
    std::array<std::string, 4> meterNumbers;   // char[10]: the number behind the prefix
    std::array<std::uint8_t, 4> meterTypes{};  // MeterTypeCode, 0 "nieaktywny"
    std::uint8_t smtpAuthentication = 0;
    std::string smtpAccount;                   // char[50]
    std::string smtpPassword;                  // char[30]
    std::string simPin;                        // char[10]

    friend bool operator==(const SettingsBlockSm4B&, const SettingsBlockSm4B&) = default;
};

const FieldTable<SettingsBlockSm4Common>& SettingsBlockSm4CommonTable();
const FieldTable<SettingsBlockSm4A>& SettingsBlockSm4ATable();
const FieldTable<SettingsBlockSm4B>& SettingsBlockSm4BTable();

// Nested record codec used by both block tables.
void ReadValue(Bytes field, SettingsBlockSm4Common& common);
void WriteValue(MutableBytes field, const SettingsBlockSm4Common& common);

// Decode a whole block (at least the layout's length). Callers run the decode front part first.
SettingsBlockSm4A DecodeSettingsBlockSm4A(Bytes block);
SettingsBlockSm4B DecodeSettingsBlockSm4B(Bytes block);

// EncodeSettings after its prologue (ApplyIdentity has written the identity): every other field,
// then the check byte (642 or 654). Nothing is cleared: buffer bytes beyond the layout keep what
// they held, as the program never clears its buffer.
void EncodeSettingsBlockSm4A(const SettingsBlockSm4A& values, MutableBytes buffer);
void EncodeSettingsBlockSm4B(const SettingsBlockSm4B& values, MutableBytes buffer);

namespace sm4 {

// Module modem speeds by list position: 04.00 offers the first seven, 04.01 and 04.02 all eight.
inline constexpr std::array<std::uint32_t, 8> kModemSpeedTable{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr int kDefaultModemSpeedPosition = 3;  // 9600
// The speed list of a version index (0..2); empty for another index.
SpeedTable ModemSpeedTable(int versionIndex);

}  // namespace sm4

}  // namespace qor::settings
