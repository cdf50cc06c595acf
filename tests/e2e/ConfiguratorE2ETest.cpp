// The Qor-m 02.12 configurator window, drawn by the Qt front end, on the real serial backend,
// against a simulated module served on a pseudo-terminal by qor_simserve, in real time.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "platform/ComPort.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "qt/Theme.h"
#include "tests/e2e/E2ERig.h"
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

using e2e::SimServe;
using e2e::waitFor;

using e2e::FixedClock;

// Looks up the widget the front end drew for a named form control and casts it to a push button;
// the cast gives null when that widget is not a QPushButton, which the callers check before
// clicking.
QPushButton* buttonOf(qt::FormView& view, const char* name) {
    return qobject_cast<QPushButton*>(view.widgetOf(name));
}

// The Qor-m 02.12 window drawn by the front end on the real serial backend, shown.
struct ShownWindow {
    // Members are built in declaration order, so the loop, dialogs and clock exist before the
    // window constructor receives references to them, and the window exists before the view is
    // built on its form; reordering these fields would hand out references to unbuilt objects.
    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window;
    qt::FormView view{window.form()};
    // The real Qt serial backend is the default; a test may pass another backend, such as one that
    // wraps the real one and records what it sends.
    explicit ShownWindow(std::unique_ptr<SerialBackend> backend = std::make_unique<qt::QSerialPortBackend>())
        : window(configurator::Traits(settings::ProgramId::QorM0212), loop, std::move(backend), dialogs, clock) {
        view.show();
    }
};

// Clicks Connect, waits for the caption to turn to "&Rozłącz", checks the port speed the search
// settled on, measures idle load, reads, then disconnects, failing on any error box along the way.
TEST(ConfiguratorE2E, CableConnectionAtANonDefaultSpeedReadsAndDisconnects) {
    // The process id in the link path keeps concurrent runs from sharing one pseudo-terminal.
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
    // Before a link exists the read button must be disabled, so a click could not start a read.
    EXPECT_FALSE(read->isEnabled());

    // The speed search starts at 9600 and finds the module at 19200 on its third speed.
    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }))
        << "not connected; boxes: " << dialogs.calls().size();
    // The speed the port kept is the speed that reached the module, not the search's first speed.
    EXPECT_EQ(window.port().baud(), 19200);
    EXPECT_TRUE(read->isEnabled());

    // A connected, idle program: CPU per second of wall time while keep-alives run.
    {
        // Runs the Qt loop for three seconds of wall time while keep-alives go out; the printed
        // figures and the recorded property only report, and only idle() decides the result.
        const e2e::LoopRun idle = e2e::RunLoopFor(3000);
        std::printf("connected idle: %.0f wakeups/s, %.2f%% of a core\n", idle.wakeupsPerSecond(),
                    idle.cpuShare * 100.0);
        ::testing::Test::RecordProperty("idle_cpu_percent", std::to_string(idle.cpuShare * 100.0));
        EXPECT_TRUE(idle.idle()) << idle.wakeupsPerSecond() << " wakeups a second";
        // Three seconds of keep-alives must leave the link standing, so the caption still offers
        // disconnecting.
        EXPECT_EQ(connect->text(), QString::fromUtf8("&Rozłącz"));  // keep-alives kept the link
    }

    // The read ends with the "Zakończony odczyt konfiguracji" box, so the wait scans every box
    // shown so far rather than only the last one.
    QTest::mouseClick(read, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        for (const auto& c : dialogs.calls())
            if (c.text == "Zakończony odczyt konfiguracji") return true;
        return false;
    })) << "the read did not finish";
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());

    // A second click on the same button disconnects, and the caption turns back to "&Połącz" only
    // once the port is closed.
    QTest::mouseClick(connect, Qt::LeftButton);  // "&Rozłącz"
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Połącz"); }));
    EXPECT_FALSE(window.port().isOpen());
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

// Counts boxes whose text matches exactly. Waiting for a count of one or two tells the first read
// apart from the second, where a simple search would already succeed after the first.
std::size_t countOf(const ui::ScriptedDialogs& dialogs, const std::string& text) {
    std::size_t n = 0;
    for (const auto& c : dialogs.calls()) n += c.text == text ? 1 : 0;
    return n;
}

// The Qor4-sm window reads a module of each layout, the engineer edits fields of the server and
// readings pages, writes, and a second read brings back exactly the block that was encoded.
class Qor4SmE2E : public ::testing::TestWithParam<const char*> {};

TEST_P(Qor4SmE2E, ConnectReadEditWriteAndTheModuleHoldsTheEncodedBlock) {
    const std::string firmware = GetParam();
    // Firmware "04.00" is expected to land on version position 0 with a 643-byte block, and any
    // other firmware on position 2 with 655 bytes; length limits every later comparison of the
    // block to its meaningful bytes.
    const int version = firmware == "04.00" ? 0 : 2;
    const std::size_t length = version == 0 ? 643 : 655;
    const std::string link = "/tmp/qor-e2e-qor4-" + firmware + "-" + std::to_string(::getpid());
    SimServe sim("Qor4_sm_kon_0402", 19200, link, {"--firmware", firmware});
    ASSERT_TRUE(waitFor([&] { return sim.ready(); })) << "qor_simserve did not start";
    ::setenv("QOR_COM1", link.c_str(), 1);

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::Qor4Sm), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    // Showing the view centred opens the form; without that the simulated clicks and edits would
    // not reach its controls.
    view.showCentered();  // the form opens, so the person's actions reach its controls
    auto* connect = buttonOf(view, "fbPolacz");
    auto* read = buttonOf(view, "fbOdczyt");
    auto* write = buttonOf(view, "fbZapis");
    ASSERT_TRUE(connect && read && write);

    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); })) << "not connected";
    QTest::mouseClick(read, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return countOf(dialogs, "Zakończony odczyt konfiguracji") == 1; }));
    EXPECT_EQ(window.versionPosition(), version);
    EXPECT_EQ(window.get<ui::MaskEdit>("fmeAdresIP").text(), "192.168.001.050");
    EXPECT_EQ(window.get<ui::ComboBox>("fcbTypLicz1").text(), "GYW");
    // The 04.00 layout shows the meter number with a leading group ("425 7654321") while the later
    // layout shows only the digits, so the same module data is expected in two forms.
    EXPECT_EQ(window.get<ui::Edit>("feNumLicz2").text(), version == 0 ? "425 7654321" : "7654321");

    auto& tabs = window.get<ui::TabControl>("ftcParametry");
    ASSERT_EQ(tabs.tabIndex(), 0);  // "Parametry serwera" shows from the start
    // The server page's fields may stay locked for a while after the read, so the edits wait until
    // the host-name field is live.
    ASSERT_TRUE(waitFor([&] { return window.get<ui::Edit>("feNazwaHosta").isLive(); })) << "pages stay locked";
    ASSERT_TRUE(window.get<ui::Edit>("feNazwaHosta").userEdit("qor4-e2e"));
    ASSERT_TRUE(window.get<ui::Edit>("fePortTCP").userEdit("1040"));
    ASSERT_TRUE(tabs.userSelectTab(1));
    ASSERT_TRUE(window.get<ui::Edit>("feNumLicz1").userEdit(version == 0 ? "403 1111111" : "1111111"));
    // Entry 21 of the hour list is stored as 20, which is what byte 192 of the block is later
    // checked for.
    ASSERT_TRUE(window.get<ui::ComboBox>("fcbGodzina2").userChoose(21));  // "20"

    QTest::mouseClick(write, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return countOf(dialogs, "Zakończony zapis konfiguracji") == 1; }))
        << "the write did not finish";
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    // Takes the first length bytes of the store's buffer right after the write and copies them,
    // because the second read refills that same buffer and the copy is what the module's contents
    // are compared against.
    const auto sent = window.store().buffer().first(length);
    const std::vector<std::uint8_t> encoded(sent.begin(), sent.end());
    // The host name sits at byte 68 as a zero-terminated string, and the TCP port at bytes 184 and
    // 185, low byte first: 1040 is stored as 0x10 then 0x04.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&encoded[68])), "qor4-e2e");
    EXPECT_EQ(encoded[184] | encoded[185] << 8, 1040);
    EXPECT_EQ(encoded[192], 20);

    // After a write the read button comes back enabled only once the window is again idle and
    // connected; a click on a disabled Qt button does nothing.
    ASSERT_TRUE(waitFor([&] { return read->isEnabled(); })) << "not back to connected";
    QTest::mouseClick(read, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return countOf(dialogs, "Zakończony odczyt konfiguracji") == 2; }))
        << dialogs.calls().back().text;
    const auto held = window.store().buffer().first(length);
    // The second read must return the encoded bytes exactly, which shows the module stored what
    // the window built and not just a block that decodes the same way.
    EXPECT_EQ(std::vector<std::uint8_t>(held.begin(), held.end()), encoded);
    EXPECT_EQ(window.get<ui::Edit>("feNazwaHosta").text(), "qor4-e2e");

    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Połącz"); }));
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    ::unsetenv("QOR_COM1");
}

// Test names come from the firmware text with its third character dropped, so "04.02" becomes
// "v0402".
INSTANTIATE_TEST_SUITE_P(Firmware, Qor4SmE2E, ::testing::Values("04.02", "04.00"),
                         [](const auto& info) { return "v" + std::string(info.param).erase(2, 1); });

// The pseudo-terminal vanishes under a connected window, as a pulled USB adapter would: the
// link ends at once with its message, the port is closed and the program goes quiet.
TEST(ConfiguratorE2E, APortThatVanishesEndsTheLinkAtOnce) {
    const std::string link = "/tmp/qor-e2e-gone-" + std::to_string(::getpid());
    SimServe sim("Qor_m_kon_0212", 9600, link);
    ASSERT_TRUE(sim.servesCom1()) << "qor_simserve did not start";
    std::string sent;
    ShownWindow shown(std::make_unique<e2e::RecordingBackend>(std::make_unique<qt::QSerialPortBackend>(), sent));
    auto* connect = buttonOf(shown.view, "fbPolacz");
    ASSERT_NE(connect, nullptr);
    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }));
    ASSERT_TRUE(shown.window.port().isOpen());

    // CPU time, wall time and the count of sent bytes are all taken before the server stops, so
    // each later figure covers only the time since the device vanished.
    const double cpuBefore = e2e::CpuMs();
    QElapsedTimer wall;
    wall.start();
    const std::size_t sentBefore = sent.size();
    sim.stop();
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Połącz"); })) << "the link did not end";
    std::printf("link ended %lld ms after the device vanished\n", static_cast<long long>(wall.elapsed()));
    // At once, not by a silent line's road: that takes three unanswered keep-alives after the loss,
    // where at most one already on its way may go out here, however slow the machine.
    const std::string after = sent.substr(sentBefore);
    std::size_t keepAlives = 0;
    // Counts the keep-alive commands among the bytes sent after the loss; "IDLES" cannot overlap
    // itself, so restarting the search one character further on counts each occurrence once.
    for (std::size_t at = after.find("IDLES"); at != std::string::npos; at = after.find("IDLES", at + 1)) ++keepAlives;
    EXPECT_LE(keepAlives, 1u) << "sent after the loss: " << after;
    EXPECT_FALSE(shown.window.port().isOpen());
    const auto errors = shown.dialogs.callsOf(ui::DialogKind::Error);
    // The loss must produce exactly one error box, the no-connection message, and no information
    // box that could look like success.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Brak połączenia z modułem Qor-m");
    EXPECT_TRUE(shown.dialogs.callsOf(ui::DialogKind::Information).empty());  // nothing claims success

    // One more second of the loop after the loss checks that nothing keeps waking the program once
    // the port is gone.
    const e2e::LoopRun quiet = e2e::RunLoopFor(1000);
    std::printf("after the loss: %.0f wakeups/s, %.2f%% of a core (%.0f ms CPU from the loss on)\n",
                quiet.wakeupsPerSecond(), quiet.cpuShare * 100.0, e2e::CpuMs() - cpuBefore);
    EXPECT_TRUE(quiet.idle()) << quiet.wakeupsPerSecond() << " wakeups a second";
    ::unsetenv("QOR_COM1");
}

// The Qor2-sm window with the module of its newest layout and of the one-byte-identifier layout:
// the module starts with a golden block and, after the person's edits are written, holds exactly
// the block the window encoded.
TEST(ConfiguratorE2E, Qor2SmReadEditWriteLeavesTheEncodedBlockInTheModule) {
    for (const char* version : {"02.04", "02.01"}) {
        SCOPED_TRACE(version);
        const bool sm2a = std::string(version) == "02.01";
        // The process id plus the version name gives each loop pass its own link, start file and
        // held file.
        const std::string tag = std::to_string(::getpid()) + "-" + version;
        const std::string link = "/tmp/qor-e2e-com1-" + tag;
        const std::string start = "/tmp/qor-e2e-start-" + tag;
        const std::string held = "/tmp/qor-e2e-held-" + tag;
        std::vector<std::uint8_t> golden =
            sm2a ? settings::test::GoldenSm2ABlock() : settings::test::GoldenSm2BBlock(0x0204);
        // The 02.01 run changes one byte of the golden block before the server starts on it.
        if (sm2a) golden[562] = 2;  // xUQ: 02.01 knows four meter types
        {
            std::ofstream out(start, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(golden.data()), static_cast<std::streamsize>(golden.size()));
        }
        // The server starts from the golden block in the start file and, given --saved, writes
        // what the module holds into the held file, which the test reads once the server has
        // stopped.
        SimServe sim("Qor2_sm_kon_0204", 19200, link, {"--firmware", version, "--block", start, "--saved", held});
        ASSERT_TRUE(waitFor([&] { return sim.ready(); })) << "qor_simserve did not start";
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
        ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); })) << "not connected";
        QTest::mouseClick(buttonOf(view, "fbOdczyt"), Qt::LeftButton);
        // A box alone is not enough: the window must also be connected and idle again, so the next
        // click is not lost.
        const auto idleAfter = [&](const char* box) {
            return e2e::Shown(dialogs, box) && connect->text() == QString::fromUtf8("&Rozłącz");
        };
        ASSERT_TRUE(waitFor([&] { return idleAfter("Zakończony odczyt konfiguracji"); })) << "no read";
        // The read picks the version entry from the module, position 0 for 02.01 and 3 for 02.04.
        EXPECT_EQ(window.get<ui::ComboBox>("fcbWersja").itemIndex(), sm2a ? 0 : 3);
        EXPECT_EQ(window.get<ui::Edit>("feNumLicz2").text(), "303.0011374");

        // The person corrects meter number 4 (letters do not pass validation) and an hour.
        ASSERT_TRUE(window.get<ui::TabControl>("ftcParametry").userSelectTab(1));
        auto& number = window.get<ui::Edit>("feNumLicz4");
        // The meter number is cleared, then typed a character at a time, so each keystroke passes
        // through the field's validation as a person's typing would.
        ASSERT_TRUE(number.userEdit(""));
        ASSERT_TRUE(number.userType("4711.2"));
        // Entry 13 of the hour list is stored as 12, the value checked in the module's block
        // below.
        ASSERT_TRUE(window.get<ui::ComboBox>("fcbGodzina2").userChoose(13));
        QTest::mouseClick(buttonOf(view, "fbZapis"), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return idleAfter("Zakończony zapis konfiguracji"); })) << "no write";
        // The version block the window encoded for the write is copied here, while it still holds
        // what was sent.
        const auto encoded = window.store().versionBlock();
        const std::vector<std::uint8_t> written(encoded.begin(), encoded.end());
        EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());

        QTest::mouseClick(connect, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Połącz"); }));
        sim.stop();
        const auto inModule = e2e::FileBytes(held);
        EXPECT_EQ(inModule, written);
        ASSERT_EQ(inModule.size(), golden.size());
        // Hour 2 lies at byte 196 in the 02.01 layout and at byte 192 in 02.04.
        EXPECT_EQ(inModule[sm2a ? 196u : 192u], 12);  // hour 2
        // The edits must have changed the block, so the equality above cannot hold merely because
        // the golden block came back untouched.
        EXPECT_NE(inModule, golden);
        std::filesystem::remove(start);
        std::filesystem::remove(held);
        ::unsetenv("QOR_COM1");
    }
}

}  // namespace
}  // namespace qor

