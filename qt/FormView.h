#pragma once
// Renders a ui::Form as a fixed-size window, centred on the screen, with the controls at their
// absolute positions. One view per control kind draws the model and forwards what a person does
// through the model's user...() calls; changes of the model from code come back through the
// view hooks and update the widgets with their signals blocked, so no handler runs.
// Keys: chords the form routes (menu shortcuts, accelerators, Enter/Escape) go to
// ui::Form::userKey before any widget or Qt shortcut sees them.
// Before anything a person starts (a routed key, a menu item, a mouse press, closing) every open
// cell editor puts its text into the model, so what a command reads is what the window shows,
// and an editor a click asked for a double-click time later never opens after it.
// Ctrl+Tab and Ctrl+Shift+Tab from any control of a page turn the page, as the person's move.
// Focus: the form's active control is always the control whose widget holds the focus. Moves a
// person makes inside the window (Tab, mouse, mnemonic) go to ui::Form::userFocus and run the
// exit and enter rules; every other move (a box closing, a popup, code) goes to
// ui::Form::setActiveControl and runs none. A move the model makes
// itself moves the real focus. When the program disables or hides the focused control, the
// window itself takes the focus: nothing the person did not choose ever puts the keyboard on a
// command button.
// Build the form completely before making its view: controls added later are not drawn.

#include "ui/Form.h"

#include <QWidget>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class QMenuBar;
class QAction;

namespace qor::qt {

class ControlView;

class FormView : public QWidget {
    Q_OBJECT
public:
    explicit FormView(ui::Form& form, QWidget* parent = nullptr);
    ~FormView() override;

    ui::Form& form() const { return form_; }
    // Opens the form (ui::Form::open) and shows the window centred on its screen.
    void showCentered();
    // The widget that draws a component (nullptr for none); for tests and tools.
    QWidget* widgetOf(const ui::Component& component) const;
    QWidget* widgetOf(std::string_view name) const;
    QAction* actionOf(std::string_view menuItemName) const;
    QMenuBar* menuBar() const { return menuBar_; }

signals:
    // The form was closed (by code, a button or the person).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(ui::Control& control, QWidget* parentWidget);
    void buildMenu();
    void syncForm();
    void commitEdits();
    // The form's active control follows the widget that holds the focus; `persons`: the person
    // moved it, so the exit and enter rules run.
    void followFocus(QObject* focused, bool persons);
    void showFocus();
    void holdFocusInWindow();
    // Ctrl+Tab (back: Ctrl+Shift+Tab) from a control: the page control around it, the innermost
    // with another page first, turns its page before the control (a table, its open editor) takes
    // the key as its own Tab. False when no page control holds the control.
    bool turnPage(QWidget* from, bool back);
    ui::Control* controlOfWidget(QObject* object) const;

    ui::Form& form_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::unordered_map<const ui::Component*, QWidget*> widgets_;
    std::unordered_map<const QObject*, ui::Control*> controls_;
    std::unordered_map<const ui::Component*, QAction*> actions_;
    bool wasOpen_ = false;
};

// Whether a wheel turn over a widget passes on to what lies beneath: it is over a list, spin edit
// or tab strip that does not hold its window's focus. The wheel acts only on the focused control.
bool wheelPassesOn(QWidget* over);

// The chord of a key event in ui/Keys.h notation ("Alt+P"); "" for keys the forms never route.
std::string chordOf(int key, Qt::KeyboardModifiers modifiers);

}  // namespace qor::qt
