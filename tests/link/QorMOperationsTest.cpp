// A connected Qor-m link: keep-alive, read and write with the module clock, their failures and
// retries, and the disconnect; by cable at 9600 bit/s.

#include "tests/link/CaseName.h"
#include "tests/link/QorMRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

using sim::ModuleFault;

// Every test starts from a module on the cable, a successful connect, and 500 ms of virtual time
// already run.
class QorMConnected : public ::testing::Test {
protected:
    void SetUp() override {
        r.cableModule();
        // A failed connect ends the test here, before any test body runs.
        ASSERT_TRUE(r.connect());
        r.loop.advanceBy(500);  // into the keep-alive rhythm
    }
    // Runs a command to its end in the connected mode.
    void run(void (LinkCommands::*command)(), std::int64_t limitMs = 60000) {
        (r.commands.*command)();
        // A fatal assertion inside this helper returns only from the helper, so callers go on to
        // check their expectations even when the mode never came back.
        ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, limitMs));
        r.loop.advanceBy(50);
    }
    sim::ModuleSim& m() { return *r.module; }

    QorMRig r;
};

// ---- keep-alive --------------------------------------------------------------------------------

TEST_F(QorMConnected, ALateAckKeepsTheLink) {
    // Each reply arrives 4000 ms late. The checks below require that this costs one retry and no
    // box, and that at least 6 IDLES still go out in 30 s.
    m().replyDelayMs = 4000;
    r.loop.advanceBy(30000);
    EXPECT_TRUE(r.host.boxes.empty());
    EXPECT_EQ(r.link.MainParam.RetryCounter, 1);
    EXPECT_GE(m().commandCount("IDLES"), 6);
    EXPECT_EQ(r.host.caption, "&Rozłącz");
}

TEST_F(QorMConnected, ThreeLostRepliesEndTheLinkWhateverAcksCameBetween) {
    // Only IDLES sent after this point are counted, which leaves out those sent during connect and
    // setup.
    const int before = m().commandCount("IDLES");
    m().addFault("IDLES", ModuleFault::Silence);
    // The faults are used in the order they are added, so silences and noisy ACKs alternate. Five
    // IDLES and an ended link show that the ACKs in between do not clear the count of lost
    // replies.
    m().addFault("IDLES", ModuleFault::ExtraBytes);  // an ACK with some noise after it
    m().addFault("IDLES", ModuleFault::Silence);
    m().addFault("IDLES", ModuleFault::ExtraBytes);
    m().addFault("IDLES", ModuleFault::Silence);
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-m"});
    EXPECT_EQ(m().commandCount("IDLES") - before, 5);
}

TEST_F(QorMConnected, ANakStopsTheKeepAliveAndTheNextCommandWorks) {
    m().addFault("IDLES", ModuleFault::Nak);
    r.loop.advanceBy(3000);
    // Taken 3 s after the NAK, so the count covers the NAK's own command. Over the next 20 s no
    // IDLES may follow.
    const int idles = m().commandCount("IDLES");
    r.loop.advanceBy(20000);
    EXPECT_EQ(m().commandCount("IDLES"), idles);
    EXPECT_EQ(r.host.caption, "&Rozłącz");
    EXPECT_TRUE(r.link.tmMain.sleeping());  // nothing to step while it rests
    run(&LinkCommands::fbOdczytClick);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony odczyt konfiguracji"});
    r.loop.advanceBy(3000);
    EXPECT_GT(m().commandCount("IDLES"), idles);  // the keep-alive runs again
}

// A device that vanishes in the middle of a read ends the link at the next step: no retry, no
// "ENDSR" to nobody, one box, the port closed.
TEST_F(QorMConnected, AVanishedDeviceEndsTheLinkAtTheNextStep) {
    // The 500 ms reply delay keeps the READC reply pending, so the vanish falls inside the read.
    m().replyDelayMs = 500;
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.loop.runUntil([&] { return m().commandCount("READC") == 1; }, 1000));
    // Clearing the transcript makes `r.sent()` show only what the host writes after the vanish,
    // which must be nothing.
    r.line.clearTranscript();
    const std::int64_t gone = r.loop.nowMs();
    r.line.vanish();
    ASSERT_TRUE(r.runUntilEnded(100));
    ASSERT_EQ(r.host.boxLog.size(), 1u);
    EXPECT_EQ(r.host.boxLog[0].text, "error: Brak połączenia z modułem Qor-m");
    EXPECT_EQ(r.host.boxLog[0].ms, gone + 1);  // the step timer's 1 ms
    EXPECT_EQ(r.sent(), "");
    // Another minute shows that no second box appears and the step timer stays asleep.
    r.loop.advanceBy(60000);
    EXPECT_EQ(r.host.boxLog.size(), 1u);
    EXPECT_TRUE(r.link.tmMain.sleeping());
    EXPECT_TRUE(r.host.decoded.empty());
}

// ---- read ----------------------------------------------------------------------------------------

TEST_F(QorMConnected, ReadWithoutTheClock) {
    // The decoded block must be the module's own settings block byte for byte, and no READT may be
    // sent.
    run(&LinkCommands::fbOdczytClick);
    ASSERT_EQ(r.host.decoded.size(), 1u);
    EXPECT_EQ(r.host.decoded[0], m().settingsBlock);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony odczyt konfiguracji"});
    EXPECT_EQ(m().commandCount("READT"), 0);
    EXPECT_EQ(r.host.modes.back(), UiMode::umConnected);
}

TEST_F(QorMConnected, ReadWithTheClockReportsOnceAfterTheClock) {
    r.host.clock = true;
    run(&LinkCommands::miOdczytajClick);
    ASSERT_EQ(r.host.clocks.size(), 1u);
    // A clock frame is six values followed by their XOR: 24^12=20, ^14=26, ^10=16, ^30=14, ^5=11,
    // so the last byte is 11.
    EXPECT_EQ(r.host.clocks[0],
              (std::vector<std::uint8_t>{24, 12, 14, 10, 30, 5, 24 ^ 12 ^ 14 ^ 10 ^ 30 ^ 5}));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony odczyt konfiguracji"});
    const std::string s = r.sent();
    // The clock is fetched only after the settings block.
    EXPECT_LT(s.find("READC"), s.find("READT"));
}

TEST_F(QorMConnected, ABadClockFrameIsFetchedAgainWithAFreshRead) {
    r.host.clock = true;
    // One bad clock frame restarts the read from READC, so each command is counted twice.
    m().addFault("READT", ModuleFault::BadCheckByte);
    run(&LinkCommands::fbOdczytClick);
    EXPECT_EQ(m().commandCount("READC"), 2);
    EXPECT_EQ(m().commandCount("READT"), 2);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony odczyt konfiguracji"});
}

TEST_F(QorMConnected, AClockTheWindowRejectsIsShownByItsValues) {
    r.host.clock = true;
    // The window refuses the clock. The box joins the six values with no separator: 24 12 14 10 30
    // 5 becomes "24121410305".
    r.host.clockResult = 1;
    run(&LinkCommands::fbOdczytClick);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Błędny format czasu (24121410305)"});
}

TEST_F(QorMConnected, ThreeBadFramesEndTheLinkWithTheCrcMessage) {
    // Three bad check bytes in a row use up the read's attempts, and nothing reaches the decoder.
    m().addFault("READC", ModuleFault::BadCheckByte, 3);
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(m().commandCount("READC"), 3);
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"error: Błędny format konfiguracji (błąd CRC)"});
    EXPECT_TRUE(r.host.decoded.empty());
}

TEST_F(QorMConnected, TwoLostReadsAreRetriedAndTheThirdWorks) {
    // Both silence and a short frame count as a lost read, and the third READC succeeds.
    m().addFault("READC", ModuleFault::Silence);
    m().addFault("READC", ModuleFault::ShortFrame);
    run(&LinkCommands::fbOdczytClick);
    EXPECT_EQ(m().commandCount("READC"), 3);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony odczyt konfiguracji"});
}

TEST_F(QorMConnected, AClockThatNeverComesEndsTheLinkAfterThreeAttempts) {
    r.host.clock = true;
    // Ten silences are queued, but the link ends after three READT, each after a fresh READC. The
    // rest of the queue is never reached.
    m().addFault("READT", ModuleFault::Silence, 10);
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilEnded(120000));
    EXPECT_EQ(m().commandCount("READT"), 3);
    EXPECT_EQ(m().commandCount("READC"), 3);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-m"});
}

// `result` is the code the window's decode returns; `box` is the expected error text after "error:
// ".
struct DecodeCase {
    std::uint8_t result;
    std::string box;
};

// Only the result code goes into the printed form of a case.
std::ostream& operator<<(std::ostream& os, const DecodeCase& c) {
    return os << "result " << int(c.result);
}

class QorMDecodeFailure : public ::testing::TestWithParam<DecodeCase> {};

// With `decodeFn` cleared, the case's `decodeResult` stands for the decode outcome. The record
// text differs from the module's line on purpose, so the quoted version shows where it was taken
// from.
TEST_P(QorMDecodeFailure, IsReportedAndTheLinkStaysConnected) {
    QorMRig r;
    r.cableModule();
    r.host.decodeFn = nullptr;
    r.host.decodeResult = GetParam().result;
    r.host.recordVersionText = "Qor-m v07.00";
    ASSERT_TRUE(r.connect());
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    // The extra 3 s make sure that no second box follows and that the port stays open.
    r.loop.advanceBy(3000);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: " + GetParam().box});
    EXPECT_EQ(r.link.MainParam.LinkError, qorm::leConnected);
    EXPECT_TRUE(r.port.isOpen());
}

// Code 9 is not one of 1 to 4, and its box has empty parentheses.
INSTANTIATE_TEST_SUITE_P(
    Results, QorMDecodeFailure,
    ::testing::Values(
        DecodeCase{1, "Błędny format konfiguracji (nieznany format)"},
        // The module's line, not the window's record, is quoted.
        DecodeCase{2, "Błędny format konfiguracji (nieobsługiwana wersja Qor-m \"Qor-m v02.12\")"},
        DecodeCase{3, "Błędny format konfiguracji (błąd CRC)"},
        DecodeCase{4, "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)"},
        DecodeCase{9, "Błędny format konfiguracji ()"}),
    PrintedName());

// ---- write ---------------------------------------------------------------------------------------

TEST_F(QorMConnected, WriteWithTheClockSendsBlockAndClock) {
    // With the default version index 0, which is 02.12, the codec encodes an 800-byte block with
    // its check byte at 799.
    r.host.clock = true;
    run(&LinkCommands::fbZapisClick);
    EXPECT_EQ(m().savedBlocks, 1);
    EXPECT_EQ(m().settingsBlock, sim::ModuleSim::makeBlock(800, 799, 0x5C));
    EXPECT_EQ(m().savedClocks, 1);
    // The window supplies the clock values 1 to 6.
    EXPECT_EQ(m().clock, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony zapis konfiguracji"});
    EXPECT_EQ(r.host.validations, 2);  // at the button and in the write state
    const std::string s = r.sent();
    const auto savec = s.find("SAVEC\r\n");
    ASSERT_NE(savec, std::string::npos);
    // The block follows "SAVEC\r\n" (7 bytes) directly, with no length bytes, so SAVET starts at
    // offset 7 + 800. The clock frame comes 7 bytes later and ends in its check byte, 1^2^3^4^5^6
    // = 7.
    EXPECT_EQ(s.substr(savec + 7 + 800, 7), "SAVET\r\n");
    EXPECT_EQ(s.substr(savec + 7 + 800 + 7, 7), std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
}

TEST_F(QorMConnected, VersionMismatchWritesNothing) {
    // The record says 02.11 while the module reports 02.12. The module's block is read first (one
    // READC), then the versions are compared and nothing is saved.
    r.host.recordVersionText = "Qor-m v02.11";
    run(&LinkCommands::fbZapisClick);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{
                                "error: Niezgodność wersji : \"Qor-m v02.11\" - \"Qor-m v02.12\""});
    EXPECT_EQ(r.count("SAVEC"), 0u);
    EXPECT_EQ(m().commandCount("READC"), 1);
}

TEST_F(QorMConnected, AnEmptyRecordVersionTakesTheModulesOwn) {
    // An empty record text is filled in from the module's identification, and the write goes on.
    r.host.recordVersionText.clear();
    run(&LinkCommands::fbZapisClick);
    EXPECT_EQ(r.host.recordVersionText, "Qor-m v02.12");
    EXPECT_EQ(m().savedBlocks, 1);
}

TEST_F(QorMConnected, InvalidFieldsAtTheMenuAreCaughtAfterTheModulesBlockIsRead) {
    // Validation runs once and fails after the module's block is read, so no SAVEC is sent and the
    // link stays connected.
    r.host.validateResult = false;
    run(&LinkCommands::miZapiszClick);
    EXPECT_EQ(r.host.validations, 1);
    EXPECT_EQ(m().commandCount("READC"), 1);
    EXPECT_EQ(r.count("SAVEC"), 0u);
    EXPECT_EQ(r.host.caption, "&Rozłącz");
}

TEST_F(QorMConnected, ARefusedBlockIsTriedThreeTimesAcrossFreshReadsThenTheLinkEnds) {
    // Five NAKs are queued, but each of the three SAVEC attempts comes after a fresh READC, and
    // the fourth is never made.
    m().addFault("SAVEC", ModuleFault::Nak, 5);
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilEnded(120000));
    EXPECT_EQ(m().commandCount("SAVEC"), 3);
    EXPECT_EQ(m().commandCount("READC"), 3);
    EXPECT_EQ(m().savedBlocks, 0);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-m"});
}

TEST_F(QorMConnected, ARefusedBlockThatGoesThroughOnTheThirdAttemptIsWritten) {
    m().addFault("SAVEC", ModuleFault::Nak, 2);
    run(&LinkCommands::fbZapisClick);
    EXPECT_EQ(m().commandCount("SAVEC"), 3);
    EXPECT_EQ(m().savedBlocks, 1);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony zapis konfiguracji"});
    // A new write counts its attempts afresh.
    m().addFault("SAVEC", ModuleFault::Nak, 2);
    run(&LinkCommands::fbZapisClick);
    EXPECT_EQ(m().savedBlocks, 2);
}

TEST_F(QorMConnected, AnUnansweredClockWriteIsCappedToo) {
    r.host.clock = true;
    // An unanswered SAVET is limited to three attempts, the same as a refused SAVEC.
    m().addFault("SAVET", ModuleFault::Silence, 5);
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilEnded(120000));
    EXPECT_EQ(m().commandCount("SAVET"), 3);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor-m"});
}

TEST_F(QorMConnected, NoVersionSelectedRefusesTheWriteAndStaysConnected) {
    r.host.version = -1;  // typed text in the version list
    run(&LinkCommands::miZapiszClick);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: " + noVersionMessage()});
    EXPECT_EQ(r.count("SAVEC"), 0u);
    // Everything the host wrote reached the module, so nothing was sent after READC.
    EXPECT_EQ(m().bytesReceived(), r.sent().size());  // nothing stray after "READC"
    r.loop.advanceBy(3000);
    EXPECT_TRUE(r.port.isOpen());
    EXPECT_EQ(r.host.boxes.size(), 1u);
}

TEST(QorMWrite, A0210BlockReadByThe0212BuildCannotBeWrittenBack) {
    QorMRig r;
    // The module is 02.10 in the 02.12 build. Its 810-byte block is at position 2 of the layout
    // list, outside the two listed versions, so decoding sets the version to -1.
    r.cableModule(9600, "02.10");
    r.host.recordVersionText = "Qor-m v02.10";
    ASSERT_TRUE(r.connect());
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.host.version, -1);  // the 02.12 build's list has no 02.10
    r.commands.miZapiszClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.boxTexts(), (std::vector<std::string>{"info: Zakończony odczyt konfiguracji",
                                                      "error: " + noVersionMessage()}));
    EXPECT_EQ(r.count("SAVEC"), 0u);
}

// `version` is the index chosen in the window's list; `bytes` is the size the module must receive.
struct BlockSizeCase {
    Program program;
    std::string module;
    int version;
    std::size_t bytes;
};

std::ostream& operator<<(std::ostream& os, const BlockSizeCase& c) {
    return os << ::testing::PrintToString(c.program) << " module " << c.module;
}

class QorMWriteSize : public ::testing::TestWithParam<BlockSizeCase> {};

// The saved size follows the chosen index in the build's layout list: 02.12 build index 0 is 800,
// index 1 is 798, and 02.10 build index 0 is 810.
TEST_P(QorMWriteSize, SendsTheBlockOfTheSelectedVersion) {
    QorMRig r(GetParam().program);
    r.cableModule(9600, GetParam().module);
    r.host.recordVersionText = "Qor-m v" + GetParam().module;
    r.host.version = GetParam().version;
    ASSERT_TRUE(r.connect());
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.module->lastSaved.size(), GetParam().bytes);
    EXPECT_EQ(r.module->savedBlocks, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, QorMWriteSize,
                         ::testing::Values(BlockSizeCase{Program::QorM0212, "02.12", 0, 800},
                                           BlockSizeCase{Program::QorM0212, "02.11", 1, 798},
                                           BlockSizeCase{Program::QorM0210, "02.10", 0, 810}),
                         PrintedName());

// ---- disconnect ----------------------------------------------------------------------------------

TEST_F(QorMConnected, AnEndsrUnansweredThreeTimesStillEndsNormally) {
    // Even with every retry of ENDSR unanswered, the disconnect shows the normal box and closes
    // the line.
    m().addFault("ENDSR", ModuleFault::Silence, 3);
    r.commands.miRozlaczClick();
    ASSERT_TRUE(r.runUntilEnded(30000));
    EXPECT_EQ(r.count("ENDSR\r\n"), 4u);  // three attempts and the end state's
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"info: Zakończone połączenie z modułem Qor-m"});
    EXPECT_FALSE(r.line.programOpen());
}

}  // namespace
}  // namespace qor::link::test
