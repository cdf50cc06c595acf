// The monitor window's masked cells in the Qt front end: a person double-clicks a cell, types
// over its selected text and commits; the grid and the write command hold what was typed.
#include "monitor/MonitorWindow.h"
#include "tests/qtio/LoopRun.h"
#include "platform/VirtualEventLoop.h"
#include "qt/FormView.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/TempFolder.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace qor::qt {
namespace {

using monitor::MaskedCellCase;

class MonitorMaskedCell : public ::testing::TestWithParam<MaskedCellCase> {};

TEST_P(MonitorMaskedCell, DoubleClickTypeOverTheSelectionAndCommit) {
    const MaskedCellCase& c = GetParam();
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, c.build, dialogs, bank.makeBackend(), bank.makeBackend(),
                                  [] { return std::string("10:00:00"); });
    FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));

    ui::PropertyGrid& grid = window.tables().grid(c.row.grid);
    monitor::showPageOf(grid);
    auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    const QRect cell = table->visualRect(table->model()->index(c.row.row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->hasSelectedText());  // the editor opens with its text selected

    QTest::keyClicks(editor, c.typed);
    const ui::EditMask mask(grid.row(c.row.row).editMask);
    EXPECT_EQ(editor->text().toStdString(), mask.editText(mask.fromText(c.value)));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits the editor's data on a queued call
    EXPECT_EQ(grid.value(c.row.row), c.value);
    EXPECT_EQ(table->item(c.row.row, 1)->text().toStdString(), c.value);
    EXPECT_EQ(monitor::rowCommand(window, c.row), c.command);
}

INSTANTIATE_TEST_SUITE_P(Monitor, MonitorMaskedCell,
                         ::testing::ValuesIn(monitor::maskedCellCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::qt
