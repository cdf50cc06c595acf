#include "tests/monitor/BuildName.h"
#include "platform/Ticks.h"
#include "tests/monitor/MonitorScenario.h"

#include <gtest/gtest.h>

#include <map>

namespace qor::monitor {
namespace {

using Strings = std::vector<std::string>;

// The four log lines of a run where every step passes; a failing step ends in "niepoprawne"
// instead.
const Strings kFullLog = {"Otwarcie portu RS232 i CLO/RS485 | poprawne",
                          "Komunikacja RS232 z Qor-m | poprawne",
                          "Komunikacja CLO/RS485 z Qor-m | poprawne",
                          "Zamknięcie portu RS232 i CLO/RS485 | poprawne"};

struct TestCase {
    Strings moduleCommands;
    std::string cloSent;  // what the PC sends on the CLO line
};

// Every build carries the test; the newer builds ask the module for its service text on the CLO
// line, the older ones for the "/g" exchange.
const TestCase kNewer = {{"AT#", "AT#LOGIN=TRWBHN71", "AT#SERVICE"}, ""};
const TestCase kOlder = {{"AT#", "AT#LOGIN=TRWBHN71", "AT#SENDIM", "AT#RST"}, "\r\n/g00000001!\r\n"};
// Keyed by build name; SetUp looks the parameter up here, and a build with no entry fails before
// any test body runs.
const std::map<std::string, TestCase> kCases = {
    {"2.07", kNewer}, {"2.05b", kNewer}, {"2.04", kOlder}, {"1.03", kOlder}, {"1.02", kOlder}};

class ModuleTest : public ::testing::TestWithParam<BuildId> {
protected:
    void SetUp() override {
        const TestCase* found = expectedFor(kCases, GetParam());
        ASSERT_NE(found, nullptr) << "no module test expectations for build " << buildName(GetParam());
        c = *found;
    }
    // Built from the parameter before SetUp runs, so c is filled in only after the rig exists.
    MonitorRig rig{GetParam()};
    TestCase c;
};

TEST_P(ModuleTest, FullLogAndTheExchange) {
    rig.host.rs485 = true;
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.log, kFullLog);
    EXPECT_TRUE(rig.host.boxes.empty());
    EXPECT_EQ(rig.commands(), c.moduleCommands);
    EXPECT_EQ(rig.clo->receivedBytes(), c.cloSent);
    // The CLO line is left set to 4800 baud, 7 data bits, even parity and 1 stop bit.
    EXPECT_EQ(rig.bank.line(2).programSettings(), (LineSettings{4800, 7, Parity::Even, 1, true}));
    EXPECT_FALSE(rig.bank.line(2).programOpen());
    EXPECT_FALSE(rig.moduleLine().programOpen());
    // Busy is raised when the test starts and dropped when it ends.
    EXPECT_EQ(rig.host.busy, (std::vector<int>{1, 0}));
}

TEST_P(ModuleTest, CloPortSilentThreeTriesThenItsBox) {
    rig.clo->silent = true;
    ASSERT_TRUE(rig.link->startTest());
    // Each CLO wait runs out at the 91st tick boundary (5 s) after it was armed.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(rig.loop.runUntil(
            [&] {
                return rig.link->attempt() == attempt &&
                       rig.link->param().testState == TestState::CloWait &&
                       rig.link->param().step == CommandStep::AwaitReply;
            },
            20'000));
        const std::int64_t armed = rig.loop.nowMs();
        ASSERT_TRUE(rig.loop.runUntil(
            [&] { return rig.link->attempt() > attempt || !rig.host.boxes.empty(); }, 20'000));
        // The deadline is counted from the tick the wait was armed in, rounded down, plus 91
        // ticks. With armed = 3 × kTickMs + 1, the wait ends at (3 + 91) × kTickMs.
        EXPECT_EQ(rig.loop.nowMs(), (armed / kTickMs + 91) * kTickMs);
    }
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Brak komunikacji CLO/RS485"});
    // Each restart empties the log: it shows the last attempt only.
    EXPECT_EQ(rig.host.log, (Strings{kFullLog[0], kFullLog[1],
                                     "Komunikacja CLO/RS485 z Qor-m | niepoprawne", kFullLog[3]}));
    EXPECT_EQ(rig.link->attempt(), 3);
    EXPECT_EQ(rig.bank.line(2).programOpenCount(), 3);
}

TEST_P(ModuleTest, ModulePortSilent) {
    rig.module->silentFrom(1);
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Brak komunikacji z Qor-m"});
    EXPECT_EQ(rig.host.log, (Strings{kFullLog[0], "Komunikacja RS232 z Qor-m | niepoprawne",
                                     kFullLog[3]}));
    // The module never answers the first command, which is tried three times.
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#", "AT#"}));
}

TEST_P(ModuleTest, PortThatCannotOpen) {
    // The CLO port is opened first; when it fails the module line is never opened at all.
    rig.bank.line(2).failNextOpen(OpenFailure::AlreadyOpen);
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Port CLO/RS485 jest zajęty"});
    EXPECT_EQ(rig.host.log, Strings{"Otwarcie portu RS232 i CLO/RS485 | niepoprawne"});
    EXPECT_EQ(rig.moduleLine().programOpenCount(), 0);

    // The CLO port opens, the module port does not: no closing line, both ports closed again.
    rig.host.log.clear();
    rig.host.boxes.clear();
    // Same rig a second time; the log and boxes were cleared so only this run's output is checked.
    rig.moduleLine().failNextOpen(OpenFailure::Hardware);
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Port jest zajęty RS232"});
    EXPECT_EQ(rig.host.log, Strings{"Otwarcie portu RS232 i CLO/RS485 | niepoprawne"});
    EXPECT_FALSE(rig.bank.line(2).programOpen());
    EXPECT_FALSE(rig.host.cloActive);
    EXPECT_EQ(rig.link->attempt(), 1);  // no further attempt
}

INSTANTIATE_TEST_SUITE_P(Builds, ModuleTest, ::testing::ValuesIn(monitorBuildIds()),
                         [](const auto& info) { return buildTestName(info.param); });

TEST(ModuleTestOlder, EarlyAnswerToTheSecondExchangeIsNotTakenForTheFirst) {
    MonitorRig rig(BuildId::V204);
    // The CLO device answers the first exchange with text meant for the second, which must not
    // count as a reply.
    rig.clo->firstAnswer = "/?!\r\n";
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Brak komunikacji CLO/RS485"});
    // Every attempt stopped at its first exchange, so only CR LF pairs reached the CLO device.
    EXPECT_EQ(rig.clo->receivedBytes(), "\r\n\r\n\r\n");  // never got to the second exchange
}

TEST(ModuleTestNewer, ServiceTextBeforeTheOkIsMissedAndCancelEndsTheWait) {
    MonitorRig rig(BuildId::V207);
    rig.module->serviceBeforeOk = true;
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Brak komunikacji CLO/RS485"});

    // A second rig checks that a cancel during the CLO wait ends the run with the closing log line
    // and no box.
    MonitorRig r(BuildId::V207);
    r.clo->silent = true;
    ASSERT_TRUE(r.link->startTest());
    ASSERT_TRUE(r.loop.runUntil([&] { return r.link->param().testState == TestState::CloWait; }, 5000));
    r.loop.advanceBy(100);
    r.link->cancel();
    ASSERT_TRUE(r.runToIdle(100));
    EXPECT_TRUE(r.host.boxes.empty());
    EXPECT_EQ(r.host.log.back(), kFullLog[3]);
    // Well past any CLO deadline, so a late box would have shown up.
    r.loop.advanceBy(20'000);
    EXPECT_TRUE(r.host.boxes.empty());
}

// The CLO timer has the same guard: a timeout after the cancel neither restarts the test nor
// shows its box.
TEST(ModuleTestNewer, CloTimeoutAfterCancelIsIgnored) {
    MonitorRig r(BuildId::V207);
    r.clo->silent = true;
    ASSERT_TRUE(r.link->startTest());
    ASSERT_TRUE(r.loop.runUntil([&] { return r.link->param().step == CommandStep::AwaitReply &&
                                             r.link->param().testState == TestState::CloWait; }, 5000));
    // With the main timer held, the cancel stays pending while the CLO wait runs out.
    r.link->mainTimer().setEnabled(false);
    r.link->cancel();
    r.loop.advanceBy(6000);  // the CLO wait runs out while the cancel is pending
    r.link->mainTimer().setEnabled(true);
    ASSERT_TRUE(r.runToIdle(100));
    r.loop.advanceBy(20'000);
    EXPECT_TRUE(r.host.boxes.empty());
    // One open only: the timeout did not start another attempt.
    EXPECT_EQ(r.bank.line(2).programOpenCount(), 1);
    EXPECT_EQ(r.host.log.back(), kFullLog[3]);
}

}  // namespace
}  // namespace qor::monitor
