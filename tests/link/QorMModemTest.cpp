// The Qor-m connection through a modem: escape and hang-up of an old call, the init string, the
// banner, the password prompt and interrupts. What both families do alike (dial results, an
// interrupt after the connect, a cable link after a call) is ModemTest.cpp's table.

#include "platform/Ticks.h"
#include "tests/link/CaseName.h"
#include "tests/link/QorMRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

using sim::HayesModem;

bool contains(const std::vector<UiMode>& modes, UiMode m) {
    return std::find(modes.begin(), modes.end(), m) != modes.end();
}

TEST(QorMModem, CallReadAndHangUpInOrder) {
    QorMRig r;
    r.modemModule();
    r.host.number = "0 22\t61\r\n";  // control characters never reach the modem
    r.host.init = "AT&F\rATD666";
    ASSERT_TRUE(r.connect(60000));
    // Three "+" 500 ms apart and 500 ms of silence, "ATH", the init string, the dial.
    EXPECT_EQ(r.modem->commands(),
              (std::vector<std::string>{"ATH", "AT&FATD666", "ATDT0 2261"}));
    EXPECT_EQ(r.modem->dialledNumber(), "02261");
    EXPECT_EQ(r.link.MainParam.ModemConnected, 1);
    const auto& wire = r.line.transcript();
    ASSERT_GE(wire.size(), 4u);
    EXPECT_EQ(wire[0].bytes, "+");
    EXPECT_EQ(wire[1].bytes, "+");
    EXPECT_EQ(wire[2].bytes, "+");
    // Each wait is whole ticks: 500 ms are 9, the 1000 ms of silence before "ATH" 18.
    EXPECT_EQ(wire[1].ms - wire[0].ms, msToTicks(500) * kTickMs);
    EXPECT_EQ(wire[3].ms - wire[2].ms, msToTicks(1000) * kTickMs);
    EXPECT_EQ(wire[3].bytes, "ATH\r\n");
    EXPECT_EQ(r.module->commandCount("SRV"), 1);

    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 15000));
    EXPECT_EQ(r.host.decoded.size(), 1u);

    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    EXPECT_EQ(r.boxTexts(), (std::vector<std::string>{
                                "info: Zakończony odczyt konfiguracji",
                                "info: Zakończone połączenie z modułem Qor-m"}));
    // "+++" and "ATH" follow "ENDSR" closer than the modem's guard time, so they travel as data;
    // the call ends when the closing port drops DTR.
    const std::string s = r.sent();
    EXPECT_EQ(s.substr(s.size() - 22), "ENDSR\r\n+++ATH\r\nENDSR\r\n");
    EXPECT_EQ(r.modem->escapes(), 0);
    EXPECT_EQ(r.modem->hangUps(), 1);
    EXPECT_FALSE(contains(r.host.modes, UiMode::umBusyNoAbort));
    EXPECT_EQ(r.link.MainParam.ModemConnected, 0);
}

// What the status bar tells through a whole modem session: panel 1 at each step, panel 2 the
// line speed while the port is open.
TEST(QorMModem, StatusPanelsThroughConnectReadWriteAndHangUp) {
    QorMRig r;
    r.modemModule();
    r.host.clock = true;
    ASSERT_TRUE(r.connect(60000));
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umBusy, 5000));
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 30000));
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    ASSERT_EQ(r.module->commandCount("SAVET"), 1);

    std::vector<std::string> panel1;
    std::vector<std::string> panel2;
    for (const std::string& entry : r.host.statusLog) {
        std::vector<std::string>& panel = entry[0] == '1' ? panel1 : panel2;
        const std::string text = entry.substr(2);
        if (panel.empty() || panel.back() != text) panel.push_back(text);
    }
    EXPECT_EQ(panel1, (std::vector<std::string>{
                          " Otwarcie portu COM1",
                          " Inicjalizacja modemu AT&F",
                          " Połączenie z numerem 123456",
                          " Oczekiwanie na zgłoszenie modułu Qor-m",
                          " Aktywna komunikacja z modułem Qor-m",
                          " Łączenie z modułem Qor-m",
                          " Aktywne połączenie z modułem Qor-m",
                          " Odczyt konfiguracji",
                          " Odczyt czasu",
                          " Aktywne połączenie z modułem Qor-m",
                          " Zapis konfiguracji",
                          " Aktywne połączenie z modułem Qor-m",
                          " Zamykanie połączenia z modułem Qor-m",
                          " Zamykanie połączenia modemowego",
                          "",
                      }));
    EXPECT_EQ(panel2, (std::vector<std::string>{" 9600 bit/s", " "}));
}

TEST(QorMModem, NoAnswerToTheInitStringClosesWithoutDialling) {
    QorMRig r;
    r.modemOnly().answerCommands = false;
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(10000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modemem"});
    EXPECT_EQ(r.count("ATDT"), 0u);
    EXPECT_EQ(r.count("+"), 3u);  // only the escape before the call
}

TEST(QorMModem, NoBannerHangsUpAndReportsIt) {
    QorMRig r;
    r.modemOnly();  // the call connects to nobody
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(60000));
    // Escape, hang-up of an old call, init, dial, 30 s for the banner, the modem hang-up (its
    // guard time respected this time), the end state's "ENDSR" and the box.
    EXPECT_EQ(r.transcript(),
              "55 > +\n"
              "550 > +\n"
              "1045 > +\n"
              "2035 > ATH\\r\\n\n"
              "2040 < \\r\\nOK\\r\\n\n"
              "2530 > AT&F\\r\\n\n"
              "2536 < \\r\\nOK\\r\\n\n"
              "3025 > ATDT123456\\r\\n\n"
              "6037 < \\r\\nCONNECT 9600\\r\\n\n"
              "37070 > +\n"
              "37125 > +\n"
              "37180 > +\n"
              "38182 < \\r\\nOK\\r\\n\n"
              "38225 > ATH\\r\\n\n"
              "38230 < \\r\\nOK\\r\\n\n"
              "38335 > ENDSR\\r\\n\n"
              "38335 ! error: Brak zgłoszenia modułu Qor-m\n");
    EXPECT_EQ(r.modem->hangUps(), 1);
    EXPECT_EQ(r.modem->escapes(), 1);
}

TEST(QorMModem, UnansweredIdentificationOverACallHangsUpWithoutSpeedSearch) {
    QorMRig r;
    r.modemModule().addFault("SRV", sim::ModuleFault::Silence);
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-m"});
    EXPECT_EQ(r.count("SRV"), 1u);
    EXPECT_EQ(r.modem->hangUps(), 1);
}

TEST(QorMModem, RefusedIdentificationHangsUpFirst) {
    QorMRig r;
    r.modemModule().addFault("SRV", sim::ModuleFault::WrongVersion);
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"error: Nieobsługiwana wersja Qor-m : Qor-m v09.99"});
    EXPECT_EQ(r.modem->hangUps(), 1);
}

// A module behind the modem that asks for a password.
sim::ModuleSim& passwordModule(QorMRig& r, const std::string& password) {
    auto profile = sim::qorMProfile("02.12");
    profile.password = password;
    r.module = std::make_unique<sim::ModuleSim>(r.loop, profile);
    r.modem = std::make_unique<HayesModem>(r.loop, r.line, 9600);
    r.modem->setRemote(r.module.get());
    r.host.conType = 1;
    return *r.module;
}

bool mentions(const std::vector<std::string>& texts, const std::string& secret) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(secret) != std::string::npos; });
}

TEST(QorMModem, PasswordAcceptedGoesOnToIdentification) {
    QorMRig r;
    passwordModule(r, "Tajne9");
    r.host.password = "Taj\tne9\r\n";  // control characters never reach the module
    ASSERT_TRUE(r.connect(60000));
    EXPECT_EQ(r.module->commandCount("<password>"), 1);
    EXPECT_EQ(r.module->commandCount("SRV"), 1);
    const auto password = std::find(r.host.statusLog.begin(), r.host.statusLog.end(),
                                    "1| Aktywna komunikacja z modułem Qor-m. Wprowadzam hasło");
    ASSERT_NE(password, r.host.statusLog.end());
    EXPECT_NE(std::find(password, r.host.statusLog.end(), "1| Aktywna komunikacja z modułem Qor-m"),
              r.host.statusLog.end());
    // The password is on the wire once, as its own line to the module, and nowhere else.
    std::vector<std::string> carrying;
    for (const auto& w : r.line.transcript())
        if (w.bytes.find("Tajne9") != std::string::npos) carrying.push_back(w.bytes);
    EXPECT_EQ(carrying, std::vector<std::string>{"Tajne9\r\n"});
    EXPECT_FALSE(mentions(r.host.statusLog, "Tajne"));
    EXPECT_FALSE(mentions(r.boxTexts(), "Tajne"));
}

struct RefusedPassword {
    const char* name;
    bool moduleAnswers;  // false: the module stops answering once it has asked
    int gapTicks;  // from one password to the end of its wait
};

std::ostream& operator<<(std::ostream& os, const RefusedPassword& c) { return os << c.name; }

class QorMRefusedPassword : public ::testing::TestWithParam<RefusedPassword> {};

TEST_P(QorMRefusedPassword, ThirdAttemptHangsUpWithBadPassword) {
    QorMRig r;
    passwordModule(r, "Tajne9");
    r.host.password = "zła";
    const std::string sentLine = "z\xB3" "a\r\n";  // cp1250, CR LF
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.count(sentLine) == 1; }, 60000));
    const std::int64_t first = r.loop.nowMs();
    if (!GetParam().moduleAnswers) r.module->transmit = nullptr;
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.count(sentLine), 3u);
    EXPECT_EQ(r.count("SRV"), 0u);
    EXPECT_EQ(r.modem->hangUps(), 1);
    // Each attempt ends gapTicks tick boundaries after the one before the password went out;
    // the next goes out at the following 1 ms step. After the third, the two 20 ms delays to the
    // hang-up last the delay trigger's last count, the escape's 500 ms (9 ticks) each.
    const auto passwords = r.sentAt(sentLine);
    ASSERT_EQ(passwords.size(), 3u);
    EXPECT_EQ(passwords[0], first);
    const int gap = GetParam().gapTicks;
    for (std::size_t i = 1; i < passwords.size(); ++i)
        EXPECT_EQ(passwords[i], (passwords[i - 1] / 55 + gap) * 55 + 1) << i;
    const auto plus = r.sentAt("+");
    ASSERT_EQ(plus.size(), 6u);  // the escape before the call, then the hang-up's
    EXPECT_EQ(plus[3], (passwords[2] / 55 + gap + 9 + 9) * 55);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Niepoprawne hasło dostępu"});
    EXPECT_FALSE(mentions(r.host.statusLog, "zła"));
}

INSTANTIATE_TEST_SUITE_P(Ways, QorMRefusedPassword,
                         // The renewed prompt's 20 ms delay lasts the escape's 9 ticks; no
                         // answer, the 3000 ms wait's 54.
                         ::testing::Values(RefusedPassword{"PromptAgain", true, 9},
                                           RefusedPassword{"NoAnswer", false, 54}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorMModem, InterruptDuringThePasswordStepHangsUp) {
    QorMRig r;
    passwordModule(r, "Tajne9");
    r.host.password = "inne";
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.count("inne\r\n") == 1; }, 60000));
    r.commands.fbPolaczClick();  // "Przer&wij"
    EXPECT_EQ(r.host.modes.back(), UiMode::umBusy);
    ASSERT_TRUE(r.runUntilEnded(20000));
    EXPECT_TRUE(contains(r.host.modes, UiMode::umBusyNoAbort));  // the call is up: hang-up
    EXPECT_EQ(r.modem->hangUps(), 1);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Przerwane połączenie z modułem Qor-m"});
}

TEST(QorMModem, InterruptDuringTheDialHangsUpNothing) {
    QorMRig r;
    r.modemModule();
    r.modem->dialDelayMs = 20000;
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.modem->commands().size() == 3; }, 10000));
    r.loop.advanceBy(2000);
    const std::int64_t pressed = r.loop.nowMs();
    r.commands.fbPolaczClick();  // "Przer&wij"
    ASSERT_TRUE(r.runUntilEnded(5000));
    // Both 20 ms delays (to the interrupt, then to the end state) last the delay trigger's last
    // count, the 500 ms escape pause (9 ticks): the end state runs 18 tick boundaries on.
    EXPECT_EQ(r.loop.nowMs(), (pressed / 55 + 9 + 9) * 55);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Przerwane połączenie z modułem Qor-m"});
    EXPECT_FALSE(contains(r.host.modes, UiMode::umBusyNoAbort));
    const std::string s = r.sent();
    EXPECT_EQ(s.substr(s.find("ATDT")), "ATDT123456\r\nENDSR\r\n");
}

}  // namespace
}  // namespace qor::link::test
