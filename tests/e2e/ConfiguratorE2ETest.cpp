// The Qor-m 02.12 configurator window, drawn by the Qt front end, on the real serial backend,
// against a simulated module served on a pseudo-terminal by qor_simserve, in real time.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/ComPort.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/e2e/E2ERig.h"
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

using e2e::FixedClock;
using e2e::SimServe;
using e2e::spin;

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

}  // namespace
}  // namespace qor
