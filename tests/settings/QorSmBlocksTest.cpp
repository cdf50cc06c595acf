/*
 * Tests the Qor-sm settings codec against golden blocks that are written byte by byte, using the
 * program's version list through At, so every case depends on that list's order. Each version must
 * have a field table that fits its layout. Each golden block must decode to known values. After
 * ApplyIdentity has written the identity into a buffer pre-filled with 0xCC, the block must encode
 * back to the same bytes and leave the byte past the layout untouched. Other cases cover the
 * gateway-present byte, cutting the init string to a layout's field, refusing other programs'
 * versions and short blocks, and the per-version lists and limits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "settings/sm/QorSmBlocks.h"
#include "tests/settings/LayoutChecks.h"
#include "tests/settings/SmGoldenBlocks.h"

namespace qor::settings {
namespace {

// The row of the program's version at a position of its list.
const FirmwareVersion& At(int position) { return Profile(ProgramId::QorSm).versions[static_cast<std::size_t>(position)]; }

using ByteVec = std::vector<std::uint8_t>;
using test::ExpectedSmGolden;

// Every version in the profile is checked against its own layout's table. Sm2B belongs to another
// program, so the Qor-sm lookup must give null rather than fall back to some other table.
TEST(QorSmFieldTables, ThreeLayoutsAreCoveredWithoutOverlapAndMatchTheVersionList) {
    const auto& profile = Profile(ProgramId::QorSm);
    for (const auto& version : profile.versions)
        test::ExpectTableFitsVersion(QorSmTable(version.layout), version);
    // A non-null result here would let a Qor-sm encoder write into a layout it has no rows for.
    EXPECT_EQ(QorSmTable(LayoutId::Sm2B), nullptr);
}

// One golden block per layout, with the version position whose identity it carries.
struct GoldenCase {
    const char* name;
    int position;
    std::uint16_t receivedIdentifier;  // FReceivedIdentifier for ApplyIdentity
    std::size_t length;
    std::function<ByteVec()> golden;
    SettingsBlockSm expected;
};

// Starts from the values shared by all golden blocks, then adds the PIN only for layouts that
// store one and the mail schedule only for the one layout that has it.
SettingsBlockSm Expected(std::uint16_t identifier, std::uint16_t macWordB, std::uint8_t modemMode, std::string init,
                         bool pin, bool mail) {
    auto b = ExpectedSmGolden<SettingsBlockSm>(identifier, macWordB, modemMode, std::move(init));
    if (pin) b.simPin = "9517";
    if (mail) {
        b.mailMode = 4;
        // 255 is the stored value of the "brak" hour entry, as HourList's Resync shows in
        // SmEncodingsTest.
        b.mailHours = {255, 12, 255, 7};
    }
    return b;
}

// Positions 0, 2, 3, 4 and 5 are 1.04h, 1.11, 1.13, 1.14 and 1.15; no case uses position 1. Block
// lengths follow the layout: SmA 612, SmB 643, SmC 648. Only 1.14 expects MAC word 0x77 (119),
// matching FixedMacWords for that version; the other cases expect 0x74 (116).
std::vector<GoldenCase> GoldenCases() {
    return {
        {"SmA 1.04h", 0, 4, 612, [] { return test::GoldenSmABlock(4); },
         Expected(4, 0x74, 0x11, "ATE0Q0V1X3W0&D2S0=1&K3+CBST=7", false, false)},
        {"SmA 1.11, identifier 1", 2, 1, 612, [] { return test::GoldenSmABlock(1); },
         Expected(1, 0x74, 0x11, "ATE0Q0V1X3W0&D2S0=1&K3+CBST=7", false, false)},
        {"SmB 1.13", 3, 4, 643, [] { return test::GoldenSmBBlock(); },
         Expected(0x0113, 0x74, 0x06, "ATE0Q0V1X3W0", true, false)},
        {"SmC 1.14", 4, 4, 648, [] { return test::GoldenSmCBlock(0x0114); },
         Expected(0x0114, 0x77, 0x06, "ATE0Q0V1X3W0", true, true)},
        {"SmC 1.15", 5, 4, 648, [] { return test::GoldenSmCBlock(0x0115); },
         Expected(0x0115, 0x74, 0x06, "ATE0Q0V1X3W0", true, true)},
    };
}

TEST(QorSmBlocksTest, GoldenBlockOfEachLayoutDecodesToKnownValuesAndEncodesBack) {
    for (const auto& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        const ByteVec golden = c.golden();
        // The decoder is picked from the version row, so the same bytes could decode differently
        // under another row.
        const auto decodedByVersion = DecodeQorSmBlock(At(c.position), golden);
        ASSERT_TRUE(decodedByVersion);
        const SettingsBlockSm& decoded = *decodedByVersion;
        EXPECT_EQ(decoded, c.expected);

        // Nothing is cleared first: identity from ApplyIdentity, every other byte from the fields.
        ByteVec buffer(800, 0xCC);
        // Serial "00258" must match the serial stored in the golden blocks (0x0102, written as
        // 0x02 0x01). Otherwise the encoded bytes would differ at the serial's place even with
        // correct field tables.
        ASSERT_TRUE(ApplyIdentity(At(c.position), "00258", buffer, c.receivedIdentifier).applied);
        ASSERT_TRUE(EncodeQorSmBlock(At(c.position), decoded, buffer));
        EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(c.length)), golden);
        // The first byte past the layout length, such as 612 for SmA, must still be 0xCC, so the
        // encoder never writes beyond its block.
        EXPECT_EQ(buffer[c.length], 0xCC);
    }
    // The 648-byte 1.15 golden block must also carry a matching check byte.
    EXPECT_TRUE(CheckByteMatches(test::GoldenSmCBlock(0x0115), 648));
}

TEST(QorSmBlocksTest, GatewayPresentByteInSmAAndSmB) {
    const struct {
        IpAddressWords gateway;
        std::uint8_t stored;
    } cases[] = {
        {test::Ip(192, 168, 0, 1), 1},
        {test::Ip(0, 0, 0, 0), 0},
        {test::Ip(10, 0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        ByteVec smA = test::GoldenSmABlock(4);
        // The dereference relies on the golden block decoding, which the previous test asserts.
        SettingsBlockSm a = *DecodeQorSmBlock(At(0), smA);
        a.gateway = c.gateway;
        EncodeQorSmBlock(At(0), a, smA);
        EXPECT_EQ(smA[19], c.stored) << c.gateway.ToText();

        ByteVec smB = test::GoldenSmBBlock();
        SettingsBlockSm b = *DecodeQorSmBlock(At(3), smB);
        b.gateway = c.gateway;
        EncodeQorSmBlock(At(3), b, smB);
        EXPECT_EQ(smB[20], c.stored) << c.gateway.ToText();
    }
}

// Forty characters from an SmC decode are written into SmA and come back as 29. SmC keeps all 40,
// so the cut depends on the target layout, not on the source of the values.
TEST(QorSmBlocksTest, InitStringIsCutToItsLayoutsField) {
    SettingsBlockSm values = *DecodeQorSmBlock(At(5), test::GoldenSmCBlock(0x0115));
    values.modemInitString = std::string(40, 'A');
    ByteVec smA = test::GoldenSmABlock(4);
    EncodeQorSmBlock(At(0), values, smA);
    EXPECT_EQ(DecodeQorSmBlock(At(0), smA)->modemInitString, std::string(29, 'A'));
    ByteVec smC = test::GoldenSmCBlock(0x0115);
    EncodeQorSmBlock(At(5), values, smC);
    EXPECT_EQ(DecodeQorSmBlock(At(5), smC)->modemInitString, std::string(40, 'A'));
    // Writing a longer init string into SmC must keep the check byte in step with the new
    // contents.
    EXPECT_TRUE(CheckByteMatches(smC, 648));
}

TEST(QorSmEncodeTest, AnotherProgramsVersionWritesOrDecodesNothing) {
    const ByteVec golden = test::GoldenSmCBlock(0x0115);
    const SettingsBlockSm values = *DecodeQorSmBlock(At(5), golden);
    // Data one byte short of the 648-byte SmC layout is refused, not partly decoded.
    EXPECT_FALSE(DecodeQorSmBlock(At(5), Bytes(golden).first(647)));
    // Versions of Qor2-sm and Qor4-sm must neither decode a Qor-sm block nor write a single byte
    // of the buffer.
    for (const FirmwareVersion* other : {&Profile(ProgramId::Qor2Sm).versions[3], &Profile(ProgramId::Qor4Sm).versions[0]}) {
        EXPECT_FALSE(DecodeQorSmBlock(*other, golden));
        ByteVec buffer(800, 0xCC);
        EXPECT_FALSE(EncodeQorSmBlock(*other, values, buffer));
        EXPECT_EQ(buffer, ByteVec(800, 0xCC));
    }
}

// Positions 0 to 3 list KUR first and allow an init string of 28, while 4 and 5 list DOV first,
// allow 49 and have the mail schedule. Modem handling grows from 2 to 3 entries at position 3.
TEST(QorSmVersionTraitsTest, ListsAndLimitsFollowTheVersion) {
    const struct {
        int position;
        std::size_t meterTypes;
        std::string_view firstType;
        std::size_t modemEntries;
        int initLimit;
        bool mail;
    } cases[] = {
        {0, 7, "KUR", 2, 28, false}, {1, 8, "KUR", 2, 28, false}, {2, 8, "KUR", 2, 28, false},
        {3, 8, "KUR", 3, 28, false}, {4, 7, "DOV", 3, 49, true},  {5, 7, "DOV", 3, 49, true},
    };
    for (const auto& c : cases) {
        const FirmwareVersion& version = At(c.position);
        const LayoutRow& layout = version.layoutRow();
        EXPECT_EQ(version.meterTypes.size(), c.meterTypes) << c.position;
        EXPECT_EQ(version.meterTypes.front(), c.firstType) << c.position;
        EXPECT_EQ(layout.modemHandling.size(), c.modemEntries) << c.position;
        EXPECT_EQ(layout.initStringLength, c.initLimit) << c.position;
        EXPECT_EQ(layout.mailSchedule, c.mail) << c.position;
    }
}

}  // namespace
}  // namespace qor::settings
