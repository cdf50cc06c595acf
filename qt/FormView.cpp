#include "qt/FormView.h"

#include "qt/ControlViews.h"
#include "ui/Keys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qor::qt {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The list, spin edit or tab strip that a wheel turn over w would change, if any.
QWidget* wheelTaker(QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QTabBar*>(w))
            return w;
    return nullptr;
}

}  // namespace

bool wheelPassesOn(QWidget* over) {
    QWidget* taker = wheelTaker(over);
    if (!taker) return false;
    QWidget* focused = taker->window()->focusWidget();
    return taker != focused && !taker->isAncestorOf(focused);
}

std::string chordOf(int key, Qt::KeyboardModifiers modifiers) {
    std::string name;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) name = std::string(1, static_cast<char>(key));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) name = std::string(1, static_cast<char>(key));
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) name = "F" + std::to_string(key - Qt::Key_F1 + 1);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter) name = "Enter";
    else if (key == Qt::Key_Escape) name = "Escape";
    else if (key > 0x7F && key < 0x10000 && QChar(key).isLetter())
        name = QString(QChar(key)).toUpper().toStdString();
    else return {};
    std::string chord;
    if (modifiers & Qt::ControlModifier) chord += "Ctrl+";
    if (modifiers & Qt::ShiftModifier) chord += "Shift+";
    if (modifiers & Qt::AltModifier) chord += "Alt+";
    return chord + name;
}

FormView::FormView(ui::Form& form, QWidget* parent)
    : QWidget(parent, parent ? Qt::Dialog : Qt::Window), form_(form) {
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new QWidget(this);
    client_->setFixedSize(form.clientWidth(), form.clientHeight());
    layout->addWidget(client_);
    if (!form.menuBar().empty()) buildMenu();
    widgets_[&form] = client_;
    for (ui::Control* child : form.children()) build(*child, client_);
    form.setViewHook([this] { syncForm(); });
    form.setFocusHook([this] { showFocus(); });
    syncForm();
    qApp->installEventFilter(this);
}

FormView::~FormView() {
    qApp->removeEventFilter(this);
    form_.setViewHook(nullptr);
    form_.setFocusHook(nullptr);
    for (auto& [component, action] : actions_)
        const_cast<ui::Component*>(component)->setViewHook(nullptr);
    views_.clear();  // clears the controls' hooks
}

void FormView::build(ui::Control& control, QWidget* parentWidget) {
    auto view = makeControlView(control, parentWidget);
    QWidget* w = view->widget();
    widgets_[&control] = w;
    controls_[w] = &control;
    if (control.canFocus()) w->setFocusPolicy(Qt::StrongFocus);
    QWidget* childParent = view->childParent();
    ControlView* raw = view.get();
    views_.push_back(std::move(view));
    for (ui::Control* child : control.children()) build(*child, childParent);
    raw->sync();  // after the children: a page control needs its pages
}

void FormView::buildMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    layout()->setMenuBar(menuBar_);
    std::function<void(ui::MenuItem&, QMenu*)> add = [&](ui::MenuItem& item, QMenu* menu) {
        QAction* action = nullptr;
        if (item.isSeparator()) {
            action = menu ? menu->addSeparator() : nullptr;
        } else if (!item.items().empty() || !menu) {
            QMenu* sub = menu ? menu->addMenu(QString()) : menuBar_->addMenu(QString());
            action = sub->menuAction();
            for (ui::MenuItem* child : item.items()) add(*child, sub);
        } else {
            action = menu->addAction(QString());
            QObject::connect(action, &QAction::triggered, this, [this, &item] {
                commitEdits();
                item.userClick();
            });
        }
        if (!action) return;
        actions_[&item] = action;
        auto sync = [&item, action] {
            // The shortcut is only shown: the form routes keys itself. A separator keeps no text
            // (a styled menu would draw its "-" beside the line).
            if (!item.isSeparator()) {
                QString text = q(item.caption());
                if (!item.shortcut().empty()) text += '\t' + q(item.shortcut());
                action->setText(text);
            }
            action->setEnabled(item.enabled());
            action->setVisible(item.visible());
        };
        item.setViewHook(sync);
        sync();
    };
    for (ui::MenuItem* top : form_.menuBar()) add(*top, nullptr);
}

void FormView::syncForm() {
    setWindowTitle(q(form_.caption()));
    client_->setFixedSize(form_.clientWidth(), form_.clientHeight());
    if (wasOpen_ && !form_.isOpen()) {
        wasOpen_ = false;
        hide();
        emit closed();
    }
}

void FormView::showCentered() {
    form_.open();
    wasOpen_ = true;
    adjustSize();
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect area = screen->availableGeometry();
        QSize frame = frameGeometry().size();
        move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    show();
    raise();
    activateWindow();
    // The form's first control takes the focus, as a move by code: no onEnter.
    if (ui::Control* first = form_.activeControl())
        if (QWidget* w = widgetOf(*first)) {
            QWidget* target = w->focusProxy() ? w->focusProxy() : w;
            if (target->focusPolicy() == Qt::NoFocus) target = w->findChild<QTabBar*>();
            if (target) target->setFocus(Qt::OtherFocusReason);
        }
}

QWidget* FormView::widgetOf(const ui::Component& component) const {
    auto it = widgets_.find(&component);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* FormView::widgetOf(std::string_view name) const {
    ui::Component* c = form_.find(name);
    return c ? widgetOf(*c) : nullptr;
}

QAction* FormView::actionOf(std::string_view menuItemName) const {
    ui::Component* c = form_.find(menuItemName);
    auto it = c ? actions_.find(c) : actions_.end();
    return it == actions_.end() ? nullptr : it->second;
}

void FormView::commitEdits() {
    for (auto& view : views_) view->commitEdit();
}

void FormView::closeEvent(QCloseEvent* event) {
    // The model decides; the hook hides the window when the form is closed.
    event->ignore();
    commitEdits();
    if (form_.isOpen()) form_.userClose();
    else hide();
}

void FormView::followFocus(QObject* focused, bool persons) {
    auto* w = qobject_cast<QWidget*>(focused);
    ui::Control* c = w && w->window() == this ? controlOfWidget(w) : nullptr;
    if (!c || c == form_.activeControl()) return;  // the menu bar or nothing: the form keeps it
    if (persons && form_.userFocus(*c)) return;
    form_.setActiveControl(c->canFocus() ? c : nullptr);
}

void FormView::showFocus() {
    // A move the model made itself (an accelerator ticking a box): the real focus follows.
    ui::Control* c = form_.activeControl();
    if (!c) {
        holdFocusInWindow();
        return;
    }
    QWidget* w = widgetOf(*c);
    if (!w || !isVisible() || controlOfWidget(QApplication::focusWidget()) == c) return;
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    if (target->isEnabled() && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

void FormView::holdFocusInWindow() {
    // The model let go of a control the program disabled or hid: the window itself takes the
    // focus before Qt would pass it on to the next widget (a command button would take the next
    // Enter or Space). Being the window's own focus widget, it gets it back when a box closes.
    QWidget* held = focusWidget();
    if (held && held != this && controlOfWidget(held)) setFocus(Qt::OtherFocusReason);
}

ui::Control* FormView::controlOfWidget(QObject* object) const {
    for (QObject* o = object; o; o = o->parent()) {
        auto it = controls_.find(o);
        if (it != controls_.end()) return it->second;
        if (o == this) break;
    }
    return nullptr;
}

bool FormView::turnPage(QWidget* from, bool back) {
    bool inPages = false;
    for (ui::Control* c = controlOfWidget(from); c; c = c->parent()) {
        auto* pages = dynamic_cast<ui::PageControl*>(c);
        if (!pages) continue;
        inPages = true;
        const int page = pages->pageAfter(back);
        auto* tabs = qobject_cast<QTabWidget*>(widgetOf(*pages));
        if (page == pages->activePageIndex() || !tabs || page < 0 || page >= tabs->count()) continue;
        // The person's move to the tabs, as a click on a tab: an open cell editor commits as
        // leaving it does and the exit rule of the control left runs, once.
        tabs->tabBar()->setFocus(Qt::ShortcutFocusReason);
        tabs->setCurrentIndex(page);
        return true;
    }
    return inPages;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        followFocus(QApplication::focusWidget(), false);
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            turnPage(w, key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier)))
            return true;
        std::string chord = chordOf(key->key(), key->modifiers());
        if (chord.empty() || !form_.handlesKey(chord)) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // keeps Qt's shortcuts and mnemonics out; the key press follows
            return true;
        }
        commitEdits();
        form_.userKey(chord);
        return true;
    }
    case QEvent::Wheel: {
        // The wheel acts only on the control that holds the focus, as in the old library: a
        // list, spin edit or tab strip without it passes the turn on to what lies beneath (which
        // may scroll).
        if (!wheelPassesOn(w)) return false;
        event->ignore();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press that starts a command (a button without focus, a tick) reads the tables; a
        // press inside an open cell editor (its caret, its arrows) is still editing.
        QWidget* pressed = w->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!pressed) pressed = w;
        if (std::none_of(views_.begin(), views_.end(), [&](const auto& v) { return v->editorHolds(pressed); }))
            commitEdits();
        return false;
    }
    case QEvent::FocusIn: {
        // Every move is followed; only a person's own move inside the window runs the exit and
        // enter rules. Qt moves the focus with a Tab reason off a widget being disabled or hidden,
        // which is the program's doing.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        const bool persons = !ControlView::drawing() &&
                             (tab || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason);
        // Qt passing the focus on off a widget it draws disabled or hidden, or handing it to the
        // first widget of a window that comes back with none, never gives a command button the
        // next Enter or Space: the window keeps the focus.
        ui::Control* c = controlOfWidget(watched);
        if (!persons && c && c != form_.activeControl() &&
            ((tab && ControlView::drawing()) || dynamic_cast<ui::Button*>(c))) {
            form_.setActiveControl(nullptr);
            holdFocusInWindow();
            return true;
        }
        followFocus(watched, persons);
        return false;
    }
    default:
        return false;
    }
}

}  // namespace qor::qt
