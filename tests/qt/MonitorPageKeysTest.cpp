// Ctrl+Tab and Ctrl+Shift+Tab turn the monitor's pages from wherever the person is on them: a
// table, an open cell editor, a tick, a memo, the tabs; the meter pages first when the person is
// in them. Each turn is the person's move to the tabs: an open editor commits as leaving it does
// and the exit rule of the control left runs once. The real window on the Qt front end, on
// virtual time, against the simulated module.

#include "monitor/MonitorWindow.h"
#include "tests/qtio/LoopRun.h"
#include "qt/FormView.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/monitor/WindowRig.h"
#include "ui/PropertyGrid.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using monitor::BuildId;
using Strings = std::vector<std::string>;

struct ShownMonitor {
    explicit ShownMonitor(BuildId id) : rig(id), view(rig.form()) {
        view.showCentered();
        for (ui::Control* c : rig.form().controls()) {
            c->onExit = [this, c] { log.push_back("exit " + c->name()); };
            c->onEnter = [this, c] { log.push_back("enter " + c->name()); };
        }
    }
    // The caption of each page control's page, the outer first, as the window shows it; a page
    // control whose widget shows another page than the form holds says so.
    std::string pages() {
        std::string out;
        for (ui::Control* c : rig.form().controls()) {
            auto* pc = dynamic_cast<ui::PageControl*>(c);
            if (!pc) continue;
            auto* tabs = qobject_cast<QTabWidget*>(view.widgetOf(*pc));
            const std::string caption = pc->activePage() ? pc->activePage()->caption() : "none";
            out += (out.empty() ? "" : ", ") + caption;
            if (tabs->tabText(tabs->currentIndex()).toStdString() != caption)
                out += " (shown: " + tabs->tabText(tabs->currentIndex()).toStdString() + ")";
        }
        return out;
    }
    QTabBar* tabBarOf(const char* pageControl) {
        return qobject_cast<QTabWidget*>(view.widgetOf(pageControl))->tabBar();
    }
    QTableWidget* table(monitor::Grid g) {
        return qobject_cast<QTableWidget*>(view.widgetOf(rig.grid(g)));
    }
    // The person presses a key where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void clickCell(QTableWidget* t, int row) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
    }
    // The person double-clicks a value; answers the open editor, which then holds the focus.
    QWidget* openCell(QTableWidget* t, int row) {
        clickCell(t, row);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
        QWidget* focused = QApplication::focusWidget();
        return focused && t->viewport()->isAncestorOf(focused) ? focused : nullptr;
    }
    static bool editorOpen(QTableWidget* t) {
        const auto children = t->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return std::any_of(children.begin(), children.end(), [](QWidget* w) { return w->isVisible(); });
    }

    monitor::WindowRig rig;
    FormView view;
    Strings log;  // the exit and enter rules, as they run
};

int rowLabelled(const ui::PropertyGrid& grid, const std::string& label) {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (grid.row(r).label == label) return r;
    return -1;
}

// 2.07 after a read: from the dial-up number's cell the keys turn the outer pages, past the
// hidden test page; from an open "Numer" editor of meter 1 the typed number is committed and the
// meter pages turn.
TEST(MonitorPageKeys, FromATableAndAnOpenEditorTheKeysTurnThePages) {
    ShownMonitor m(BuildId::V207);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
    QTest::mouseClick(m.view.widgetOf("OdczytDsFancyButton"), Qt::LeftButton);
    ASSERT_TRUE(m.rig.runToIdle());
    ASSERT_EQ(m.rig.boxes(ui::DialogKind::Information), Strings{"Zakończony odczyt konfiguracji"});

    QTableWidget* controller = m.table(monitor::Grid::Sterownik);
    const int dialUp = rowLabelled(m.rig.grid(monitor::Grid::Sterownik), " Numer dostępowy sieci Internet");
    ASSERT_GE(dialUp, 0);
    m.clickCell(controller, dialUp);
    ASSERT_TRUE(controller->hasFocus());
    ASSERT_EQ(m.pages(), "Parametry sterownika, Licznik 1");
    m.log.clear();
    m.press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m.pages(), "Parametry odczytów, Licznik 1");
    EXPECT_EQ(m.log, (Strings{"exit SterownikPropertyGrid", "enter PageControl1"}));
    EXPECT_TRUE(m.tabBarOf("PageControl1")->hasFocus());
    m.press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m.pages(), "Parametry serwera, Licznik 1");
    m.press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m.pages(), "Parametry sterownika, Licznik 1");
    m.press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m.pages(), "Parametry serwera, Licznik 1");
    EXPECT_EQ(m.log.size(), 2u);

    QTabBar* outer = m.tabBarOf("PageControl1");
    QTest::mouseClick(outer, Qt::LeftButton, {}, outer->tabRect(1).center());
    ASSERT_EQ(m.pages(), "Parametry odczytów, Licznik 1");
    QTableWidget* meter = m.table(monitor::Grid::Licznik1);
    const int number = rowLabelled(m.rig.grid(monitor::Grid::Licznik1), " Numer");
    ASSERT_GE(number, 0);
    ASSERT_NE(m.openCell(meter, number), nullptr) << "no editor opened";
    QTest::keyClicks(QApplication::focusWidget(), "777");
    ui::PropertyGrid& meterGrid = m.rig.grid(monitor::Grid::Licznik1);
    meterGrid.onEdited = [&m, edited = meterGrid.onEdited, &meterGrid](int row) {
        m.log.push_back("edit " + meterGrid.value(row));
        edited(row);
    };
    m.log.clear();
    m.press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(meterGrid.value(number), "777");
    EXPECT_EQ(meter->item(number, 1)->text().toStdString(), "777");
    EXPECT_FALSE(ShownMonitor::editorOpen(meter));
    EXPECT_EQ(m.pages(), "Parametry odczytów, Licznik 2");
    EXPECT_TRUE(m.tabBarOf("LicznikiPageControl")->hasFocus());
    EXPECT_EQ(m.log, (Strings{"edit 777", "exit Licznik1PropertyGrid", "enter LicznikiPageControl"}));
    m.press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m.pages(), "Parametry odczytów, Licznik 1");
    EXPECT_EQ(m.log.size(), 3u);
}

// The tabs of each build's page controls, in order, as a person reads them.
struct BuildPages {
    BuildId build;
    Strings outer;   // PageControl1
    Strings meters;  // LicznikiPageControl; none in the builds with the older readings table
    friend void PrintTo(const BuildPages& b, std::ostream* os) { *os << monitor::buildName(b.build); }
};

const Strings kOuter{"Parametry sterownika", "Parametry odczytów", "Parametry serwera"};
const Strings kOuterWithTest{"Parametry sterownika", "Parametry odczytów", "Parametry serwera", "Test Qor-m"};
const Strings kMeters{"Licznik 1", "Licznik 2", "Licznik 3", "Licznik 4"};

class EveryControlOfEveryPage : public ::testing::TestWithParam<BuildPages> {};

// The innermost page control around a control, itself included.
ui::PageControl* pagesAround(ui::Control* c) {
    for (; c; c = c->parent())
        if (auto* pc = dynamic_cast<ui::PageControl*>(c)) return pc;
    return nullptr;
}

// From every control a person can be in on every page, a table's open editor of each kind too,
// Ctrl+Tab shows the next page of the page control around it and Ctrl+Shift+Tab the one before:
// the focus is then on those tabs, and the control left ran its exit rule once.
TEST_P(EveryControlOfEveryPage, TheKeysTurnThePageAroundIt) {
    const BuildPages& b = GetParam();
    ShownMonitor m(b.build);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m.view, qor::test::kPatienceMs));
    ui::Form& form = m.rig.form();

    struct Place {
        std::string name;        // for the failure
        ui::Control* control;    // what the person is in
        int editedRow = -1;      // a table's row whose editor is open
    };
    std::vector<Place> places;
    for (ui::Control* c : form.controls()) {
        if (!c->canFocus() || !pagesAround(c)) continue;
        places.push_back({c->name(), c});
        if (auto* grid = dynamic_cast<ui::PropertyGrid*>(c)) {
            // The first editable row of each editor kind: a line, a masked line, a list, a spin.
            std::vector<std::string> kinds;
            for (int r = 0; r < grid->rowCount(); ++r) {
                const ui::PropertyRow& row = grid->row(r);
                if (row.readOnly || !row.enabled || row.label.empty()) continue;
                const std::string kind = std::to_string(static_cast<int>(row.editMode)) + (row.editMask.empty() ? "" : "m");
                if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
                kinds.push_back(kind);
                places.push_back({c->name() + " editing \"" + row.label + "\"", c, r});
            }
        }
    }

    int turned = 0;
    std::vector<std::string> faults;
    for (const Place& p : places) {
        ui::PageControl* around = pagesAround(p.control);
        const Strings& ring = around->name() == "PageControl1" ? b.outer : b.meters;
        ASSERT_FALSE(ring.empty()) << p.name << " lies in " << around->name();
        for (const bool back : {false, true}) {
            const std::string what = p.name + (back ? ", Ctrl+Shift+Tab" : ", Ctrl+Tab");
            monitor::showPageOf(*p.control);
            QWidget* w = m.view.widgetOf(*p.control);
            if (!p.control->isLive()) continue;  // on the test page, which most builds hide
            if (auto* tabs = qobject_cast<QTabWidget*>(w)) w = tabs->tabBar();
            if (p.editedRow >= 0) {
                if (!m.openCell(qobject_cast<QTableWidget*>(w), p.editedRow)) {
                    faults.push_back(what + ": no editor opened");
                    continue;
                }
            } else {
                (w->focusProxy() ? w->focusProxy() : w)->setFocus(Qt::TabFocusReason);
            }
            if (form.activeControl() != p.control) {
                faults.push_back(what + ": the person is not in it");
                continue;
            }
            const std::string from = m.pages();
            const auto at = std::find(ring.begin(), ring.end(), around->activePage()->caption());
            ASSERT_NE(at, ring.end()) << what << ": " << from;
            const std::size_t i = static_cast<std::size_t>(at - ring.begin());
            const std::string to = ring[(i + (back ? ring.size() - 1 : 1)) % ring.size()];
            std::string expected = from;
            expected.replace(expected.find(*at), at->size(), to);

            m.log.clear();
            m.press(Qt::Key_Tab, Qt::ControlModifier | (back ? Qt::ShiftModifier : Qt::NoModifier));
            const Strings ran = p.control == around ? Strings{}
                                                    : Strings{"exit " + p.control->name(), "enter " + around->name()};
            if (m.pages() != expected) faults.push_back(what + ": " + from + " -> " + m.pages());
            else ++turned;
            if (!qobject_cast<QTabWidget*>(m.view.widgetOf(*around))->tabBar()->hasFocus())
                faults.push_back(what + ": the focus is not on the tabs of " + around->name());
            if (m.log != ran) {
                std::string all;
                for (const std::string& s : m.log) all += " [" + s + "]";
                faults.push_back(what + ": the rules ran" + all);
            }
            if (p.editedRow >= 0 && ShownMonitor::editorOpen(qobject_cast<QTableWidget*>(m.view.widgetOf(*p.control))))
                faults.push_back(what + ": the editor stays open");
        }
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
    EXPECT_GE(turned, 12);
}

const BuildPages kBuildPages[] = {{BuildId::V207, kOuter, kMeters},
                                  {BuildId::V205b, kOuter, kMeters},
                                  {BuildId::V204, kOuter, {}},
                                  {BuildId::V103, kOuterWithTest, {}},
                                  {BuildId::V102, kOuter, {}}};

INSTANTIATE_TEST_SUITE_P(Builds, EveryControlOfEveryPage, ::testing::ValuesIn(kBuildPages),
                         [](const auto& info) { return monitor::buildTestName(info.param.build); });

TEST(MonitorPageKeys, TheTableOfPagesListsEveryBuild) {
    for (BuildId id : monitor::monitorBuildIds())
        EXPECT_TRUE(std::any_of(std::begin(kBuildPages), std::end(kBuildPages),
                                [id](const BuildPages& b) { return b.build == id; }))
            << monitor::buildName(id);
}

}  // namespace
}  // namespace qor::qt
