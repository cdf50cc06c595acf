// The Qor-m module clock: the 7-byte frame and its text, then reading and setting the clock around a
// read and a write of the settings against the simulated module.

#include "settings/qorm/QorMClock.h"
#include "tests/configurator/QorMRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::configurator::test {
namespace {

using settings::qorm::ClockFrame;
using settings::qorm::ClockFrameFromText;
using settings::qorm::ModuleClockText;

TEST(QorMClockFrame, BuiltFromTheFieldTextWithItsXor) {
    // 24 ^ 2 ^ 29 ^ 23 ^ 59 ^ 59 = 16
    EXPECT_EQ(ClockFrameFromText("24-02-29 23:59:59"), (ClockFrame{24, 2, 29, 23, 59, 59, 16}));
    // XOR of 0, 1, 2, 3, 4 and 5 runs 1, 3, 0, 4, 1, so the check byte is 1.
    EXPECT_EQ(ClockFrameFromText("00-01-02 03:04:05"), (ClockFrame{0, 1, 2, 3, 4, 5, 1}));
    // A blank mask has no digits to parse, so no frame is built.
    EXPECT_FALSE(ClockFrameFromText("  -  -     :  :  "));
    // Month 00 is out of range, so this text gives no frame even though it is well formed.
    EXPECT_FALSE(ClockFrameFromText("24-00-29 23:59:59"));
}

TEST(QorMClockFrame, ShownOnlyWhenEveryByteIsInRange) {
    // The seventh byte here is 0, not the XOR 16, yet the text is still shown: only the six date
    // and time bytes are range-checked.
    EXPECT_EQ(ModuleClockText(std::vector<std::uint8_t>{24, 2, 29, 23, 59, 59, 0}), "24-02-29 23:59:59");
    // Six bytes are enough, and each byte is printed as two digits with a leading zero.
    EXPECT_EQ(ModuleClockText(std::vector<std::uint8_t>{99, 12, 31, 0, 0, 0}), "99-12-31 00:00:00");
    // Each frame breaks one rule: year up to 99, month 1 to 12, day 1 to 31, hour up to 23, minute
    // and second up to 59. The last frame has fewer than six bytes.
    const std::vector<std::vector<std::uint8_t>> outOfRange = {
        {100, 1, 1, 0, 0, 0}, {24, 0, 1, 0, 0, 0},  {24, 13, 1, 0, 0, 0}, {24, 1, 0, 0, 0, 0},
        {24, 1, 32, 0, 0, 0}, {24, 1, 1, 24, 0, 0}, {24, 1, 1, 0, 60, 0}, {24, 1, 1, 0, 0, 60},
        {24, 1, 1, 0, 0},  // too short
    };
    // The first two bytes are printed so that a failing case can be identified.
    for (const auto& frame : outOfRange) EXPECT_FALSE(ModuleClockText(frame)) << int(frame[0]) << "," << int(frame[1]);
}

// A 02.12 window connected by cable to a module holding the golden block, clock reading on.
struct ClockRig : QorMWindow {
    ClockRig() : module(loop, sim::qorMProfile("02.12")) {
        module.attachLine(line, 9600);
        module.settingsBlock = settings::test::WithMailHour3None(settings::test::GoldenM12Block());
        // Ticking the clock box makes the read end with "READT" after "READC", and the write end
        // with "SAVET". That is why the tests wait on those commands.
        click("fcbUstawZegar");
    }
    void connect() {
        // The caption changes to "&Rozłącz" once the link is up. The read button going live then
        // marks the window as idle.
        ASSERT_TRUE(get<ui::Button>("fbPolacz").userClick());
        ASSERT_TRUE(loop.runUntil([&] { return get<ui::Button>("fbPolacz").caption() == "&Rozłącz"; }, 20000));
        ASSERT_TRUE(loop.runUntil([&] { return get<ui::Button>("fbOdczyt").isLive(); }, 5000));
    }
    // Presses a button and runs until the window is connected and idle again.
    void run(const char* button, const char* lastCommand, int count) {
        // Boxes are cleared first so that texts() sees only the boxes raised by this operation.
        dialogs.clearCalls();
        ASSERT_TRUE(get<ui::Button>(button).userClick());
        // The command count alone is not enough, because the module counts the command before the
        // window finishes handling the reply. Waiting for the button to be live again covers that
        // gap.
        ASSERT_TRUE(loop.runUntil([&] { return module.commandCount(lastCommand) == count && get<ui::Button>(button).isLive(); }, 30000));
    }
    std::vector<std::string> texts(ui::DialogKind kind) {
        std::vector<std::string> out;
        // Texts are kept in the order the boxes appeared, so a test can check both the count and
        // the order.
        for (const auto& c : dialogs.callsOf(kind)) out.push_back(c.text);
        return out;
    }
    sim::ModuleSim module;
};

TEST(QorMModuleClock, ReadAfterTheSettingsShowsTheModuleTimeAndStopsThePcClock) {
    ClockRig w;
    w.click("fcbZegarSystemowy");
    // The 300 ms let the field take the PC time before the module's clock replaces it.
    w.loop.advanceBy(300);
    EXPECT_EQ(w.mask("fmeZegar").text(), "26-12-14 09:05:07");  // following the PC clock
    // The module's clock is set before connecting, so the read returns these bytes.
    w.module.clock = {24, 2, 29, 23, 59, 59};
    w.connect();
    w.run("fbOdczyt", "READT", 1);
    EXPECT_EQ(w.module.commandCount("READC"), 1);
    EXPECT_EQ(w.mask("fmeZegar").text(), "24-02-29 23:59:59");
    EXPECT_FALSE(w.box("fcbZegarSystemowy").checked());
    // One message, after the clock.
    EXPECT_EQ(w.texts(ui::DialogKind::Information), std::vector<std::string>{"Zakończony odczyt konfiguracji"});
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::Error).empty());
    // With the PC clock unticked by the read, two more seconds leave the module's time in place.
    w.loop.advanceBy(2000);
    EXPECT_EQ(w.mask("fmeZegar").text(), "24-02-29 23:59:59");
}

TEST(QorMModuleClock, OutOfRangeByteIsReportedAndTheFieldKept) {
    ClockRig w;
    // A typed value is put in the field first, so the test can show that a bad read leaves it
    // unchanged.
    ASSERT_TRUE(w.shown<ui::MaskEdit>("fmeZegar").userEdit("20-01-01 00:00:00"));
    w.module.clock = {24, 0, 29, 23, 59, 59};
    w.connect();
    w.run("fbOdczyt", "READT", 1);
    // The bytes 24, 0, 29, 23, 59 and 59 are printed in decimal with no padding, one after
    // another, giving "24029235959".
    EXPECT_EQ(w.texts(ui::DialogKind::Error), std::vector<std::string>{"Błędny format czasu (24029235959)"});
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::Information).empty());
    EXPECT_EQ(w.mask("fmeZegar").text(), "20-01-01 00:00:00");
    // The settings were shown before the clock; the link stays connected.
    EXPECT_EQ(w.combo("fcbTypLicz1").text(), "KUR");
    EXPECT_EQ(w.get<ui::Button>("fbPolacz").caption(), "&Rozłącz");
}

TEST(QorMModuleClock, WriteSetsTheModuleClockFromTheField) {
    ClockRig w;
    w.connect();
    w.run("fbOdczyt", "READT", 1);
    // The field is edited after the read, so the write sends this value rather than the time read
    // from the module.
    ASSERT_TRUE(w.shown<ui::MaskEdit>("fmeZegar").userEdit("24-02-29 23:59:59"));
    w.run("fbZapis", "SAVET", 1);
    EXPECT_EQ(w.module.savedBlocks, 1);
    EXPECT_EQ(w.module.savedClocks, 1);  // the module found the XOR right
    EXPECT_EQ(w.module.clock, (std::vector<std::uint8_t>{24, 2, 29, 23, 59, 59}));
    EXPECT_EQ(w.texts(ui::DialogKind::Information), std::vector<std::string>{"Zakończony zapis konfiguracji"});
}

// Digits typed with the optional ones left blank, then Alt+Z before the cursor leaves the field.
TEST(QorMModuleClock, ClockTypedThenWrittenAtOnceSendsWhatTheFieldShows) {
    ClockRig w;
    w.connect();
    w.run("fbOdczyt", "READT", 1);
    auto& clock = w.shown<ui::MaskEdit>("fmeZegar");
    ASSERT_TRUE(w.w().form().userFocus(clock));
    // An underscore is a blank optional digit: "1_" is read as 1 and "3_" as 3, which gives the
    // frame 26, 1, 2, 3, 4, 5.
    ASSERT_TRUE(clock.userEdit("26-1_-2_ 3_:04:05"));
    w.dialogs.clearCalls();
    // The field still has focus when Alt+Z is pressed, so the write must use the text as currently
    // shown.
    ASSERT_TRUE(w.w().form().userKey("Alt+Z"));
    ASSERT_TRUE(w.loop.runUntil([&] { return w.module.commandCount("SAVET") == 1 && w.get<ui::Button>("fbZapis").isLive(); }, 30000));
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::Modal).empty()) << w.w().errors().text();
    EXPECT_EQ(w.module.clock, (std::vector<std::uint8_t>{26, 1, 2, 3, 4, 5}));
}

TEST(QorMModuleClock, WriteWithThePcClockSendsThePcTime) {
    ClockRig w;
    w.connect();
    w.run("fbOdczyt", "READT", 1);
    // This ticks the PC clock, so the write takes its time from the PC instead of the field.
    w.click("fcbZegarSystemowy");
    w.run("fbZapis", "SAVET", 1);
    ASSERT_EQ(w.module.clock.size(), 6u);
    // The PC clock starts at 2026-12-14 09:05:07; the frame is built in the fourth virtual second.
    EXPECT_EQ(w.module.clock, (std::vector<std::uint8_t>{26, 12, 14, 9, 5, 10}));
}

TEST(QorMModuleClock, InvalidClockStopsTheWriteAndEmptiesTheField) {
    ClockRig w;
    w.connect();
    w.run("fbOdczyt", "READT", 1);
    // Month 13 passes the mask but fails the range check when the write is validated.
    ASSERT_TRUE(w.shown<ui::MaskEdit>("fmeZegar").userEdit("24-13-29 23:59:59"));
    w.dialogs.clearCalls();
    ASSERT_TRUE(w.get<ui::Button>("fbZapis").userClick());
    w.loop.advanceBy(15000);
    EXPECT_EQ(w.dialogs.callsOf(ui::DialogKind::Modal).size(), 1u);
    EXPECT_EQ(w.w().errors().text(), "Data, czas \"24-13-29 23:59:59\"\r\n");
    // The rejected text is cleared from the field and appears only in the error list.
    EXPECT_EQ(w.mask("fmeZegar").text(), "  -  -     :  :  ");
    // Validation fails before anything is sent, so neither the settings nor the clock reach the
    // module.
    EXPECT_EQ(w.module.commandCount("SAVEC"), 0);
    EXPECT_EQ(w.module.commandCount("SAVET"), 0);
    EXPECT_EQ(w.get<ui::Button>("fbPolacz").caption(), "&Rozłącz");
}

}  // namespace
}  // namespace qor::configurator::test
