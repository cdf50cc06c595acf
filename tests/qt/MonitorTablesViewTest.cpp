// The monitor's parameter tables as drawn: in every build each text a pick list offers fits its
// column whole (what a person types may be longer; the editor then scrolls).

#include "monitor/MonitorWindow.h"
#include "platform/VirtualEventLoop.h"
#include "qt/FormView.h"
#include "tests/TempFolder.h"
#include "tests/sim/SimLine.h"
#include "ui/PropertyGrid.h"
#include "ui/ScriptedDialogs.h"

#include <QFontMetrics>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qor::qt {
namespace {


class MonitorTablesView : public ::testing::TestWithParam<monitor::BuildId> {};

TEST_P(MonitorTablesView, EveryValueFitsItsColumn) {
    // The window keeps default.ini in the working folder: a folder of its own.
    const qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    {
        VirtualEventLoop loop;
        sim::SimPortBank bank(loop);
        ui::ScriptedDialogs dialogs;
        monitor::MonitorWindow window(loop, GetParam(), dialogs, bank.makeBackend(),
                                      bank.makeBackend());
        FormView view(window.form());
        int grids = 0;
        for (ui::Control* c : window.form().controls()) {
            auto* grid = dynamic_cast<ui::PropertyGrid*>(c);
            if (grid == nullptr) continue;
            ++grids;
            auto* table = qobject_cast<QTableWidget*>(view.widgetOf(*grid));
            ASSERT_NE(table, nullptr) << grid->name();
            const QFontMetrics fm(table->font());
            // The value column: what the frame and the label column leave, less the cell's margins.
            const int room = grid->width() - 2 * table->frameWidth() - grid->labelWidth() - 8;
            for (int r = 0; r < grid->rowCount(); ++r) {
                const ui::PropertyRow& row = grid->row(r);
                for (const std::string& t : row.pickList)
                    EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(t)), room)
                        << grid->name() << " row " << r << ": \"" << t << "\"";
            }
        }
        EXPECT_GE(grids, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, MonitorTablesView, ::testing::ValuesIn(monitor::monitorBuildIds()),
                         [](const auto& info) {
                             std::string name = std::string("Build") + monitor::buildName(info.param);
                             name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
                             return name;
                         });

}  // namespace
}  // namespace qor::qt
