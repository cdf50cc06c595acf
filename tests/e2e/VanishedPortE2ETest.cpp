// A line that vanishes under an open port (a USB adapter pulled; here the pseudo-terminal's other
// end closes) leaves the program idle from then on: over the next five seconds its loop wakes only
// for its timers, not thousands of times a second, whether a modal box is open at that moment or
// not, and the window then ends its work with its own message as on a silent line. How little CPU
// that costs is measured by the benchmark.

#include "tests/TempFolder.h"
#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "monitor/MonitorWindow.h"
#include "platform/ComPort.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/e2e/E2ERig.h"
#include "ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qor {
namespace {

using e2e::SimServe;
using e2e::waitFor;

constexpr int kMeasureMs = 5000;

enum class Program { QorM, Qor3Sm, Monitor207 };

struct VanishCase {
    Program program;
    bool boxOpen;  // the box that ends a read is open when the line goes away
};

std::string caseName(const VanishCase& c) {
    const char* names[] = {"QorM", "Qor3Sm", "Monitor207"};
    return std::string(names[static_cast<int>(c.program)]) + (c.boxOpen ? "_BoxOpen" : "_NoBox");
}

// The line vanishes, with the box that ends a read open or at once once readyToVanish() holds,
// and the next kMeasureMs are measured.
void MeasureVanish(const VanishCase& c, SimServe& sim, ui::ScriptedDialogs& dialogs, ui::Button& read,
                   const std::function<bool()>& readyToVanish) {
    std::optional<e2e::LoopRun> run;
    if (c.boxOpen) {
        // Inside the box's handler the loop that runs is the box's own, as QDialog::exec runs one.
        dialogs.whileOpen = [&](const ui::DialogCall& call) {
            if (call.text != "Zakończony odczyt konfiguracji" || run) return;
            sim.stop();
            run = e2e::RunLoopFor(kMeasureMs);
        };
        ASSERT_TRUE(read.userClick());
        ASSERT_TRUE(waitFor([&] { return run.has_value(); })) << "the read did not finish";
        dialogs.whileOpen = nullptr;
    } else {
        ASSERT_TRUE(readyToVanish());
        sim.stop();
        run = e2e::RunLoopFor(kMeasureMs);
    }
    std::printf("%s: %.0f wakeups/s, %.2f%% of a core in the %d ms after the line vanished\n",
                caseName(c).c_str(), run->wakeupsPerSecond(), run->cpuShare * 100.0, kMeasureMs);
    ::testing::Test::RecordProperty("wakeups_per_second", std::to_string(run->wakeupsPerSecond()));
    EXPECT_TRUE(run->idle()) << run->wakeupsPerSecond() << " wakeups a second";
}

class VanishedPortE2E : public ::testing::TestWithParam<VanishCase> {
protected:
    void TearDown() override { ::unsetenv("QOR_COM1"); }
};

// Configurators: connected (and with the read's closing box open), the module goes away.
void RunConfigurator(const VanishCase& c) {
    const bool qorM = c.program == Program::QorM;
    const std::string link = "/tmp/qor-e2e-vanish-" + caseName(c) + "-" + std::to_string(::getpid());
    SimServe sim(qorM ? "Qor_m_kon_0212" : "Qor3_sm_kon", qorM ? 9600 : 19200, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window(
        configurator::Traits(qorM ? settings::ProgramId::QorM0212 : settings::ProgramId::Qor3Sm), loop,
        std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    auto& connect = window.get<ui::Button>("fbPolacz");
    auto connected = [&] { return connect.caption() == "&Rozłącz"; };
    ASSERT_TRUE(connect.userClick());
    ASSERT_TRUE(waitFor(connected)) << "not connected";

    MeasureVanish(c, sim, dialogs, window.get<ui::Button>("fbOdczyt"), [] { return true; });
    if (::testing::Test::HasFatalFailure()) return;

    // The link says why it ended, once, and the window is idle with its port closed.
    ASSERT_TRUE(waitFor([&] { return connect.caption() == "&Połącz"; })) << "the link did not end";
    EXPECT_FALSE(window.port().isOpen());
    const auto errors = dialogs.callsOf(ui::DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, qorM ? "Brak połączenia z modułem Qor-m" : "Brak połączenia z modułem Qor3-sm");
}

// Monitor 2.07: during a read (or with the box that ends it open), the module goes away.
void RunMonitor(const VanishCase& c) {
    const std::string link = "/tmp/qor-e2e-vanish-" + caseName(c) + "-" + std::to_string(::getpid());
    SimServe sim("Qor_m_monitor_207", 9600, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    // The window keeps its default.ini in the working folder.
    const qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V207, dialogs, std::make_unique<qt::QSerialPortBackend>(),
                                  std::make_unique<qt::QSerialPortBackend>());
    qt::FormView view(window.form());
    view.show();
    window.form().open();
    auto running = [&] { return window.link().running(); };

    auto& read = window.form().get<ui::Button>("OdczytDsFancyButton");
    // Without a box the module goes away while the read has its port open.
    MeasureVanish(c, sim, dialogs, read, [&] {
        return read.userClick() && waitFor([&] { return window.link().comPort().isOpen(); });
    });
    if (::testing::Test::HasFatalFailure()) return;

    ASSERT_TRUE(waitFor([&] { return !running(); })) << "the read did not end";
    EXPECT_FALSE(window.link().comPort().isOpen());
    EXPECT_EQ(window.form().get<ui::Label>("PortLabel").caption(), "nieaktywny");
    if (!c.boxOpen) {
        // The read ended with its message instead of claiming success.
        const auto errors = dialogs.callsOf(ui::DialogKind::Error);
        ASSERT_FALSE(errors.empty());
        std::printf("the read ended with \"%s\"\n", errors.back().text.c_str());
        EXPECT_FALSE(e2e::Shown(dialogs, "Zakończony odczyt konfiguracji"));
    }
}

TEST_P(VanishedPortE2E, LeavesTheLoopIdleAndEndsTheWork) {
    if (GetParam().program == Program::Monitor207)
        RunMonitor(GetParam());
    else
        RunConfigurator(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ThreePrograms, VanishedPortE2E,
                         ::testing::Values(VanishCase{Program::QorM, false}, VanishCase{Program::QorM, true},
                                           VanishCase{Program::Qor3Sm, false}, VanishCase{Program::Qor3Sm, true},
                                           VanishCase{Program::Monitor207, false}, VanishCase{Program::Monitor207, true}),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
}  // namespace qor
