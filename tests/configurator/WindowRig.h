#pragma once
// A configurator window on virtual time: simulated COM ports, scripted dialogs and a wall clock
// that follows the virtual loop from a fixed start.

#include "configurator/MainForm.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <memory>

namespace qor::configurator::test {

class VirtualClock : public WallClock {
public:
    VirtualClock(const EventLoop& loop, LocalDateTime start) : loop_(loop), start_(start) {}
    LocalDateTime now() const override {
        const std::int64_t s = start_.hour * 3600 + start_.minute * 60 + start_.second +
                               loop_.nowMs() / 1000;
        LocalDateTime t = start_;
        t.hour = static_cast<int>(s / 3600 % 24);
        t.minute = static_cast<int>(s / 60 % 60);
        t.second = static_cast<int>(s % 60);
        return t;
    }

private:
    const EventLoop& loop_;
    LocalDateTime start_;
};

struct WindowRig {
    explicit WindowRig(settings::ProgramId id, PagesFactory pages = MakeGenerationPages,
                       ConfiguratorDefaults defaults = {})
        : bank(loop), line(bank.line(1)), clock(loop, {2026, 12, 14, 9, 5, 7}) {
        window = std::make_unique<TMainForm>(Traits(id), loop, bank.makeBackend(), dialogs, clock,
                                             std::move(defaults), std::move(pages));
        window->form().open();  // shown, as the front end shows it
    }

    TMainForm& w() { return *window; }
    template <class T>
    T& get(std::string_view name) { return window->get<T>(name); }

    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ui::ScriptedDialogs dialogs;
    VirtualClock clock;
    std::unique_ptr<TMainForm> window;
};

}  // namespace qor::configurator::test
