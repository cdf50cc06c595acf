// The sm connection through a modem: init string, the module's prompt with and without a
// password, the Qor-sm rule for a missing prompt and hang-up. What both families do alike (dial
// results, an interrupt after the connect, a cable link after a call) is ModemTest.cpp's table.

#include "platform/Ticks.h"
#include "tests/link/CaseName.h"
#include "tests/link/SmRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

using sim::HayesModem;

bool mentions(const std::vector<std::string>& texts, const std::string& secret) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(secret) != std::string::npos; });
}

TEST(SmModem, PasswordPromptAnsweredThenReadAndHangUp) {
    SmRig r(Program::Qor3Sm);
    r.modemModule(-1, "Tajne1");
    r.host.init = "AT&F\r\nATZ";  // control characters never reach the modem
    r.host.number = "0 22\t61";
    ASSERT_TRUE(r.connect(60000));
    EXPECT_EQ(r.modem->commands(), (std::vector<std::string>{"AT&FATZ", "ATDT0 2261"}));
    EXPECT_EQ(r.line.programSettings().baud, 9600);  // the modem-call speed, not 19200
    EXPECT_EQ(r.link.MainParam.ModemConnected, 1);
    EXPECT_EQ(r.module->commandCount("<password>"), 1);
    EXPECT_EQ(r.module->commandCount("SRV"), 1);
    const std::vector<std::string> expectedStatus = {
        "1| Otwarcie portu COM1",
        "1| Inicjalizacja modemu AT&F\r\nATZ",
        "1| Połączenie z numerem 0 22\t61",
        "1| Oczekiwanie na zgłoszenie modułu Qor3-sm",
        "1| Aktywna komunikacja z modułem Qor3-sm. Wprowadzam hasło",
        "1| Aktywna komunikacja z modułem Qor3-sm",
        "1| Łączenie z modułem Qor3-sm",
        "1| Aktywne połączenie z modułem Qor3-sm"};
    EXPECT_EQ(r.host.statusLog, expectedStatus);
    // The password travels once, as its own line, and is shown nowhere.
    std::vector<std::string> carrying;
    for (const auto& w : r.line.transcript())
        if (w.bytes.find("Tajne1") != std::string::npos) carrying.push_back(w.bytes);
    EXPECT_EQ(carrying, std::vector<std::string>{"Tajne1\r\n"});

    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 15000));
    r.commands.fbPolaczClick();  // "&Rozłącz"
    ASSERT_TRUE(r.runUntilEnded(20000));
    EXPECT_EQ(r.boxTexts(), (std::vector<std::string>{"info: Zakończony odczyt konfiguracji",
                                                      "info: Zakończone połączenie z modułem "
                                                      "Qor3-sm"}));
    EXPECT_FALSE(mentions(r.host.statusLog, "Tajne"));
    EXPECT_FALSE(mentions(r.boxTexts(), "Tajne"));
    // "ENDSR", three "+" 100 ms apart, "ATH", then the end state's "ENDSR".
    const auto plus = r.sentAt("+");
    ASSERT_EQ(plus.size(), 3u);
    EXPECT_EQ(plus[1], smStepAtTick(tickBoundaryOf(plus[0]) + msToTicks(100) * kTickMs));  // one tick
    const std::string s = r.sent();
    EXPECT_EQ(s.substr(s.size() - 22), "ENDSR\r\n+++ATH\r\nENDSR\r\n");
    EXPECT_EQ(r.modem->hangUps(), 1);
    EXPECT_EQ(r.link.MainParam.ModemConnected, 0);
}

// The status texts of a read, a write and the end of a modem call name the program's module.
TEST(SmModem, StatusTextsOfReadWriteAndHangUp) {
    SmRig r(Program::Qor4Sm);
    r.modemModule();
    ASSERT_TRUE(r.connect(60000));
    r.host.statusLog.clear();
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 15000));
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umBusy, 5000));
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    ASSERT_EQ(r.module->savedBlocks, 1);
    EXPECT_EQ(r.host.statusLog, (std::vector<std::string>{
                                    "1| Odczyt konfiguracji",
                                    "1| Aktywne połączenie z modułem Qor4-sm",
                                    "1| Zapis konfiguracji",
                                    "1| Aktywne połączenie z modułem Qor4-sm",
                                    "1| Zamykanie połączenia z modułem Qor4-sm",
                                    "1| Zamykanie połączenia modemowego",
                                    "1|",
                                }));
}

struct WrongPasswordCase {
    Program program;
    const char* name;
    std::int64_t answerWaitMs;
};

std::ostream& operator<<(std::ostream& os, const WrongPasswordCase& c) { return os << c.name; }

class SmWrongPassword : public ::testing::TestWithParam<WrongPasswordCase> {};

TEST_P(SmWrongPassword, ThreeTimeoutsThenBadPasswordAfterHangUp) {
    SmRig r(GetParam().program);
    r.modemModule(-1, "Tajne1");
    r.host.password = "zła";
    const std::string sentLine = "z\xB3" "a\r\n";  // cp1250
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(90000));
    // The module's next password prompt is no answer: each attempt waits out its time.
    const auto attempts = r.sentAt(sentLine);
    ASSERT_EQ(attempts.size(), 3u);
    // The wait in whole ticks; the first attempt went out on a tick boundary, the later ones a
    // 10 ms step after one.
    const std::int64_t wait = msToTicks(GetParam().answerWaitMs) * kTickMs;
    EXPECT_EQ(attempts[1] - attempts[0], wait + 10);
    EXPECT_EQ(attempts[2] - attempts[1], wait);
    EXPECT_EQ(r.module->commandCount("<password>"), 3);
    EXPECT_EQ(r.count("SRV"), 0u);
    EXPECT_EQ(r.modem->hangUps(), 1);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Niepoprawne hasło dostępu"});
    EXPECT_FALSE(mentions(r.host.statusLog, "zła"));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SmWrongPassword,
    ::testing::Values(WrongPasswordCase{Program::Qor3Sm, "Qor3sm", 3000},
                      WrongPasswordCase{Program::Qor2Sm, "Qor2sm", 3000},
                      WrongPasswordCase{Program::QorSm, "Qorsm", 4000}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoPromptCase {
    Program program;
    const char* name;
    std::int64_t promptWaitMs;
    bool triesSrv;  // Qor-sm goes on to "SRV"; the others hang up with "Brak zgłoszenia"
};

std::ostream& operator<<(std::ostream& os, const NoPromptCase& c) { return os << c.name; }

class SmNoPrompt : public ::testing::TestWithParam<NoPromptCase> {};

TEST_P(SmNoPrompt, MissingPromptByProgram) {
    SmRig r(GetParam().program);
    r.modemOnly();  // the call connects to nobody
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.link.MainParam.ModemConnected == 1; }, 20000));
    const std::int64_t connectedAt = r.loop.nowMs();
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.modem->hangUps(), 1);
    const auto srv = r.sentAt("SRV\r\n");
    if (GetParam().triesSrv) {
        ASSERT_EQ(srv.size(), 3u);
        // The prompt wait in whole ticks, then the delayed step at the next tick boundary, each
        // step at the step timer's next beat.
        EXPECT_EQ(srv[0], smStepAtTick(tickBoundaryOf(connectedAt) +
                                       (msToTicks(GetParam().promptWaitMs) + 1) * kTickMs));
        EXPECT_EQ(r.boxTexts(),
                  std::vector<std::string>{"error: Brak połączenia z modułem " + r.moduleName()});
    } else {
        EXPECT_TRUE(srv.empty());
        EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak zgłoszenia modułu " +
                                                         r.moduleName()});
        // The prompt wait in whole ticks ends on its boundary and state 18 fails at the beat on
        // it; the hang-up's two 20 ms delays, on a delay trigger never armed longer, each end
        // at the next boundary: the first "+" goes out at the beat there.
        const std::int64_t waitEnds = tickBoundaryOf(connectedAt) + msToTicks(GetParam().promptWaitMs) * kTickMs;
        const std::int64_t failed = smStepAtTick(waitEnds);
        const std::int64_t hangUp = smStepAtTick(tickBoundaryOf(failed) + kTickMs);
        const auto plus = r.sentAt("+");
        ASSERT_EQ(plus.size(), 3u);
        EXPECT_EQ(plus[0], smStepAtTick(tickBoundaryOf(hangUp) + kTickMs));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SmNoPrompt,
    ::testing::Values(NoPromptCase{Program::Qor3Sm, "Qor3sm", 25000, false},
                      NoPromptCase{Program::Qor2Sm, "Qor2sm", 25000, false},
                      NoPromptCase{Program::QorSm, "Qorsm", 10000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SmModem, SilentModemIsDialledAnyway) {
    SmRig r(Program::Qor4Sm);
    r.modemOnly().answerCommands = false;
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.count("ATDT") == 1; }, 5000));
    EXPECT_EQ(r.sent(), "AT&F\r\nATDT123456\r\n");
}

TEST(SmModem, LostKeepAliveOverACallHangsUp) {
    SmRig r(Program::QorSm);
    r.modemModule();
    ASSERT_TRUE(r.connect(60000));
    r.module->addFault("IDLE", sim::ModuleFault::Silence, 3);
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.modem->hangUps(), 1);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-sm"});
}

}  // namespace
}  // namespace qor::link::test
