#include "qt/FormView.h"
#include "qt/QtDialogs.h"
#include "ui/Form.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qor::qt {
namespace {

// Acts on the modal box once it is open (the box's own loop runs the timer).
void whenBoxOpen(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        act(box);
    });
    timer->start();
}

TEST(QtDialogs, MessageBoxesShowPlainText) {
    QtDialogs dialogs;
    QString shownText;
    Qt::TextFormat format = Qt::AutoText;
    whenBoxOpen([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.showError("<b>Błędny</b> format konfiguracji", "Błąd");
    EXPECT_EQ(shownText.toStdString(), "<b>Błędny</b> format konfiguracji");
    EXPECT_EQ(format, Qt::PlainText);
}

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

// The texts of a file dialog's buttons and labels, as shown.
QStringList dialogTexts(QWidget* dialog) {
    QStringList out;
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible()) out << b->text();
    for (auto* l : dialog->findChildren<QLabel*>())
        if (l->isVisible()) out << l->text();
    return out;
}

// The open and save dialogs speak Polish like the rest of the program (Qt's own translations).
TEST(QtDialogs, FileDialogsSpeakPolish) {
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

TEST(QtDialogs, UrlsAndSystem) {
    unsigned major = 0, minor = 0, build = 0;
    parseVersion("6.1.0-18-amd64", major, minor, build);
    EXPECT_EQ((std::vector<unsigned>{major, minor, build}), (std::vector<unsigned>{6, 1, 0}));
    QtDialogs dialogs;
    EXPECT_FALSE(dialogs.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(dialogs.openUrl("sh -c reboot"));
    EXPECT_FALSE(dialogs.operatingSystem().name.empty());
}

}  // namespace
}  // namespace qor::qt
