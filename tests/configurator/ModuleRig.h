#pragma once
// A configurator window connected by cable to a simulated module on virtual time.

#include "tests/configurator/WindowRig.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
