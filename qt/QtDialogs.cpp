#include "qt/QtDialogs.h"

#include "qt/FormView.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace qor::qt {

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QString captionOr(std::string_view caption) {
    if (!caption.empty()) return q(caption);
    QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// The filter Qt matches names by: "*.*" names every file, as in the old dialogs, a name with no
// dot too ("Wszystkie pliki (*.*)" -> "Wszystkie pliki (*)").
QString matchingFilterOf(const QString& shownFilter) {
    static const QRegularExpression lastParentheses(R"(\(([^()]*)\)$)");
    const QRegularExpressionMatch named = lastParentheses.match(shownFilter);
    if (!named.hasMatch()) return shownFilter;
    QStringList patterns = named.captured(1).split(' ', Qt::SkipEmptyParts);
    for (QString& p : patterns)
        if (p == "*.*") p = "*";
    return shownFilter.left(named.capturedStart()) + "(" + patterns.join(' ') + ")";
}

}  // namespace

QStringList nameFiltersOf(std::string_view oldFilter) {
    static const QRegularExpression separators(R"([;\s]+)");
    static const QRegularExpression lastParentheses(R"(\s*\(([^()]*)\)\s*$)");
    QStringList parts = q(oldFilter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(separators, Qt::SkipEmptyParts);
        QString description = parts[i];
        // A description that ends by naming its patterns ("Plik konfiguracji (*.INI)") names them
        // once: its parentheses give way to ours.
        const QRegularExpressionMatch named = lastParentheses.match(description);
        if (named.hasMatch() && named.captured(1).split(separators, Qt::SkipEmptyParts) == patterns)
            description.truncate(named.capturedStart());
        // Qt reads the patterns from the last parentheses, separated by blanks: give them their own.
        out << description + " (" + patterns.join(' ') + ")";
    }
    return out;
}

QString polishDataSize(qint64 bytes) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    if (bytes >= 1024) return polish.formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
    // Qt's locale data has one word for every count ("bajty"); Polish has three.
    const qint64 ones = bytes % 10, tens = bytes % 100;
    const bool few = ones >= 2 && ones <= 4 && (tens < 12 || tens > 14);
    return polish.toString(bytes) + (bytes == 1 ? " bajt" : few ? " bajty" : QStringLiteral(" bajtów"));
}

void parseVersion(std::string_view text, unsigned& major, unsigned& minor, unsigned& build) {
    unsigned* parts[] = {&major, &minor, &build};
    for (unsigned* p : parts) *p = 0;
    std::size_t i = 0;
    for (unsigned* p : parts) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') break;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') *p = *p * 10 + (text[i++] - '0');
        if (i < text.size() && text[i] == '.') ++i;
        else break;
    }
}

namespace {

// The file dialog's model with the size column in Polish words.
class PolishSizes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole && index.column() == kSizeColumn)
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QModelIndex file = mapToSource(index);
                if (!files->isDir(file)) return polishDataSize(files->size(file));
            }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kSizeColumn = 1;
};

// The wheel over the dialog acts only on the control that holds the focus, as in the windows: a
// turn over the file-type or folder list while the person types a name passes on. Nor does it
// give the focus to what lies under it (Qt's lists take the focus by the wheel).
class FocusedWheel : public QObject {
public:
    explicit FocusedWheel(QWidget* dialog) : dialog_(dialog) {
        for (QWidget* w : dialog->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        qApp->installEventFilter(this);
    }
    ~FocusedWheel() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::Wheel || !w || w->window() != dialog_ || !wheelPassesOn(w)) return false;
        event->ignore();
        return true;
    }

private:
    QWidget* dialog_;
};

}  // namespace

QWidget* QtDialogs::owner() const { return parent_ ? parent_ : QApplication::activeWindow(); }

void QtDialogs::showError(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::Critical, captionOr(caption), q(text), QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtDialogs::showInformation(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::Information, captionOr(caption), q(text), QMessageBox::Ok,
                    owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::askYesNo(std::string_view text, std::string_view caption) {
    QMessageBox box(QMessageBox::Question, captionOr(caption), q(text), QMessageBox::NoButton,
                    owner());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton("&Tak", QMessageBox::YesRole);
    QPushButton* no = box.addButton("&Nie", QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);  // Escape and the close box answer No
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<std::string> QtDialogs::fileDialog(bool save, const ui::FileDialogOptions& o) {
    QString folder = o.startFolder.empty() ? QDir::currentPath()
                                           : QDir(q(o.startFolder)).absolutePath();
    QFileDialog dialog(owner(), captionOr(o.caption), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // the old open dialog took names that do not exist
    dialog.setProxyModel(new PolishSizes(&dialog));
    const QStringList filters = nameFiltersOf(o.filter);
    if (!filters.isEmpty()) {
        QStringList matching;
        for (const QString& f : filters) matching << matchingFilterOf(f);
        dialog.setNameFilters(matching);
        // The person reads the filters as written; Qt matches by the patterns it was given.
        if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo"))
            for (int i = 0; i < types->count() && i < filters.size(); ++i) types->setItemText(i, filters[i]);
    }
    QString ext = q(o.defaultExt);
    if (ext.startsWith("*.")) ext = ext.mid(2);
    else if (ext.startsWith('.')) ext = ext.mid(1);
    if (ext.contains('*')) ext.clear();
    // The open dialog takes a name without a dot as it stands when only that file exists: it may
    // list one under "Wszystkie pliki".
    if (save && !ext.isEmpty()) dialog.setDefaultSuffix(ext);
    if (!o.fileName.empty()) dialog.selectFile(q(o.fileName));
    // The detail view's size, type and date columns fit what they show, so no date is cut.
    if (auto* tree = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        int wide = std::max(dialog.width(), 720);
        if (const QScreen* screen = dialog.screen()) wide = std::min(wide, screen->availableGeometry().width());
        dialog.resize(wide, dialog.height());
    }
    const FocusedWheel wheel(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString chosen = dialog.selectedFiles().first();
    if (!save && !ext.isEmpty() && !QFileInfo(chosen).fileName().contains('.')) {
        const QString withExt = chosen + '.' + ext;
        if (QFileInfo::exists(withExt) || !QFileInfo(chosen).isFile()) chosen = withExt;
    }
    return chosen.toStdString();
}

std::optional<std::string> QtDialogs::openFileName(const ui::FileDialogOptions& options) {
    return fileDialog(false, options);
}

std::optional<std::string> QtDialogs::saveFileName(const ui::FileDialogOptions& options) {
    return fileDialog(true, options);
}

int QtDialogs::showModal(ui::Form& form) {
    FormView view(form, owner());
    view.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&view, &FormView::closed, &loop, &QEventLoop::quit);
    view.showCentered();
    if (form.isOpen()) loop.exec();
    return form.modalResult();
}

bool QtDialogs::openUrl(std::string_view url) {
    QUrl u(q(url), QUrl::StrictMode);
    QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return false;
    return QDesktopServices::openUrl(u);
}

ui::OsDescription QtDialogs::operatingSystem() {
    ui::OsDescription os;
    os.name = QSysInfo::prettyProductName().toStdString();
    parseVersion(QSysInfo::kernelVersion().toStdString(), os.major, os.minor, os.build);
    return os;
}

}  // namespace qor::qt
