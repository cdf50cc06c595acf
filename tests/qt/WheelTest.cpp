// The mouse wheel acts only on the control that holds the focus: over any other list, spin edit or
// tab strip it changes nothing and runs no rule. The pages change by a click on a tab or by a key,
// as a person's move that runs the exit rule of the field left. The real windows on the Qt front
// end, on virtual time, connected to simulated modules.

#include "monitor/MonitorWindow.h"
#include "tests/qtio/LoopRun.h"
#include "qt/FormView.h"
#include "tests/TempFolder.h"
#include "tests/configurator/ModuleRig.h"
#include "tests/qt/GalleryForm.h"
#include "tests/qt/TurnWheel.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/settings/Sm34GoldenBlocks.h"
#include "tests/settings/SmGoldenBlocks.h"
#include "ui/PropertyGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using configurator::test::ModuleRig;
using configurator::test::SmModule;
using settings::ProgramId;
namespace golden = settings::test;

using qor::testing::turnWheel;

// Each handler of the form's controls notes its control's name, then runs.
void logHandlers(ui::Form& form, std::vector<std::string>& log) {
    auto wrap = [&log](auto& handler, std::string what) {
        handler = [old = handler, &log, what](auto... args) {
            log.push_back(what);
            if (old) old(args...);
        };
    };
    for (ui::Control* c : form.controls()) {
        wrap(c->onEnter, "enter " + c->name());
        wrap(c->onExit, "exit " + c->name());
        if (auto* x = dynamic_cast<ui::ComboBox*>(c)) wrap(x->onChange, "change " + c->name());
        if (auto* x = dynamic_cast<ui::SpinEdit*>(c)) wrap(x->onChange, "change " + c->name());
        if (auto* x = dynamic_cast<ui::Edit*>(c)) wrap(x->onChange, "change " + c->name());
        if (auto* x = dynamic_cast<ui::CheckBox*>(c)) wrap(x->onClick, "click " + c->name());
        if (auto* x = dynamic_cast<ui::TabControl*>(c)) wrap(x->onChange, "change " + c->name());
        if (auto* x = dynamic_cast<ui::PageControl*>(c)) wrap(x->onChange, "change " + c->name());
        if (auto* x = dynamic_cast<ui::PropertyGrid*>(c)) {
            wrap(x->onEdited, "edit " + c->name());
            wrap(x->onCheckBoxClick, "tick " + c->name());
        }
    }
}

QTabBar* tabBarOf(QWidget* w) {
    if (auto* pages = qobject_cast<QTabWidget*>(w)) return pages->tabBar();
    return w->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// What every control holds, and what its widget shows.
std::vector<std::string> shown(ui::Form& form, const FormView& view) {
    std::vector<std::string> out;
    for (ui::Control* c : form.controls()) {
        QWidget* w = view.widgetOf(*c);
        std::string line = c->name() + (c->enabled() ? " on " : " off ");
        if (auto* e = dynamic_cast<ui::Edit*>(c)) {
            line += e->text() + " | " + qobject_cast<QLineEdit*>(w)->text().toStdString();
        } else if (auto* b = dynamic_cast<ui::ComboBox*>(c)) {
            auto* box = qobject_cast<QComboBox*>(w);
            line += std::to_string(b->itemIndex()) + " " + b->text() + " | " +
                    std::to_string(box->currentIndex()) + " " + box->currentText().toStdString();
        } else if (auto* x = dynamic_cast<ui::CheckBox*>(c)) {
            line += x->checked() ? "ticked" : "unticked";
        } else if (auto* s = dynamic_cast<ui::SpinEdit*>(c)) {
            line += s->text() + " | " + qobject_cast<QSpinBox*>(w)->text().toStdString();
        } else if (auto* t = dynamic_cast<ui::TabControl*>(c)) {
            line += std::to_string(t->tabIndex()) + " | " + std::to_string(tabBarOf(w)->currentIndex());
        } else if (auto* p = dynamic_cast<ui::PageControl*>(c)) {
            line += std::to_string(p->activePageIndex()) + " | " +
                    std::to_string(qobject_cast<QTabWidget*>(w)->currentIndex());
        } else if (auto* g = dynamic_cast<ui::PropertyGrid*>(c)) {
            for (int r = 0; r < g->rowCount(); ++r)
                line += g->value(r) + (g->checked(r) ? "+" : "-") + ";";
        }
        out.push_back(line);
    }
    return out;
}

// The lists, spin edits and tab strips the mouse reaches now, by their controls' names.
std::vector<std::pair<std::string, QWidget*>> wheelTargets(ui::Form& form, const FormView& view) {
    std::vector<std::pair<std::string, QWidget*>> out;
    for (ui::Control* c : form.controls()) {
        QWidget* w = view.widgetOf(*c);
        if (dynamic_cast<ui::TabControl*>(c) || dynamic_cast<ui::PageControl*>(c)) w = tabBarOf(w);
        else if (!dynamic_cast<ui::ComboBox*>(c) && !dynamic_cast<ui::SpinEdit*>(c)) continue;
        if (w->isVisible() && w->isEnabled()) out.emplace_back(c->name(), w);
    }
    return out;
}

// Every page a person can open: each tab of a tab strip, each shown page of a page control with
// the pages that hold it.
std::vector<std::pair<std::string, std::function<void()>>> everyPage(ui::Form& form) {
    std::vector<std::pair<std::string, std::function<void()>>> out;
    auto showPage = [](ui::TabSheet& page) {
        for (ui::Control* p = &page; p; p = p->parent())
            if (auto* sheet = dynamic_cast<ui::TabSheet*>(p)) {
                auto pages = sheet->pageControl()->pages();
                for (int i = 0; i < static_cast<int>(pages.size()); ++i)
                    if (pages[i] == sheet) sheet->pageControl()->userSelectPage(i);
            }
    };
    for (ui::Control* c : form.controls()) {
        if (auto* tabs = dynamic_cast<ui::TabControl*>(c))
            for (int i = 0; i < static_cast<int>(tabs->tabs().size()); ++i)
                out.emplace_back(tabs->tabs()[i], [tabs, i] { tabs->userSelectTab(i); });
        if (auto* sheet = dynamic_cast<ui::TabSheet*>(c); sheet && sheet->tabVisible())
            out.emplace_back(sheet->caption(), [sheet, showPage] { showPage(*sheet); });
    }
    return out;
}

// A window of one family shown on the Qt front end, with a read done where it has a module.
struct Shown {
    virtual ~Shown() = default;
    virtual ui::Form& form() = 0;
    void show() {
        view = std::make_unique<FormView>(form());
        view->showCentered();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get(), qor::test::kPatienceMs));
    }
    template <class W = QWidget>
    W* widget(const std::string& name) {
        return qobject_cast<W*>(view->widgetOf(name));
    }
    std::unique_ptr<FormView> view;
};

struct ShownConfigurator : Shown {
    ShownConfigurator(ProgramId program, sim::ModuleProfile module, int baud, std::vector<std::uint8_t> block)
        : rig(program, std::move(module), baud, std::move(block)) {
        show();
        rig.run([&] { return rig.get<ui::Button>("fbOdczyt").userClick(); });
        EXPECT_EQ(rig.dialogs.calls().back().text, "Zakończony odczyt konfiguracji");
        rig.dialogs.clearCalls();
    }
    ~ShownConfigurator() override { view.reset(); }  // before the window it draws
    ui::Form& form() override { return rig.w().form(); }
    ModuleRig rig;
};

struct ShownMonitor : Shown {
    ShownMonitor()
        : folder(qor::test::TempFolder::Enter::Yes), bank(loop),
          window(loop, monitor::BuildId::V207, dialogs, bank.makeBackend(), bank.makeBackend()) {
        show();
    }
    ~ShownMonitor() override { view.reset(); }
    ui::Form& form() override { return window.form(); }
    qor::test::TempFolder folder;  // default.ini lives in the working folder
    VirtualEventLoop loop;
    sim::SimPortBank bank;
    ui::ScriptedDialogs dialogs;
    monitor::MonitorWindow window;
};

struct Family {
    const char* name;
    std::function<std::unique_ptr<Shown>()> make;
    const char* list;  // a list that chooses under the wheel once it holds the focus
    friend void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }
};

class WheelOverControls : public ::testing::TestWithParam<Family> {};

// On every page a person can open: the focus on a button, a notch up then a notch down over each
// list, spin edit and tab strip changes no control and runs no handler.
TEST_P(WheelOverControls, OverAControlWithoutTheFocusChangesNothing) {
    std::unique_ptr<Shown> window = GetParam().make();
    ui::Form& form = window->form();
    std::vector<std::string> log;
    logHandlers(form, log);
    int reached = 0;
    std::vector<std::string> faults;  // what each turn changed or ran
    for (const auto& [page, open] : everyPage(form)) {
        open();
        ui::Button* holder = nullptr;
        for (ui::Control* c : form.controls())
            if (auto* b = dynamic_cast<ui::Button*>(c); b && b->isLive() && !holder) holder = b;
        ASSERT_NE(holder, nullptr);
        window->view->widgetOf(*holder)->setFocus(Qt::MouseFocusReason);  // the person clicked it
        ASSERT_EQ(form.activeControl(), holder);
        log.clear();
        std::vector<std::string> before = shown(form, *window->view);
        for (const auto& [name, w] : wheelTargets(form, *window->view)) {
            for (int notches : {1, -1, -1, 1}) {
                turnWheel(w, notches);
                const std::string turn = page + ", " + std::to_string(notches) + " over " + name + ": ";
                const std::vector<std::string> after = shown(form, *window->view);
                for (std::size_t i = 0; i < after.size(); ++i)
                    if (after[i] != before[i]) faults.push_back(turn + before[i] + " -> " + after[i]);
                for (const std::string& ran : log) faults.push_back(turn + ran);
                before = after;
                log.clear();
            }
            ++reached;
        }
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " changes:" << all;
    EXPECT_GE(reached, 8);
}

// Once the person is in the list, the wheel chooses in it as the person's choice: the list's rule
// runs and the widget shows what the list holds.
TEST_P(WheelOverControls, OverTheListThatHoldsTheFocusChooses) {
    std::unique_ptr<Shown> window = GetParam().make();
    ui::Form& form = window->form();
    auto& list = form.get<ui::ComboBox>(GetParam().list);
    auto* box = window->widget<QComboBox>(GetParam().list);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(form.activeControl(), &list);
    std::vector<std::string> log;
    logHandlers(form, log);
    const int from = list.itemIndex();
    const int notches = from + 1 < static_cast<int>(list.items().size()) ? -1 : 1;
    turnWheel(box, notches);
    EXPECT_EQ(list.itemIndex(), from - notches);
    EXPECT_EQ(box->currentIndex(), list.itemIndex());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), std::string("change ") + GetParam().list);
}

INSTANTIATE_TEST_SUITE_P(
    Families, WheelOverControls,
    ::testing::Values(
        Family{"QorM0212",
               [] {
                   return std::make_unique<ShownConfigurator>(ProgramId::QorM0212, sim::qorMProfile("02.12"),
                                                              9600, golden::GoldenM12Block());
               },
               "fcbWersja"},
        Family{"QorSm",
               [] {
                   return std::make_unique<ShownConfigurator>(ProgramId::QorSm, SmModule("QOR v.1.15", 648, 647),
                                                              19200, golden::GoldenSmCBlock(0x0115));
               },
               "fcbWersja"},
        Family{"Qor3Sm",
               [] {
                   return std::make_unique<ShownConfigurator>(ProgramId::Qor3Sm, SmModule("QOR v03.03", 655, 654),
                                                              19200, golden::GoldenSm3Block(0x0303));
               },
               "fcbWersja"},
        Family{"Qor4Sm",
               [] {
                   return std::make_unique<ShownConfigurator>(ProgramId::Qor4Sm, SmModule("QOR v04.02", 655, 654),
                                                              19200, golden::GoldenSm4BBlock(0x0402));
               },
               "fcbWersja"},
        Family{"Monitor207", [] { return std::make_unique<ShownMonitor>(); }, "BaudComboBox"}),
    [](const auto& info) { return std::string(info.param.name); });

// The gallery form: an open cell editor holds the focus, so the wheel still chooses in it; a turn
// over a list without the focus passes on to what holds it, and a scrolling parent scrolls.
TEST(WheelInTheGallery, AnOpenCellEditorChoosesAndAListWithoutTheFocusLetsItsParentScroll) {
    const std::unique_ptr<ui::Form> form = testing::makeGalleryForm();
    FormView view(*form);
    view.showCentered();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
    auto& grid = form->get<ui::PropertyGrid>("SterownikPropertyGrid");
    auto* table = qobject_cast<QTableWidget*>(view.widgetOf(grid));
    const QModelIndex speed = table->model()->index(4, 1);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(speed).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(speed).center());
    auto* editor = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    turnWheel(editor, 1);
    EXPECT_EQ(grid.value(4), "4800 bit/s");

    auto* area = new QScrollArea(&view);  // a scrolling parent of a list, beside the form's controls
    area->setGeometry(4, 4, 120, 60);
    auto* inner = new QWidget;
    inner->resize(100, 400);
    auto* list = new QComboBox(inner);
    list->addItems({"a", "b", "c"});
    list->setCurrentIndex(1);
    list->setGeometry(0, 10, 80, 22);
    list->setFocusPolicy(Qt::StrongFocus);  // as the view gives the form's lists
    area->setWidget(inner);
    area->show();
    view.widgetOf("feHasloDostepu")->setFocus();
    turnWheel(list, -1);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

// Qor-sm after a read of a 1.15 module: the wheel over the version list, which the person is not
// in, leaves the version read and the meter types read (whose rule would reset them all).
TEST(WheelOverTheVersionList, LeavesTheVersionAndTheMeterTypesAsRead) {
    ShownConfigurator w(ProgramId::QorSm, SmModule("QOR v.1.15", 648, 647), 19200,
                        golden::GoldenSmCBlock(0x0115));
    auto types = [&] {
        std::vector<std::string> out;
        for (int n = 1; n <= 4; ++n) out.push_back(w.rig.combo(w.rig.row("fcbTypLicz", n)).text());
        return out;
    };
    const std::vector<std::string> read = types();
    ASSERT_NE(read, std::vector<std::string>(4, "DOV"));
    // The person is in the first meter's number, on the readings page.
    auto& number = w.rig.shown<ui::Edit>(w.rig.row("feNumLicz", 1));
    w.view->widgetOf(number)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(w.form().activeControl(), &number);
    auto* versions = w.widget<QComboBox>("fcbWersja");
    for (int notches : {1, -1}) {
        turnWheel(versions, notches);
        EXPECT_EQ(w.rig.combo("fcbWersja").text(), "wersja v01.15");
        EXPECT_EQ(versions->currentText().toStdString(), "wersja v01.15");
        EXPECT_EQ(types(), read);
    }
    EXPECT_TRUE(w.rig.dialogs.calls().empty());
}

// Qor-m: a wrong date typed into the clock field, then a number past its range typed into the
// rings field. The wheel over the tabs leaves the page and the person in the field with what they
// typed; a click on another tab is the person's move out of the field: the clock check shows its
// box and empties the field, and the rings field shows the end of its range.
TEST(PageTabsOfAQorMWindow, AClickRunsTheExitRuleOfTheFieldAndTheWheelDoesNothing) {
    auto w = std::make_unique<ShownConfigurator>(ProgramId::QorM0212, sim::qorMProfile("02.12"), 9600,
                                                 golden::GoldenM12Block());
    auto& tabs = w->rig.get<ui::TabControl>("ftcParametry");
    QTabBar* bar = tabBarOf(w->widget("ftcParametry"));
    auto* tick = w->widget<QCheckBox>("fcbUstawZegar");
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2));
    ASSERT_TRUE(w->rig.box("fcbUstawZegar").checked());

    auto* clock = w->widget<QLineEdit>("fmeZegar");
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(4, clock->height() / 2));
    QTest::keyClick(clock, Qt::Key_Home);
    QTest::keyClicks(clock, "241301120000");
    ASSERT_EQ(w->rig.mask("fmeZegar").text(), "24-13-01 12:00:00");
    for (int notches : {-1, 1, -1}) turnWheel(bar, notches);
    EXPECT_EQ(tabs.tabIndex(), 0);
    EXPECT_TRUE(clock->hasFocus());
    EXPECT_EQ(w->rig.mask("fmeZegar").text(), "24-13-01 12:00:00");
    EXPECT_TRUE(w->rig.dialogs.calls().empty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs.tabIndex(), 2);
    ASSERT_EQ(w->rig.dialogs.calls().size(), 1u);
    EXPECT_EQ(w->rig.dialogs.calls()[0].text, "Błędny format daty, czasu \"24-13-01 12:00:00\"");
    EXPECT_EQ(w->rig.mask("fmeZegar").text(), "  -  -     :  :  ");

    auto& rings = w->rig.get<ui::SpinEdit>("fseiModemDzwonki");
    auto* ringsBox = w->widget<QSpinBox>("fseiModemDzwonki");
    for (const auto& [typed, shows] : {std::pair{"99", "9"}, std::pair{"0", "1"}}) {
        SCOPED_TRACE(typed);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QTest::mouseClick(ringsBox, Qt::LeftButton, {}, QPoint(6, ringsBox->height() / 2));
        QTest::keyClick(ringsBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ringsBox, typed);
        ASSERT_EQ(rings.text(), typed);
        for (int notches : {1, -1}) turnWheel(bar, notches);
        EXPECT_EQ(tabs.tabIndex(), 0);
        EXPECT_EQ(ringsBox->text().toStdString(), typed);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(tabs.tabIndex(), 1);
        EXPECT_EQ(rings.text(), shows);
        EXPECT_EQ(ringsBox->text().toStdString(), shows);
    }
    EXPECT_EQ(w->rig.dialogs.calls().size(), 1u);
}

}  // namespace
}  // namespace qor::qt
