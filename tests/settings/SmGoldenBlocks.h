#pragma once
// Golden settings blocks of the Qor2-sm and Qor-sm layouts, built byte by byte with BlockWriter
// (GoldenBlocks.h) from one set of known field values (listed in SmGoldenBlocks.cpp) at offsets
// written out by hand per layout. The builder does not use the codec's field tables, so a wrong
// table row shows up as a mismatch.
//
// The identity carries the program's fixed MAC words and the serial number 258, so a block
// decoded, given ApplyIdentity with "00258" and encoded again must give the same bytes. To add a
// layout: give its offsets in SmGoldenBlocks.cpp and the expected struct in the test.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "settings/Encodings.h"

namespace qor::settings::test {

inline constexpr std::uint16_t kGoldenSerialNumber = 258;

std::vector<std::uint8_t> GoldenSm2ABlock();  // Qor2-sm 02.01, 636 bytes
std::vector<std::uint8_t> GoldenSm2BBlock(std::uint16_t identifier);  // Qor2-sm 02.02..02.04, 643 bytes
// Qor-sm 1.04h/1.10/1.11 (identifier 4 or 1), 612 bytes; its init string fills the 30-byte field.
std::vector<std::uint8_t> GoldenSmABlock(std::uint8_t identifier);
std::vector<std::uint8_t> GoldenSmBBlock();  // Qor-sm 1.13, 643 bytes
std::vector<std::uint8_t> GoldenSmCBlock(std::uint16_t identifier);  // Qor-sm 1.14/1.15, 648 bytes

// The values the builders write, spelled out as the decoded struct of a Qor2-sm or Qor-sm layout
// (their structs share the field names); the caller adds what only its layout has.
constexpr IpAddressWords Ip(int a, int b, int c, int d) {
    return {static_cast<std::uint16_t>(a * 256 + b), static_cast<std::uint16_t>(c * 256 + d)};
}

template <class Block>
Block ExpectedSmGolden(std::uint16_t identifier, std::uint16_t macWordB, std::uint8_t modemMode, std::string init) {
    Block b;
    b.memoryIdentifier = identifier;
    b.macWordA = 0;
    b.macWordB = macWordB;
    b.serialNumber = kGoldenSerialNumber;
    b.moduleAddress = Ip(192, 168, 0, 200);
    b.networkMask = Ip(255, 255, 255, 0);
    b.gateway = Ip(192, 168, 0, 1);
    b.smtpAddress = Ip(10, 0, 0, 1);
    b.smtpServer = "smtp.example.pl";
    b.dns = Ip(194, 204, 159, 1);
    b.hostName = "qor";
    b.userName = "8264";
    b.userPassword = "8264";
    b.adminName = "admin";
    b.adminPassword = "vokqu";
    b.modemInitString = std::move(init);
    b.rings = 3;
    b.modemMode = modemMode;
    b.onlineMask = 0x0A05;
    b.onlineCycle = 1200;
    b.tcpPort = 1034;
    b.scheduleMode = 1;
    b.meterFlags = {0x31, 0x12, 0x20, 0x00};
    b.readingHours = {6, 255, 23, 0};
    b.sender = "qor@example.pl";
    b.recipients = {"a@x.pl", "b@x.pl", "c@x.pl", "d@x.pl"};
    b.timeServer = Ip(192, 168, 0, 5);
    b.modemSpeed = 9600;
    b.installationPlace = "Łódź, ul. Żółta 5";
    b.meterNumbers = {"12345678", "303.0011374", "", "ABCDEFGHIJKLM"};
    b.meterTypes = {1, 5, 0, 3};
    b.smtpAuthentication = 1;
    b.smtpAccount = "konto";
    b.smtpPassword = "sekret";
    return b;
}

}  // namespace qor::settings::test
