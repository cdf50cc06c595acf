#pragma once
// The promise of every "AT#" command the monitor builds from its tables, whatever the rows hold:
// the step's own command text, one CR at its end, and no other control byte (the C0 range, DEL and
// the unassigned cp1250 positions) anywhere; the value is the rows' texts through the text-to-code
// rules of tests/fuzz/MonitorModel.h, in cp1250 with the control bytes left out.

#include "monitor/MonitorBuild.h"
#include "monitor/Parameters.h"
#include "platform/Cp1250.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/MonitorModel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qor::fuzz {

inline bool isControlByte(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

inline std::string sendable(const std::string& utf8) {
    std::string out;
    for (char c : cp1250::encode(utf8))
        if (!isControlByte(static_cast<unsigned char>(c))) out += c;
    return out;
}

// The command a step must send for the rows as they stand, by the rule.
inline std::string expectedCommand(const monitor::MonitorBuild& build, const monitor::WriteStep& step,
                                   const monitor::MonitorTables& tables) {
    using monitor::Coding;
    const bool pass = build.mappersPassUnknown;
    const std::string text = tables.value(step.value);
    std::string value;
    switch (step.coding) {
        case Coding::Plain: value = sendable(text); break;
        case Coding::Baud: value = sendable(model::ToCode(model::kBauds, text, pass)); break;
        case Coding::ReadMode: value = sendable(model::ToCode(model::kReadModes, text, pass)); break;
        case Coding::ReadPeriod: value = sendable(model::PeriodToCode(text, pass)); break;
        case Coding::MeterMode: value = sendable(model::ToCode(model::kMeterModes, text, pass)); break;
        case Coding::Meter: {
            const monitor::Grid g = step.value.grid;
            value = sendable(model::MeterTypeToCode(tables.value({g, 1}))) + "," + sendable(tables.value({g, 2})) + "," +
                    sendable(model::ToCode(model::kMeterModes, tables.value({g, 3}), pass)) + "," +
                    sendable(model::ToCode(model::kBauds, tables.value({g, 4}), pass)) + ",";
            break;
        }
    }
    return step.command + value + "\r";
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
        QOR_REQUIRE(command == expectedCommand(build, step, tables), "a row's text went out as another code or value");
    }
}

// Every build's row, made once: a build added as a row is fuzzed too.
inline const std::vector<monitor::MonitorBuild>& AllBuilds() {
    static const std::vector<monitor::MonitorBuild> builds = [] {
        std::vector<monitor::MonitorBuild> out;
        for (monitor::BuildId id : monitor::monitorBuildIds()) out.push_back(monitor::monitorBuild(id));
        return out;
    }();
    return builds;
}

}  // namespace qor::fuzz
