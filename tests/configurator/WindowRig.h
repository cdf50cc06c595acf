#pragma once
// A configurator window on virtual time: simulated COM ports, scripted dialogs and a wall clock
// that follows the virtual loop from a fixed start.

#include "configurator/MainForm.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // DecodeSettings for a block received from a module that named itself `ident`.
    std::uint8_t decodeFromModule(std::string_view ident, const std::vector<std::uint8_t>& block) {
        w().MainParam().ModuleIdent = std::string(ident);
        return w().DecodeSettings(block);
    }
    std::vector<std::uint8_t> encode() { return w().EncodeSettings(); }

    ui::ComboBox& combo(std::string_view name) { return get<ui::ComboBox>(name); }
    ui::Edit& edit(std::string_view name) { return get<ui::Edit>(name); }
    ui::MaskEdit& mask(std::string_view name) { return get<ui::MaskEdit>(name); }
    ui::CheckBox& box(std::string_view name) { return get<ui::CheckBox>(name); }
    ui::Label& label(std::string_view name) { return get<ui::Label>(name); }
    // The person opens the tab that shows the control (a hidden page takes no action).
    template <class T>
    T& shown(std::string_view name) {
        T& c = get<T>(name);
        auto& tabs = get<ui::TabControl>("ftcParametry");
        const auto& panels = w().traits().panels;
        for (const ui::Control* p = c.parent(); p; p = p->parent())
            for (std::size_t i = 0; i < panels.size(); ++i)
                if (p->name() == panels[i] && tabs.tabIndex() != static_cast<int>(i)) tabs.userSelectTab(static_cast<int>(i));
        return c;
    }
    // The person selects the entry with this text.
    void choose(std::string_view list, std::string_view text) {
        auto& c = shown<ui::ComboBox>(list);
        ASSERT_GE(c.indexOf(text), 0) << list << ": " << text;
        ASSERT_TRUE(c.userChoose(c.indexOf(text))) << list;
    }
    // The person replaces an edit's whole text.
    void retype(std::string_view name, std::string_view text) { ASSERT_TRUE(shown<ui::Edit>(name).userEdit(text)) << name; }
    void click(std::string_view name) { ASSERT_TRUE(shown<ui::CheckBox>(name).userClick()) << name; }
    std::string row(std::string_view base, int n) { return std::string(base) + std::to_string(n); }


    VirtualEventLoop loop;
    sim::SimPortBank bank;
    sim::SimLine& line;
    ui::ScriptedDialogs dialogs;
    VirtualClock clock;
    std::unique_ptr<TMainForm> window;
};

}  // namespace qor::configurator::test
