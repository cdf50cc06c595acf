#include "platform/Ticks.h"
#include "tests/monitor/MonitorScenario.h"

#include <gtest/gtest.h>

namespace qor::monitor {
namespace {

using Strings = std::vector<std::string>;

struct Operation207 : ::testing::Test {
    MonitorRig rig{BuildId::V207};
    void tick(RowId r) { rig.tables.setTicked(r, true); }
};

TEST_F(Operation207, ReadWithoutAccessPasswordFillsTheTables) {
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#PAR?"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony odczyt konfiguracji"});
    EXPECT_FALSE(rig.host.boxes[0].error);
    EXPECT_EQ(rig.tables.value({Grid::Sterownik, 1}), "02.07");
    EXPECT_EQ(rig.tables.value({Grid::Sterownik, 5}), "19200 bit/s");
    EXPECT_EQ(rig.tables.value({Grid::Licznik3, 1}), "HIX");
    EXPECT_EQ(rig.tables.value(MonitorBuild::modeRow), "codziennie");
    EXPECT_EQ(rig.tables.value(MonitorBuild::periodRow), "07:00");
    EXPECT_EQ(rig.host.busy, (std::vector<int>{1, 0}));
    EXPECT_EQ(rig.host.startersDisabled, 1);
    EXPECT_EQ(rig.host.status, "");
    EXPECT_FALSE(rig.moduleLine().programOpen());
    EXPECT_FALSE(rig.host.moduleActive);
    // The module port at the selected settings; the CLO port untouched.
    EXPECT_EQ(rig.moduleLine().programSettings(), (LineSettings{9600, 8, Parity::None, 1, false}));
    EXPECT_EQ(rig.bank.line(2).programOpenCount(), 0);
    // A few more ticks do not rebuild the decoded period.
    rig.loop.advanceBy(100);
    EXPECT_EQ(rig.tables.value(MonitorBuild::periodRow), "07:00");
}

TEST_F(Operation207, ReadWithAccessPasswordLogsInFirst) {
    rig.host.login = "Haslo1";
    rig.module->loginPassword = "Haslo1";
    rig.link->baudComboBoxChange(5);
    rig.moduleLine().device().settings.baud = 19200;
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=Haslo1", "AT#PAR?"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony odczyt konfiguracji"});
}

TEST_F(Operation207, WriteWithNothingTicked) {
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#RST"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony zapis konfiguracji"});
}

TEST_F(Operation207, WriteSendsTickedRowsInChainOrder) {
    rig.host.login = "x";
    tick({Grid::Licznik2, 0});
    tick({Grid::Sterownik, 2});
    rig.tables.setValue({Grid::Sterownik, 2}, "nowe");
    rig.tables.setValue({Grid::Licznik2, 1}, "DOV");
    rig.tables.setValue({Grid::Licznik2, 2}, "123");
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=x", "AT#PASS=nowe",
                                       "AT#METER2=DOV,123,0,4800,", "AT#RST"}));
    EXPECT_EQ(rig.module->param("METER2"), "DOV,123,0,4800");
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony zapis konfiguracji"});
}

TEST(Operation205b, PinRowGoesBetweenInitIAndPnum) {
    MonitorRig rig(BuildId::V205b);
    for (int r : {6, 10, 11}) rig.tables.setTicked({Grid::Sterownik, r}, true);
    rig.tables.setValue({Grid::Sterownik, 11}, "4321");
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(),
              (Strings{"AT#", "AT#INITI=AT", "AT#PIN=4321", "AT#PNUM=0202122", "AT#RST"}));
    // The cancel state of 2.05b follows its PIN state: pressing cancel mid-write ends it.
    rig.module->clearReceived();
    rig.module->silentFrom(1);
    ASSERT_TRUE(rig.link->startWriteFromMenu());
    rig.loop.advanceBy(200);
    rig.link->cancel();
    EXPECT_EQ(rig.link->param().operationState, OpState::CancelAfterPin);
    ASSERT_TRUE(rig.runToIdle(50));
}

TEST_F(Operation207, ButtonRefusesAWrongFieldTheMenuWritesAnyway) {
    tick(MonitorBuild::modeRow);
    rig.tables.setValue(MonitorBuild::modeRow, "ERROR");
    rig.tables.setValue({Grid::Sterownik, 3}, "12");
    EXPECT_FALSE(rig.link->startWriteFromButton());
    EXPECT_EQ(rig.host.boxTexts(), (Strings{"Błędny parametr \"Liczba dzwonków\"",
                                            "Błędny parametr \"Tryb odczytu\""}));
    EXPECT_EQ(rig.tables.value(MonitorBuild::modeRow), "nieaktywny");
    EXPECT_FALSE(rig.link->running());
    EXPECT_EQ(rig.host.startersDisabled, 0);

    rig.tables.setValue(MonitorBuild::modeRow, "zły");
    ASSERT_TRUE(rig.link->startWriteFromMenu());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#PERM=ERROR", "AT#RST"}));
}

TEST_F(Operation207, TicksAndSelectAllBoxesRunTheChecks) {
    rig.tables.setValue({Grid::Serwer, 2}, "bez-malpy");
    rig.link->rowTickClicked();
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Błędny parametr \"Adres e-mail nadawcy\""});
    rig.link->selectAllClicked(SelectBox::Serwer, true);
    EXPECT_TRUE(rig.tables.ticked({Grid::Serwer, 7}));
    EXPECT_EQ(rig.host.boxes.size(), 2u);
    // The older builds have no checks.
    MonitorRig old(BuildId::V204);
    old.tables.setValue({Grid::Serwer, 2}, "bez-malpy");
    old.link->selectAllClicked(SelectBox::Serwer, true);
    EXPECT_TRUE(old.tables.ticked({Grid::Serwer, 10}));
    EXPECT_TRUE(old.host.boxes.empty());
}

// An ERROR is not acted on: the command runs into its 6 s wait and the whole write restarts.
TEST_F(Operation207, ErrorRunsIntoTheWaitAndRestarts) {
    tick({Grid::Sterownik, 3});
    rig.module->faultAt(2, sim::MonitorModule::Reply::Error);
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#CNTR=1", "AT#", "AT#CNTR=1", "AT#RST"}));
    // The reply timer fires at the 109th tick boundary after "AT#CNTR=1" went out; the restart
    // runs the start, opening and attention states on the main timer's first 10 ms tick at or
    // after it and the two after that, the last one sending "AT#".
    std::vector<std::int64_t> sent;
    for (const auto& w : rig.moduleLine().transcript())
        if (w.fromProgram) sent.push_back(w.ms);
    ASSERT_EQ(sent.size(), 5u);
    const std::int64_t fired = (sent[1] / kTickMs + 109) * kTickMs;
    EXPECT_EQ(sent[2], (fired + 9) / 10 * 10 + 20);
    EXPECT_EQ(rig.link->attempt(), 2);
    EXPECT_EQ(rig.moduleLine().programOpenCount(), 2);  // every attempt re-opens the port
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony zapis konfiguracji"});
}

TEST_F(Operation207, TimeoutOnTheFifthCommandRestartsFromTheFirst) {
    rig.host.login = "pw";
    for (int r : {2, 3, 4, 5}) tick({Grid::Sterownik, r});
    rig.module->faultAt(5, sim::MonitorModule::Reply::Silent);
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.runToIdle());
    const Strings once = {"AT#", "AT#LOGIN=pw", "AT#PASS=", "AT#CNTR=1",
                          "AT#RTCTM=04-01-01 01:01:01"};
    Strings expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    expected.insert(expected.end(), {"AT#RSB=9600", "AT#RST"});
    EXPECT_EQ(rig.commands(), expected);
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony zapis konfiguracji"});
}

TEST_F(Operation207, ThreeFailuresShowTheBoxByLoginState) {
    using R = sim::MonitorModule::Reply;
    struct Case {
        const char* name;
        bool write;
        const char* refusedPrefix;
        const char* box;
        std::size_t commands;
    } cases[] = {
        {"read, silent module", false, "AT#", "Brak komunikacji z Qor-m", 3},
        {"read, listing never ends", false, "AT#PAR?", "Brak komunikacji z Qor-m", 9},
        {"write, login refused", true, "AT#LOGIN=", "Brak komunikacji z Qor-m", 6},
        {"write, row refused", true, "AT#CNTR=", "Błędny parametr lub brak komunikacji z Qor-m", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorRig r(BuildId::V207);
        r.host.login = "pw";
        r.tables.setTicked({Grid::Sterownik, 3}, true);
        r.module->faultFor(c.refusedPrefix,
                           std::string(c.refusedPrefix) == "AT#PAR?" ? R::Silent : R::Error);
        ASSERT_TRUE(c.write ? r.link->startWriteFromButton() : r.link->startRead());
        ASSERT_TRUE(r.runToIdle());
        EXPECT_EQ(r.host.boxTexts(), Strings{c.box});
        EXPECT_EQ(r.commands().size(), c.commands);
        EXPECT_EQ(r.moduleLine().programOpenCount(), 3);
        EXPECT_FALSE(r.moduleLine().programOpen());
        EXPECT_EQ(r.host.busy.back(), 0);
    }
}

TEST_F(Operation207, CancelInFlightClosesQuietly) {
    rig.module->silentFrom(2);
    tick({Grid::Sterownik, 3});
    ASSERT_TRUE(rig.link->startWriteFromButton());
    rig.loop.advanceBy(500);
    ASSERT_EQ(rig.link->param().step, CommandStep::AwaitReply);  // "AT#CNTR=" waits for its OK
    rig.link->cancel();
    rig.loop.advanceBy(20);  // the cancel state, then the closing state
    EXPECT_FALSE(rig.link->running());
    EXPECT_FALSE(rig.moduleLine().programOpen());
    rig.loop.advanceBy(20'000);
    EXPECT_TRUE(rig.host.boxes.empty());
    EXPECT_EQ(rig.commands().size(), 2u);
    // Cancel while idle changes nothing.
    rig.link->cancel();
    EXPECT_EQ(rig.link->param().operationState, OpState::Idle);
}

// Decided: a timeout that arrives after the cancel but before the closing state ran is ignored;
// it neither restarts the cancelled write nor leaves the window busy.
TEST_F(Operation207, TimeoutAfterCancelIsIgnored) {
    rig.module->silentFrom(2);
    tick({Grid::Sterownik, 3});
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.loop.runUntil([&] { return rig.commands().size() == 2; }, 1000));
    std::vector<std::int64_t> sent;
    for (const auto& w : rig.moduleLine().transcript())
        if (w.fromProgram) sent.push_back(w.ms);
    ASSERT_EQ(sent.size(), 2u);
    // "AT#CNTR=1" waits until the 109th tick boundary after it went out.
    const std::int64_t expiry = (sent[1] / kTickMs + 109) * kTickMs;
    // Just before the reply timer fires, cancel; then let the timer fire before the next tick.
    rig.loop.advanceBy(expiry - 70 - rig.loop.nowMs());
    rig.link->mainTimer().setEnabled(false);
    rig.link->cancel();
    const std::uint16_t trigger = rig.link->param().comTimerTrigger;
    rig.loop.advanceBy(69);
    EXPECT_TRUE(rig.link->comPort().triggerArmed(trigger));
    rig.loop.advanceBy(1);
    EXPECT_FALSE(rig.link->comPort().triggerArmed(trigger));  // it fired at its boundary
    rig.loop.advanceBy(130);
    EXPECT_EQ(rig.link->param().operationState, OpState::CancelAfterInit);
    rig.link->mainTimer().setEnabled(true);
    ASSERT_TRUE(rig.runToIdle(100));
    rig.loop.advanceBy(20'000);
    EXPECT_EQ(rig.commands().size(), 2u);
    EXPECT_EQ(rig.moduleLine().programOpenCount(), 1);
    EXPECT_TRUE(rig.host.boxes.empty());
}

// A module port whose device vanishes mid-read is a reply time run out at once: the attempt
// restarts, reopening finds no port, and the read ends with that box; nothing more is written.
TEST_F(Operation207, AVanishedPortEndsTheReadWithItsBoxAtOnce) {
    rig.module->faultFor("AT#PAR?", sim::MonitorModule::Reply::Silent);
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.loop.runUntil([&] { return rig.commands().size() == 2; }, 1000));
    rig.loop.advanceBy((15 - rig.loop.nowMs() % 10) % 10);  // between two ticks
    const std::int64_t gone = rig.loop.nowMs();
    rig.moduleLine().clearTranscript();
    rig.moduleLine().vanish();
    ASSERT_TRUE(rig.runToIdle(100));
    ASSERT_EQ(rig.host.boxes.size(), 1u);
    EXPECT_EQ(rig.host.boxes[0].text, "Brak portu RS232");
    EXPECT_EQ(rig.host.boxes[0].ms, gone + 15);  // the start state at the next tick, the opening after
    EXPECT_EQ(rig.moduleLine().sentByProgram(), "");
    EXPECT_FALSE(rig.host.moduleActive);
    EXPECT_EQ(rig.host.busy.back(), 0);
}

// Decided: after the third timeout the write stops before its box; an OK arriving while the box
// is open carries nothing on.
TEST_F(Operation207, LateOkBehindTheFinalBoxCarriesNothingOn) {
    tick({Grid::Sterownik, 3});
    tick({Grid::Sterownik, 7});
    rig.module->faultFor("AT#CNTR=", sim::MonitorModule::Reply::Silent);
    rig.host.whileBoxOpen = [&] {
        rig.moduleLine().device().send("\r\nOK\r\n");
        rig.loop.advanceBy(3000);
    };
    ASSERT_TRUE(rig.link->startWriteFromButton());
    ASSERT_TRUE(rig.runToIdle());
    // A write counts as logged in once it began writing, with or without a login.
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Błędny parametr lub brak komunikacji z Qor-m"});
    const Strings c = rig.commands();
    EXPECT_EQ(std::count(c.begin(), c.end(), "AT#PLOG=vrk"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "AT#RST"), 0);
}

// Decided: the listing is asked for as soon as the login's OK moved the read on, so an ERROR
// line arriving in between cannot hang the read.
TEST_F(Operation207, StrayErrorAfterTheLoginCannotHangARead) {
    rig.host.login = "pw";
    rig.link->baudComboBoxChange(5);
    rig.moduleLine().device().settings.baud = 19200;
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.loop.runUntil(
        [&] { return rig.link->param().operationState == OpState::RequestListing; }, 2000));
    rig.moduleLine().device().send("\r\nERROR\r\n");
    ASSERT_TRUE(rig.runToIdle(10'000));
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=pw", "AT#PAR?"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony odczyt konfiguracji"});
}

// Decided: at 1200 bit/s the listing takes longer than its 2 s wait; every byte received
// restarts the wait, so the read is not cut off.
TEST_F(Operation207, SlowListingIsNotCutOff) {
    rig.link->baudComboBoxChange(0);
    rig.moduleLine().device().settings.baud = 1200;
    ASSERT_GT(rig.module->listing().size() * sim::SimLine::byteTimeUs(1200), 2'500'000);
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#PAR?"}));
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony odczyt konfiguracji"});
    // A module that stops half-way still runs into the wait.
    MonitorRig r(BuildId::V207);
    r.module->faultFor("AT#PAR?", sim::MonitorModule::Reply::Silent);
    ASSERT_TRUE(r.link->startRead());
    ASSERT_TRUE(r.runToIdle());
    EXPECT_EQ(r.host.boxTexts(), Strings{"Brak komunikacji z Qor-m"});
}

// Decided: line ends and NUL in a value cannot end a command early or add another.
TEST_F(Operation207, ControlCharactersNeverReachTheModule) {
    tick({Grid::Sterownik, 9});
    rig.tables.setValue({Grid::Sterownik, 9}, std::string("ATZ\rAT#RST\n\0X", 13));
    rig.host.login = "a\rb";
    ASSERT_TRUE(rig.link->startWriteFromMenu());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#LOGIN=ab", "AT#INITD=ATZAT#RSTX", "AT#RST"}));
}

TEST_F(Operation207, PortThatCannotOpenShowsItsTextAndEnds) {
    struct Case {
        OpenFailure f;
        const char* text;
    } cases[] = {{OpenFailure::AlreadyOpen, "Port RS232 jest zajęty"},
                 {OpenFailure::BadId, "Brak portu RS232"},
                 {OpenFailure::Hardware, "Port jest zajęty RS232"},
                 {OpenFailure::NoPortSelected, "Nie został wybrany port szeregowy RS232"}};
    for (const auto& c : cases) {
        MonitorRig r(BuildId::V207);
        r.moduleLine().failNextOpen(c.f);
        ASSERT_TRUE(r.link->startRead());
        ASSERT_TRUE(r.runToIdle());
        EXPECT_EQ(r.host.boxTexts(), Strings{c.text});
        EXPECT_TRUE(r.commands().empty());
        EXPECT_FALSE(r.host.moduleActive);
    }
}

// Every open failure of the serial layer has its own text for each port, word for word.
TEST(OpenFailureText, TenKindsForBothPorts) {
    struct Case {
        OpenFailure f;
        const char* module;
        const char* clo;
    } cases[] = {
        {OpenFailure::AlreadyOpen, "Port RS232 jest zajęty", "Port CLO/RS485 jest zajęty"},
        {OpenFailure::BadArgument, "Błędne parametry portu RS232",
         "Błędne parametry portu CLO/RS485"},
        {OpenFailure::BadId, "Brak portu RS232", "Brak portu CLO/RS485"},
        {OpenFailure::BaudRate, "Błędny transfer danych RS232", "Błędny transfer danych CLO/RS485"},
        {OpenFailure::ByteSize, "Błędna ilość bitów danych RS232",
         "Błędna ilość bitów danych CLO/RS485"},
        {OpenFailure::Default, "Błędne parametry portu RS232", "Błędne parametry portu CLO/RS485"},
        {OpenFailure::Hardware, "Port jest zajęty RS232", "Port jest zajęty CLO/RS485"},
        {OpenFailure::Memory, "Brak wystarczającej ilości pamięci RS232",
         "Brak wystarczającej ilości pamięci CLO/RS485"},
        {OpenFailure::NoHandles, "Zbyt dużo otwartych portów RS232",
         "Zbyt dużo otwartych portów CLO/RS485"},
        {OpenFailure::NoPortSelected, "Nie został wybrany port szeregowy RS232",
         "Nie został wybrany port szeregowy CLO/RS485"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(openFailureText(c.f, PortKind::Module), c.module);
        EXPECT_EQ(openFailureText(c.f, PortKind::Clo), c.clo);
    }
}

TEST_F(Operation207, SplitOkAndBothLines) {
    rig.moduleLine().setMaxChunk(1);
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Zakończony odczyt konfiguracji"});
    // A reply holding OK and ERROR reads as ERROR and runs into the wait.
    MonitorRig r(BuildId::V207);
    r.module->faultAt(1, sim::MonitorModule::Reply::Both);
    ASSERT_TRUE(r.link->startRead());
    ASSERT_TRUE(r.runToIdle());
    EXPECT_EQ(r.commands(), (Strings{"AT#", "AT#", "AT#PAR?"}));
}

// Decided: a read cancelled while its listing comes in two halves leaves the second half on its
// way; a read started at once takes the OK at its end for its own and finds no "#VER:" before it.
// The window cannot tell that OK from its own, so the box is the format error, not a success; the
// first half's OK cut in two never ends a wait.
TEST_F(Operation207, LateHalfOfACancelledListingFailsTheNextRead) {
    rig.module->splitReplies(250);
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.loop.runUntil([&] { return rig.commands().size() == 2; }, 1000));
    EXPECT_EQ(rig.link->param().operationState, OpState::AwaitListing);
    rig.loop.advanceBy(100);  // the first half is coming in
    rig.link->cancel();
    ASSERT_TRUE(rig.runToIdle(100));
    rig.module->splitReplies(0);
    rig.module->clearReceived();
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.commands(), (Strings{"AT#", "AT#PAR?"}));
    EXPECT_GT(rig.module->lateReplies(), 0);
    EXPECT_EQ(rig.host.boxTexts(), Strings{"Błędny format konfiguracji"});
    // Once the line is quiet, the same module reads whole.
    rig.loop.advanceBy(1000);
    ASSERT_TRUE(rig.link->startRead());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.host.boxTexts(), (Strings{"Błędny format konfiguracji", "Zakończony odczyt konfiguracji"}));
}

}  // namespace
}  // namespace qor::monitor
