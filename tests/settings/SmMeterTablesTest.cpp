#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Encodings.h"
#include "settings/sm/SmMeterTables.h"

namespace qor::settings {
namespace {

using Texts = std::vector<std::string>;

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
    EXPECT_EQ(ReadTypes(8)[1], "standardowy");
    EXPECT_EQ(ReadTypes(11)[1], "pełny z profilem mocy");
}

TEST(SmMeterTablesTest, Qor4TypesPrefixesAndTemplatesByVersion) {
    using namespace sm4;
    EXPECT_EQ(MeterTypes(0).size(), 1u);
    EXPECT_EQ(MeterTypes(0)[0], "GYW");
    EXPECT_EQ(MeterTypes(1).size(), 4u);
    EXPECT_EQ(MeterTypes(1)[0], "nieaktywny");
    ASSERT_EQ(MeterTypes(2).size(), 5u);
    EXPECT_EQ(MeterTypes(2)[4], "DOV");
    EXPECT_TRUE(MeterTypes(3).empty());
    // DOV (code 4) exists in 04.02 only: a 04.01 block's code 4 selects no entry.
    EXPECT_EQ(ListPositionFromCode(4, static_cast<int>(MeterTypes(2).size())), 4);
    EXPECT_EQ(ListPositionFromCode(4, static_cast<int>(MeterTypes(1).size())), -1);

    EXPECT_EQ(MeterPrefixes(2, 4), (Texts{"125"}));
    EXPECT_EQ(MeterPrefixes(2, 3), (Texts{"625", "303"}));
    EXPECT_EQ(MeterPrefixes(1, 1), (Texts{"425", "403"}));
    EXPECT_EQ(MeterPrefixes(1, 2), (Texts{"325", "303"}));
    EXPECT_TRUE(MeterPrefixes(0, 0).empty());
    EXPECT_TRUE(MeterPrefixes(2, 0).empty());
    EXPECT_FALSE(PrefixListShown(0));
    EXPECT_TRUE(PrefixListShown(2));

    const struct {
        int version;
        int type;
        MeterRowChange change;
        std::optional<std::string_view> number;
    } cases[] = {
        {0, 0, MeterRowChange::SingleType, "403 0000000"},
        {0, -1, MeterRowChange::SingleType, "403 0000000"},
        {2, 0, MeterRowChange::Inactive, "0000000"},
        {1, 0, MeterRowChange::Inactive, "0000000"},
        {2, 3, MeterRowChange::Active, std::nullopt},
        {2, -1, MeterRowChange::Unchanged, std::nullopt},
        {2, 5, MeterRowChange::Unchanged, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeterRowChangeOf(c.version, c.type), c.change) << c.version << "/" << c.type;
        EXPECT_EQ(MeterNumberTemplate(c.version, c.type), c.number) << c.version << "/" << c.type;
    }
    EXPECT_EQ(MeterNumberLength(0), 11);
    EXPECT_EQ(MeterNumberLength(2), 7);
    EXPECT_FALSE(MeterNumberLength(-1));
    EXPECT_EQ(kReadTypes.size(), 4u);
    EXPECT_EQ(kReadTypes[3], "dane rozliczeniowe bieżące");
}

}  // namespace
}  // namespace qor::settings
