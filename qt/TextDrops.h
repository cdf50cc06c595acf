#pragma once
// How every text field of the windows answers a drag: a copy where the field takes the dragged
// text, from the drag-enter on, and ignored elsewhere. Never a move: under X11 a source believes
// the last answer it had before the drop, and one told "move" deletes the text it dragged.

#include <QString>

class QDropEvent;

namespace qor::qt {

// The dragged text, null when the drag carries none.
QString draggedText(const QDropEvent* event);
// Answers the drag-enter, drag-move or drop: a copy when the field takes the text and the
// source lets it copy, ignored otherwise.
void answerDrag(QDropEvent* event, bool takes);

}  // namespace qor::qt
