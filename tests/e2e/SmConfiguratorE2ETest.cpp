// The sm configurator windows, drawn by the Qt front end, on the real serial backend, against a
// simulated module served on a pseudo-terminal: a read, edits through the widgets, a write, and
// the block the module then holds.

#include "configurator/Clock.h"
#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/e2e/E2ERig.h"
#include "ui/ScriptedDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace qor {
namespace {

using e2e::SimServe;
using e2e::waitFor;

using e2e::FixedClock;

using e2e::FileBytes;
using e2e::Shown;

TEST(SmConfiguratorE2E, Qor3SmReadEditOnThreePagesAndWrite) {
    // The pid keeps the link and saved-block paths apart from other runs of this test.
    const std::string tag = std::to_string(::getpid());
    const std::string link = "/tmp/qor-e2e-qor3-" + tag;
    const std::string saved = "/tmp/qor-e2e-qor3-saved-" + tag;
    // A stale saved block would let the size wait and byte checks pass without this write.
    std::filesystem::remove(saved);
    // The firmware given here is what the read shows as "wersja v03.01" below.
    SimServe sim("Qor3_sm_kon", 19200, link, {"--firmware", "03.01", "--saved", saved});
    ASSERT_TRUE(waitFor([&] { return sim.ready(); })) << "qor_simserve did not start";
    ::setenv("QOR_COM1", link.c_str(), 1);

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::Qor3Sm), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    // Shorthand that looks up a drawn Qt widget by its form name.
    auto widget = [&](const char* name) { return view.widgetOf(name); };
    auto* connect = qobject_cast<QPushButton*>(widget("fbPolacz"));
    auto* read = qobject_cast<QPushButton*>(widget("fbOdczyt"));
    auto* write = qobject_cast<QPushButton*>(widget("fbZapis"));
    ASSERT_TRUE(connect && read && write);

    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }));
    QTest::mouseClick(read, Qt::LeftButton);
    // The read counts as done once its closing box is shown and the write button is usable again.
    ASSERT_TRUE(waitFor([&] { return Shown(dialogs, "Zakończony odczyt konfiguracji") && write->isEnabled(); }));
    EXPECT_EQ(window.get<ui::ComboBox>("fcbWersja").text(), "wersja v03.01");
    EXPECT_EQ(window.get<ui::Edit>("feNazwaHosta").text(), "qor3-rozdzielnia");
    auto& tabs = window.get<ui::TabControl>("ftcParametry");

    // Connected and idle: keep-alives only, the online-box poll asleep.
    const e2e::LoopRun idle = e2e::RunLoopFor(2000);
    std::printf("Qor3-sm connected idle: %.0f wakeups/s, %.2f%% of a core\n", idle.wakeupsPerSecond(),
                idle.cpuShare * 100.0);
    ::testing::Test::RecordProperty("idle_cpu_percent", std::to_string(idle.cpuShare * 100.0));
    EXPECT_TRUE(idle.idle()) << idle.wakeupsPerSecond() << " wakeups a second";
    // The periodic timer tmParam must stay off while connected and idle.
    EXPECT_FALSE(window.tmParam().enabled());

    // "Parametry odczytów": the third meter becomes the next type of the list.
    tabs.userSelectTab(0);
    auto* type3 = qobject_cast<QComboBox*>(widget("fcbTypLicz3"));
    ASSERT_NE(type3, nullptr);
    type3->setFocus();
    // One step down the type list gives "DOLK", and the meter number list follows to "825". The
    // block encodes this as byte 84 == 1.
    QTest::keyClick(type3, Qt::Key_Down);
    EXPECT_EQ(window.get<ui::ComboBox>("fcbTypLicz3").text(), "DOLK");
    EXPECT_EQ(window.get<ui::ComboBox>("fcbNumLicz3").text(), "825");

    // "Parametry modemu": more of the init string.
    tabs.userSelectTab(1);
    auto* init = qobject_cast<QLineEdit*>(widget("feModemInitString"));
    ASSERT_NE(init, nullptr);
    init->setFocus();
    // Moving the cursor to the end without selecting makes the typed text append: "ATE0" + "&D2"
    // gives "ATE0&D2".
    init->end(false);
    QTest::keyClicks(init, "&D2");
    EXPECT_EQ(window.get<ui::Edit>("feModemInitString").text(), "ATE0&D2");

    // "Parametry serwera": another host name.
    tabs.userSelectTab(2);
    auto* host = qobject_cast<QLineEdit*>(widget("feNazwaHosta"));
    ASSERT_NE(host, nullptr);
    host->setFocus();
    // With all the text selected, the typed name replaces the old one instead of joining it.
    host->selectAll();
    QTest::keyClicks(host, "stacja-7");
    EXPECT_EQ(window.get<ui::Edit>("feNazwaHosta").text(), "stacja-7");

    // Another serial number: the write asks before it changes the module's.
    auto* serial = qobject_cast<QLineEdit*>(widget("fmeNumerSeryjny"));
    ASSERT_NE(serial, nullptr);
    serial->setFocus();
    // Typing from the start of the mask overwrites its digits, turning the read "00001" into
    // "00077".
    QTest::keyClick(serial, Qt::Key_Home);
    QTest::keyClicks(serial, "00077");
    EXPECT_EQ(window.get<ui::MaskEdit>("fmeNumerSeryjny").text(), "00077");

    // The scripted dialogs answer the coming serial-number question with yes, so the write goes
    // on.
    dialogs.answerYes();
    QTest::mouseClick(write, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return Shown(dialogs, "Zakończony zapis konfiguracji"); }));
    ASSERT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    ASSERT_EQ(dialogs.callsOf(ui::DialogKind::Question).size(), 1u);
    // The question names the module's current serial number, "00001".
    EXPECT_NE(dialogs.callsOf(ui::DialogKind::Question)[0].text.find("00001"), std::string::npos);

    // 655 bytes is the full block for this firmware; waiting for that size avoids comparing a
    // partly written file.
    ASSERT_TRUE(waitFor([&] { return FileBytes(saved).size() == 655; }));
    const auto encoded = window.store().versionBlock();
    EXPECT_EQ(FileBytes(saved), std::vector<std::uint8_t>(encoded.begin(), encoded.end()));
    const auto stored = FileBytes(saved);
    EXPECT_EQ(stored[84], 1);                  // meter 3: DOLK
    // The serial number is stored low byte first at 186–187: 77 gives stored[186] == 77 and
    // stored[187] == 0.
    EXPECT_EQ(stored[186] | stored[187] << 8, 77);  // serial number

    QTest::mouseClick(connect, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Połącz"); }));
    // Disconnecting must close the serial port as well as change the caption.
    EXPECT_FALSE(window.port().isOpen());
    ::unsetenv("QOR_COM1");
    std::filesystem::remove(saved);
}

}  // namespace
}  // namespace qor
