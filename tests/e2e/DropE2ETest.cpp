// A person drags a text from another program's editor onto a field of a window, through the X
// server: the source (qor_drag_source, a process of its own) offers a copy and a move and proposes
// the move, as Qt's text editors do, and deletes its text when told "move". The field takes what a
// paste at the drop point takes; the source is told "copy" when the field took something and
// "ignore" when it took nothing, never "move". Under X11 the source believes the last answer to
// the drag before the drop, so the answers from the drag's entry on count, not only the drop's.
//
// The drag needs an X display and xdotool, which move the real pointer: on the offscreen platform
// these tests are skipped, and ctest runs them under Xvfb on the xcb platform (e2e_drop_xcb),
// where they must run.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/e2e/E2ERig.h"
#include "tests/monitor/MaskedCells.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qor {
namespace {

using e2e::waitFor;

// How long one pointer move is given to reach the window before it is made again.
constexpr int kReachMs = 3000;

// Why the real drag cannot run here; empty when it can. Where the run asks for it (under Xvfb)
// it must.
std::string cannotDrag() {
    std::string why;
    if (QGuiApplication::platformName() != "xcb")
        why = "no X server on the " + QGuiApplication::platformName().toStdString() + " platform";
    else if (!std::getenv("QOR_XDOTOOL"))
        why = "no xdotool";
    if (!why.empty()) {
        EXPECT_EQ(std::getenv("QOR_E2E_REAL_DRAG"), nullptr) << why;
    }
    return why;
}

// Runs xdotool with these arguments to its end, Qt's events going on meanwhile.
void xdotool(const QStringList& args) {
    QProcess xdo;
    xdo.start(QString::fromLocal8Bit(std::getenv("QOR_XDOTOOL")), args);
    ASSERT_TRUE(waitFor([&] { return xdo.state() == QProcess::NotRunning; })) << "xdotool hangs";
    ASSERT_EQ(xdo.exitCode(), 0) << args.join(' ').toStdString();
}

void pointerTo(QPoint at) { xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}); }

// What the windows of this process see of a drag: where it last moved over one of them, and
// whether it ended there (dropped or left).
class DragWatch : public QObject {
public:
    DragWatch() { qApp->installEventFilter(this); }
    ~DragWatch() override { qApp->removeEventFilter(this); }
    std::optional<QPoint> lastMove;  // screen coordinates
    bool ended = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window) return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)
            lastMove = window->mapToGlobal(static_cast<QDragMoveEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::Drop || event->type() == QEvent::DragLeave) ended = true;
        return false;
    }
};

// The person drags `text` from the other program's editor onto the point `at` of the widget and
// lets go; answers what the source was told ("copy", "move", "ignore").
std::string dragFromAnotherProgram(QWidget* widget, QPoint at, const QString& text) {
    QProcess source;
    source.start(QOR_DRAG_SOURCE, {text});
    QString out;
    auto line = [&](const QString& head) -> QString {
        out += QString::fromUtf8(source.readAllStandardOutput());
        for (const QString& l : out.split('\n'))
            if (l.startsWith(head) && out.contains(l + '\n')) return l.mid(head.size());
        return {};
    };
    if (!waitFor([&] { return !line("ready ").isEmpty() || source.state() == QProcess::NotRunning; })) {
        ADD_FAILURE() << "the drag source did not show";
        return {};
    }
    const QStringList xy = line("ready ").split(' ');
    if (xy.size() != 2) {
        ADD_FAILURE() << "the drag source did not start: " << source.readAllStandardError().toStdString();
        return {};
    }
    const QPoint from(xy[0].toInt(), xy[1].toInt());
    const QPoint to = widget->mapToGlobal(at);

    DragWatch watch;
    pointerTo(from);
    xdotool({"mousedown", "1"});
    pointerTo(from + QPoint(15, 15));  // past the distance that starts a drag
    pointerTo(from + QPoint(30, 30));
    // The source sends where the pointer is only once the window answered where it was before;
    // a move it passed over is tried again until the window has seen the drag at the point.
    bool reached = false;
    for (int attempt = 0; attempt < 20 && !reached; ++attempt) {
        pointerTo(to + QPoint(attempt % 2 == 0 ? 0 : 1, 0));
        pointerTo(to);
        reached = waitFor([&] { return watch.lastMove == to; }, kReachMs);
    }
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(reached) << "the drag never reached the point";
    const bool told = waitFor([&] { return !line("result ").isEmpty(); });
    EXPECT_TRUE(told) << "the source was told nothing";
    // The drop (or the drag leaving) reaches the window, which may read the text from the source.
    EXPECT_TRUE(waitFor([&] { return watch.ended; })) << "the drag never ended on the window";
    const std::string result = line("result ").toStdString();
    source.closeWriteChannel();
    EXPECT_TRUE(waitFor([&] { return source.state() == QProcess::NotRunning; })) << "the source hangs";
    return result;
}

// Where a click puts the caret before character `at` (the end past the last one).
QPoint pointBefore(QLineEdit* edit, int at) {
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, y)) == at) return {x, y};
    return {edit->width() - 2, y};
}

QPoint middleOf(QWidget* widget) { return widget->rect().center(); }

// --- configurators ---------------------------------------------------------------------------

struct FieldDropCase {
    const char* name;
    const char* field;
    const char* held;     // the field's text before, put in from code
    int at;               // the drop point before this character (-1: the middle of the widget)
    const char* dragged;
    const char* told;     // what the source is told
    const char* holds;    // what the window's control then holds
    const char* saved;    // what the configuration file saved then holds, or nullptr
};

// Qor_m_kon_0212: the PIN "0000" (masked edit), "Hasło dostępu" (an edit of 10 characters),
// the connection's password (an edit with password echo, 9 characters), the connection's phone
// number (an edit), the first e-mail hour (a list that takes typed text), the rings (a spin edit).
const FieldDropCase kFieldCases[] = {
    {"five digits on the PIN", "fmeModemPin", "", 0, "12345", "ignore", "    ", nullptr},
    {"four digits on the PIN", "fmeModemPin", "", 0, "1234", "copy", "1234", nullptr},
    // 16 letters where two fit: the first two, at the drop point.
    {"letters on the access password", "feHasloDostepu", "abcdefgh", 4, "QRSTUVWXYZKLMNOP", "copy", "abcdQRefgh",
     "abcdQRefgh"},
    {"a word on the connection password", "feConPass", "xy", 2, "tajne", "copy", "xytajne", "xytajne"},
    {"a snowman on the phone number", "feConNum", "0225", 2, "\u2603", "ignore", "0225", nullptr},
    {"minutes on an e-mail hour", "fcbMailGodzina1", "12", 2, ":30", "copy", "12:30", nullptr},
    {"a digit on the rings", "fseiModemDzwonki", "", -1, "5", "ignore", "1", nullptr},
};

std::string heldText(configurator::TMainForm& window, const char* field) {
    ui::Control& c = window.form().get<ui::Control>(field);
    if (auto* edit = dynamic_cast<ui::Edit*>(&c)) return edit->text();
    if (auto* combo = dynamic_cast<ui::ComboBox*>(&c)) return combo->text();
    if (auto* spinEdit = dynamic_cast<ui::SpinEdit*>(&c)) return spinEdit->text();
    return "?";
}

TEST(RealDrag, ConfiguratorFieldsCopyWhatTheyTakeAndIgnoreTheRest) {
    if (const std::string why = cannotDrag(); !why.empty())
        GTEST_SKIP() << why << ": ctest runs it under Xvfb (e2e_drop_xcb)";
    qor::test::TempFolder folder;
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::QorM0212), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    // The person turns to the tab that shows a field.
    auto& tabs = window.get<ui::TabControl>("ftcParametry");
    auto shown = [&](const char* field) {
        QWidget* widget = view.widgetOf(field);
        for (int tab = 0; widget && !widget->isVisible() && tab < static_cast<int>(tabs.tabs().size()); ++tab)
            tabs.userSelectTab(tab);
        return widget && widget->isVisible() ? widget : nullptr;
    };
    // The PIN takes edits for a GSM modem, the e-mail hours with sending at set hours.
    auto& type = window.get<ui::ComboBox>("fcbTypPolaczenia");
    ASSERT_TRUE(shown("fcbTypPolaczenia"));
    auto& pin = window.get<ui::MaskEdit>("fmeModemPin");
    for (int i = 0; !pin.enabled() && i < static_cast<int>(type.items().size()); ++i) type.userChoose(i);
    auto& mailMode = window.get<ui::ComboBox>("fcbTrybMail");
    auto& firstHour = window.get<ui::ComboBox>("fcbMailGodzina1");
    ASSERT_TRUE(shown("fcbTrybMail"));
    for (int i = 0; !firstHour.enabled() && i < static_cast<int>(mailMode.items().size()); ++i) mailMode.userChoose(i);
    ASSERT_TRUE(pin.enabled());
    ASSERT_TRUE(firstHour.enabled());
    // The connection's password takes edits with the modem on.
    ASSERT_TRUE(window.get<ui::ComboBox>("fcbConType").userChoose(1));
    ASSERT_TRUE(window.get<ui::Edit>("feConPass").enabled());

    for (const FieldDropCase& c : kFieldCases) {
        SCOPED_TRACE(c.name);
        ui::Control& control = window.form().get<ui::Control>(c.field);
        if (auto* edit = dynamic_cast<ui::Edit*>(&control)) edit->setText(c.held);
        else if (auto* combo = dynamic_cast<ui::ComboBox*>(&control)) combo->setText(c.held);
        QWidget* widget = shown(c.field);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isEnabled());
        auto* line = qobject_cast<QLineEdit*>(widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) line = combo->lineEdit();
        QWidget* target = line && c.at >= 0 ? static_cast<QWidget*>(line) : widget;
        const QPoint at = line && c.at >= 0 ? pointBefore(line, c.at) : middleOf(widget);

        EXPECT_EQ(dragFromAnotherProgram(target, at, QString::fromUtf8(c.dragged)), c.told);
        EXPECT_EQ(heldText(window, c.field), c.holds);
        if (!c.saved) continue;

        // The configuration file saved by Ctrl+Z from the field holds the text as it shows.
        const std::string path = (folder.path / (std::string(c.field) + ".qrk")).string();
        dialogs.answerFile(path);
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); })) << "no file saved";
        const auto bytes = e2e::FileBytes(path);
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(c.saved), std::string::npos);
    }

    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
}

// --- monitors --------------------------------------------------------------------------------

struct CellDropCase {
    const char* name;
    int row;  // of the controller's table
    const char* held;
    int at;  // as above; -2: onto the cell without opening its editor
    const char* dragged;
    const char* told;
    const char* shows;  // what the cell's editor then shows (or the cell, unopened)
    const char* value;  // the row's value once the editor commits
    const char* ini;    // the row's key in the INI file, or nullptr
};

// The controller's table of the monitor 2.07: row 4 "Data, czas" (a masked editor
// "!00-00-00 00:00:00"), row 7 "Login użytkownika sieci Internet" (a text editor), row 3
// "Liczba dzwonków" (a spin editor), row 5 "Szybkość transmisji" (a pick list).
const CellDropCase kCellCases[] = {
    {"a letter in a date", 4, "06-01-14 12:30:45", 0, "x8-03-16 14:32:47", "ignore", "06-01-14 12:30:45",
     "06-01-14 12:30:45", "RtcTm"},
    {"a time at the hour", 4, "06-01-14 12:30:45", 9, "04:05", "copy", "06-01-14 04:05:45", "06-01-14 04:05:45",
     "RtcTm"},
    {"a domain after a login", 7, "jan", 3, "@kowalski", "copy", "jan@kowalski", "jan@kowalski", "PLog"},
    {"a digit on the rings", 3, "1", -1, "5", "ignore", "1", "1", "CntR"},
    {"a speed on the speeds", 5, "9600 bit/s", -1, "19200 bit/s", "ignore", "9600 bit/s", "9600 bit/s", nullptr},
    {"a time on the closed date cell", 4, "06-01-14 12:30:45", -2, "04:05", "ignore", "06-01-14 12:30:45",
     "06-01-14 12:30:45", nullptr},
};

TEST(RealDrag, MonitorCellEditorsCopyWhatTheyTakeAndIgnoreTheRest) {
    if (const std::string why = cannotDrag(); !why.empty())
        GTEST_SKIP() << why << ": ctest runs it under Xvfb (e2e_drop_xcb)";
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V207, dialogs, std::make_unique<qt::QSerialPortBackend>(),
                                  std::make_unique<qt::QSerialPortBackend>());
    qt::FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    ui::PropertyGrid& grid = window.tables().grid(monitor::Grid::Sterownik);
    monitor::showPageOf(grid);
    auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
    ASSERT_TRUE(table && table->isVisible());

    int saves = 0;
    for (const CellDropCase& c : kCellCases) {
        SCOPED_TRACE(c.name);
        const monitor::RowId row{monitor::Grid::Sterownik, c.row};
        ASSERT_TRUE(window.tables().setValue(row, c.held));
        if (!view.isActiveWindow()) {
            view.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
        }
        const QRect cell = table->visualRect(table->model()->index(c.row, 1));
        if (c.at == -2) {
            EXPECT_EQ(dragFromAnotherProgram(table->viewport(), cell.center(), QString::fromUtf8(c.dragged)), c.told);
            EXPECT_EQ(table->item(c.row, 1)->text().toStdString(), c.shows);
            EXPECT_EQ(window.tables().value(row), c.value);
            continue;
        }
        // The person double-clicks the value: its editor opens.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QPointer<QWidget> editor;
        waitFor([&] { return (editor = QApplication::focusWidget()) != nullptr && editor != table; });
        ASSERT_TRUE(editor && table->isAncestorOf(editor)) << "no editor opened";
        auto* line = qobject_cast<QLineEdit*>(editor.data());
        if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(editor.data())) line = spinBox->findChild<QLineEdit*>();
        const QPoint at = line && c.at >= 0 ? pointBefore(line, c.at) : middleOf(editor);

        EXPECT_EQ(dragFromAnotherProgram(line && c.at >= 0 ? line : editor.data(), at, QString::fromUtf8(c.dragged)),
                  c.told);
        ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor closed";
        if (line) EXPECT_EQ(line->text().toStdString(), c.shows);
        else EXPECT_EQ(qobject_cast<QComboBox*>(editor.data())->currentText().toStdString(), c.shows);

        // The editor commits; the INI file saved by F1 holds the row.
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !editor || QApplication::focusWidget() != editor; }))
            << "the editor stays open";
        EXPECT_EQ(window.tables().value(row), c.value);
        if (!c.ini) continue;
        const std::string path = (folder.path / ("drop" + std::to_string(++saves) + ".ini")).string();
        dialogs.answerFile(path);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &view, Qt::Key_F1);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); })) << "no file saved";
        const auto bytes = e2e::FileBytes(path);
        const std::string ini(bytes.begin(), bytes.end());
        const std::size_t key = ini.find(std::string("\n") + c.ini + "=");
        ASSERT_NE(key, std::string::npos) << ini;
        const std::size_t from = key + 2 + std::strlen(c.ini);
        EXPECT_EQ(ini.substr(from, ini.find_first_of("\r\n", from) - from), c.value);
    }
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
}

// The monitor 1.03's test log is shown only: a drop on it is ignored.
TEST(RealDrag, TheTestLogTakesNoDrop) {
    if (const std::string why = cannotDrag(); !why.empty())
        GTEST_SKIP() << why << ": ctest runs it under Xvfb (e2e_drop_xcb)";
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V103, dialogs, std::make_unique<qt::QSerialPortBackend>(),
                                  std::make_unique<qt::QSerialPortBackend>());
    qt::FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
    auto& memo = window.form().get<ui::Memo>("TestMemo");
    memo.setText("krok 1");
    monitor::showPageOf(memo);
    auto* edit = qobject_cast<QPlainTextEdit*>(view.widgetOf(memo));
    ASSERT_TRUE(edit && edit->isVisible());
    EXPECT_EQ(dragFromAnotherProgram(edit->viewport(), middleOf(edit->viewport()), "krok 2"), "ignore");
    EXPECT_EQ(edit->toPlainText().toStdString(), "krok 1");
    EXPECT_EQ(memo.text(), "krok 1");
}

}  // namespace
}  // namespace qor
