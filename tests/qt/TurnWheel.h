#pragma once
// The mouse wheel as a person turns it over a widget of a shown window.

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

namespace qor::testing {

// Notches of the wheel as the window system delivers them: to the innermost widget under the
// pointer, spontaneous, so that Qt passes what a widget leaves on to its parents. Up is positive.
inline void turnWheel(QWidget* over, int notches) {
    QWidget* top = over->window();
    const QPoint inTop = over->mapTo(top, over->rect().center());
    QWidget* target = top->childAt(inTop);
    if (target == nullptr) target = top;
    const QPointF at = target->mapFrom(top, inTop);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);  // as QTest sends its keys: sendEvent would make it synthetic
}

}  // namespace qor::testing
