#include "qt/Language.h"

#include "qt/Theme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace qor::qt {

namespace {

QLocale polish() { return QLocale(QLocale::Polish, QLocale::Poland); }

// Qt's own widgets (the file dialog's date column) format in the system locale, which
// Qt reads once from these variables; LC_ALL would override them, so its value moves to the
// categories that keep the machine's setting.
void polishSystemLocale() {
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category : {"LC_CTYPE", "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",
                                     "LC_MEASUREMENT", "LC_PAPER", "LC_NAME", "LC_ADDRESS",
                                     "LC_TELEPHONE", "LC_IDENTIFICATION"})
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "pl_PL.UTF-8");
    qputenv("LC_NUMERIC", "pl_PL.UTF-8");
}

}  // namespace

int runProgram(int& argc, char** argv, const std::function<int(QApplication&)>& run) {
    polishSystemLocale();  // before the application: it takes the C library's locale from them
    QApplication app(argc, argv);
    // Numbers the C library formats keep their point on every machine.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(polish());
    applyTheme(app);
    installPolishTranslations(app);
    return run(app);
}

bool installPolishTranslations(QCoreApplication& app) {
    // qtbase holds the file dialogs and the standard buttons: all of Qt's text a person sees.
    auto* translator = new QTranslator(&app);
    if (translator->load(polish(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

}  // namespace qor::qt
