// A step of the monitor's write that fails inside shows the internal error in the words every
// program uses, and the operation ends cleanly: the port closes and the window is idle again.
#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/ModuleFor.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::monitor {
namespace {

class MonitorInternalError : public ::testing::TestWithParam<BuildId> {};

TEST_P(MonitorInternalError, AStepThatThrowsShowsTheProgramsInternalErrorAndEndsTheWrite) {
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    auto module = moduleFor(loop, bank.line(1).device(), monitorBuild(GetParam()));
    ui::ScriptedDialogs dialogs;
    MonitorWindow window(loop, GetParam(), dialogs, bank.makeBackend(), bank.makeBackend(),
                         [] { return std::string("10:00:00"); });
    window.form().open();

    // The controller table loses its rows: the first write state asks for a tick that is not
    // there, and the grid throws.
    ui::PropertyGrid& grid = window.tables().grid(Grid::Sterownik);
    const int firstWritten = window.build().writeChain.front().tick.row;
    ASSERT_EQ(window.build().writeChain.front().tick.grid, Grid::Sterownik);
    grid.clearRows();
    window.form().get<ui::MenuItem>("miZapisz").userClick();
    loop.advanceBy(window.build().mainTimerMs);
    ASSERT_TRUE(loop.runUntil([&] { return !window.link().running(); }, 60'000));

    const auto errors = dialogs.callsOf(ui::DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Błąd wewnętrzny programu: property grid " + grid.name() +
                                  ": no row " + std::to_string(firstWritten));
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Information).empty());
    EXPECT_FALSE(window.light(PortKind::Module).lit());  // the port closed
    EXPECT_TRUE(window.form().get<ui::Button>("ZapisDsFancyButton").enabled());
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, MonitorInternalError,
                         ::testing::ValuesIn(monitorBuildIds()),
                         [](const auto& info) { return buildTestName(info.param); });

}  // namespace
}  // namespace qor::monitor
