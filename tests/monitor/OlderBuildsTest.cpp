#include "tests/monitor/BuildName.h"
#include "tests/monitor/MonitorScenario.h"

#include <gtest/gtest.h>

namespace qor::monitor {
namespace {

using Strings = std::vector<std::string>;

class OlderBuild : public ::testing::TestWithParam<BuildId> {
protected:
    MonitorRig rig{GetParam()};
    bool is102() const { return GetParam() == BuildId::V102; }
};

TEST_P(OlderBuild, ReadLogsInWithTheServicePassword) {
    rig.module->loginPassword = "TRWBHN71";
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=TRWBHN71", "AT#PAR?"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony odczyt konfiguracji"});
    EXPECT_EQ(rig.tables.value({Grid::Sterownik, 5}), "19200");  // the code as received
    EXPECT_EQ(rig.tables.value({Grid::Odczyt, 5}), "1003");
    EXPECT_EQ(rig.tables.value({Grid::Odczyt1, 3}), "standardowy");
    EXPECT_EQ(rig.tables.value({Grid::Serwer, 5}), "r3@example.com");
    EXPECT_EQ(rig.tables.value({Grid::Serwer, is102() ? 9 : 11}), "06-01-14 11:00:00");
    EXPECT_EQ(rig.tables.value({Grid::Serwer, 7}), "odczyt");  // 1.02 still reads the subject
}

TEST_P(OlderBuild, WriteWithItsChainAndTheUnmappedSpeed) {
    rig.tables.setValue({Grid::Sterownik, 5}, "9600");
    rig.tables.setTicked({Grid::Sterownik, 5}, true);
    rig.tables.setTicked({Grid::Odczyt, 4}, true);
    rig.tables.setTicked({Grid::Serwer, 7}, true);  // the subject
    if (GetParam() == BuildId::V103) rig.tables.setTicked({Grid::Sterownik, 9}, true);
    ASSERT_TRUE(rig.link->startWriteFromButton());  // no validation
    ASSERT_TRUE(rig.runToIdle());
    Strings expected = {"AT#", "AT#LOGIN=TRWBHN71", "AT#RSB=9600", "AT#YOSKN2=2"};
    if (!is102()) expected.push_back("AT#EMSUB=temat");
    expected.push_back("AT#RST");
    EXPECT_EQ(rig.commands(), expected);
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony zapis konfiguracji"});
}

// The server box ticks every row of its page; 1.02 has no subject, body or authentication
// command, so nothing of them goes out, while the other two builds send all four.
TEST_P(OlderBuild, ServerBoxWritesTheBuildsServerCommands) {
    rig.link->selectAllClicked(SelectBox::Serwer, true);
    ASSERT_TRUE(rig.link->startWriteFromMenu());
    ASSERT_TRUE(rig.runToIdle());
    Strings expected = {"AT#", "AT#LOGIN=TRWBHN71", "AT#IPSMTP=001.002.003.004",
                        "AT#EMS=qor@example.com"};
    for (int n = 1; n <= 4; ++n)
        expected.push_back("AT#EMR" + std::to_string(n) + "=odbiorca" + std::to_string(n) +
                           "@example.com");
    if (!is102())
        expected.insert(expected.end(),
                        {"AT#EMSUB=temat", "AT#EMMES=wiadomosc", "AT#EMUSER=", "AT#EMPASS="});
    expected.push_back("AT#RST");
    EXPECT_EQ(rig.commands(), expected);
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony zapis konfiguracji"});
}

TEST_P(OlderBuild, SilentModuleTwoSecondWaitsAndNoCancel) {
    rig.module->silentFrom(2);
    ASSERT_TRUE(rig.link->startWriteFromMenu());
    rig.loop.advanceBy(500);
    rig.link->cancel();  // no cancel in these builds
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=TRWBHN71", "AT#", "AT#", }));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Brak komunikacji z Qor-m"});
    const auto& rx = rig.module->received();
    EXPECT_LE(rx[2].first - rx[1].first, 36 * 55 + 300);  // 2 s, then the 100 ms timer
}

// The service login is a site setting: the read and the module test send what it holds.
TEST(OlderBuildLogin, ServiceLoginComesFromTheDefaultsSetting) {
    MonitorRig rig(BuildId::V204);
    rig.build.defaults.serviceLogin = "SERWIS01";
    rig.module->loginPassword = "SERWIS01";
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=SERWIS01", "AT#PAR?"}));
    rig.module->clearReceived();
    ASSERT_TRUE(rig.link->startTest());
    ASSERT_TRUE(rig.runToIdle());
    ASSERT_GE(rig.commands().size(), 2u);
    EXPECT_EQ(rig.commands()[1], "AT#LOGIN=SERWIS01");
}

INSTANTIATE_TEST_SUITE_P(Builds, OlderBuild,
                         ::testing::Values(BuildId::V204, BuildId::V103, BuildId::V102),
                         [](const auto& info) {
                             std::string n = buildName(info.param);
                             std::erase(n, '.');
                             return "V" + n;
                         });

}  // namespace
}  // namespace qor::monitor
