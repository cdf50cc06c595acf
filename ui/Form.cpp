/*
 * Controls and the form that owns them, with their shared bookkeeping. Setters report only real
 * changes through changed(), and enabled or visible changes also let the form drop a focus that is
 * no longer live. The form owns every component, keeps controls in creation order and menu items
 * apart, and moves the focus only through moveActive so the front end's hook follows. Keys are
 * normalized, then tried as menu shortcut, default or cancel button, then accelerator.
 */
#include "ui/Form.h"

#include "ui/Keys.h"

namespace qor::ui {

// --- Control ---

void Control::setBounds(int left, int top, int width, int height) {
    // Equal bounds return early so no change is reported when nothing moved.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left, top_ = top, width_ = width, height_ = height;
    changed();
}

void Control::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    stateChanged();
}

void Control::setVisible(bool on) {
    if (visible_ == on) return;
    visible_ = on;
    stateChanged();
}

void Control::stateChanged() {
    // The focus leaves first: drawn disabled or hidden while focused, the control would hand the
    // keyboard on to the next control.
    if (Form* f = form()) f->focusLost();
    changed();
}

// Any disabled ancestor disables the whole subtree below it.
bool Control::isEnabledInTree() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// A control shows only when it and each ancestor are visible and shownByContainer answers true for
// each.
bool Control::isShowing() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_ || !c->shownByContainer()) return false;
    return true;
}

void Control::setCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    // A focused button whose caption changes is another command now ("&Połącz" becoming
    // "Przer&wij"): the window takes the focus, so a key meant for the old command runs no new one.
    if (Form* f = form(); f && f->activeControl() == this && dynamic_cast<Button*>(this)) f->moveActive(nullptr);
    changed();
}

// --- Form ---

Form::Form(std::string name, std::string caption, int clientWidth, int clientHeight) {
    registerName(*this, std::move(name));
    setCaption(std::move(caption));
    setBounds(0, 0, clientWidth, clientHeight);
}

void Form::registerName(Component& c, std::string name) {
    // Empty names are never checked, so several components may go unnamed. find also matches the
    // form's own name, so no control can take it.
    if (!name.empty() && find(name))
        throw std::logic_error("form " + this->name() + ": name " + name + " used twice");
    c.name_ = std::move(name);
    c.form_ = this;
}

void Form::adopt(std::unique_ptr<Control> control, std::string name, Control* parent) {
    if (parent && parent->form() != this)
        throw std::logic_error("form " + this->name() + ": parent of " + name + " is not on it");
    registerName(*control, std::move(name));
    // A null parent puts the control straight under the form. Both children_ and controls_ keep
    // creation order, which key routing relies on.
    Control* p = parent ? parent : this;
    control->parent_ = p;
    p->children_.push_back(control.get());
    controls_.push_back(control.get());
    // Moving the unique_ptr into owned_ does not move the control, so the raw pointers kept above
    // stay valid while the form lives.
    owned_.push_back(std::move(control));
}

TabSheet& Form::addPage(std::string name, PageControl& pages, std::string caption) {
    auto owned = std::make_unique<TabSheet>();
    TabSheet& page = *owned;
    adopt(std::move(owned), std::move(name), &pages);
    page.setCaption(std::move(caption));
    pages.pageAdded();
    return page;
}

MenuItem& Form::addMenuItem(std::string name, MenuItem* parent, std::string caption,
                            std::string_view shortcut) {
    auto owned = std::make_unique<MenuItem>();
    MenuItem& item = *owned;
    // A menu item is registered by name, but it stays out of controls_ and its parent is another
    // menu item or none.
    registerName(item, std::move(name));
    item.parent_ = parent;
    item.caption_ = std::move(caption);
    // The shortcut is normalized once here, so routeShortcut can compare normalized chords by
    // plain equality.
    item.shortcut_ = shortcut.empty() ? std::string() : normalizeKey(shortcut);
    (parent ? parent->items_ : menuBar_).push_back(&item);
    allItems_.push_back(&item);
    owned_.push_back(std::move(owned));
    return item;
}

Component* Form::find(std::string_view name) const {
    if (name == this->name()) return const_cast<Form*>(this);
    for (const auto& c : owned_)
        if (c->name() == name) return c.get();
    return nullptr;
}

void Form::moveActive(Control* control) {
    if (active_ == control) return;
    active_ = control;
    if (focusHook_) focusHook_();
}

void Form::setActiveControl(Control* control) {
    // A control of another form is ignored. nullptr is allowed and gives the focus to the window.
    if (control && control->form() != this) return;
    moveActive(control);
}

bool Form::userFocus(Control& control) {
    if (control.form() != this || !control.canFocus() || !control.isLive()) return false;
    if (active_ == &control) return true;
    // The old control settles and runs onExit before the focus moves, and the new control's
    // onEnter runs only after.
    if (Control* old = active_) {
        old->leaving();
        if (old->onExit) old->onExit();
    }
    moveActive(&control);
    if (control.onEnter) control.onEnter();
    return true;
}

void Form::settleFocused() {
    // Only leaving runs here: the focus stays and no onExit runs.
    if (active_ && active_ != this) active_->leaving();
}

void Form::focusLost() {
    // A focused control that the program disables or hides is settled as leaving settles it, and
    // the focus goes to the window itself, never on to another control: a command button would
    // take the next Enter. No exit rule runs: the person did not leave.
    if (!active_ || active_ == this || active_->isLive()) return;
    Control* old = active_;
    // active_ is cleared before leaving() runs, so the control settles already without the focus.
    moveActive(nullptr);
    old->leaving();
}

MenuItem* Form::routeShortcut(std::string_view chord) const {
    for (MenuItem* item : allItems_)
        if (!item->shortcut().empty() && item->shortcut() == chord && item->isLive()) return item;
    return nullptr;
}

Button* Form::routeDefault(std::string_view chord) const {
    if (chord == "Enter") {
        if (auto* b = dynamic_cast<Button*>(active_); b && b->isLive()) return b;
        // Enter starts a new line in a memo the person can edit; a read-only one passes it on.
        if (auto* memo = dynamic_cast<Memo*>(active_); memo && !memo->readOnly()) return nullptr;
        for (Control* c : controls_)
            if (auto* b = dynamic_cast<Button*>(c); b && b->isDefault() && b->isLive()) return b;
    } else if (chord == "Escape") {
        for (Control* c : controls_)
            if (auto* b = dynamic_cast<Button*>(c); b && b->isCancel() && b->isLive()) return b;
    }
    return nullptr;
}

Control* Form::routeAccelerator(std::string_view chord) const {
    // Only Alt chords reach accelerators. normalizeKey upper-cases "alt+k" to "Alt+K", matching
    // acceleratorOf("&Konfiguracja"), which is "K".
    if (chord.substr(0, 4) != "Alt+") return nullptr;
    std::string_view key = chord.substr(4);
    for (Control* c : controls_) {
        if (!dynamic_cast<Button*>(c) && !dynamic_cast<CheckBox*>(c)) continue;
        if (c->isLive() && acceleratorOf(c->caption()) == key) return c;
    }
    return nullptr;
}

bool Form::handlesKey(std::string_view chord) const {
    // This uses the same normalization and order as userKey but runs nothing.
    std::string key = normalizeKey(chord);
    return routeShortcut(key) || routeDefault(key) || routeAccelerator(key);
}

bool Form::userKey(std::string_view chord) {
    std::string key = normalizeKey(chord);
    if (MenuItem* item = routeShortcut(key)) return item->userClick();
    if (Button* b = routeDefault(key)) return b->userClick();
    if (Control* c = routeAccelerator(key)) {
        if (auto* b = dynamic_cast<Button*>(c)) return b->userClick();
        // routeAccelerator answers only buttons or check boxes, so anything not a button is a
        // check box. It takes the focus before its click.
        auto* box = static_cast<CheckBox*>(c);
        userFocus(*box);
        return box->userClick();
    }
    return false;
}

void Form::open() {
    open_ = true;
    // Reopening resets the result, so a stale one from the last close is not read.
    modalResult_ = mrNone;
    changed();
}

void Form::userClose() {
    // The focused control settles first, so onClose reads what the window showed.
    settleFocused();
    close(mrCancel);
}

void Form::close(int modalResult) {
    // A second close is ignored, keeping the first result and not running onClose again.
    if (!open_) return;
    open_ = false;
    modalResult_ = modalResult == mrNone ? mrCancel : modalResult;
    if (onClose) onClose();
    changed();
}

}  // namespace qor::ui
