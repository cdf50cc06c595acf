// A click into the monitor's current cell asks for its editor a double-click time later. When the
// person or the program moves on before then (a file load, a read, a write, a page turn, a click
// elsewhere, the window losing activity, a value put into the row) the editor never opens; a
// value a load or a read puts into a row stays there, and the next click, the write and the file
// save carry it. The real
// window on the Qt front end, on virtual time against the simulated module; ctest runs these once
// more under Xvfb on the xcb platform.

#include "monitor/MonitorWindow.h"
#include "tests/qtio/LoopRun.h"
#include "qt/FormView.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/monitor/WindowRig.h"
#include "ui/PropertyGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using monitor::BuildId;

// What the person or the program does right after the click, within the double-click time.
enum class Then {
    LoadF2,      // "O&dczytaj z pliku": the person takes a while in the file dialog
    ReadCtrlO,   // the menu's read; the module takes 0.6 s to answer each command
    ReadButton,  // "&Odczytaj" clicked
    WriteCtrlZ,  // the menu's write, the row ticked
    PageCtrlTab,
    PageTabClick,
    ClickElsewhere,  // into the port list, whose list drops down
    WindowLeft,      // another program's window takes the activity
    WindowLeftAndBack,  // and the person comes back at once
    ProgramSetsValue,   // the program puts a value into the row, as its timer does
};

const char* nameOf(Then then) {
    switch (then) {
    case Then::LoadF2: return "LoadF2";
    case Then::ReadCtrlO: return "ReadCtrlO";
    case Then::ReadButton: return "ReadButton";
    case Then::WriteCtrlZ: return "WriteCtrlZ";
    case Then::PageCtrlTab: return "PageCtrlTab";
    case Then::PageTabClick: return "PageTabClick";
    case Then::ClickElsewhere: return "ClickElsewhere";
    case Then::WindowLeft: return "WindowLeft";
    case Then::WindowLeftAndBack: return "WindowLeftAndBack";
    case Then::ProgramSetsValue: return "ProgramSetsValue";
    }
    return "";
}

struct Case {
    BuildId build;
    Then then;
};

void PrintTo(const Case& c, std::ostream* os) { *os << monitor::buildName(c.build) << " " << nameOf(c.then); }

// Every build with what it offers: the file menu only where the build keeps INI files.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (BuildId id : monitor::monitorBuildIds()) {
        const bool files = monitor::monitorBuild(id).iniFiles;
        for (Then then : {Then::LoadF2, Then::ReadCtrlO, Then::ReadButton, Then::WriteCtrlZ, Then::PageCtrlTab,
                          Then::PageTabClick, Then::ClickElsewhere, Then::WindowLeft, Then::WindowLeftAndBack,
                          Then::ProgramSetsValue})
            if (then != Then::LoadF2 || files) out.push_back({id, then});
    }
    return out;
}

const monitor::WriteStep* stepOf(const monitor::MonitorBuild& build, const std::string& command) {
    for (const auto& step : build.writeChain)
        if (step.command == command) return &step;
    return nullptr;
}

// The e-mail subject where the build writes it, else the sender: a text row on the server page.
const monitor::WriteStep* editedStep(const monitor::MonitorBuild& build) {
    const monitor::WriteStep* subject = stepOf(build, "AT#EMSUB=");
    return subject ? subject : stepOf(build, "AT#EMS=");
}

// Runs Qt's events until the double-click time since the click has surely passed (a coarse timer
// may come a little late), then what fell due.
void letDoubleClickTimePass(const QElapsedTimer& sinceClick) {
    const qint64 passed = QApplication::doubleClickInterval() * 3 / 2 + 50;
    while (sinceClick.elapsed() <= passed) QTest::qWait(static_cast<int>(passed - sinceClick.elapsed()) + 1);
    QApplication::processEvents();
}

std::string lineValue(const std::string& ini, const std::string& key) {
    const std::size_t at = ini.find("\n" + key + "=");
    if (at == std::string::npos) return "(no " + key + ")";
    const std::size_t from = at + key.size() + 2;
    return ini.substr(from, ini.find_first_of("\r\n", from) - from);
}

struct ShownMonitor {
    explicit ShownMonitor(BuildId id)
        : rig(id), build(rig.window->build()), step(editedStep(build)), view(rig.form()) {
        rig.module->replyDelayMs = 600;
        view.showCentered();
    }
    ui::PropertyGrid& grid() { return rig.grid(step->value.grid); }
    QTableWidget* table() { return qobject_cast<QTableWidget*>(view.widgetOf(grid())); }
    int row() const { return step->value.row; }
    std::string value() { return grid().value(row()); }
    std::string cellText() { return table()->item(row(), 1)->text().toStdString(); }
    QPoint cellCenter() { return table()->visualRect(table()->model()->index(row(), 1)).center(); }
    // The key the INI file keeps the row under (none where the build keeps no files).
    const monitor::IniKey* iniKey() const {
        const auto it = std::find_if(build.iniKeys.begin(), build.iniKeys.end(),
                                     [&](const monitor::IniKey& k) { return k.row == step->value; });
        return it == build.iniKeys.end() ? nullptr : &*it;
    }
    // zpliku.ini: the window's default.ini with the row's value replaced by `value`.
    void writeIniWith(const std::string& value) {
        const monitor::IniKey* key = iniKey();
        ASSERT_NE(key, nullptr);
        std::string ini = monitor::fileText(rig.folder.path / "default.ini");
        const std::size_t at = ini.find("\n" + key->key + "=");
        ASSERT_NE(at, std::string::npos) << ini;
        const std::size_t from = at + key->key.size() + 2;
        ini.replace(from, ini.find_first_of("\r\n", from) - from, value);
        std::ofstream((rig.folder.path / "zpliku.ini").string(), std::ios::binary) << ini;
    }
    // The module's name of the row's value ("EMSUB").
    std::string moduleKey() const {
        for (const auto& k : build.listing)
            if (k.row == step->value) return k.key.substr(1, k.key.size() - 2);
        return {};
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    // Keys go where the person sees them: the focus, if any, is on a shown control.
    static bool focusShown() { return !focused() || focused()->isVisible(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused() ? focused() : &view, key, modifiers);
    }
    void type(const char* text) { QTest::keyClicks(focused() ? focused() : &view, text); }
    // The person double-clicks the value and types over its selected text; the editor stays open.
    bool typeIntoCell(const char* text) {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellCenter());
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cellCenter());
        if (!focused() || !table()->viewport()->isAncestorOf(focused())) return false;
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
        return true;
    }
    // The person clicks the row's tick box.
    void clickTick() {
        QStyleOptionViewItem option;
        option.initFrom(table()->viewport());
        option.rect = table()->visualRect(table()->model()->index(row(), 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = table()->item(row(), 0)->text();
        const QRect tick = table()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table());
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, tick.center());
    }
    // Any cell editor open in any table, shown or on a hidden page.
    bool editorOpen() {
        for (auto* t : view.findChildren<QTableWidget*>()) {
            const auto children = t->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            if (std::any_of(children.begin(), children.end(), [](QWidget* w) { return !w->isHidden(); }))
                return true;
        }
        return false;
    }
    // Runs the started read or write up to its first command, which the module answers late.
    bool toFirstCommand() {
        return rig.loop.runUntil([&] { return !rig.module->received().empty(); }, 60'000);
    }
    // The person ticks the row, writes (Ctrl+Z) and, where the build keeps files, saves (F1):
    // answers the command sent for the row and the line saved for it.
    std::pair<std::string, std::string> tickWriteAndSave() {
        clickTick();
        if (!grid().checked(row())) clickTick();  // the first click closed something instead
        rig.module->clearReceived();
        press(Qt::Key_Z, Qt::ControlModifier);
        rig.runToIdle();
        std::string sent = "(not sent)";
        for (const std::string& c : rig.module->commands())
            if (c.rfind(step->command, 0) == 0) sent = c;
        std::string saved;
        if (const monitor::IniKey* key = iniKey()) {
            const std::filesystem::path path = rig.folder.path / "saved.ini";
            rig.dialogs.answerFile(path.string());
            press(Qt::Key_F1);
            saved = key->key + "=" + lineValue(monitor::fileText(path), key->key);
        }
        return {sent, saved};
    }

    monitor::WindowRig rig;
    const monitor::MonitorBuild& build;
    const monitor::WriteStep* step;
    FormView view;
};

class MonitorLateEditor : public ::testing::TestWithParam<Case> {};

// The double-click time made longer while it lasts.
struct LongerDoubleClick {
    explicit LongerDoubleClick(bool longer) {
        if (longer) QApplication::setDoubleClickInterval(3 * before);
    }
    ~LongerDoubleClick() { QApplication::setDoubleClickInterval(before); }
    const int before = QApplication::doubleClickInterval();
};

// Steps of the issue: "STARY2" typed into the cell and committed with Return, the cell clicked
// once more, and at once what the case names.
TEST_P(MonitorLateEditor, NoEditorOpensOnceThePersonOrTheProgramMovedOn) {
    const Case& c = GetParam();
    ShownMonitor m(c.build);
    ASSERT_NE(m.step, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
    monitor::showPageOf(m.grid());
    if (c.then == Then::WriteCtrlZ) {
        ASSERT_TRUE(m.grid().userTick(m.row()));
    }
    ASSERT_TRUE(m.typeIntoCell("STARY2")) << "no editor opened";
    m.press(Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(m.value(), "STARY2");
    ASSERT_FALSE(m.editorOpen());

    // What a load or a read puts into the row.
    std::string expected = "STARY2";
    if (c.then == Then::LoadF2) {
        expected = "ZPLIKU";
        ASSERT_NO_FATAL_FAILURE(m.writeIniWith(expected));
        m.rig.dialogs.answerFile((m.rig.folder.path / "zpliku.ini").string());
    } else if (c.then == Then::ReadCtrlO || c.then == Then::ReadButton) {
        expected = "ZMODULU";
        m.rig.module->setParam(m.moduleKey(), expected);
    } else if (c.then == Then::ProgramSetsValue) {
        expected = "ZPROGRAMU";
    }
    const bool leaves = c.then == Then::WindowLeft || c.then == Then::WindowLeftAndBack;
    QWidget other;  // another program's window, beside the monitor's
    if (leaves) {
        other.setGeometry(0, 0, 120, 60);
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other, qor::test::kPatienceMs));
        m.view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
    }

    const LongerDoubleClick room(leaves);  // for the window system's round trips

    QTest::mouseClick(m.table()->viewport(), Qt::LeftButton, {}, m.cellCenter());
    QElapsedTimer sinceClick;
    sinceClick.start();
    qint64 movedOnAt = -1;  // ms after the click
    switch (c.then) {
    case Then::LoadF2:
        m.rig.dialogs.whileOpen = [&](const ui::DialogCall&) {
            movedOnAt = sinceClick.elapsed();
            letDoubleClickTimePass(sinceClick);
        };
        m.press(Qt::Key_F2);
        m.rig.dialogs.whileOpen = nullptr;
        break;
    case Then::ReadCtrlO:
    case Then::ReadButton:
    case Then::WriteCtrlZ:
        if (c.then == Then::ReadButton)
            QTest::mouseClick(m.view.widgetOf("OdczytDsFancyButton"), Qt::LeftButton);
        else
            m.press(c.then == Then::ReadCtrlO ? Qt::Key_O : Qt::Key_Z, Qt::ControlModifier);
        movedOnAt = sinceClick.elapsed();
        ASSERT_TRUE(m.toFirstCommand()) << "nothing sent";
        letDoubleClickTimePass(sinceClick);
        ASSERT_TRUE(m.rig.runToIdle());
        break;
    case Then::PageCtrlTab:
        m.press(Qt::Key_Tab, Qt::ControlModifier);
        break;
    case Then::PageTabClick: {
        QTabBar* tabs = qobject_cast<QTabWidget*>(m.view.widgetOf("PageControl1"))->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        break;
    }
    case Then::ClickElsewhere:
        QTest::mouseClick(m.view.widgetOf("PortComboBox"), Qt::LeftButton);
        break;
    case Then::WindowLeft:
    case Then::WindowLeftAndBack:
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other, qor::test::kPatienceMs));
        if (c.then == Then::WindowLeftAndBack) {
            m.view.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
        }
        break;
    case Then::ProgramSetsValue:
        ASSERT_TRUE(m.rig.window->tables().setValue(m.step->value, expected));
        break;
    }
    if (movedOnAt < 0) movedOnAt = sinceClick.elapsed();
    letDoubleClickTimePass(sinceClick);
    if (QWidget* list = QApplication::activePopupWidget()) {
        QTest::keyClick(list, Qt::Key_Escape);  // the port list closes
        QApplication::processEvents();
    }
    if (leaves) {
        other.hide();
        m.view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
    }
    // Only a move within the double-click time shows anything; the window system is that quick
    // but on a machine busy beyond measure.
    if (movedOnAt >= QApplication::doubleClickInterval())
        GTEST_SKIP() << "moved on " << movedOnAt << " ms after the click, past the double-click time";

    EXPECT_FALSE(m.editorOpen());
    EXPECT_EQ(m.value(), expected);
    EXPECT_EQ(m.cellText(), expected);
    EXPECT_TRUE(m.focusShown()) << "the focus is on a hidden page";

    if (c.then == Then::PageCtrlTab || c.then == Then::PageTabClick) {
        // What the person types next goes where they see it, never into the hidden table.
        m.type("XYZ");
        m.press(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(m.value(), expected);
        EXPECT_FALSE(m.table()->isVisible());
        EXPECT_TRUE(m.focusShown()) << "the focus is on a hidden page";
    }
    if (c.then == Then::LoadF2 || c.then == Then::ReadCtrlO || c.then == Then::ReadButton) {
        const auto [sent, saved] = m.tickWriteAndSave();
        EXPECT_EQ(sent, m.step->command + expected);
        EXPECT_EQ(saved, m.iniKey() ? m.iniKey()->key + "=" + expected : "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBuild, MonitorLateEditor, ::testing::ValuesIn(cases()), [](const auto& info) {
    return monitor::buildTestName(info.param.build) + "_" + nameOf(info.param.then);
});

// An editor open on the row when a file is loaded: the row takes the file's value and the editor
// shows it, so committing the editor keeps it.
TEST(MonitorLateEditor, ALoadedValueWinsOverAnEditorOpenOnItsRow) {
    for (BuildId id : monitor::buildsWhere([](const monitor::MonitorBuild& b) { return b.iniFiles; })) {
        SCOPED_TRACE(monitor::buildName(id));
        ShownMonitor m(id);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
        monitor::showPageOf(m.grid());
        ASSERT_NO_FATAL_FAILURE(m.writeIniWith("ZPLIKU"));

        ASSERT_TRUE(m.typeIntoCell("NOWY")) << "no editor opened";
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(ShownMonitor::focused());
        m.rig.dialogs.answerFile((m.rig.folder.path / "zpliku.ini").string());
        m.press(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(m.value(), "ZPLIKU");
        EXPECT_EQ(m.cellText(), "ZPLIKU");
        if (editor && !editor->isHidden()) {
            EXPECT_EQ(editor->text().toStdString(), "ZPLIKU");
        }
        // The person commits the open editor with Return: the row keeps the file's value.
        m.press(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(m.value(), "ZPLIKU");
        const auto [sent, saved] = m.tickWriteAndSave();
        EXPECT_EQ(sent, m.step->command + "ZPLIKU");
        EXPECT_EQ(saved, m.iniKey()->key + "=ZPLIKU");
    }
}

}  // namespace
}  // namespace qor::qt
