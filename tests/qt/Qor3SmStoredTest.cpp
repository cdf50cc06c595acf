// The Qor3-sm window shows what the module and the configuration file receive: a modem speed of
// any 32-bit value goes back whole, and the meter-clock list shows the meter a write stores after
// the chosen meter's row was emptied. The real window on the Qt front end, on virtual time,
// connected to a simulated module; blocks compared byte for byte with literal values.

#include "tests/TempFolder.h"
#include "tests/qt/ShownWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qor::qt::test {
namespace {

void Seal(Block& b) { settings::WriteCheckByte(b, b.size()); }

// The golden block as the window stores it (TCP port 4 set: a port left at 0 shows as the lowest
// the spin edit takes). Sync mode "zegar licznika", meter clock entry 1: meter 2, ZUFE.
Block Held() {
    Block b = Program("Qor3Sm").block();
    settings::WriteU16(b, 641, 1037);
    Seal(b);
    return b;
}

struct SpeedCase {
    const char* name;
    std::uint32_t speed;
    bool fromFile;  // else read from the module
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

class ModemSpeed : public ::testing::TestWithParam<SpeedCase> {};

// Read or opened, written with Alt+Z and saved with Ctrl+Z: both blocks are the one read.
TEST_P(ModemSpeed, IsShownAndStoredWhole) {
    const SpeedCase& c = GetParam();
    qor::test::TempFolder folder;
    Block held = Held();
    settings::WriteU32(held, 165, c.speed);
    Seal(held);
    const ProgramCase& program = Program("Qor3Sm");
    ShownWindow w(program.program, program.module, program.baud, c.fromFile ? Held() : held, !c.fromFile);
    if (c.fromFile) {
        WriteFile(folder.path / "in.qrk", FileOf(program.program, "QOR v03.03", held));
        w.open(folder.path / "in.qrk");
    }
    const std::string shown = std::to_string(c.speed);
    EXPECT_EQ(w.shows("fcbModemPredkosc"), shown);

    EXPECT_EQ(w.save(folder.path / "out.qrk"), held);
    w.write();
    ASSERT_EQ(w.rig.module.savedBlocks, 1);
    EXPECT_EQ(w.rig.module.settingsBlock, held);
    EXPECT_EQ(settings::ReadU32(w.rig.module.settingsBlock, 165), c.speed);
    w.operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    EXPECT_EQ(w.shows("fcbModemPredkosc"), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Qor3Sm, ModemSpeed,
    ::testing::Values(SpeedCase{"erased_field_from_module", 4294967295u, false},
                      SpeedCase{"hundred_million_from_file", 100000000u, true},
                      SpeedCase{"one_below_from_file", 99999999u, true},
                      SpeedCase{"listed_from_module", 115200u, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An SMTP port the module holds shows whole, however many digits it has: one the port check
// takes goes back unchanged; one above 9999 stops the write and the save at the line that names
// the field, and the module keeps it.
TEST(SmtpPort, IsShownWholeAndNeverWrittenBackCut) {
    for (const std::uint16_t port : {std::uint16_t{12345}, std::uint16_t{65535}, std::uint16_t{9999}}) {
        SCOPED_TRACE(port);
        qor::test::TempFolder folder;
        Block held = Held();
        settings::WriteU16(held, 273, port);
        Seal(held);
        ShownWindow w(Program("Qor3Sm"), held);
        EXPECT_EQ(w.rig.mask("fmePortSmtp").text(), port == 9999 ? " 9999" : std::to_string(port));
        if (port == 9999) {
            w.write();
            EXPECT_EQ(w.rig.module.settingsBlock, held);
            EXPECT_EQ(w.save(folder.path / "port.qrk"), held);
            continue;
        }
        w.operate(Qt::Key_Z, Qt::AltModifier, "Port serwera SMTP");
        EXPECT_EQ(w.rig.module.savedBlocks, 0);
        EXPECT_EQ(w.rig.module.settingsBlock, held);
        w.rig.dialogs.answerFile((folder.path / "port.qrk").string());
        w.operate(Qt::Key_Z, Qt::ControlModifier, "Port serwera SMTP");
        EXPECT_FALSE(std::filesystem::exists(folder.path / "port.qrk"));
    }
}

// Sync from meter 2; the person sets row 2 to "brak" and writes with Alt+Z (no validation) and
// saves with Ctrl+Z: the list shows the meter both store, entry 0, and a read shows it again.
TEST(MeterClock, WhoseRowWasEmptiedShowsTheMeterTheWriteStores) {
    qor::test::TempFolder folder;
    const Block held = Held();
    ShownWindow w(Program("Qor3Sm"), held);
    ASSERT_EQ(w.shows("fcbZegarLicznika"), "(2) ZUFE .12345678");

    w.press("fcbTypLicz2", "Home");
    ASSERT_EQ(w.shows("fcbTypLicz2"), "brak");

    Block expected = held;
    expected.at(83) = 0;                  // meter 2: "brak"
    Put(expected, {28, 10, ""});          // no number
    Put(expected, {64, 6, "org"});        // the extension of an empty row
    settings::WriteU16(expected, 88, 4800);
    expected.at(95) = 0;                  // read type, online and guard
    expected.at(652) = 0;                 // meter clock: entry 0, meter 1
    Seal(expected);

    w.write();
    ASSERT_EQ(w.rig.module.savedBlocks, 1);
    EXPECT_EQ(w.rig.module.settingsBlock, expected);
    EXPECT_EQ(w.shows("fcbZegarLicznika"), "(1) DOV 125.1234567");
    EXPECT_EQ(w.save(folder.path / "zegar.qrk"), expected);
    EXPECT_EQ(w.shows("fcbZegarLicznika"), "(1) DOV 125.1234567");

    w.operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    EXPECT_EQ(w.shows("fcbZegarLicznika"), "(1) DOV 125.1234567");
    EXPECT_EQ(w.rig.get<ui::ComboBox>("fcbZegarLicznika").items(),
              (std::vector<std::string>{"(1) DOV 125.1234567", "(3) KUR 005.0000001"}));
}

}  // namespace
}  // namespace qor::qt::test
