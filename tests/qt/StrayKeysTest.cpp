// A stray Return or Space never starts or ends work the person did not choose. Every busy mode of
// the six configurators (connect by cable, modem dial, read, write) and of the monitor (read,
// write, INI load and save), with the key pressed where the focus is at the start, in the middle
// and just after the end's box closes. The real windows on the Qt front end with Qt's own boxes,
// answered by a person with Return, against the simulated module on virtual time.

#include "configurator/MainForm.h"
#include "tests/qtio/LoopRun.h"
#include "configurator/Traits.h"
#include "monitor/MonitorWindow.h"
#include "qt/FormView.h"
#include "tests/TempFolder.h"
#include "tests/configurator/ModuleRig.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/ModuleFor.h"
#include "tests/qt/PersonsBoxes.h"
#include "tests/sim/HayesModem.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

// The person presses a key where the focus is now: a widget of the window, or the window itself.
void strayKey(QWidget& window, Qt::Key key) {
    // When no widget holds the focus, for example just after a box closed, the key goes to the
    // window itself, so every press still reaches the drawn form.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key);
}

// The window is active again once a box closed (a window manager's work; the offscreen platform
// leaves it to the program).
bool backToWindow(QWidget& window) {
    // An already active window needs no wait; otherwise it is activated and given up to
    // kPatienceMs, and a false result makes the callers' assertions fail.
    if (QApplication::activeWindow() == &window) return true;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window, qor::test::kPatienceMs);
}

// Only Return and Space are used as stray keys, so any key other than Return is named Space; the
// name becomes part of each test's name.
const char* keyName(Qt::Key key) { return key == Qt::Key_Return ? "Return" : "Space"; }

// --- configurators ---------------------------------------------------------------------------

enum class Busy { Connect, Dial, Read, Write };

using configurator::test::ProgramCase;

// One run: a program, the busy mode and the stray key; configuratorCases yields every combination,
// six programs times four modes times two keys.
struct ConfiguratorCase {
    ProgramCase program;
    Busy busy;
    Qt::Key key;
};

// gtest prints only the program name for a failing parameter; the mode and key are in the test
// name built by the instantiation.
void PrintTo(const ConfiguratorCase& c, std::ostream* os) { *os << c.program.name; }

// Members are built in declaration order, so the loop exists before the bank, clock and module
// that run on it, and the view is destroyed before the window whose form it draws.
struct ShownConfigurator {
    ShownConfigurator(const ProgramCase& c, bool modem)
        : bank(loop), clock(loop, {2026, 12, 14, 9, 5, 7}), module(loop, c.module),
          window(configurator::Traits(c.program), loop, bank.makeBackend(), boxes, clock),
          view(window.form()) {
        module.settingsBlock = c.block();
        if (modem) {
            hayes = std::make_unique<sim::HayesModem>(loop, bank.line(1), 9600);
            hayes->setRemote(&module);
            window.get<ui::ComboBox>("fcbConType").userChoose(1);
            window.get<ui::Edit>("feConNum").userEdit("0221234567");
        } else {
            module.attachLine(bank.line(1), c.baud);
        }
        // Parenting the boxes to the view makes them open as children of the drawn window.
        boxes.setParent(&view);
        view.showCentered();
    }
    // Connected needs both the connect button showing "&Rozłącz" and the write button enabled.
    bool connected() {
        return window.get<ui::Button>("fbPolacz").caption() == "&Rozłącz" &&
               window.get<ui::Button>("fbZapis").enabled();
    }
    // Busy is taken as the read button being disabled.
    bool busy() { return !window.get<ui::Button>("fbOdczyt").enabled(); }
    // A real mouse click on the drawn widget, so it goes through Qt as a person's click would.
    void click(const char* button) {
        QTest::mouseClick(view.widgetOf(button), Qt::LeftButton);
    }

    VirtualEventLoop loop;
    sim::SimPortBank bank;
    configurator::test::VirtualClock clock;
    sim::ModuleSim module;
    std::unique_ptr<sim::HayesModem> hayes;
    testing::PersonsBoxes boxes;
    configurator::TMainForm window;
    FormView view;
};

class StrayKeyInConfigurator : public ::testing::TestWithParam<ConfiguratorCase> {};

TEST_P(StrayKeyInConfigurator, NeitherInterruptsNorStartsWork) {
    const ConfiguratorCase& c = GetParam();
    ShownConfigurator w(c.program, c.busy == Busy::Dial);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.view, qor::test::kPatienceMs));
    // Read and Write need an open link first; for Connect and Dial the click on fbPolacz is itself
    // the work under test.
    if (c.busy == Busy::Read || c.busy == Busy::Write) {
        w.click("fbPolacz");
        ASSERT_TRUE(w.loop.runUntil([&] { return w.connected(); }, 60000));
    }
    if (c.busy == Busy::Write) {  // the block written is the one read
        w.click("fbOdczyt");
        ASSERT_TRUE(w.loop.runUntil([&] { return w.connected() && !w.boxes.shown.empty(); }, 60000));
        ASSERT_EQ(w.boxes.shown, std::vector<std::string>{"Zakończony odczyt konfiguracji"});
        ASSERT_TRUE(backToWindow(w.view));
        // Some golden blocks hold meter numbers the sm windows refuse to write.
        for (ui::Control* control : w.window.form().controls())
            if (auto* number = dynamic_cast<ui::Edit*>(control); number && number->name().rfind("feNumLicz", 0) == 0)
                number->setText("12345");
    }
    // Connect and Dial both press fbPolacz; they end with no box, so endBox stays empty and the
    // final check expects no box at all.
    const char* button = c.busy == Busy::Read ? "fbOdczyt" : c.busy == Busy::Write ? "fbZapis" : "fbPolacz";
    const std::string endBox = c.busy == Busy::Read    ? "Zakończony odczyt konfiguracji"
                               : c.busy == Busy::Write ? "Zakończony zapis konfiguracji"
                                                       : "";
    // Taken before the click, so the read case can require exactly one more READC and the write
    // case exactly one more stored block.
    const int reads = w.module.commandCount("READC");
    const int saves = w.module.savedBlocks;
    // Only boxes raised by this operation are compared at the end.
    w.boxes.shown.clear();

    w.click(button);
    // Asserting busy right after the click makes sure the stray keys fall inside the work; on
    // failure the last box shown tells why it never started.
    ASSERT_TRUE(w.busy()) << (w.boxes.shown.empty() ? "" : w.boxes.shown.back());
    strayKey(w.view, c.key);  // at the start
    // Middle presses at 200 and 1700 ms of virtual time, each only while still busy, since a press
    // after the end is tested separately.
    for (int ms : {200, 1500}) {
        w.loop.advanceBy(ms);
        if (w.busy()) strayKey(w.view, c.key);  // in the middle
    }
    // Virtual time runs until connected and, for Read and Write, until the end's box appeared,
    // giving up after 60000 ms.
    ASSERT_TRUE(w.loop.runUntil([&] { return w.connected() && (endBox.empty() || w.boxes.count(endBox) > 0); }, 60000))
        << "shown: " << (w.boxes.shown.empty() ? "" : w.boxes.shown.back());
    ASSERT_TRUE(backToWindow(w.view));
    // The connected link keeps polling; work would be a block read or written, or a busy window.
    const int readsAtEnd = w.module.commandCount("READC");
    const int savesAtEnd = w.module.commandCount("SAVEC");
    strayKey(w.view, c.key);  // just after the end's box closed
    // Checked at once and again through the counts after 5000 ms of virtual time.
    EXPECT_FALSE(w.busy()) << "work started after the end";
    w.loop.advanceBy(5000);

    // Exactly the end's box for Read and Write, none for Connect and Dial; a second box would mean
    // the key repeated or started an operation.
    EXPECT_EQ(w.boxes.shown, endBox.empty() ? std::vector<std::string>{} : std::vector<std::string>{endBox});
    EXPECT_TRUE(w.connected());
    EXPECT_EQ(w.module.commandCount("READC"), readsAtEnd);
    EXPECT_EQ(w.module.commandCount("SAVEC"), savesAtEnd);
    if (c.busy == Busy::Read) {
        // One read for all the presses: a stray key during the read neither restarted nor repeated
        // it.
        EXPECT_EQ(w.module.commandCount("READC"), reads + 1);
    }
    if (c.busy == Busy::Write) {
        EXPECT_EQ(w.module.savedBlocks, saves + 1);
    }
}

std::vector<ConfiguratorCase> configuratorCases() {
    std::vector<ConfiguratorCase> out;
    for (const ProgramCase& p : configurator::test::SixPrograms())
        for (Busy busy : {Busy::Connect, Busy::Dial, Busy::Read, Busy::Write})
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) out.push_back({p, busy, key});
    return out;
}

// The final return is reached only for a value outside the enum.
const char* busyName(Busy b) {
    switch (b) {
        case Busy::Connect: return "Connect";
        case Busy::Dial: return "Dial";
        case Busy::Read: return "Read";
        case Busy::Write: return "Write";
    }
    return "";
}

// Names join program, mode and key, such as the program name followed by "_Read_Return".
INSTANTIATE_TEST_SUITE_P(SixConfigurators, StrayKeyInConfigurator, ::testing::ValuesIn(configuratorCases()),
                         [](const auto& info) {
                             return std::string(info.param.program.name) + "_" + busyName(info.param.busy) +
                                    "_" + keyName(info.param.key);
                         });

// --- monitor ---------------------------------------------------------------------------------

enum class MonitorBusy { Read, Write, IniLoad, IniSave };

struct MonitorCase {
    monitor::BuildId build;
    MonitorBusy busy;
    Qt::Key key;
};

// As for configurators, the build name identifies a failing parameter; mode and key are in the
// test name.
void PrintTo(const MonitorCase& c, std::ostream* os) { *os << monitor::buildName(c.build); }

// The temporary folder is declared first, so it is built before and destroyed after the module and
// window that use it.
struct ShownMonitor {
    explicit ShownMonitor(monitor::BuildId id)
        : bank(loop), module(monitor::moduleFor(loop, bank.line(1).device(), monitor::monitorBuild(id))),
          window(loop, id, boxes, bank.makeBackend(), bank.makeBackend()), view(window.form()) {
        boxes.setParent(&view);
        view.showCentered();
    }
    // Monitor work is judged by whether its link is running, not by its buttons.
    bool running() { return window.link().running(); }

    const qor::test::TempFolder folder{qor::test::TempFolder::Enter::Yes};
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    std::unique_ptr<sim::MonitorModule> module;
    testing::PersonsBoxes boxes;
    monitor::MonitorWindow window;
    FormView view;
};

class StrayKeyInMonitor : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(StrayKeyInMonitor, NeitherInterruptsNorStartsWork) {
    const MonitorCase& c = GetParam();
    ShownMonitor w(c.build);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.view, qor::test::kPatienceMs));
    // The file dialog is answered with this path inside the temporary folder for both INI saving
    // and loading.
    const std::string ini = (w.folder.path / "stray.ini").string();
    w.boxes.nextFile = ini;
    // Loading needs an existing file, so F1 saves one first and its existence is asserted.
    if (c.busy == MonitorBusy::IniLoad) {  // a file to load
        QTest::keyClick(&w.view, Qt::Key_F1);
        ASSERT_TRUE(backToWindow(w.view));
        ASSERT_TRUE(std::filesystem::exists(ini));
    }
    const std::string endBox = c.busy == MonitorBusy::Read    ? "Zakończony odczyt konfiguracji"
                               : c.busy == MonitorBusy::Write ? "Zakończony zapis konfiguracji"
                                                              : "";
    w.boxes.shown.clear();

    switch (c.busy) {
        case MonitorBusy::Read: QTest::mouseClick(w.view.widgetOf("OdczytDsFancyButton"), Qt::LeftButton); break;
        case MonitorBusy::Write: QTest::mouseClick(w.view.widgetOf("ZapisDsFancyButton"), Qt::LeftButton); break;
        case MonitorBusy::IniLoad: QTest::keyClick(&w.view, Qt::Key_F2); break;  // the dialog: typed, Return
        case MonitorBusy::IniSave: QTest::keyClick(&w.view, Qt::Key_F1); break;
    }
    // Only Read and Write run on the link; INI load and save end with their dialog, so they get no
    // presses at the start or in the middle.
    const bool operation = c.busy == MonitorBusy::Read || c.busy == MonitorBusy::Write;
    if (operation) {
        ASSERT_TRUE(w.running());
        strayKey(w.view, c.key);  // at the start
        // One middle press at 300 ms, only if the link still runs.
        w.loop.advanceBy(300);
        if (w.running()) strayKey(w.view, c.key);  // in the middle
        ASSERT_TRUE(w.loop.runUntil([&] { return !w.running() && w.boxes.count(endBox) > 0; }, 60000));
    }
    ASSERT_TRUE(backToWindow(w.view));
    // Commands so far; any later command to the module means the stray key started work.
    const std::size_t commands = w.module->commands().size();
    strayKey(w.view, c.key);  // just after the end's box or the file dialog closed
    EXPECT_FALSE(w.running()) << "work started after the end";
    w.loop.advanceBy(5000);

    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.module->commands().size(), commands) << "work started after the end";
    EXPECT_EQ(w.boxes.shown, endBox.empty() ? std::vector<std::string>{} : std::vector<std::string>{endBox});
    if (operation) {
        // A nonzero count proves the read or write really talked to the module.
        EXPECT_GT(commands, 0u);
    }
}

std::vector<MonitorCase> monitorCases() {
    std::vector<MonitorCase> out;
    for (monitor::BuildId id : monitor::monitorBuildIds()) {
        // Builds without INI files skip the IniLoad and IniSave modes.
        const bool files = monitor::monitorBuild(id).iniFiles;
        for (MonitorBusy busy : {MonitorBusy::Read, MonitorBusy::Write, MonitorBusy::IniLoad, MonitorBusy::IniSave}) {
            if (!files && (busy == MonitorBusy::IniLoad || busy == MonitorBusy::IniSave)) continue;
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) out.push_back({id, busy, key});
        }
    }
    return out;
}

const char* monitorBusyName(MonitorBusy b) {
    switch (b) {
        case MonitorBusy::Read: return "Read";
        case MonitorBusy::Write: return "Write";
        case MonitorBusy::IniLoad: return "IniLoad";
        case MonitorBusy::IniSave: return "IniSave";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(FiveMonitors, StrayKeyInMonitor, ::testing::ValuesIn(monitorCases()),
                         [](const auto& info) {
                             // Test names come from buildTestName rather than buildName, joined
                             // with the mode and key.
                             return monitor::buildTestName(info.param.build) + "_" + monitorBusyName(info.param.busy) +
                                    "_" + keyName(info.param.key);
                         });

}  // namespace
}  // namespace qor::qt
