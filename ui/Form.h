#pragma once
// A form: the root container of its controls, their registry by name, the main menu, the active
// control, key routing and closing. Build it in code:
//
//   ui::Form form("TMainForm", "Qor-m monitor v2.07", 542, 573);
//   auto& port = form.add<ui::ComboBox>("PortComboBox", &panel, 8, 24, 90, 21);
//   auto& konf = form.addMenuItem("miKonfiguracja", nullptr, "&Konfiguracja");
//   form.addMenuItem("miZapisz", &konf, "&Zapisz", "Ctrl+Z").onClick = [] { ... };
//   form.get<ui::ComboBox>("PortComboBox");   // throws std::logic_error on a wrong name or kind

#include "ui/Controls.h"

#include <memory>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qor::ui {

class Form : public Control {
public:
    explicit Form(std::string name, std::string caption = {}, int clientWidth = 400,
                  int clientHeight = 300);
    const char* kindName() const override { return "Form"; }

    int clientWidth() const { return width(); }
    int clientHeight() const { return height(); }

    // Creates a control of kind T on parent (nullptr: the form), left/top relative to the parent.
    // A name used twice throws std::logic_error.
    template <class T>
    T& add(std::string name, Control* parent, int left, int top, int width, int height) {
        static_assert(std::is_base_of_v<Control, T> && !std::is_same_v<T, TabSheet>,
                      "use addPage for pages and addMenuItem for menu items");
        auto owned = std::make_unique<T>();
        T& control = *owned;
        adopt(std::move(owned), std::move(name), parent);
        control.setBounds(left, top, width, height);
        return control;
    }
    // A page at the end of a page control (its bounds follow the page control).
    TabSheet& addPage(std::string name, PageControl& pages, std::string caption);
    // A menu item; parent nullptr puts it on the menu bar.
    MenuItem& addMenuItem(std::string name, MenuItem* parent, std::string caption,
                          std::string_view shortcut = {});
    const std::vector<MenuItem*>& menuBar() const { return menuBar_; }

    // The component of that name, or nullptr.
    Component* find(std::string_view name) const;
    // The component of that name and kind; throws std::logic_error when there is none or it is
    // of another kind.
    template <class T>
    T& get(std::string_view name) const {
        Component* c = find(name);
        if (!c) throw std::logic_error("form " + this->name() + ": no component " + std::string(name));
        auto* typed = dynamic_cast<T*>(c);
        if (!typed)
            throw std::logic_error("form " + this->name() + ": " + std::string(name) + " is a " +
                                   c->kindName() + ", not the kind asked for");
        return *typed;
    }
    // Every control in creation order (not the form, not menu items).
    const std::vector<Control*>& controls() const { return controls_; }

    // --- Focus ---
    // The control that holds the keyboard focus (nullptr: none of the form's; the window itself
    // holds it, so Enter reaches only a default button). A focused control that the program
    // disables or hides is settled (as leaving settles it, without onExit) and the focus goes to
    // the window, as it does from a focused button whose caption the program changes; the
    // person's next Tab or click takes it on from there.
    Control* activeControl() const { return active_; }
    // From code, or the focus moved by anything but a person's move inside the form (a box
    // closing, a busy mode disabling the focused control, a popup): moves the focus and runs
    // nothing.
    void setActiveControl(Control* control);
    // The person moves the focus to a control of this form: the old control leaves (spin
    // clamping, mask alignment) and runs onExit, then the new one runs onEnter. Refused for a
    // control that cannot take the focus or is not live.
    bool userFocus(Control& control);
    // The focused control shows what it holds once the person leaves it (a spin edit's number
    // brought into its range), the focus staying and no onExit running. Every command a person
    // starts (a routed key, a button, a menu item, closing) runs it first, so the command reads
    // what the window then shows.
    void settleFocused();
    // The front end's hook: runs whenever the active control changes, so the real focus follows
    // a move the model made itself.
    void setFocusHook(std::function<void()> hook) { focusHook_ = std::move(hook); }

    // --- Keys ---
    // A person presses a chord (Keys.h) in this form. In this order: a live menu item with that
    // shortcut runs (a menu shortcut wins over an accelerator); Enter clicks the focused button or
    // the default button; Escape clicks the cancel button; Alt+letter clicks the first live button
    // or check box with that accelerator. Answers whether the key was used.
    bool userKey(std::string_view chord);
    // Whether userKey would use the chord now (the front end then keeps it from its widgets).
    bool handlesKey(std::string_view chord) const;

    // --- Closing ---
    // Runs after the form was closed (by code, a button's modal result or the person).
    std::function<void()> onClose;
    bool isOpen() const { return open_; }
    int modalResult() const { return modalResult_; }
    // Opens the form for showing (modal or not): open, modal result mrNone.
    void open();
    // Closes the form with a result (mrNone counts as mrCancel) and runs onClose; a closed form
    // stays closed.
    void close(int modalResult = mrCancel);
    // The person closes the window (its close box).
    void userClose();

private:
    friend class Control;
    void adopt(std::unique_ptr<Control> control, std::string name, Control* parent);
    void registerName(Component& c, std::string name);
    void focusLost();
    Control* routeAccelerator(std::string_view chord) const;
    MenuItem* routeShortcut(std::string_view chord) const;
    Button* routeDefault(std::string_view chord) const;

    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menuBar_;
    std::vector<MenuItem*> allItems_;
    void moveActive(Control* control);

    Control* active_ = nullptr;
    std::function<void()> focusHook_;
    bool open_ = false;
    int modalResult_ = mrNone;
};

}  // namespace qor::ui
