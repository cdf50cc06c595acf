/*
 * Tests the byte-level codecs shared by the settings layouts: little-endian words, cp1250 text
 * fields of fixed room, IP addresses held as two words, schedule hours, list codes, speeds, the
 * XOR check byte and the filtering of control bytes from command text. Each test feeds in boundary
 * values and reads them back, so a change to one codec shows which stored bytes move.
 */
#include <gtest/gtest.h>

#include <vector>

#include "settings/Encodings.h"

namespace qor::settings {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// 115200 is 0x0001C200, so bytes 3..6 read 00 C2 01 00, while byte 0 outside both words keeps
// 0xEE.
TEST(Words, LittleEndianAtOffset) {
    ByteVec b(7, 0xEE);
    WriteU16(b, 1, 0x0212);
    WriteU32(b, 3, 115200);
    EXPECT_EQ(b, (ByteVec{0xEE, 0x12, 0x02, 0x00, 0xC2, 0x01, 0x00}));
    EXPECT_EQ(ReadU16(b, 1), 0x0212);
    EXPECT_EQ(ReadU32(b, 3), 115200u);
}

struct TextCase {
    const char* name;
    std::string text;
    ByteVec stored;  // a 5-byte field
};

// WriteText(buffer, offset, room, text) converts UTF-8 to cp1250, keeps at most room − 1 bytes and
// zeroes the rest of the field; with room 5, abcde keeps abcd. '€' maps to 0x80, and '→', which
// cp1250 lacks, becomes '?'.
TEST(TextField, EncoderCutsToCapacityMinusOneAndZeroesBehindTheNul) {
    const TextCase cases[] = {
        {"shorter", "ab", {'a', 'b', 0, 0, 0}},
        {"N-1 whole", "abcd", {'a', 'b', 'c', 'd', 0}},
        {"N cut", "abcde", {'a', 'b', 'c', 'd', 0}},
        {"longer cut", "abcdefgh", {'a', 'b', 'c', 'd', 0}},
        {"empty", "", {0, 0, 0, 0, 0}},
        {"cp1250", "żółć", {0xBF, 0xF3, 0xB3, 0xE6, 0}},
        {"outside cp1250", "a€→", {'a', 0x80, '?', 0, 0}},
    };
    for (const auto& c : cases) {
        ByteVec field(7, 0x55);  // stale bytes around and inside the field
        WriteText(field, 1, 5, c.text);
        EXPECT_EQ(ByteVec(field.begin() + 1, field.begin() + 6), c.stored) << c.name;
        // Both neighbouring bytes stay 0x55, so the writer never touches bytes outside its field.
        EXPECT_EQ(field.front(), 0x55) << c.name;
        EXPECT_EQ(field.back(), 0x55) << c.name;
    }
}

// ReadText takes bytes up to the first NUL, or the whole room when there is none, and converts
// them from cp1250 to UTF-8.
TEST(TextField, DecoderStopsAtFirstNulOrTakesAllNBytes) {
    const struct {
        ByteVec field;
        std::string text;
    } cases[] = {
        {{'a', 'b', 0, 'x', 'y'}, "ab"},
        {{'a', 'b', 'c', 'd', 0}, "abcd"},
        {{'a', 'b', 'c', 'd', 'e'}, "abcde"},  // no NUL, as a module may send it
        {{0, 'x', 'x', 'x', 'x'}, ""},
        {{0xA3, 0xF3, 'd', 0x9F, 0}, "Łódź"},
    };
    for (const auto& c : cases) {
        ByteVec block{0x11};
        block.insert(block.end(), c.field.begin(), c.field.end());
        block.push_back('Z');  // the byte after the field is never read
        EXPECT_EQ(ReadText(block, 1, 5), c.text);
    }
}

// Each address becomes two 16-bit words, high = first * 256 + second and low = third * 256 +
// fourth, each stored little-endian; 192.168 gives 0xC0A8, stored as 168, 192. ToText pads every
// octet to three digits, and the blanks a mask edit leaves parse as padding.
TEST(IpAddressWordsTest, StoredAsTwoLittleEndianWords) {
    const struct {
        std::string text;
        ByteVec stored;
        std::string shown;
    } cases[] = {
        {"010.000.000.001", {0x00, 0x0A, 0x01, 0x00}, "010.000.000.001"},
        {"192.168.1.10", {168, 192, 10, 1}, "192.168.001.010"},
        {"255.255.255.000", {255, 255, 0, 255}, "255.255.255.000"},
        {"192.168.  1. 10", {168, 192, 10, 1}, "192.168.001.010"},  // blanks of the mask edit
    };
    for (const auto& c : cases) {
        const auto words = IpAddressWords::FromText(c.text);
        ASSERT_TRUE(words) << c.text;
        ByteVec b(4);
        words->Write(b, 0);
        EXPECT_EQ(b, c.stored) << c.text;
        EXPECT_EQ(IpAddressWords::Read(b, 0).ToText(), c.shown) << c.text;
    }
    EXPECT_EQ((IpAddressWords{192 * 256 + 168, 1 * 256 + 10}).ToText(), "192.168.001.010");
}

TEST(IpAddressWordsTest, OctetAboveByteWrapsInSixteenBits) {
    // 300.0.0.1: 300*256 wraps to 0x2C00, so the stored address reads back as 044.000.000.001.
    const auto words = IpAddressWords::FromText("300.000.000.001");
    ASSERT_TRUE(words);
    EXPECT_EQ(words->high, 0x2C00);
    EXPECT_EQ(words->ToText(), "044.000.000.001");
    // ParseOctets keeps 300 as it is; only the packing into a word wraps.
    EXPECT_EQ((*IpAddressWords::ParseOctets("300.000.000.001"))[0], 300);
}

TEST(IpAddressWordsTest, TextWithoutFourNumbersIsRefused) {
    // Empty parts, letters, three or five parts, a trailing dot and the mask's unfilled
    // underscores are all refused.
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "1..3.4", "a.b.c.d", "1.2.3.", "___.___.___.___"})
        EXPECT_FALSE(IpAddressWords::FromText(bad)) << bad;
}

// Only 255 is "brak": any other byte shows as its number and that number stores the byte again.
TEST(ScheduleHourTest, OnlyTheStoredNoHourShowsBrakAndEveryByteGoesBack) {
    const struct {
        std::uint8_t stored;
        const char* shown;
    } cases[] = {{0, "0"}, {23, "23"}, {24, "24"}, {200, "200"}, {254, "254"}, {255, "brak"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScheduleHour::ToText(c.stored), c.shown) << int(c.stored);
        EXPECT_EQ(ScheduleHour::FromText(c.shown), c.stored) << c.shown;
    }
    // A two-digit leading zero is accepted, while 007 below is refused.
    EXPECT_EQ(ScheduleHour::FromText("07"), 7);
    for (const char* bad : {"", "x", "-1", "007", "256", "1000", " 7"}) EXPECT_FALSE(ScheduleHour::FromText(bad)) << bad;
}

// Position -1, meaning no entry, stores 255; any code at or beyond the list size, 255 included,
// gives position -1.
TEST(ListCodes, NoEntryStores255AndCodeBeyondListSelectsNothing) {
    EXPECT_EQ(ListCodeFromPosition(-1), 255);
    EXPECT_EQ(ListCodeFromPosition(3), 3);
    EXPECT_EQ(ListPositionFromCode(4, 5), 4);
    EXPECT_EQ(ListPositionFromCode(5, 5), -1);
    EXPECT_EQ(ListPositionFromCode(255, 5), -1);
}

TEST(Speeds, ByValueByPositionAndByTheNumberAListShows) {
    constexpr std::uint32_t table[] = {1200, 2400, 57600};
    EXPECT_EQ(SpeedPosition(table, 57600), 2);
    EXPECT_FALSE(SpeedPosition(table, 14400));
    EXPECT_EQ(SpeedAt(table, 1), 2400u);
    EXPECT_FALSE(SpeedAt(table, -1));
    EXPECT_FALSE(SpeedAt(table, 3));
    // SpeedFromText takes only plain decimal digits that fit in 32 bits, so a sign, a blank or
    // 4294967296 is refused.
    EXPECT_EQ(SpeedFromText("0"), 0u);
    EXPECT_EQ(SpeedFromText("1234"), 1234u);
    EXPECT_EQ(SpeedFromText("4294967295"), 4294967295u);
    for (const char* bad : {"", "4294967296", "99999999999", "-1", "96 00", "9600 "}) EXPECT_FALSE(SpeedFromText(bad)) << bad;
}

// WriteCheckByte stores at length − 1 the XOR of the bytes before it, and CheckByteMatches
// recomputes it over the same length; bytes 8 and 9 never count, and a length past the buffer
// fails.
TEST(CheckByte, XorOverTheLayoutsOwnLengthOnly) {
    ByteVec buffer(10, 0);
    buffer[0] = 0x12;
    buffer[1] = 0x02;
    buffer[2] = 0xF0;
    buffer[8] = 0x77;  // beyond a 4-byte layout: not part of its check byte
    WriteCheckByte(buffer, 4);
    EXPECT_EQ(buffer[3], 0x12 ^ 0x02 ^ 0xF0);
    EXPECT_TRUE(CheckByteMatches(buffer, 4));
    buffer[9] = 0x01;
    EXPECT_TRUE(CheckByteMatches(buffer, 4));
    buffer[2] ^= 1;
    EXPECT_FALSE(CheckByteMatches(buffer, 4));
    EXPECT_FALSE(CheckByteMatches(buffer, 11));  // longer than the buffer
}

// Control characters of cp1250, unassigned positions included, never reach a command; letters
// of the upper half stay.
TEST(ControlBytes, DroppedFromCommandTextLettersKept) {
    const std::string in("A\x01\r\nB\x7F\x81\x83\x88\x90\x98\xB3\xB9 \x80\xFF", 16);
    // 0x81, 0x83, 0x88, 0x90 and 0x98 are dropped along with the low controls and 0x7F, while
    // 0x80, 0xB3, 0xB9, 0xFF and the blank stay.
    EXPECT_EQ(WithoutControlBytes(in), std::string("AB\xB3\xB9 \x80\xFF"));
    EXPECT_TRUE(IsControlByte(0x1F));
    EXPECT_FALSE(IsControlByte(0x20));
    EXPECT_FALSE(IsControlByte(0x8A));
}

}  // namespace
}  // namespace qor::settings
