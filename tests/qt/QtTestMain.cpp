// Runs the front end's tests on the offscreen platform unless another one is asked for.
#include "qt/Language.h"
#include "qt/Theme.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    qor::qt::applyTheme(app);
    qor::qt::installPolishTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
