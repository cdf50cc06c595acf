#pragma once
// Headless controls with the old control library's semantics. The program's rules read and write
// these models; the front end (qt/) only draws them and forwards what a person does through the
// user...() calls, which the tests use as well.
//
// Two kinds of notification, never mixed:
//  - handlers (onChange, onClick, onEnter, ...) are the program's, and run exactly when the old
//    library ran them (documented per control);
//  - the view hook is the front end's: it runs after every change of the model's state, from code
//    or from a person, so the widget can follow without running any handler.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qor::ui {

class Form;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }
    Form* form() const { return form_; }
    // The kind's name for messages ("ComboBox", ...).
    virtual const char* kindName() const = 0;

    // The front end's hook, one per component.
    void setViewHook(std::function<void()> hook) { viewHook_ = std::move(hook); }

protected:
    Component() = default;
    void changed() const {
        if (viewHook_) viewHook_();
    }

private:
    friend class Form;
    std::string name_;
    Form* form_ = nullptr;
    std::function<void()> viewHook_;
};

class Control : public Component {
public:
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setBounds(int left, int top, int width, int height);

    // Own flags. Disabling or hiding a container does not change its children's own flags; it
    // shows in isEnabledInTree()/isShowing().
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool visible() const { return visible_; }
    void setVisible(bool on);
    bool isEnabledInTree() const;
    bool isShowing() const;
    // A person can act on the control: enabled and showing.
    bool isLive() const { return isEnabledInTree() && isShowing(); }

    // Caption of captioned kinds (label, button, check box, panel, group box, page, form).
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);

    // Runs when a person moves the focus into / out of the control within its form.
    std::function<void()> onEnter;
    std::function<void()> onExit;

    virtual bool canFocus() const { return false; }

protected:
    Control() = default;
    // The person leaves the control (before onExit): spin clamping, mask alignment.
    virtual void leaving() {}
    // Whether the control is shown as far as its own container decides (a page of a page control).
    virtual bool shownByContainer() const { return true; }
    void stateChanged();

private:
    friend class Form;
    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    std::string caption_;
};

}  // namespace qor::ui
