#pragma once
// A person's paste into a line edit of the real window, each way Qt offers one: Ctrl+V,
// Shift+Insert, the editor's context menu and the X selection's middle click. The middle click
// needs a clipboard with an X selection, which the offscreen platform lacks: there it is skipped,
// and ctest runs the paste tests once more under Xvfb on the xcb platform, where it must run.

#include "tests/qtio/LoopRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace qor::qt::testing {

enum class Way { CtrlV, ShiftInsert, ContextMenu, MiddleClick };

inline const char* nameOf(Way way) {
    switch (way) {
    case Way::CtrlV: return "CtrlV";
    case Way::ShiftInsert: return "ShiftInsert";
    case Way::ContextMenu: return "ContextMenu";
    case Way::MiddleClick: return "MiddleClick";
    }
    return "";
}

inline void PrintTo(Way way, std::ostream* os) { *os << nameOf(way); }

// The middle click needs an X selection; where the run asks for one (under Xvfb) its lack fails.
inline bool cannotRun(Way way) {
    if (way != Way::MiddleClick || QGuiApplication::clipboard()->supportsSelection()) return false;
    EXPECT_EQ(std::getenv("QOR_E2E_X_SELECTION"), nullptr) << "the X display offers no selection";
    return true;
}

// Where a click puts the caret before character `at` (the end past the last one).
inline QPoint pointBefore(QLineEdit* edit, int at) {
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, y)) == at) return {x, y};
    return {edit->width() - 2, y};
}

// The person selects `length` characters from `from` with the keys (length 0: the caret before
// character `from`); from < 0 selects the whole text with Ctrl+A.
inline void selectWithKeys(QLineEdit* edit, int from, int length) {
    if (from < 0) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        return;
    }
    QTest::keyClick(edit, Qt::Key_Home);
    for (int i = 0; i < from; ++i) QTest::keyClick(edit, Qt::Key_Right);
    for (int i = 0; i < length; ++i) QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
}

// Lets Qt deliver what comes until `done` holds; false only for a hang.
template <class Done>
bool settle(Done done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < qor::test::kPatienceMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The person opens the editor's context menu with a right click, which leaves the caret and the
// selection as they are, and clicks the item with this caption (Qt's own, as the window shows it).
inline void chooseFromMenu(QLineEdit* edit, const QString& caption) {
    const QPoint point = pointBefore(edit, 0);
    QContextMenuEvent open(QContextMenuEvent::Mouse, point, edit->mapToGlobal(point));
    QApplication::sendEvent(edit, &open);
    QMenu* menu = nullptr;
    settle([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction* item = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption) item = action;
    ASSERT_NE(item, nullptr) << "no item " << caption.toStdString();
    ASSERT_TRUE(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    ASSERT_TRUE(settle([] { return QApplication::activePopupWidget() == nullptr; })) << "the menu stays open";
}

// The person pastes `text` one way: over the selection or at the caret (keys, the context menu),
// or, by the middle click, at the point before character `at`.
inline void pasteInto(QLineEdit* edit, Way way, const QString& text, int at = 0) {
    switch (way) {
    case Way::CtrlV:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    case Way::ShiftInsert:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case Way::ContextMenu:
        QGuiApplication::clipboard()->setText(text);
        chooseFromMenu(edit, QLineEdit::tr("&Paste"));
        return;
    case Way::MiddleClick:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, pointBefore(edit, at));
        return;
    }
}

}  // namespace qor::qt::testing
