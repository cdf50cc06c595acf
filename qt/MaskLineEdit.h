#pragma once
// A line edit for the old edit masks (ui/EditMask.h): typing overwrites the next input position
// and skips literals (over a selection: from its first position, EditMask::type), a paste or a
// drop goes in whole or not at all (EditMask::paste), Backspace, Delete and Cut blank a position
// or the selection, and the text always has the mask's shape. It only shows and reports: every
// edit goes out as edited(editText), and the owner puts the model's text back with setEditText.

#include "ui/EditMask.h"

#include <QLineEdit>

namespace qor::qt {

class MaskLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskLineEdit(QWidget* parent = nullptr);
    void setMask(const ui::EditMask& mask);
    const ui::EditMask& mask() const { return mask_; }
    // Shows the editor text (unfilled positions as the mask's blank character).
    void setEditText(const QString& editText);

signals:
    void edited(const QString& editText);

protected:
    // Every way Qt's own line edit would insert or remove text past the mask: the paste keys,
    // the context menu, the X selection's middle click, a drop.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    ui::EditMask::Cells shownCells() const;
    void typeText(const QString& text);
    bool pasteText(const QString& text);  // at the caret or over the selection
    bool pasteAt(const QString& text, int from, int to);
    void blankSelection();
    int nextSlot(int from) const;
    int previousSlot(int before) const;
    ui::EditMask mask_;
};

}  // namespace qor::qt
