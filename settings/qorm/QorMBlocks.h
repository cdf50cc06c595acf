#pragma once
// Settings blocks of the Qor-m module: SettingsBlockM12 (firmware 02.12, 800 bytes),
// SettingsBlockM11 (02.11, 798 bytes: the M12 fields without the SMTP port, everything after the
// SMTP address two bytes lower) and SettingsBlockM10 (02.10, 810 bytes). Bytes -> plain struct ->
// bytes through one field table per layout; the structs hold stored values, the window bindings
// turn them into control states.

#include <array>
#include <cstdint>
#include <string>

#include "settings/Encodings.h"
#include "settings/FieldTable.h"
#include "settings/ProgramProfile.h"

namespace qor::settings {

// MeterRecord of the 02.11/02.12 layouts (16 bytes).
struct MeterRecordM12 {
    static constexpr std::uint8_t kFlaggedSeriesBit = 0x80;

    std::uint8_t typeByte = 0;  // bits 0-6 MeterTypeCode, bit 7 set for a flagged meter series
    std::string number;         // up to 11 characters: prefix, separator and number, or the number
    std::uint8_t readType = 0;  // ReadTypeCode
    std::uint16_t speed = 0;    // bit/s by MeterSpeedTable

    std::uint8_t typeCode() const { return typeByte & 0x7F; }
    bool flaggedSeries() const { return (typeByte & kFlaggedSeriesBit) != 0; }
    friend bool operator==(const MeterRecordM12&, const MeterRecordM12&) = default;
};

// MeterRecord of the 02.10 layout (20 bytes).
struct MeterRecordM10 {
    std::uint8_t type = 0;      // MeterTypeCode: position in the 02.10 type list
    std::string number;         // up to 15 characters, the edit's text
    std::uint8_t readType = 0;  // ReadTypeCode
    std::uint16_t speed = 0;    // bit/s, 1200 to 19200
    friend bool operator==(const MeterRecordM10&, const MeterRecordM10&) = default;
};

// Fields of the 02.12 layout. The 02.11 layout stores the same fields except smtpPort, which its
// table neither reads nor writes.
struct SettingsBlockM12 {
    std::uint16_t memoryIdentifier = 0x0212;
    std::string accessPassword;          // 10 characters
    std::uint8_t rings = 1;              // 1..9
    std::uint32_t modemSpeed = 0;        // module's modem, bit/s
    std::uint8_t internetModemType = 0;  // 0 PSTN, 1 GSM
    std::string simPin;                  // 8 characters
    std::string modemInitString;         // 50
    std::string internetInitString;      // 50
    std::string dialUpNumber;            // 20
    std::string dialUpUser;              // 20
    std::string dialUpPassword;          // 20
    IpAddressWords dns1;
    IpAddressWords dns2;
    std::array<MeterRecordM12, 4> meters{};
    std::uint8_t mailMode = 0;  // MailMode
    std::array<std::uint8_t, 4> mailHours{};  // ScheduleHour bytes
    std::uint32_t internetModemSpeed = 0;
    IpAddressWords smtpAddress;
    std::uint16_t smtpPort = 0;  // 02.12 only
    std::string sender;          // 60
    std::string smtpAccount;     // 60; empty (all zero) when authentication is off
    std::string smtpPassword;    // 20; empty when authentication is off
    std::array<std::string, 4> recipients;  // 60 each
    std::string installationPlace;          // 50

    friend bool operator==(const SettingsBlockM12&, const SettingsBlockM12&) = default;
};
using SettingsBlockM11 = SettingsBlockM12;

struct SettingsBlockM10 {
    std::uint16_t memoryIdentifier = 0x0210;
    std::string accessPassword;
    std::uint8_t rings = 1;
    std::uint16_t modemSpeed = 0;
    std::uint8_t internetModemType = 0;
    std::string simPin;
    std::string modemInitString;
    std::string internetInitString;
    std::string dialUpNumber;
    std::string dialUpUser;
    std::string dialUpPassword;
    IpAddressWords dns1;
    IpAddressWords dns2;
    std::array<MeterRecordM10, 4> meters{};
    std::uint8_t mailMode = 0;
    std::array<std::uint8_t, 4> mailHours{};
    std::uint16_t internetModemSpeed = 0;
    IpAddressWords smtpAddress;
    std::string sender;
    std::string smtpAccount;
    std::string smtpPassword;
    std::array<std::string, 4> recipients;
    std::string installationPlace;

    friend bool operator==(const SettingsBlockM10&, const SettingsBlockM10&) = default;
};

const FieldTable<MeterRecordM12>& MeterRecordM12Table();
const FieldTable<MeterRecordM10>& MeterRecordM10Table();
const FieldTable<SettingsBlockM12>& SettingsBlockM12Table();
const FieldTable<SettingsBlockM11>& SettingsBlockM11Table();
const FieldTable<SettingsBlockM10>& SettingsBlockM10Table();

// The table of an 02.12 or 02.11 layout; nullptr for any other layout.
const FieldTable<SettingsBlockM12>* QorMTable(LayoutId layout);

// Nested record codecs used by the block tables.
void ReadValue(Bytes field, MeterRecordM12& record);
void WriteValue(MutableBytes field, const MeterRecordM12& record);
void ReadValue(Bytes field, MeterRecordM10& record);
void WriteValue(MutableBytes field, const MeterRecordM10& record);

// Decode a whole block (at least the layout's length). Callers run the decode front part first.
SettingsBlockM12 DecodeSettingsBlockM12(Bytes block);
SettingsBlockM11 DecodeSettingsBlockM11(Bytes block);
SettingsBlockM10 DecodeSettingsBlockM10(Bytes block);

// EncodeSettings after its prologue: the program's encoder start (zero fill), every field with
// the struct's identifier, the check byte. `buffer` is the program's block buffer.
void EncodeSettingsBlockM12(const ProgramProfile& profile, const SettingsBlockM12& values, MutableBytes buffer);
void EncodeSettingsBlockM11(const ProgramProfile& profile, const SettingsBlockM11& values, MutableBytes buffer);
void EncodeSettingsBlockM10(const ProgramProfile& profile, const SettingsBlockM10& values, MutableBytes buffer);

}  // namespace qor::settings
