#include "qt/MaskLineEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace qor::qt {

MaskLineEdit::MaskLineEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskLineEdit::setMask(const ui::EditMask& mask) { mask_ = mask; }

void MaskLineEdit::setEditText(const QString& editText) {
    if (text() == editText) return;
    int pos = cursorPosition();
    setText(editText);
    setCursorPosition(std::min<int>(pos, editText.size()));
}

int MaskLineEdit::nextSlot(int from) const {
    const auto& pos = mask_.positions();
    for (int i = std::max(0, from); i < static_cast<int>(pos.size()); ++i)
        if (!pos[i].literal) return i;
    return -1;
}

int MaskLineEdit::previousSlot(int before) const {
    const auto& pos = mask_.positions();
    for (int i = std::min<int>(before, pos.size()) - 1; i >= 0; --i)
        if (!pos[i].literal) return i;
    return -1;
}

ui::EditMask::Cells MaskLineEdit::shownCells() const {
    auto cells = mask_.fromEditText(text().toStdString());
    return cells ? *cells : mask_.emptyCells();
}

void MaskLineEdit::typeText(const QString& typed) {
    // Positions are characters; the mask's characters are all in the Basic Multilingual Plane.
    ui::EditMask::Cells cells = shownCells();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    const int to = hasSelectedText() ? selectionEnd() : from;
    auto result = mask_.type(cells, from, to, typed.toStdString());
    if (!result.filled) {  // a refused key keeps the selection; a typed separator moves on
        if (result.caret != static_cast<std::size_t>(from))
            setCursorPosition(static_cast<int>(result.caret));
        return;
    }
    emit edited(QString::fromStdString(mask_.editText(cells)));
    setCursorPosition(static_cast<int>(result.caret));
}

void MaskLineEdit::keyPressEvent(QKeyEvent* event) {
    if (mask_.empty() || isReadOnly()) return QLineEdit::keyPressEvent(event);
    const QString blank = QString::fromStdString(mask_.blank());
    if (event->matches(QKeySequence::Paste)) {
        typeText(QGuiApplication::clipboard()->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (hasSelectedText()) {
            ui::EditMask::Cells cells = shownCells();
            const int from = selectionStart();
            mask_.blankRange(cells, from, selectionEnd());
            emit edited(QString::fromStdString(mask_.editText(cells)));
            setCursorPosition(from);
            return;
        }
        int cursor = cursorPosition();
        int slot = event->key() == Qt::Key_Backspace ? previousSlot(cursor) : nextSlot(cursor);
        if (slot >= 0) {
            QString current = text();
            current.replace(slot, 1, blank);
            emit edited(current);
            setCursorPosition(event->key() == Qt::Key_Backspace ? slot : slot + 1);
        }
        return;
    }
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Escape:
        return QLineEdit::keyPressEvent(event);
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return QLineEdit::keyPressEvent(event);
    if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        typeText(event->text());
        return;
    }
    event->ignore();
}

void MaskLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (mask_.empty()) return QLineEdit::inputMethodEvent(event);
    if (!event->commitString().isEmpty()) typeText(event->commitString());
    event->accept();
}

}  // namespace qor::qt
