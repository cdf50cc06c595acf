#pragma once
// The promise of every "AT#" command the monitor builds from its tables, whatever the rows hold:
// the step's own command text, one CR at its end, and no other control byte (the C0 range, DEL and
// the unassigned cp1250 positions) anywhere.

#include "monitor/Parameters.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <string>

namespace qor::fuzz {

inline bool isControlByte(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

inline void CheckWriteCommands(const monitor::MonitorBuild& build, const monitor::MonitorTables& tables) {
    for (const monitor::WriteStep& step : build.writeChain) {
        const std::string command = monitor::writeCommand(build, step, tables);
        QOR_REQUIRE(command.starts_with("AT#") && command.starts_with(step.command),
                    "a write command does not start with its step's command");
        QOR_REQUIRE(!command.empty() && command.back() == '\r', "a write command does not end with CR");
        QOR_REQUIRE(std::count(command.begin(), command.end(), '\r') == 1, "a write command holds more than one CR");
        QOR_REQUIRE(std::none_of(command.begin(), command.end() - 1,
                                 [](char c) { return isControlByte(static_cast<unsigned char>(c)); }),
                    "a write command carries a control byte");
    }
}

}  // namespace qor::fuzz
