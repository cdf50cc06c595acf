// The Qor-m 02.12 configurator window, drawn by the Qt front end, on the real serial backend,
// against a simulated module served on a pseudo-terminal by qor_simserve, in real time.

#include "configurator/Clock.h"
#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/ComPort.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "qt/Theme.h"
#include "tests/settings/SmGoldenBlocks.h"
#include "ui/ScriptedDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qor {
namespace {

bool spin(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

// A simulated module on a pseudo-terminal, reached through a link at `path`.
class SimServe {
public:
    SimServe(const std::string& program, int baud, std::string path, std::vector<std::string> extra = {})
        : path_(std::move(path)) {
        std::filesystem::remove(path_);
        std::vector<std::string> args = {QOR_SIMSERVE, "--program", program, "--link", path_,
                                         "--baud", std::to_string(baud)};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execv(QOR_SIMSERVE, argv.data());
            ::_exit(127);
        }
    }
    ~SimServe() {
        stop();
        std::filesystem::remove(path_);
    }
    // Ends the server and waits for it (a --save file is written by then).
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    bool ready() const { return std::filesystem::exists(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    pid_t pid_ = -1;
};

class FixedClock : public configurator::WallClock {
public:
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 10, 0, 0}; }
};

QPushButton* buttonOf(qt::FormView& view, const char* name) {
    return qobject_cast<QPushButton*>(view.widgetOf(name));
}

TEST(ConfiguratorE2E, CableConnectionAtANonDefaultSpeedReadsAndDisconnects) {
    const std::string link = "/tmp/qor-e2e-com1-" + std::to_string(::getpid());
    SimServe sim("Qor_m_kon_0212", 19200, link);
    ASSERT_TRUE(spin([&] { return sim.ready(); }, 5000)) << "qor_simserve did not start";
    ::setenv("QOR_COM1", link.c_str(), 1);

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::QorM0212), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    view.show();

    auto* connect = buttonOf(view, "fbPolacz");
    auto* read = buttonOf(view, "fbOdczyt");
    ASSERT_NE(connect, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->isEnabled());

    // The speed search starts at 9600 and finds the module at 19200 on its third speed.
    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(spin([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }, 15000))
        << "not connected; boxes: " << dialogs.calls().size();
    EXPECT_EQ(window.port().baud(), 19200);
    EXPECT_TRUE(read->isEnabled());

    // A connected, idle program: CPU per second of wall time while keep-alives run.
    {
        const auto cpuMs = [] {
            rusage u{};
            ::getrusage(RUSAGE_SELF, &u);
            return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
                   (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
        };
        const double before = cpuMs();
        QElapsedTimer wall;
        wall.start();
        QEventLoop idle;
        QTimer::singleShot(3000, &idle, &QEventLoop::quit);
        idle.exec();
        const double share = (cpuMs() - before) / static_cast<double>(wall.elapsed());
        std::printf("connected idle: %.2f%% of a core\n", share * 100.0);
        ::testing::Test::RecordProperty("idle_cpu_percent", std::to_string(share * 100.0));
        EXPECT_LT(share, 0.05);
        EXPECT_EQ(connect->text(), QString::fromUtf8("&Rozłącz"));  // keep-alives kept the link
    }

    QTest::mouseClick(read, Qt::LeftButton);
    ASSERT_TRUE(spin([&] {
        for (const auto& c : dialogs.calls())
            if (c.text == "Zakończony odczyt konfiguracji") return true;
        return false;
    }, 15000)) << "the read did not finish";
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());

    QTest::mouseClick(connect, Qt::LeftButton);  // "&Rozłącz"
    ASSERT_TRUE(spin([&] { return connect->text() == QString::fromUtf8("&Połącz"); }, 15000));
    EXPECT_FALSE(window.port().isOpen());
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

bool shown(const ui::ScriptedDialogs& dialogs, const std::string& text) {
    for (const auto& c : dialogs.calls())
        if (c.text == text) return true;
    return false;
}

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The Qor2-sm window with the module of its newest layout and of the one-byte-identifier layout:
// the module starts with a golden block and, after the person's edits are written, holds exactly
// the block the window encoded.
TEST(ConfiguratorE2E, Qor2SmReadEditWriteLeavesTheEncodedBlockInTheModule) {
    for (const char* version : {"02.04", "02.01"}) {
        SCOPED_TRACE(version);
        const bool sm2a = std::string(version) == "02.01";
        const std::string tag = std::to_string(::getpid()) + "-" + version;
        const std::string link = "/tmp/qor-e2e-com1-" + tag;
        const std::string start = "/tmp/qor-e2e-start-" + tag;
        const std::string held = "/tmp/qor-e2e-held-" + tag;
        std::vector<std::uint8_t> golden =
            sm2a ? settings::test::GoldenSm2ABlock() : settings::test::GoldenSm2BBlock(0x0204);
        if (sm2a) golden[562] = 2;  // xUQ: 02.01 knows four meter types
        {
            std::ofstream out(start, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(golden.data()), static_cast<std::streamsize>(golden.size()));
        }
        SimServe sim("Qor2_sm_kon_0204", 19200, link, {"--version", version, "--block", start, "--save", held});
        ASSERT_TRUE(spin([&] { return sim.ready(); }, 5000)) << "qor_simserve did not start";
        ::setenv("QOR_COM1", link.c_str(), 1);

        qt::QtEventLoop loop;
        ui::ScriptedDialogs dialogs;
        FixedClock clock;
        configurator::TMainForm window(configurator::Traits(settings::ProgramId::Qor2Sm), loop,
                                       std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
        qt::FormView view(window.form());
        view.show();
        auto* connect = buttonOf(view, "fbPolacz");
        ASSERT_NE(connect, nullptr);

        QTest::mouseClick(connect, Qt::LeftButton);
        ASSERT_TRUE(spin([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }, 15000)) << "not connected";
        QTest::mouseClick(buttonOf(view, "fbOdczyt"), Qt::LeftButton);
        const auto idleAfter = [&](const char* box) {
            return shown(dialogs, box) && connect->text() == QString::fromUtf8("&Rozłącz");
        };
        ASSERT_TRUE(spin([&] { return idleAfter("Zakończony odczyt konfiguracji"); }, 15000)) << "no read";
        EXPECT_EQ(window.get<ui::ComboBox>("fcbWersja").itemIndex(), sm2a ? 0 : 3);
        EXPECT_EQ(window.get<ui::Edit>("feNumLicz2").text(), "303.0011374");

        // The person corrects meter number 4 (letters do not pass validation) and an hour.
        ASSERT_TRUE(window.get<ui::TabControl>("ftcParametry").userSelectTab(1));
        auto& number = window.get<ui::Edit>("feNumLicz4");
        ASSERT_TRUE(number.userEdit(""));
        ASSERT_TRUE(number.userType("4711.2"));
        ASSERT_TRUE(window.get<ui::ComboBox>("fcbGodzina2").userChoose(13));
        QTest::mouseClick(buttonOf(view, "fbZapis"), Qt::LeftButton);
        ASSERT_TRUE(spin([&] { return idleAfter("Zakończony zapis konfiguracji"); }, 15000)) << "no write";
        const auto encoded = window.store().versionBlock();
        const std::vector<std::uint8_t> written(encoded.begin(), encoded.end());
        EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());

        QTest::mouseClick(connect, Qt::LeftButton);
        ASSERT_TRUE(spin([&] { return connect->text() == QString::fromUtf8("&Połącz"); }, 15000));
        sim.stop();
        const auto inModule = fileBytes(held);
        EXPECT_EQ(inModule, written);
        ASSERT_EQ(inModule.size(), golden.size());
        EXPECT_EQ(inModule[sm2a ? 196u : 192u], 12);  // hour 2
        EXPECT_NE(inModule, golden);
        std::filesystem::remove(start);
        std::filesystem::remove(held);
        ::unsetenv("QOR_COM1");
    }
}

}  // namespace
}  // namespace qor

int main(int argc, char** argv) {
    // The window is real but needs no screen: listing and running the tests works without one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qor::qt::applyTheme(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
