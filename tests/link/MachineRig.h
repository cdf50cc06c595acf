#pragma once
// What the Qor-m and sm machine rigs share: a window stand-in that keeps fbPolacz's caption and
// stamps its boxes with virtual time, and the rig around a family's state machine: a simulated
// line on COM 1 (COM 2 spare), the link commands, waits for a window mode, and a transcript of the
// bytes on the wire and the boxes shown.

#include "link/LinkCommands.h"
#include "platform/Ticks.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FakeLinkHost.h"
#include "tests/sim/HayesModem.h"
#include "tests/sim/ModuleSim.h"
#include "tests/sim/SimLine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::link::test {

// The sm step timer beats every 10 ms from the rig's start. A state entered by the test runs at
// the next beat; one entered by a trigger wait, which ends on a 55 ms tick boundary, runs on that
// boundary when it is a beat (the wait was queued ahead of the beat), else at the next beat.
constexpr std::int64_t kSmStepMs = 10;
constexpr std::int64_t smStepAfter(std::int64_t ms) { return (ms / kSmStepMs + 1) * kSmStepMs; }
constexpr std::int64_t smStepAtTick(std::int64_t boundaryMs) {
    return (boundaryMs + kSmStepMs - 1) / kSmStepMs * kSmStepMs;
}
constexpr std::int64_t tickBoundaryOf(std::int64_t ms) { return ms / kTickMs * kTickMs; }

class StampedWindow : public sim::FakeLinkHost, public LinkCommandsWindow {
public:
    explicit StampedWindow(EventLoop& loop) : loop_(loop) {}

    std::string caption = std::string(LinkCommands::kCaptionConnect);
    int portPos = 0;
    bool modemControlsEnabled = false;
    int recordCopies = 0;
    struct Stamped {
        std::int64_t ms;
        std::string text;
    };
    std::vector<Stamped> boxLog;  // "error: ...", "info: ...", "question: ..."

    void setUiMode(UiMode mode) override;
    void showError(const std::string& text) override;
    void showInfo(const std::string& text) override;
    bool askYesNo(const std::string& text) override;

    std::string connectButtonCaption() const override { return caption; }
    int conPortPosition() const override { return portPos; }
    void setModemControlsEnabled(bool enabled) override { modemControlsEnabled = enabled; }
    void ControlsToConnectionRecord() override { ++recordCopies; }

private:
    EventLoop& loop_;
};

// Program bytes ("> "), device bytes ("< ") and boxes ("! ") in time order, each line led by its
// virtual time; in a chunk longer than 16 bytes, runs of binary bytes show as "<n bytes>".
std::string Transcript(const sim::SimLine& line, const std::vector<StampedWindow::Stamped>& boxes);

template <class Window, class Machine>
struct MachineRig {
    template <class... WindowArgs>
    explicit MachineRig(Program p, WindowArgs&&... windowArgs)
        : program(p),
          bank(loop),
          line(bank.line(1)),
          port(loop, bank.makeBackend()),
          host(loop, std::forward<WindowArgs>(windowArgs)...),
          link(loop, port, linkVariant(p), host),
          commands(link, host) {
        bank.line(2);
    }

    // Runs until the window reaches the mode, or limit ms pass.
    bool runUntilMode(UiMode mode, std::int64_t limitMs) {
        const std::size_t seen = host.modes.size();
        return loop.runUntil(
            [&] {
                return std::find(host.modes.begin() + static_cast<std::ptrdiff_t>(seen),
                                 host.modes.end(), mode) != host.modes.end();
            },
            limitMs);
    }
    // Runs until the link is idle again after a connection: the end state done, port closed.
    bool runUntilEnded(std::int64_t limitMs) {
        if (!runUntilMode(UiMode::umIdle, limitMs)) return false;
        return !port.isOpen() && link.MainParam.State == kIdleState;
    }
    // Connect and wait for the connected mode.
    bool connect(std::int64_t limitMs = 20000) {
        commands.fbPolaczClick();
        return runUntilMode(UiMode::umConnected, limitMs);
    }

    // What the program sent, as one string, and how often it holds needle.
    std::string sent() const { return line.sentByProgram(); }
    std::size_t count(std::string_view needle) const {
        const std::string s = sent();
        std::size_t n = 0;
        for (std::size_t at = s.find(needle); at != std::string::npos; at = s.find(needle, at + 1))
            ++n;
        return n;
    }
    // Virtual times at which the program sent exactly these bytes.
    std::vector<std::int64_t> sentAt(std::string_view bytes) const {
        std::vector<std::int64_t> out;
        for (const auto& r : line.transcript())
            if (r.fromProgram && r.bytes == bytes) out.push_back(r.ms);
        return out;
    }
    std::string transcript() const { return Transcript(line, host.boxLog); }
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : host.boxLog) out.push_back(b.text);
        return out;
    }

    Program program;
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ComPort port;
    Window host;
    Machine link;
    LinkCommands commands;
    std::unique_ptr<sim::ModuleSim> module;
    std::unique_ptr<sim::HayesModem> modem;
};

}  // namespace qor::link::test
