// All six configurator windows, drawn by the Qt front end on the real serial backend, against a
// simulated module on a pseudo-terminal that identifies as the window's version but holds a block
// of another version or an erased memory (FF FF): "Odczyt konfiguracji" refuses the block,
// "Zapis konfiguracji" shows the identifier line and the module stores nothing.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "settings/Encodings.h"
#include "tests/e2e/E2ERig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/settings/Sm34GoldenBlocks.h"
#include "tests/settings/SmGoldenBlocks.h"
#include "ui/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace qor {
namespace {

using Block = std::vector<std::uint8_t>;
namespace golden = settings::test;

// Copies the block and writes the identifier little-endian into its first two bytes, so 0x0211
// becomes 11 02. The check byte is then rewritten over the whole block, so the copy differs from
// the golden one only in the identifier and that byte.
Block Relabelled(Block b, std::uint16_t identifier) {
    b[0] = static_cast<std::uint8_t>(identifier);
    b[1] = static_cast<std::uint8_t>(identifier >> 8);
    settings::WriteCheckByte(b, b.size());
    return b;
}

// Erased memory reads FF, so only the identifier becomes FF FF. The check byte is rewritten as in
// Relabelled, so the block matches its golden one everywhere else.
Block Erased(Block b) {
    b[0] = b[1] = 0xFF;
    settings::WriteCheckByte(b, b.size());
    return b;
}

// One window against its simulated module. `block` is a function, so each case builds its bytes
// only when the test runs.
struct Case {
    const char* name;
    const char* program;
    settings::ProgramId id;
    int baud;
    std::function<Block()> block;
    const char* readLine;   // the read's refusal
    const char* writeLine;  // the write's error list
    // Lets gtest print the case by its name rather than by its fields.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class ForeignBlockE2E : public ::testing::TestWithParam<Case> {};

// The block goes to a file that qor_simserve serves. The module writes the file at `saved` only if
// it stores a block. A read and then a write must each give exactly one box.
TEST_P(ForeignBlockE2E, AReadIsRefusedAndAWriteStoresNothing) {
    const Case& c = GetParam();
    // The process id keeps the /tmp paths of concurrent runs of the same case apart.
    const std::string tag = std::string(c.name) + "-" + std::to_string(::getpid());
    const std::string link = "/tmp/qor-e2e-foreign-" + tag;
    const std::string blockFile = link + ".block";
    const std::string saved = link + ".saved";
    // A file left by an earlier run would make the final check fail though this write stored
    // nothing.
    std::filesystem::remove(saved);
    {
        const Block b = c.block();
        std::ofstream(blockFile, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                        static_cast<std::streamsize>(b.size()));
    }
    e2e::SimServe sim(c.program, c.baud, link, {"--block", blockFile, "--saved", saved});
    // servesCom1 waits for the pseudo-terminal and points QOR_COM1 at it, so the window's COM 1 is
    // the simulator.
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    // ScriptedDialogs records each box instead of showing it, so no modal box blocks the test.
    configurator::TMainForm window(configurator::Traits(c.id), loop, std::make_unique<qt::QSerialPortBackend>(),
                                   dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    auto* connect = qobject_cast<QPushButton*>(view.widgetOf("fbPolacz"));
    auto* read = qobject_cast<QPushButton*>(view.widgetOf("fbOdczyt"));
    auto* write = qobject_cast<QPushButton*>(view.widgetOf("fbZapis"));
    ASSERT_TRUE(connect && read && write);

    QTest::mouseClick(connect, Qt::LeftButton);
    // The write button is enabled here only once the connection is up.
    ASSERT_TRUE(e2e::waitFor([&] { return write->isEnabled(); })) << "not connected";
    QTest::mouseClick(read, Qt::LeftButton);
    // The read has ended once a box was recorded and the write button is enabled again.
    ASSERT_TRUE(e2e::waitFor([&] { return !dialogs.calls().empty() && write->isEnabled(); }));
    // Any second box would arrive during these 300 ms and fail the count below.
    e2e::runFor(300);  // nothing more follows
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, c.readLine);

    // Clearing the record makes the write's box the only call, at index 0.
    dialogs.clearCalls();
    QTest::mouseClick(write, Qt::LeftButton);
    ASSERT_TRUE(e2e::waitFor([&] { return !dialogs.calls().empty() && write->isEnabled(); }));
    e2e::runFor(300);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].caption, "Błędne parametry");
    EXPECT_EQ(dialogs.calls()[0].text, c.writeLine);
    // qor_simserve creates this file only when the module stores a block.
    EXPECT_FALSE(std::filesystem::exists(saved)) << "the module stored a block";
    std::filesystem::remove(blockFile);
}

// The Qor-m windows refuse both a foreign identifier and an erased one with this same line.
constexpr const char* kQorMRefused = "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)";
constexpr const char* kQorMLine = "Identyfikator pamięci - niezgodność wersji";
constexpr const char* kLine = "Identyfikator pamięci";
// The refused read chose no modem speed in the 02.10 window, and a write to a module needs both.
constexpr const char* kQorM0210Lines = "Identyfikator pamięci\n"
                                       "Prędkość modemu (Parametry sterownika): nie wybrano wartości\n"
                                       "Prędkość modemu (Parametry połaczenia Internet): nie wybrano wartości";

// Each of the six windows gets two cases: a block labelled with another version, and an erased
// one. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    SixConfigurators, ForeignBlockE2E,
    ::testing::Values(
        Case{"QorM0212_block_0211", "Qor_m_kon_0212", settings::ProgramId::QorM0212, 9600,
             [] { return Relabelled(golden::GoldenM12Block(), 0x0211); }, kQorMRefused, kQorMLine},
        Case{"QorM0210_block_0212", "Qor_m_kon_0210", settings::ProgramId::QorM0210, 9600,
             [] { return Relabelled(golden::GoldenM10Block(), 0x0212); }, kQorMRefused, kQorM0210Lines},
        Case{"QorSm_block_0114", "Qor_sm_kon_0115", settings::ProgramId::QorSm, 19200,
             [] { return golden::GoldenSmCBlock(0x0114); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)", kLine},
        Case{"Qor2Sm_block_0203", "Qor2_sm_kon_0204", settings::ProgramId::Qor2Sm, 19200,
             [] { return golden::GoldenSm2BBlock(0x0203); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm)", kLine},
        Case{"Qor3Sm_block_0302", "Qor3_sm_kon", settings::ProgramId::Qor3Sm, 19200,
             [] { return golden::GoldenSm3Block(0x0302); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor3-sm)", kLine},
        Case{"Qor4Sm_block_0401", "Qor4_sm_kon_0402", settings::ProgramId::Qor4Sm, 19200,
             [] { return golden::GoldenSm4BBlock(0x0401); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor4-sm)", kLine},
        Case{"QorM0212_erased", "Qor_m_kon_0212", settings::ProgramId::QorM0212, 9600,
             [] { return Erased(golden::GoldenM12Block()); }, kQorMRefused, kQorMLine},
        Case{"QorM0210_erased", "Qor_m_kon_0210", settings::ProgramId::QorM0210, 9600,
             [] { return Erased(golden::GoldenM10Block()); }, kQorMRefused, kQorM0210Lines},
        Case{"QorSm_erased", "Qor_sm_kon_0115", settings::ProgramId::QorSm, 19200,
             [] { return Erased(golden::GoldenSmCBlock(0x0115)); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)", kLine},
        Case{"Qor2Sm_erased", "Qor2_sm_kon_0204", settings::ProgramId::Qor2Sm, 19200,
             [] { return Erased(golden::GoldenSm2BBlock(0x0204)); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm)", kLine},
        Case{"Qor3Sm_erased", "Qor3_sm_kon", settings::ProgramId::Qor3Sm, 19200,
             [] { return Erased(golden::GoldenSm3Block(0x0303)); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor3-sm)", kLine},
        Case{"Qor4Sm_erased", "Qor4_sm_kon_0402", settings::ProgramId::Qor4Sm, 19200,
             [] { return Erased(golden::GoldenSm4BBlock(0x0402)); },
             "Błędny format konfiguracji (nieobsługiwana wersja Qor4-sm)", kLine}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor
