#pragma once
// One view per control kind (used by FormView). A view owns no model state: sync() draws the
// model, and the widget's signals for a person's input call the model's user...() API.

#include "ui/Control.h"

#include <QWidget>

#include <memory>

namespace qor::qt {

class ControlView {
public:
    ControlView(ui::Control& control, QWidget* widget);
    virtual ~ControlView();
    ui::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the control's children are placed.
    virtual QWidget* childParent() const { return widget_; }
    // Draws the model: geometry, flags and the kind's own state, signals blocked.
    void sync();
    // Whether a view is drawing the model now: a focus move Qt makes meanwhile (away from a
    // widget being disabled or hidden) is the program's doing, not the person's.
    static bool drawing();
    // Puts what an open editor of the control shows into the model, the editor staying open, and
    // drops an editor a click asked for that has not opened yet. Kinds whose widgets hand every
    // keystroke to the model have nothing to do.
    virtual void commitEdit() {}
    // Whether the widget is a part of an open editor of the control: a press there is editing.
    virtual bool editorHolds(const QWidget*) const { return false; }

protected:
    virtual void syncKind() = 0;
    // False for kinds whose place and visibility belong to their container (pages).
    virtual bool ownsGeometry() const { return true; }

private:
    ui::Control& control_;
    QWidget* widget_;
};

// The view for a control of any kind, its widget created under parent.
std::unique_ptr<ControlView> makeControlView(ui::Control& control, QWidget* parent);

}  // namespace qor::qt
