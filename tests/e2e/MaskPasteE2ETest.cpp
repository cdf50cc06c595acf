// A person pastes or drops a text into a masked editor: the monitor's open "Data, czas" cell and
// the configurators' masked fields, by Ctrl+V, Shift+Insert, the editor's context menu, the X
// selection's middle click or a drop. The editor shows only what its row or field takes: a text
// goes in as typed keys would put it, whole, or not at all; the module, the INI file and the
// configuration file get what the editor shows. The real windows on the Qt front end, the real
// serial backend, qor_simserve on a pseudo-terminal, in real time.
//
// The middle click needs a clipboard with an X selection, which the offscreen platform lacks:
// there it is skipped, and ctest runs these tests once more under Xvfb on the xcb platform, where
// it must run.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "monitor/MonitorBuild.h"
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/e2e/E2ERig.h"
#include "tests/qt/PersonsPaste.h"
#include "tests/monitor/MaskedCells.h"
#include "ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qor {
namespace {

using e2e::RecordingBackend;
using e2e::SimServe;
using e2e::waitFor;
using qt::testing::chooseFromMenu;
using qt::testing::pointBefore;
using qt::testing::selectWithKeys;

enum class Way { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

const char* nameOf(Way way) {
    switch (way) {
    case Way::CtrlV: return "CtrlV";
    case Way::ShiftInsert: return "ShiftInsert";
    case Way::ContextMenu: return "ContextMenu";
    case Way::MiddleClick: return "MiddleClick";
    case Way::Drop: return "Drop";
    }
    return "";
}

void PrintTo(Way way, std::ostream* os) { *os << nameOf(way); }

bool hasXSelection() { return QGuiApplication::clipboard()->supportsSelection(); }

// The middle click needs an X selection; where the run asks for one (under Xvfb) its lack fails.
bool cannotRun(Way way) {
    if (way != Way::MiddleClick || hasXSelection()) return false;
    EXPECT_EQ(std::getenv("QOR_E2E_X_SELECTION"), nullptr) << "the X display offers no selection";
    return true;
}

// The person pastes `text` into the editor one way: at the caret or over the selection `at`
// gives (keys, the context menu), or at the point before character `at` (the middle click, the
// drop; the whole text selected counts as the start there).
void pasteInto(QLineEdit* edit, Way way, int at, const QString& text) {
    switch (way) {
    case Way::CtrlV:
    case Way::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        selectWithKeys(edit, at, 0);
        if (way == Way::CtrlV) QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        else QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case Way::ContextMenu:
        QGuiApplication::clipboard()->setText(text);
        selectWithKeys(edit, at, 0);
        chooseFromMenu(edit, QLineEdit::tr("&Paste"));
        return;
    case Way::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, pointBefore(edit, std::max(at, 0)));
        return;
    case Way::Drop: {
        // As the window system delivers a text dragged from another program.
        QMimeData data;
        data.setText(text);
        const QPointF point = pointBefore(edit, std::max(at, 0));
        QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &move);
        QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(edit, &drop);
        return;
    }
    }
}

// --- monitor -------------------------------------------------------------------------------

struct MonitorPasteCase {
    const char* name;
    int at;  // the caret before this character; -1: the whole text selected
    const char* pasted;
    const char* shows;
};

// The cell holds 06-01-14 12:30:45; its mask "!00-00-00 00:00:00" takes digits only.
const MonitorPasteCase kMonitorCases[] = {
    {"date and time over all", -1, "07-02-03 04:05:06", "07-02-03 04:05:06"},
    {"digits over all", -1, "070203040506", "07-02-03 04:05:06"},
    {"letters left over at the end", 17, "12-34-56 78:90:12XYZ", "06-01-14 12:30:45"},
    {"date and time at the month", 3, "07-02-03 04:05:06", "06-01-14 12:30:45"},
    {"digits at the month", 3, "070203040506", "06-01-14 12:30:45"},
    {"a time at the hour", 9, "04:05", "06-01-14 04:05:45"},
};

class MaskPasteMonitor : public ::testing::TestWithParam<Way> {};

TEST_P(MaskPasteMonitor, TheOpenCellShowsWhatItsRowTakesAndTheModuleAndFileGetIt) {
    const Way way = GetParam();
    if (cannotRun(way)) GTEST_SKIP() << "no X selection on this platform: ctest runs it under Xvfb (e2e_mask_paste_xcb)";
    const monitor::MonitorBuild build = monitor::monitorBuild(monitor::BuildId::V207);
    const auto step = std::find_if(build.writeChain.begin(), build.writeChain.end(),
                                   [](const monitor::WriteStep& s) { return s.command == "AT#RTCTM="; });
    ASSERT_NE(step, build.writeChain.end());
    const monitor::RowId row = step->value;

    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    SimServe sim("Qor_m_monitor_207", 9600, "/tmp/qor-e2e-paste-" + std::to_string(::getpid()));
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    std::string sent;
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V207, dialogs,
                                  std::make_unique<RecordingBackend>(std::make_unique<qt::QSerialPortBackend>(), sent),
                                  std::make_unique<qt::QSerialPortBackend>());
    qt::FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    ui::PropertyGrid& grid = window.tables().grid(row.grid);
    monitor::showPageOf(grid);
    ASSERT_TRUE(grid.userTick(step->tick.row));  // "Data, czas" ticked
    auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
    ASSERT_TRUE(table && table->isVisible());

    int writes = 0;
    for (const MonitorPasteCase& c : kMonitorCases) {
        SCOPED_TRACE(std::string(nameOf(way)) + ", " + c.name);
        ASSERT_TRUE(window.tables().setValue(row, "06-01-14 12:30:45"));
        // Offscreen, a closed context menu can leave the window inactive; a window system gives
        // it back.
        if (!view.isActiveWindow()) {
            view.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
        }
        // The person double-clicks the value: its editor opens with the whole text selected.
        const QRect cell = table->visualRect(table->model()->index(row.row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QPointer<QLineEdit> editor;
        waitFor([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; });
        ASSERT_NE(editor, nullptr) << "no editor opened";
        ASSERT_EQ(editor->text().toStdString(), "06-01-14 12:30:45");

        pasteInto(editor, way, c.at, QString::fromUtf8(c.pasted));
        ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor closed";
        EXPECT_EQ(editor->text().toStdString(), c.shows);

        // The write by Ctrl+Z with the editor open, then the INI save by F1 where the focus is.
        sent.clear();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        ++writes;
        ASSERT_TRUE(waitFor([&] {
            return std::count_if(dialogs.calls().begin(), dialogs.calls().end(), [](const auto& call) {
                       return call.text == "Zakończony zapis konfiguracji";
                   }) == writes && !window.link().running();
        })) << "the write did not end: " << sent;
        EXPECT_NE(sent.find(std::string("AT#RTCTM=") + c.shows + "\r"), std::string::npos) << sent;
        const std::string path = (folder.path / "paste.ini").string();
        std::filesystem::remove(path);
        dialogs.answerFile(path);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_F1);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); })) << "no file saved";
        const auto bytes = e2e::FileBytes(path);
        const std::string ini(bytes.begin(), bytes.end());
        const std::size_t key = ini.find("\nRtcTm=");
        ASSERT_NE(key, std::string::npos) << ini;
        const std::size_t from = key + 7;
        EXPECT_EQ(ini.substr(from, ini.find_first_of("\r\n", from) - from), c.shows);

        if (editor) QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !editor || QApplication::focusWidget() != editor; })) << "the editor stays open";
        EXPECT_EQ(table->item(row.row, 1)->text().toStdString(), c.shows);
    }
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

INSTANTIATE_TEST_SUITE_P(EveryWay, MaskPasteMonitor,
                         ::testing::Values(Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::MiddleClick, Way::Drop),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// --- configurators -------------------------------------------------------------------------

struct FieldPasteCase {
    const char* name;
    const char* field;
    int at;  // as above
    const char* pasted;
    const char* shows;  // what the field then shows
    const char* text;   // what the window's control then holds
    std::vector<std::uint8_t> stored;  // the address in the saved file
};

// Qor-m 02.12: the clock "!00/90/90 90:00:00" (empty at start) and the SMTP server's address
// "!000.000.000.000" (000.000.000.000 at start).
const FieldPasteCase kFieldCases[] = {
    {"clock, date and time over all", "fmeZegar", -1, "07-02-03 04:05:06", "07-02-03 04:05:06", "07-02-03 04:05:06", {}},
    {"clock, date and time at the month", "fmeZegar", 3, "27-12-31 23:59:58", "07-02-03 04:05:06", "07-02-03 04:05:06", {}},
    {"clock, a time at the hour", "fmeZegar", 9, "23:59", "07-02-03 23:59:06", "07-02-03 23:59:06", {}},
    // Two words a·256+b and c·256+d for a.b.c.d, little-endian.
    {"address, digits over all", "fmeSmtpIP", -1, "010002003004", "010.002.003.004", "010.002.003.004", {2, 10, 4, 3}},
    {"address at the second octet", "fmeSmtpIP", 4, "192.168.001.200", "010.002.003.004", "010.002.003.004", {2, 10, 4, 3}},
    {"address with short octets", "fmeSmtpIP", -1, "192.168.1.10", "010.002.003.004", "010.002.003.004", {2, 10, 4, 3}},
    {"address, an octet at the end", "fmeSmtpIP", 12, "099", "010.002.003.099", "010.002.003.099", {2, 10, 99, 3}},
};

class MaskPasteConfigurator : public ::testing::TestWithParam<Way> {};

// The file saved by Ctrl+Z from the field holds the address the field shows.
TEST_P(MaskPasteConfigurator, TheFieldShowsWhatTheWindowHoldsAndTheFileGetsIt) {
    const Way way = GetParam();
    if (cannotRun(way)) GTEST_SKIP() << "no X selection on this platform: ctest runs it under Xvfb (e2e_mask_paste_xcb)";
    qor::test::TempFolder folder;
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::QorM0212), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    auto& tabs = window.get<ui::TabControl>("ftcParametry");
    // The clock field takes edits with "odczyt / zapis zegara" ticked.
    ASSERT_TRUE(window.get<ui::CheckBox>("fcbUstawZegar").userClick());
    ASSERT_FALSE(window.get<ui::CheckBox>("fcbZegarSystemowy").checked());

    int saves = 0;
    for (const FieldPasteCase& c : kFieldCases) {
        SCOPED_TRACE(std::string(nameOf(way)) + ", " + c.name);
        auto* edit = qobject_cast<QLineEdit*>(view.widgetOf(c.field));
        ASSERT_NE(edit, nullptr);
        for (int tab = 0; !edit->isVisible() && tab < static_cast<int>(tabs.tabs().size()); ++tab)
            tabs.userSelectTab(tab);
        ASSERT_TRUE(edit->isVisible());
        QTest::mouseClick(edit, Qt::LeftButton, {}, pointBefore(edit, 0));
        ASSERT_EQ(QApplication::focusWidget(), edit);
        pasteInto(edit, way, c.at, QString::fromUtf8(c.pasted));
        EXPECT_EQ(edit->text().toStdString(), c.shows);
        EXPECT_EQ(window.get<ui::MaskEdit>(c.field).text(), c.text);
        if (c.stored.empty()) continue;

        // The address at block byte 355, after the file's 3-byte header and 143-byte connection
        // record.
        const std::string path = (folder.path / ("smtp" + std::to_string(++saves) + ".qrk")).string();
        dialogs.answerFile(path);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); })) << "no file saved";
        const auto bytes = e2e::FileBytes(path);
        ASSERT_GT(bytes.size(), 3u + 143u + 358u);
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 3 + 143 + 355, bytes.begin() + 3 + 143 + 359), c.stored);
    }
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, MaskPasteConfigurator,
                         ::testing::Values(Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::MiddleClick, Way::Drop),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The menu's Cut and Delete in the open "Data, czas" cell blank the selected positions and keep
// the mask's shape; Cut copies what was selected. The row then takes what the editor shows.
TEST(MaskEditMenu, CutAndDeleteBlankTheSelection) {
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V207, dialogs, std::make_unique<qt::QSerialPortBackend>(),
                                  std::make_unique<qt::QSerialPortBackend>());
    qt::FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    const monitor::RowId row{monitor::Grid::Sterownik, 4};
    ui::PropertyGrid& grid = window.tables().grid(row.grid);
    monitor::showPageOf(grid);
    ASSERT_TRUE(window.tables().setValue(row, "06-01-14 12:30:45"));
    auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
    ASSERT_TRUE(table && table->isVisible());
    const QRect cell = table->visualRect(table->model()->index(row.row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QLineEdit* editor = nullptr;
    waitFor([&] { return (editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; });
    ASSERT_NE(editor, nullptr) << "no editor opened";

    QTest::keyClick(editor, Qt::Key_Home);
    for (int i = 0; i < 8; ++i) QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
    chooseFromMenu(editor, QLineEdit::tr("Cu&t"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "06-01-14");
    EXPECT_EQ(editor->text().toStdString(), "__-__-__ 12:30:45");

    QTest::keyClick(editor, Qt::Key_End);
    for (int i = 0; i < 2; ++i) QTest::keyClick(editor, Qt::Key_Left, Qt::ShiftModifier);
    chooseFromMenu(editor, QLineEdit::tr("Delete"));
    EXPECT_EQ(editor->text().toStdString(), "__-__-__ 12:30:__");

    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != editor; })) << "the editor stays open";
    EXPECT_EQ(window.tables().value(row), "  -  -   12:30:  ");
    EXPECT_EQ(table->item(row.row, 1)->text().toStdString(), "  -  -   12:30:  ");
}

}  // namespace
}  // namespace qor
