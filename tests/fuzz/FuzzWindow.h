#pragma once
// A configurator window for a fuzz target: virtual time, a port nobody answers, dialogs that answer
// every box with OK, a fixed wall clock and the built-in defaults.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/FeedBackend.h"
#include "ui/ScriptedDialogs.h"

#include <memory>

namespace qor::fuzz {

class FixedClock : public configurator::WallClock {
public:
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 9, 5, 7}; }
};

struct FuzzWindow {
    explicit FuzzWindow(settings::ProgramId id)
        : window(configurator::Traits(id), loop, std::make_unique<sim::FeedBackend>(), dialogs, clock,
                 configurator::ConfiguratorDefaults{}) {
        window.form().open();
    }

    VirtualEventLoop loop;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window;
};

}  // namespace qor::fuzz
