// The four sm configurators over a cable: connection at 19200 bit/s, identification, keep-alive,
// read with good and bad check bytes, a write as a raw backup and restore, disconnect. The
// programs differ only in data, so each test runs for all four.

#include "platform/Ticks.h"
#include "tests/link/SmRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

struct SmProgramCase {
    Program program;
    const char* name;
    bool reportsBadCheckByte;  // Qor3-sm, Qor4-sm; the others run into the reply timeout
    std::int64_t srvTimeoutMs;
    std::int64_t keepAlivePeriodMs;  // from one "IDLE" to the next with a prompt NAK
    std::int64_t keepAliveTimeoutMs;
};

std::ostream& operator<<(std::ostream& os, const SmProgramCase& c) { return os << c.name; }

const SmProgramCase kPrograms[] = {
    {Program::Qor3Sm, "Qor3-sm", true, 1000, 3000, 1000},
    {Program::Qor4Sm, "Qor4-sm", true, 1000, 3000, 1000},
    {Program::Qor2Sm, "Qor2-sm", false, 1000, 3000, 1000},
    {Program::QorSm, "Qor-sm", false, 2000, 1000, 3000},
};

class SmCable : public ::testing::TestWithParam<SmProgramCase> {
protected:
    SmRig r{GetParam().program};
    std::string name() const { return GetParam().name; }
};

TEST_P(SmCable, ConnectsAt19200IdentifiesAndKeepsAlive) {
    r.cableModule();
    r.host.baudPosition = 0;  // the modem speed list plays no part on a cable
    r.commands.fcbConBaudChange();
    ASSERT_TRUE(r.connect(5000));
    EXPECT_EQ(r.line.programSettings().baud, 19200);
    EXPECT_EQ(r.link.MainParam.ModuleIdent, r.module->profile().versionLine);
    EXPECT_EQ(r.link.MainParam.LinkError, sm::leConnected);
    EXPECT_EQ(r.host.status[1], " Aktywne połączenie z modułem " + name());
    EXPECT_EQ(r.host.caption, "&Rozłącz");
    EXPECT_EQ(r.sent(), "SRV\r\n");

    r.loop.advanceBy(10 * GetParam().keepAlivePeriodMs);
    const auto idles = r.sentAt("IDLE\r\n");
    ASSERT_GE(idles.size(), 8u);
    for (std::size_t i = 1; i < idles.size(); ++i)
        EXPECT_EQ(idles[i] - idles[i - 1],
                  msToTicks(GetParam().keepAlivePeriodMs) * kTickMs);
    EXPECT_EQ(r.module->commandCount("IDLE"), static_cast<int>(idles.size()));
    EXPECT_TRUE(r.host.boxes.empty());
    EXPECT_EQ(r.host.modes.back(), UiMode::umConnected);
}

// A device that vanishes while the link rests between keep-alives ends it at the next 10 ms beat,
// with the no-reply message and without writing again.
TEST_P(SmCable, AVanishedDeviceEndsTheLinkAtTheNextStep) {
    r.cableModule();
    ASSERT_TRUE(r.connect(5000));
    r.loop.advanceBy(GetParam().keepAlivePeriodMs / 2 + 3);
    r.line.clearTranscript();
    const std::int64_t gone = r.loop.nowMs();
    r.line.vanish();
    ASSERT_TRUE(r.runUntilEnded(100));
    ASSERT_EQ(r.host.boxLog.size(), 1u);
    EXPECT_EQ(r.host.boxLog[0].text, "error: Brak połączenia z modułem " + name());
    EXPECT_EQ(r.host.boxLog[0].ms, smStepAfter(gone));
    EXPECT_EQ(r.sent(), "");
    r.loop.advanceBy(30000);
    EXPECT_EQ(r.host.boxLog.size(), 1u);
}

TEST_P(SmCable, ReadWriteBackAndDisconnect) {
    r.cableModule();
    r.setModuleSerial(4321);
    ASSERT_TRUE(r.connect());
    const std::vector<std::uint8_t> original = r.module->settingsBlock;

    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 10000));
    ASSERT_EQ(r.host.decoded.size(), 1u);
    EXPECT_EQ(r.host.decoded[0], original);
    EXPECT_EQ(r.host.status[1], " Aktywne połączenie z modułem " + name());

    // The read block goes back as it came: the module keeps its serial number, no question.
    r.host.serial = "04321";
    r.module->settingsBlock =
        sim::ModuleSim::makeBlock(int(original.size()), r.module->profile().checkPos, 0x33);
    r.setModuleSerial(4321);
    r.line.clearTranscript();
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.module->savedBlocks, 1);
    EXPECT_EQ(r.module->settingsBlock, original);
    const std::string s = r.sent();
    EXPECT_EQ(s.substr(0, 12), "READC\r\nSAVEC");  // no CR LF: the block follows at once
    EXPECT_EQ(s.size(), 12 + original.size() + r.count("IDLE\r\n") * 6);

    r.commands.fbPolaczClick();  // "&Rozłącz"
    ASSERT_TRUE(r.runUntilEnded(10000));
    EXPECT_EQ(r.boxTexts(),
              (std::vector<std::string>{"info: Zakończony odczyt konfiguracji",
                                        "info: Zakończony zapis konfiguracji",
                                        "info: Zakończone połączenie z modułem " + name()}));
    // "ENDSR" answered, then the end state's own, unanswered, and no modem hang-up.
    const auto& wire = r.line.transcript();
    ASSERT_GE(wire.size(), 3u);
    EXPECT_EQ(wire[wire.size() - 3].bytes, "ENDSR\r\n");
    EXPECT_EQ(wire[wire.size() - 2].bytes, "\x06");
    EXPECT_EQ(wire.back().bytes, "ENDSR\r\n");
    EXPECT_EQ(r.link.MainParam.LinkError, sm::leNone);
}

TEST_P(SmCable, BadCheckByteIsReportedOrRetriedByProgram) {
    r.cableModule();
    r.module->addFault("READC", sim::ModuleFault::BadCheckByte);
    ASSERT_TRUE(r.connect());
    const std::int64_t pressed = r.loop.nowMs();
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    if (GetParam().reportsBadCheckByte) {
        // Pressed at 110 ms: "READC" at the beat after boundary 165; the frame ends at 521 ms
        // (657 bytes at 19200 bit/s); the 20 ms delays, on a trigger never armed longer, end at
        // the next boundaries: 550 (the box), then 605, connected at the beat of 610.
        EXPECT_EQ(pressed, 110);
        EXPECT_EQ(r.loop.nowMs(), 610);
        EXPECT_EQ(r.boxTexts(),
                  std::vector<std::string>{"error: Błędny format konfiguracji (błąd CRC)"});
        EXPECT_EQ(r.module->commandCount("READC"), 1);
        EXPECT_TRUE(r.host.decoded.empty());
    } else {
        // Nothing is delivered: the 8 s wait runs out and "READC" goes again.
        // "READC" at 170 ms waits 8000 ms (145 ticks) to boundary 8140; the second "READC"
        // at 8150 gets its frame by 8505, the 20 ms delay ends at boundary 8525, the read at
        // the beat of 8530, connected at the next beat, 8540.
        EXPECT_EQ(pressed, 110);
        EXPECT_EQ(r.loop.nowMs(), 8540);
        EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony odczyt konfiguracji"});
        EXPECT_EQ(r.module->commandCount("READC"), 2);
        EXPECT_EQ(r.host.decoded.size(), 1u);
    }
    EXPECT_TRUE(r.port.isOpen());
    EXPECT_EQ(r.host.caption, "&Rozłącz");
}

TEST_P(SmCable, ThreeMissingBlocksEndTheLink) {
    r.cableModule().addFault("READC", sim::ModuleFault::Silence, 3);
    ASSERT_TRUE(r.connect());
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilEnded(40000));
    EXPECT_EQ(r.module->commandCount("READC"), 3);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem " + name()});
}

TEST_P(SmCable, NoModuleMeansThreeSrvThenNoConnection) {
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    const auto srv = r.sentAt("SRV\r\n");
    ASSERT_EQ(srv.size(), 3u);
    // The reply wait in whole ticks, then the retry's delayed step at the next tick boundary,
    // each step at the step timer's next beat.
    EXPECT_EQ(srv[1], smStepAtTick(tickBoundaryOf(srv[0]) +
                                   (msToTicks(GetParam().srvTimeoutMs) + 1) * kTickMs));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem " + name()});
    EXPECT_EQ(r.sent().substr(r.sent().size() - 7), "ENDSR\r\n");
    EXPECT_EQ(r.host.modes.back(), UiMode::umIdle);
}

TEST_P(SmCable, RefusedIdentificationEndsWithTheLineReceived) {
    r.cableModule().addFault("SRV", sim::ModuleFault::WrongVersion);
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilEnded(5000));
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"error: Nieobsługiwana wersja Qor : QOR v09.99"});
    EXPECT_EQ(r.sent(), "SRV\r\nENDSR\r\n");
}

TEST_P(SmCable, KeepAliveEndsAtTheThirdLostReplyNaksBetweenOrNot) {
    r.cableModule();
    ASSERT_TRUE(r.connect());
    // Lost, answered, lost, answered, lost: the third loss since the connection ends it.
    r.module->addFault("IDLE", sim::ModuleFault::Silence);
    r.module->addFault("IDLE", sim::ModuleFault::Nak);
    r.module->addFault("IDLE", sim::ModuleFault::Silence);
    r.module->addFault("IDLE", sim::ModuleFault::Nak);
    r.module->addFault("IDLE", sim::ModuleFault::Silence);
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.module->commandCount("IDLE"), 5);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem " + name()});
}

TEST_P(SmCable, InterruptWhileIdentifyingNeedsNoHangUp) {
    r.cableModule().addFault("SRV", sim::ModuleFault::Silence);
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return r.count("SRV") == 1; }, 1000));
    r.commands.fbPolaczClick();  // "Przer&wij"
    ASSERT_TRUE(r.runUntilEnded(5000));
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"info: Przerwane połączenie z modułem " + name()});
    EXPECT_EQ(r.sent(), "SRV\r\nENDSR\r\n");
}

TEST_P(SmCable, PortThatCannotOpenShowsItsErrorOnly) {
    r.line.failNextOpen(OpenFailure::AlreadyOpen);
    r.commands.fbPolaczClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umIdle, 1000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Port COM1 jest zajęty"});
    EXPECT_EQ(r.sent(), "");
    EXPECT_EQ(r.host.status[1], "");
    r.loop.advanceBy(5000);
    EXPECT_EQ(r.sent(), "");
}

TEST(SmDisconnect, EndsrUnansweredThreeTimesStillEndsNormally) {
    SmRig r(Program::Qor2Sm);
    r.cableModule().addFault("ENDSR", sim::ModuleFault::Silence, 3);
    ASSERT_TRUE(r.connect());
    r.commands.miRozlaczClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    EXPECT_EQ(r.sentAt("ENDSR\r\n").size(), 4u);  // three attempts and the end state's own
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"info: Zakończone połączenie z modułem Qor2-sm"});
}

INSTANTIATE_TEST_SUITE_P(Programs, SmCable, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });

}  // namespace
}  // namespace qor::link::test
