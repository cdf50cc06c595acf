#pragma once
// A monitor on virtual time against the simulated module and CLO peer, with a recording host in
// place of the window.

#include "monitor/MonitorLink.h"
#include "tests/monitor/ModuleFor.h"
#include "tests/monitor/TableModel.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/CloPeer.h"
#include "tests/sim/MonitorModule.h"
#include "tests/sim/SimLine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::monitor {

class RecordingHost : public MonitorHost {
public:
    // One shown box: whether it was an error, its text, and the virtual time at which it was
    // shown.
    struct Box {
        bool error;
        std::string text;
        std::int64_t ms;
    };
    explicit RecordingHost(VirtualEventLoop& loop) : loop_(loop) {}

    void setBusy(int mode) override { busy.push_back(mode); }
    void disableStartControls() override { ++startersDisabled; }
    void setStatusText(const std::string& t) override { status = t; }
    void showError(const std::string& t) override { box(true, t); }
    void showInfo(const std::string& t) override { box(false, t); }
    // Any kind other than PortKind::Module sets cloActive.
    void setPortActive(PortKind p, bool a) override {
        (p == PortKind::Module ? moduleActive : cloActive) = a;
    }
    std::string loginPassword() const override { return login; }
    bool rs485Mode() const override { return rs485; }
    void clearTestLog() override { log.clear(); }
    void logTest(const std::string& s, const std::string& r) override {
        log.push_back(s + " | " + r);
    }

    std::vector<std::string> boxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : boxes) out.push_back(b.text);
        return out;
    }

    std::string login;
    bool rs485 = false;
    std::vector<int> busy;
    int startersDisabled = 0;
    std::string status = " ";
    bool moduleActive = false;
    bool cloActive = false;
    std::vector<Box> boxes;
    std::vector<std::string> log;
    // Runs while a box is open (a person reading it while the port and timers go on).
    std::function<void()> whileBoxOpen;

private:
    // Records the box first, so the hook already finds it in boxes with its opening time.
    void box(bool error, const std::string& t) {
        boxes.push_back({error, t, loop_.nowMs()});
        if (whileBoxOpen) whileBoxOpen();
    }
    VirtualEventLoop& loop_;
};

struct MonitorRig {
    // Members initialise in declaration order, so loop exists before host and bank use it, and
    // build is set before tables reads it.
    explicit MonitorRig(BuildId id) : build(monitorBuild(id)), tables(build), host(loop) {
        bank.line(1);
        bank.line(2);
        module = moduleFor(loop, bank.line(1).device(), build);
        clo = std::make_unique<sim::CloPeer>(loop, bank.line(2).device());
        module->onService = [this] { clo->serviceRequested(); };
        link = std::make_unique<MonitorLink>(loop, build, tables, host, bank.makeBackend(),
                                             bank.makeBackend());
    }

    sim::SimLine& moduleLine() { return bank.line(1); }
    // Runs until the operation and the test are idle again (or the limit passes).
    bool runToIdle(std::int64_t limitMs = 60'000) {
        // Advances one millisecond first, so work queued by a click gets a turn before running()
        // is checked.
        loop.advanceBy(1);
        return loop.runUntil([this] { return !link->running(); }, limitMs);
    }
    std::vector<std::string> commands() const { return module->commands(); }

    VirtualEventLoop loop;
    sim::SimPortBank bank{loop};
    MonitorBuild build;
    TableModel tables;
    RecordingHost host;
    std::unique_ptr<sim::MonitorModule> module;
    std::unique_ptr<sim::CloPeer> clo;
    std::unique_ptr<MonitorLink> link;
};

}  // namespace qor::monitor
