// The link commands and link controls of all six configurators: what each command does to the
// machine and the window mode, which checks run before a write, and the control handlers.

#include "tests/link/CaseName.h"
#include "tests/link/LineRig.h"
#include "tests/link/QorMRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

// The states a command enters carry the same numbers in both families.
static_assert(+qorm::lsStart == +sm::lsStart && +qorm::lsInterrupt == +sm::lsInterrupt &&
              +qorm::lsRead == +sm::lsRead && +qorm::lsWrite == +sm::lsWrite);

// A window and the commands over a bare engine: the commands' own effects, without a machine.
struct CommandRig {
    // Unlike the machine rigs, this rig opens the port and adds the triggers itself, with the step
    // timer off. A command's effect on the state fields therefore stays put for the test to read.
    explicit CommandRig(Program program)
        : bank(loop),
          port(loop, bank.makeBackend()),
          host(loop),
          engine(loop, port, linkVariant(program), host),
          commands(engine, host) {
        // COM 1's line is created before port.open below.
        bank.line(1);
        engine.tmMain.setEnabled(false);
        port.open();
        engine.AddTriggers();
    }
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    ComPort port;
    FakeWindow host;
    LinkEngine engine;
    LinkCommands commands;
};

// Both busy modes share the abort caption. An unlisted mode value such as 0 yields an empty
// caption, and the numeric values of umBusy and umConnected are pinned.
TEST(LinkCommands, CaptionOfEveryMode) {
    EXPECT_EQ(LinkCommands::captionFor(UiMode::umIdle), "&Połącz");
    EXPECT_EQ(LinkCommands::captionFor(UiMode::umBusy), "Przer&wij");
    EXPECT_EQ(LinkCommands::captionFor(UiMode::umBusyNoAbort), "Przer&wij");
    EXPECT_EQ(LinkCommands::captionFor(UiMode::umConnected), "&Rozłącz");
    EXPECT_EQ(LinkCommands::captionFor(static_cast<UiMode>(0)), "");
    EXPECT_EQ(static_cast<int>(UiMode::umBusy), 1);
    EXPECT_EQ(static_cast<int>(UiMode::umConnected), 4);
}

// For each program: the state a disconnect schedules, whether the write button and the write menu
// item ask the window to validate first, and whether each link control change copies the controls
// into the connection record.
struct ProgramCase {
    Program program;
    std::uint8_t disconnectState;
    bool buttonValidates;
    bool menuValidates;
    bool copiesRecord;
};

// Prints only the program, so PrintedName names each instantiated case after it, for example
// QorM0212.
std::ostream& operator<<(std::ostream& os, const ProgramCase& c) {
    return os << ::testing::PrintToString(c.program);
}

class CommandsPerProgram : public ::testing::TestWithParam<ProgramCase> {};

// The connect caption enters lsStart at once and resets the speed search: index 1 and 9600 on
// Qor-m, index 0 on sm. The abort and disconnect captions only schedule their state, reset
// RetryCounter to 1 and switch the window to busy.
TEST_P(CommandsPerProgram, ConnectButtonDispatchesOnItsCaption) {
    const ProgramCase& c = GetParam();
    CommandRig r(c.program);
    TMainParam& p = r.engine.MainParam;
    p.BaudHuntIndex = 5;
    p.DirectBaud = 1200;
    r.host.caption = "&Połącz";
    r.commands.fbPolaczClick();
    EXPECT_EQ(p.State, qorm::lsStart);
    EXPECT_EQ(p.BaudHuntIndex, r.engine.family() == Family::QorM ? 1 : 0);
    if (r.engine.family() == Family::QorM) {
        EXPECT_EQ(p.DirectBaud, 9600);
    }
    EXPECT_EQ(r.host.modes.back(), UiMode::umBusy);

    for (const auto& [caption, state] :
         std::vector<std::pair<std::string, std::uint8_t>>{{"Przer&wij", qorm::lsInterrupt},
                                                           {"&Rozłącz", c.disconnectState}}) {
        p.State = kIdleState;
        p.RetryCounter = 3;
        r.host.modes.clear();
        r.host.caption = caption;
        r.commands.fbPolaczClick();
        EXPECT_EQ(p.State, kIdleState);  // through the 20 ms delayed transition
        EXPECT_EQ(p.NextState, state) << caption;
        EXPECT_EQ(p.RetryCounter, 1);
        EXPECT_EQ(r.host.modes, std::vector<UiMode>{UiMode::umBusy});
        // Advancing 60 ms lets the delayed transition apply the scheduled state.
        r.loop.advanceBy(60);
        EXPECT_EQ(p.State, state);
    }

    // Any other caption does nothing.
    p.State = kIdleState;
    p.NextState = kIdleState;
    r.host.modes.clear();
    // The caption is matched exactly, ampersand included, so this label without the ampersand
    // matches no branch.
    r.host.caption = "Połącz";
    r.commands.fbPolaczClick();
    EXPECT_EQ(p.NextState, kIdleState);
    EXPECT_TRUE(r.host.modes.empty());
}

// A fresh rig per pass starts the validation count at zero. With validation failing, a validating
// entry point makes one call, leaves NextState at lsIdle and sets no mode; a non-validating one
// schedules the write anyway. With validation passing, both schedule the write and go busy.
TEST_P(CommandsPerProgram, WriteChecksAtTheButtonAndTheMenuAsTheProgramDoes) {
    const ProgramCase& c = GetParam();
    for (bool menu : {false, true}) {
        CommandRig r(c.program);
        r.host.validateResult = false;
        menu ? r.commands.miZapiszClick() : r.commands.fbZapisClick();
        const bool checks = menu ? c.menuValidates : c.buttonValidates;
        EXPECT_EQ(r.host.validations, checks ? 1 : 0) << (menu ? "menu" : "button");
        EXPECT_EQ(r.engine.MainParam.NextState, checks ? qorm::lsIdle : qorm::lsWrite) << (menu ? "menu" : "button");
        EXPECT_EQ(r.host.modes.empty(), checks);

        r.host.validateResult = true;
        menu ? r.commands.miZapiszClick() : r.commands.fbZapisClick();
        EXPECT_EQ(r.engine.MainParam.NextState, qorm::lsWrite);
        EXPECT_EQ(r.host.modes.back(), UiMode::umBusy);
    }
}

// The port position is zero-based, so position 2 gives COM 3. Baud position 1 gives 2400, and -1
// falls back to 9600. Five control changes happen, so a program that copies the record does so
// five times.
TEST_P(CommandsPerProgram, LinkControlsFeedTheLinkRecord) {
    const ProgramCase& c = GetParam();
    CommandRig r(c.program);
    r.host.portPos = 2;
    r.commands.fcbConPortChange();
    EXPECT_EQ(r.engine.MainParam.ComNumber, 3);
    r.host.baudPosition = 1;
    r.commands.fcbConBaudChange();
    EXPECT_EQ(r.engine.MainParam.LinkBaud, 2400);
    r.host.baudPosition = -1;
    r.commands.fcbConBaudChange();
    EXPECT_EQ(r.engine.MainParam.LinkBaud, 9600);
    r.host.conType = 1;
    r.commands.fcbConTypeChange();
    EXPECT_TRUE(r.host.modemControlsEnabled);
    r.host.conType = 0;
    r.commands.fcbConTypeChange();
    EXPECT_FALSE(r.host.modemControlsEnabled);
    EXPECT_EQ(r.host.recordCopies, c.copiesRecord ? 5 : 0);
}

// Read from the button or the menu, and disconnect from the menu, go through the delay, so State
// stays idle. Connect from the menu enters lsStart directly. None of the four commands validates,
// and each sets busy once.
TEST_P(CommandsPerProgram, ReadAndMenuItemsGoThroughTheDelayedTransition) {
    const ProgramCase& c = GetParam();
    CommandRig r(c.program);
    TMainParam& p = r.engine.MainParam;
    r.commands.fbOdczytClick();
    EXPECT_EQ(p.NextState, qorm::lsRead);
    r.commands.miOdczytajClick();
    EXPECT_EQ(p.NextState, qorm::lsRead);
    r.commands.miRozlaczClick();
    EXPECT_EQ(p.NextState, c.disconnectState);
    EXPECT_EQ(p.State, kIdleState);
    r.commands.miPolaczClick();
    EXPECT_EQ(p.State, qorm::lsStart);
    EXPECT_EQ(r.host.validations, 0);
    EXPECT_EQ(r.host.modes, std::vector<UiMode>(4, UiMode::umBusy));
}

// Among the sm programs only QorSm copies no record, and only Qor3Sm validates at the menu. Both
// Qor-m programs validate at the button and copy no record.
INSTANTIATE_TEST_SUITE_P(
    Programs, CommandsPerProgram,
    ::testing::Values(ProgramCase{Program::QorM0212, qorm::lsDisconnect, true, false, false},
                      ProgramCase{Program::QorM0210, qorm::lsDisconnect, true, false, false},
                      ProgramCase{Program::Qor3Sm, sm::lsDisconnect, true, true, true},
                      ProgramCase{Program::Qor4Sm, sm::lsDisconnect, false, false, true},
                      ProgramCase{Program::Qor2Sm, sm::lsDisconnect, false, false, true},
                      ProgramCase{Program::QorSm, sm::lsDisconnect, false, false, false}),
    PrintedName());

// ---- with the Qor-m machine ----------------------------------------------------------------------

TEST(LinkCommandsQorM, CaptionsFollowTheConnection) {
    // Walks the caption through a whole connection after cableModule(): connect, a read that turns
    // the window busy, back to connected, then the disconnect caption until the link has ended and
    // the port is closed.
    QorMRig r;
    r.cableModule();
    std::vector<std::string> captions;
    EXPECT_EQ(r.host.caption, "&Połącz");
    ASSERT_TRUE(r.connect());
    EXPECT_EQ(r.host.caption, "&Rozłącz");
    r.commands.fbOdczytClick();
    EXPECT_EQ(r.host.caption, "Przer&wij");
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.host.caption, "&Rozłącz");
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(10000));
    EXPECT_EQ(r.host.caption, "&Połącz");
}

TEST(LinkCommandsQorM, AReadPressedBetweenKeepAlivesStartsAboutOneSecondLater) {
    QorMRig r;
    r.cableModule();
    ASSERT_TRUE(r.connect());
    r.loop.advanceBy(2000);
    // Press just after an ACK, inside the 1 s pause before the next "IDLES".
    const std::size_t seen = r.line.transcript().size();
    // Waits for the next record coming from the device side of the line.
    ASSERT_TRUE(r.loop.runUntil([&] { return r.line.transcript().size() > seen &&
                                             !r.line.transcript().back().fromProgram; }, 3000));
    r.loop.advanceBy(5);
    const std::int64_t pressed = r.loop.nowMs();
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.module->commandCount("READC") == 1; }, 3000));
    const auto& wire = r.line.transcript();
    // Records when READC left the program. For a press at 2320 ms the expected time is (2320 / 55
    // + 18) * 55 = (42 + 18) * 55 = 3300 ms.
    std::int64_t readAt = -1;
    for (const auto& w : wire)
        if (w.fromProgram && w.bytes == "READC\r\n") readAt = w.ms;
    // The 20 ms delay runs the delay trigger for its last count, the 1 s pause (18 ticks), from
    // the tick boundary before the press.
    EXPECT_EQ(readAt, (pressed / 55 + 18) * 55);
    // No "IDLES" went out in between.
    for (const auto& w : wire)
        if (w.fromProgram && w.ms > pressed && w.ms < readAt) ADD_FAILURE() << w.bytes;
    // Lets the read finish, so the test ends with the link connected.
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
}

// A failed check at the write button costs one validation and nothing more: no mode change, and no
// READC reaches the module within 5 s.
TEST(LinkCommandsQorM, AWriteButtonWithInvalidFieldsStartsNothing) {
    QorMRig r;
    r.cableModule();
    ASSERT_TRUE(r.connect());
    r.host.validateResult = false;
    const std::size_t modes = r.host.modes.size();
    r.commands.fbZapisClick();
    r.loop.advanceBy(5000);
    EXPECT_EQ(r.module->commandCount("READC"), 0);
    EXPECT_EQ(r.host.modes.size(), modes);
    EXPECT_EQ(r.host.validations, 1);
}

}  // namespace
}  // namespace qor::link::test
