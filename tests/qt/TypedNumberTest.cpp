// Letters and doubled signs typed into the ring count, which takes only a whole number and the
// text on its way to one: the Qor-m 02.12 spin edit "Liczba dzwonków" and the 2.07 monitor's
// " Liczba dzwonków" cell. Key presses into the real widgets on the Qt front end, against
// simulated modules on virtual time; the field shows, and the file or the module receives,
// literal values.

#include "monitor/MonitorWindow.h"
#include "tests/qtio/LoopRun.h"
#include "qt/FormView.h"
#include "tests/TempFolder.h"
#include "tests/configurator/ModuleRig.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/monitor/ModuleFor.h"
#include "tests/settings/GoldenBlocks.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

// How the person ends the typing: Tab out of the field, or a write or file save started in it.
enum class End { Tab, CtrlZ, AltZ };

const char* endName(End end) { return end == End::Tab ? "Tab" : end == End::CtrlZ ? "Ctrl+Z" : "Alt+Z"; }

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The spin box that holds w (the box itself, or its line edit), if any.
QSpinBox* spinAround(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (auto* box = qobject_cast<QSpinBox*>(w)) return box;
    return nullptr;
}

struct TypedCase {
    const char* keys;   // after Ctrl+A, into the field or the opened cell
    const char* shows;  // the field or the open editor, before the end
    End end;
    const char* after;  // the field or the cell, after the end
};

// --- Qor-m 02.12 ------------------------------------------------------------------------------

// Ctrl+Z saves a file ("Z&apisz do pliku"), Alt+Z writes to the module ("&Zapisz"); after Tab the
// file save runs from the next field. The ring count is byte 13 of the block, after the file's
// 3-byte header and 143-byte connection record.
TEST(TypedNumberInTheRingsField, TheFieldShowsOnlyANumberOnItsWayAndStoresWhatItShows) {
    qor::test::TempFolder folder;
    configurator::test::ModuleRig rig(settings::ProgramId::QorM0212, sim::qorMProfile("02.12"), 9600,
                                      settings::test::WithMailHour3None(settings::test::GoldenM12Block()));
    FormView view(rig.w().form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
    rig.run([&] { return rig.get<ui::Button>("fbOdczyt").userClick(); });
    ASSERT_EQ(rig.dialogs.calls().back().text, "Zakończony odczyt konfiguracji");
    auto& rings = rig.shown<ui::SpinEdit>("fseiModemDzwonki");
    auto* box = qobject_cast<QSpinBox*>(view.widgetOf("fseiModemDzwonki"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());

    struct Case : TypedCase {
        int stored;  // the block's ring count byte
    };
    const Case cases[] = {
        {{"a7x", "7", End::Tab, "7"}, 7},
        {{"+-5", "+5", End::CtrlZ, "5"}, 5},
        {{"--5", "-5", End::AltZ, "1"}, 1},
        {{"7a", "7", End::AltZ, "7"}, 7},
        {{"-+8", "-8", End::Tab, "1"}, 1},
        {{"++3", "+3", End::CtrlZ, "3"}, 3},
        {{" 4 ", "4", End::CtrlZ, "4"}, 4},
    };
    int saves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.keys + "\", " + endName(c.end));
        QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), c.keys);
        EXPECT_EQ(box->text().toStdString(), c.shows);
        EXPECT_EQ(rings.text(), c.shows);

        rig.dialogs.clearCalls();
        std::vector<std::uint8_t> block;
        if (c.end == End::AltZ) {
            press(Qt::Key_Z, Qt::AltModifier);
            ASSERT_TRUE(rig.loop.runUntil([&] { return !rig.dialogs.calls().empty() && rig.connected(); }, 30000));
            ASSERT_EQ(rig.dialogs.calls().back().text, "Zakończony zapis konfiguracji");
            block = rig.module.settingsBlock;
        } else {
            if (c.end == End::Tab) {
                press(Qt::Key_Tab);
                EXPECT_NE(spinAround(QApplication::focusWidget()), box);
                EXPECT_EQ(box->text().toStdString(), c.after);
            }
            const auto path = folder.path / ("rings" + std::to_string(++saves) + ".qrk");
            rig.dialogs.answerFile(path.string());
            press(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(rig.loop.runUntil([&] { return std::filesystem::exists(path); }, 5000)) << "no file saved";
            block = fileBytes(path);
            ASSERT_GT(block.size(), 146u);
            block.erase(block.begin(), block.begin() + 146);
        }
        ASSERT_GT(block.size(), 13u);
        EXPECT_EQ(block[13], c.stored);
        EXPECT_EQ(box->text().toStdString(), c.after);
        EXPECT_EQ(rings.text(), c.after);
    }
    EXPECT_TRUE(rig.dialogs.callsOf(ui::DialogKind::Error).empty());
}

// --- monitor 2.07 -----------------------------------------------------------------------------

// The ring count row of "Parametry sterownika", ticked, holding 4. Ctrl+Z (the menu's "&Zapisz")
// and Alt+Z (the button's) write while the editor is open; Tab commits it and the write follows
// by Ctrl+Z from the next cell.
TEST(TypedNumberInTheRingsCell, TheOpenEditorShowsOnlyANumberOnItsWayAndTheWriteSendsWhatTheCellShows) {
    const qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    VirtualEventLoop loop;
    sim::SimPortBank bank(loop);
    const monitor::MonitorBuild build = monitor::monitorBuild(monitor::BuildId::V207);
    const auto module = monitor::moduleFor(loop, bank.line(1).device(), build);
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window(loop, monitor::BuildId::V207, dialogs, bank.makeBackend(), bank.makeBackend());
    FormView view(window.form());
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));

    const monitor::RowId row{monitor::Grid::Sterownik, 3};
    ui::PropertyGrid& grid = window.tables().grid(row.grid);
    ASSERT_EQ(grid.row(row.row).label, " Liczba dzwonków");
    monitor::showPageOf(grid);
    ASSERT_TRUE(grid.userTick(row.row));
    auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());

    struct Case : TypedCase {
        const char* sent;  // the command the write sends, without its CR
    };
    const Case cases[] = {
        {{"a7x", "7", End::Tab, "7"}, "AT#CNTR=7"},
        {{"+-5", "+5", End::CtrlZ, "5"}, "AT#CNTR=5"},
        {{"--5", "-5", End::AltZ, "1"}, "AT#CNTR=1"},
        {{"7a", "7", End::CtrlZ, "7"}, "AT#CNTR=7"},
        {{"-+8", "-8", End::Tab, "1"}, "AT#CNTR=1"},
        {{"++3", "+3", End::AltZ, "3"}, "AT#CNTR=3"},
        {{" 6 ", "6", End::AltZ, "6"}, "AT#CNTR=6"},
        {{"x", "4", End::CtrlZ, "4"}, "AT#CNTR=4"},  // refused: the editor keeps its selected text
        {{"-", "-", End::Tab, "4"}, "AT#CNTR=4"},    // no number: the row keeps its value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.keys + "\", " + endName(c.end));
        ASSERT_TRUE(window.tables().setValue(row, "4"));
        const QRect cell = table->visualRect(table->model()->index(row.row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QSpinBox* editor = spinAround(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "no spin editor opened";
        ASSERT_TRUE(table->viewport()->isAncestorOf(editor));
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), c.keys);
        EXPECT_EQ(editor->text().toStdString(), c.shows);

        if (c.end == End::Tab) {
            press(Qt::Key_Tab);
            QApplication::processEvents();  // the view closes the editor on a queued call
            EXPECT_EQ(table->item(row.row, 1)->text().toStdString(), c.after);
        }
        module->clearReceived();
        const std::size_t writes = dialogs.callsOf(ui::DialogKind::Information).size();
        press(Qt::Key_Z, c.end == End::AltZ ? Qt::AltModifier : Qt::ControlModifier);
        ASSERT_TRUE(loop.runUntil([&] {
            return !window.link().running() && dialogs.callsOf(ui::DialogKind::Information).size() > writes;
        }, 60000));
        ASSERT_EQ(dialogs.calls().back().text, "Zakończony zapis konfiguracji");
        const std::vector<std::string> sent = module->commands();
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.sent), sent.end());
        EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.starts_with("AT#CNTR="); }), 1);
        EXPECT_EQ(grid.value(row.row), c.after);
        EXPECT_EQ(table->item(row.row, 1)->text().toStdString(), c.after);
        press(Qt::Key_Tab);  // an editor still open commits what it shows, the value the write took
        QApplication::processEvents();
        EXPECT_EQ(grid.value(row.row), c.after);
    }
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
}

}  // namespace
}  // namespace qor::qt
