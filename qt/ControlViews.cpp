#include "qt/ControlViews.h"

#include "qt/MaskLineEdit.h"
#include "qt/TextDrops.h"
#include "ui/Controls.h"
#include "ui/Entry.h"
#include "ui/Keys.h"
#include "ui/PropertyGrid.h"
#include "ui/WholeNumber.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace qor::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The old library's line breaks are CR LF; widgets use LF.
QString lines(const std::string& s) { return q(s).replace("\r\n", "\n"); }

}  // namespace

ControlView::ControlView(ui::Control& control, QWidget* widget)
    : control_(control), widget_(widget) {
    control_.setViewHook([this] { sync(); });
}

ControlView::~ControlView() { control_.setViewHook(nullptr); }

namespace {
int drawingDepth = 0;
}  // namespace

bool ControlView::drawing() { return drawingDepth > 0; }

void ControlView::sync() {
    ++drawingDepth;
    struct Done {
        ~Done() { --drawingDepth; }
    } done;
    if (ownsGeometry()) {
        widget_->setGeometry(control_.left(), control_.top(), control_.width(), control_.height());
        widget_->setVisible(control_.visible());
    }
    widget_->setEnabled(control_.enabled());
    syncKind();
}

namespace {

class LabelView : public ControlView {
public:
    LabelView(ui::Label& label, QWidget* parent)
        : ControlView(label, new QLabel(parent)), label_(label) {
        w()->setTextFormat(Qt::PlainText);
        w()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QLabel* w() const { return static_cast<QLabel*>(widget()); }
    void syncKind() override {
        w()->setText(q(label_.showAccelChar() ? ui::stripAccelerator(label_.caption())
                                              : label_.caption()));
        if (label_.autoSize())
            w()->resize(std::max(w()->sizeHint().width(), 1),
                        std::max(label_.height(), w()->sizeHint().height()));
    }
    ui::Label& label_;
};

class ButtonView : public ControlView {
public:
    ButtonView(ui::Button& button, QWidget* parent)
        : ControlView(button, new QPushButton(parent)), button_(button) {
        QObject::connect(w(), &QPushButton::clicked, [this] { button_.userClick(); });
    }

private:
    QPushButton* w() const { return static_cast<QPushButton*>(widget()); }
    void syncKind() override {
        w()->setText(q(button_.caption()));
        w()->setDefault(button_.isDefault());
    }
    ui::Button& button_;
};

class CheckBoxView : public ControlView {
public:
    CheckBoxView(ui::CheckBox& box, QWidget* parent)
        : ControlView(box, new QCheckBox(parent)), box_(box) {
        QObject::connect(w(), &QCheckBox::clicked, [this] {
            box_.userClick();
            sync();  // a refused click puts the widget back
        });
    }

private:
    QCheckBox* w() const { return static_cast<QCheckBox*>(widget()); }
    void syncKind() override {
        QSignalBlocker block(w());
        w()->setText(q(box_.caption()));
        w()->setChecked(box_.checked());
    }
    ui::CheckBox& box_;
};

// Edit and MaskEdit: the widget never limits or cuts; the model decides and the widget follows.
class EditView : public ControlView {
public:
    EditView(ui::Edit& edit, QWidget* parent)
        : ControlView(edit, new MaskLineEdit(parent)), edit_(edit),
          masked_(dynamic_cast<ui::MaskEdit*>(&edit)) {
        QObject::connect(w(), &QLineEdit::textEdited, [this](const QString& text) {
            const int cursor = w()->cursorPosition();
            edit_.userEdit(text.toStdString());
            sync();
            // The caret stays behind the last character the model took.
            const int refused = static_cast<int>(text.size() - w()->text().size());
            if (refused > 0) w()->setCursorPosition(std::max(0, cursor - refused));
        });
        QObject::connect(w(), &MaskLineEdit::edited, [this](const QString& editText) {
            edit_.userEdit(editText.toStdString());
            sync();
        });
        w()->pasteRule = [this](int from, int length, const QString& text) {
            const bool took = edit_.userPaste(from, length, text.toStdString());
            sync();
            return took;
        };
        w()->pasteTakes = [this](const QString& text) { return edit_.pasteTakes(text.toStdString()); };
    }

private:
    MaskLineEdit* w() const { return static_cast<MaskLineEdit*>(widget()); }
    void syncKind() override {
        QSignalBlocker block(w());
        if (masked_ && w()->mask().notation() != masked_->editMask().notation())
            w()->setMask(masked_->editMask());
        w()->setEditText(q(masked_ ? masked_->editText() : edit_.text()));
        w()->setEchoMode(edit_.passwordEcho() ? QLineEdit::Password : QLineEdit::Normal);
        w()->setReadOnly(edit_.readOnly());
    }
    ui::Edit& edit_;
    ui::MaskEdit* masked_;
};

// A spin box that shows only the text its model holds. Each edit is asked of the model first
// (ui::spinEdited, the rule of spin edits and spin cells alike), so the box refuses every key the
// model refuses. Qt tidies the text on its own (Enter, focus out, hide, show, the window losing
// activity) back to the last number it read, without an edit; the held text goes back after every
// event.
class HeldSpin : public QSpinBox {
public:
    explicit HeldSpin(QWidget* parent) : QSpinBox(parent) {
        setRange(INT_MIN, INT_MAX);  // the model clamps
    }
    // The text the box shows whatever Qt did; unset, what Qt leaves stands.
    std::function<QString()> held;

protected:
    QValidator::State validate(QString& text, int& pos) const override {
        const QString before = held ? held() : lineEdit()->text();
        const std::optional<std::string> took = ui::spinEdited(before.toStdString(), text.toStdString());
        if (!took) return QValidator::Invalid;
        if (const QString shown = q(*took); shown != text) {  // characters a person may not enter
            pos = std::max(0, pos - static_cast<int>(text.size() - shown.size()));
            text = shown;
        }
        return ui::readWholeNumber(*took) ? QValidator::Acceptable : QValidator::Intermediate;
    }
    int valueFromText(const QString& text) const override { return ui::readWholeNumber(text.toStdString()).value_or(0); }
    QString textFromValue(int value) const override { return QString::number(value); }
    void fixup(QString&) const override {}
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    bool event(QEvent* e) override {
        const QPointer<HeldSpin> alive(this);  // a deferred delete ends it
        const bool done = QSpinBox::event(e);
        if (alive) hold();
        return done;
    }
    void hold() {
        if (!held) return;
        const QString text = held();
        if (lineEdit()->text() != text) lineEdit()->setText(text);
    }
};

class SpinWidget : public HeldSpin {
public:
    SpinWidget(ui::SpinEdit& spin, QWidget* parent) : HeldSpin(parent), spin_(spin) {
        setAccelerated(true);
    }
    void stepBy(int steps) override { spin_.userStep(steps); }

private:
    ui::SpinEdit& spin_;
};

class SpinView : public ControlView {
public:
    SpinView(ui::SpinEdit& spin, QWidget* parent)
        : ControlView(spin, new SpinWidget(spin, parent)), spin_(spin) {
        QObject::connect(w()->findChild<QLineEdit*>(), &QLineEdit::textEdited,
                         [this](const QString& text) {
                             spin_.userEdit(text.toStdString());
                             sync();  // what the model refused leaves the widget too
                         });
        // The model's text stands until the person leaves or a command settles it.
        static_cast<SpinWidget*>(w())->held = [this] { return q(spin_.text()); };
    }
    ~SpinView() override { static_cast<SpinWidget*>(w())->held = nullptr; }

private:
    QSpinBox* w() const { return static_cast<QSpinBox*>(widget()); }
    void syncKind() override {
        QSignalBlocker block(w());
        auto* line = w()->findChild<QLineEdit*>();
        if (line->text() != q(spin_.text())) {
            w()->setValue(spin_.value());
            if (line->text() != q(spin_.text())) line->setText(q(spin_.text()));
        }
        w()->setReadOnly(spin_.readOnly());
    }
    ui::SpinEdit& spin_;
};

class ComboView : public ControlView {
public:
    ComboView(ui::ComboBox& combo, QWidget* parent)
        : ControlView(combo, new QComboBox(parent)), combo_(combo) {
        w()->setInsertPolicy(QComboBox::NoInsert);
        w()->setMaxVisibleItems(16);
        QObject::connect(w(), &QComboBox::activated, [this](int index) {
            combo_.userChoose(index);
            sync();
        });
    }

private:
    QComboBox* w() const { return static_cast<QComboBox*>(widget()); }
    void syncKind() override {
        QSignalBlocker block(w());
        bool editable = combo_.style() == ui::ComboStyle::DropDown;
        if (w()->isEditable() != editable) {
            w()->setEditable(editable);
            if (editable) {
                // The typed text's line answers drops as the windows' edits do.
                auto* line = new MaskLineEdit(w());
                line->pasteTakes = [this](const QString& text) { return combo_.pasteTakes(text.toStdString()); };
                w()->setLineEdit(line);
                w()->setCompleter(nullptr);  // typed text is never completed
                QObject::connect(line, &QLineEdit::textEdited, [this](const QString& text) {
                    combo_.userEdit(text.toStdString());
                    sync();
                });
                line->pasteRule = [this](int from, int length, const QString& text) {
                    const bool took = combo_.userPaste(from, length, text.toStdString());
                    sync();
                    return took;
                };
            }
        }
        QStringList items;
        for (const auto& item : combo_.items()) items << q(item);
        QStringList shown;
        for (int i = 0; i < w()->count(); ++i) shown << w()->itemText(i);
        if (items != shown) {
            w()->clear();
            w()->addItems(items);
        }
        w()->setCurrentIndex(combo_.itemIndex());
        if (editable && w()->lineEdit()->text() != q(combo_.text())) {
            QSignalBlocker blockLine(w()->lineEdit());
            w()->lineEdit()->setText(q(combo_.text()));
        }
    }
    ui::ComboBox& combo_;
};

// A memo's text edit, answering drags as the line edits do (MaskLineEdit).
class MemoWidget : public QPlainTextEdit {
public:
    MemoWidget(ui::Memo& memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo) {}

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        dragged_ = draggedText(event);
        QPlainTextEdit::dragEnterEvent(event);
        answerDrag(event, takes(dragged_));
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        QPlainTextEdit::dragMoveEvent(event);
        answerDrag(event, takes(dragged_));
    }
    void dropEvent(QDropEvent* event) override {
        dragged_.clear();
        if (!takes(draggedText(event)) || !(event->possibleActions() & Qt::CopyAction)) {
            QDragLeaveEvent leave;
            QPlainTextEdit::dragLeaveEvent(&leave);
            return answerDrag(event, false);
        }
        event->setDropAction(Qt::CopyAction);
        QPlainTextEdit::dropEvent(event);  // Qt's insert at the drop point, then textChanged
        answerDrag(event, true);
    }

private:
    bool takes(const QString& text) const {
        return !isReadOnly() && isEnabled() && memo_.pasteTakes(text.toStdString());
    }
    ui::Memo& memo_;
    QString dragged_;
};

class MemoView : public ControlView {
public:
    MemoView(ui::Memo& memo, QWidget* parent)
        : ControlView(memo, new MemoWidget(memo, parent)), memo_(memo) {
        QObject::connect(w(), &QPlainTextEdit::textChanged, [this] {
            memo_.userEdit(w()->toPlainText().toStdString());
        });
    }

private:
    QPlainTextEdit* w() const { return static_cast<QPlainTextEdit*>(widget()); }
    void syncKind() override {
        QSignalBlocker block(w());
        if (w()->toPlainText() != lines(memo_.text())) w()->setPlainText(lines(memo_.text()));
        w()->setReadOnly(memo_.readOnly());
        w()->setLineWrapMode(memo_.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
    ui::Memo& memo_;
};

class PanelView : public ControlView {
public:
    PanelView(ui::Control& panel, QWidget* parent) : ControlView(panel, new QFrame(parent)) {
        w()->setObjectName("qorPanel");
        caption_ = new QLabel(w());
        caption_->setTextFormat(Qt::PlainText);
        caption_->setAlignment(Qt::AlignCenter);
    }

private:
    QFrame* w() const { return static_cast<QFrame*>(widget()); }
    void syncKind() override {
        caption_->setText(q(ui::stripAccelerator(control().caption())));
        caption_->setGeometry(0, 0, control().width(), control().height());
        caption_->setVisible(!control().caption().empty());
        caption_->lower();
    }
    QLabel* caption_;
};

class GroupBoxView : public ControlView {
public:
    GroupBoxView(ui::GroupBox& group, QWidget* parent)
        : ControlView(group, new QGroupBox(parent)) {}

private:
    void syncKind() override {
        static_cast<QGroupBox*>(widget())->setTitle(q(control().caption()));
    }
};

class TabControlView : public ControlView {
public:
    TabControlView(ui::TabControl& tabs, QWidget* parent)
        : ControlView(tabs, new QWidget(parent)), tabs_(tabs) {
        pane_ = new QFrame(widget());
        pane_->setObjectName("qorTabPane");
        bar_ = new QTabBar(widget());
        bar_->setDrawBase(false);
        bar_->setExpanding(false);
        widget()->setFocusProxy(bar_);
        QObject::connect(bar_, &QTabBar::currentChanged, [this](int index) {
            tabs_.userSelectTab(index);
            sync();
        });
    }

private:
    void syncKind() override {
        QSignalBlocker block(bar_);
        while (bar_->count() > static_cast<int>(tabs_.tabs().size())) bar_->removeTab(bar_->count() - 1);
        for (std::size_t i = 0; i < tabs_.tabs().size(); ++i) {
            if (static_cast<int>(i) >= bar_->count()) bar_->addTab(q(tabs_.tabs()[i]));
            else bar_->setTabText(static_cast<int>(i), q(tabs_.tabs()[i]));
        }
        bar_->setCurrentIndex(tabs_.tabIndex());
        int barHeight = bar_->sizeHint().height();
        bar_->setGeometry(0, 0, tabs_.width(), barHeight);
        pane_->setGeometry(0, barHeight - 1, tabs_.width(), tabs_.height() - barHeight + 1);
    }
    ui::TabControl& tabs_;
    QTabBar* bar_;
    QFrame* pane_;
};

class PageControlView : public ControlView {
public:
    PageControlView(ui::PageControl& pages, QWidget* parent)
        : ControlView(pages, new QTabWidget(parent)), pages_(pages) {
        QObject::connect(w(), &QTabWidget::currentChanged, [this](int index) {
            pages_.userSelectPage(index);
            sync();
        });
    }

private:
    QTabWidget* w() const { return static_cast<QTabWidget*>(widget()); }
    void syncKind() override {
        QSignalBlocker block(w());
        auto all = pages_.pages();
        for (int i = 0; i < static_cast<int>(all.size()) && i < w()->count(); ++i) {
            w()->setTabText(i, q(all[i]->caption()));
            w()->setTabVisible(i, all[i]->tabVisible());
        }
        if (pages_.activePageIndex() >= 0 && pages_.activePageIndex() < w()->count())
            w()->setCurrentIndex(pages_.activePageIndex());
    }
    ui::PageControl& pages_;
};

class TabSheetView : public ControlView {
public:
    TabSheetView(ui::TabSheet& page, QWidget* parent)
        : ControlView(page, new QWidget(parent)), page_(page) {
        if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
            QSignalBlocker block(tabs);
            tabs->addTab(widget(), q(page.caption()));
        }
    }

private:
    bool ownsGeometry() const override { return false; }
    void syncKind() override {
        auto* tabs = qobject_cast<QTabWidget*>(widget()->parentWidget()
                                                   ? widget()->parentWidget()->parentWidget()
                                                   : nullptr);
        if (!tabs) return;
        QSignalBlocker block(tabs);
        int index = tabs->indexOf(widget());
        if (index < 0) return;
        tabs->setTabText(index, q(page_.caption()));
        tabs->setTabVisible(index, page_.tabVisible());
    }
    ui::TabSheet& page_;
};

class StatusBarView : public ControlView {
public:
    StatusBarView(ui::StatusBar& bar, QWidget* parent)
        : ControlView(bar, new QFrame(parent)), bar_(bar) {
        widget()->setObjectName("qorStatusBar");
    }

private:
    void syncKind() override {
        const auto& panels = bar_.panels();
        while (labels_.size() > panels.size()) {
            delete labels_.back();
            labels_.pop_back();
        }
        while (labels_.size() < panels.size()) {
            auto* label = new QLabel(widget());
            label->setTextFormat(Qt::PlainText);
            label->show();
            labels_.push_back(label);
        }
        int x = 0;
        for (std::size_t i = 0; i < panels.size(); ++i) {
            bool last = i + 1 == panels.size();
            int width = last ? std::max(0, bar_.width() - x) : panels[i].width;
            labels_[i]->setGeometry(x, 1, width, bar_.height() - 1);
            labels_[i]->setText(q(panels[i].text));
            x += width;
        }
    }
    ui::StatusBar& bar_;
    std::vector<QLabel*> labels_;
};

// A spin row's editor: takes what a spin edit takes (any whole number, and "", "-", "+" on the
// way to one); the row brings it into its limits when the editor commits. The arrows step within
// the limits, from the number the editor shows, or from the row's value when it shows none (what
// a commit would leave).
class CellSpin : public HeldSpin {
public:
    CellSpin(const ui::PropertyRow& row, QWidget* parent)
        : HeldSpin(parent), min_(row.spinMin), max_(row.spinMax) {
        QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { shown_ = text; });
        held = [this] { return shown_; };
        showValue(row.value);
    }
    // The row's value, when the editor opens and after it committed.
    void showValue(const std::string& value) {
        row_ = value;
        shown_ = q(value);
        hold();
    }
    void stepBy(int steps) override {
        const auto shown = ui::readWholeNumber(shown_.toStdString());
        long long next = static_cast<long long>(shown ? *shown : ui::readWholeNumber(row_).value_or(0)) + steps;
        if (min_ != max_) next = std::clamp<long long>(next, min_, max_);
        shown_ = QString::number(next);
        hold();
        selectAll();
    }

private:
    int min_, max_;
    std::string row_;
    QString shown_;
};

// A text row's editor. Refused characters never show in it; the model refuses them again when the
// editor commits.
class CellText : public MaskLineEdit {
public:
    explicit CellText(QWidget* parent) : MaskLineEdit(parent) {
        QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            shown_ = ui::entry::edited(shown_, text.toStdString());
            if (q(shown_) != text) {
                const int back = static_cast<int>(text.size()) - static_cast<int>(q(shown_).size());
                const int cursor = cursorPosition();
                setText(q(shown_));
                setCursorPosition(std::max(0, cursor - back));
            }
        });
        // A paste or drop says where it goes.
        pasteRule = [this](int from, int length, const QString& text) {
            shown_ = ui::entry::pasted(shown_, from, length, text.toStdString()).text;
            setText(q(shown_));
            return true;
        };
        pasteTakes = [this](const QString& text) {
            return ui::entry::pasted(shown_, static_cast<std::size_t>(this->text().size()), 0, text.toStdString()).text != shown_;
        };
    }
    // The row's value, when the editor opens and whenever the row takes another.
    void showValue(const std::string& value) {
        shown_ = value;
        if (text() != q(value)) setText(q(value));
    }

private:
    std::string shown_;
};

// Editors of the property grid's value column; what they produce goes to the model when they
// close, or earlier through commitOpen. An editor shows its row's value when it opens and
// whenever the row takes another one: a value the program puts into the row wins over the text
// the editor held.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(ui::PropertyGrid& grid, QObject* parent)
        : QStyledItemDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = makeEditor(parent, option, index);
        open_ = editor;
        openIndex_ = index;
        before_ = grid_.value(index.row());
        committed_.reset();
        shown_ = before_;
        showRow(editor, grid_.row(index.row()));
        return editor;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (open_ == editor) open_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // The open editor's text goes to its row now; the editor stays open and shows what the row
    // took (a spin cell's number brought into its limits, a masked text aligned).
    void commitOpen() const {
        if (!open_ || !openIndex_.isValid()) return;
        setModelData(open_, nullptr, openIndex_);
        const ui::PropertyRow& row = grid_.row(openIndex_.row());
        committed_ = row.value;
        shown_ = row.value;
        showRow(open_, row);
    }
    // Whether the widget is the open editor or a part of it (its line, its arrows).
    bool holds(const QWidget* widget) const {
        return open_ && widget && (widget == open_ || open_->isAncestorOf(widget));
    }

protected:
    // Escape closes the editor without its text and puts back the row's value from before it
    // opened, also when a command took the text meanwhile; the row keeps what code set since.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            object == open_ && openIndex_.isValid() && committed_ && grid_.value(openIndex_.row()) == *committed_)
            grid_.userRevert(openIndex_.row(), before_);
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QWidget* makeEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const {
        const ui::PropertyRow& row = grid_.row(index.row());
        switch (row.editMode) {
        case ui::EditMode::PickList: {
            auto* box = new QComboBox(parent);
            auto* self = const_cast<GridDelegate*>(this);
            QObject::connect(box, &QComboBox::activated, self, [self, box] {
                emit self->commitData(box);
                emit self->closeEditor(box);
            });
            return box;
        }
        case ui::EditMode::SpinEdit:
            return new CellSpin(row, parent);
        case ui::EditMode::Simple:
            break;
        }
        if (row.editMask.empty()) return new CellText(parent);
        auto* edit = new MaskLineEdit(parent);
        edit->setMask(ui::EditMask(row.editMask));
        QObject::connect(edit, &MaskLineEdit::edited, edit, &MaskLineEdit::setEditText);
        return edit;
    }
    // Puts the row's value into an editor of its kind.
    static void showRow(QWidget* editor, const ui::PropertyRow& row) {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            QStringList items;
            for (const auto& item : row.pickList) items << q(item);
            QStringList shown;
            for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
            if (items != shown) {
                box->clear();
                box->addItems(items);
            }
            box->setCurrentIndex(box->findText(q(row.value)));
        } else if (auto* spin = dynamic_cast<CellSpin*>(editor)) {
            spin->showValue(row.value);
        } else if (auto* text = dynamic_cast<CellText*>(editor)) {
            text->showValue(row.value);
        } else if (auto* edit = qobject_cast<MaskLineEdit*>(editor); edit && !row.editMask.empty()) {
            const ui::EditMask mask(row.editMask);
            edit->setEditText(q(mask.editText(mask.fromText(row.value))));
        }
    }

public:
    // Qt calls this whenever the row's cell changes (its text, its flags, a tick): only a value
    // the row did not show before goes into the open editor, so a person's typed text stays
    // until the row takes another value. One the program put there is the row's value from now
    // on, also for Escape.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (editor != open_ || index != openIndex_) return;
        const ui::PropertyRow& row = grid_.row(index.row());
        if (row.value == shown_) return;
        shown_ = row.value;
        if (!committing_) {
            before_ = row.value;
            committed_.reset();
        }
        showRow(editor, row);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        committing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{committing_};
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0) grid_.userChoose(index.row(), box->currentIndex());
        } else if (auto* spin = dynamic_cast<CellSpin*>(editor)) {
            // The typed text, not Qt's last number: the row brings it into its limits.
            grid_.userEdit(index.row(), spin->text().toStdString());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            grid_.userEdit(index.row(), edit->text().toStdString());
        }
    }

private:
    ui::PropertyGrid& grid_;
    mutable QPointer<QWidget> open_;
    mutable QPersistentModelIndex openIndex_;
    mutable std::string before_;
    mutable std::optional<std::string> committed_;  // what the row took from a command meanwhile
    mutable std::string shown_;                      // the row's value the open editor last showed
    mutable bool committing_ = false;                // the person's text is going into the row
};

// The property grid's table. A click into the current cell asks for its editor a double-click
// time later, unless a second click makes it a double click. It opens only on the person's
// current intent: a command (FormView settles every view before one), another edit or a move to
// another cell, a value the rows take, the focus leaving the table (a page turn, a click
// elsewhere, the window losing activity) since the click drop it, and it never opens on a table
// that is hidden, disabled or without the focus.
class GridTable : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    using QTableWidget::edit;
    void dropPendingEdit() { pending_.stop(); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger == SelectedClicked && (editTriggers() & SelectedClicked) &&
            (index.flags() & Qt::ItemIsEditable)) {
            pendingIndex_ = index;
            pending_.start(QApplication::doubleClickInterval(), this);
            return true;
        }
        if (trigger != NoEditTriggers) dropPendingEdit();
        return QTableWidget::edit(index, trigger, event);
    }
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != pending_.timerId()) {
            QTableWidget::timerEvent(event);
            return;
        }
        dropPendingEdit();
        if (pendingIndex_.isValid() && pendingIndex_ == currentIndex() && isVisible() && isEnabled() &&
            hasFocus())
            QTableWidget::edit(pendingIndex_, AllEditTriggers, nullptr);
    }
    void focusOutEvent(QFocusEvent* event) override {
        dropPendingEdit();
        QTableWidget::focusOutEvent(event);
    }

private:
    QBasicTimer pending_;
    QPersistentModelIndex pendingIndex_;
};

class PropertyGridView : public ControlView {
public:
    PropertyGridView(ui::PropertyGrid& grid, QWidget* parent)
        : ControlView(grid, new GridTable(parent)), grid_(grid) {
        w()->setColumnCount(2);
        w()->verticalHeader()->hide();
        w()->verticalHeader()->setDefaultSectionSize(18);
        w()->horizontalHeader()->setStretchLastSection(true);
        w()->horizontalHeader()->setHighlightSections(false);
        w()->setSelectionMode(QAbstractItemView::SingleSelection);
        w()->setSelectionBehavior(QAbstractItemView::SelectItems);
        w()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        delegate_ = new GridDelegate(grid, w());
        w()->setItemDelegateForColumn(1, delegate_);
        QObject::connect(w(), &QTableWidget::itemChanged, [this](QTableWidgetItem* item) {
            if (item->column() != 0) return;
            bool ticked = item->checkState() == Qt::Checked;
            if (ticked != grid_.checked(item->row())) grid_.userTick(item->row());
            sync();
        });
    }

    // A cell's editor holds its typed text until it closes; a command started while it is open
    // must still read that text. An editor a click asked for never opens after the command.
    void commitEdit() override {
        delegate_->commitOpen();
        table()->dropPendingEdit();
    }
    bool editorHolds(const QWidget* widget) const override { return delegate_->holds(widget); }

private:
    QTableWidget* w() const { return static_cast<QTableWidget*>(widget()); }
    GridTable* table() const { return static_cast<GridTable*>(widget()); }
    QTableWidgetItem* itemAt(int row, int column) {
        QTableWidgetItem* item = w()->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            w()->setItem(row, column, item);
        }
        return item;
    }
    void syncKind() override {
        QSignalBlocker block(w());
        bool titled = !grid_.labelTitle().empty() || !grid_.valueTitle().empty();
        w()->horizontalHeader()->setVisible(titled);
        w()->setHorizontalHeaderLabels({q(grid_.labelTitle()), q(grid_.valueTitle())});
        w()->setColumnWidth(0, grid_.labelWidth() > 0 ? grid_.labelWidth() : grid_.width() / 2);
        w()->setRowCount(grid_.rowCount());
        bool valuesMoved = false;
        for (int r = 0; r < grid_.rowCount(); ++r) {
            const ui::PropertyRow& row = grid_.row(r);
            Qt::ItemFlags enabled = row.enabled ? Qt::ItemIsEnabled : Qt::NoItemFlags;
            QTableWidgetItem* label = itemAt(r, 0);
            label->setText(q(row.label));
            label->setFlags(enabled | (row.tickShown ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
            if (row.tickShown) label->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
            else label->setData(Qt::CheckStateRole, QVariant());
            QTableWidgetItem* value = itemAt(r, 1);
            value->setFlags(enabled | Qt::ItemIsSelectable |
                            (row.readOnly ? Qt::NoItemFlags : Qt::ItemIsEditable));
            if (value->text() != q(row.value)) {
                valuesMoved = true;
                value->setText(q(row.value));  // an editor open on the row shows it too
            }
        }
        if (valuesMoved) table()->dropPendingEdit();
    }
    ui::PropertyGrid& grid_;
    GridDelegate* delegate_ = nullptr;
};

class PlainView : public ControlView {
public:
    PlainView(ui::Control& control, QWidget* parent) : ControlView(control, new QWidget(parent)) {}

private:
    void syncKind() override {}
};

}  // namespace

std::unique_ptr<ControlView> makeControlView(ui::Control& c, QWidget* parent) {
    if (auto* x = dynamic_cast<ui::Label*>(&c)) return std::make_unique<LabelView>(*x, parent);
    if (auto* x = dynamic_cast<ui::Button*>(&c)) return std::make_unique<ButtonView>(*x, parent);
    if (auto* x = dynamic_cast<ui::CheckBox*>(&c)) return std::make_unique<CheckBoxView>(*x, parent);
    if (auto* x = dynamic_cast<ui::Edit*>(&c)) return std::make_unique<EditView>(*x, parent);
    if (auto* x = dynamic_cast<ui::SpinEdit*>(&c)) return std::make_unique<SpinView>(*x, parent);
    if (auto* x = dynamic_cast<ui::ComboBox*>(&c)) return std::make_unique<ComboView>(*x, parent);
    if (auto* x = dynamic_cast<ui::Memo*>(&c)) return std::make_unique<MemoView>(*x, parent);
    if (auto* x = dynamic_cast<ui::GroupBox*>(&c)) return std::make_unique<GroupBoxView>(*x, parent);
    if (auto* x = dynamic_cast<ui::TabControl*>(&c))
        return std::make_unique<TabControlView>(*x, parent);
    if (auto* x = dynamic_cast<ui::PageControl*>(&c))
        return std::make_unique<PageControlView>(*x, parent);
    if (auto* x = dynamic_cast<ui::TabSheet*>(&c)) return std::make_unique<TabSheetView>(*x, parent);
    if (auto* x = dynamic_cast<ui::StatusBar*>(&c)) return std::make_unique<StatusBarView>(*x, parent);
    if (auto* x = dynamic_cast<ui::PropertyGrid*>(&c))
        return std::make_unique<PropertyGridView>(*x, parent);
    if (dynamic_cast<ui::Panel*>(&c)) return std::make_unique<PanelView>(c, parent);
    return std::make_unique<PlainView>(c, parent);
}

}  // namespace qor::qt
