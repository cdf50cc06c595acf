/*
 * Checks the meter tables of the sm programs against fixed expectations. It covers the three-digit
 * prefix ranges that AddPrefixRange appends, the sm3 prefix lists and row rules per meter type
 * code, and the sm4 type lists, prefixes and number templates per firmware version. Each
 * expectation is taken from what a table returns for a type code, so a changed table row shows up
 * here as a changed list, size or template. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Encodings.h"
#include "settings/ProgramProfile.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::settings {
namespace {

using Texts = std::vector<std::string>;

// Each case starts from a list already holding "x", so the check also proves that AddPrefixRange
// appends rather than replaces. The cases pin the ends: last 0 adds first alone, and last below
// first adds nothing. Widths are padded to three digits but never cut, e.g. 0 gives "000" while
// 1234 stays "1234".
TEST(SmMeterTablesTest, AddPrefixRangeWritesThreeDigitsAndHonoursItsEnds) {
    const struct {
        int first;
        int last;
        Texts appended;
    } cases[] = {
        {5, 7, {"005", "006", "007"}},
        {125, 0, {"125"}},     // last 0: first alone
        {113, 103, {}},        // last below first: nothing
        {0, 0, {"000"}},
        {1234, 0, {"1234"}},   // at least three digits
    };
    for (const auto& c : cases) {
        Texts entries{"x"};
        AddPrefixRange(entries, c.first, c.last);
        Texts expected{"x"};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(entries, expected) << c.first << ".." << c.last;
    }
}

// The sm3 type list has 11 entries, yet only some codes carry prefixes. Type 2's thirteen run
// unbroken from 103 to 113 (positions 0 to 10), then come 115 and 125 alone. Codes 0, 8, 9, 11 and
// -1 give empty lists.
TEST(SmMeterTablesTest, Qor3PrefixesByType) {
    using namespace sm3;
    ASSERT_EQ(kMeterTypes.size(), 11u);
    const auto dov = MeterPrefixes(2);
    ASSERT_EQ(dov.size(), 13u);
    EXPECT_EQ(dov.front(), "103");
    EXPECT_EQ(dov[10], "113");
    EXPECT_EQ(dov[11], "115");
    EXPECT_EQ(dov.back(), "125");
    EXPECT_EQ(MeterPrefixes(7), (Texts{"005", "006", "007", "008", "009", "010", "011", "012", "013", "015"}));
    const auto hix = MeterPrefixes(5);
    EXPECT_EQ(hix.size(), 12u);
    EXPECT_EQ(hix.back(), "213");
    EXPECT_EQ(MeterPrefixes(1), (Texts{"825"}));
    EXPECT_EQ(MeterPrefixes(3), (Texts{"303", "323", "325"}));
    EXPECT_EQ(MeterPrefixes(4), (Texts{"403", "423", "425", "428"}));
    EXPECT_EQ(MeterPrefixes(6), (Texts{"303", "623", "625"}));
    EXPECT_EQ(MeterPrefixes(10), (Texts{"503", "513", "523", "723"}));
    for (int none : {0, 8, 9, 11, -1}) EXPECT_TRUE(MeterPrefixes(none).empty()) << none;
}

// Type 0 is an empty row with an empty template and no read types. Types 8 and 9 take plain
// 8-digit numbers. Any other code, including 11 and -1 outside the list, is treated as a prefix
// meter with a 7-digit template and four read types.
TEST(SmMeterTablesTest, Qor3RowRulesByType) {
    using namespace sm3;
    const struct {
        int type;
        MeterRowKind kind;
        int length;
        std::string_view number;
        std::size_t readTypes;
    } cases[] = {
        {0, MeterRowKind::Empty, 7, "", 0},
        {2, MeterRowKind::Prefix, 7, "0000001", 4},
        {8, MeterRowKind::Plain, 8, "00000001", 4},
        {9, MeterRowKind::Plain, 8, "00000001", 4},
        {10, MeterRowKind::Prefix, 7, "0000001", 4},
        {11, MeterRowKind::Prefix, 7, "0000001", 4},  // beyond the list: a prefix meter without prefixes
        {-1, MeterRowKind::Prefix, 7, "0000001", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeterRowKindOf(c.type), c.kind) << c.type;
        EXPECT_EQ(MeterNumberLength(c.type), c.length) << c.type;
        EXPECT_EQ(MeterNumberTemplate(c.type), c.number) << c.type;
        EXPECT_EQ(ReadTypes(c.type).size(), c.readTypes) << c.type;
    }
    // Read type position 1 differs between a plain meter (8) and a prefix meter (11), so the check
    // proves the list is chosen per row kind.
    EXPECT_EQ(ReadTypes(8)[1], "standardowy");
    EXPECT_EQ(ReadTypes(11)[1], "pełny z profilem mocy");
}

// The sm4 type lists grow with the version: 1, 4, then 5 entries.
TEST(SmMeterTablesTest, Qor4TypesPrefixesAndTemplatesByVersion) {
    using namespace sm4;
    const auto& versions = Profile(ProgramId::Qor4Sm).versions;
    const auto types = [&](std::size_t v) { return versions[v].meterTypes; };
    EXPECT_EQ(types(0).size(), 1u);
    EXPECT_EQ(types(0)[0], "GYW");
    EXPECT_EQ(types(1).size(), 4u);
    EXPECT_EQ(types(1)[0], "nieaktywny");
    ASSERT_EQ(types(2).size(), 5u);
    EXPECT_EQ(types(2)[4], "DOV");
    // DOV (code 4) exists in 04.02 only: a 04.01 block's code 4 selects no entry.
    EXPECT_EQ(ListPositionFromCode(4, static_cast<int>(types(2).size())), 4);
    EXPECT_EQ(ListPositionFromCode(4, static_cast<int>(types(1).size())), -1);

    // With a prefix field (Sm4B) the type's prefixes fill the list; without one (Sm4A) the
    // prefix is part of the number and the list stays hidden.
    EXPECT_EQ(MeterPrefixes(true, 4), (Texts{"125"}));
    EXPECT_EQ(MeterPrefixes(true, 3), (Texts{"625", "303"}));
    EXPECT_EQ(MeterPrefixes(true, 1), (Texts{"425", "403"}));
    EXPECT_EQ(MeterPrefixes(true, 2), (Texts{"325", "303"}));
    EXPECT_TRUE(MeterPrefixes(false, 0).empty());
    EXPECT_TRUE(MeterPrefixes(true, 0).empty());
    EXPECT_FALSE(versions[0].layoutRow().numberPrefixField);
    EXPECT_TRUE(versions[2].layoutRow().numberPrefixField);

    // Without a prefix field every code, even 0 or -1, yields SingleType and the 11-character
    // template "403 0000000" (3 + 1 + 7), matching version 0's number length 11. With a prefix
    // field, code 0 yields Inactive and the 7-character "0000000". Code 3 yields Active with no
    // template, and -1 or 5 leave the row unchanged.
    const struct {
        bool prefixField;
        int type;
        MeterRowChange change;
        std::optional<std::string_view> number;
    } cases[] = {
        {false, 0, MeterRowChange::SingleType, "403 0000000"},
        {false, -1, MeterRowChange::SingleType, "403 0000000"},
        {true, 0, MeterRowChange::Inactive, "0000000"},
        {true, 3, MeterRowChange::Active, std::nullopt},
        {true, -1, MeterRowChange::Unchanged, std::nullopt},
        {true, 5, MeterRowChange::Unchanged, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeterRowChangeOf(c.prefixField, c.type), c.change) << c.prefixField << "/" << c.type;
        EXPECT_EQ(MeterNumberTemplate(c.prefixField, c.type), c.number) << c.prefixField << "/" << c.type;
    }
    EXPECT_EQ(versions[0].layoutRow().meterNumberLength, 11);
    EXPECT_EQ(versions[2].layoutRow().meterNumberLength, 7);
    EXPECT_EQ(kReadTypes.size(), 4u);
    EXPECT_EQ(kReadTypes[3], "dane rozliczeniowe bieżące");
}

}  // namespace
}  // namespace qor::settings
