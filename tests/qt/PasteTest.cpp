// A person pastes into the fields of the real windows: a paste replaces the selection (or goes
// in at the caret), and a field's length limit cuts the pasted text at its end, never what it
// replaced nor the text after it; the module receives what the field shows. A masked field or
// cell cuts with Ctrl+X and Shift+Delete, and its own text, blanks and all, pastes back into it.
// The windows on the Qt front end, on virtual time, against simulated modules.

#include "monitor/MonitorWindow.h"
#include "tests/qtio/LoopRun.h"
#include "platform/VirtualEventLoop.h"
#include "qt/FormView.h"
#include "tests/TempFolder.h"
#include "tests/configurator/ModuleRig.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/qt/PersonsPaste.h"
#include "tests/sim/SimLine.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using configurator::test::ModuleRig;
using configurator::test::ProgramCase;
using configurator::test::SixPrograms;
using testing::Way;
using Block = std::vector<std::uint8_t>;

const ProgramCase& Program(const std::string& name) {
    for (const ProgramCase& c : SixPrograms())
        if (c.name == name) return c;
    throw std::logic_error(name);
}

// The text stored at `at`: the bytes up to the first NUL, at most `width`.
std::string TextAt(const Block& b, std::size_t at, std::size_t width) {
    std::string text;
    for (std::size_t i = at; i < at + width && i < b.size() && b[i] != 0; ++i) text += static_cast<char>(b[i]);
    return text;
}

// A configurator connected to its module holding its golden block, drawn by the front end, read.
struct ShownConfigurator {
    explicit ShownConfigurator(const ProgramCase& c) : rig(c.program, c.module, c.baud, c.block()) {
        view = std::make_unique<FormView>(rig.w().form());
        view->showCentered();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get(), qor::test::kPatienceMs));
        operate(Qt::Key_O, "Zakończony odczyt konfiguracji");
    }
    ~ShownConfigurator() { view.reset(); }  // before the window it draws

    // The person clicks into the field (its page brought to the front first).
    QLineEdit* click(const std::string& field) {
        rig.shown<ui::Control>(field);
        auto* edit = qobject_cast<QLineEdit*>(view->widgetOf(field));
        EXPECT_TRUE(edit && edit->isVisible()) << field;
        if (!edit) return nullptr;
        QTest::mouseClick(edit, Qt::LeftButton, {}, testing::pointBefore(edit, 0));
        EXPECT_EQ(QApplication::focusWidget(), edit) << field;
        return edit;
    }
    // Alt+Z, the write.
    void write() { operate(Qt::Key_Z, "Zakończony zapis konfiguracji"); }
    // A key of the "Konfiguracja" menu with Alt; the operation runs until its box.
    void operate(Qt::Key key, const std::string& box) {
        rig.dialogs.clearCalls();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : view.get(), key, Qt::AltModifier);
        ASSERT_TRUE(rig.loop.runUntil([&] { return !rig.dialogs.calls().empty() && rig.connected(); }, 60000));
        ASSERT_EQ(rig.dialogs.calls().back().text, box);
    }

    ModuleRig rig;
    std::unique_ptr<FormView> view;
};

struct FieldPasteCase {
    const char* name;
    const char* program;
    const char* field;
    const char* list = nullptr;  // a list the person sets first, and its entry
    const char* entry = nullptr;
    const char* holds;           // the field's text, put in by the person
    int from, length;            // the selection (from < 0: Ctrl+A); length 0: the caret
    const char* pasted;
    const char* shows;
    std::size_t at, width;       // where the module keeps the field
    const char* stored;
};

const FieldPasteCase kFieldCases[] = {
    // Qor-m 02.12 "Hasło dostępu", at most 10 characters.
    {"password, all", "QorM0212", "feHasloDostepu", nullptr, nullptr, "qor123", -1, 0, "XYZXYZXYZ123",
     "XYZXYZXYZ1", 2, 11, "XYZXYZXYZ1"},
    {"password, its start", "QorM0212", "feHasloDostepu", nullptr, nullptr, "qor123", 0, 3, "ABCDEFGHr",
     "ABCDEFG123", 2, 11, "ABCDEFG123"},
    {"password, the caret", "QorM0212", "feHasloDostepu", nullptr, nullptr, "qor123", 3, 0, "123XYZW",
     "qor123X123", 2, 11, "qor123X123"},
    // Meter 1 of type DOV: prefix 103 and seven digits.
    {"meter number, all", "QorM0212", "feNumLicz1", "fcbTypLicz1", "DOV", "0012345", -1, 0, "123456789012345",
     "1234567", 283, 12, "103.1234567"},
    // Qor4-sm "Hasło administratora", at most 9 characters.
    {"administrator password, all", "Qor4Sm", "feHasloAdmin", nullptr, nullptr, "admin1", -1, 0, "qwertyadmin1",
     "qwertyadm", 118, 10, "qwertyadm"},
    {"administrator password, the caret", "Qor4Sm", "feHasloAdmin", nullptr, nullptr, "qor", 0, 0, "qorABCDEFG",
     "qorABCqor", 118, 10, "qorABCqor"},
};

class PlainFieldPaste : public ::testing::TestWithParam<Way> {};

TEST_P(PlainFieldPaste, TheLimitCutsThePastedTextAndTheModuleGetsWhatTheFieldShows) {
    const Way way = GetParam();
    if (testing::cannotRun(way)) GTEST_SKIP() << "no X selection on this platform: ctest runs it under Xvfb";
    std::unique_ptr<ShownConfigurator> w;
    for (const FieldPasteCase& c : kFieldCases) {
        // The middle click never replaces a selection: it pastes where it clicks.
        if (way == Way::MiddleClick && (c.from < 0 || c.length > 0)) continue;
        SCOPED_TRACE(std::string(nameOf(way)) + ", " + c.name);
        if (!w || w->rig.w().traits().id != Program(c.program).program)
            w = std::make_unique<ShownConfigurator>(Program(c.program));
        if (c.list) w->rig.choose(c.list, c.entry);
        w->rig.retype(c.field, c.holds);
        QLineEdit* edit = w->click(c.field);
        ASSERT_NE(edit, nullptr);
        ASSERT_EQ(edit->text().toStdString(), c.holds);
        testing::selectWithKeys(edit, c.from, c.length);
        testing::pasteInto(edit, way, QString::fromUtf8(c.pasted), c.from);
        EXPECT_EQ(edit->text().toStdString(), c.shows);
        EXPECT_EQ(w->rig.edit(c.field).text(), c.shows);
        w->write();
        EXPECT_EQ(TextAt(w->rig.module.settingsBlock, c.at, c.width), c.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, PlainFieldPaste,
                         ::testing::Values(Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::MiddleClick),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The monitor's window with its tables, on a simulated line.
struct ShownMonitor {
    explicit ShownMonitor(monitor::BuildId build)
        : bank(loop),
          window(loop, build, dialogs, bank.makeBackend(), bank.makeBackend(), [] { return std::string("10:00:00"); }),
          view(window.form()) {
        view.showCentered();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
    }
    // The person double-clicks the row's value: its editor opens with the whole text selected.
    QLineEdit* open(monitor::RowId row) {
        ui::PropertyGrid& grid = window.tables().grid(row.grid);
        monitor::showPageOf(grid);
        auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
        EXPECT_TRUE(table && table->isVisible());
        if (!table) return nullptr;
        const QRect cell = table->visualRect(table->model()->index(row.row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(editor, nullptr) << "no editor opened";
        return editor;
    }
    // Return commits the open editor.
    void commit(QLineEdit* editor) {
        QTest::keyClick(editor, Qt::Key_Return);
        testing::settle([&] { return QApplication::focusWidget() != editor; });
    }

    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window;
    FormView view;
};

monitor::RowId rowLabelled(monitor::MonitorWindow& window, const std::string& label) {
    for (monitor::Grid grid : {monitor::Grid::Sterownik, monitor::Grid::Serwer})
        for (int row = 0; row < window.tables().grid(grid).rowCount(); ++row)
            if (window.tables().grid(grid).row(row).label == label) return {grid, row};
    throw std::logic_error(label);
}

// The monitor's text cells take no length limit: what a paste replaces is the selection all the
// same, and the write sends what the cell shows.
TEST_P(PlainFieldPaste, ATextCellTakesThePasteWhereItGoes) {
    const Way way = GetParam();
    if (testing::cannotRun(way)) GTEST_SKIP() << "no X selection on this platform: ctest runs it under Xvfb";
    ShownMonitor m(monitor::BuildId::V207);
    const monitor::RowId row = rowLabelled(m.window, " Temat e-mail");
    ASSERT_EQ(m.window.tables().value(row), "temat");
    QLineEdit* editor = m.open(row);
    ASSERT_NE(editor, nullptr);
    const bool caret = way == Way::MiddleClick;
    if (caret) testing::selectWithKeys(editor, 5, 0);
    else testing::selectWithKeys(editor, 1, 3);
    testing::pasteInto(editor, way, QString::fromUtf8(caret ? "\tOK" : "ek\ts"), 5);
    const std::string shows = caret ? "tematOK" : "tekst";
    EXPECT_EQ(editor->text().toStdString(), shows);
    m.commit(editor);
    EXPECT_EQ(m.window.tables().value(row), shows);
    EXPECT_EQ(monitor::rowCommand(m.window, row).substr(monitor::rowCommand(m.window, row).find('=') + 1), shows);
}

// --- masked fields: cut, and the field's own text pasted back --------------------------------

enum class CutKey { CtrlX, ShiftDelete };

void PrintTo(CutKey key, std::ostream* os) { *os << (key == CutKey::CtrlX ? "CtrlX" : "ShiftDelete"); }

void cutWith(QLineEdit* edit, CutKey key) {
    if (key == CutKey::CtrlX) QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    else QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
}

class MaskedCut : public ::testing::TestWithParam<CutKey> {};

// Qor-m 02.12 "Adres IP serwera SMTP" holds 010.000.000.001 (the golden block): the cut puts the
// selected text on the clipboard, literals and all, and blanks its input positions; a paste at
// the same place puts it back.
TEST_P(MaskedCut, AFieldCopiesTheSelectionAndBlanksIt) {
    ShownConfigurator w(Program("QorM0212"));
    QLineEdit* edit = w.click("fmeSmtpIP");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->text().toStdString(), "010.000.000.001");
    QGuiApplication::clipboard()->setText("nic");
    testing::selectWithKeys(edit, 0, 8);
    cutWith(edit, GetParam());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "010.000.");
    EXPECT_EQ(edit->text().toStdString(), "___.___.000.001");
    EXPECT_EQ(w.rig.mask("fmeSmtpIP").text(), "   .   .000.001");
    EXPECT_EQ(edit->cursorPosition(), 0);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), "010.000.000.001");
    EXPECT_EQ(w.rig.mask("fmeSmtpIP").text(), "010.000.000.001");
}

// The open "Data, czas" cell of the monitor: the same, and the row takes what the editor shows.
TEST_P(MaskedCut, ACellEditorCopiesTheSelectionAndBlanksIt) {
    ShownMonitor m(monitor::BuildId::V207);
    const monitor::RowId row{monitor::Grid::Sterownik, 4};
    ASSERT_TRUE(m.window.tables().setValue(row, "06-01-14 12:30:45"));
    QLineEdit* editor = m.open(row);
    ASSERT_NE(editor, nullptr);
    QGuiApplication::clipboard()->setText("nic");
    testing::selectWithKeys(editor, 9, 5);
    cutWith(editor, GetParam());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "12:30");
    EXPECT_EQ(editor->text().toStdString(), "06-01-14 __:__:45");
    m.commit(editor);
    EXPECT_EQ(m.window.tables().value(row), "06-01-14   :  :45");
    EXPECT_EQ(monitor::rowCommand(m.window, row), "AT#RTCTM=06-01-14   :  :45");
}

INSTANTIATE_TEST_SUITE_P(Keys, MaskedCut, ::testing::Values(CutKey::CtrlX, CutKey::ShiftDelete),
                         [](const auto& info) { return info.param == CutKey::CtrlX ? "CtrlX" : "ShiftDelete"; });

// Qor3-sm "Port serwera SMTP" ("!99999") holds port 25, shown "___25": copied with Ctrl+C and
// pasted back over another port, it gives 25 again, and the module gets it.
TEST(MaskedCopy, AFieldsOwnTextPastesBackIntoIt) {
    ShownConfigurator w(Program("Qor3Sm"));
    QLineEdit* edit = w.click("fmePortSmtp");
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->text().toStdString(), "___25");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(QGuiApplication::clipboard()->text().toStdString(), "___25");
    QTest::keyClicks(edit, "587");
    ASSERT_EQ(edit->text().toStdString(), "587__");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), "___25");
    EXPECT_EQ(w.rig.mask("fmePortSmtp").text(), "   25");
    // A text with a blank in the middle of the field: the blank position stays unfilled.
    QGuiApplication::clipboard()->setText("_5_87");
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), "_5_87");
    EXPECT_EQ(w.rig.mask("fmePortSmtp").text(), "  587");
    w.write();
    EXPECT_EQ(w.rig.module.settingsBlock[273] | w.rig.module.settingsBlock[274] << 8, 587);
}

}  // namespace
}  // namespace qor::qt
