#pragma once
// The monitor window headless on virtual time, in a folder of its own, against the simulated
// module and CLO peer, with scripted dialogs: the window tests' fixture.

#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/monitor/ModuleFor.h"
#include "tests/sim/CloPeer.h"
#include "tests/sim/MonitorModule.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qor::monitor {

// Reads the whole file in binary mode, byte for byte.
inline std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct WindowRig {
    explicit WindowRig(BuildId id, MonitorDefaults site = {}) : id(id), site(std::move(site)) {
        module = moduleFor(loop, bank.line(1).device(), monitorBuild(id));
        clo = std::make_unique<sim::CloPeer>(loop, bank.line(2).device());
        // Set in the constructor, before start(), so a request raised while the window opens
        // already reaches the peer.
        module->onService = [this] { clo->serviceRequested(); };
        start();
    }
    // A new window on the same folder, module and dialogs (the program started again).
    void start() {
        // The old window is destroyed before the new one is built, so the two never coexist on the
        // same ports and folder.
        window.reset();
        // The clock lambda reads time on each call, so a test moves the window's clock by
        // assigning to time.
        window = std::make_unique<MonitorWindow>(loop, id, dialogs, bank.makeBackend(),
                                                 bank.makeBackend(), [this] { return time; },
                                                 site);
        form().open();
    }
    ui::Form& form() { return window->form(); }
    template <class T>
    T& get(const char* name) { return form().get<T>(name); }
    ui::PropertyGrid& grid(Grid g) { return window->tables().grid(g); }
    std::string status(int panel) { return get<ui::StatusBar>("StatusBar").panelText(panel); }
    std::vector<std::string> boxes(ui::DialogKind kind) {
        std::vector<std::string> out;
        for (const auto& c : dialogs.callsOf(kind)) out.push_back(c.text);
        return out;
    }
    // Advances one main-timer period, then runs for at most 60000 ms of virtual time until the
    // link stops. Returns whether it stopped.
    bool runToIdle() {
        loop.advanceBy(window->build().mainTimerMs);
        return loop.runUntil([this] { return !window->link().running(); }, 60'000);
    }

    // Declared first, so it is built before and destroyed after every member that uses the folder.
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};
    BuildId id;
    MonitorDefaults site;
    VirtualEventLoop loop;
    sim::SimPortBank bank{loop};
    std::unique_ptr<sim::MonitorModule> module;
    std::unique_ptr<sim::CloPeer> clo;
    ui::ScriptedDialogs dialogs;
    std::string time = "10:00:00";
    // Declared last, so the window is destroyed first, while the module, bank and loop it uses
    // still exist.
    std::unique_ptr<MonitorWindow> window;
};

}  // namespace qor::monitor
