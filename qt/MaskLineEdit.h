#pragma once
// A line edit for the old edit masks (ui/EditMask.h): typing overwrites the next input position
// and skips literals (over a selection: from its first position, EditMask::type), a paste or a
// drop goes in whole or not at all (EditMask::paste), Backspace, Delete and Cut blank a position
// or the selection, and the text always has the mask's shape. It only shows and reports: every
// edit goes out as edited(editText), and the owner puts the model's text back with setEditText.
// Without a mask it is Qt's line edit, except that a paste or drop goes to the owner's
// pasteRule with the place it goes, so that a limit cuts the pasted text and never what it
// replaced, and the owner's control decides whether a drag is taken (pasteTakes).
//
// A drag over it is answered as a copy, from the drag-enter on, where a paste of the dragged text
// at the pointer would take something, and ignored elsewhere: a source told "move" deletes its
// text, and one told nothing keeps it.

#include "ui/EditMask.h"

#include <QLineEdit>

#include <functional>

namespace qor::qt {

class MaskLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskLineEdit(QWidget* parent = nullptr);
    void setMask(const ui::EditMask& mask);
    const ui::EditMask& mask() const { return mask_; }
    // Shows the editor text (unfilled positions as the mask's blank character).
    void setEditText(const QString& editText);
    // Without a mask: what a paste or drop of `text` over the characters [from, from + length)
    // leaves (the selection; length 0: at the caret). The owner puts the text it takes into the
    // editor and answers whether the paste went in. Unset: Qt's own paste. What a field holds is
    // cp1250, all in the Basic Multilingual Plane: a position in the QString is a character's.
    std::function<bool(int from, int length, const QString& text)> pasteRule;
    // Without a mask: whether the owner's control takes anything of a paste of this text. Unset,
    // the edit takes no drop.
    std::function<bool(const QString& text)> pasteTakes;

signals:
    void edited(const QString& editText);

protected:
    // Every way Qt's own line edit would insert or remove text past the mask: the paste keys,
    // the context menu, the X selection's middle click, a drop.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ui::EditMask::Cells shownCells() const;
    void typeText(const QString& text);
    bool pasteText(const QString& text);  // at the caret or over the selection
    // A paste or drop over [from, to) (from == to: at from), through the mask or the pasteRule,
    // the caret behind what went in; answers whether it went in.
    bool pasteAt(const QString& text, int from, int to);
    bool takesPaste() const { return !mask_.empty() || pasteRule != nullptr; }
    void blankSelection();
    void cutSelection();  // copies the selection, then blanks its input positions
    // Whether a paste of `text` at the point would change the field.
    bool takesDrop(const QString& text, const QPoint& point);
    int nextSlot(int from) const;
    int previousSlot(int before) const;
    ui::EditMask mask_;
    QString dragged_;  // the text of the drag over the edit, read once as it enters
};

}  // namespace qor::qt
