/*
 * Tests the Qor4Sm codec and its two layouts: Sm4A for the first version and Sm4B for the other
 * two, with the same rows up to offset 449. ExpectedCommon spells out the values the golden
 * builder writes into that shared part. Each layout test adds its own fields, decodes its golden
 * block and encodes it back after ApplyIdentity over a stale 0xCC buffer. Further tests cut
 * over-long texts to each layout's field widths and compare the modem speed tables the two layout
 * rows carry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/ProgramProfile.h"
#include "settings/sm/Qor4SmBlocks.h"
#include "settings/SettingsCodec.h"
#include "settings/sm/SmEncodings.h"
#include "tests/settings/LayoutChecks.h"
#include "tests/settings/Sm34GoldenBlocks.h"

namespace qor::settings {
namespace {

// The row of the program's version at a position of its list.
const FirmwareVersion& At(int position) { return Profile(ProgramId::Qor4Sm).versions[static_cast<std::size_t>(position)]; }

using ByteVec = std::vector<std::uint8_t>;

using test::ExpectSoundTable;

IpAddressWords Ip(int a, int b, int c, int d) {
    return {static_cast<std::uint16_t>(a * 256 + b), static_cast<std::uint16_t>(c * 256 + d)};
}

// The shared part Sm34GoldenBlocks.cpp writes, spelled out field by field.
SettingsBlockSm4 ExpectedCommon(std::uint16_t identifier) {
    SettingsBlockSm4 c;
    c.memoryIdentifier = identifier;
    c.macWordA = 0;
    c.macWordB = 0x78;
    // Serial number 1 goes with the serial text "00001" that the tests pass to ApplyIdentity,
    // whose identity must equal the decoded one.
    c.serialNumber = 1;
    c.moduleAddress = Ip(192, 168, 0, 200);
    c.networkMask = Ip(255, 255, 255, 0);
    c.gateway = Ip(192, 168, 0, 1);
    c.smtpAddress = Ip(10, 0, 0, 1);
    c.smtpServer = "smtp.example.pl";
    c.dns = Ip(8, 8, 4, 4);
    c.hostName = "qor";
    c.userName = "8264";
    c.userPassword = "8264";
    c.adminName = "admin";
    c.adminPassword = "vokqu";
    c.modemInitString = "ATE0";
    c.rings = 2;
    c.modemMode = 0x12;
    c.onlineMask = 0x0FFF;
    c.onlineCycle = 200;
    c.tcpPort = 1034;
    c.scheduleMode = 2;
    c.meterFlags = {0x31, 0x00, 0x13, 0x20};
    c.readingHours = {6, 255, 23, 24};
    c.sender = "qor@example.pl";
    c.recipients = {"a@x.pl", "b@x.pl", "c@x.pl", "d@x.pl"};
    c.timeServer = Ip(194, 146, 251, 100);
    return c;
}

TEST(SettingsBlockSm4Test, TablesCoverTheirBlocksAndMatchTheVersionList) {
    const auto& tableA = *Qor4SmTable(LayoutId::Sm4A);
    const auto& tableB = *Qor4SmTable(LayoutId::Sm4B);
    ExpectSoundTable(tableA);
    ExpectSoundTable(tableB);

    const auto& versions = Profile(ProgramId::Qor4Sm).versions;
    // Exactly three versions are expected, so a version added to the list without a matching check
    // here fails at once.
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_EQ(versions[0].layout, LayoutId::Sm4A);
    EXPECT_EQ(versions[0].length, tableA.length);
    EXPECT_EQ(versions[0].checkByteOffset(), tableA.rows.back().offset);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(versions[i].layout, LayoutId::Sm4B);
        EXPECT_EQ(versions[i].length, tableB.length);
        EXPECT_EQ(versions[i].checkByteOffset(), tableB.rows.back().offset);
    }
    // Both layouts start with the same rows up to the shared part's end at 449.
    std::size_t shared = 0;
    // Walks both tables in step while table A's offset is below 449. Name, offset and width must
    // agree, and ASSERT_LT stops before indexing past the end of table B's rows.
    while (shared < tableA.rows.size() && tableA.rows[shared].offset < 449) {
        ASSERT_LT(shared, tableB.rows.size());
        EXPECT_EQ(tableA.rows[shared].name, tableB.rows[shared].name);
        EXPECT_EQ(tableA.rows[shared].offset, tableB.rows[shared].offset);
        EXPECT_EQ(tableA.rows[shared].width, tableB.rows[shared].width);
        ++shared;
    }
    // Both tables must then start a row exactly at 449, so the shared part ends on a row boundary
    // in each.
    EXPECT_EQ(tableA.rows[shared].offset, 449u);
    EXPECT_EQ(tableB.rows[shared].offset, 449u);
}

TEST(SettingsBlockSm4ATest, GoldenBlockDecodesToKnownValuesAndEncodesBack) {
    const ByteVec golden = test::GoldenSm4ABlock();
    // In Sm4A each meter number text carries its prefix, as in "403 0000001", while the Sm4B test
    // keeps prefixes in meterPrefixes.
    const SettingsBlockSm4 d = *DecodeQor4SmBlock(At(0), golden);
    SettingsBlockSm4 expected = ExpectedCommon(0x0400);
    expected.modemSpeed = 57600;
    expected.installationPlace = "Łódź, ul. Żółta 5";
    expected.meterNumbers = {"403 0000001", "403 1234567", "", ""};
    expected.meterTypes = {0, 0, 0, 0};
    expected.smtpAuthentication = 1;
    expected.smtpAccount = "konto";
    expected.smtpPassword = "sekret";
    expected.simPin = "9517";
    EXPECT_EQ(d, expected);
    EXPECT_EQ(ReadModuleIdentity(LayoutId::Sm4A, golden), d.identity());

    // ApplyIdentity, then the codec; nothing is cleared: the buffer behind the layout keeps its
    // bytes, and the block still passes a file's check byte test.
    ByteVec buffer(800, 0xCC);
    EXPECT_EQ(ApplyIdentity(At(0), "00001", buffer).identity, d.identity());
    EncodeQor4SmBlock(At(0), d, buffer);
    // Sm4A is 643 bytes long. Byte 643 and the buffer's last byte, 799, keep their 0xCC, which
    // shows that neither step clears anything.
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 643), golden);
    EXPECT_EQ(buffer[643], 0xCC);
    EXPECT_EQ(buffer[799], 0xCC);
    // The sealed block, with the identity words ApplyIdentity wrote, passes the 643-byte check
    // byte test a file load would apply.
    EXPECT_TRUE(CheckByteMatches(buffer, 643));
}

TEST(SettingsBlockSm4BTest, GoldenBlockDecodesToKnownValuesAndEncodesBack) {
    const ByteVec golden = test::GoldenSm4BBlock(0x0401);
    // Position 1 is version 04.01, the first Sm4B version, whose block is 655 bytes long.
    const SettingsBlockSm4 d = *DecodeQor4SmBlock(At(1), golden);
    SettingsBlockSm4 expected = ExpectedCommon(0x0401);
    expected.modemSpeed = 115200;
    expected.installationPlace = "Łódź, ul. Żółta 5";
    expected.meterPrefixes = {"425", "", "303", "125"};
    expected.meterNumbers = {"0000001", "0000000", "1234567", "7654321"};
    expected.meterTypes = {1, 0, 2, 4};
    expected.smtpAuthentication = 2;
    expected.smtpAccount = "konto";
    // The 29 characters fill Sm4B's 30-byte password field, leaving its last byte for the NUL.
    expected.smtpPassword = "abcdefghijklmnopqrstuvwxyz012";
    expected.simPin = "9517";
    EXPECT_EQ(d, expected);
    EXPECT_EQ(ReadModuleIdentity(LayoutId::Sm4B, golden), d.identity());

    ByteVec buffer(800, 0xCC);
    EXPECT_EQ(ApplyIdentity(At(1), "00001", buffer).identity, d.identity());
    EncodeQor4SmBlock(At(1), d, buffer);
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 655), golden);
    EXPECT_EQ(buffer[655], 0xCC);

    const auto& profile = Profile(ProgramId::Qor4Sm);
    // The text "04.01" selects index 1, while "04.02" matches no row and is refused even though
    // the bytes are the same.
    const auto front = DecodeFrontFromModule(profile, "QOR v04.01", buffer);
    EXPECT_EQ(front.result, DecodeResult::drAccepted);
    EXPECT_EQ(front.versionIndex, 1);
    EXPECT_EQ(DecodeFrontFromModule(profile, "QOR v04.02", buffer).result, DecodeResult::drUnsupportedVersion);
}

TEST(SettingsBlockSm4Test, LayoutsDifferFromOffset449AndCutTheirTexts) {
    // The same values in both layouts: the shared part gives the same bytes, the rest does not.
    const ByteVec a = test::GoldenSm4ABlock();
    // B is built with A's identifier 0x0400, so the first 449 bytes, identifier included, can
    // match byte for byte.
    const ByteVec b = test::GoldenSm4BBlock(0x0400);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 449, b.begin()));

    SettingsBlockSm4 values = *DecodeQor4SmBlock(At(1), b);
    values.smtpPassword = std::string(35, 'p');  // char[30]
    values.meterPrefixes[0] = "4250";            // char[4]
    values.modemInitString = std::string(60, 'A');  // char[50]
    ByteVec buffer(800, 0);
    // Each text keeps one character less than its field width. So 35 p's become 29, "4250" becomes
    // "425" and 60 A's become 49.
    EncodeQor4SmBlock(At(1), values, buffer);
    const auto d = *DecodeQor4SmBlock(At(1), buffer);
    EXPECT_EQ(d.smtpPassword, std::string(29, 'p'));
    EXPECT_EQ(d.meterPrefixes[0], "425");
    EXPECT_EQ(d.modemInitString, std::string(49, 'A'));
    EXPECT_EQ(buffer[177], 0);
    // The check byte is sealed over Sm4B's 655 bytes even though no identity was applied.
    EXPECT_TRUE(CheckByteMatches(buffer, 655));

    SettingsBlockSm4 valuesA = *DecodeQor4SmBlock(At(0), a);
    valuesA.smtpPassword = std::string(25, 'p');  // char[20]
    valuesA.meterNumbers[3] = "403 12345678901";  // char[14]
    // The buffer still holds the Sm4B encoding. Encoding and decoding it with Sm4A shows the
    // narrower widths: 20 keeps 19 p's, and 14 cuts the 15-character meter number to 13.
    EncodeQor4SmBlock(At(0), valuesA, buffer);
    const auto dA = *DecodeQor4SmBlock(At(0), buffer);
    EXPECT_EQ(dA.smtpPassword, std::string(19, 'p'));
    EXPECT_EQ(dA.meterNumbers[3], "403 123456789");
}

TEST(Sm4ModemSpeedTest, LayoutsOfferTheirSpeeds) {
    using namespace sm4;
    // Each layout row carries its own speed table: Sm4A has seven speeds up to 57600 and no
    // 115200, while Sm4B has 115200 at position 7 and no 300.
    const SpeedTable a = Layout(LayoutId::Sm4A).modemSpeeds;
    const SpeedTable b = Layout(LayoutId::Sm4B).modemSpeeds;
    EXPECT_EQ(a.size(), 7u);
    EXPECT_EQ(a.back(), 57600u);
    EXPECT_FALSE(SpeedPosition(a, 115200));
    EXPECT_EQ(SpeedPosition(b, 115200), 7);
    EXPECT_FALSE(SpeedPosition(b, 300));
    EXPECT_EQ(SpeedAt(b, kDefaultModemSpeedPosition), 9600u);
    // Versions 1 and 2 point to the very same layout row object, not to two equal copies.
    EXPECT_EQ(&At(1).layoutRow(), &At(2).layoutRow());
}

}  // namespace
}  // namespace qor::settings
