// The programs' start-up on a machine set to another language (the main below sets LANG=C and
// an English LC_ALL first): the dates and numbers a window or Qt's own file dialog shows are
// Polish, while the C library keeps formatting numbers with a point.
#include "qt/Language.h"
#include "qt/QtDialogs.h"
#include "tests/TempFolder.h"
#include "tests/qtio/LoopRun.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLocale>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
    while (model.rowCount(root) == 0 && waited.elapsed() < qor::test::kPatienceMs) QApplication::processEvents();
    ASSERT_EQ(model.rowCount(root), 1);
    EXPECT_EQ(model.index(0, 3, root).data().toString().toStdString(), "14.12.2026 10:00");
    EXPECT_EQ(model.index(0, 1, root).data().toString().toStdString(), "1,50 KiB");
}

// Every size the open and save dialogs show reads as Polish, in the word's three plural forms,
// on a machine set to English.
TEST(PolishLocale, TheFileDialogsSizesArePolishWords) {
    struct Case {
        const char* name;
        std::uintmax_t bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"pusty.qrk", 0, "0 bajtów"},         {"jeden.qrk", 1, "1 bajt"},
        {"dwa.qrk", 2, "2 bajty"},            {"dwanascie.qrk", 12, "12 bajtów"},
        {"dwadziescia_dwa.qrk", 22, "22 bajty"}, {"qor_m.qrk", 946, "946 bajtów"},
        // Below 1024 the count stays in bytes, in the word its last two digits ask for.
        {"tysiac.qrk", 1000, "1000 bajtów"},  {"tysiac_dwa.qrk", 1002, "1002 bajty"},
        {"tysiac_dwanascie.qrk", 1012, "1012 bajtów"}, {"tysiac_czternascie.qrk", 1014, "1014 bajtów"},
        {"tysiac_dwadziescia_jeden.qrk", 1021, "1021 bajtów"}, {"tysiac_dwadziescia_trzy.qrk", 1023, "1023 bajty"},
        {"kilo.qrk", 1024, "1,00 KiB"},       {"poltora_kilo.qrk", 1536, "1,50 KiB"},
        {"poltora_mega.qrk", 1536 * 1024, "1,50 MiB"},
    };
    qor::test::TempFolder folder;
    for (const Case& c : cases) {
        std::ofstream(folder.path / c.name, std::ios::binary);
        std::filesystem::resize_file(folder.path / c.name, c.bytes);
    }
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        std::map<std::string, std::string> shown;
        // Reads the detail view's size column once the dialog has listed every file.
        QTimer poll;
        poll.setInterval(10);
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* tree = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
            if (tree == nullptr) return;
            const QAbstractItemModel* model = tree->model();
            const QModelIndex root = tree->rootIndex();
            const bool listed = model->rowCount(root) >= static_cast<int>(std::size(cases));
            if (!listed && waited.elapsed() < qor::test::kPatienceMs) return;
            for (int row = 0; row < model->rowCount(root); ++row)
                shown[model->index(row, 0, root).data().toString().toStdString()] =
                    model->index(row, 1, root).data().toString().toStdString();
            poll.stop();
            dialog->reject();
        });
        poll.start();
        QtDialogs dialogs;
        ui::FileDialogOptions options;
        options.filter = "Pliki typu konfiguracja Qor|*.qrk|Wszystkie pliki|*.*";
        options.startFolder = folder.path.string();
        EXPECT_FALSE(save ? dialogs.saveFileName(options) : dialogs.openFileName(options));
        for (const Case& c : cases) EXPECT_EQ(shown[c.name], c.shown) << c.name;
    }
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
