#include "qt/ConfiguratorApp.h"

#include "configurator/MainForm.h"
#include "qt/FormView.h"
#include "qt/Language.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtDialogs.h"
#include "qt/QtEventLoop.h"

#include <QApplication>

#include <memory>

namespace qor::qt {

int runConfigurator(int argc, char** argv, settings::ProgramId program) {
    return runProgram(argc, argv, [program](QApplication& app) {
        const configurator::ConfiguratorTraits& traits = configurator::Traits(program);
        // The taskbar's name of the program; boxes without a caption of their own show it too.
        QCoreApplication::setApplicationName(QString::fromUtf8(
            traits.applicationTitle.data(), static_cast<qsizetype>(traits.applicationTitle.size())));

        QtEventLoop loop;
        QtDialogs dialogs;
        configurator::SystemClock clock;
        configurator::TMainForm window(traits, loop, std::make_unique<QSerialPortBackend>(),
                                       dialogs, clock);
        FormView view(window.form());
        dialogs.setParent(&view);
        QObject::connect(&view, &FormView::closed, &app, &QApplication::quit);
        // Single border with the system menu and minimise button; no maximise.
        view.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint);
        view.showCentered();
        return app.exec();
    });
}

}  // namespace qor::qt
