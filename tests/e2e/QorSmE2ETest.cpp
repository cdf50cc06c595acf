// The Qor-sm configurator window on the Qt front end and the real serial backend, against a
// simulated Qor-sm module (firmware 1.15 and 1.11) on a pseudo-terminal: connect, read, edit,
// write; the module then holds exactly the block the window encoded.

#include "configurator/MainForm.h"
#include "configurator/Traits.h"
#include "qt/FormView.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"
#include "tests/e2e/E2ERig.h"
#include "ui/ScriptedDialogs.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qor {
namespace {

using e2e::waitFor;

// Each case describes one firmware the simulator runs. `name` tags the temp files and the test
// name. `firmware` goes to `--firmware`. `versionPosition` is the index `fcbWersja` should show
// after the read. `blockLength` is the size of the dumped block. `hostNameAt` and `readingHour2At`
// are byte offsets in that block: for v1_15 the block is 648 bytes, the host name starts at 68 and
// the second reading hour is at 192.
struct FirmwareCase {
    const char* name;
    const char* firmware;
    int versionPosition;
    std::size_t blockLength;
    std::size_t hostNameAt;
    std::size_t readingHour2At;
};

// Matches on exact text across every recorded box, whatever its kind, and returns false while no
// box has been shown.
bool infoShown(const ui::ScriptedDialogs& dialogs, const std::string& text) {
    for (const auto& c : dialogs.calls())
        if (c.text == text) return true;
    return false;
}

// gtest prints a failing parameter with this, so a failure names only the firmware string, such as
// ".1.15".
void PrintTo(const FirmwareCase& c, std::ostream* os) { *os << c.firmware; }

class QorSmE2E : public ::testing::TestWithParam<FirmwareCase> {};

TEST_P(QorSmE2E, ReadEditWriteLeavesTheEncodedBlockInTheModule) {
    const FirmwareCase& c = GetParam();
    // Adding the pid and case name keeps both cases and concurrent runs on separate links and
    // dumps, for example "4321-v1_15".
    const std::string tag = std::to_string(::getpid()) + "-" + c.name;
    const std::string link = "/tmp/qor-e2e-qorsm-" + tag;
    const std::string dump = "/tmp/qor-e2e-qorsm-block-" + tag;
    // A dump left from an earlier run would otherwise satisfy the size and content checks below.
    std::filesystem::remove(dump);
    e2e::SimServe sim("Qor_sm_kon_0115", 19200, link, {"--firmware", c.firmware, "--saved", dump});
    ASSERT_TRUE(waitFor([&] { return sim.ready(); })) << "qor_simserve did not start";
    ::setenv("QOR_COM1", link.c_str(), 1);

    qt::QtEventLoop loop;
    ui::ScriptedDialogs dialogs;
    e2e::FixedClock clock;
    configurator::TMainForm window(configurator::Traits(settings::ProgramId::QorSm), loop,
                                   std::make_unique<qt::QSerialPortBackend>(), dialogs, clock);
    qt::FormView view(window.form());
    view.show();
    auto* connect = qobject_cast<QPushButton*>(view.widgetOf("fbPolacz"));
    auto* read = qobject_cast<QPushButton*>(view.widgetOf("fbOdczyt"));
    auto* write = qobject_cast<QPushButton*>(view.widgetOf("fbZapis"));
    ASSERT_TRUE(connect && read && write);

    QTest::mouseClick(connect, Qt::LeftButton);
    // The connect button's caption turns to "&Rozłącz" only once the link is up; on failure the
    // first box's text says why.
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Rozłącz"); }))
        << "not connected; first box: " << (dialogs.calls().empty() ? "" : dialogs.calls().front().text);

    QTest::mouseClick(read, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return infoShown(dialogs, "Zakończony odczyt konfiguracji"); }));
    // The version list position depends on the firmware the module reports: 5 for 1.15, 2 for
    // 1.11.
    EXPECT_EQ(window.get<ui::ComboBox>("fcbWersja").itemIndex(), c.versionPosition);
    EXPECT_EQ(window.get<ui::Edit>("feNazwaHosta").text(), "qor-sm");
    EXPECT_EQ(window.get<ui::Edit>("feInstalacja").text(), "Stacja testowa");
    EXPECT_EQ(window.get<ui::ComboBox>("fcbGodzina1").text(), "6");

    // The pages take edits again once the link is back in the connected mode.
    ASSERT_TRUE(waitFor([&] { return write->isEnabled(); }));
    // userEdit returns false when the edit is refused, which is why the wait for an enabled write
    // button comes first.
    ASSERT_TRUE(window.get<ui::Edit>("feNazwaHosta").userEdit("qor-e2e"));
    ASSERT_TRUE(window.get<ui::TabControl>("ftcParametry").userSelectTab(1));
    // Index 13 is the item whose text is "12"; the byte checked at readingHour2At must then hold
    // 12.
    ASSERT_TRUE(window.get<ui::ComboBox>("fcbGodzina2").userChoose(13));  // "12"
    QTest::mouseClick(write, Qt::LeftButton);
    // Both the closing box and a re-enabled write button are needed, since the box can appear
    // before the link is idle again.
    ASSERT_TRUE(waitFor([&] { return infoShown(dialogs, "Zakończony zapis konfiguracji") && write->isEnabled(); }))
        << "the write did not finish";
    EXPECT_TRUE(dialogs.callsOf(ui::DialogKind::Error).empty());
    // The window's own encoding of the block is what the module must end up holding byte for byte.
    const auto encoded = window.store().versionBlock();
    const std::vector<std::uint8_t> expected(encoded.begin(), encoded.end());

    QTest::mouseClick(connect, Qt::LeftButton);  // "&Rozłącz"
    ASSERT_TRUE(waitFor([&] { return connect->text() == QString::fromUtf8("&Połącz"); }));
    // The simulator is stopped and disconnected before its dump is read.
    sim.stop();
    ::unsetenv("QOR_COM1");

    const std::vector<std::uint8_t> held = e2e::FileBytes(dump);
    std::filesystem::remove(dump);
    // Checking the size first keeps the indexed reads below inside the block.
    ASSERT_EQ(held.size(), c.blockLength);
    EXPECT_EQ(held, expected);
    // Reads from hostNameAt up to the first zero byte, so the name must be terminated within the
    // block.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&held[c.hostNameAt])), "qor-e2e");
    EXPECT_EQ(held[c.readingHour2At], 12);
}

// The name generator gives test names such as
// Firmware/QorSmE2E.ReadEditWriteLeavesTheEncodedBlockInTheModule/v1_11.
INSTANTIATE_TEST_SUITE_P(Firmware, QorSmE2E,
                         ::testing::Values(FirmwareCase{"v1_15", ".1.15", 5, 648, 68, 192},
                                           FirmwareCase{"v1_11", ".1.11", 2, 612, 68, 172}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor
