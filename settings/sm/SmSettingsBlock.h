#pragma once
// The fields the Qor-sm, Qor2-sm and Qor4-sm blocks hold under the same names, as one struct: each
// program's layouts fill the members their field tables name (offsets and widths are the layout's),
// and the window bindings move them by the same rows (configurator/sm/SmBinding.h). A member a
// layout lacks stays at its default.

#include <array>
#include <cstdint>
#include <string>

#include "settings/Encodings.h"
#include "settings/sm/SmEncodings.h"

namespace qor::settings {

struct SmSettingsBlock {
    // Identity as stored; decoded only. The encoder leaves it to ApplyIdentity.
    std::uint16_t memoryIdentifier = 0;
    std::uint16_t macWordA = 0;
    std::uint16_t macWordB = 0;
    std::uint16_t serialNumber = 0;

    IpAddressWords moduleAddress;
    IpAddressWords networkMask;
    IpAddressWords gateway;  // SmA, SmB and Sm2A also store whether it is set (both words non-zero)
    IpAddressWords smtpAddress;
    std::string smtpServer;  // char[40]
    IpAddressWords dns;
    std::string hostName;         // char[20]
    std::string userName;         // char[10]
    std::string userPassword;     // char[10]
    std::string adminName;        // char[10]
    std::string adminPassword;    // char[10]
    std::string modemInitString;  // char[50]; SmA char[30]
    std::uint8_t rings = 0;
    std::uint8_t modemMode = 0;     // ModemModeByte (its flag by layout)
    std::uint16_t onlineMask = 0;   // OnlineMask
    std::uint16_t onlineCycle = 0;  // OnlineCycle, seconds x 20
    std::uint16_t tcpPort = 0;
    std::uint8_t scheduleMode = 0;               // ScheduleMode of fcbTrybOdczytu
    std::array<std::uint8_t, 4> meterFlags{};    // MeterFlags
    std::array<std::uint8_t, 4> readingHours{};  // ScheduleHour bytes
    std::uint8_t mailMode = 0;                   // MailMode, SmC only
    std::array<std::uint8_t, 4> mailHours{};     // ScheduleHour bytes, SmC only
    std::string sender;                          // char[50]
    std::array<std::string, 4> recipients;       // char[50] each
    IpAddressWords timeServer;
    std::uint32_t modemSpeed = 0;              // bit/s: 16 bits stored but in Sm4B
    std::string installationPlace;             // char[50]
    std::array<std::string, 4> meterPrefixes;  // Sm4B char[4]: three digits, empty when none
    // char[14]: the whole number with its prefix; Sm4B char[10]: the number behind the prefix.
    std::array<std::string, 4> meterNumbers;
    std::array<std::uint8_t, 4> meterTypes{};  // MeterTypeCode, by the version's list
    std::uint8_t smtpAuthentication = 0;       // non-zero: required
    std::string smtpAccount;                   // char[50]
    std::string smtpPassword;                  // char[20]; Sm4B char[30]
    std::string simPin;                        // char[10]; not in SmA and Sm2A

    ModuleIdentity identity() const { return {memoryIdentifier, macWordA, macWordB, serialNumber}; }
    friend bool operator==(const SmSettingsBlock&, const SmSettingsBlock&) = default;
};

}  // namespace qor::settings
