/*
 * Tests the Qor3Sm codec, where every version uses the one Sm3 layout with its check byte at
 * offset 654. ExpectedSm3 spells out the values of the golden block from Sm34GoldenBlocks. The
 * round-trip test decodes that block and rebuilds it with PrepareEncodeBuffer, ApplyIdentity and
 * EncodeQor3SmBlock, in that order. It then lets DecodeFrontFromModule pick the version by the
 * module's text. Further tests cut over-long texts to their fields and cover the sm3 helpers for
 * port entries, port ranges, sync modes, speed tables and meter bits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/sm/Qor3SmBlocks.h"
#include "settings/ProgramProfile.h"
#include "settings/SettingsCodec.h"
#include "settings/sm/SmEncodings.h"
#include "tests/settings/Sm34GoldenBlocks.h"

namespace qor::settings {
namespace {

// The row of the program's version at a position of its list.
const FirmwareVersion& At(int position) { return Profile(ProgramId::Qor3Sm).versions[static_cast<std::size_t>(position)]; }

using ByteVec = std::vector<std::uint8_t>;

IpAddressWords Ip(int a, int b, int c, int d) {
    return {static_cast<std::uint16_t>(a * 256 + b), static_cast<std::uint16_t>(c * 256 + d)};
}

// The values Sm34GoldenBlocks.cpp writes into the 03.02 block, spelled out field by field.
SettingsBlockSm3 ExpectedSm3() {
    SettingsBlockSm3 b;
    b.memoryIdentifier = 0x0302;
    b.meterPrefixes = {"125", "", "005", ""};
    b.meterNumbers = {"1234567", "12345678", "0000001", ""};
    b.fileExtensions = {"org", "dat", "ab", "org"};
    b.meterTypes = {2, 8, 7, 0};
    b.readingSpeeds = {9600, 38400, 4800, 4800};
    b.meterFlags = {0x31, 0x02, 0x10, 0};
    b.readingMode = 1;
    // 255 in an hour slot is the value ScheduleHour shows as "brak", as the round-trip test checks
    // for readingHours[1].
    b.readingHours = {6, 255, 23, 0};
    b.mailingMode = 3;
    b.mailingHours = {255, 12, 255, 255};
    b.onlineMask = 0x07FF;
    b.onlineCycle = 1200;
    b.profileReading = 0x05;
    b.modemInitString = "AT&FE0&K0&D3";
    b.rings = 3;
    b.modemSpeed = 115200;
    b.modemMode = 0x12;
    b.transparentMode = 1;
    b.simPin = "9517";
    // These identity values are the ones ApplyIdentity yields for position 2 and the serial text
    // "00258", which the round-trip test compares.
    b.macWordA = 0;
    b.macWordB = 0x78;
    b.serialNumber = 258;
    b.moduleAddress = Ip(192, 168, 0, 200);
    b.networkMask = Ip(255, 255, 255, 0);
    b.gateway = Ip(192, 168, 0, 1);
    b.dnsServer = Ip(8, 8, 8, 8);
    b.hostName = "qor";
    b.userName = "8264";
    b.userPassword = "8264";
    b.adminName = "admin";
    b.adminPassword = "vokqu";
    b.smtpAddress = Ip(10, 0, 0, 1);
    b.smtpPort = 25;
    b.smtpServerName = "smtp.example.pl";
    b.smtpAuthentication = 1;
    b.smtpAccount = "konto";
    b.smtpPassword = "sekret";
    b.sender = "qor@example.pl";
    b.recipients = {"a@x.pl", "b@x.pl", "c@x.pl", "d@x.pl"};
    b.installationPlace = "Łódź, ul. Żółta 5";
    b.tcpPorts = {1034, 1035, 1036, 0};
    // Each entry byte holds two nibbles; 0x12 decodes to TcpPortEntry{1, 2}, as checked for the
    // third port.
    b.tcpPortEntries = {0x01, 0x01, 0x12, 0x12};
    b.timeServer = Ip(194, 146, 251, 100);
    b.syncMode = 1;
    b.meterClock = 1;
    b.readNow = 0x05;
    return b;
}

TEST(SettingsBlockSm3Test, TableCoversTheBlockAndMatchesEveryVersion) {
    // The last row must be the check byte at 654. Every version must agree with the table on
    // length and on check byte offset, so a version row that drifts from the table fails here.
    const auto& table = *Qor3SmTable(LayoutId::Sm3);
    const auto problems = LintFieldTable(table);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(table.rows.back().kind, FieldKind::CheckByte);
    EXPECT_EQ(table.rows.back().offset, 654u);
    for (const auto& v : Profile(ProgramId::Qor3Sm).versions) {
        EXPECT_EQ(v.layout, LayoutId::Sm3);
        EXPECT_EQ(v.length, table.length);
        EXPECT_EQ(v.checkByteOffset(), table.rows.back().offset);
    }
}

TEST(SettingsBlockSm3Test, GoldenBlockDecodesToKnownValuesAndEncodesBack) {
    const ByteVec golden = test::GoldenSm3Block();
    // Position 2 is version 03.02, which the front decoder below confirms by its version text.
    const SettingsBlockSm3 decoded = *DecodeQor3SmBlock(At(2), golden);
    EXPECT_EQ(decoded, ExpectedSm3());
    // ReadModuleIdentity reads the identity straight from the raw bytes by layout, and it must
    // agree with the decoded struct's identity().
    EXPECT_EQ(ReadModuleIdentity(LayoutId::Sm3, golden), decoded.identity());
    EXPECT_EQ(decoded.timeServer.ToText(), "194.146.251.100");
    EXPECT_EQ(ScheduleHour::ToText(decoded.readingHours[1]), "brak");
    EXPECT_EQ(sm3::TcpPortEntry::FromByte(decoded.tcpPortEntries[2]), (sm3::TcpPortEntry{1, 2}));

    // The whole encoder: the program clears the first 800 bytes of its buffer, ApplyIdentity
    // writes the identity from the version and the serial text, the codec the other fields.
    const auto& profile = Profile(ProgramId::Qor3Sm);
    // The buffer holds 1024 bytes of 0xCC. PrepareEncodeBuffer must zero the first 800, which the
    // loop below checks from 655 up, and must leave byte 800 as it was.
    ByteVec buffer(1024, 0xCC);
    PrepareEncodeBuffer(profile, profile.Version(2), buffer);
    EXPECT_EQ(ApplyIdentity(At(2), "00258", buffer).identity, decoded.identity());
    // The encoder runs after ApplyIdentity. Its result matches the golden block byte for byte,
    // check byte included, so the identity words are covered by the sealed block.
    EncodeQor3SmBlock(At(2), decoded, buffer);
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 655), golden);
    for (std::size_t i = 655; i < 800; ++i) ASSERT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(buffer[800], 0xCC);
    // The front decoder matches by the module's version text. "03.02" is accepted at index 2,
    // while "03.03" is in no row and is refused even though the bytes are the same.
    const auto front = DecodeFrontFromModule(profile, "QOR v03.02", buffer);
    EXPECT_EQ(front.result, DecodeResult::drAccepted);
    EXPECT_EQ(front.versionIndex, 2);
    EXPECT_EQ(DecodeFrontFromModule(profile, "QOR v03.03", buffer).result,
              DecodeResult::drUnsupportedVersion);
}

TEST(SettingsBlockSm3Test, TextsAreCutToTheirFieldsAndIdentityIsLeftToApplyIdentity) {
    SettingsBlockSm3 b = ExpectedSm3();
    b.macWordA = 0x1A2B;                             // as a module sent it: never written back
    b.fileExtensions[1] = "abcdefg";                 // char[6]: five characters stay
    b.installationPlace = std::string(45, 'x');      // char[41]: forty
    b.meterPrefixes[0] = "1255";                     // char[4]: three
    // The buffer is zeroed and ApplyIdentity is skipped, so the identity decodes as empty; this
    // shows the encoder did not write the macWordA value 0x1A2B.
    ByteVec buffer(800, 0);
    EncodeQor3SmBlock(At(2), b, buffer);
    const auto d = *DecodeQor3SmBlock(At(2), buffer);
    EXPECT_EQ(d.fileExtensions[1], "abcde");
    EXPECT_EQ(d.installationPlace, std::string(40, 'x'));
    EXPECT_EQ(d.meterPrefixes[0], "125");
    EXPECT_EQ(buffer[69], 0);  // the extension's NUL
    EXPECT_EQ(d.identity(), ModuleIdentity{});
    // The check byte is still sealed over all 655 bytes, even with the identity words left at
    // zero.
    EXPECT_TRUE(CheckByteMatches(buffer, 655));
}

TEST(Sm3PortAndSyncTest, PortEntriesRangesAndSyncModes) {
    using namespace sm3;
    // Port 3 transparent with priority "wysoki" is 0x12; each nibble comes back on its own.
    EXPECT_EQ((TcpPortEntry{1, 2}).ToByte(), 0x12);
    EXPECT_EQ((TcpPortEntry{0, 1}).ToByte(), 0x01);
    EXPECT_EQ(TcpPortEntry::FromByte(0x10), (TcpPortEntry{1, 0}));
    const std::uint8_t defaults[] = {0x01, 0x01, 0x12, 0x12};
    // The default entries must encode as 01 01 12 12, the same bytes ExpectedSm3 holds in
    // tcpPortEntries.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(kDefaultTcpPortEntries[i].ToByte(), defaults[i]) << i;
    // The first default port is the lowest port StoredTcpPort keeps, 1034.
    EXPECT_EQ(kDefaultTcpPorts.front(), kFirstTcpPort);

    const struct {
        long value;
        std::uint16_t stored;
    } ports[] = {{1033, 0}, {1034, 1034}, {1499, 1499}, {1500, 0}, {0, 0}, {-1, 0}, {66570, 0}};
    for (const auto& p : ports) EXPECT_EQ(StoredTcpPort(p.value), p.stored) << p.value;

    EXPECT_EQ(SyncModeFromCode(0), SyncMode::Inactive);
    EXPECT_EQ(SyncModeFromCode(2), SyncMode::TimeServer);
    // Codes 0 to 2 are sync modes; 3 names none and yields an empty result.
    EXPECT_FALSE(SyncModeFromCode(3));
    EXPECT_EQ(kSyncModes[static_cast<int>(SyncMode::MeterClock)], "zegar licznika");
    // SpeedPosition gives the index in the table, 2 for 19200, and no position for a speed the
    // table lacks, such as 2400.
    EXPECT_EQ(SpeedPosition(kReadingSpeedTable, 19200), 2);
    EXPECT_FALSE(SpeedPosition(kReadingSpeedTable, 2400));
    EXPECT_EQ(SpeedAt(kModemSpeedTable, kDefaultModemSpeedPosition), 9600u);
    // MeterBit counts meters from 1, so meters 1 and 3 give 0x05, the value readNow and
    // profileReading hold in ExpectedSm3.
    EXPECT_EQ(MeterBit(1) | MeterBit(3), 0x05);
}

}  // namespace
}  // namespace qor::settings
