// What a meter row shows is the meter number the module and the configuration file receive. The
// person edits a row with the keyboard in the real window (a prefix list takes only its entries),
// writes with Alt+Z and saves with Ctrl+Z; the stored fields are compared with literal texts, and a
// read shows them again. A prefix a module holds that the row's list does not offer shows as read
// and goes back unchanged. The six configurators on the Qt front end, on virtual time, connected
// to simulated modules.

#include "tests/TempFolder.h"
#include "tests/qt/ShownWindow.h"
#include "tests/settings/GoldenBlocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::qt::test {
namespace {

struct RowCase {
    const char* name;
    const char* program;
    const char* prefixList;  // "" where the row has none
    const char* prefixKeys;
    const char* numberEdit;
    const char* numberKeys;
    const char* prefixShown;
    const char* numberShown;
    std::vector<Field> stored;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class MeterRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(MeterRow, TheModuleAndTheFileReceiveWhatTheRowShows) {
    const RowCase& c = GetParam();
    const ProgramCase& program = Program(c.program);
    qor::test::TempFolder folder;
    ShownWindow w(program, program.block());
    const std::string prefix = c.prefixList;
    if (!prefix.empty()) w.press(prefix, c.prefixKeys);
    w.press(c.numberEdit, c.numberKeys);
    const auto showsTheRow = [&](const char* when) {
        if (!prefix.empty()) {
            EXPECT_EQ(w.shows(prefix), c.prefixShown) << when;
        }
        EXPECT_EQ(w.shows(c.numberEdit), c.numberShown) << when;
    };
    showsTheRow("typed");

    w.write();
    const Block inFile = w.save(folder.path / "licznik.qrk");
    ASSERT_FALSE(inFile.empty());
    for (const Field& f : c.stored) {
        EXPECT_EQ(TextAt(w.rig.module.settingsBlock, f.at, f.width), f.text) << "module at " << f.at;
        EXPECT_EQ(TextAt(inFile, f.at, f.width), f.text) << "file at " << f.at;
    }
    showsTheRow("written");

    w.operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    showsTheRow("read again");
}

// The golden blocks' rows: Qor-m 02.12 row 2 HEDRO "303.0011374"; 02.10 row 1 KUR
// "123456789012345"; Qor-sm and Qor2-sm row 4 "ABCDEFGHIJKLM"; Qor3-sm row 1 DOV "125"
// "1234567"; Qor4-sm v04.02 row 1 GYW "425" "0000001". A typed prefix is passed over; End and
// Home choose the list's last and first entries (HEDRO "325", GYW "403", DOV "103").
INSTANTIATE_TEST_SUITE_P(
    SixConfigurators, MeterRow,
    ::testing::Values(
        // The report's steps: "325" stands for a flagged series, stored with a blank and bit 7.
        RowCase{"QorM0212", "QorM0212", "fcbNumLicz2", "End BS BS BS 12345", "feNumLicz2", "End BS BS BS 999",
                "325", "0011999", {{298, 12, "\x84" "325 0011999"}}},
        RowCase{"QorM0210", "QorM0210", "", "", "feNumLicz1", "End BS BS BS 9.9", "", "1234567890129.9",
                {{281, 16, "1234567890129.9"}}},
        RowCase{"QorSm", "QorSm", "", "", "feNumLicz4", "^A 77.1", "", "77.1", {{548, 14, "77.1"}}},
        RowCase{"Qor2Sm", "Qor2Sm", "", "", "feNumLicz4", "^A 77.1", "", "77.1", {{543, 14, "77.1"}}},
        RowCase{"Qor3Sm", "Qor3Sm", "fcbNumLicz1", "Home BS 999", "feNumLicz1", "End BS BS BS 890", "103",
                "1234890", {{2, 4, "103"}, {18, 10, "1234890"}}},
        RowCase{"Qor4Sm", "Qor4Sm", "fcbNumLicz1", "End BS BS BS 9999", "feNumLicz1", "End BS BS BS 765", "403",
                "0000765", {{503, 4, "403"}, {519, 10, "0000765"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A module's prefix that the row's list does not offer: the list shows it, and a write with no
// edit stores the row exactly as the module held it.
struct UnlistedCase {
    const char* name;
    const char* program;
    std::vector<Field> held;  // put into the module's block
    const char* prefixList;
    const char* prefixShown;
    friend void PrintTo(const UnlistedCase& c, std::ostream* os) { *os << c.name; }
};

class UnlistedPrefix : public ::testing::TestWithParam<UnlistedCase> {};

TEST_P(UnlistedPrefix, ShowsAsReadAndIsWrittenBackUnchanged) {
    const UnlistedCase& c = GetParam();
    const ProgramCase& program = Program(c.program);
    Block block = program.block();
    for (const Field& f : c.held) Put(block, f);
    settings::WriteCheckByte(block, block.size());
    ShownWindow w(program, block);
    EXPECT_EQ(w.shows(c.prefixList), c.prefixShown);
    w.write();
    ASSERT_EQ(w.rig.module.savedBlocks, 1);
    for (const Field& f : c.held) EXPECT_EQ(TextAt(w.rig.module.settingsBlock, f.at, f.width), f.text) << f.at;
}

INSTANTIATE_TEST_SUITE_P(
    ThreePrefixWindows, UnlistedPrefix,
    ::testing::Values(
        // HIX offers no "225": the flagged series keeps its blank and bit 7.
        UnlistedCase{"QorM0212_HIX225", "QorM0212", {{282, 12, "\x82" "225 0012345"}}, "fcbNumLicz1", "225"},
        UnlistedCase{"Qor3Sm", "Qor3Sm", {{2, 4, "999"}, {18, 10, "1234567"}}, "fcbNumLicz1", "999"},
        UnlistedCase{"Qor4Sm", "Qor4Sm", {{503, 4, "999"}, {519, 10, "0000001"}}, "fcbNumLicz1", "999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The Qor-m 02.12 build reading an 02.11 module, after an 02.12 file whose row 3 is HIX "225"
// (a prefix HIX does not offer) and whose row 4 is inactive: each row is set up for the type the
// module holds, so row 3 (BAQ) shows no prefix list and row 4 (DOV) shows the prefix it stores.
// A write and a save give the module's block back byte for byte.
TEST(MeterRowsOf0211, ShowWhatTheWriteStoresWhateverTheRowsShowedBefore) {
    qor::test::TempFolder folder;
    Block m12 = settings::test::GoldenM12Block();
    Put(m12, {314, 13, "\x02" "225.0000042"});  // row 3 HIX
    settings::WriteCheckByte(m12, m12.size());
    WriteFile(folder.path / "m12.qrk", FileOf(settings::ProgramId::QorM0212, "Qor-m v02.12", m12));

    Block held = settings::test::GoldenM11Block();
    held.at(349) = 255;                              // e-mail hour 3 "brak", as the window stores it
    Put(held, {330, 13, "\x01" "104.0054321"});     // row 4 DOV; row 3 is BAQ "12345678"
    settings::WriteCheckByte(held, held.size());

    ShownWindow w(settings::ProgramId::QorM0212, sim::qorMProfile("02.11"), 9600, held, false);
    w.open(folder.path / "m12.qrk");
    ASSERT_EQ(w.shows("fcbNumLicz3"), "225");
    ASSERT_FALSE(w.visible("fcbNumLicz4"));

    const auto showsTheRows = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w.shows("fcbWersja"), "wersja v02.11");
        EXPECT_EQ(w.shows("fcbTypLicz3"), "BAQ");
        EXPECT_FALSE(w.visible("fcbNumLicz3"));
        EXPECT_FALSE(w.enabled("fcbNumLicz3"));
        EXPECT_EQ(w.shows("feNumLicz3"), "12345678");
        EXPECT_EQ(w.shows("fcbTypLicz4"), "DOV");
        EXPECT_TRUE(w.visible("fcbNumLicz4"));
        EXPECT_TRUE(w.enabled("fcbNumLicz4"));
        EXPECT_EQ(w.shows("fcbNumLicz4"), "104");
        EXPECT_EQ(w.rig.get<ui::Label>("lNum4").caption(), "-");
        EXPECT_EQ(w.shows("feNumLicz4"), "0054321");
        EXPECT_TRUE(w.enabled("feNumLicz4"));
    };
    w.operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    showsTheRows("read");

    w.write();
    ASSERT_EQ(w.rig.module.savedBlocks, 1);
    EXPECT_EQ(w.rig.module.settingsBlock, held);
    EXPECT_EQ(TextAt(w.rig.module.settingsBlock, 314, 13), "\x0a" "12345678");
    EXPECT_EQ(TextAt(w.rig.module.settingsBlock, 330, 13), "\x01" "104.0054321");
    EXPECT_EQ(w.save(folder.path / "m11.qrk"), held);
    showsTheRows("written");

    w.operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    showsTheRows("read again");
}

}  // namespace
}  // namespace qor::qt::test
