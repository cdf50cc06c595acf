// A thousand read, write and test cycles per monitor build (every build of the table, each against
// the module its row calls for), through the window's own buttons,
// against the simulated module and CLO peer with random faults (silence, ERROR, ERROR and OK in one
// reply, the module falling silent mid-way, replies split in two with a pause, noise on the line, a
// port that will not open, the person cancelling). After every cycle: no operation runs and both
// ports are closed; a box told how an operation that ran to its end went; every module parameter is
// the one it had or the one the window sent, nothing else; no file was touched after start-up. A
// fault kind that was armed and never reached the program fails the run.

#include "tests/monitor/BuildName.h"
#include "tests/monitor/ModuleFor.h"
#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "tests/sim/CloPeer.h"
#include "tests/sim/MonitorModule.h"
#include "tests/sim/SimLine.h"
#include "tests/soak/SoakRun.h"
#include "ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::monitor {
namespace {

using Params = std::map<std::string, std::string>;

// "#NAME:value" lines of the module's listing.
Params paramsOf(const sim::MonitorModule& module) {
    Params out;
    const std::string listing = module.listing();
    std::size_t at = 0;
    while ((at = listing.find('#', at)) != std::string::npos) {
        const std::size_t colon = listing.find(':', at);
        const std::size_t end = listing.find("\r\n", colon);
        if (colon == std::string::npos || end == std::string::npos) break;
        out[listing.substr(at + 1, colon - at - 1)] = listing.substr(colon + 1, end - colon - 1);
        at = end;
    }
    return out;
}

struct Rig {
    explicit Rig(BuildId id) {
        module = moduleFor(loop, bank.line(1).device(), monitorBuild(id));
        module->tally = bank.line(1).tally;  // one count of the run's faults
        clo = std::make_unique<sim::CloPeer>(loop, bank.line(2).device());
        module->onService = [this] { clo->serviceRequested(); };
        window = std::make_unique<MonitorWindow>(loop, id, dialogs, bank.makeBackend(), bank.makeBackend(),
                                                 [] { return std::string("10:00:00"); });
        window->form().open();
    }
    template <class T>
    T& get(const char* name) { return window->form().get<T>(name); }

    VirtualEventLoop loop;
    sim::SimPortBank bank{loop};
    std::unique_ptr<sim::MonitorModule> module;
    std::unique_ptr<sim::CloPeer> clo;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<MonitorWindow> window;
};

enum class Operation { Read, Write, Test };

class MonitorSoak : public ::testing::TestWithParam<BuildId> {};

TEST_P(MonitorSoak, ReadWriteAndTestWithRandomFaults) {
    const BuildId id = GetParam();
    const std::uint64_t seed = soak::SoakSeed();
    const int cycles = soak::SoakCycles();
    soak::Random random(seed * 37 + static_cast<std::uint64_t>(id));
    qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    Rig rig(id);
    const MonitorBuild& build = rig.window->build();
    // A person's action on a grid, on whichever page shows it.
    auto onGrid = [&](Grid g, const std::function<bool(ui::PropertyGrid&)>& action) {
        auto& pages = rig.get<ui::PageControl>("PageControl1");
        for (int page = 0; page < static_cast<int>(pages.pages().size()); ++page)
            if (pages.userSelectPage(page) && action(rig.window->tables().grid(g))) return true;
        return false;
    };
    // Every row of the write chain a person can tick is ticked once, so writes carry values.
    for (const WriteStep& step : build.writeChain)
        if (!rig.window->tables().grid(step.tick.grid).checked(step.tick.row))
            onGrid(step.tick.grid, [&](ui::PropertyGrid& g) { return g.userTick(step.tick.row); });
    rig.loop.advanceBy(100);
    const auto files = soak::Listing(folder.path);
    auto& portLabel = rig.get<ui::Label>("PortLabel");
    auto running = [&] { return rig.window->link().running(); };
    sim::FaultTally& tally = *rig.bank.line(1).tally;
    bool rowsFromNoise = false;  // a read since the last clean one took noise, which may sit in a row

    for (int cycle = 0; cycle < cycles; ++cycle) {
        const std::string where = soak::Replay(seed, cycle);
        const std::size_t boxesBefore = rig.dialogs.calls().size();
        const Params before = paramsOf(*rig.module);
        const int lateBefore = rig.module->lateReplies();
        const int noiseBefore = tally.firedCount("noise");
        rig.module->clearReceived();
        rig.module->clearFaults();
        rig.module->silentFrom(0);
        rig.module->splitReplies(0);
        rig.bank.line(1).failNextOpen(OpenFailure::None);
        std::vector<TimerId> pending;

        const bool clean = random.chance(35);
        bool liar = false;   // the module says OK to a command it does not carry out
        bool noisy = false;  // noise on the line can forge an OK
        if (!clean) {
            const std::vector<std::string> prefixes = {"AT#\r", "AT#LOGIN=", "AT#PAR?", "AT#RST", "AT#SERVICE", "AT#SENDIM",
                                                       "AT#PASS=", "AT#METER", "AT#PERM=", "AT#EM", "AT#"};
            const sim::MonitorModule::Reply replies[] = {sim::MonitorModule::Reply::Silent, sim::MonitorModule::Reply::Error,
                                                         sim::MonitorModule::Reply::Both, sim::MonitorModule::Reply::Ok};
            for (int n = 1 + random.below(2); n > 0; --n) {
                const auto reply = replies[random.below(4)];
                liar = liar || reply == sim::MonitorModule::Reply::Ok;
                rig.module->faultFor(prefixes[static_cast<std::size_t>(random.below(static_cast<int>(prefixes.size())))], reply);
            }
            if (random.chance(15)) rig.module->silentFrom(1 + random.below(12));
            if (random.chance(15)) rig.module->splitReplies(1 + random.below(300));
            noisy = random.chance(20);
            if (noisy) {
                tally.armed("noise");
                pending.push_back(rig.loop.startTimer(random.below(3000), [&rig, &tally, noise = random.bytes(1 + random.below(30))] {
                    if (!rig.bank.line(1).programOpen()) return;
                    tally.fired("noise");
                    rig.bank.line(1).device().send(noise);
                }));
            }
            if (random.chance(3)) rig.bank.line(1).failNextOpen(OpenFailure::Hardware);
        }

        // One operation through its button; now and then the person cancels it.
        const int pick = random.below(100);
        const Operation op = build.testShown && pick < 15 ? Operation::Test : pick < 55 ? Operation::Read : Operation::Write;
        if (op == Operation::Write) {  // the person types a new e-mail subject, so the write changes something
            for (const WriteStep& step : build.writeChain) {
                if (step.command != "AT#EMSUB=") continue;
                ASSERT_TRUE(onGrid(step.value.grid, [&](ui::PropertyGrid& g) {
                    return g.userEdit(step.value.row, "Odczyt " + std::to_string(cycle));
                })) << where << ": the e-mail subject could not be typed";
            }
        }
        const char* button = op == Operation::Read ? "OdczytDsFancyButton" : op == Operation::Write ? "ZapisDsFancyButton" : "TestDsFancyButton";
        ASSERT_TRUE(rig.get<ui::Button>(button).userClick()) << where << ": " << button << " was not clickable";
        bool cancelled = false;
        if (build.cancelState && random.chance(10)) {
            rig.loop.advanceBy(1 + random.below(2000));
            if (running()) {
                cancelled = true;
                ASSERT_TRUE(rig.get<ui::Button>("AnulujDsFancyButton").userClick()) << where << ": cancel was not clickable";
            }
        }
        rig.loop.advanceBy(build.mainTimerMs);
        ASSERT_TRUE(rig.loop.runUntil([&] { return !running(); }, 600'000)) << where << ": the operation never ended";
        for (TimerId t : pending) rig.loop.cancel(t);
        rig.loop.advanceBy(100);

        ASSERT_FALSE(running()) << where << ": an operation runs after the cycle";
        ASSERT_EQ(portLabel.caption(), "nieaktywny") << where << ": the module port stayed open";
        ASSERT_FALSE(rig.bank.line(1).programOpen()) << where << ": the module line stayed open";
        const bool boxShown = rig.dialogs.calls().size() > boxesBefore;
        if (soak::SoakVerbose()) {
            std::string line = "cycle " + std::to_string(cycle) + " at " + std::to_string(rig.loop.nowMs()) + " ms" +
                               (clean ? " clean: " : " faults: ") + button + (cancelled ? " cancelled" : "") + ", " +
                               std::to_string(rig.module->received().size()) + " commands";
            for (std::size_t i = boxesBefore; i < rig.dialogs.calls().size(); ++i)
                line += " [" + rig.dialogs.calls()[i].text + "]";
            std::printf("%s\n", line.c_str());
            if (std::getenv("QOR_SOAK_WIRE"))
                for (const auto& [ms, command] : rig.module->received()) std::printf("  %lld %s\n", static_cast<long long>(ms), command.c_str());
        }
        const bool started = !rig.module->received().empty() || rig.dialogs.calls().size() > boxesBefore;
        if (!cancelled && op != Operation::Test && started) {
            ASSERT_TRUE(boxShown) << where << ": an operation ended and no box said how";
        }
        // What the window sent is all that may have changed in the module.
        std::map<std::string, std::vector<std::string>> sent;
        for (const auto& [ms, command] : rig.module->received()) {
            const auto eq = command.find('=');
            if (command.rfind("AT#", 0) == 0 && eq != std::string::npos) {
                std::string value = command.substr(eq + 1);
                if (!value.empty() && value.back() == ',') value.pop_back();
                sent[command.substr(3, eq - 3)].push_back(value);
            }
        }
        for (const auto& [name, value] : paramsOf(*rig.module)) {
            const auto was = before.find(name);
            const bool same = was != before.end() && was->second == value;
            const auto& values = sent[name];
            ASSERT_TRUE(same || std::find(values.begin(), values.end(), value) != values.end())
                << where << ": parameter " << name << " holds \"" << value << "\", which the window never sent";
        }
        // A write the window reports done left every value it sent in the module.
        if (!liar && !noisy && boxShown && rig.dialogs.calls().back().text == "Zakończony zapis konfiguracji") {
            const Params now = paramsOf(*rig.module);
            for (const auto& [name, values] : sent) {
                if (values.empty() || before.count(name) == 0) continue;  // the login is no parameter
                const auto it = now.find(name);
                ASSERT_TRUE(it != now.end() && it->second == values.back())
                    << where << ": a write was reported done, but the module does not hold " << name << "=" << values.back();
            }
        }
        ASSERT_EQ(soak::Listing(folder.path), files) << where << ": a file was touched";
        const std::string shown = boxShown ? rig.dialogs.calls().back().text : std::string();
        if (clean && !cancelled && op != Operation::Test) {
            // The split listing of a read cancelled last cycle may still be arriving when this read
            // asks again: its OK ends the wait, and the listing then lacks its first keys.
            const bool lateListing = op == Operation::Read && rig.module->lateReplies() > lateBefore &&
                                     shown == "Błędny format konfiguracji";
            // Noise that fell between the halves of a listing is a value as received; the write's
            // checks then name its field, and nothing goes out.
            const bool refusedNoise = op == Operation::Write && rowsFromNoise && rig.module->received().empty() &&
                                      shown.size() > 1 && shown.back() == '"';
            if (!lateListing && !refusedNoise) {
                ASSERT_EQ(shown, op == Operation::Read ? "Zakończony odczyt konfiguracji" : "Zakończony zapis konfiguracji")
                    << where;
            }
        }
        if (op == Operation::Read) {
            if (tally.firedCount("noise") > noiseBefore)
                rowsFromNoise = true;
            else if (shown == "Zakończony odczyt konfiguracji")
                rowsFromNoise = false;
        }
    }
    soak::ExpectEveryFaultFired(tally);
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, MonitorSoak,
                         ::testing::ValuesIn(monitorBuildIds()),
                         [](const auto& info) { return buildTestName(info.param); });

}  // namespace
}  // namespace qor::monitor
