#pragma once
// Qt's own message boxes, file dialogs and modal forms, each answered by a person a moment after it shows:
// a box closed with Return, a file dialog given a name typed in and Return. Keeps what every box
// said.

#include "qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace qor::qt::testing {

class PersonsBoxes : public QtDialogs {
public:
    void showError(std::string_view text, std::string_view caption = {}) override {
        shown.emplace_back(text);
        closeSoon();
        QtDialogs::showError(text, caption);
    }
    void showInformation(std::string_view text, std::string_view caption = {}) override {
        shown.emplace_back(text);
        closeSoon();
        QtDialogs::showInformation(text, caption);
    }
    std::optional<std::string> openFileName(const ui::FileDialogOptions& options) override {
        typeSoon(QString::fromStdString(nextFile));
        return QtDialogs::openFileName(options);
    }
    std::optional<std::string> saveFileName(const ui::FileDialogOptions& options) override {
        typeSoon(QString::fromStdString(nextFile));
        return QtDialogs::saveFileName(options);
    }
    // A modal form (the error list, the About box) is closed by its close box.
    int showModal(ui::Form& form) override {
        shown.push_back(form.caption());
        QTimer::singleShot(50, [&form] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
            else form.close();
        });
        return QtDialogs::showModal(form);
    }
    std::size_t count(std::string_view text) const {
        return static_cast<std::size_t>(std::count(shown.begin(), shown.end(), text));
    }

    std::vector<std::string> shown;
    // The name the person types into the next file dialog.
    std::string nextFile;

private:
    static void closeSoon() {
        QTimer::singleShot(50, [] {
            if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
            else closeSoon();  // not up yet
        });
    }
    static void typeSoon(const QString& name) {
        QTimer::singleShot(50, [name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!edit) return typeSoon(name);  // not up yet
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }
};

}  // namespace qor::qt::testing
