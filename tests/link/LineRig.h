#pragma once
// A link engine on a simulated line (COM 1, and COM 2 for port changes), on virtual time.

#include "link/LinkEngine.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FakeLinkHost.h"
#include "tests/sim/SimLine.h"

namespace qor::link::test {

struct LineRig {
    explicit LineRig(Program program, bool stepTimer = false)
        : bank(loop),
          line(bank.line(1)),
          port(loop, bank.makeBackend()),
          engine(loop, port, linkVariant(program), host) {
        bank.line(2);
        engine.tmMain.setEnabled(stepTimer);
    }

    // The open-port state's part that both families share.
    bool open(bool modemCall) {
        if (!engine.OpenComPort(modemCall)) return false;
        if (engine.family() == Family::Sm) engine.AddTriggers();
        return true;
    }
    // Runs until the machine leaves the wait (State set) or limit ms pass.
    bool waitState(std::int64_t limitMs) {
        return loop.runUntil([this] { return engine.MainParam.State != kIdleState; }, limitMs);
    }

    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ComPort port;
    sim::FakeLinkHost host;
    LinkEngine engine;
};

}  // namespace qor::link::test
