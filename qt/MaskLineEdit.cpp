/*
 * Keeps the shown text in the mask's shape by never letting Qt's own editing touch it while a mask
 * or pasteRule is set: keys, input-method commits, context-menu items, middle clicks and drops are
 * caught and turned into EditMask::type, paste or blankRange on cells parsed from the current
 * text. Each accepted change goes out as edited(editText) rather than into the widget; the caret
 * is then placed where the mask says. setEditText is the way back in, keeping the caret where it
 * can. Without a mask, only pastes and drops are diverted, to pasteRule and pasteTakes.
 */
#include "qt/MaskLineEdit.h"

#include "qt/TextDrops.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace qor::qt {

MaskLineEdit::MaskLineEdit(QWidget* parent) : QLineEdit(parent) {}

void MaskLineEdit::setMask(const ui::EditMask& mask) { mask_ = mask; }

// Returning on equal text keeps the caret and selection untouched; otherwise the old caret is
// clamped to the new length, so a caret at 8 lands at 5 in a five-character text.
void MaskLineEdit::setEditText(const QString& editText) {
    if (text() == editText) return;
    int pos = cursorPosition();
    setText(editText);
    setCursorPosition(std::min<int>(pos, editText.size()));
}

// A negative start is read as 0; -1 means no input position at or after `from`.
int MaskLineEdit::nextSlot(int from) const {
    const auto& pos = mask_.positions();
    for (int i = std::max(0, from); i < static_cast<int>(pos.size()); ++i)
        if (!pos[i].literal) return i;
    return -1;
}

// `before` is clamped to the mask's length, so a caret past the end still finds the last input
// position.
int MaskLineEdit::previousSlot(int before) const {
    const auto& pos = mask_.positions();
    for (int i = std::min<int>(before, pos.size()) - 1; i >= 0; --i)
        if (!pos[i].literal) return i;
    return -1;
}

// A text the mask cannot read falls back to empty cells, so the next edit starts from a blank
// field.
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
    // The caret is set after the signal, so a caret kept by setEditText, when the owner puts the
    // text back inside the signal, is replaced by the mask's.
    emit edited(QString::fromStdString(mask_.editText(cells)));
    setCursorPosition(static_cast<int>(result.caret));
}

bool MaskLineEdit::pasteText(const QString& pasted) {
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    return pasteAt(pasted, from, hasSelectedText() ? selectionEnd() : from);
}

bool MaskLineEdit::pasteAt(const QString& pasted, int from, int to) {
    if (mask_.empty()) {
        if (!pasteRule) return false;
        // `kept` counts the characters outside the replaced range; the growth past it is what went
        // in. With "abcdef" and [2, 4) selected, kept is 4; if the rule leaves 7 characters, 3
        // went in and the caret goes to 5. A shrunken text puts it at `from`.
        const qsizetype kept = text().size() - (to - from);
        if (!pasteRule(from, to - from, pasted)) return false;
        setCursorPosition(from + static_cast<int>(std::max<qsizetype>(0, text().size() - kept)));
        return true;
    }
    ui::EditMask::Cells cells = shownCells();
    auto result = mask_.paste(cells, from, to, pasted.toStdString());
    if (!result.filled) return false;
    emit edited(QString::fromStdString(mask_.editText(cells)));
    setCursorPosition(static_cast<int>(result.caret));
    return true;
}

void MaskLineEdit::blankSelection() {
    if (!hasSelectedText()) return;
    ui::EditMask::Cells cells = shownCells();
    const int from = selectionStart();
    mask_.blankRange(cells, from, selectionEnd());
    emit edited(QString::fromStdString(mask_.editText(cells)));
    setCursorPosition(from);
}

void MaskLineEdit::cutSelection() {
    if (!hasSelectedText()) return;
    copy();
    blankSelection();
}

void MaskLineEdit::keyPressEvent(QKeyEvent* event) {
    // With neither a mask nor a pasteRule, or read-only, every key is Qt's.
    if (!takesPaste() || isReadOnly()) return QLineEdit::keyPressEvent(event);
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert takes the X selection where there is one, as in Qt's own editors.
        QClipboard* clipboard = QGuiApplication::clipboard();
        const bool selection = clipboard->supportsSelection() && event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        pasteText(clipboard->text(selection ? QClipboard::Selection : QClipboard::Clipboard));
        return;
    }
    // Without a mask, only the paste keys are diverted; everything else edits as Qt does.
    if (mask_.empty()) return QLineEdit::keyPressEvent(event);
    // Before Delete: Shift+Delete is a cut key too.
    if (event->matches(QKeySequence::Cut)) {
        cutSelection();
        return;
    }
    const QString blank = QString::fromStdString(mask_.blank());
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
        if (hasSelectedText()) {
            blankSelection();
            return;
        }
        // Backspace blanks the input position before the caret and Delete the one at or after it,
        // skipping literals: with positions 0 and 1 input and 2 a literal, Backspace at caret 3
        // blanks 1 and leaves the caret at 1.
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
    // Caret moves and the form's keys go to Qt, so they move, select or reach the parent as usual.
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Escape:
        return QLineEdit::keyPressEvent(event);
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return QLineEdit::keyPressEvent(event);
    // Only printable text is typed through the mask; other chords would otherwise insert or delete
    // through Qt.
    if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        typeText(event->text());
        return;
    }
    // Ignored, the key passes to the parent widget instead of editing the text.
    event->ignore();
}

void MaskLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (mask_.empty()) return QLineEdit::inputMethodEvent(event);
    // Only committed text is typed; Qt's handler is skipped, so pre-edit text is never shown in
    // the field.
    if (!event->commitString().isEmpty()) typeText(event->commitString());
    event->accept();
}

void MaskLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!takesPaste()) return QLineEdit::contextMenuEvent(event);
    QMenu* menu = createStandardContextMenu();
    // Qt's items, known by their own (translated) captions, without the shortcut after the tab.
    // Without a mask only Paste is ours: Cut and Delete shorten the text, which Qt may do.
    for (QAction* action : menu->actions()) {
        // Captions are matched against QLineEdit's own translations, so the check holds in
        // whatever language Qt's texts are loaded.
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        const bool paste = caption == QLineEdit::tr("&Paste");
        const bool cut = caption == QLineEdit::tr("Cu&t");
        // Actions left alone keep Qt's behaviour.
        if (!paste && (mask_.empty() || (!cut && caption != QLineEdit::tr("Delete")))) continue;
        // Qt's own handler is dropped so the action runs only the mask-aware code.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, paste, cut] {
            if (paste) return void(pasteText(QGuiApplication::clipboard()->text()));
            if (cut) return cutSelection();
            blankSelection();
        });
    }
    // The menu pops up without blocking, so it deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MaskLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The X selection's middle click pastes where its press put the caret.
    if (takesPaste() && event->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // A read-only edit still accepts the release, so Qt does not paste either.
        if (!isReadOnly()) {
            // Deselecting makes the paste go in at the caret the press placed rather than over an
            // old selection.
            deselect();
            pasteText(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

bool MaskLineEdit::takesDrop(const QString& text, const QPoint& point) {
    if (isReadOnly() || !isEnabled() || text.isEmpty()) return false;
    if (mask_.empty()) return pasteTakes && pasteTakes(text);
    ui::EditMask::Cells cells = shownCells();
    // The character index under the pointer, where the drop would go.
    const auto at = static_cast<std::size_t>(cursorPositionAt(point));
    return mask_.paste(cells, at, at, text.toStdString()).filled;
}

void MaskLineEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Read once here and reused by every move, then cleared on drop.
    dragged_ = draggedText(event);
    dragMoveEvent(event);
}

void MaskLineEdit::dragMoveEvent(QDragMoveEvent* event) {
    const bool takes = takesDrop(dragged_, event->position().toPoint());
    if (takes) {
        QLineEdit::dragMoveEvent(event);  // the drop caret where the text would go
    } else {
        // A made-up leave removes Qt's drop caret where the drop would not be taken.
        QDragLeaveEvent leave;
        QLineEdit::dragLeaveEvent(&leave);
    }
    answerDrag(event, takes);
}

void MaskLineEdit::dropEvent(QDropEvent* event) {
    const QString text = draggedText(event);
    dragged_.clear();
    // Qt's drop caret goes as after any drag that leaves.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
    const QPoint point = event->position().toPoint();
    const bool takes = takesDrop(text, point) && (event->possibleActions() & Qt::CopyAction);
    if (takes) {
        // A paste at the drop point, by the paste's own rule; else Qt's insert, which the
        // owner's control then takes from textEdited.
        const int at = cursorPositionAt(point);
        // With neither mask nor pasteRule, takesDrop has already asked pasteTakes.
        if (takesPaste()) {
            pasteAt(text, at, at);
        } else {
            deselect();
            setCursorPosition(at);
            insert(text);
        }
    }
    answerDrag(event, takes);
}

}  // namespace qor::qt
