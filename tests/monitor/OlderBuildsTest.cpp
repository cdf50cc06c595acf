#include "platform/Ticks.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/MonitorScenario.h"

#include <gtest/gtest.h>

#include <map>

namespace qor::monitor {
namespace {

using Strings = std::vector<std::string>;

// What the older builds differ in among themselves, by version: the row the last-send date is
// read into, and whether the subject, body and authentication are written.
struct OlderCase {
    int sentRow;
    bool writesMail;
};
const std::map<std::string, OlderCase> kOlderCases = {
    {"2.04", {11, true}}, {"1.03", {11, true}}, {"1.02", {9, false}}};

class OlderBuild : public ::testing::TestWithParam<BuildId> {
protected:
    void SetUp() override {
        const OlderCase* found = expectedFor(kOlderCases, GetParam());
        ASSERT_NE(found, nullptr) << "no expectations for older build " << buildName(GetParam());
        c = *found;
    }
    MonitorRig rig{GetParam()};
    OlderCase c{};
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
    EXPECT_EQ(rig.tables.value({Grid::Serwer, c.sentRow}), "06-01-14 11:00:00");
    EXPECT_EQ(rig.tables.value({Grid::Serwer, 7}), "odczyt");  // 1.02 still reads the subject
}

TEST_P(OlderBuild, WriteWithItsChainAndTheUnmappedSpeed) {
    rig.tables.setValue({Grid::Sterownik, 5}, "9600");
    rig.tables.setTicked({Grid::Sterownik, 5}, true);
    rig.tables.setTicked({Grid::Odczyt, 4}, true);
    rig.tables.setTicked({Grid::Serwer, 7}, true);  // the subject
    // A row that no command writes (1.03's init string), ticked, sends nothing.
    if (rig.build.row({Grid::Sterownik, 9})) rig.tables.setTicked({Grid::Sterownik, 9}, true);
    ASSERT_TRUE(rig.link->startWriteFromButton());  // no validation
    ASSERT_TRUE(rig.runToIdle());
    Strings expected = {"AT#", "AT#LOGIN=TRWBHN71", "AT#RSB=9600", "AT#YOSKN2=2"};
    if (c.writesMail) expected.push_back("AT#EMSUB=temat");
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
    if (c.writesMail)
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
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=TRWBHN71", "AT#", "AT#"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Brak komunikacji z Qor-m"});
    // Each unanswered command's wait runs out at the 36th tick boundary (2 s) after it went out;
    // the restart then takes the next three beats of the 100 ms timer (start, open, "AT#").
    std::vector<std::int64_t> sent;
    for (const auto& w : rig.moduleLine().transcript())
        if (w.fromProgram) sent.push_back(w.ms);
    ASSERT_EQ(sent.size(), 4u);
    const auto expiry = [](std::int64_t at) { return (at / kTickMs + 36) * kTickMs; };
    EXPECT_EQ(sent[2], (expiry(sent[1]) / 100 + 1) * 100 + 200);
    EXPECT_EQ(sent[3], (expiry(sent[2]) / 100 + 1) * 100 + 200);
    EXPECT_EQ(rig.host.boxes[0].ms, expiry(sent[3]));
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

// The older generation: the builds that log in with the fixed service password.
INSTANTIATE_TEST_SUITE_P(
    Builds, OlderBuild,
    ::testing::ValuesIn(buildsWhere([](const MonitorBuild& b) { return !b.accessPassword; })),
    [](const auto& info) { return buildTestName(info.param); });

}  // namespace
}  // namespace qor::monitor
