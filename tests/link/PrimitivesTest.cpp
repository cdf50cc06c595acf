// Port primitives, waits, expiry and the step guard on virtual time, for both families.

#include "tests/link/CaseName.h"
#include "tests/link/LineRig.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace qor::link::test {
namespace {

// Parameterised on a Program; the suite below runs each test once with a Qor-m program and once
// with an sm program.
class BothFamilies : public ::testing::TestWithParam<Program> {};

// The primitives carry any state; these are numbered alike in both families.
using qorm::lsRead, qorm::lsReadResult, qorm::lsWrite, qorm::lsWriteReadResult, qorm::lsWriteCheck;
// Unary plus turns each enumerator into an integer, so states of the two families' distinct enum
// types can be compared; it lets the tests name qorm states and still drive the sm engine to the
// same numbers.
static_assert(+lsRead == +sm::lsRead && +lsReadResult == +sm::lsReadResult && +lsWrite == +sm::lsWrite &&
              +lsWriteReadResult == +sm::lsWriteReadResult && +lsWriteCheck == +sm::lsWriteCheck);

INSTANTIATE_TEST_SUITE_P(Link, BothFamilies,
                         ::testing::Values(Program::QorM0212, Program::Qor3Sm), PrintedName());

// A 1000 ms delay is armed and then overtaken by a zero-delay GoToState, which sets State at once.
// At 1200 ms, Qor-m has dropped the old delay and stays idle, while sm still lets it fire and land
// on lsWriteCheck.
TEST_P(BothFamilies, GoToStateWithoutDelayCancelsAPendingDelayOnlyInQorM) {
    LineRig r(GetParam());
    ASSERT_TRUE(r.open(false));
    TMainParam& p = r.engine.MainParam;
    r.engine.GoToState(1000, lsWriteCheck, true);
    EXPECT_EQ(p.State, kIdleState);
    r.loop.advanceBy(100);
    r.engine.GoToState(0, lsWriteReadResult, true);
    EXPECT_EQ(p.State, lsWriteReadResult);
    // The state is set back to idle by hand, so any later change can only come from the earlier
    // 1000 ms delay.
    p.State = kIdleState;  // the state ran and now idles
    r.loop.advanceBy(1100);
    EXPECT_EQ(p.State, GetParam() == Program::QorM0212 ? qorm::lsIdle : lsWriteCheck);
}

TEST_P(BothFamilies, ANewWaitDisarmsThePendingOtherTrigger) {
    LineRig r(GetParam());
    ASSERT_TRUE(r.open(false));
    TMainParam& p = r.engine.MainParam;
    // A delay, then a reply wait: the old delay must not end the wait.
    r.engine.GoToState(500, lsWriteCheck, true);
    // The reply wait replaces the 500 ms delay: at 1000 ms State is still idle. The wait's own
    // 2000 ms timeout then gives lsWrite with ReplyResult 255 by 2100 ms.
    r.engine.ExpectReply(0, lsWrite, 2000, qorm::rkIdent);
    r.loop.advanceBy(1000);
    EXPECT_EQ(p.State, kIdleState);
    r.loop.advanceBy(1100);
    EXPECT_EQ(p.State, lsWrite);
    EXPECT_EQ(p.ReplyResult, 255);
    // A reply wait, then a delay: no stale timeout during the delay.
    p.ReplyResult = 1;
    r.engine.ExpectReply(0, lsWrite, 500, qorm::rkIdent);
    // The 500 ms wait would have expired by 1000 ms; ReplyResult still reading 1 then shows the
    // delay disarmed it.
    r.engine.GoToState(2000, lsWriteReadResult, false);
    r.loop.advanceBy(1000);
    EXPECT_EQ(p.State, kIdleState);
    EXPECT_EQ(p.ReplyResult, 1);
    r.loop.advanceBy(1100);
    EXPECT_EQ(p.State, lsWriteReadResult);
    EXPECT_EQ(p.ReplyResult, 1);
}

TEST_P(BothFamilies, TimeoutAfterAPartialReplyGives255OnTheEighteenthTickBoundary) {
    LineRig r(GetParam());
    ASSERT_TRUE(r.open(false));
    // The device side is given the program's line settings, so the bytes it sends arrive readable
    // rather than as garble.
    r.line.device().settings = r.line.programSettings();
    r.engine.ExpectReply(0, lsWrite, 1000, qorm::rkIdent);  // 18 ticks
    const std::int64_t start = r.loop.nowMs();
    // Neither text ends its line, so the reply stays partial and only the timeout can end the
    // wait.
    r.line.device().send(GetParam() == Program::QorM0212 ? "Qor-m v02" : "QOR v03");
    ASSERT_TRUE(r.waitState(2000));
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 255);
    EXPECT_EQ(r.engine.MainParam.State, lsWrite);
    // Armed at 0 ms with 18 ticks: it ends on the 18th 55 ms boundary.
    EXPECT_EQ(start, 0);
    // 18 ticks of 55 ms from 0 ms: the timeout lands at 990 ms.
    EXPECT_EQ(r.loop.nowMs(), 18 * 55);
    EXPECT_FALSE(r.engine.MainParam.RxText.empty());
}

TEST(QorMPort, ReopenOnTheSamePortKeepsTriggersAndChangesOnlySpeedAndPanel2) {
    LineRig r(Program::QorM0212);
    TMainParam& p = r.engine.MainParam;
    ASSERT_TRUE(r.open(false));
    EXPECT_EQ(r.host.status[2], " 9600 bit/s");
    // The trigger ids are kept so the test can show that a reopen on the same port reuses them.
    const auto timeout = p.TimeoutTrigger;
    const auto delay = p.DelayTrigger;
    ASSERT_NE(timeout, 0);
    ASSERT_NE(delay, timeout);
    r.engine.GoToState(1000, lsWriteCheck, true);

    // open(false) takes DirectBaud and open(true) takes LinkBaud, as the two speed checks below
    // show.
    p.DirectBaud = 19200;
    ASSERT_TRUE(r.open(false));
    EXPECT_EQ(p.TimeoutTrigger, timeout);
    EXPECT_EQ(p.DelayTrigger, delay);
    EXPECT_EQ(r.line.programSettings().baud, 19200);
    // Still one opening: the same port only had its speed changed.
    EXPECT_EQ(r.line.programOpenCount(), 1);
    EXPECT_EQ(r.host.status[2], " 19200 bit/s");
    r.loop.advanceBy(1100);
    EXPECT_EQ(p.State, lsWriteCheck);  // the armed delay survived

    p.LinkBaud = 57600;
    ASSERT_TRUE(r.open(true));
    EXPECT_EQ(r.line.programSettings().baud, 57600);

    // Another port number: the port closes, its triggers go, two new ones come.
    p.ComNumber = 2;
    ASSERT_TRUE(r.open(false));
    EXPECT_FALSE(r.line.programOpen());
    EXPECT_TRUE(r.bank.line(2).programOpen());
    // The old timeout trigger's id, narrowed to 16 bits for triggerArmed, is no longer armed once
    // the port moves.
    EXPECT_FALSE(r.port.triggerArmed(static_cast<std::uint16_t>(timeout)));
    EXPECT_NE(p.TimeoutTrigger, timeout);

    // CloseComPort returns true whether or not the port was open, and each call resets panel 2 to
    // a blank.
    EXPECT_TRUE(r.engine.CloseComPort());
    EXPECT_EQ(r.host.status[2], " ");
    r.host.status[2] = "x";
    EXPECT_TRUE(r.engine.CloseComPort());  // already closed: only panel 2 changes
    EXPECT_EQ(r.host.status[2], " ");
}

// On sm, open(false) ignores LinkBaud and uses 19200, while open(true) takes LinkBaud. Each call
// reopens the port and drops the triggers that were armed before.
TEST(SmPort, CableAlwaysOpensAt19200AndEveryOpeningStartsClosed) {
    LineRig r(Program::Qor2Sm);
    TMainParam& p = r.engine.MainParam;
    p.LinkBaud = 4800;
    ASSERT_TRUE(r.engine.OpenComPort(false));
    EXPECT_EQ(r.line.programSettings().baud, 19200);
    EXPECT_EQ(p.TimeoutTrigger, 0);  // the open-port state adds the triggers
    r.engine.AddTriggers();
    const auto first = p.TimeoutTrigger;
    ASSERT_TRUE(r.engine.OpenComPort(true));
    EXPECT_EQ(r.line.programSettings().baud, 4800);
    EXPECT_EQ(r.line.programOpenCount(), 2);
    EXPECT_FALSE(r.port.triggerArmed(static_cast<std::uint16_t>(first)));
    EXPECT_TRUE(r.host.status.empty());  // no speed panel in the sm programs
}

TEST_P(BothFamilies, OpenFailuresShowTheirMessageAndReturnFalse) {
    // Every named OpenFailure is listed, plus 99, a value outside the named ones, which gets the
    // same text as Default and BadArgument.
    const std::pair<OpenFailure, const char*> rows[] = {
        {OpenFailure::AlreadyOpen, "Port COM1 jest zajęty"},
        {OpenFailure::BadArgument, "Błędne parametry portu RS232"},
        {OpenFailure::BadId, "Brak portu RS232"},
        {OpenFailure::BaudRate, "Błędny transfer danych RS232"},
        {OpenFailure::ByteSize, "Błędna ilość bitów danych RS232"},
        {OpenFailure::Default, "Błędne parametry portu RS232"},
        {OpenFailure::Hardware, "Port jest zajęty RS232"},
        {OpenFailure::Memory, "Brak wystarczającej ilości pamięci RS232"},
        {OpenFailure::NoHandles, "Zbyt dużo otwartych portów RS232"},
        {OpenFailure::NoPortSelected, "Nie został wybrany port szeregowy RS232"},
        {static_cast<OpenFailure>(99), "Błędne parametry portu RS232"},
    };
    for (const auto& [failure, text] : rows) {
        // A fresh rig for each row, so each failure produces exactly one box.
        LineRig r(GetParam());
        r.line.failNextOpen(failure);
        EXPECT_FALSE(r.engine.OpenComPort(false));
        ASSERT_EQ(r.host.boxes.size(), 1u);
        EXPECT_EQ(r.host.boxes[0].kind, sim::FakeLinkHost::Box::Error);
        EXPECT_EQ(r.host.boxes[0].text, text);
        EXPECT_FALSE(r.port.isOpen());
    }
    LineRig r(GetParam());
    // No simulated line has number 5, so the open fails the way BadId does.
    r.engine.MainParam.ComNumber = 5;  // no such line
    EXPECT_FALSE(r.engine.OpenComPort(false));
    EXPECT_EQ(r.host.boxes.at(0).text, "Brak portu RS232");
}

TEST_P(BothFamilies, BusyFlagHoldsWhileABoxIsOpenAndTheReplyStillArrives) {
    LineRig r(GetParam(), true);
    ASSERT_TRUE(r.open(false));
    r.line.device().settings = r.line.programSettings();
    bool inBox = false;
    std::vector<int> ran;
    // Runs while the info box is open: 300 ms of ticks pass and the ACK byte is delivered, but the
    // step must not run again until the box closes.
    r.host.whileBoxOpen = [&] {
        inBox = true;
        EXPECT_TRUE(r.engine.FLinkBusy);
        r.line.device().send("\x06");
        r.loop.advanceBy(300);  // many ticks of tmMain pass, each finding the flag set
        EXPECT_EQ(r.engine.MainParam.State, lsReadResult);  // the reply was delivered meanwhile
        inBox = false;
    };
    // Records every non-idle state the step runs. lsRead arms an ack/nak wait and then opens a
    // box; any later state goes straight back to idle.
    r.engine.onState = [&](std::uint8_t state) {
        if (state == kIdleState) return;
        EXPECT_FALSE(inBox) << "step re-entered while the box was open";
        ran.push_back(state);
        if (state == lsRead) {
            // The states match across families but the reply kinds are picked per family, so the
            // constant follows the program.
            r.engine.ExpectReply(0, lsReadResult, 2000, GetParam() == Program::QorM0212
                                                 ? std::uint8_t{qorm::rkAckNak}
                                                 : std::uint8_t{sm::rkAckNak});
            r.host.showInfo("box");
        } else {
            r.engine.MainParam.State = kIdleState;
        }
    };
    r.engine.GoToState(0, lsRead, true);
    r.loop.advanceBy(400);
    // Each state ran exactly once, even though many ticks passed while the box held the busy flag.
    EXPECT_EQ(ran, (std::vector<int>{lsRead, lsReadResult}));
    EXPECT_FALSE(r.engine.FLinkBusy);
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 1);
}

TEST_P(BothFamilies, AThrowingStepIsShownAndEndsTheLinkCleanly) {
    LineRig r(GetParam(), true);
    ASSERT_TRUE(r.open(false));
    // A 3000 ms wait is armed first; the 4000 ms run below outlasts it, so a stale timeout would
    // have left 255 in ReplyResult.
    r.engine.ExpectReply(0, lsReadResult, 3000, qorm::rkIdent);
    r.engine.MainParam.State = lsRead;
    int runs = 0;
    r.engine.onState = [&](std::uint8_t state) {
        if (state == kIdleState) return;
        ++runs;
        // The exception leaves the step. The engine shows its message after the internal-error
        // prefix, clears busy, sends ENDSR, closes the port and returns the UI to idle.
        throw std::runtime_error("zepsuty krok");
    };
    r.loop.advanceBy(4000);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(r.engine.FLinkBusy);
    EXPECT_EQ(r.engine.MainParam.State, kIdleState);
    ASSERT_EQ(r.host.boxes.size(), 1u);
    EXPECT_EQ(r.host.boxes[0].text, "Błąd wewnętrzny programu: zepsuty krok");
    ASSERT_FALSE(r.host.modes.empty());
    EXPECT_EQ(r.host.modes.back(), UiMode::umIdle);
    EXPECT_FALSE(r.port.isOpen());
    // The end state's ENDSR is the only thing written before the port closes.
    EXPECT_EQ(r.line.sentByProgram(), "ENDSR\r\n");
    EXPECT_EQ(r.engine.MainParam.ReplyResult, 0);  // the stale timeout never came
}

}  // namespace
}  // namespace qor::link::test
