// The programs' start-up on a machine set to another language (the main below sets LANG=C and
// an English LC_ALL first): the dates and numbers a window or Qt's own file dialog shows are
// Polish, while the C library keeps formatting numbers with a point.
#include "qt/Language.h"
#include "tests/TempFolder.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <utime.h>

namespace qor::qt {
namespace {

TEST(PolishLocale, DatesAndNumbersOfTheWindowsArePolish) {
    const QLocale shown;
    EXPECT_EQ(shown.toString(QDate(2026, 12, 14), "d MMMM yyyy").toStdString(), "14 grudnia 2026");
    EXPECT_EQ(shown.toString(QDate(2026, 12, 14), "d MMM").toStdString(), "14 gru");
    EXPECT_EQ(shown.toString(1.5).toStdString(), "1,5");
}

// The file dialog's columns come from the system locale, not the default one.
TEST(PolishLocale, TheFileDialogsDateAndSizeColumnsArePolish) {
    qor::test::TempFolder folder;
    const std::string file = (folder.path / "plik.ini").string();
    std::ofstream(file, std::ios::binary) << std::string(1536, 'x');
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 14;
    local.tm_hour = 10;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);

    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(QString::fromStdString(folder.path.string()));
    QElapsedTimer waited;
    waited.start();
    while (model.rowCount(root) == 0 && waited.elapsed() < 5000) QApplication::processEvents();
    ASSERT_EQ(model.rowCount(root), 1);
    EXPECT_EQ(model.index(0, 3, root).data().toString().toStdString(), "14.12.2026 10:00");
    EXPECT_EQ(model.index(0, 1, root).data().toString().toStdString(), "1,50 KiB");
}

// What the programs write goes through their own formatting; the C library's stays as it was.
TEST(PolishLocale, TheCLibraryKeepsItsDecimalPoint) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
}

}  // namespace
}  // namespace qor::qt

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("LANG", "C", 1);
    ::setenv("LC_ALL", "en_US.UTF-8", 1);
    return qor::qt::runProgram(argc, argv, [&](QApplication&) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    });
}
