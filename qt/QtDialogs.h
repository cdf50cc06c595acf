#pragma once
// ui::Dialogs with Qt's message boxes and file dialogs; every text is shown as plain text.

#include "ui/Dialogs.h"

#include <QStringList>

class QWidget;

namespace qor::qt {

class QtDialogs : public ui::Dialogs {
public:
    // parent: the window the boxes belong to (nullptr: the active window).
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showError(std::string_view text, std::string_view caption = {}) override;
    void showInformation(std::string_view text, std::string_view caption = {}) override;
    bool askYesNo(std::string_view text, std::string_view caption = {}) override;
    std::optional<std::string> openFileName(const ui::FileDialogOptions& options) override;
    std::optional<std::string> saveFileName(const ui::FileDialogOptions& options) override;
    int showModal(ui::Form& form) override;
    bool openUrl(std::string_view url) override;
    ui::OsDescription operatingSystem() override;

private:
    QWidget* owner() const;
    std::optional<std::string> fileDialog(bool save, const ui::FileDialogOptions& options);
    QWidget* parent_;
};

// "desc|*.a|desc2|*.b" -> {"desc (*.a)", "desc2 (*.b)"}; a pattern list "*.a;*.b" becomes
// "*.a *.b"; "desc (*.a)|*.a" -> {"desc (*.a)"}.
QStringList nameFiltersOf(std::string_view oldFilter);
// A file's size as the file dialogs show it: "1 bajt", "2 bajty", "946 bajtów", "1,50 KiB".
QString polishDataSize(qint64 bytes);
// Numbers of a version text such as "6.1.0-18-amd64" -> 6, 1, 0.
void parseVersion(std::string_view text, unsigned& major, unsigned& minor, unsigned& build);

}  // namespace qor::qt
