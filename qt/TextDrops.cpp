/*
 * Helpers shared by the text fields' drag handlers: they read the text a drag carries and give the
 * copy-or-ignore answer.
 */
#include "qt/TextDrops.h"

#include <QDropEvent>
#include <QMimeData>

namespace qor::qt {

QString draggedText(const QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

void answerDrag(QDropEvent* event, bool takes) {
    // A copy is answered only when the source allows one; otherwise even text the field would take
    // is refused.
    if (takes && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

}  // namespace qor::qt
