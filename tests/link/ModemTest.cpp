// What a modem call does alike in both families, one table of programs: the dial results that end
// the call at once, "Przer&wij" after the connect, and a cable connection after a call.

#include "tests/link/CaseName.h"
#include "tests/link/QorMRig.h"
#include "tests/link/SmRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::link::test {
namespace {

using sim::HayesModem;
using Strings = std::vector<std::string>;

// Runs f on a rig of the program's family.
template <class F>
void withRig(Program p, F&& f) {
    if (p == Program::QorM0212 || p == Program::QorM0210) {
        QorMRig r(p);
        f(r);
    } else {
        SmRig r(p);
        f(r);
    }
}

struct DialCase {
    Program program;
    HayesModem::DialResult result;
    std::string box;
    std::int64_t endsBeforeMs;
};

std::ostream& operator<<(std::ostream& os, const DialCase& c) {
    PrintTo(c.program, &os);
    return os << " " << c.box;
}

class ModemDialResult : public ::testing::TestWithParam<DialCase> {};

TEST_P(ModemDialResult, EndsWithoutHangUp) {
    const DialCase& c = GetParam();
    withRig(c.program, [&](auto& r) {
        r.modemModule();
        r.modem->dialResult = c.result;
        r.commands.fbPolaczClick();
        ASSERT_TRUE(r.runUntilEnded(70000));
        EXPECT_LT(r.loop.nowMs(), c.endsBeforeMs);
        EXPECT_EQ(r.boxTexts(), Strings{"error: " + c.box});
        const std::string s = r.sent();
        const auto dial = s.find("ATDT123456\r\n");
        ASSERT_NE(dial, std::string::npos);
        EXPECT_EQ(s.substr(dial), "ATDT123456\r\nENDSR\r\n");  // no "+" and "ATH" after the dial
        EXPECT_EQ(r.module->totalCommands(), 0);
        EXPECT_EQ(r.link.MainParam.ModemConnected, 0);
        EXPECT_FALSE(r.line.programOpen());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Results, ModemDialResult,
    ::testing::Values(
        DialCase{Program::QorM0212, HayesModem::DialResult::Busy, "Numer 123456 jest zajęty",
                 8000},
        DialCase{Program::QorM0212, HayesModem::DialResult::NoCarrier,
                 "Brak sygnalu nośnej linii telefonicznej", 8000},
        DialCase{Program::QorM0212, HayesModem::DialResult::NoDialtone,
                 "Brak sygnału wybierania linii telefonicznej", 8000},
        DialCase{Program::QorM0212, HayesModem::DialResult::Silence,
                 "Brak połączenia z numerem 123456", 66000},
        // The sm texts differ: no "nośnej", no blank before the number.
        DialCase{Program::Qor2Sm, HayesModem::DialResult::Busy, "Numer 123456 jest zajęty", 8000},
        DialCase{Program::Qor2Sm, HayesModem::DialResult::NoCarrier,
                 "Brak sygnalu linii telefonicznej", 8000},
        DialCase{Program::Qor2Sm, HayesModem::DialResult::Silence,
                 "Brak połączenia z numerem123456", 66000}),
    PrintedName());

// n "SRV" attempts and the end state's "ENDSR".
std::string attempts(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "SRV\r\n";
    return s + "ENDSR\r\n";
}

struct CallCase {
    Program program;
    // By cable after the call, where nothing answers: what goes out, at what speed it ends,
    // after how many 1 s "SRV" attempts (not the 3 s waits of a call).
    std::string cableBytes;
    int cableBaud;
    int attempts;
};

std::ostream& operator<<(std::ostream& os, const CallCase& c) {
    PrintTo(c.program, &os);
    return os;
}

class ModemCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(ModemCall, InterruptAfterConnectHangsUpWithAbortDisabled) {
    withRig(GetParam().program, [&](auto& r) {
        r.modemModule();
        r.module->helloDelayMs = 20000;  // the banner is late
        r.commands.fbPolaczClick();
        ASSERT_TRUE(r.loop.runUntil([&] { return r.link.MainParam.ModemConnected == 1; }, 20000));
        r.loop.advanceBy(2000);      // the modem's guard time before the escape
        r.commands.fbPolaczClick();  // "Przer&wij"
        ASSERT_TRUE(r.runUntilMode(UiMode::umBusyNoAbort, 2000));
        ASSERT_TRUE(r.runUntilEnded(20000));
        EXPECT_EQ(r.modem->hangUps(), 1);
        EXPECT_EQ(r.modem->commands().back(), "ATH");
        EXPECT_EQ(r.boxTexts(), Strings{"info: Przerwane połączenie z modułem " +
                                        std::string(r.link.variant().moduleName)});
    });
}

TEST_P(ModemCall, ACableConnectionAfterACallNeverHangsUp) {
    const CallCase& c = GetParam();
    withRig(c.program, [&](auto& r) {
        r.modemModule();
        ASSERT_TRUE(r.connect(60000));
        r.commands.fbPolaczClick();
        ASSERT_TRUE(r.runUntilEnded(20000));
        ASSERT_EQ(r.modem->hangUps(), 1);

        // Now by cable on COM 2, where nothing answers.
        sim::SimLine& cable = r.bank.line(2);
        r.host.portPos = 1;
        r.commands.fcbConPortChange();
        r.host.conType = 0;
        r.commands.fcbConTypeChange();
        r.host.boxLog.clear();
        const std::int64_t start = r.loop.nowMs();
        r.commands.fbPolaczClick();
        ASSERT_TRUE(r.runUntilEnded(20000));
        EXPECT_EQ(r.boxTexts(), Strings{"error: Brak połączenia z modułem " +
                                        std::string(r.link.variant().moduleName)});
        EXPECT_EQ(Escaped(cable.sentByProgram()), Escaped(c.cableBytes));  // no "+", no "ATH"
        EXPECT_EQ(cable.programSettings().baud, c.cableBaud);
        // The first "SRV" at the tick boundary after the press (the opening's short delay, on new
        // triggers), each attempt 1000 ms (18 ticks) and a short delay to the next boundary, the
        // end state one boundary after the last, stepped on its beat.
        const std::int64_t ends = (start / kTickMs + 1 + c.attempts * 19) * kTickMs;
        std::int64_t endsrAt = -1;
        for (const auto& w : cable.transcript())
            if (w.fromProgram && w.bytes == "ENDSR\r\n") endsrAt = w.ms;
        EXPECT_EQ(endsrAt, r.link.family() == Family::QorM ? ends : smStepAtTick(ends));
    });
}

INSTANTIATE_TEST_SUITE_P(Families, ModemCall,
                         ::testing::Values(
                             // Qor-m tries each of its eight speeds once, 1200 last; sm
                             // tries its one speed three times.
                             CallCase{Program::QorM0212, attempts(8), 1200, 8},
                             CallCase{Program::Qor4Sm, attempts(3), 19200, 3},
                             CallCase{Program::Qor3Sm, attempts(3), 19200, 3}),
                         PrintedName());

}  // namespace
}  // namespace qor::link::test
