#include "qt/FormView.h"
#include "tests/qtio/LoopRun.h"
#include "tests/qt/GalleryForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using testing::kPolish;

// Types a text key by key, Polish letters too (QTest's own typing knows ASCII only).
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) QTest::keyClick(w, ch.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                 Qt::NoModifier);
    }
}

// The gallery form shown on the offscreen platform; every handler logs its name.
class FormViewTest : public ::testing::Test {
protected:
    FormViewTest() : form(testing::makeGalleryForm()), view(*form) {
        for (ui::Control* c : form->controls()) {
            c->onEnter = [this, c] { log.push_back("enter " + c->name()); };
            c->onExit = [this, c] { log.push_back("exit " + c->name()); };
        }
        view.showCentered();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view, qor::test::kPatienceMs));
        log.clear();
    }
    template <class W>
    W* widget(const char* name) {
        auto* w = qobject_cast<W*>(view.widgetOf(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <class T>
    T& model(const char* name) {
        return form->get<T>(name);
    }
    // The control whose widget holds `w` (nullptr for none).
    ui::Control* controlOf(QWidget* w) {
        for (ui::Control* c : form->controls())
            if (QWidget* cw = view.widgetOf(*c); cw && w && c->canFocus() && (cw == w || cw->isAncestorOf(w)))
                return c;
        return nullptr;
    }
    std::unique_ptr<ui::Form> form;
    FormView view;
    std::vector<std::string> log;
};

TEST_F(FormViewTest, FixedSizeWindowWithAbsoluteGeometryAndPlainText) {
    EXPECT_TRUE(view.widgetOf("ftcParametry")->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(view.windowTitle().toStdString(), "Qor galeria kontrolek  v01.00");
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    auto* port = widget<QComboBox>("fcbConPort");
    EXPECT_EQ(port->geometry(), QRect(110, 22, 150, 22));
    EXPECT_EQ(port->parentWidget(), view.widgetOf("fgbModem"));
    auto* markup = widget<QLabel>("lMarkup");
    EXPECT_EQ(markup->textFormat(), Qt::PlainText);
    EXPECT_EQ(markup->text().toStdString(), "<i>Łódź</i>  Kraków");  // '&' is an accelerator
    EXPECT_TRUE(widget<QPlainTextEdit>("WinMemo")->toPlainText().contains("<b>"));
    EXPECT_FALSE(widget<QLineEdit>("feWylaczone")->isEnabled());
    EXPECT_EQ(widget<QLineEdit>("feConPass")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(view.menuBar()->actions().size(), 2);
}

TEST_F(FormViewTest, TypingReachesTheModelAndMaxLengthLimitsOnlyThePerson) {
    auto& haslo = model<ui::Edit>("feHasloDostepu");
    int changes = 0;
    haslo.onChange = [&] { ++changes; };
    auto* edit = widget<QLineEdit>("feHasloDostepu");
    edit->setFocus();
    edit->end(false);
    typeText(edit, "ąę1234567");  // room for 6 of the 9
    EXPECT_EQ(haslo.text(), "żółwąę1234");
    EXPECT_EQ(edit->text().toStdString(), "żółwąę1234");
    EXPECT_EQ(changes, 6);
    haslo.setText("tekst dłuższy niż limit");  // code: not cut, shown whole
    EXPECT_EQ(edit->text().toStdString(), "tekst dłuższy niż limit");
    EXPECT_EQ(changes, 7);
}

TEST_F(FormViewTest, ComboEventsOnlyForThePersonAndWidgetFollowsCode) {
    auto& typ = model<ui::ComboBox>("fcbTypPolaczenia");
    auto& port = model<ui::ComboBox>("fcbConPort");
    int typChanges = 0, portChanges = 0;
    typ.onChange = [&] { ++typChanges; };
    port.onChange = [&] { ++portChanges; };
    auto* typBox = widget<QComboBox>("fcbTypPolaczenia");
    auto* portBox = widget<QComboBox>("fcbConPort");

    typ.setItemIndex(1);  // code
    EXPECT_EQ(typBox->currentIndex(), 1);
    port.setItems({"COM 5", "COM 6"});
    EXPECT_EQ(portBox->count(), 2);
    EXPECT_EQ(portBox->currentIndex(), -1);  // no automatic first entry
    EXPECT_EQ(typChanges + portChanges, 0);

    typBox->setFocus();
    QTest::keyClick(typBox, Qt::Key_Up);  // a person chooses the entry above
    EXPECT_EQ(typ.itemIndex(), 0);
    EXPECT_EQ(typChanges, 1);

    QTest::keyClicks(portBox->lineEdit(), "COM 5");  // typed text, no completion
    EXPECT_EQ(port.text(), "COM 5");
    EXPECT_EQ(port.itemIndex(), -1);
    EXPECT_EQ(portChanges, 5);
    EXPECT_EQ(portBox->count(), 2);
}

TEST_F(FormViewTest, CheckBoxClickedByAPersonAndSetByCode) {
    auto& box = model<ui::CheckBox>("fcbUstawZegar");
    int clicks = 0;
    box.onClick = [&] { ++clicks; };
    auto* w = widget<QCheckBox>("fcbUstawZegar");
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(clicks, 1);
    box.setChecked(false);
    EXPECT_FALSE(w->isChecked());
    EXPECT_EQ(clicks, 2);  // the old check box runs onClick for code changes too
    box.setEnabled(false);
    EXPECT_FALSE(w->isEnabled());
}

TEST_F(FormViewTest, MaskedAndSpinEditsSettleWhenThePersonLeaves) {
    auto& pin = model<ui::MaskEdit>("fmeModemPin");
    auto* pinEdit = widget<QLineEdit>("fmeModemPin");
    auto* spinBox = widget<QSpinBox>("fseiModemDzwonki");
    auto& spin = model<ui::SpinEdit>("fseiModemDzwonki");
    pin.setText("");
    EXPECT_EQ(pinEdit->text().toStdString(), "____");
    QTest::mouseClick(pinEdit, Qt::LeftButton, {}, QPoint(4, pinEdit->height() / 2));
    pinEdit->home(false);
    QTest::keyClicks(pinEdit, "2x5");
    EXPECT_EQ(pinEdit->text().toStdString(), "25__");  // shown where typed
    EXPECT_EQ(pin.text(), "  25");                      // read right-aligned at once
    QTest::mouseClick(spinBox, Qt::LeftButton, {}, QPoint(10, spinBox->height() / 2));
    EXPECT_EQ(pin.text(), "  25");
    EXPECT_EQ(pinEdit->text().toStdString(), "__25");

    spinBox->selectAll();
    QTest::keyClicks(spinBox, "15");
    EXPECT_EQ(spin.text(), "15");
    QTest::mouseClick(pinEdit, Qt::LeftButton, {}, QPoint(4, pinEdit->height() / 2));
    EXPECT_EQ(spin.value(), 9);
    EXPECT_EQ(spinBox->value(), 9);
    // The tab strip had the focus from the start.
    EXPECT_EQ(log, (std::vector<std::string>{"exit ftcParametry", "enter fmeModemPin",
                                             "exit fmeModemPin",
                                             "enter fseiModemDzwonki", "exit fseiModemDzwonki",
                                             "enter fmeModemPin"}));
}

TEST_F(FormViewTest, FocusMovesFromCodeOrPopupsRunNoEnterExit) {
    auto* a = widget<QLineEdit>("feHasloDostepu");
    auto* b = widget<QComboBox>("fcbModemPredkosc");
    a->setFocus(Qt::OtherFocusReason);
    b->setFocus(Qt::PopupFocusReason);
    EXPECT_EQ(form->activeControl(), &model<ui::ComboBox>("fcbModemPredkosc"));  // followed
    model<ui::Edit>("feHasloDostepu").setEnabled(false);
    EXPECT_TRUE(log.empty());
    // A click on the disabled edit gives the focus to the nearest ancestor that takes it, the
    // tab strip: the person left the list.
    QTest::mouseClick(a, Qt::LeftButton);
    model<ui::Edit>("feHasloDostepu").setEnabled(true);
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(log, (std::vector<std::string>{"exit fcbModemPredkosc", "enter ftcParametry",
                                             "exit ftcParametry", "enter feHasloDostepu",
                                             "exit feHasloDostepu",
                                             "enter fseiModemDzwonki"}));
}

// However the focus came to a control, the form knows it holds it: when the person then leaves
// with Tab, the exit rule runs for that control and no other, and no rule ran on the way there.
// One control of each kind, each reached two ways from the control before it: the program
// moves the focus while a box is up, the program sets the focus.
TEST_F(FormViewTest, LeavingRunsTheExitRuleOfTheControlThatHoldsTheFocus) {
    struct Kind {
        const char* before;  // where the person is first
        const char* control;
        const char* after;   // where Tab goes
    };
    const Kind kinds[] = {
        {"feHasloDostepu", "fseiModemDzwonki", "fcbModemPredkosc"},
        {"fseiModemDzwonki", "fcbModemPredkosc", "fmeZegar"},
        {"fcbModemPredkosc", "fmeZegar", "fmeModemPin"},
        {"fcbConPort", "feConPass", "feConInit"},
    };
    QWidget box;  // another window over the form, as a message box is
    box.resize(200, 80);
    auto focusOf = [&](const char* name) {
        QWidget* w = view.widgetOf(name);
        return w->focusProxy() ? w->focusProxy() : w;
    };
    const std::vector<std::pair<const char*, std::function<void(const Kind&)>>> paths = {
        {"a box is up while the program moves the focus",
         [&](const Kind& k) {
             box.show();
             box.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&box, qor::test::kPatienceMs));
             focusOf(k.control)->setFocus(Qt::OtherFocusReason);
             box.hide();
             view.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
         }},
        {"the program sets the focus",
         [&](const Kind& k) { focusOf(k.control)->setFocus(Qt::OtherFocusReason); }},
    };
    for (const auto& [path, move] : paths) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(path) + ": " + k.control);
            QTest::mouseClick(focusOf(k.before), Qt::LeftButton, {}, QPoint(4, 6));
            ASSERT_EQ(form->activeControl()->name(), k.before);
            model<ui::SpinEdit>("fseiModemDzwonki").setValue(1);
            log.clear();
            move(k);
            ASSERT_TRUE(focusOf(k.control)->hasFocus());
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(form->activeControl()->name(), k.control);
            const bool spin = std::string(k.control) == "fseiModemDzwonki";
            if (spin) {  // past the range 1 to 9
                QTest::keyClick(focusOf(k.control), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(focusOf(k.control), "15");
            }
            QTest::keyClick(focusOf(k.control), Qt::Key_Tab);
            EXPECT_EQ(log, (std::vector<std::string>{std::string("exit ") + k.control,
                                                     std::string("enter ") + k.after}));
            if (spin) {
                EXPECT_EQ(model<ui::SpinEdit>("fseiModemDzwonki").text(), "9");
            }
        }
    }
}

// When the program disables or hides the control the person is in (a busy mode, a rule), the
// window itself keeps the focus: the control is settled and shows it, no exit rule runs, a stray
// Return or Space clicks nothing, a box closing gives the focus back to the window, and the
// person's next Tab takes it on from there.
TEST_F(FormViewTest, AControlTheProgramTakesAwayLeavesTheFocusWithTheWindow) {
    std::vector<std::string> clicks;
    for (const char* name : {"fbPolacz", "fbOdczyt"})
        model<ui::Button>(name).onClick = [&clicks, name] { clicks.push_back(name); };
    auto& odczyt = model<ui::Button>("fbOdczyt");
    auto& rings = model<ui::SpinEdit>("fseiModemDzwonki");
    auto& page = model<ui::Panel>("fpParSterownika");
    auto& group = model<ui::GroupBox>("fgbModem");
    struct Way {
        const char* what;
        const char* control;
        std::function<void()> takeAway, giveBack;
    };
    const std::vector<Way> ways = {
        {"the clicked button disables itself", "fbOdczyt", [&] { odczyt.onClick = [&] { odczyt.setEnabled(false); }; QTest::keyClick(widget<QPushButton>("fbOdczyt"), Qt::Key_Space); },
         [&] { odczyt.setEnabled(true); }},
        {"a typed spin edit disabled", "fseiModemDzwonki", [&] { rings.setEnabled(false); }, [&] { rings.setEnabled(true); }},
        {"a typed spin edit's panel hidden", "fseiModemDzwonki", [&] { page.setVisible(false); }, [&] { page.setVisible(true); }},
        {"a list's group disabled", "fcbConPort", [&] { group.setEnabled(false); }, [&] { group.setEnabled(true); }},
    };
    QWidget box;  // another window over the form, as a message box is
    box.resize(200, 80);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        rings.setValue(1);
        QWidget* w = view.widgetOf(way.control);
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        target->setFocus(Qt::MouseFocusReason);
        if (std::string(way.control) == "fseiModemDzwonki") {
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(target, "15");
            ASSERT_EQ(rings.text(), "15");
        }
        log.clear();
        clicks.clear();

        way.takeAway();
        EXPECT_EQ(QApplication::focusWidget(), &view);
        EXPECT_EQ(form->activeControl(), nullptr);
        const char* settled = std::string(way.control) == "fseiModemDzwonki" ? "9" : "1";
        EXPECT_EQ(rings.text(), settled);
        EXPECT_EQ(widget<QSpinBox>("fseiModemDzwonki")->text().toStdString(), settled);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(QApplication::focusWidget(), key);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box, qor::test::kPatienceMs));
        way.giveBack();
        box.hide();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view, qor::test::kPatienceMs));
        EXPECT_EQ(QApplication::focusWidget(), &view);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(clicks.empty());
        EXPECT_TRUE(log.empty());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind("enter ", 0), 0u) << log[0];
        EXPECT_EQ(form->activeControl(), controlOf(QApplication::focusWidget()));
        odczyt.onClick = [&clicks] { clicks.push_back("fbOdczyt"); };
    }
}

// A box's accelerator moves the form's focus to the box, and the real focus follows it there: the
// person who then presses Tab leaves the box, not the field they typed in before.
TEST_F(FormViewTest, AnAcceleratorThatTicksABoxTakesTheRealFocusWithIt) {
    auto& box = model<ui::CheckBox>("fcbUstawZegar");
    box.setCaption("odczyt / &zapis zegara");  // "&Zapis konfiguracji" is disabled
    auto* edit = widget<QLineEdit>("feHasloDostepu");
    QTest::mouseClick(edit, Qt::LeftButton);
    log.clear();
    QTest::keyClick(edit, Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(widget<QCheckBox>("fcbUstawZegar")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(log, (std::vector<std::string>{"exit feHasloDostepu", "enter fcbUstawZegar",
                                             "exit fcbUstawZegar", "enter fcbModemInitString"}));
}

TEST_F(FormViewTest, MenuShortcutWinsOverButtonAccelerator) {
    std::vector<std::string> runs;
    model<ui::MenuItem>("miPolacz").onClick = [&] { runs.push_back("miPolacz"); };
    model<ui::Button>("fbPolacz").onClick = [&] { runs.push_back("fbPolacz"); };
    model<ui::Button>("fbOdczyt").onClick = [&] { runs.push_back("fbOdczyt"); };
    auto* focus = widget<QLineEdit>("feConInit");
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_P, Qt::AltModifier);
    QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
    model<ui::MenuItem>("miPolacz").setEnabled(false);
    EXPECT_FALSE(view.actionOf("miPolacz")->isEnabled());
    QTest::keyClick(focus, Qt::Key_P, Qt::AltModifier);
    QTest::mouseClick(widget<QPushButton>("fbZapis"), Qt::LeftButton);  // disabled
    EXPECT_EQ(runs, (std::vector<std::string>{"miPolacz", "fbOdczyt", "fbPolacz"}));
    view.actionOf("miOdczytajPlik")->trigger();  // chosen from the menu
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(FormViewTest, PropertyGridTicksAndValues) {
    auto& grid = model<ui::PropertyGrid>("SterownikPropertyGrid");
    std::vector<int> ticks;
    grid.onCheckBoxClick = [&](int row) { ticks.push_back(row); };
    auto* table = widget<QTableWidget>("SterownikPropertyGrid");
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text().toStdString(), " Wartość");

    grid.setChecked(2, true);  // code: shown, no handler
    EXPECT_EQ(table->item(2, 0)->checkState(), Qt::Checked);
    EXPECT_TRUE(ticks.empty());

    table->setFocus();
    table->setCurrentCell(4, 0);
    QTest::keyClick(table->viewport(), Qt::Key_Space);  // the person ticks row 4
    EXPECT_TRUE(grid.checked(4));
    EXPECT_EQ(ticks, std::vector<int>{4});
    table->setCurrentCell(0, 0);
    QTest::keyClick(table->viewport(), Qt::Key_Space);  // tick hidden, row disabled
    EXPECT_FALSE(grid.checked(0));

    grid.setValue(4, "57600 bit/s");  // outside the list, kept and shown
    EXPECT_EQ(table->item(4, 1)->text().toStdString(), "57600 bit/s");
    EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST_F(FormViewTest, TabsAndPagesSwitchForThePersonOnly) {
    auto& tabs = model<ui::TabControl>("ftcParametry");
    auto* bar = view.widgetOf("ftcParametry")->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->tabText(0).toStdString(), kPolish);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.tabIndex(), 1);
    EXPECT_TRUE(widget<QLabel>("lPolish")->isVisible());
    EXPECT_EQ(widget<QLabel>("lPolish")->text().toStdString(), kPolish);
    EXPECT_FALSE(widget<QLineEdit>("feHasloDostepu")->isVisible());

    auto& pages = model<ui::PageControl>("PageControl1");
    auto* tabWidget = widget<QTabWidget>("PageControl1");
    EXPECT_FALSE(tabWidget->isTabVisible(2));
    int pageChanges = 0;
    pages.onChange = [&] { ++pageChanges; };
    pages.setActivePageIndex(1);
    EXPECT_EQ(tabWidget->currentIndex(), 1);
    QTest::mouseClick(tabWidget->tabBar(), Qt::LeftButton, {},
                      tabWidget->tabBar()->tabRect(0).center());
    EXPECT_EQ(pages.activePageIndex(), 0);
    EXPECT_EQ(pageChanges, 1);
    model<ui::TabSheet>("TabSheet3").setTabVisible(true);
    EXPECT_TRUE(tabWidget->isTabVisible(2));
}

// Ctrl+Tab and Ctrl+Shift+Tab in a page change the page as the person's move: the focus goes to
// the tabs first, so the exit rule of the control left runs; the page without a tab is passed over.
TEST_F(FormViewTest, TheKeyboardChangesThePageAsThePersonsMoveOutOfTheControl) {
    auto& pages = model<ui::PageControl>("PageControl1");
    auto* tabs = widget<QTabWidget>("PageControl1");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    auto* box = widget<QCheckBox>("OdczytCheckBox");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    ASSERT_EQ(form->activeControl(), &model<ui::CheckBox>("OdczytCheckBox"));
    log.clear();
    QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages.activePageIndex(), 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(form->activeControl(), &pages);
    EXPECT_TRUE(tabs->tabBar()->hasFocus());
    EXPECT_EQ(log, (std::vector<std::string>{"exit OdczytCheckBox", "enter PageControl1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages.activePageIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages.activePageIndex(), 0);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(FormViewTest, ClosingTheWindowClosesTheForm) {
    int closes = 0;
    form->onClose = [&] { ++closes; };
    bool closedSignal = false;
    QObject::connect(&view, &FormView::closed, [&] { closedSignal = true; });
    view.close();
    EXPECT_FALSE(form->isOpen());
    EXPECT_EQ(form->modalResult(), ui::mrCancel);
    EXPECT_TRUE(closedSignal);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(closes, 1);
}

TEST(ChordOf, KeyEventsInTheFormsNotation) {
    EXPECT_EQ(chordOf(Qt::Key_P, Qt::AltModifier), "Alt+P");
    EXPECT_EQ(chordOf(Qt::Key_O, Qt::ControlModifier), "Ctrl+O");
    EXPECT_EQ(chordOf(Qt::Key_F4, Qt::NoModifier), "F4");
    EXPECT_EQ(chordOf(Qt::Key_Return, Qt::NoModifier), "Enter");
    EXPECT_EQ(chordOf(Qt::Key_Shift, Qt::ShiftModifier), "");
}

}  // namespace
}  // namespace qor::qt
