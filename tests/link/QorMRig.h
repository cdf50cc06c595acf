#pragma once
// A Qor-m configurator's link as the window drives it: the state machine on its step timer, the
// link commands, a window stand-in with a fake settings codec, and a simulated module on COM 1,
// by cable or behind a simulated modem, all on virtual time. transcript() merges the bytes on
// the wire and the boxes shown, with their virtual times.

#include "link/QorMLink.h"
#include "tests/link/MachineRig.h"

#include <memory>
#include <string>
#include <vector>

namespace qor::link::test {

// The window: link controls, modes with fbPolacz's caption, boxes stamped with virtual time.
using FakeWindow = StampedWindow;

// A codec that knows only the block lengths and check bytes of the Qor-m layouts: it accepts a
// block of a length the build supports, selects its version and records the module's version
// string; it encodes a patterned block of the length the selected version needs.
void installFakeQorMCodec(FakeWindow& w, Program program);

struct QorMRig : MachineRig<FakeWindow, QorMLink> {
    explicit QorMRig(Program program = Program::QorM0212);

    // A module at `baud` on the cable of COM 1 (and a spare line COM 2).
    sim::ModuleSim& cableModule(int baud = 9600, std::string_view version = "");
    // A modem on COM 1 with the module behind it; conType set to modem call.
    sim::ModuleSim& modemModule(std::string_view version = "");
    // Only the modem, no module (the call connects to nobody).
    sim::HayesModem& modemOnly();

    std::string moduleVersion() const;
};

}  // namespace qor::link::test
