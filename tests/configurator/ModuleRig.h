#pragma once
// A configurator window connected by cable to a simulated module on virtual time.

#include "tests/configurator/WindowRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/settings/Sm34GoldenBlocks.h"
#include "tests/settings/SmGoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace qor::configurator::test {

// An sm module that names itself by `line`.
inline sim::ModuleProfile SmModule(std::string_view line, int length, int checkPos) {
    sim::ModuleProfile p = sim::smProfile("", length, checkPos);
    p.versionLine = std::string(line);
    return p;
}

// One of the six configurators with a simulated module of its newest firmware, the speed that
// module answers a cable at, and a golden block it holds (a Qor-m one with "brak" in its e-mail
// hour 3, so that the block read is written back).
struct ProgramCase {
    const char* name;
    settings::ProgramId program;
    sim::ModuleProfile module;
    int baud;
    std::vector<std::uint8_t> (*block)();
    friend void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }
};

inline const std::vector<ProgramCase>& SixPrograms() {
    using settings::ProgramId;
    namespace golden = settings::test;
    static const std::vector<ProgramCase> all = {
        {"QorM0212", ProgramId::QorM0212, sim::qorMProfile("02.12"), 9600,
         [] { return golden::WithMailHour3None(golden::GoldenM12Block()); }},
        {"QorM0210", ProgramId::QorM0210, sim::qorMProfile("02.10"), 9600,
         [] { return golden::WithMailHour3None(golden::GoldenM10Block()); }},
        {"QorSm", ProgramId::QorSm, SmModule("QOR v.1.15", 648, 647), 19200,
         [] { return golden::GoldenSmCBlock(0x0115); }},
        {"Qor2Sm", ProgramId::Qor2Sm, SmModule("QOR v02.04", 643, 642), 19200,
         [] { return golden::GoldenSm2BBlock(0x0204); }},
        {"Qor3Sm", ProgramId::Qor3Sm, SmModule("QOR v03.03", 655, 654), 19200,
         [] { return golden::GoldenSm3Block(0x0303); }},
        {"Qor4Sm", ProgramId::Qor4Sm, SmModule("QOR v04.02", 655, 654), 19200,
         [] { return golden::GoldenSm4BBlock(0x0402); }},
    };
    return all;
}

struct ModuleRig : WindowRig {
    // The module holds `block`; the person presses "&Połącz" and the link comes up.
    ModuleRig(settings::ProgramId program, sim::ModuleProfile profile, int baud, std::vector<std::uint8_t> block)
        : WindowRig(program), module(loop, std::move(profile)) {
        module.settingsBlock = std::move(block);
        module.attachLine(line, baud);
        EXPECT_TRUE(get<ui::Button>("fbPolacz").userClick());
        EXPECT_TRUE(loop.runUntil([&] { return connected(); }, 30000));
    }
    // Connected and ready for the next operation.
    bool connected() { return get<ui::Button>("fbPolacz").caption() == "&Rozłącz" && get<ui::Button>("fbZapis").enabled(); }
    // Starts an operation and runs it until its box has shown and the window is ready again.
    void run(const std::function<bool()>& start) {
        dialogs.clearCalls();
        EXPECT_TRUE(start());
        EXPECT_TRUE(loop.runUntil([&] { return !dialogs.calls().empty() && connected(); }, 30000));
    }

    sim::ModuleSim module;
};

}  // namespace qor::configurator::test
