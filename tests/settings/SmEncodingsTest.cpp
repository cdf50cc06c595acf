/*
 * Tests the encodings shared by the sm programs. ApplyIdentity must write the identifier, the
 * fixed MAC words and the serial number at each layout's places and report the texts it shows. The
 * identity read, write and describe helpers, serial parsing with its clamp and the fixed MAC
 * literal per version are checked next. Last come the per-layout byte encodings of modem mode,
 * online mask, online cycle, meter flags, schedule mode and the hour list. Most tests are case
 * tables, and V picks a version row by program and list position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/sm/SmEncodings.h"

namespace qor::settings {
namespace {

// The row of a program's version at a position of its list.
const FirmwareVersion& V(ProgramId program, int position) {
    return Profile(program).versions[static_cast<std::size_t>(position)];
}

using ByteVec = std::vector<std::uint8_t>;

// --- ApplyIdentity ---------------------------------------------------------------------------

struct IdentityCase {
    const char* name;
    ProgramId program;
    int position;
    const char* serialText;
    std::uint16_t received;
    // The compared bytes start at this offset, because some layouts keep the MAC words and serial
    // number away from byte 0.
    std::size_t at;       // first byte compared
    ByteVec bytes;        // expected from `at` on
    const char* label;
    const char* identifierText;
    const char* mac;
    // Non-null means the parse clamped the serial number and this is the text it clamped to.
    const char* clampedText;  // nullptr: fmeNumerSeryjny unchanged
};

// For Qor-sm 1.15 and serial "00001", bytes 0 to 7 are 0x15 0x01 for identifier 0x0115, then
// 0x0000 and 0x0074 for the MAC words, then 0x01 0x00 for the serial number. The MAC text shows
// every word high byte first, giving "00-00-00-74-00-01". SmA stores a one-byte identifier, so in
// 1.04h the serial 258 lands at bytes 5 and 6 as 0x02 0x01.
TEST(ApplyIdentityTest, WritesIdentifierFixedMacWordsAndSerialNumberAtTheLayoutsPlaces) {
    const IdentityCase cases[] = {
        {"Qor-sm 1.15", ProgramId::QorSm, 5, "00001", 4, 0, {0x15, 0x01, 0x00, 0x00, 0x74, 0x00, 0x01, 0x00},
         "QOR v.1.15", "0x0115", "00-00-00-74-00-01", nullptr},
        {"Qor-sm 1.14", ProgramId::QorSm, 4, "00001", 4, 0, {0x14, 0x01, 0x00, 0x00, 0x77, 0x00, 0x01, 0x00},
         "QOR v.1.14", "0x0114", "00-00-00-77-00-01", nullptr},
        {"Qor-sm 1.04h", ProgramId::QorSm, 0, "00258", 4, 0, {0x04, 0x00, 0x00, 0x74, 0x00, 0x02, 0x01},
         "QOR v.1.04h", "0x04", "00-00-00-74-01-02", nullptr},
        {"Qor-sm 1.11 after identifier 1", ProgramId::QorSm, 2, "00001", 1, 0, {0x01, 0x00, 0x00, 0x74, 0x00},
         "QOR v.1.11", "0x01", "00-00-00-74-00-01", nullptr},
        {"Qor-sm 1.11 at start-up", ProgramId::QorSm, 2, "00001", 4, 0, {0x04}, "QOR v.1.11", "0x04",
         "00-00-00-74-00-01", nullptr},
        // A 1.15 block's identifier would make a block no 1.11 decoder accepts.
        {"Qor-sm 1.11 after a 1.15 block", ProgramId::QorSm, 2, "00001", 0x15, 0, {0x04}, "QOR v.1.11", "0x04",
         "00-00-00-74-00-01", nullptr},
        {"Qor-sm 1.13 ignores the received identifier", ProgramId::QorSm, 3, "00001", 1, 0, {0x13, 0x01},
         "QOR v.1.13", "0x0113", "00-00-00-74-00-01", nullptr},
        {"serial 65535 clamps", ProgramId::QorSm, 5, "65535", 4, 6, {0xFE, 0xFF}, "QOR v.1.15", "0x0115",
         "00-00-00-74-FF-FE", "65534"},
        {"serial 99999 clamps", ProgramId::Qor2Sm, 3, "99999", 4, 6, {0xFE, 0xFF}, "QOR v02.04", "0x0204",
         "00-00-00-76-FF-FE", "65534"},
        {"serial 65534 stays", ProgramId::Qor2Sm, 3, "65534", 4, 6, {0xFE, 0xFF}, "QOR v02.04", "0x0204",
         "00-00-00-76-FF-FE", nullptr},
        {"Qor2-sm 02.01", ProgramId::Qor2Sm, 0, "00003", 4, 0, {0x12, 0x00, 0x00, 0x76, 0x00, 0x03, 0x00},
         "QOR v02.01", "0x12", "00-00-00-76-00-03", nullptr},
        {"Qor2-sm 02.02", ProgramId::Qor2Sm, 1, "00003", 4, 0, {0x02, 0x02, 0x00, 0x00, 0x76, 0x00, 0x03, 0x00},
         "QOR v02.02", "0x0202", "00-00-00-76-00-03", nullptr},
        {"Qor3-sm 03.02, words at 182", ProgramId::Qor3Sm, 2, "00003", 4, 182, {0x00, 0x00, 0x78, 0x00, 0x03, 0x00},
         "QOR v03.02", "0x0302", "00-00-00-78-00-03", nullptr},
        {"Qor4-sm 04.02", ProgramId::Qor4Sm, 2, "00003", 4, 0, {0x02, 0x04, 0x00, 0x00, 0x78, 0x00, 0x03, 0x00},
         "QOR v04.02", "0x0402", "00-00-00-78-00-03", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling with 0xCC shows which bytes ApplyIdentity actually writes.
        ByteVec block(800, 0xCC);
        const AppliedIdentity a = ApplyIdentity(V(c.program, c.position), c.serialText, block, c.received);
        ASSERT_TRUE(a.applied);
        EXPECT_EQ(ByteVec(block.begin() + std::ptrdiff_t(c.at), block.begin() + std::ptrdiff_t(c.at + c.bytes.size())),
                  c.bytes);
        EXPECT_EQ(a.versionLabel, c.label);
        EXPECT_EQ(a.identifierText, c.identifierText);
        EXPECT_EQ(a.macText, c.mac);
        EXPECT_EQ(a.serialNumberText.has_value(), c.clampedText != nullptr);
        if (c.clampedText) {
            EXPECT_EQ(*a.serialNumberText, c.clampedText);
        }
        // The identity returned by ApplyIdentity must be exactly what the layout's reader finds in
        // the block.
        EXPECT_EQ(ReadModuleIdentity(Profile(c.program).versions[std::size_t(c.position)].layout, block), a.identity);
    }
}

TEST(ApplyIdentityTest, NoMacLiteralShortBlockOrNoNumberLeavesTheBlockAlone) {
    ByteVec block(800, 0xCC);
    // The Qor-m version is refused and the block stays all 0xCC.
    EXPECT_FALSE(ApplyIdentity(V(ProgramId::QorM0212, 0), "00001", block).applied);
    ByteVec tooShort(7, 0xCC);
    // The Qor2-sm 02.04 serial number sits at bytes 6 and 7, so a 7-byte block is too short and is
    // left untouched.
    EXPECT_FALSE(ApplyIdentity(V(ProgramId::Qor2Sm, 3), "00001", tooShort).applied);
    EXPECT_EQ(tooShort, ByteVec(7, 0xCC));
    EXPECT_EQ(block, ByteVec(800, 0xCC));

    // A serial text with no digits keeps the block's serial number; the rest is written.
    WriteU16(block, 6, 777);
    // The serial text has no digits, so the stored 777 stays. The MAC word is still written, and
    // the MAC text shows 777 as 0x0309, hence "03-09".
    const AppliedIdentity a = ApplyIdentity(V(ProgramId::Qor2Sm, 3), "_____", block);
    ASSERT_TRUE(a.applied);
    EXPECT_EQ(ReadU16(block, 6), 777);
    EXPECT_EQ(ReadU16(block, 4), 0x0076);
    EXPECT_EQ(a.macText, "00-00-00-76-03-09");
}

// Sm2B round-trips all four identity fields. With width 2 the identifier shows four hex digits,
// and serial 258 appears both as "00258" and as the MAC's last pair "01-02".
TEST(ModuleIdentityTest, DecodedBlockShowsItsOwnWords) {
    ByteVec block(800, 0);
    const ModuleIdentity written{0x0204, 0x1A2B, 0x3C4D, 258};
    WriteModuleIdentity(LayoutId::Sm2B, block, written);
    EXPECT_EQ(ReadModuleIdentity(LayoutId::Sm2B, block), written);
    EXPECT_EQ(ReadSerialNumber(LayoutId::Sm2B, block), 258);
    const IdentityTexts shown = DescribeIdentity(written, 2);
    EXPECT_EQ(shown.identifier, "0x0204");
    EXPECT_EQ(shown.mac, "1A-2B-3C-4D-01-02");
    EXPECT_EQ(shown.serialNumber, "00258");

    // A one-byte identifier shows two digits and stores only its low byte.
    WriteModuleIdentity(LayoutId::SmA, block, {0x0104, 1, 2, 3});
    EXPECT_EQ(block[0], 0x04);
    EXPECT_EQ(ReadModuleIdentity(LayoutId::SmA, block), (ModuleIdentity{0x04, 1, 2, 3}));
    // The width argument is in bytes: width 1 gives two hex digits and width 2 gives four.
    EXPECT_EQ(IdentifierText(0x0A, 1), "0x0A");
    EXPECT_EQ(IdentifierText(0x0113, 2), "0x0113");
}

// Serial numbers always show five digits. Parsing ignores leading blanks and trailing underscores.
// Empty text, text of only underscores, inner letters and a minus sign all give no value. Any
// value above 65534, even a 12-digit one, is stored as 65534 and marked as clamped.
TEST(SerialNumberTest, FiveDigitsAndParsingWithClamp) {
    EXPECT_EQ(SerialNumberText(0), "00000");
    EXPECT_EQ(SerialNumberText(42), "00042");
    EXPECT_EQ(SerialNumberText(65535), "65535");
    const struct {
        const char* text;
        std::optional<std::uint16_t> stored;
        bool clamped;
    } cases[] = {
        {"00001", 1, false},   {"65534", 65534, false}, {"65535", 65534, true},
        {"99999", 65534, true}, {"123456789012", 65534, true}, {"  12_", 12, false},
        {"", std::nullopt, false}, {"_____", std::nullopt, false}, {"12a45", std::nullopt, false},
        {"-0001", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseSerialNumber(c.text);
        ASSERT_EQ(parsed.has_value(), c.stored.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->stored, *c.stored) << c.text;
        EXPECT_EQ(parsed->clamped, c.clamped) << c.text;
    }
}

// The first word is 0 in every shown case; the second is 119 for 1.14, 116 for 1.13, 118 for
// Qor2-sm and 120 for Qor3-sm and Qor4-sm. The fixedMac text holds four dotted three-digit groups.
TEST(FixedMacWordsTest, LiteralPerProgramAndVersion) {
    EXPECT_EQ(FixedMacWords(V(ProgramId::QorSm, 4)), (MacWords{0, 119}));
    EXPECT_EQ(FixedMacWords(V(ProgramId::QorSm, 3)), (MacWords{0, 116}));
    EXPECT_EQ(FixedMacWords(V(ProgramId::Qor2Sm, 0)), (MacWords{0, 118}));
    EXPECT_EQ(FixedMacWords(V(ProgramId::Qor3Sm, 3)), (MacWords{0, 120}));
    EXPECT_EQ(FixedMacWords(V(ProgramId::Qor4Sm, 0)), (MacWords{0, 120}));
    // A Qor-m version has no fixed MAC words, so the result is empty.
    EXPECT_FALSE(FixedMacWords(V(ProgramId::QorM0210, 0)));
    EXPECT_EQ(V(ProgramId::QorSm, 4).fixedMac, "000.000.000.119");
}

// --- Shared field encodings ------------------------------------------------------------------

TEST(ModemModeByteTest, DecodeByLayout) {
    // The same stored byte reads differently per layout: 0x12 is handling 2 with the flag in Sm2B
    // but handling 2 without it in SmB.
    const struct {
        LayoutId layout;
        std::uint8_t stored;
        ModemMode mode;
    } cases[] = {
        {LayoutId::Sm2B, 0x03, {1, false}}, {LayoutId::Sm2B, 0x12, {2, true}}, {LayoutId::SmB, 0x12, {2, false}},
        {LayoutId::SmC, 0x06, {2, true}},   {LayoutId::SmA, 0x02, {0, false}}, {LayoutId::SmA, 0x11, {1, true}},
        {LayoutId::Sm2A, 0x04, {0, false}}, {LayoutId::Sm4B, 0x00, {0, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModemModeByte::Decode(c.layout, c.stored), c.mode) << int(c.layout) << " " << int(c.stored);
}

// Decoding is only checked back for handlings inside the layout's list. SmA {2, false} stores 0x00
// and Sm3 {-1, true} stores only the flag, 0x10, so neither can decode to its input.
TEST(ModemModeByteTest, EncodeByLayout) {
    const struct {
        LayoutId layout;
        ModemMode mode;
        std::uint8_t stored;
    } cases[] = {
        {LayoutId::Sm2B, {2, true}, 0x12}, {LayoutId::Sm2A, {1, true}, 0x11}, {LayoutId::SmC, {2, true}, 0x06},
        {LayoutId::SmB, {1, false}, 0x01}, {LayoutId::SmA, {2, false}, 0x00}, {LayoutId::Sm3, {-1, true}, 0x10},
        {LayoutId::Sm4A, {0, false}, 0x00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModemModeByte::Encode(c.layout, c.mode), c.stored) << int(c.layout);
        if (c.mode.handling >= 0 && c.mode.handling < ModemModeByte::HandlingEntries(c.layout)) {
            EXPECT_EQ(ModemModeByte::Decode(c.layout, c.stored), c.mode) << int(c.layout);
        }
    }
}

// Builds a box array with only the given boxes ticked, for comparing against decoded masks.
OnlineBoxes Ticked(std::initializer_list<OnlineBox> boxes) {
    OnlineBoxes ticked{};
    for (OnlineBox b : boxes) ticked[std::size_t(b)] = true;
    return ticked;
}

TEST(OnlineMaskTest, ThreeBitOrders) {
    // 0x0003: date/time and P+ in SmA/SmB, P+ and P- in the later layouts.
    OnlineBoxes boxes{};
    OnlineMask::Decode(LayoutId::SmA, 0x0003, boxes);
    EXPECT_EQ(boxes, Ticked({OnlineBox::DataCzas, OnlineBox::LiczydloPp}));
    boxes = {};
    OnlineMask::Decode(LayoutId::Sm2B, 0x0003, boxes);
    EXPECT_EQ(boxes, Ticked({OnlineBox::LiczydloPp, OnlineBox::LiczydloPm}));
    boxes = {};
    // In SmB bit 0x1000 is the power-profile box.
    OnlineMask::Decode(LayoutId::SmB, 0x1000, boxes);
    EXPECT_EQ(boxes, Ticked({OnlineBox::ProfilMocy}));

    // Boxes outside the layout's column keep their state; their bits are never encoded.
    boxes = Ticked({OnlineBox::DataCzas, OnlineBox::ProfilMocy});
    // 0x0FFF sets every bit SmC has, which ticks the current box. The date/time and power-profile
    // boxes keep true only because SmC has no bit for them.
    OnlineMask::Decode(LayoutId::SmC, 0x0FFF, boxes);
    EXPECT_TRUE(boxes[std::size_t(OnlineBox::DataCzas)]);
    EXPECT_TRUE(boxes[std::size_t(OnlineBox::ProfilMocy)]);
    EXPECT_TRUE(boxes[std::size_t(OnlineBox::Prady)]);

    OnlineBoxes all{};
    all.fill(true);
    // Encoding every box yields 13 bits in SmA, 12 in Sm2A and Sm4B, and 11 in SmC and Sm3. In
    // Sm2B the voltage box alone is bit 9, 0x0200.
    EXPECT_EQ(OnlineMask::Encode(LayoutId::SmA, all), 0x1FFF);
    EXPECT_EQ(OnlineMask::Encode(LayoutId::Sm2A, all), 0x0FFF);
    EXPECT_EQ(OnlineMask::Encode(LayoutId::Sm4B, all), 0x0FFF);
    EXPECT_EQ(OnlineMask::Encode(LayoutId::SmC, all), 0x07FF);
    EXPECT_EQ(OnlineMask::Encode(LayoutId::Sm3, all), 0x07FF);
    EXPECT_EQ(OnlineMask::Encode(LayoutId::Sm2B, Ticked({OnlineBox::Napiecia})), 0x0200);

    // Each box has its own bit: decode of encode gives the same boxes.
    for (LayoutId layout : {LayoutId::SmA, LayoutId::Sm2B, LayoutId::SmC})
        for (std::size_t i = 0; i < kOnlineBoxCount; ++i) {
            OnlineBoxes one{};
            one[i] = true;
            OnlineBoxes back{};
            OnlineMask::Decode(layout, OnlineMask::Encode(layout, one), back);
            // A box whose Bit is zero in the layout decodes back to no ticks at all.
            EXPECT_EQ(back, OnlineMask::Bit(layout, OnlineBox(i)) ? one : OnlineBoxes{}) << int(layout) << " " << i;
        }
    // Each box also carries the caption and control name shown in the window.
    EXPECT_EQ(OnlineBoxOf(OnlineBox::LiczydloPp).caption, "Stan liczydła P+");
    EXPECT_EQ(OnlineBoxOf(OnlineBox::ProfilMocy).controlName, "fcbProfilMocy");
}

TEST(SmFieldEncodingsTest, OnlineCycleMeterFlagsAndScheduleMode) {
    // The stored cycle is in units of 20 and is cut down on decoding: 1200 gives 60, 35 gives 1
    // and 19 gives 0. Encoding multiplies back, so 60 becomes 1200.
    EXPECT_EQ(OnlineCycle::Decode(1200), 60);
    EXPECT_EQ(OnlineCycle::Decode(35), 1);
    EXPECT_EQ(OnlineCycle::Decode(19), 0);
    EXPECT_EQ(OnlineCycle::Encode(1), 20);
    EXPECT_EQ(OnlineCycle::Encode(60), 1200);

    // The low nibble is the read type, 0x10 sets the second field and 0x20 the third, so 0x32
    // reads as {2, true, true}.
    EXPECT_EQ(MeterFlags::Decode(0x32), (MeterFlags{2, true, true}));
    EXPECT_EQ(MeterFlags::Decode(0x0F), (MeterFlags{15, false, false}));
    EXPECT_EQ((MeterFlags{3, true, false}).Encode(), 0x13);
    EXPECT_EQ((MeterFlags{1, false, true}).Encode(), 0x21);
    EXPECT_EQ((MeterFlags{-1, true, true}).Encode(), 0x30);  // no read-type entry adds nothing
    EXPECT_EQ((MeterFlags{0x11, false, false}).Encode(), 0x01);  // never spills into the flags

    // "No mode" (-1) is stored as 255. On decoding, 4 and 255 both give -1.
    EXPECT_EQ(ScheduleMode::Encode(3), 3);
    EXPECT_EQ(ScheduleMode::Encode(-1), 255);
    EXPECT_EQ(ScheduleMode::Decode(3), 3);
    EXPECT_EQ(ScheduleMode::Decode(4), -1);
    EXPECT_EQ(ScheduleMode::Decode(255), -1);
}

TEST(HourListTest, BrakThenTheHours) {
    // Entry 0 is "brak" and entry n is hour n-1, so 24 shows "23"; 25 is past the list and gives
    // empty text.
    EXPECT_EQ(HourList::EntryText(0), "brak");
    EXPECT_EQ(HourList::EntryText(24), "23");
    EXPECT_EQ(HourList::EntryText(25), "");
}

// The typed text wins over the selection. "7" gives position 8 and stores 7 whatever was selected,
// while "brak", "-1" and empty text give position 0 and store 255. An out-of-range "24" gives
// position -1 and stores 254. Unreadable text keeps the selection and stores the position minus
// one, so "abc" with 5 stores 4.
TEST(HourListTest, EncoderBringsTheListInLineWithItsTypedText) {
    const struct {
        const char* text;
        int selected;
        int position;
        std::uint8_t stored;
    } cases[] = {
        {"7", 1, 8, 7},     {"7", 8, 8, 7},      {"brak", 5, 0, 255}, {"brak", 0, 0, 255},
        {"23", 0, 24, 23},  {"0", 0, 1, 0},      {"24", 3, -1, 254},  {"-1", 3, 0, 255},
        {"-2", 3, -1, 254}, {"abc", 5, 5, 4},    {"", 0, 0, 255},     {"abc", -1, -1, 254},
    };
    for (const auto& c : cases) {
        const HourList::Choice choice = HourList::Resync(c.text, c.selected);
        EXPECT_EQ(choice.position, c.position) << c.text << " " << c.selected;
        EXPECT_EQ(choice.stored, c.stored) << c.text << " " << c.selected;
    }
}

}  // namespace
}  // namespace qor::settings
