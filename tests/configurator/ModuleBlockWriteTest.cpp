// Writes to a module whose block the window refused, on all six configurators against the
// simulated module: a module holding another version's block, or an erased memory (FF FF), is
// never written over, and the refusal quotes the line the module sent.

#include "tests/configurator/ModuleRig.h"
#include "tests/configurator/QorMRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/settings/Sm34GoldenBlocks.h"
#include "tests/settings/SmGoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using Block = std::vector<std::uint8_t>;
namespace golden = settings::test;

// A block of one version whose identifier names another, its check byte sealed again.
Block Relabelled(Block b, std::uint16_t identifier) {
    b[0] = static_cast<std::uint8_t>(identifier);
    b[1] = static_cast<std::uint8_t>(identifier >> 8);
    Reseal(b);
    return b;
}

// What an erased memory answers: the block's first two bytes FF FF, its check byte (where the
// layout has one) sealed over what was sent.
Block Erased(Block b, bool sealed) {
    b[0] = b[1] = 0xFF;
    if (sealed) Reseal(b);
    return b;
}

struct ModuleCase {
    const char* name;
    ProgramId program;
    sim::ModuleProfile module;  // what "SRV" answers and how its block is framed
    int baud;
    std::function<Block()> block;  // what "READC" answers
    std::string readBox;           // after "Odczyt konfiguracji"
    std::string writeBox;          // after "Zapis konfiguracji"; empty: the write goes through
    std::function<void(WindowRig&)> edit = [](WindowRig&) {};  // before the write
    friend void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.name; }
};

// Clicks the button and returns the one box the operation ends with, as "caption|text".
std::string Operate(ModuleRig& r, std::string_view button) {
    r.run([&] { return r.get<ui::Button>(button).userClick(); });
    r.loop.advanceBy(500);
    std::string shown;
    for (const auto& call : r.dialogs.calls()) {
        if (!shown.empty()) shown += "\n";
        shown += (call.caption.empty() ? "" : call.caption + "|") + call.text;
    }
    return shown;
}

class ForeignBlock : public ::testing::TestWithParam<ModuleCase> {};

// Read: refused, with its reason. Write: the module's block is read again and its identifier
// stops the write in the error list; nothing follows "READC" on the wire.
TEST_P(ForeignBlock, IsRefusedAndNeverWrittenOver) {
    const ModuleCase& c = GetParam();
    ModuleRig r(c.program, c.module, c.baud, c.block());
    const Block held = r.module.settingsBlock;
    EXPECT_EQ(Operate(r, "fbOdczyt"), c.readBox);
    c.edit(r);
    const int reads = r.module.commandCount("READC");
    const std::string shown = Operate(r, "fbZapis");
    EXPECT_EQ(r.module.commandCount("READC"), reads + 1);
    if (c.writeBox.empty()) {
        EXPECT_EQ(shown, "Zakończony zapis konfiguracji");
        EXPECT_EQ(r.module.commandCount("SAVEC"), 1);
        EXPECT_EQ(r.module.savedBlocks, 1);
        return;
    }
    EXPECT_EQ(shown, c.writeBox);
    EXPECT_EQ(r.module.commandCount("SAVEC"), 0);
    EXPECT_TRUE(r.module.lastSaved.empty());
    EXPECT_EQ(r.module.settingsBlock, held);
    EXPECT_TRUE(r.dialogs.callsOf(ui::DialogKind::Question).empty()) << "no serial-number question";
}

const std::string kIdentifierBox = "Błędne parametry|Identyfikator pamięci";
// The refused read leaves the Qor-sm window at its start version, 1.15, so a write to a 1.11 module
// stops at the version.
const std::string kQorSm111Box = "Niezgodność wersji : \"QOR v.1.15\" - \"QOR v.1.11\"";
const std::string kQorMIdentifierBox = "Błędne parametry|Identyfikator pamięci - niezgodność wersji";
// The refused read chose no modem speed in the 02.10 window, and a write to a module needs both.
const std::string kQorM0210Box = kIdentifierBox +
                                 "\nPrędkość modemu (Parametry sterownika): nie wybrano wartości"
                                 "\nPrędkość modemu (Parametry połaczenia Internet): nie wybrano wartości";

INSTANTIATE_TEST_SUITE_P(
    SixConfigurators, ForeignBlock,
    ::testing::Values(
        ModuleCase{"QorM0212_block_0211", ProgramId::QorM0212, sim::qorMProfile("02.12"), 9600,
                   [] { return Relabelled(golden::GoldenM12Block(), 0x0211); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)",
                   "Błędne parametry|Identyfikator pamięci - niezgodność wersji"},
        ModuleCase{"QorM0210_block_0212", ProgramId::QorM0210, sim::qorMProfile("02.10"), 9600,
                   [] { return Relabelled(golden::GoldenM10Block(), 0x0212); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)", kQorM0210Box},
        ModuleCase{"Qor3Sm_block_0302", ProgramId::Qor3Sm, SmModule("QOR v03.03", 655, 654), 19200,
                   [] { return golden::GoldenSm3Block(0x0302); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor3-sm)", kIdentifierBox},
        ModuleCase{"Qor4Sm_block_0401", ProgramId::Qor4Sm, SmModule("QOR v04.02", 655, 654), 19200,
                   [] { return golden::GoldenSm4BBlock(0x0401); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor4-sm)", kIdentifierBox},
        ModuleCase{"Qor2Sm_block_0203", ProgramId::Qor2Sm, SmModule("QOR v02.04", 643, 642), 19200,
                   [] { return golden::GoldenSm2BBlock(0x0203); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm)", kIdentifierBox},
        ModuleCase{"QorSm_block_0114", ProgramId::QorSm, SmModule("QOR v.1.15", 648, 647), 19200,
                   [] { return golden::GoldenSmCBlock(0x0114); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)", kIdentifierBox},
        // An erased memory names no version: refused on read, never written over.
        ModuleCase{"QorM0212_erased", ProgramId::QorM0212, sim::qorMProfile("02.12"), 9600,
                   [] { return Erased(golden::GoldenM12Block(), true); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)", kQorMIdentifierBox},
        ModuleCase{"QorM0210_erased", ProgramId::QorM0210, sim::qorMProfile("02.10"), 9600,
                   [] { return Erased(golden::GoldenM10Block(), true); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)", kQorM0210Box},
        ModuleCase{"Qor3Sm_erased", ProgramId::Qor3Sm, SmModule("QOR v03.03", 655, 654), 19200,
                   [] { return Erased(golden::GoldenSm3Block(0x0303), true); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor3-sm)", kIdentifierBox},
        ModuleCase{"Qor4Sm_erased", ProgramId::Qor4Sm, SmModule("QOR v04.02", 655, 654), 19200,
                   [] { return Erased(golden::GoldenSm4BBlock(0x0402), true); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor4-sm)", kIdentifierBox},
        ModuleCase{"Qor2Sm_erased", ProgramId::Qor2Sm, SmModule("QOR v02.04", 643, 642), 19200,
                   [] { return Erased(golden::GoldenSm2BBlock(0x0204), true); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm)", kIdentifierBox},
        ModuleCase{"QorSm_erased", ProgramId::QorSm, SmModule("QOR v.1.15", 648, 647), 19200,
                   [] { return Erased(golden::GoldenSmCBlock(0x0115), true); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)", kIdentifierBox},
        // The one-byte identifier of 1.11, which takes a second identifier besides 4.
        ModuleCase{"QorSm_1_11_erased", ProgramId::QorSm, SmModule("QOR v.1.11", 612, -1), 19200,
                   [] { return Erased(golden::GoldenSmABlock(4), false); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)", kQorSm111Box},
        // No version of any program uses identifier 0, so a zeroed memory is refused as well.
        ModuleCase{"QorM0210_zeroed", ProgramId::QorM0210, sim::qorMProfile("02.10"), 9600,
                   [] { return Relabelled(golden::GoldenM10Block(), 0x0000); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-m)", kQorM0210Box},
        ModuleCase{"QorSm_1_11_zeroed", ProgramId::QorSm, SmModule("QOR v.1.11", 612, -1), 19200,
                   [] { return golden::GoldenSmABlock(0); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor-sm)", kQorSm111Box},
        // Qor-sm 1.11 also takes identifier 1: read and written as its own.
        ModuleCase{"QorSm_1_11_identifier_1_is_its_own", ProgramId::QorSm, SmModule("QOR v.1.11", 612, -1), 19200,
                   [] { return golden::GoldenSmABlock(1); }, "Zakończony odczyt konfiguracji", "",
                   [](WindowRig& w) { w.retype("feNumLicz4", "4711"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ForeignLine : public ::testing::TestWithParam<ModuleCase> {};

// A line the program knows only by its family: the refusal quotes the module's line, and the
// window keeps its own version, so a write then stops at the version check. (Qor-sm takes only
// lines equal to its versions' and refuses such a module at "SRV".)
TEST_P(ForeignLine, IsQuotedAndAWriteStopsAtTheVersion) {
    const ModuleCase& c = GetParam();
    ModuleRig r(c.program, c.module, c.baud, c.block());
    EXPECT_EQ(Operate(r, "fbOdczyt"), c.readBox);
    EXPECT_EQ(Operate(r, "fbZapis"), c.writeBox);
    EXPECT_EQ(r.module.commandCount("SAVEC"), 0);
    EXPECT_EQ(Operate(r, "fbOdczyt"), c.readBox) << "a second read quotes the module again";
}

INSTANTIATE_TEST_SUITE_P(
    FourSmConfigurators, ForeignLine,
    ::testing::Values(
        ModuleCase{"Qor3Sm", ProgramId::Qor3Sm, SmModule("QOR v03.03 beta", 655, 654), 19200,
                   [] { return golden::GoldenSm3Block(0x0303); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor3-sm \"QOR v03.03 beta\")",
                   "Niezgodność wersji : \"QOR v03.03\" - \"QOR v03.03 beta\""},
        ModuleCase{"Qor4Sm", ProgramId::Qor4Sm, SmModule("QOR v04.02 beta", 655, 654), 19200,
                   [] { return golden::GoldenSm4BBlock(0x0402); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor4-sm \"QOR v04.02 beta\")",
                   "Niezgodność wersji : \"QOR v04.02\" - \"QOR v04.02 beta\""},
        ModuleCase{"Qor2Sm", ProgramId::Qor2Sm, SmModule("QOR v02.04 beta", 643, 642), 19200,
                   [] { return golden::GoldenSm2BBlock(0x0204); },
                   "Błędny format konfiguracji (nieobsługiwana wersja Qor2-sm \"QOR v02.04 beta\")",
                   "Niezgodność wersji : \"QOR v02.04\" - \"QOR v02.04 beta\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::configurator::test
