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
#include <functional>
#include <string>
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
    SimServe(const std::string& program, int baud, std::string path) : path_(std::move(path)) {
        std::filesystem::remove(path_);
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string b = std::to_string(baud);
            ::execl(QOR_SIMSERVE, QOR_SIMSERVE, "--program", program.c_str(), "--link",
                    path_.c_str(), "--baud", b.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~SimServe() {
        stop();
        std::filesystem::remove(path_);
    }
    // Ends the simulator: its pseudo-terminal vanishes under whoever has it open.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool ready() const { return std::filesystem::exists(path_); }
    // Waits for the simulator to start and names its link as COM 1.
    bool servesCom1() const {
        if (!spin([&] { return ready(); }, 5000)) return false;
        ::setenv("QOR_COM1", path_.c_str(), 1);
        return true;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    pid_t pid_ = -1;
};

// CPU time of this process (user and system), in ms.
double cpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Share of a core this process uses while Qt's loop runs for ms of wall time.
double cpuShareOver(int ms) {
    const double before = cpuMs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;
    QTimer::singleShot(ms, &idle, &QEventLoop::quit);
    idle.exec();
    return (cpuMs() - before) / static_cast<double>(wall.elapsed());
}

class FixedClock : public configurator::WallClock {
public:
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 10, 0, 0}; }
};

QPushButton* buttonOf(qt::FormView& view, const char* name) {
    return qobject_cast<QPushButton*>(view.widgetOf(name));
}

// The Qor-m 02.12 window drawn by the front end on the real serial backend, shown.
struct ShownWindow {
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window{configurator::Traits(settings::ProgramId::QorM0212), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock};
    qt::FormView view{window.form()};
    ShownWindow() { view.show(); }
};

TEST(ConfiguratorE2E, CableConnectionAtANonDefaultSpeedReadsAndDisconnects) {
    const std::string link = "/tmp/qor-e2e-com1-" + std::to_string(::getpid());
    SimServe sim("Qor_m_kon_0212", 19200, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";

    ShownWindow shown;
    auto& window = shown.window;
    auto& view = shown.view;
    auto& dialogs = shown.dialogs;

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
        const double share = cpuShareOver(3000);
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

// The pseudo-terminal vanishes under a connected window, as a pulled USB adapter would: the
// link ends at once with its message, the port is closed and the program goes quiet.
TEST(ConfiguratorE2E, APortThatVanishesEndsTheLinkAtOnce) {
    const std::string link = "/tmp/qor-e2e-gone-" + std::to_string(::getpid());
    SimServe sim("Qor_m_kon_0212", 9600, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    ShownWindow shown;
    auto* connect = buttonOf(shown.view, "fbPolacz");
    ASSERT_NE(connect, nullptr);
    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(spin([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }, 15000));
    ASSERT_TRUE(shown.window.port().isOpen());

    const double cpuBefore = cpuMs();
    QElapsedTimer wall;
    wall.start();
    sim.stop();
    ASSERT_TRUE(spin([&] { return connect->text() == QString::fromUtf8("&Połącz"); }, 1000))
        << "the link did not end within a second";
    std::printf("link ended %lld ms after the device vanished\n",
                static_cast<long long>(wall.elapsed()));
    EXPECT_FALSE(shown.window.port().isOpen());
    const auto errors = shown.dialogs.callsOf(ui::DialogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Brak połączenia z modułem Qor-m");
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Information).empty());  // nothing claims success

    const double share = cpuShareOver(1000);
    std::printf("after the loss: %.2f%% of a core (%.0f ms CPU from the loss on)\n",
                share * 100.0, cpuMs() - cpuBefore);
    EXPECT_LT(share, 0.05);
    ::unsetenv("QOR_COM1");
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
