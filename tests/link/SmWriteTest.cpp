// The sm write and its checks before "SAVEC": version, validation (where each program does it),
// the module's serial number, a selected version; refused writes and decode failures.

#include "tests/link/SmRig.h"

#include <gtest/gtest.h>

namespace qor::link::test {
namespace {

// Connected to a module of the window's newest version, its block read into the window.
void connectAndRead(SmRig& r, int moduleSerial = 1) {
    // Defaults: the newest version at 19200.
    r.cableModule();
    // Replaces serial 1, which makeModule stamped; the module's check byte is recomputed.
    r.setModuleSerial(moduleSerial);
    ASSERT_TRUE(r.connect());
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    // Clearing the log and transcript here means later box texts and command counts cover only
    // what the test does next.
    r.host.boxLog.clear();
    r.line.clearTranscript();
}

// yes is the answer to the serial question, savedBlocks the expected number of saves, and
// moduleSerialAfter the serial left in the module's block.
struct SerialCase {
    const char* name;
    bool yes;
    int savedBlocks;
    int moduleSerialAfter;
};

std::ostream& operator<<(std::ostream& os, const SerialCase& c) { return os << c.name; }

class SmSerialNumber : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SmSerialNumber, ChangedNumberIsAskedAbout) {
    SmRig r(Program::Qor4Sm);
    // The module holds 4321, shown as "04321", while the window holds "00007", so the write must
    // ask before SAVEC.
    connectAndRead(r, 4321);
    r.host.serial = "00007";
    r.host.yesAnswer = GetParam().yes;
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    r.loop.advanceBy(100);
    EXPECT_EQ(r.boxTexts().front(),
              "question: Nastąpiła zmiana numeru seryjnego Qor4-sm (z \"04321\" na \"00007\")."
              " Kontynuować ?");
    EXPECT_EQ(r.module->savedBlocks, GetParam().savedBlocks);
    EXPECT_EQ(r.count("SAVEC"), static_cast<std::size_t>(GetParam().savedBlocks));
    const auto& b = r.module->settingsBlock;
    // The newest Qor4Sm version, "QOR v04.02", keeps its serial at offset 6. After Yes the encoded
    // 7 is saved; after No the module keeps 4321.
    EXPECT_EQ(b[6] | (b[7] << 8), GetParam().moduleSerialAfter);
    EXPECT_EQ(r.host.caption, "&Rozłącz");
}

// Yes gives one SAVEC and serial 7; No gives no save and keeps 4321.
INSTANTIATE_TEST_SUITE_P(Answers, SmSerialNumber,
                         ::testing::Values(SerialCase{"Yes", true, 1, 7},
                                           SerialCase{"No", false, 0, 4321}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmWrite, VersionOfTheWindowMustBeTheModulesOne) {
    // Covers both an older version name and an empty record. The message quotes the record text
    // first, then the module's version.
    for (const std::string& record : {std::string("QOR v04.01"), std::string()}) {
        SmRig r(Program::Qor4Sm);
        connectAndRead(r);
        r.host.recordVersionText = record;
        r.commands.fbZapisClick();
        ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
        EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Niezgodność wersji : \"" +
                                                         record + "\" - \"QOR v04.02\""});
        EXPECT_EQ(r.count("SAVEC"), 0u);
        // One READC comes from connectAndRead and one from the write before it refuses.
        EXPECT_EQ(r.module->commandCount("READC"), 2);
    }
}

TEST(SmWrite, NoVersionSelectedIsRefusedWithoutSavec) {
    SmRig r(Program::Qor2Sm);
    connectAndRead(r);
    // No version is selected, so the write is refused before SAVEC and the port stays open.
    r.host.version = -1;
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: " + noVersionMessage()});
    EXPECT_EQ(r.count("SAVEC"), 0u);
    EXPECT_TRUE(r.port.isOpen());
}

struct ValidationCase {
    Program program;
    const char* name;
    bool buttonValidates;  // Qor3-sm checks before the write starts; the others in state 10
};

std::ostream& operator<<(std::ostream& os, const ValidationCase& c) { return os << c.name; }

class SmInvalidWrite : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(SmInvalidWrite, NothingIsWritten) {
    SmRig r(GetParam().program);
    connectAndRead(r);
    // Validation fails. 12000 ms of virtual time leave room for the keep-alive checked below.
    r.host.validateResult = false;
    r.commands.fbZapisClick();
    r.loop.advanceBy(12000);
    EXPECT_EQ(r.host.validations, 1);
    EXPECT_EQ(r.count("SAVEC"), 0u);
    // READC was counted from zero after the read. A program that validates on the button never
    // reads, while the others read once before state 10 rejects the write.
    EXPECT_EQ(r.count("READC"), GetParam().buttonValidates ? 0u : 1u);
    EXPECT_EQ(r.host.caption, "&Rozłącz");
    EXPECT_GT(r.count("IDLE"), 0u);  // the keep-alive goes on
}

INSTANTIATE_TEST_SUITE_P(Programs, SmInvalidWrite,
                         ::testing::Values(ValidationCase{Program::Qor3Sm, "Qor3sm", true},
                                           ValidationCase{Program::Qor4Sm, "Qor4sm", false},
                                           ValidationCase{Program::Qor2Sm, "Qor2sm", false},
                                           ValidationCase{Program::QorSm, "Qorsm", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SmWrite, RefusedSavecIsRetriedWithAFreshRead) {
    SmRig r(Program::QorSm);
    connectAndRead(r);
    // A single refused SAVEC leads to one retry with its own READC: 3 reads, 2 saves sent and 1
    // stored.
    r.module->addFault("SAVEC", sim::ModuleFault::Nak);
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 30000));
    EXPECT_EQ(r.module->commandCount("READC"), 3);  // the read, then one per attempt
    EXPECT_EQ(r.module->commandCount("SAVEC"), 2);
    EXPECT_EQ(r.module->savedBlocks, 1);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"info: Zakończony zapis konfiguracji"});
}

TEST(SmWrite, AModuleThatKeepsRefusingEndsTheLinkAtTheThirdAttempt) {
    SmRig r(Program::Qor3Sm);
    connectAndRead(r);
    // Ten NAKs outlast the three attempts, so every SAVEC is refused and the link ends.
    r.module->addFault("SAVEC", sim::ModuleFault::Nak, 10);
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilEnded(60000));
    EXPECT_EQ(r.module->commandCount("SAVEC"), 3);
    EXPECT_EQ(r.module->savedBlocks, 0);
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Brak połączenia z modułem Qor3-sm"});
}

TEST(SmWrite, BadCheckByteBeforeAWriteStopsIt) {
    SmRig r(Program::Qor3Sm);
    connectAndRead(r);
    // The read made before the write gets a bad check byte, so decoding returns 3 and no SAVEC
    // follows.
    r.module->addFault("READC", sim::ModuleFault::BadCheckByte);
    r.commands.fbZapisClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000));
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"error: Błędny format konfiguracji (błąd CRC)"});
    EXPECT_EQ(r.count("SAVEC"), 0u);
    EXPECT_TRUE(r.port.isOpen());
}

TEST(SmRead, BlockThatDoesNotDecodeIsReportedAndTheLinkStays) {
    SmRig r(Program::QorSm);
    r.cableModule(3);  // "QOR v.1.13": no check byte, so a longer block arrives whole
    // Five extra bytes make the block 648 bytes against the row's 643, so DecodeSettings returns
    // 1.
    r.module->settingsBlock.resize(r.module->settingsBlock.size() + 5, 0);
    ASSERT_TRUE(r.connect());
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilMode(UiMode::umConnected, 20000)) << r.transcript();
    EXPECT_EQ(r.boxTexts(),
              std::vector<std::string>{"error: Błędny format konfiguracji (nieznany format)"});
    // A failed decode is not retried.
    EXPECT_EQ(r.module->commandCount("READC"), 1);
    // Another 5000 ms show that the link stays open after the error.
    r.loop.advanceBy(5000);
    EXPECT_TRUE(r.port.isOpen());
}

TEST(SmRead, AStepThatThrowsEndsTheLinkCleanly) {
    SmRig r(Program::Qor4Sm);
    r.cableModule();
    ASSERT_TRUE(r.connect());
    // This is set after connecting, so the read's decode records the block and then throws
    // "dekoder", which appears in the error text.
    r.host.decodeThrows = true;
    r.commands.fbOdczytClick();
    ASSERT_TRUE(r.runUntilEnded(20000));
    EXPECT_EQ(r.boxTexts(), std::vector<std::string>{"error: Błąd wewnętrzny programu: dekoder"});
    // The last bytes sent are the ENDSR line.
    EXPECT_EQ(r.sent().substr(r.sent().size() - 7), "ENDSR\r\n");
    EXPECT_FALSE(r.link.FLinkBusy);
    const std::string before = r.sent();
    r.loop.advanceBy(10000);  // nothing runs on after the fault
    EXPECT_EQ(r.sent(), before);
    EXPECT_FALSE(r.port.isOpen());
}

// The reasons come from the settings' one table; the link names its program's module and
// quotes the record's cp1250 version as UTF-8.
TEST(SmRead, DecodeReasonsNameTheProgramsModule) {
    struct Case {
        std::uint8_t code;
        std::string_view module;
        std::string version;
        std::string message;
    };
    // Code 2 quotes the version, and the second case's last byte is converted from cp1250 to
    // UTF-8. Code 4 quotes no version, and the unknown code 9 leaves the parentheses empty.
    const Case cases[] = {
        {1, "Qor3-sm", "QOR v03.03", "Błędny format konfiguracji (nieznany format)"},
        {2, "Qor3-sm", "QOR v03.09\xBF", "Błędny format konfiguracji (nieobsługiwana wersja Qor3-sm \"QOR v03.09ż\")"},
        {2, "Qor2-sm", "QOR v02.09", "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm \"QOR v02.09\")"},
        {3, "Qor4-sm", "", "Błędny format konfiguracji (błąd CRC)"},
        {4, "Qor-sm", "", "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)"},
        {9, "Qor4-sm", "", "Błędny format konfiguracji ()"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkMachine::decodeFailureMessage(c.code, c.module, c.version), c.message)
            << int(c.code) << " " << c.module;
}

}  // namespace
}  // namespace qor::link::test
