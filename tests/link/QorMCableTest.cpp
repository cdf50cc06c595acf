// The Qor-m connection by cable: the speed search, identification, the port failures and the end
// of the link, on the simulated line with the simulated module.

#include "tests/link/CaseName.h"
#include "tests/link/QorMRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

std::vector<std::string> speedsShown(const sim::FakeLinkHost& host) {
    std::vector<std::string> out;
    for (const auto& s : host.statusLog)
        if (s.rfind("2| ", 0) == 0 && s.size() > 3) out.push_back(s.substr(3));
    return out;
}

TEST(QorMCable, SpeedSearchFindsTheModuleAt19200OnTheThirdSpeed) {
    QorMRig r;
    r.cableModule(19200);
    r.commands.fbPolaczClick();
    EXPECT_EQ(r.host.caption, "Przer&wij");
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 10000));
    EXPECT_EQ(r.host.caption, "&Rozłącz");
    // "SRV" at 9600 and 4800 heard only garble and timed out after about 1 s each. Each "SRV"
    // goes out on the tick boundary that ended the wait before it: the 1 ms step timer beats there.
    EXPECT_EQ(r.transcript(),
              "55 > SRV\\r\\n\n"
              "1100 > SRV\\r\\n\n"
              "2145 > SRV\\r\\n\n"
              "2153 < Qor-m v02.12\\r\\n\n");
    EXPECT_EQ(speedsShown(r.host),
              (std::vector<std::string>{"9600 bit/s", "4800 bit/s", "19200 bit/s"}));
    EXPECT_EQ(r.line.programOpenCount(), 1);  // the port stayed open across the search
    EXPECT_EQ(r.line.programSettings().baud, 19200);
    EXPECT_EQ(r.module->commandCount("SRV"), 1);
    EXPECT_EQ(r.link.MainParam.BaudHuntIndex, 3);
    EXPECT_EQ(r.link.MainParam.LinkError, qorm::leConnected);
    EXPECT_EQ(r.host.status[1], " Aktywne połączenie z modułem Qor-m");
    EXPECT_TRUE(r.host.boxes.empty());

    // Keep-alives follow, one a second after each ACK.
    r.loop.advanceBy(3000);
    EXPECT_EQ(r.module->commandCount("IDLES"), 3);

    r.commands.fbPolaczClick();  // "&Rozłącz"
    ASSERT_TRUE(r.runUntilEnded(10000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończone połączenie z modułem Qor-m"});
    EXPECT_EQ(r.module->commandCount("ENDSR"), 1);
    EXPECT_EQ(r.count("ENDSR\r\n"), 2u);  // answered, then the end state's own before closing
    EXPECT_EQ(r.sent().find('+'), std::string::npos);
    EXPECT_EQ(r.host.status[1], "");
    EXPECT_EQ(r.host.status[2], " ");
    EXPECT_EQ(r.host.caption, "&Połącz");
}

struct ExhaustCase {
    Program program;
    std::vector<std::string> speeds;
};

std::ostream& operator<<(std::ostream& os, const ExhaustCase& c) {
    return os << ::testing::PrintToString(c.program);
}

class QorMCableExhaust : public ::testing::TestWithParam<ExhaustCase> {};

TEST_P(QorMCableExhaust, NoModuleTriesEverySpeedOnceThenGivesUp) {
    QorMRig r(GetParam().program);
    r.host.conType = 0;  // nothing on the line
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    EXPECT_EQ(speedsShown(r.host), GetParam().speeds);
    EXPECT_EQ(r.count("SRV\r\n"), GetParam().speeds.size());
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-m"});
    // The end state's unanswered "ENDSR" is the last thing sent.
    const std::string s = r.sent();
    EXPECT_EQ(s.substr(s.size() - 7), "ENDSR\r\n");
    EXPECT_EQ(r.host.modes.front(), UiMode::umBusy);
    EXPECT_EQ(r.host.modes.back(), UiMode::umIdle);
    EXPECT_EQ(r.link.MainParam.LinkError, qorm::leNone);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, QorMCableExhaust,
    ::testing::Values(
        ExhaustCase{Program::QorM0212,
                    {"9600 bit/s", "4800 bit/s", "19200 bit/s", "38400 bit/s", "57600 bit/s",
                     "115200 bit/s", "2400 bit/s", "1200 bit/s"}},
        ExhaustCase{Program::QorM0210,
                    {"9600 bit/s", "4800 bit/s", "19200 bit/s", "57600 bit/s", "2400 bit/s",
                     "1200 bit/s"}}),
    PrintedName());

TEST(QorMCable, APortThatDoesNotOpenShowsItsErrorAndNoEndState) {
    QorMRig r;
    r.cableModule();
    r.line.failNextOpen(OpenFailure::AlreadyOpen);
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(1000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Port COM1 jest zajęty"});
    EXPECT_TRUE(r.sent().empty());
    EXPECT_EQ(r.host.status[1], "");
    EXPECT_EQ(r.host.caption, "&Połącz");
}

TEST(QorMCable, ASpeedTheOpenPortRefusesClosesThePort) {
    QorMRig r;
    r.cableModule(19200);
    r.commands.fbPolaczClick();
    r.loop.advanceBy(200);  // first "SRV" out at 9600
    r.line.refuseSettings(true);
    ASSERT_TRUE(r.runUntilEnded(3000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Błędny transfer danych RS232"});
    EXPECT_FALSE(r.line.programOpen());
    EXPECT_EQ(r.count("SRV"), 1u);

    // The next connection opens afresh and works.
    r.line.refuseSettings(false);
    ASSERT_TRUE(r.connect());
    EXPECT_EQ(r.line.programOpenCount(), 2);
}

TEST(QorMCable, RefusedIdentificationEndsAtOnceWithTheLineReceived) {
    QorMRig r(Program::QorM0210);
    r.cableModule(9600, "02.12");  // a module the 02.10 build does not accept
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(5000));
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"error: Nieobsługiwana wersja Qor-m : Qor-m v02.12"});
    EXPECT_EQ(r.count("SRV"), 1u);
}

TEST(QorMCable, ConnectAgainStartsTheSearchAt9600ByButtonAndByMenu) {
    QorMRig r;
    r.cableModule(19200);
    ASSERT_TRUE(r.connect());
    r.commands.miRozlaczClick();
    ASSERT_TRUE(r.runUntilEnded(10000));
    r.host.statusLog.clear();
    r.commands.miPolaczClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 10000));
    EXPECT_EQ(speedsShown(r.host),
              (std::vector<std::string>{"9600 bit/s", "4800 bit/s", "19200 bit/s"}));
    EXPECT_EQ(r.link.MainParam.BaudHuntIndex, 3);
}

}  // namespace
}  // namespace qor::link::test
