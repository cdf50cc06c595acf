// Leaving a control runs its exit rule for the control the person really leaves, however the
// focus got there: moved by a busy mode, by a message box closing, by a key the form routes.
// The real Qor-m windows on the Qt front end with real message boxes, which a person closes with
// Enter, the real serial backend and qor_simserve on a pseudo-terminal, in real time.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtDialogs.h"
#include "qt/QtEventLoop.h"
#include "tests/e2e/E2ERig.h"
#include "tests/qt/PersonsBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qor {
namespace {

using e2e::SimServe;
using e2e::waitFor;

using PersonsBoxes = qt::testing::PersonsBoxes;

struct QorMWindow {
    explicit QorMWindow(settings::ProgramId program)
        : window(configurator::Traits(program), loop, std::make_unique<qt::QSerialPortBackend>(),
                 boxes, clock),
          view(window.form()) {
        boxes.setParent(&view);
        view.showCentered();
    }
    template <class W = QWidget>
    W* widget(const char* name) {
        return qobject_cast<W*>(view.widgetOf(name));
    }
    // The person presses a chord where the focus is now.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
        QTest::keyClick(target, key, modifiers);
    }
    // The control whose widget holds the keyboard focus, and the one the form takes for it.
    std::string focusedName() {
        for (ui::Control* c : window.form().controls()) {
            QWidget* w = view.widgetOf(*c);
            if (w && QApplication::focusWidget() &&
                (w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget())) &&
                c->canFocus())
                return c->name();
        }
        return "none";
    }
    std::string activeName() {
        return window.form().activeControl() ? window.form().activeControl()->name() : "none";
    }
    bool connected() { return widget<QPushButton>("fbPolacz")->text() == QString::fromUtf8("&Rozłącz"); }
    // Alt+O, and the box that ends the read closed with Enter.
    bool read() {
        const std::size_t before = boxes.count("Zakończony odczyt konfiguracji");
        press(Qt::Key_O, Qt::AltModifier);
        return waitFor([&] {
            return boxes.count("Zakończony odczyt konfiguracji") > before && !QApplication::activeModalWidget() &&
                   widget<QPushButton>("fbOdczyt")->isEnabled();
        }) && backToWindow();
    }
    // The window is active again once a box closed (a window manager's work; the offscreen
    // platform leaves it to the program).
    bool backToWindow() {
        if (QTest::qWaitForWindowActive(&view, 300)) return true;
        view.activateWindow();
        return QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs);
    }
    // The person shows the page that holds the field and clicks into it.
    QWidget* clickInto(const char* name) {
        QWidget* field = view.widgetOf(name);
        auto& tabs = window.get<ui::TabControl>("ftcParametry");
        for (int tab = 0; !field->isVisible() && tab < static_cast<int>(tabs.tabs().size()); ++tab)
            tabs.userSelectTab(tab);
        QWidget* target = field->focusProxy() ? field->focusProxy() : field;
        if (auto* line = field->findChild<QLineEdit*>()) target = line;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        return target;
    }

    qt::QtEventLoop loop;
    PersonsBoxes boxes;
    e2e::FixedClock clock;
    configurator::TMainForm window;
    qt::FormView view;
};

class ClockExitAfterRead : public ::testing::TestWithParam<settings::ProgramId> {};

// Connect, read, tick "odczyt / zapis zegara", read again, then a wrong date typed into the
// clock field and Tab: the clock check runs and empties the field.
TEST_P(ClockExitAfterRead, TabOutOfAWrongDateShowsTheBoxAndEmptiesTheField) {
    const bool b0210 = GetParam() == settings::ProgramId::QorM0210;
    const std::string link = "/tmp/qor-e2e-focus-" + std::to_string(::getpid());
    SimServe sim(b0210 ? "Qor_m_kon_0210" : "Qor_m_kon_0212", 9600, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    QorMWindow w(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.view, qor::test::kPatienceMs));

    w.press(Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return w.connected() && w.widget<QPushButton>("fbOdczyt")->isEnabled(); }));
    ASSERT_TRUE(w.read());
    auto* tick = w.widget<QCheckBox>("fcbUstawZegar");
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2));
    ASSERT_TRUE(w.window.get<ui::CheckBox>("fcbUstawZegar").checked());
    ASSERT_TRUE(w.read());

    // The reads' busy mode and their boxes moved the focus; the form knows where it is.
    EXPECT_EQ(w.activeName(), w.focusedName());

    QWidget* clock = w.clickInto("fmeZegar");
    ASSERT_TRUE(clock->hasFocus());
    EXPECT_EQ(w.activeName(), "fmeZegar");
    QTest::keyClick(clock, Qt::Key_Home);
    QTest::keyClicks(clock, "241301120000");
    ASSERT_EQ(w.window.get<ui::MaskEdit>("fmeZegar").text(), "24-13-01 12:00:00");
    QTest::keyClick(clock, Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(w.boxes.count("Błędny format daty, czasu \"24-13-01 12:00:00\""), 1u);
    EXPECT_EQ(w.window.get<ui::MaskEdit>("fmeZegar").text(), "  -  -     :  :  ");
    ::unsetenv("QOR_COM1");
}

INSTANTIATE_TEST_SUITE_P(QorMBuilds, ClockExitAfterRead,
                         ::testing::Values(settings::ProgramId::QorM0210, settings::ProgramId::QorM0212),
                         [](const auto& info) {
                             return info.param == settings::ProgramId::QorM0210 ? "QorM0210" : "QorM0212";
                         });

}  // namespace
}  // namespace qor
