// Shows the gallery form, for a person or for tools/screenshot-gallery. With an argument
// (milliseconds) it closes itself after that time.
#include "qt/FormView.h"
#include "qt/Theme.h"
#include "tests/qt/GalleryForm.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qor::qt::applyTheme(app);
    auto form = qor::testing::makeGalleryForm();
    qor::qt::FormView view(*form);
    QObject::connect(&view, &qor::qt::FormView::closed, &app, &QApplication::quit);
    view.showCentered();
    if (argc > 1) QTimer::singleShot(std::atoi(argv[1]), &app, &QApplication::quit);
    return app.exec();
}
