/*
 * Tests the Qor2Sm settings codec against the program's version list and the golden blocks from
 * SmGoldenBlocks. Each layout table must fit every version that names it, and each golden block
 * must decode to the values ExpectedSmGolden builds. Each decoded struct is then encoded back over
 * a stale 0xCC buffer. ApplyIdentity runs before the encoder in each round trip, because the
 * layout encoder leaves the identity words as they are. The byte just past the layout must keep
 * its 0xCC. Further cases cover the gateway-set byte, versions of other programs and the
 * per-version meter type lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/sm/Qor2SmBlocks.h"
#include "tests/settings/LayoutChecks.h"
#include "tests/settings/SmGoldenBlocks.h"

namespace qor::settings {
namespace {

// The row of the program's version at a position of its list.
const FirmwareVersion& At(int position) { return Profile(ProgramId::Qor2Sm).versions[static_cast<std::size_t>(position)]; }

using ByteVec = std::vector<std::uint8_t>;
using test::ExpectedSmGolden;

// ExpectTableFitsVersion asserts that each version row gets a non-null Qor2Sm table and that the
// table's length, identifier width and check byte match the row.
TEST(Qor2SmFieldTables, BothLayoutsAreCoveredWithoutOverlapAndMatchTheVersionList) {
    const auto& profile = Profile(ProgramId::Qor2Sm);
    for (const auto& version : profile.versions)
        test::ExpectTableFitsVersion(Qor2SmTable(version.layout), version);
    // SmA is not a Qor2Sm layout, so the lookup must give null rather than some other layout's
    // table.
    EXPECT_EQ(Qor2SmTable(LayoutId::SmA), nullptr);
}

TEST(SettingsBlockSm2ATest, GoldenBlockDecodesToKnownValuesAndEncodesBack) {
    const ByteVec golden = test::GoldenSm2ABlock();
    // Position 0 is the Sm2A version; the result is dereferenced directly because the golden block
    // is expected to decode.
    const SettingsBlockSm2 decoded = *DecodeQor2SmBlock(At(0), golden);
    EXPECT_EQ(decoded, ExpectedSmGolden<SettingsBlockSm2>(0x12, 0x0076, 0x11, "ATE0Q0V1X3W0"));

    // The encoder clears nothing: a stale buffer gets the identity from ApplyIdentity and every
    // other byte of the layout (gateway-set byte and fixed ones included) from the fields.
    ByteVec buffer(800, 0xCC);
    // The serial text "00258" must give an applied identity before the encoder runs, and the
    // encoder's own result is asserted as well.
    ASSERT_TRUE(ApplyIdentity(At(0), "00258", buffer).applied);
    ASSERT_TRUE(EncodeQor2SmBlock(At(0), decoded, buffer));
    // Sm2A is 636 bytes long. Comparing that prefix and then byte 636 shows that the whole layout
    // was written and nothing past it.
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 636), golden);
    EXPECT_EQ(buffer[636], 0xCC);
}

TEST(SettingsBlockSm2BTest, GoldenBlockOfEachVersionDecodesAndEncodesBack) {
    const auto& profile = Profile(ProgramId::Qor2Sm);
    for (const FirmwareVersion& version : profile.versions) {
        // Only the Sm2B versions are tested here. Each gets a golden block carrying its own memory
        // identifier.
        if (version.layout != LayoutId::Sm2B) continue;
        const int position = profile.PositionOf(version);
        const std::uint16_t identifier = version.memoryIdentifier;
        const ByteVec golden = test::GoldenSm2BBlock(identifier);
        // 643 is the Sm2B length; the builder must have sealed the check byte, or a decoding
        // failure below would point at the wrong cause.
        ASSERT_TRUE(CheckByteMatches(golden, 643));
        const auto decodedByVersion = DecodeQor2SmBlock(At(position), golden);
        ASSERT_TRUE(decodedByVersion);
        const SettingsBlockSm2& decoded = *decodedByVersion;
        SettingsBlockSm2 expected = ExpectedSmGolden<SettingsBlockSm2>(identifier, 0x0076, 0x12, "ATE0Q0V1X3W0");
        // The Sm2B golden holds a different SIM PIN from the Sm2A one, so it is set after
        // ExpectedSmGolden.
        expected.simPin = "9517";
        EXPECT_EQ(decoded, expected) << position;

        ByteVec buffer(800, 0xCC);
        ASSERT_TRUE(ApplyIdentity(At(position), "00258", buffer).applied);
        ASSERT_TRUE(EncodeQor2SmBlock(At(position), decoded, buffer));
        EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 643), golden) << position;
        EXPECT_EQ(buffer[643], 0xCC);
    }
}

TEST(SettingsBlockSm2BTest, ModuleMacWordsAreShownButNeverWrittenBack) {
    ByteVec block = test::GoldenSm2BBlock(0x0204);
    // Words 2 and 4 are overwritten as if a module had sent its own MAC words, and decoding shows
    // them in the identity text.
    WriteU16(block, 2, 0x1A2B);
    WriteU16(block, 4, 0x3C4D);
    const SettingsBlockSm2 decoded = *DecodeQor2SmBlock(At(3), block);
    EXPECT_EQ(MacText(decoded.identity()), "1A-2B-3C-4D-01-02");

    // The layout's encoder leaves the identity alone; ApplyIdentity puts the fixed words back.
    ByteVec buffer = block;
    // Encoding on its own keeps 0x1A2B at offset 2. Only after ApplyIdentity puts the fixed words
    // back does a second encode give the 643-byte golden prefix.
    EncodeQor2SmBlock(At(3), decoded, buffer);
    EXPECT_EQ(ReadU16(buffer, 2), 0x1A2B);
    ApplyIdentity(At(3), "00258", buffer);
    EncodeQor2SmBlock(At(3), decoded, buffer);
    EXPECT_EQ(ByteVec(buffer.begin(), buffer.begin() + 643), test::GoldenSm2BBlock(0x0204));
}

TEST(SettingsBlockSm2ATest, GatewaySetByteFollowsBothGatewayWords) {
    const struct {
        IpAddressWords gateway;
        std::uint8_t stored;
    } cases[] = {
        {test::Ip(192, 168, 0, 0), 0},
        {test::Ip(192, 168, 0, 1), 1},
        {test::Ip(0, 0, 0, 1), 0},
        {test::Ip(0, 1, 0, 1), 1},
    };
    for (const auto& c : cases) {
        // Each case starts from a freshly decoded struct and a fresh golden buffer, so a byte
        // written by one case cannot carry into the next.
        SettingsBlockSm2 values = *DecodeQor2SmBlock(At(0), test::GoldenSm2ABlock());
        values.gateway = c.gateway;
        ByteVec buffer = test::GoldenSm2ABlock();
        EncodeQor2SmBlock(At(0), values, buffer);
        EXPECT_EQ(buffer[19], c.stored) << c.gateway.ToText();
    }
}

TEST(Qor2SmEncodeTest, AnotherProgramsVersionWritesOrDecodesNothing) {
    const ByteVec golden = test::GoldenSm2BBlock(0x0204);
    const SettingsBlockSm2 values = *DecodeQor2SmBlock(At(3), golden);
    // With the last byte dropped (642 of 643), the block is too short for the version and decoding
    // yields nothing.
    EXPECT_FALSE(DecodeQor2SmBlock(At(3), Bytes(golden).first(642)));
    // A QorSm row and a Qor4Sm row are handed to the Qor2Sm codec. Both calls must refuse them,
    // and the 0xCC buffer must stay untouched, so a refused encode writes no partial bytes.
    for (const FirmwareVersion* other : {&Profile(ProgramId::QorSm).versions[5], &Profile(ProgramId::Qor4Sm).versions[0]}) {
        EXPECT_FALSE(DecodeQor2SmBlock(*other, golden));
        ByteVec buffer(800, 0xCC);
        EXPECT_FALSE(EncodeQor2SmBlock(*other, values, buffer));
        EXPECT_EQ(buffer, ByteVec(800, 0xCC));
    }
}

TEST(Qor2SmVersionLists, MeterTypesShrinkToFourForTheFirstFirmware) {
    // The meter type list belongs to the version row, so two rows of the same program offer
    // different lists.
    EXPECT_EQ(At(0).meterTypes.size(), 4u);
    EXPECT_EQ(At(0).meterTypes.back(), "GYW");
    EXPECT_EQ(At(3).meterTypes.size(), 6u);
    EXPECT_EQ(At(3).meterTypes.back(), "JEDRO");
}

}  // namespace
}  // namespace qor::settings
