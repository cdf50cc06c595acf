#pragma once
// A Qor-m configurator's link as the window drives it: the state machine on its step timer, the
// link commands, a window stand-in with a fake settings codec, and a simulated module on COM 1,
// by cable or behind a simulated modem, all on virtual time. transcript() merges the bytes on
// the wire and the boxes shown, with their virtual times.

#include "link/LinkCommands.h"
#include "link/QorMLink.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FakeLinkHost.h"
#include "tests/sim/HayesModem.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/SimLine.h"

#include <memory>
#include <string>
#include <vector>

namespace qor::link::test {

// The window: link controls, modes with fbPolacz's caption, boxes stamped with virtual time.
class FakeWindow : public sim::FakeLinkHost, public LinkCommandsWindow {
public:
    explicit FakeWindow(EventLoop& loop) : loop_(loop) {}

    std::string caption = std::string(LinkCommands::kCaptionConnect);
    int portPos = 0;
    bool modemControlsEnabled = false;
    int recordCopies = 0;
    struct Stamped {
        std::int64_t ms;
        std::string text;
    };
    std::vector<Stamped> boxLog;  // "error: ..." / "info: ..."

    void setUiMode(UiMode mode) override {
        FakeLinkHost::setUiMode(mode);
        caption = LinkCommands::captionFor(mode);
    }
    void showError(const std::string& text) override {
        boxLog.push_back({loop_.nowMs(), "error: " + text});
        FakeLinkHost::showError(text);
    }
    void showInfo(const std::string& text) override {
        boxLog.push_back({loop_.nowMs(), "info: " + text});
        FakeLinkHost::showInfo(text);
    }

    std::string connectButtonCaption() const override { return caption; }
    int conPortPosition() const override { return portPos; }
    void setModemControlsEnabled(bool enabled) override { modemControlsEnabled = enabled; }
    void ControlsToConnectionRecord() override { ++recordCopies; }

private:
    EventLoop& loop_;
};

// A codec that knows only the block lengths and check bytes of the Qor-m layouts: it accepts a
// block of a length the build supports, selects its version and records the module's version
// string; it encodes a patterned block of the length the selected version needs.
void installFakeQorMCodec(FakeWindow& w, Program program);

struct QorMRig {
    explicit QorMRig(Program program = Program::QorM0212);

    // A module at `baud` on the cable of COM 1 (and a spare line COM 2).
    sim::ModuleSim& cableModule(int baud = 9600, std::string_view version = "");
    // A modem on COM 1 with the module behind it; conType set to modem call.
    sim::ModuleSim& modemModule(std::string_view version = "");
    // Only the modem, no module (the call connects to nobody).
    sim::HayesModem& modemOnly();

    // Runs until the window reaches the mode, or limit ms pass.
    bool runUntilMode(UiMode mode, std::int64_t limitMs);
    // Runs until the link is idle again after a connection: the end state done, port closed.
    bool runUntilEnded(std::int64_t limitMs);
    // Connect and wait for the connected mode.
    bool connect(std::int64_t limitMs = 20000);

    std::string moduleVersion() const;
    // What the program sent, as one string.
    std::string sent() const { return line.sentByProgram(); }
    std::size_t count(std::string_view needle) const;
    // Bytes and boxes in time order; runs of more than 16 binary bytes shown as "<n bytes>".
    std::string transcript() const;
    std::vector<std::string> boxTexts() const;

    Program program;
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ComPort port;
    FakeWindow host;
    QorMLink link;
    LinkCommands commands;
    std::unique_ptr<sim::ModuleSim> module;
    std::unique_ptr<sim::HayesModem> modem;
};

}  // namespace qor::link::test
