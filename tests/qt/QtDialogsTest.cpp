/*
 * Tests how QtDialogs behaves for message boxes, the yes/no question, modal forms, the wrapped
 * error box, the open and save dialogs with their filters, and the helpers that parse versions and
 * open URLs. Each call under test blocks in the dialog's own event loop. So every test first arms
 * whenBoxOpen, whose timer fires inside that loop, reads what the box shows into variables
 * captured by reference, and closes the box. Once the call returns, the test checks those
 * variables against the expected Polish texts, types and names.
 */
#include "configurator/Boxes.h"
#include "configurator/Utils.h"
#include "qt/FormView.h"
#include "qt/QtDialogs.h"
#include "tests/TempFolder.h"
#include "tests/qtio/LoopRun.h"
#include "tests/qt/TurnWheel.h"
#include "ui/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace qor::qt {
namespace {

// Acts on the modal box once it is open (the box's own loop runs the timer).
void whenBoxOpen(std::function<void(QWidget*)> act) {
    // Allocated with new because it must outlive this function and keep firing while the caller
    // blocks in the box; it deletes itself once it has found a box.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* box = QApplication::activeModalWidget();
        // Before any modal widget is up the tick does nothing and the timer tries again 10 ms
        // later.
        if (!box) return;
        // Stopped before act runs, so a tick cannot act a second time while act is still handling
        // the box; deleteLater waits until control is back in the event loop because this is the
        // timer's own timeout slot.
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start();
}

// The markup must reach the person as literal characters: the box's text stays unchanged and its
// format is forced to PlainText rather than left as AutoText.
TEST(QtDialogs, MessageBoxesShowPlainText) {
    QtDialogs dialogs;
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    whenBoxOpen([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        format = box->textFormat();
        // Clicking Ok ends the box's loop; only then does showError return and the checks run.
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.showError("<b>Błędny</b> format konfiguracji", "Błąd");
    EXPECT_EQ(shownText.toStdString(), "<b>Błędny</b> format konfiguracji");
    EXPECT_EQ(format, Qt::PlainText);
}

// Escape counts as No; the second box is answered by the button whose translated caption is
// "&Tak", matched by its text, accelerator ampersand included.
TEST(QtDialogs, QuestionAnswersNoOnEscapeAndYesOnYes) {
    QtDialogs dialogs;
    whenBoxOpen([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.askYesNo("Kontynuować ?"));
    whenBoxOpen([](QWidget* box) {
        for (auto* b : box->findChildren<QPushButton*>())
            if (b->text() == "&Tak") b->click();
    });
    EXPECT_TRUE(dialogs.askYesNo("Kontynuować ?"));
}

// Alt+O is sent to the memo, not the button: the form's accelerator for the "&OK" caption must
// press fbOK, whose modal result mrOk is what showModal returns, and the form must be closed
// afterwards.
TEST(QtDialogs, ModalFormReturnsWhenItsButtonClosesIt) {
    ui::Form box("TErrorBox", "Błędne parametry", 300, 160);
    auto& memo = box.add<ui::Memo>("Memo", nullptr, 8, 8, 284, 110);
    memo.setText("Hasło dostępu\r\nLiczba dzwonków");
    memo.setReadOnly(true);
    auto& ok = box.add<ui::Button>("fbOK", nullptr, 112, 126, 75, 25);
    ok.setCaption("&OK");
    ok.setModalResult(ui::mrOk);
    QString shown;
    whenBoxOpen([&](QWidget* w) {
        auto* view = qobject_cast<FormView*>(w);
        ASSERT_NE(view, nullptr);
        shown = view->windowTitle();
        QTest::keyClick(view->widgetOf("Memo"), Qt::Key_O, Qt::AltModifier);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.showModal(box), ui::mrOk);
    EXPECT_EQ(shown.toStdString(), "Błędne parametry");
    EXPECT_FALSE(box.isOpen());
}

// The error box's long lines wrap at its width: every word reads in the box as it opens, with
// no scroll bar to the side.
TEST(QtDialogs, ErrorBoxWrapsLongLines) {
    // Three entries give three text blocks; the first two are long enough that they have to wrap
    // at the memo's width.
    configurator::ErrorList errors;
    errors.add("Prędkość modemu (Parametry sterownika): nie wybrano wartości");
    errors.add("Prędkość modemu (Parametry połaczenia Internet): nie wybrano wartości");
    errors.add("Błędny numer portu");
    const auto box = configurator::MakeErrorBox(errors);
    int blocks = 0, lines = 0, sideways = -1;
    bool lastWordInside = false;
    whenBoxOpen([&](QWidget* w) {
        auto* view = qobject_cast<FormView*>(w);
        ASSERT_NE(view, nullptr);
        auto* memo = qobject_cast<QPlainTextEdit*>(view->widgetOf("Memo"));
        ASSERT_NE(memo, nullptr);
        // More lines than blocks proves wrapping happened, and a horizontal scroll bar maximum of
        // 0 means nothing sticks out sideways.
        blocks = memo->document()->blockCount();
        lines = memo->document()->lineCount();
        sideways = memo->horizontalScrollBar()->maximum();
        // The end of the second line, "wartości", lies within what the memo shows.
        QTextCursor end(memo->document()->findBlockByNumber(1));
        end.movePosition(QTextCursor::EndOfBlock);
        // The caret rectangle at the end of block 1 must lie inside the viewport, so the wrapped
        // second entry is visible without scrolling when the box opens.
        lastWordInside = memo->viewport()->rect().contains(memo->cursorRect(end));
        // The check after the call expects Return to end the box with mrOk.
        QTest::keyClick(w, Qt::Key_Return);
    });
    QtDialogs dialogs;
    EXPECT_EQ(dialogs.showModal(*box), ui::mrOk);
    EXPECT_EQ(blocks, 3);
    EXPECT_GT(lines, blocks);
    EXPECT_EQ(sideways, 0);
    EXPECT_TRUE(lastWordInside);
}

// The texts of a file dialog's buttons and labels, as shown.
QStringList dialogTexts(QWidget* dialog) {
    // Only visible widgets count, because a QFileDialog also holds hidden buttons and labels whose
    // texts the person never sees.
    QStringList out;
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible()) out << b->text();
    for (auto* l : dialog->findChildren<QLabel*>())
        if (l->isVisible()) out << l->text();
    return out;
}

// The open and save dialogs speak Polish like the rest of the program (Qt's own translations).
TEST(QtDialogs, FileDialogsSpeakPolish) {
    // The open and the save dialogs are checked one after the other, each with a fresh QtDialogs
    // and its own box handler.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList shown;
        whenBoxOpen([&](QWidget* w) {
            shown = dialogTexts(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QtDialogs dialogs;
        ui::FileDialogOptions o;
        o.filter = "Plik typu INI (*.ini)|*.ini";
        const auto chosen = save ? dialogs.saveFileName(o) : dialogs.openFileName(o);
        EXPECT_FALSE(chosen);
        EXPECT_TRUE(shown.contains(save ? "&Zachowaj" : "&Otwórz")) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains("Nazwa &pliku:")) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.contains("Anuluj")) << shown.join(" | ").toStdString();
        EXPECT_FALSE(shown.contains("Cancel"));
    }
}

// Each file type names its patterns once, in the last parentheses where Qt reads them.
TEST(QtDialogs, FiltersNameTheirPatternsOnce) {
    // The old-style filter alternates description and pattern list separated by '|'. Semicolons in
    // a pattern list become spaces, and "(patterns)" is appended unless the description already
    // ends with exactly those patterns. For example, "(*.INI)" against "*.ini" differs in case, so
    // "(*.ini)" is added after it.
    const struct {
        const char* oldFilter;
        QStringList shown;
    } cases[] = {
        {"Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*",
         {"Pliki typu konfiguracja Qor (*.qrk)", "Wszystkie pliki (*.*)"}},
        {"Plik konfiguracji (*.INI)|*.INI", {"Plik konfiguracji (*.INI)"}},
        {"Plik typu INI (*.ini)|*.ini", {"Plik typu INI (*.ini)"}},
        {"Pliki INI (*.ini;*.INI)|*.ini;*.INI", {"Pliki INI (*.ini *.INI)"}},
        {"Pliki|*.ini;*.INI", {"Pliki (*.ini *.INI)"}},
        // Parentheses that name other patterns, or none, stay as words of the description.
        {"Plik konfiguracji (*.INI)|*.ini", {"Plik konfiguracji (*.INI) (*.ini)"}},
        {"Pliki (stare)|*.old", {"Pliki (stare) (*.old)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameFiltersOf(c.oldFilter).join(" | ").toStdString(), c.shown.join(" | ").toStdString());

    // The monitor's save dialog lists its one file type once.
    QStringList types;
    // Beyond the pure conversion, the real save dialog's file-type combo must hold a single entry.
    whenBoxOpen([&](QWidget* w) {
        if (auto* combo = w->findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < combo->count(); ++i) types << combo->itemText(i);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QtDialogs dialogs;
    ui::FileDialogOptions o;
    o.filter = "Plik konfiguracji (*.INI)|*.INI";
    EXPECT_FALSE(dialogs.saveFileName(o));
    EXPECT_EQ(types.join(" | ").toStdString(), "Plik konfiguracji (*.INI)");
}

// The names the dialog's file list shows.
QStringList listedNames(QWidget* dialog) {
    // Sorted so the comparison does not depend on the order in which the model lists files.
    QStringList names;
    if (auto* tree = dialog->findChild<QTreeView*>("treeView"))
        for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row)
            names << tree->model()->index(row, 0, tree->rootIndex()).data().toString();
    names.sort();
    return names;
}

// "Wszystkie pliki (*.*)" shows every file, a name without a dot too, as the old dialogs did; in
// the save dialog choosing it keeps the name typed.
TEST(QtDialogs, AllFilesShowEveryName) {
    qor::test::TempFolder folder;
    // README has no dot, so only a "*.*" filter that Qt treats as every file will list it.
    for (const char* name : {"konfiguracja.qrk", "notatki.txt", "README"}) std::ofstream(folder.path / name);
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList typed, all;
        QString allShown, nameAfter;
        whenBoxOpen([&](QWidget* w) {
            auto* combo = w->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(combo, nullptr);
            // The listing comes in the background: wait for the first filter's file.
            auto* poll = new QTimer(w);
            poll->setInterval(10);
            auto* waited = new QElapsedTimer;
            waited->start();
            QObject::connect(poll, &QTimer::timeout, [=, &typed, &all, &allShown, &nameAfter] {
                // Phase one waits for the first filter's listing, then presses Down in the combo
                // to choose the second type and restarts the patience clock for phase two.
                if (typed.isEmpty()) {
                    // After kPatienceMs the names are taken as they stand, so a slow listing fails
                    // the checks below instead of hanging the test.
                    if (listedNames(w).isEmpty() && waited->elapsed() < qor::test::kPatienceMs) return;
                    typed = listedNames(w);
                    combo->setFocus();
                    QTest::keyClick(combo, Qt::Key_Down);
                    waited->restart();
                    return;
                }
                // Phase two waits until all three files are listed under "Wszystkie pliki".
                if (listedNames(w).size() < 3 && waited->elapsed() < qor::test::kPatienceMs) return;
                all = listedNames(w);
                allShown = combo->currentText();
                // Read before Escape: in the save dialog, changing the filter must not rewrite the
                // name the person typed.
                if (auto* name = w->findChild<QLineEdit*>("fileNameEdit")) nameAfter = name->text();
                poll->stop();
                delete waited;
                QTest::keyClick(w, Qt::Key_Escape);
            });
            poll->start();
        });
        QtDialogs dialogs;
        ui::FileDialogOptions o;
        o.filter = "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*";
        o.defaultExt = "*.qrk";
        o.startFolder = folder.path.string();
        o.fileName = "konfiguracja.qrk";
        EXPECT_FALSE(save ? dialogs.saveFileName(o) : dialogs.openFileName(o));
        EXPECT_EQ(typed.join(" | ").toStdString(), "konfiguracja.qrk");
        EXPECT_EQ(allShown.toStdString(), "Wszystkie pliki (*.*)");
        EXPECT_EQ(all.join(" | ").toStdString(), "README | konfiguracja.qrk | notatki.txt");
        if (save) {
            EXPECT_EQ(nameAfter.toStdString(), "konfiguracja.qrk");
        }
    }
}

// A name typed without a dot takes the default extension, except in the open dialog when only
// the file of that very name exists (the one "Wszystkie pliki" lists).
TEST(QtDialogs, OpenTakesAListedNameWithoutADot) {
    qor::test::TempFolder folder;
    // "dwa" and "dwa.qrk" both exist, so the case below shows that the default extension wins
    // whenever a file with it exists.
    for (const char* name : {"konfiguracja.qrk", "README", "dwa", "dwa.qrk"}) std::ofstream(folder.path / name);
    const struct {
        bool save;
        const char* typed;
        const char* chosen;
    } cases[] = {
        {false, "README", "README"},         {false, "konfiguracja", "konfiguracja.qrk"},
        {false, "dwa", "dwa.qrk"},           {false, "nowy", "nowy.qrk"},
        {true, "README", "README.qrk"},      {true, "nowy", "nowy.qrk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.save ? "save " : "open ") + c.typed);
        // Captures c by reference; this works because the dialog call below blocks until this
        // handler has answered within the same iteration.
        whenBoxOpen([&](QWidget* w) {
            auto* name = w->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            // Cleared first so the typed name replaces anything the dialog put in the field.
            name->clear();
            QTest::keyClicks(name, c.typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QtDialogs dialogs;
        ui::FileDialogOptions o;
        o.filter = "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*";
        o.defaultExt = "*.qrk";
        o.startFolder = folder.path.string();
        const auto chosen = c.save ? dialogs.saveFileName(o) : dialogs.openFileName(o);
        ASSERT_TRUE(chosen);
        // The result is the full path in the start folder: typing "nowy" yields folder/nowy.qrk,
        // and typing "README" yields README in the open dialog but README.qrk in the save dialog.
        EXPECT_EQ(*chosen, (folder.path / c.chosen).string());
    }
}

// The person types a name: the wheel over the file-type list, which the person is not in, leaves
// the file type and the focus in the name; once the person is in the list, it chooses there.
TEST(QtDialogs, TheWheelChangesTheFileTypeOnlyInTheFocusedList) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QString unfocused, focused, filterAfterUnfocused, filterAfterFocused;
        bool nameKeptFocus = false;
        whenBoxOpen([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            auto* types = w->findChild<QComboBox*>("fileTypeCombo");
            auto* name = w->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(dialog && types && name);
            // The dialog must be the active window before the click and keys, otherwise they may
            // not reach the name field.
            ASSERT_TRUE(QTest::qWaitForWindowActive(w, qor::test::kPatienceMs));
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, "nowy");
            // Four notches with net movement of -2 over the unfocused combo must leave the first
            // type selected and keep the focus in the name field.
            for (int notches : {-1, -1, 1, -1}) qor::testing::turnWheel(types, notches);
            unfocused = types->currentText();
            filterAfterUnfocused = dialog->selectedNameFilter();
            nameKeptFocus = name->hasFocus();
            // Once the combo has focus, a single notch of -1 must move to the second type, and the
            // dialog's selected name filter must follow it.
            types->setFocus(Qt::TabFocusReason);
            qor::testing::turnWheel(types, -1);
            focused = types->currentText();
            filterAfterFocused = dialog->selectedNameFilter();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QtDialogs dialogs;
        ui::FileDialogOptions o;
        o.filter = "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*";
        o.defaultExt = "*.qrk";
        EXPECT_FALSE(save ? dialogs.saveFileName(o) : dialogs.openFileName(o));
        EXPECT_EQ(unfocused.toStdString(), "Pliki typu konfiguracja Qor (*.qrk)");
        EXPECT_EQ(filterAfterUnfocused.toStdString(), "Pliki typu konfiguracja Qor (*.qrk)");
        EXPECT_TRUE(nameKeptFocus);
        EXPECT_EQ(focused.toStdString(), "Wszystkie pliki (*.*)");
        EXPECT_EQ(filterAfterFocused.toStdString(), "Wszystkie pliki (*.*)");
    }
}

TEST(QtDialogs, UrlsAndSystem) {
    unsigned major = 0, minor = 0, build = 0;
    // Only the leading three numbers count; "6.1.0-18-amd64" gives 6, 1 and 0, and the "-18-amd64"
    // suffix is ignored.
    parseVersion("6.1.0-18-amd64", major, minor, build);
    EXPECT_EQ((std::vector<unsigned>{major, minor, build}), (std::vector<unsigned>{6, 1, 0}));
    QtDialogs dialogs;
    // openUrl must return false both for a local file URL and for text that is a shell command
    // line.
    EXPECT_FALSE(dialogs.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(dialogs.openUrl("sh -c reboot"));
    EXPECT_FALSE(dialogs.operatingSystem().name.empty());
}

}  // namespace
}  // namespace qor::qt
