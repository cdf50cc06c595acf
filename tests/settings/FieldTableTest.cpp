/*
 * Tests the table engine that maps a struct's fields to offsets in a block. EncodeFields writes
 * each row by its kind and DecodeFields reads the rows back. LintFieldTable reports rows that
 * leave gaps, overlap, run outside the block, do not fit their kind, or put the check byte
 * anywhere but last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/FieldTable.h"

namespace qor::settings {
namespace {

struct Toy {
    std::uint16_t id = 0;
    std::string name;
    std::uint8_t mode = 0;
};

// Covers bytes 0 to 9 with no gap: a 2-byte identifier, 4 bytes of text, one reserved byte, one
// kept byte, a list code and the check byte.
constexpr FieldRow<Toy> kSound[] = {
    Field<&Toy::id>("id", 0, 2, FieldKind::Identifier), Field<&Toy::name>("name", 2, 4, FieldKind::Text),
    Reserved<Toy>("zeroed", 6, 1),   Kept<Toy>("kept", 7, 1),
    Field<&Toy::mode>("mode", 8, 1, FieldKind::ListCode), CheckByte<Toy>(9),
};

// The 4-byte text keeps three letters and a NUL. The reserved byte is zeroed while the kept byte
// stays 0xEE, and the check byte XORs all nine bytes before it, the kept byte included.
TEST(FieldTableEngine, ReservedZeroedKeptUntouchedCheckByteLast) {
    const FieldTable<Toy> table{"toy", 10, kSound};
    EXPECT_TRUE(LintFieldTable(table).empty());
    std::vector<std::uint8_t> block(10, 0xEE);
    EncodeFields(table, Toy{0x0102, "abcdef", 7}, block);
    EXPECT_EQ(block, (std::vector<std::uint8_t>{0x02, 0x01, 'a', 'b', 'c', 0, 0, 0xEE, 7,
                                                 std::uint8_t(0x02 ^ 0x01 ^ 'a' ^ 'b' ^ 'c' ^ 0xEE ^ 7)}));
    const Toy back = DecodeFields(table, block);
    EXPECT_EQ(back.id, 0x0102);
    EXPECT_EQ(back.name, "abc");
    EXPECT_EQ(back.mode, 7);
}

// Each layout breaks one rule and must give exactly the listed messages in order; a text running
// outside the block also ends the rows at 6 instead of 5.
TEST(FieldTableEngine, LintFindsEachKindOfFault) {
    const struct {
        const char* fault;
        std::vector<FieldRow<Toy>> rows;
        std::size_t length;
        std::vector<std::string> problems;
    } cases[] = {
        {"gap", {Field<&Toy::id>("id", 0, 2, FieldKind::U16), CheckByte<Toy>(3)}, 4, {"check byte: gap before it"}},
        {"overlap",
         {Field<&Toy::id>("id", 0, 2, FieldKind::U16), Field<&Toy::mode>("m", 1, 1, FieldKind::U8), CheckByte<Toy>(2)},
         3,
         {"m: overlaps the row before it"}},
        {"outside",
         {Field<&Toy::id>("id", 0, 2, FieldKind::U16), Field<&Toy::name>("n", 2, 4, FieldKind::Text)},
         5,
         {"n: outside the block", "rows end at 6, not at the block's end"}},
        {"width", {Field<&Toy::id>("id", 0, 4, FieldKind::U16), CheckByte<Toy>(4)}, 5, {"id: width does not fit its kind"}},
        {"short text", {Field<&Toy::name>("n", 0, 1, FieldKind::Text), CheckByte<Toy>(1)}, 2, {"n: text field too short"}},
        {"identifier width",
         {Field<&Toy::id>("id", 0, 3, FieldKind::Identifier), CheckByte<Toy>(3)},
         4,
         {"id: identifier must be 1 or 2 bytes"}},
        {"check byte not last",
         {CheckByte<Toy>(0), Field<&Toy::name>("n", 1, 3, FieldKind::Text)},
         4,
         {"check byte: not the layout's last byte"}},
        {"short", {Field<&Toy::id>("id", 0, 2, FieldKind::U16)}, 3, {"rows end at 2, not at the block's end"}},
        {"unbound", {FieldRow<Toy>{"x", 0, 1, FieldKind::U8}, CheckByte<Toy>(1)}, 2, {"x: not bound to a field"}},
    };
    for (const auto& c : cases) {
        const FieldTable<Toy> table{"bad", c.length, c.rows};
        EXPECT_EQ(LintFieldTable(table), c.problems) << c.fault;
    }
}

}  // namespace
}  // namespace qor::settings
