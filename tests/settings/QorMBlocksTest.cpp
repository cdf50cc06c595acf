/*
 * Tests the Qor-m codec for three layouts: 02.12 of 800 bytes, 02.11 of 798 and 02.10 of 810, each
 * ending in a check byte. The golden blocks from GoldenBlocks are written at fixed offsets without
 * the field tables. Decoding them against ExpectedM12 or hand-written values, and encoding back
 * over stale 0xCC buffers, therefore checks the table rows themselves. Further tests compare the
 * 02.11 and 02.12 offsets and cut over-long texts. They also cover the qorm helpers for meter
 * types, prefixes, number lengths, the 02.10 to 02.12 type mapping, flagged series and joining
 * meter numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "settings/qorm/QorMBlocks.h"
#include "settings/qorm/QorMTables.h"
#include "settings/SettingsCodec.h"
#include "tests/settings/LayoutChecks.h"
#include "tests/settings/GoldenBlocks.h"

namespace qor::settings {
namespace {

using ByteVec = std::vector<std::uint8_t>;

using test::ExpectSoundTable;

TEST(QorMFieldTables, EveryLayoutIsCoveredWithoutOverlapAndEndsAtItsCheckByte) {
    ExpectSoundTable(MeterRecordM12Table());
    ExpectSoundTable(MeterRecordM10Table());
    ExpectSoundTable(SettingsBlockM12Table());
    ExpectSoundTable(SettingsBlockM11Table());
    ExpectSoundTable(SettingsBlockM10Table());

    // For each layout the last row must be the check byte, and the length must be exactly one past
    // it: 799 and 800 for 02.12, 797 and 798 for 02.11, 809 and 810 for 02.10.
    const struct {
        std::size_t tableLength;
        std::size_t lastRowOffset;
        std::size_t checkByte;
    } cases[] = {
        {SettingsBlockM12Table().length, SettingsBlockM12Table().rows.back().offset, 799},
        {SettingsBlockM11Table().length, SettingsBlockM11Table().rows.back().offset, 797},
        {SettingsBlockM10Table().length, SettingsBlockM10Table().rows.back().offset, 809},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.lastRowOffset, c.checkByte);
        EXPECT_EQ(c.tableLength, c.checkByte + 1);
    }
    // The tables agree with the programs' version lists.
    const auto& m12 = Profile(ProgramId::QorM0212);
    EXPECT_EQ(m12.versions[0].length, SettingsBlockM12Table().length);
    EXPECT_EQ(m12.versions[1].length, SettingsBlockM11Table().length);
    EXPECT_EQ(m12.versions[2].length, SettingsBlockM10Table().length);
    // The lookup gives the 02.11 table itself and null for M10. The 02.10 block goes through
    // DecodeSettingsBlockM10 and EncodeSettingsBlockM10 in the tests below.
    EXPECT_EQ(QorMTable(LayoutId::M11), &SettingsBlockM11Table());
    EXPECT_EQ(QorMTable(LayoutId::M10), nullptr);
}

// Maps each 02.11 row name to its offset, then walks the 02.12 rows in order. The SMTP port must
// be absent from 02.11, rows up to the SMTP server address keep their offset, and every later row
// sits two bytes lower: the sender is at 361 in 02.12 and at 359 in 02.11.
TEST(QorMFieldTables, Layout0211MovesEverythingAfterTheSmtpAddressDownTwoBytes) {
    std::map<std::string_view, std::size_t> m11;
    for (const auto& row : SettingsBlockM11Table().rows) m11[row.name] = row.offset;
    bool pastSmtpAddress = false;
    for (const auto& row : SettingsBlockM12Table().rows) {
        if (row.name == "SMTP port") {
            EXPECT_FALSE(m11.contains(row.name));
            continue;
        }
        // The ASSERT stops at the first missing row, before the map's operator[] could insert a
        // zero offset for it.
        ASSERT_TRUE(m11.contains(row.name)) << row.name;
        EXPECT_EQ(m11[row.name], pastSmtpAddress ? row.offset - 2 : row.offset) << row.name;
        // The flag is set only after the comparison, so the SMTP server address row itself is
        // compared without the shift.
        if (row.name == "SMTP server address") pastSmtpAddress = true;
    }
}

// Builds the record in its member order: type byte, full number text, read type and speed.
MeterRecordM12 Meter(std::uint8_t type, std::string number, std::uint8_t read, std::uint16_t speed) {
    return {type, std::move(number), read, speed};
}

// The values GoldenBlocks.cpp writes, spelled out field by field.
SettingsBlockM12 ExpectedM12() {
    SettingsBlockM12 b;
    b.memoryIdentifier = 0x0212;
    b.accessPassword = "tajne12";
    b.rings = 3;
    b.modemSpeed = 19200;
    b.internetModemType = 1;
    b.simPin = "1234";
    b.modemInitString = "AT&FE0&K0&D3S0=0";
    b.internetInitString = "ATZE0";
    b.dialUpNumber = "0202122";
    b.dialUpUser = "ppp";
    b.dialUpPassword = "ppp";
    // The golden builder's Ip writes each word low byte first, so the word 194*256+204 sits in the
    // block as the bytes 204, 194.
    b.dns1 = {194 * 256 + 204, 159 * 256 + 1};
    b.dns2 = {194 * 256 + 204, 152 * 256 + 34};
    // 8 | 0x80 is KUR with the series flag. The inactive fourth meter decodes to an empty number
    // and read type 0 but keeps its speed of 4800.
    b.meters = {Meter(8 | 0x80, "015 1234567", 1, 9600), Meter(4, "303.0011374", 2, 4800),
                Meter(10, "12345678", 3, 38400), Meter(0, "", 0, 4800)};
    b.mailMode = 1;
    // Hour 30 stands for no entry of the hour list; WithMailHour3None replaces it with 255 for
    // tests that write the block.
    b.mailHours = {6, 255, 30, 18};
    b.internetModemSpeed = 115200;
    b.smtpAddress = {10 * 256 + 0, 0 * 256 + 1};
    b.smtpPort = 25;
    b.sender = "qor@example.pl";
    b.smtpAccount = "konto";
    b.smtpPassword = "sekret";
    b.recipients = {"a@x.pl", "b@x.pl", "c@x.pl", "d@x.pl"};
    b.installationPlace = "Łódź, ul. Żółta 5";
    return b;
}

TEST(SettingsBlockM12Test, GoldenBlockDecodesToKnownValuesAndEncodesBack) {
    const ByteVec golden = test::GoldenM12Block();
    const SettingsBlockM12 decoded = DecodeSettingsBlockM12(golden);
    EXPECT_EQ(decoded, ExpectedM12());
    // typeCode() drops the 0x80 bit from the stored 0x88, leaving 8, and flaggedSeries() reports
    // that bit.
    EXPECT_EQ(decoded.meters[0].typeCode(), 8);
    EXPECT_TRUE(decoded.meters[0].flaggedSeries());
    // ToText pads each octet to three digits, so 1 prints as 001.
    EXPECT_EQ(decoded.dns1.ToText(), "194.204.159.001");
    EXPECT_EQ(ScheduleHour::ToText(decoded.mailHours[2]), "30");  // no hour, but not the "brak" stored

    ByteVec buffer(1024, 0xCC);  // stale bytes: reserved ones must come out zero
    EncodeSettingsBlockM12(Profile(ProgramId::QorM0212), decoded, buffer);
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 800), golden);
    EXPECT_EQ(buffer[800], 0xCC);  // only the layout's length is cleared
}

TEST(SettingsBlockM11Test, GoldenBlockRoundTripsWithoutSmtpPort) {
    const ByteVec golden = test::GoldenM11Block();
    SettingsBlockM11 expected = ExpectedM12();
    expected.memoryIdentifier = 0x0211;
    expected.smtpPort = 0;  // no such field in 02.11
    const SettingsBlockM11 decoded = DecodeSettingsBlockM11(golden);
    EXPECT_EQ(decoded, expected);

    // A block read from an 02.11 module and written back unchanged gives the same bytes, meter
    // number prefixes and series flags included; a port held by the struct is not written.
    SettingsBlockM11 again = decoded;
    // The port of 2525 must not reach the bytes. In 02.11, offset 359, where 02.12 keeps its port,
    // is where the sender starts.
    again.smtpPort = 2525;
    ByteVec buffer(1024, 0xCC);
    // The QorM0212 profile is used here too, since 02.11 is the second version in its list.
    EncodeSettingsBlockM11(Profile(ProgramId::QorM0212), again, buffer);
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 798), golden);
    EXPECT_EQ(buffer[798], 0xCC);
}

TEST(SettingsBlockM10Test, GoldenBlockDecodesToKnownValuesAndEncodesBack) {
    const ByteVec golden = test::GoldenM10Block();
    const SettingsBlockM10 d = DecodeSettingsBlockM10(golden);
    EXPECT_EQ(d.memoryIdentifier, 0x0210);
    EXPECT_EQ(d.accessPassword, "tajne12");
    EXPECT_EQ(d.rings, 3);
    EXPECT_EQ(d.modemSpeed, 19200);
    EXPECT_EQ(d.internetModemType, 1);
    EXPECT_EQ(d.simPin, "1234");
    EXPECT_EQ(d.modemInitString, "AT&FE0&K0&D3S0=0");
    EXPECT_EQ(d.internetInitString, "ATZE0");
    EXPECT_EQ(d.dialUpNumber, "0202122");
    EXPECT_EQ(d.dialUpUser, "ppp");
    EXPECT_EQ(d.dialUpPassword, "ppp");
    EXPECT_EQ(d.dns1.ToText(), "194.204.159.001");
    EXPECT_EQ(d.dns2.ToText(), "194.204.152.034");
    // 02.10 codes its meter types by its own list, where KUR is 6 rather than the 8 it has in
    // 02.12.
    EXPECT_EQ(d.meters[0], (MeterRecordM10{6, "123456789012345", 1, 9600}));
    EXPECT_EQ(d.meters[1], (MeterRecordM10{8, "0011374", 0, 4800}));
    // Code 0 in the 02.10 list is DOV, the first name of the order given below, so this record
    // keeps its own number, read type and speed.
    EXPECT_EQ(d.meters[2], (MeterRecordM10{0, "1", 2, 19200}));
    EXPECT_EQ(d.meters[3], (MeterRecordM10{11, "87654321", 3, 1200}));
    EXPECT_EQ(d.mailMode, 1);
    EXPECT_EQ(d.mailHours, (std::array<std::uint8_t, 4>{6, 255, 30, 18}));
    EXPECT_EQ(d.internetModemSpeed, 57600);
    EXPECT_EQ(d.smtpAddress.ToText(), "010.000.000.001");
    EXPECT_EQ(d.sender, "qor@example.pl");
    EXPECT_EQ(d.smtpAccount, "konto");
    EXPECT_EQ(d.smtpPassword, "sekret");
    EXPECT_EQ(d.recipients[3], "d@x.pl");
    EXPECT_EQ(d.installationPlace, "Łódź, ul. Żółta 5");

    ByteVec buffer(1024, 0xCC);
    EncodeSettingsBlockM10(Profile(ProgramId::QorM0210), d, buffer);
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 810), golden);
    EXPECT_EQ(buffer[810], 0xCC);
}

TEST(QorMEncoding, TextsAreCutToTheirFieldsAndCheckByteCoversTheLayout) {
    SettingsBlockM12 b = ExpectedM12();
    b.dialUpNumber = std::string(30, '7');                      // field holds 20
    b.meters[1].number = "303.00113741";                        // 12 characters, field holds 11
    b.smtpAccount.clear();                                      // authentication off: all zero
    b.smtpPassword.clear();
    ByteVec buffer(1024, 0);
    EncodeSettingsBlockM12(Profile(ProgramId::QorM0212), b, buffer);
    // The field at 211 runs up to the user field at 232, 21 bytes in all, so 20 characters fit
    // with the NUL at 231.
    EXPECT_EQ(std::string(buffer.begin() + 211, buffer.begin() + 231), std::string(20, '7'));
    EXPECT_EQ(buffer[231], 0);
    const auto d = DecodeSettingsBlockM12(buffer);
    EXPECT_EQ(d.dialUpNumber, std::string(20, '7'));
    EXPECT_EQ(d.meters[1].number, "303.0011374");
    // 422 is the account (sender at 361 + 61) and 504 the first recipient (361 + 143), so the loop
    // spans both cleared texts at their full widths.
    for (std::size_t i = 422; i < 504; ++i) ASSERT_EQ(buffer[i], 0) << i;
    // Even over a zero buffer the 800-byte check byte is sealed, and the text "02.12" then gives
    // version index 0.
    EXPECT_TRUE(CheckByteMatches(buffer, 800));
    EXPECT_EQ(DecodeFrontFromModule(Profile(ProgramId::QorM0212), "Qor-m v02.12", buffer).versionIndex, 0);
}

TEST(QorMTablesTest, MeterTypePrefixesAndLengths) {
    using namespace qorm;
    EXPECT_EQ(kMeterTypesM12.size(), 13u);
    EXPECT_EQ(kMeterTypesM12[8], "KUR");
    EXPECT_EQ(kMeterTypesM10[6], "KUR");
    // MeterPrefixes looks prefixes up by type name. KUR has 11, from "005" to "015", the prefix of
    // the golden meter 1, while BAQ and the inactive entry have none.
    const auto kur = MeterPrefixes("KUR");
    ASSERT_EQ(kur.size(), 11u);
    EXPECT_EQ(kur.front(), "005");
    EXPECT_EQ(kur.back(), "015");
    const auto dov = MeterPrefixes("DOV");
    EXPECT_EQ(dov.size(), 13u);
    EXPECT_EQ(dov[10], "113");
    EXPECT_EQ(dov.back(), "125");
    EXPECT_EQ(MeterPrefixes("HIX").back(), "213");
    EXPECT_TRUE(MeterPrefixes("BAQ").empty());
    EXPECT_TRUE(MeterPrefixes("nieaktywny").empty());
    // The number of digits after the prefix depends on the type code. Codes 1 and 9 give 7 and
    // code 10, BAQ in the golden block, gives 8, matching its "12345678", while the inactive code
    // 0 gives 0.
    EXPECT_EQ(MeterNumberLength(1), 7);
    EXPECT_EQ(MeterNumberLength(9), 7);
    EXPECT_EQ(MeterNumberLength(10), 8);
    EXPECT_EQ(MeterNumberLength(0), 0);
    EXPECT_EQ(ReadTypesFor(11)[1], "standardowy");
    EXPECT_EQ(ReadTypesFor(8)[1], "odczyt pełny z profilem mocy");
    // 57600 is a modem speed at position 6 of the 02.12 table but not a meter speed, and the 02.10
    // modem table has no 38400.
    EXPECT_FALSE(SpeedPosition(kMeterSpeedTableM12, 57600));
    EXPECT_EQ(SpeedPosition(kModemSpeedTableM12, 57600), 6);
    EXPECT_FALSE(SpeedPosition(kModemSpeedTableM10, 38400));
    // The default meter speed is 4800, the speed the inactive golden meter keeps.
    EXPECT_EQ(SpeedAt(kMeterSpeedTableM12, kDefaultMeterSpeedPosition), 4800u);
}

TEST(QorMTablesTest, MeterTypesOf0210BlocksMapByNameOnto0212List) {
    // 02.10 order: DOV HIX HEDRO JEDRO GYW xUQ KUR BAQ PT9-R GN4-R YOSK ZUFE.
    const int expected[] = {1, 2, 4, 5, 6, 9, 8, 10, 7, 3, 11, 12};
    for (int code = 0; code < 12; ++code) {
        const auto mapped = qorm::MeterTypeCodeM12FromM10(code);
        ASSERT_TRUE(mapped) << code;
        EXPECT_EQ(*mapped, expected[code]) << qorm::kMeterTypesM10[static_cast<std::size_t>(code)];
    }
    // 12 and 255 name no 02.10 type and map to nothing.
    EXPECT_FALSE(qorm::MeterTypeCodeM12FromM10(12));
    EXPECT_FALSE(qorm::MeterTypeCodeM12FromM10(255));
}

TEST(QorMTablesTest, FlaggedMeterSeries) {
    const struct {
        const char* type;
        const char* prefix;
        const char* number;
        bool flagged;
    } cases[] = {
        {"KUR", "015", "1234567", true},    {"KUR", "005", "0000001", true},  {"KUR", "010", "1234567", false},
        {"KUR", "015", "123456", false},    {"DOV", "125", "0000001", true},  {"HIX", "225", "0000001", true},
        {"HEDRO", "325", "0000001", true},  {"HEDRO", "303", "0011324", true}, {"HEDRO", "303", "0011373", true},
        {"HEDRO", "303", "0011330", true},  {"HEDRO", "303", "0011374", false}, {"HEDRO", "303", "0011323", false},
        {"JEDRO", "625", "0000001", true},  {"GYW", "403", "0001109", true},  {"GYW", "403", "0001108", false},
        {"GYW", "425", "0000001", true},    {"PT9", "002", "0000001", false}, {"KUR", "15", "1234567", false},
    };
    // The flag depends on type, prefix and number together. HEDRO 303 is flagged for 0011324,
    // 0011330 and 0011373 but not for 0011323 or 0011374. That last number belongs to the golden
    // meter 2, which is why its type byte lacks 0x80. A six-digit number or the two-digit prefix
    // "15" clears KUR's flag.
    for (const auto& c : cases)
        EXPECT_EQ(qorm::IsFlaggedMeterSeries(c.type, c.prefix, c.number), c.flagged)
            << c.type << " " << c.prefix << " " << c.number;
}

TEST(QorMTablesTest, MeterNumberTextJoinsAndSplits) {
    using namespace qorm;
    // A flagged number is joined with a space and any other with a dot, as the golden meters 1 and
    // 2 store them. No prefix gives the bare number, type 0 gives an empty text, and for type 1 a
    // nine-digit number is cut to seven.
    EXPECT_EQ(JoinMeterNumber(8, "015", "1234567", true), "015 1234567");
    EXPECT_EQ(JoinMeterNumber(4, "303", "0011374", false), "303.0011374");
    EXPECT_EQ(JoinMeterNumber(11, "", "12345678", false), "12345678");
    EXPECT_EQ(JoinMeterNumber(0, "103", "1234567", false), "");
    EXPECT_EQ(JoinMeterNumber(1, "103", "123456789", false), "103.1234567");
    const auto parts = SplitMeterNumber("015 1234567");
    EXPECT_EQ(parts.prefix, "015");
    EXPECT_EQ(parts.number, "1234567");
    // A text too short to hold both a prefix and a number gives an empty number part.
    EXPECT_EQ(SplitMeterNumber("99").number, "");
}

}  // namespace
}  // namespace qor::settings
