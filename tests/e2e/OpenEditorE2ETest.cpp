// A person types into a field and, without leaving it, starts a write or a file save from the
// keyboard: what crosses the wire to the simulated module, or lands in the file, is what was
// typed. The real windows on the Qt front end, the real serial backend, qor_simserve on a
// pseudo-terminal, in real time.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "monitor/MonitorBuild.h"
#include "monitor/MonitorWindow.h"
#include "platform/SerialBackend.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/TempFolder.h"
#include "tests/e2e/E2ERig.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/MaskedCells.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qor {
namespace {

using e2e::RecordingBackend;
using e2e::SimServe;
using e2e::waitFor;

std::size_t countOf(const ui::ScriptedDialogs& dialogs, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(dialogs.calls().begin(), dialogs.calls().end(),
                                                  [&](const auto& c) { return c.text == text; }));
}

// --- monitor -------------------------------------------------------------------------------

const monitor::WriteStep* stepOf(const monitor::MonitorBuild& build, const std::string& command) {
    for (const auto& step : build.writeChain)
        if (step.command == command) return &step;
    return nullptr;
}

// The builds whose write sends both rows the test types into, from the builds' own rows.
std::vector<monitor::BuildId> buildsWriting(std::initializer_list<const char*> commands) {
    std::vector<monitor::BuildId> out;
    for (monitor::BuildId id : monitor::monitorBuildIds()) {
        const monitor::MonitorBuild build = monitor::monitorBuild(id);
        if (std::all_of(commands.begin(), commands.end(),
                        [&](const char* c) { return stepOf(build, c) != nullptr; }))
            out.push_back(id);
    }
    return out;
}

// "Qor_m_monitor_205b" for build 2.05b: the program qor_simserve serves a module for.
std::string programOf(const monitor::MonitorBuild& build) {
    std::string version = build.version;
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    return "Qor_m_monitor_" + version;
}

struct ShownMonitor {
    explicit ShownMonitor(monitor::BuildId id)
        : window(loop, id, dialogs,
                 std::make_unique<RecordingBackend>(std::make_unique<qt::QSerialPortBackend>(), sent),
                 std::make_unique<qt::QSerialPortBackend>()),
          view(window.form()) {
        view.showCentered();
    }
    // The person shows the row's page and double-clicks its value; answers the table (none when
    // it is not shown).
    QTableWidget* doubleClickValue(monitor::RowId row) {
        ui::PropertyGrid& grid = window.tables().grid(row.grid);
        monitor::showPageOf(grid);
        auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
        if (!table || !table->isVisible()) return nullptr;
        const QRect cell = table->visualRect(table->model()->index(row.row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        return table;
    }
    // The person double-clicks the row's value, selects all of it with Ctrl+A and types `text`;
    // the editor stays open. Answers the open editor.
    QLineEdit* typeIntoCell(monitor::RowId row, const char* text) {
        QTableWidget* table = doubleClickValue(row);
        if (!table) return nullptr;
        QLineEdit* editor = nullptr;
        waitFor([&] {
            for (auto* e : table->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
            return editor != nullptr;
        });
        if (!editor) return nullptr;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        return editor;
    }
    // The shortcut goes to the open editor, as the person presses it there; the write runs to
    // its end. Answers the bytes the module was sent meanwhile.
    std::string writeWith(QWidget* editor, Qt::KeyboardModifier modifier) {
        sent.clear();
        const std::size_t done = countOf(dialogs, "Zakończony zapis konfiguracji");
        QTest::keyClick(editor, Qt::Key_Z, modifier);
        waitFor([&] {
            return countOf(dialogs, "Zakończony zapis konfiguracji") > done && !window.link().running();
        });
        return sent;
    }
    // The person double-clicks the row's value; answers the open editor, which has the focus.
    QWidget* openCell(monitor::RowId row) {
        QTableWidget* table = doubleClickValue(row);
        if (!table) return nullptr;
        waitFor([&] { return focused() && table->viewport()->isAncestorOf(focused()); });
        return focused() && table->viewport()->isAncestorOf(focused()) ? focused() : nullptr;
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    QWidget* focusedOrWindow() { return focused() ? focused() : &view; }
    // The person presses a key, or types, where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focusedOrWindow(), key, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(focusedOrWindow(), text); }
    std::string cellText(monitor::RowId row) {
        auto* table = qobject_cast<QTableWidget*>(view.widgetOf(window.tables().grid(row.grid)));
        return table->item(row.row, 1)->text().toStdString();
    }

    std::string sent;
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window;
    qt::FormView view;
};

class MonitorOpenEditor : public ::testing::TestWithParam<monitor::BuildId> {};

// Ctrl+Z is the menu's "&Zapisz", Alt+Z the button's; neither lets the cell's editor close
// before the write reads the tables.
TEST_P(MonitorOpenEditor, ShortcutWriteSendsWhatTheOpenCellShows) {
    const monitor::MonitorBuild build = monitor::monitorBuild(GetParam());
    const monitor::WriteStep* login = stepOf(build, "AT#PLOG=");
    const monitor::WriteStep* smtp = stepOf(build, "AT#IPSMTP=");
    ASSERT_TRUE(login && smtp);
    ASSERT_TRUE(build.row(smtp->value) && !build.row(smtp->value)->mask.empty());

    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    const std::string link = "/tmp/qor-e2e-editor-" + std::to_string(::getpid());
    SimServe sim(programOf(build), 9600, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    ShownMonitor shown(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
    // The person ticks both rows, each on its page.
    for (const monitor::WriteStep* step : {login, smtp}) {
        ui::PropertyGrid& grid = shown.window.tables().grid(step->tick.grid);
        monitor::showPageOf(grid);
        ASSERT_TRUE(grid.userTick(step->tick.row));
    }

    struct Case {
        const monitor::WriteStep* step;
        const char* typed;
        Qt::KeyboardModifier key;
        const char* value;
    };
    const Case cases[] = {
        {login, "nowylogin", Qt::ControlModifier, "nowylogin"},
        {login, "drugilogin", Qt::AltModifier, "drugilogin"},
        {smtp, "010002003004", Qt::ControlModifier, "010.002.003.004"},
        {smtp, "192168001200", Qt::AltModifier, "192.168.001.200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step->command + c.value + (c.key == Qt::AltModifier ? " Alt+Z" : " Ctrl+Z"));
        const std::string before = shown.window.tables().value(c.step->value);
        QLineEdit* editor = shown.typeIntoCell(c.step->value, c.typed);
        ASSERT_NE(editor, nullptr) << "no editor opened";
        const std::string sent = shown.writeWith(editor, c.key);
        ASSERT_NE(sent.find("AT#RST\r"), std::string::npos) << "the write did not end: " << sent;
        EXPECT_NE(sent.find(c.step->command + c.value + "\r"), std::string::npos) << sent;
        EXPECT_EQ(sent.find(c.step->command + before + "\r"), std::string::npos) << sent;
        EXPECT_EQ(shown.cellText(c.step->value), c.value);
    }
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

INSTANTIATE_TEST_SUITE_P(EveryBuildThatWritesTheRows, MonitorOpenEditor,
                         ::testing::ValuesIn(buildsWriting({"AT#PLOG=", "AT#IPSMTP="})),
                         [](const auto& info) { return monitor::buildTestName(info.param); });

// A spin cell ("Liczba dzwonków", 1 to 9 in every build) takes any number typed into its open
// editor and brings it into the row's limits before anything reads the tables: the write by Ctrl+Z
// or Alt+Z, or the INI save by F1, sends what the cell then shows.
class MonitorSpinCell : public ::testing::TestWithParam<monitor::BuildId> {};

// The builds whose write sends the ring count, from the builds' own rows.
std::vector<monitor::BuildId> buildsWithSpinRings() {
    std::vector<monitor::BuildId> out;
    for (monitor::BuildId id : buildsWriting({"AT#CNTR="})) {
        const monitor::MonitorBuild build = monitor::monitorBuild(id);
        const monitor::RowSpec* row = build.row(stepOf(build, "AT#CNTR=")->value);
        if (row && row->kind == monitor::EditKind::Spin && row->spinMin < row->spinMax) out.push_back(id);
    }
    return out;
}

TEST_P(MonitorSpinCell, ANumberTypedPastTheRangeIsSentAsTheCellThenShowsIt) {
    const monitor::MonitorBuild build = monitor::monitorBuild(GetParam());
    const monitor::WriteStep* rings = stepOf(build, "AT#CNTR=");

    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    const std::string link = "/tmp/qor-e2e-spincell-" + std::to_string(::getpid());
    SimServe sim(programOf(build), 9600, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    ShownMonitor shown(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
    ui::PropertyGrid& grid = shown.window.tables().grid(rings->tick.grid);
    monitor::showPageOf(grid);
    ASSERT_TRUE(grid.userTick(rings->tick.row));

    struct Case {
        std::string typed;
        Qt::KeyboardModifier key;
        std::string sent;
    };
    const Case cases[] = {{"95", Qt::ControlModifier, "9"}, {"0", Qt::AltModifier, "1"}, {"10", Qt::AltModifier, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("typed " + c.typed + (c.key == Qt::AltModifier ? ", Alt+Z" : ", Ctrl+Z"));
        QLineEdit* editor = shown.typeIntoCell(rings->value, c.typed.c_str());
        ASSERT_NE(editor, nullptr) << "no editor opened";
        const std::string sent = shown.writeWith(editor, c.key);
        ASSERT_NE(sent.find("AT#RST\r"), std::string::npos) << "the write did not end: " << sent;
        EXPECT_NE(sent.find("AT#CNTR=" + c.sent + "\r"), std::string::npos) << sent;
        EXPECT_EQ(shown.cellText(rings->value), c.sent);
    }
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Error).empty());

    // The INI save from the open editor, where the build keeps files.
    const auto key = std::find_if(build.iniKeys.begin(), build.iniKeys.end(),
                                  [&](const monitor::IniKey& k) { return k.row.grid == rings->value.grid && k.row.row == rings->value.row; });
    if (key != build.iniKeys.end()) {
        QLineEdit* editor = shown.typeIntoCell(rings->value, "0");
        ASSERT_NE(editor, nullptr);
        const std::string path = (folder.path / "spin.ini").string();
        shown.dialogs.answerFile(path);
        QTest::keyClick(editor, Qt::Key_F1);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); }));
        const auto bytes = e2e::FileBytes(path);
        const std::string ini(bytes.begin(), bytes.end());
        const std::size_t at = ini.find("\n" + key->key + "=");
        ASSERT_NE(at, std::string::npos) << ini;
        const std::size_t from = at + key->key.size() + 2;
        EXPECT_EQ(ini.substr(from, ini.find_first_of("\r\n", from) - from), "1");
        EXPECT_EQ(shown.cellText(rings->value), "1");
    }
    ::unsetenv("QOR_COM1");
}

INSTANTIATE_TEST_SUITE_P(EveryBuildWithTheSpinCell, MonitorSpinCell, ::testing::ValuesIn(buildsWithSpinRings()),
                         [](const auto& info) { return monitor::buildTestName(info.param); });

// The text an open cell editor shows, and the line edit inside it.
std::string shownIn(QWidget* editor) {
    if (auto* box = qobject_cast<QSpinBox*>(editor)) return box->text().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text().toStdString();
    return {};
}
QLineEdit* lineOf(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) return line;
    return editor ? editor->findChild<QLineEdit*>() : nullptr;
}

// Where a spin box draws its up arrow.
QPoint upArrowOf(QSpinBox* box) {
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = box->buttonSymbols();
    option.frame = box->hasFrame();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box).center();
}

// The programs number in Polish (a no-break space groups digits); a test that runs as they run.
struct PolishNumbers {
    PolishNumbers() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }
    ~PolishNumbers() { QLocale::setDefault(before); }
    QLocale before;
};

// A module on a pseudo-terminal and the 2.07 monitor shown, the ring count and login rows ticked
// so that a write sends them.
struct MonitorWithModule {
    MonitorWithModule()
        : build(monitor::monitorBuild(monitor::BuildId::V207)), rings(stepOf(build, "AT#CNTR=")),
          login(stepOf(build, "AT#PLOG=")) {}
    bool start() {
        if (!sim.servesCom1()) return false;
        shown = std::make_unique<ShownMonitor>(monitor::BuildId::V207);
        if (!QTest::qWaitForWindowExposed(&shown->view, qor::test::kPatienceMs)) return false;
        for (const monitor::WriteStep* step : {rings, login}) {
            ui::PropertyGrid& grid = shown->window.tables().grid(step->tick.grid);
            monitor::showPageOf(grid);
            if (!grid.userTick(step->tick.row)) return false;
        }
        return true;
    }
    ~MonitorWithModule() { ::unsetenv("QOR_COM1"); }
    std::string value(const monitor::WriteStep* step) { return shown->window.tables().value(step->value); }

    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    const monitor::MonitorBuild build;
    const monitor::WriteStep* rings;
    const monitor::WriteStep* login;
    SimServe sim{"Qor_m_monitor_207", 9600, "/tmp/qor-e2e-cell-" + std::to_string(::getpid())};
    std::unique_ptr<ShownMonitor> shown;
};

// A press inside the open editor moves its caret or steps its arrows: that is editing, and the
// row keeps its value. Escape then closes the editor and the row holds the value it had before it
// opened, also when a command took the editor's text meanwhile (the INI save, whose file box the
// test answers without taking the focus); the next write sends that value.
TEST(MonitorCellEditor, APressInsideIsEditingAndEscapePutsTheValueBack) {
    MonitorWithModule m;
    ASSERT_TRUE(m.rings && m.login);
    ASSERT_TRUE(m.start()) << "qor_simserve did not start";
    ShownMonitor& shown = *m.shown;

    enum Between { CaretClick, UpArrow, IniSave };
    struct Case {
        const char* name;
        const monitor::WriteStep* step;
        const char* before;  // a value that nothing the case does can give
        const char* typed;
        Between between;
        const char* shows;    // the editor after the press or the save
        const char* rowThen;  // the row meanwhile
    };
    const Case cases[] = {{"rings, caret click", m.rings, "3", "15", CaretClick, "15", "3"},
                          {"rings, up arrow", m.rings, "3", "15", UpArrow, "9", "3"},
                          {"rings, the INI save", m.rings, "3", "15", IniSave, "9", "9"},
                          {"login, caret click", m.login, "stary", "nowy", CaretClick, "nowy", "stary"},
                          {"login, the INI save", m.login, "stary", "nowy", IniSave, "nowy", "nowy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const monitor::RowId row = c.step->value;
        ASSERT_TRUE(shown.window.tables().setValue(row, c.before));
        const std::string before = c.before;
        const std::string typed = c.typed;

        QWidget* editor = shown.openCell(row);
        ASSERT_NE(editor, nullptr) << "no editor opened";
        shown.press(Qt::Key_A, Qt::ControlModifier);
        shown.type(QString::fromStdString(typed));
        ASSERT_EQ(shownIn(editor), typed);
        switch (c.between) {
        case CaretClick: {
            QLineEdit* line = lineOf(editor);
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(3, line->height() / 2));
            break;
        }
        case UpArrow: {
            auto* box = qobject_cast<QSpinBox*>(editor);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box, Qt::LeftButton, {}, upArrowOf(box));
            break;
        }
        case IniSave: {
            const std::string path = (m.folder.path / "between.ini").string();
            std::filesystem::remove(path);
            shown.dialogs.answerFile(path);
            shown.press(Qt::Key_F1);
            ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); })) << "no file saved";
            break;
        }
        }
        ASSERT_EQ(QApplication::focusWidget(), editor) << "the editor closed";
        EXPECT_EQ(shownIn(editor), c.shows);
        EXPECT_EQ(m.value(c.step), c.rowThen);

        shown.press(Qt::Key_Escape);
        EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() != editor; })) << "the editor stays open";
        EXPECT_EQ(m.value(c.step), before);
        EXPECT_EQ(shown.cellText(row), before);
        const std::string sent = shown.writeWith(shown.focusedOrWindow(), Qt::AltModifier);
        ASSERT_NE(sent.find("AT#RST\r"), std::string::npos) << "the write did not end: " << sent;
        EXPECT_NE(sent.find(c.step->command + before + "\r"), std::string::npos) << sent;
    }
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Error).empty());
}

// One reading of what the spin cell's editor shows, whichever way it commits: Enter (the write
// after it), or the write started with the editor open. An emptied editor or a lone sign is no
// number, and a number grouped with a no-break space (pasted, as Polish writes 1 000) never enters
// the editor: the row keeps its value and the write sends it, never a number the person did not
// see; the cell then shows it.
TEST(MonitorCellEditor, EveryCommitReadsWhatTheSpinEditorShows) {
    PolishNumbers polish;
    MonitorWithModule m;
    ASSERT_TRUE(m.rings);
    ASSERT_TRUE(m.start()) << "qor_simserve did not start";
    ShownMonitor& shown = *m.shown;
    const monitor::RowId row = m.rings->value;

    enum Input { Emptied, Typed, Pasted };
    struct Case {
        const char* name;
        Input input;
        const char* text;
        bool enterFirst;
        const char* shows;  // the open editor before it commits
        const char* sent;   // "AT#CNTR=" and this; the row and the cell then hold it
    };
    const Case cases[] = {{"emptied, Enter", Emptied, "", true, "", "4"},
                          {"emptied, write while open", Emptied, "", false, "", "4"},
                          {"minus, Enter", Typed, "-", true, "-", "4"},
                          {"minus, write while open", Typed, "-", false, "-", "4"},
                          {"1 000 pasted, Enter", Pasted, "1\u00a0000", true, "4", "4"},
                          {"1 000 pasted, write while open", Pasted, "1\u00a0000", false, "4", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value the row can tell from what a fault would send (0, 1, 6, 9).
        ASSERT_TRUE(shown.window.tables().setValue(row, "4"));
        QWidget* editor = shown.openCell(row);
        ASSERT_NE(editor, nullptr) << "no editor opened";
        shown.press(Qt::Key_A, Qt::ControlModifier);
        switch (c.input) {
        case Emptied:  // a number typed first, then taken back
            shown.type("6");
            shown.press(Qt::Key_Backspace);
            break;
        case Typed:
            shown.type("6");
            shown.press(Qt::Key_Backspace);
            shown.type(QString::fromUtf8(c.text));
            break;
        case Pasted:
            QApplication::clipboard()->setText(QString::fromUtf8(c.text));
            shown.press(Qt::Key_V, Qt::ControlModifier);
            break;
        }
        const std::string shows = shownIn(editor);
        EXPECT_EQ(shows, c.shows);
        const std::string taken = c.sent;
        if (c.enterFirst) {
            shown.press(Qt::Key_Return);
            EXPECT_TRUE(waitFor([&] { return QApplication::focusWidget() != editor; })) << "the editor stays open";
        }
        const std::string sent = shown.writeWith(shown.focusedOrWindow(), Qt::ControlModifier);
        ASSERT_NE(sent.find("AT#RST\r"), std::string::npos) << "the write did not end: " << sent;
        EXPECT_NE(sent.find("AT#CNTR=" + taken + "\r"), std::string::npos) << "the editor showed \"" << shows << "\"; " << sent;
        EXPECT_EQ(m.value(m.rings), taken);
        EXPECT_EQ(shown.cellText(row), taken);
    }
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Error).empty());
}

// The window closed by its close box (the window system's close event) with a cell's editor
// open: default.ini, saved as the window closes, holds what the editor shows.
TEST(MonitorCellEditor, ClosingTheWindowSavesWhatTheOpenEditorShows) {
    qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};  // default.ini
    const monitor::MonitorBuild build = monitor::monitorBuild(monitor::BuildId::V207);
    const auto key = std::find_if(build.iniKeys.begin(), build.iniKeys.end(),
                                  [](const monitor::IniKey& k) { return k.key == "PNum"; });
    ASSERT_NE(key, build.iniKeys.end());
    ShownMonitor shown(monitor::BuildId::V207);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
    ASSERT_NE(shown.window.tables().value(key->row), "5551234");
    QWidget* editor = shown.openCell(key->row);
    ASSERT_NE(editor, nullptr) << "no editor opened";
    shown.press(Qt::Key_A, Qt::ControlModifier);
    shown.type("5551234");

    QCloseEvent close;
    QApplication::sendEvent(shown.view.windowHandle(), &close);
    ASSERT_TRUE(waitFor([&] { return !shown.view.isVisible(); })) << "the window stays";
    const auto bytes = e2e::FileBytes((folder.path / "default.ini").string());
    const std::string ini(bytes.begin(), bytes.end());
    const std::size_t at = ini.find("\n" + key->key + "=");
    ASSERT_NE(at, std::string::npos) << ini;
    const std::size_t from = at + key->key.size() + 2;
    EXPECT_EQ(ini.substr(from, ini.find_first_of("\r\n", from) - from), "5551234");
}

// --- configurators -------------------------------------------------------------------------

struct ShownConfigurator {
    explicit ShownConfigurator(settings::ProgramId program)
        : window(configurator::Traits(program), loop, std::make_unique<qt::QSerialPortBackend>(),
                 dialogs, clock),
          view(window.form()) {
        view.showCentered();
    }
    // The person clicks into the field (the page that holds it shown), selects its text with
    // Ctrl+A and types; the focus stays in the field.
    QWidget* typeInto(const char* name, const char* text) {
        QWidget* field = view.widgetOf(name);
        if (!field) return nullptr;
        auto& tabs = window.get<ui::TabControl>("ftcParametry");
        for (int tab = 0; !field->isVisible() && tab < static_cast<int>(tabs.tabs().size()); ++tab)
            tabs.userSelectTab(tab);
        if (!field->isVisible()) return nullptr;
        auto* line = field->findChild<QLineEdit*>();
        QWidget* target = line ? static_cast<QWidget*>(line) : field;
        if (auto* edit = qobject_cast<QLineEdit*>(field)) target = edit;
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
        return target;
    }
    // Ctrl+Z, "Z&apisz do pliku", pressed in the field; answers the saved file's bytes.
    std::vector<std::uint8_t> saveWithShortcut(QWidget* field, const std::string& path) {
        dialogs.answerFile(path);
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        waitFor([&] { return std::filesystem::exists(path); });
        return e2e::FileBytes(path);
    }

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window;
    qt::FormView view;
};

// A configuration file: its 3-byte header and 143-byte connection record, then the block.
constexpr std::size_t kBlockInFile = 3 + 143;

// The spin edit and the masked edit hand each keystroke to the window's controls, so a file
// saved by the shortcut while the field still has the focus holds what was typed.
TEST(ConfiguratorOpenEditor, ShortcutFileSaveHoldsWhatTheFocusedFieldShows) {
    qor::test::TempFolder folder;
    {
        SCOPED_TRACE("Qor-m 02.12: the ring count spin edit, block byte 13");
        ShownConfigurator shown(settings::ProgramId::QorM0212);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
        QWidget* field = shown.typeInto("fseiModemDzwonki", "7");
        ASSERT_NE(field, nullptr);
        const auto bytes = shown.saveWithShortcut(field, (folder.path / "rings.qrk").string());
        ASSERT_GT(bytes.size(), kBlockInFile + 13);
        EXPECT_EQ(bytes[kBlockInFile + 13], 7);
        EXPECT_EQ(shown.window.get<ui::SpinEdit>("fseiModemDzwonki").text(), "7");
    }
    {
        SCOPED_TRACE("Qor4-sm: the module address masked edit, block bytes 8 to 11");
        ShownConfigurator shown(settings::ProgramId::Qor4Sm);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
        QWidget* field = shown.typeInto("fmeAdresIP", "010001002003");
        ASSERT_NE(field, nullptr);
        const auto bytes = shown.saveWithShortcut(field, (folder.path / "address.qrk").string());
        ASSERT_GT(bytes.size(), kBlockInFile + 12);
        // Two little-endian words, 10 * 256 + 1 and 2 * 256 + 3.
        const std::vector<std::uint8_t> address(bytes.begin() + kBlockInFile + 8,
                                                bytes.begin() + kBlockInFile + 12);
        EXPECT_EQ(address, (std::vector<std::uint8_t>{1, 10, 3, 2}));
    }
}

// A number typed past a spin edit's range, and the write (Alt+Z) or the file save (Ctrl+Z, or
// the menu chosen by mouse) started in the field: the module or the file holds the number the
// field shows once left, and the field shows it.
struct SpinFieldCase {
    const char* name;
    settings::ProgramId program;
    const char* module;  // what qor_simserve runs
    int baud;
    const char* field;
    const char* typed;
    enum Start { AltZ, CtrlZ, Menu } start;
    std::size_t at;  // the field in the block (u8 or u16, little-endian)
    int width;
    int stored;
    const char* shows;
    friend void PrintTo(const SpinFieldCase& c, std::ostream* os) { *os << c.name; }
};

class ConfiguratorSpinField : public ::testing::TestWithParam<SpinFieldCase> {};

TEST_P(ConfiguratorSpinField, HoldsTheNumberTheFieldShowsOnceLeft) {
    const SpinFieldCase& c = GetParam();
    qor::test::TempFolder folder;
    const std::string link = "/tmp/qor-e2e-spinfield-" + std::to_string(::getpid());
    const std::string saved = (folder.path / "module.bin").string();
    SimServe sim(c.module, c.baud, link, {"--saved", saved});
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    ShownConfigurator shown(c.program);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
    auto* connect = qobject_cast<QPushButton*>(shown.view.widgetOf("fbPolacz"));
    if (c.start == SpinFieldCase::AltZ) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &shown.view, Qt::Key_P,
                        Qt::AltModifier);
        ASSERT_TRUE(waitFor([&] {
            return connect->text() == QString::fromUtf8("&Rozłącz") && shown.view.widgetOf("fbZapis")->isEnabled();
        })) << "not connected";
    }
    QWidget* field = shown.typeInto(c.field, c.typed);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(shown.window.get<ui::SpinEdit>(c.field).text(), c.typed);

    std::vector<std::uint8_t> block;
    switch (c.start) {
    case SpinFieldCase::AltZ: {
        QTest::keyClick(field, Qt::Key_Z, Qt::AltModifier);
        ASSERT_TRUE(waitFor([&] { return countOf(shown.dialogs, "Zakończony zapis konfiguracji") == 1; }))
            << (shown.dialogs.calls().empty() ? "" : shown.dialogs.calls().back().text);
        ASSERT_TRUE(waitFor([&] { return !e2e::FileBytes(saved).empty(); }));
        block = e2e::FileBytes(saved);
        break;
    }
    case SpinFieldCase::CtrlZ:
    case SpinFieldCase::Menu: {
        const std::string path = (folder.path / "saved.qrk").string();
        if (c.start == SpinFieldCase::CtrlZ) {
            block = shown.saveWithShortcut(field, path);
        } else {
            shown.dialogs.answerFile(path);
            shown.view.actionOf("miZapiszPlik")->trigger();  // chosen from the menu
            block = e2e::FileBytes(path);
        }
        ASSERT_GT(block.size(), kBlockInFile);
        block.erase(block.begin(), block.begin() + kBlockInFile);
        break;
    }
    }
    ASSERT_GT(block.size(), c.at + 1);
    const int stored = c.width == 1 ? block[c.at] : block[c.at] | block[c.at + 1] << 8;
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(shown.window.get<ui::SpinEdit>(c.field).text(), c.shows);
    EXPECT_EQ(qobject_cast<QSpinBox*>(shown.view.widgetOf(c.field))->text().toStdString(), c.shows);
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

// Qor-m: the ring count, 1 to 9, block byte 13. Qor3-sm: the online cycle, 1 to 60 s, stored as
// twentieths of a second at block byte 110.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguratorSpinField,
    ::testing::Values(
        SpinFieldCase{"QorM0212_rings_15_AltZ", settings::ProgramId::QorM0212, "Qor_m_kon_0212", 9600,
                      "fseiModemDzwonki", "15", SpinFieldCase::AltZ, 13, 1, 9, "9"},
        SpinFieldCase{"QorM0212_rings_0_AltZ", settings::ProgramId::QorM0212, "Qor_m_kon_0212", 9600,
                      "fseiModemDzwonki", "0", SpinFieldCase::AltZ, 13, 1, 1, "1"},
        SpinFieldCase{"QorM0212_rings_15_CtrlZ", settings::ProgramId::QorM0212, "Qor_m_kon_0212", 9600,
                      "fseiModemDzwonki", "15", SpinFieldCase::CtrlZ, 13, 1, 9, "9"},
        SpinFieldCase{"QorM0212_rings_0_menu", settings::ProgramId::QorM0212, "Qor_m_kon_0212", 9600,
                      "fseiModemDzwonki", "0", SpinFieldCase::Menu, 13, 1, 1, "1"},
        SpinFieldCase{"Qor3Sm_cycle_3000_AltZ", settings::ProgramId::Qor3Sm, "Qor3_sm_kon", 19200,
                      "fseCyklOnline", "3000", SpinFieldCase::AltZ, 110, 2, 1200, "60"},
        SpinFieldCase{"Qor3Sm_cycle_0_CtrlZ", settings::ProgramId::Qor3Sm, "Qor3_sm_kon", 19200,
                      "fseCyklOnline", "0", SpinFieldCase::CtrlZ, 110, 2, 20, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter on a text the ring count cannot read ("-", emptied, "+"): Qt's spin box puts back its
// last number on its own, yet the field shows the text the window holds; the write (Alt+Z) then
// stores the number that text reads as and the field shows it, and Up steps from that number.
struct UnreadSpinCase {
    const char* name;
    settings::ProgramId program;
    const char* module;  // what qor_simserve runs
    int baud;
    std::size_t ringsAt;  // the ring count in the module's block
    friend void PrintTo(const UnreadSpinCase& c, std::ostream* os) { *os << c.name; }
};

class ConfiguratorSpinEnter : public ::testing::TestWithParam<UnreadSpinCase> {};

TEST_P(ConfiguratorSpinEnter, TheFieldShowsWhatTheWindowHoldsAndTheWriteStoresWhatItReads) {
    const UnreadSpinCase& c = GetParam();
    PolishNumbers polish;
    qor::test::TempFolder folder;
    const std::string link = "/tmp/qor-e2e-spinenter-" + std::to_string(::getpid());
    const std::string saved = (folder.path / "module.bin").string();
    SimServe sim(c.module, c.baud, link, {"--saved", saved});
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    ShownConfigurator shown(c.program);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.view, qor::test::kPatienceMs));
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    auto* write = qobject_cast<QPushButton*>(shown.view.widgetOf("fbZapis"));
    press(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return write->isEnabled(); })) << "not connected";
    press(Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return e2e::Shown(shown.dialogs, "Zakończony odczyt konfiguracji") && write->isEnabled(); })) << "not read";

    auto& rings = shown.window.get<ui::SpinEdit>("fseiModemDzwonki");
    auto* box = qobject_cast<QSpinBox*>(shown.view.widgetOf("fseiModemDzwonki"));
    ASSERT_NE(box, nullptr);
    if (!rings.enabled()) {  // Qor-sm: the modem controls take edits with a modem mode chosen
        auto& tabs = shown.window.get<ui::TabControl>("ftcParametry");
        for (int tab = 0; !box->isVisible() && tab < static_cast<int>(tabs.tabs().size()); ++tab)
            tabs.userSelectTab(tab);
        ASSERT_TRUE(shown.window.get<ui::ComboBox>("fcbObslugaModemu").userChoose(1));
        ASSERT_TRUE(rings.enabled());
    }
    // The person clicks into the field, selects its text and types; "" empties it.
    auto retype = [&](const char* text) {
        QWidget* line = shown.typeInto("fseiModemDzwonki", "");
        if (!*text) press(Qt::Key_Delete);
        else QTest::keyClicks(QApplication::focusWidget(), text);
        return line != nullptr;
    };

    struct Case {
        const char* typed;
        int reads;          // the number the field reads the text as: the write stores it, shown
        const char* upTo;   // Up after the Enter
    };
    const Case cases[] = {{"-", 1, "2"}, {"", 1, "2"}, {"+", 1, "2"}};
    for (const Case& k : cases) {
        const char* typed = k.typed;
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        ASSERT_TRUE(retype("7"));
        press(Qt::Key_Tab);
        ASSERT_EQ(rings.text(), "7");
        ASSERT_TRUE(retype(typed));
        press(Qt::Key_Return);
        EXPECT_EQ(box->text().toStdString(), typed);
        EXPECT_EQ(rings.text(), typed);
        const int reads = k.reads;

        std::filesystem::remove(saved);
        const std::size_t writes = countOf(shown.dialogs, "Zakończony zapis konfiguracji");
        press(Qt::Key_Z, Qt::AltModifier);
        ASSERT_TRUE(waitFor([&] { return countOf(shown.dialogs, "Zakończony zapis konfiguracji") > writes; }))
            << (shown.dialogs.calls().empty() ? "" : shown.dialogs.calls().back().text);
        ASSERT_TRUE(waitFor([&] { return e2e::FileBytes(saved).size() > c.ringsAt; })) << "nothing stored";
        EXPECT_EQ(e2e::FileBytes(saved)[c.ringsAt], reads);
        EXPECT_EQ(box->text().toStdString(), std::to_string(reads));
        ASSERT_TRUE(waitFor([&] { return write->isEnabled(); }));

        // Up after the Enter steps from the number the field reads.
        ASSERT_TRUE(retype("7"));
        press(Qt::Key_Tab);
        ASSERT_TRUE(retype(typed));
        press(Qt::Key_Return);
        press(Qt::Key_Up);
        EXPECT_EQ(box->text().toStdString(), k.upTo);
        EXPECT_EQ(rings.text(), k.upTo);
        press(Qt::Key_Tab);
    }
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

// Qor-m: the ring count at block byte 13; Qor-sm 1.15: at byte 178.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfiguratorSpinEnter,
    ::testing::Values(UnreadSpinCase{"QorM0212", settings::ProgramId::QorM0212, "Qor_m_kon_0212", 9600, 13},
                      UnreadSpinCase{"QorM0210", settings::ProgramId::QorM0210, "Qor_m_kon_0210", 9600, 13},
                      UnreadSpinCase{"QorSm", settings::ProgramId::QorSm, "Qor_sm_kon_0115", 19200, 178}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor
