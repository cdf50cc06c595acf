// Another program's text editor, as far as a drag goes: it drags the text it was started with,
// offering a copy and a move and proposing the move, as Qt's own text editors do. The drop tests
// press the mouse on its window and drag onto a field through the X server.
//
// Usage: qor_drag_source TEXT
// Prints "ready X Y" (a point of its window, in screen coordinates) once the window shows, then
// "result copy", "result move" or "result ignore": what QDrag::exec answered, which a text editor
// would act on (a move deletes the dragged text). It runs on until its standard input closes, so
// that the target can still read the dragged text.

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

const char* nameOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction: return "copy";
    case Qt::MoveAction: return "move";
    case Qt::LinkAction: return "link";
    case Qt::IgnoreAction: return "ignore";
    default: return "other";
    }
}

class Source : public QWidget {
public:
    explicit Source(QString text) : text_(std::move(text)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (ready_) return;
        ready_ = true;
        const QPoint point = mapToGlobal(rect().center());
        std::printf("ready %d %d\n", point.x(), point.y());
        std::fflush(stdout);
    }
    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (dragged_ || !(event->buttons() & Qt::LeftButton)) return;
        if ((event->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance()) return;
        dragged_ = true;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(text_);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        std::printf("result %s\n", nameOf(action));
        std::fflush(stdout);
    }

private:
    QString text_;
    QPoint pressed_;
    bool ready_ = false;
    bool dragged_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qor_drag_source TEXT\n");
        return 2;
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) app.quit();
    });
    Source source(QString::fromUtf8(argv[1]));
    source.setWindowTitle("qor_drag_source");
    // A press on it leaves the target window active, so an open cell editor there stays open.
    source.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    source.setGeometry(0, 0, 120, 80);
    source.show();
    return app.exec();
}
