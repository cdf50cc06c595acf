// The monitor window headless on virtual time: start-up per build, the clock, SetBusy, the About
// box, default.ini across two starts, the file menu, and read, write and test through the
// window's own buttons, boxes and grids against the simulated module.
#include "tests/monitor/BuildName.h"
#include "monitor/MonitorAbout.h"
#include "monitor/MonitorIni.h"
#include "monitor/MonitorWindow.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/monitor/WindowRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace qor::monitor {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// --- start-up per build ----------------------------------------------------------------------

struct StartCase {
    // The 1.02 build has no version in its caption.
    const char* caption;
    // Client width in pixels; 2.05b is the only build at 543.
    int width;
    // Row count of the Sterownik grid: 9 in 2.04 and 1.02, 11 in 2.07 and 1.03, 12 in 2.05b.
    int controllerRows;
    bool newer;    // access password, cancel, file menu, default.ini
    // Only 1.03 sets it, and newer is set only for 2.07 and 2.05b.
    bool test;     // test page, "&Test" and the CLO panel shown
};

// What each build shows at start, by its version.
const std::map<std::string, StartCase> kStartCases = {
    {"2.07", {"Qor-m monitor v2.07", 542, 11, true, false}},
    {"2.05b", {"Qor-m monitor v2.05b", 543, 12, true, false}},
    {"2.04", {"Qor-m monitor v2.04", 542, 9, false, false}},
    {"1.03", {"Qor-m monitor v1.03", 542, 11, false, true}},
    {"1.02", {"Qor-m monitor", 542, 9, false, false}},
};

// Instantiated once per id in monitorBuildIds, each test named by buildTestName.
class StartUp : public ::testing::TestWithParam<BuildId> {};

// The expected row comes from kStartCases by version string. A build without a row fails the
// assertion instead of being skipped, so each new build id needs a row here.
TEST_P(StartUp, DefaultsOfTheBuild) {
    const StartCase* expected = expectedFor(kStartCases, GetParam());
    ASSERT_NE(expected, nullptr) << "no start-up expectations for build " << buildName(GetParam());
    const StartCase& c = *expected;
    WindowRig rig(GetParam());
    ui::Form& f = rig.form();
    EXPECT_EQ(f.caption(), c.caption);
    EXPECT_EQ(f.clientWidth(), c.width);
    // Height is 573 for every build, so it is not part of StartCase.
    EXPECT_EQ(f.clientHeight(), 573);
    EXPECT_EQ(rig.get<ui::ComboBox>("PortComboBox").text(), "COM 1");
    EXPECT_EQ(rig.get<ui::ComboBox>("BaudComboBox").text(), "9600 bit/s");
    EXPECT_EQ(rig.get<ui::ComboBox>("PortCloComboBox").text(), "COM 2");
    EXPECT_EQ(rig.get<ui::ComboBox>("BaudCloComboBox").text(), "4800 bit/s");
    // The CLO baud selector shows 4800 bit/s but cannot be changed. The last test shows the CLO
    // line opening at 4800 all the same.
    EXPECT_FALSE(rig.get<ui::ComboBox>("BaudCloComboBox").enabled());
    // Panel 0 is the clock, at the rig's starting time. Panel 1 starts as a single space.
    EXPECT_EQ(rig.status(0), "10:00:00");
    EXPECT_EQ(rig.status(1), " ");
    EXPECT_EQ(rig.get<ui::Label>("PortLabel").caption(), "nieaktywny");
    EXPECT_EQ(rig.get<ui::Label>("PortCloLabel").caption(), "nieaktywny");
    EXPECT_FALSE(rig.window->light(PortKind::Module).lit());
    EXPECT_EQ(rig.grid(Grid::Sterownik).rowCount(), c.controllerRows);
    // The link record starts from the selectors' defaults: COM 1 gives comNumber 1, 9600 bit/s
    // gives baud 9600, COM 2 gives cloComNumber 2.
    EXPECT_EQ(rig.window->link().param().comNumber, 1);
    EXPECT_EQ(rig.window->link().param().baud, 9600);
    EXPECT_EQ(rig.window->link().param().cloComNumber, 2);
    EXPECT_EQ(rig.window->link().readMode().lastReadMode, "nieaktywny");

    // All three start buttons are enabled in every build. Only their visibility differs, so the
    // test button is enabled even where hidden.
    for (const char* b : {"OdczytDsFancyButton", "ZapisDsFancyButton", "TestDsFancyButton"})
        EXPECT_TRUE(rig.get<ui::Button>(b).enabled()) << b;
    EXPECT_EQ(rig.get<ui::TabSheet>("TabSheet3").tabVisible(), c.test);
    EXPECT_EQ(rig.get<ui::Button>("TestDsFancyButton").visible(), c.test);
    EXPECT_EQ(rig.get<ui::Panel>("Panel3").visible(), c.test);
    // find returns null here, so older builds never create these controls at all, rather than
    // hiding them.
    EXPECT_EQ(f.find("AnulujDsFancyButton") != nullptr, c.newer);
    EXPECT_EQ(f.find("miZapiszPlik") != nullptr, c.newer);
    EXPECT_EQ(f.find("miOdczytajPlik") != nullptr, c.newer);
    EXPECT_EQ(f.find("LoginMaskEdit") != nullptr, c.newer);
    // The password edit takes at most 8 characters and echoes them masked.
    if (c.newer) {
        auto& login = rig.get<ui::MaskEdit>("LoginMaskEdit");
        EXPECT_EQ(login.maxLength(), 8);
        EXPECT_TRUE(login.passwordEcho());
    }
    // Only the builds with INI files write default.ini; nothing is shown at a first start.
    EXPECT_EQ(fs::exists(rig.folder.path / "default.ini"), c.newer);
    EXPECT_TRUE(rig.dialogs.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Builds, StartUp, ::testing::ValuesIn(monitorBuildIds()),
                         [](const auto& info) { return buildTestName(info.param); });

// The clock changes only on a whole-second tick. At 999 ms it still shows 10:00:00, though
// rig.time already reads 10:00:01. One more millisecond shows the new time.
TEST(MonitorWindow, ClockShowsTheTimeOfDayEverySecond) {
    WindowRig rig(BuildId::V207);
    rig.time = "10:00:01";
    rig.loop.advanceBy(999);
    EXPECT_EQ(rig.status(0), "10:00:00");
    rig.loop.advanceBy(1);
    EXPECT_EQ(rig.status(0), "10:00:01");
}

// --- SetBusy ---------------------------------------------------------------------------------

TEST(MonitorWindow, SetBusyNewerBuild) {
    WindowRig rig(BuildId::V207);
    // Controls that setBusy(1) turns off and setBusy(0) turns back on in 2.07.
    const Strings switched = {"OdczytDsFancyButton", "ZapisDsFancyButton", "TestDsFancyButton",
                              "PortComboBox",        "PortCloComboBox",    "BaudComboBox",
                              "LoginMaskEdit",       "PageControl1"};
    const Strings menu = {"miZapisz", "miOdczytaj", "miZapiszPlik", "miOdczytajPlik"};
    // Casts by reference, so a name that is not a Control throws std::bad_cast and fails the test.
    auto control = [&](const std::string& n) -> ui::Control& {
        return dynamic_cast<ui::Control&>(*rig.form().find(n));
    };
    rig.window->setBusy(1);
    for (const auto& n : switched) EXPECT_FALSE(control(n).enabled()) << n;
    // Busy leaves the menu items to the starters; cancel, RS-485 box and the rest stay usable.
    for (const auto& n : menu) EXPECT_TRUE(rig.get<ui::MenuItem>(n.c_str()).enabled()) << n;
    for (const char* n : {"AnulujDsFancyButton", "cbMode485"})
        EXPECT_TRUE(control(n).enabled()) << n;
    EXPECT_TRUE(rig.get<ui::MenuItem>("miKoniec").isLive());
    EXPECT_TRUE(rig.get<ui::MenuItem>("miOprogramie").isLive());

    rig.window->setBusy(2);  // no such mode: nothing changes
    EXPECT_FALSE(control("PageControl1").enabled());

    // Only disableStartControls turns the four menu items off. setBusy(0) then turns both the
    // switched controls and the menu back on.
    rig.window->disableStartControls();
    for (const auto& n : menu) EXPECT_FALSE(rig.get<ui::MenuItem>(n.c_str()).enabled()) << n;
    rig.window->setBusy(0);
    for (const auto& n : switched) EXPECT_TRUE(control(n).enabled()) << n;
    for (const auto& n : menu) EXPECT_TRUE(rig.get<ui::MenuItem>(n.c_str()).enabled()) << n;
}

// In 1.03 busy mode leaves PortCloComboBox enabled, while 2.07 switches it off with the rest.
TEST(MonitorWindow, SetBusyOlderBuildLeavesTheCloSelector) {
    WindowRig rig(BuildId::V103);
    rig.window->setBusy(1);
    EXPECT_FALSE(rig.get<ui::ComboBox>("PortComboBox").enabled());
    EXPECT_FALSE(rig.get<ui::PageControl>("PageControl1").enabled());
    EXPECT_TRUE(rig.get<ui::ComboBox>("PortCloComboBox").enabled());
}

// --- About box -------------------------------------------------------------------------------

struct AboutCase {
    // Expected box text, lines joined by newlines.
    const char* lines;
    // Whether the box has the web and mail links.
    bool links;
};

// Only 2.07 and 2.05b add a third line and the links.
const std::map<std::string, AboutCase> kAboutCases = {
    {"2.07", {"Qor-m monitor \nWersja 2.07\n2006-01-14", true}},
    {"2.05b", {"Qor-m monitor \nWersja 2.05b\n2005-08-04", true}},
    {"2.04", {"Qor-m monitor \nWersja 2.04", false}},
    {"1.03", {"Qor-m monitor \nWersja 1.03", false}},
    {"1.02", {"Qor-m monitor \nWersja 1.02", false}},
};

class AboutBox : public ::testing::TestWithParam<BuildId> {};

TEST_P(AboutBox, ShowsTheBuildsLinesEveryTime) {
    const AboutCase* expected = expectedFor(kAboutCases, GetParam());
    ASSERT_NE(expected, nullptr) << "no About box expectations for build " << buildName(GetParam());
    WindowRig rig(GetParam());
    // Once from the menu's shortcut, once from the item; the web link clicked in the first.
    rig.dialogs.answerModal([](ui::Form& box) {
        // Each link is clicked only if the box has it, so builds without links are answered by OK
        // alone.
        if (box.find("WebLink")) box.get<ui::Button>("WebLink").userClick();
        if (box.find("MailLink")) box.get<ui::Button>("MailLink").userClick();
        box.get<ui::Button>("OKButton").userClick();
    });
    // The shortcut and the menu item each open the box once, hence the two modal calls expected
    // below.
    EXPECT_TRUE(rig.form().userKey("Ctrl+H"));
    EXPECT_TRUE(rig.get<ui::MenuItem>("miOprogramie").userClick());
    const auto shown = rig.dialogs.callsOf(ui::DialogKind::Modal);
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& s : shown) {
        EXPECT_EQ(s.caption, "O programie");
        EXPECT_EQ(s.text, expected->lines);
    }
    // The first answer is the OK result code, written as a decimal string.
    EXPECT_EQ(shown[0].answer, std::to_string(ui::mrOk));
    // Each link click is recorded as one Url call, the mail link with "mailto:" in front. A build
    // without links must record none.
    EXPECT_EQ(rig.boxes(ui::DialogKind::Url),
              expected->links ? (Strings{kMakerWeb, std::string("mailto:") + kMakerMail})
                               : Strings{});
}

INSTANTIATE_TEST_SUITE_P(Builds, AboutBox, ::testing::ValuesIn(monitorBuildIds()),
                         [](const auto& info) { return buildTestName(info.param); });

// --- default.ini -----------------------------------------------------------------------------

TEST(MonitorWindow, DefaultIniWrittenAtFirstStartAndAtCloseIsLoadedOnTheNext) {
    // Making the rig starts the window, which writes default.ini at once. rfind(..., 0) == 0
    // checks that the file begins with the header, version and controller section, all
    // CRLF-separated.
    WindowRig rig(BuildId::V207);
    const std::string first = fileText(rig.folder.path / "default.ini");
    EXPECT_EQ(first.rfind("[Qor-m monitor]\r\nVer=2.07\r\n[Parametry sterownika]\r\n", 0), 0u);
    // A fresh file holds the inactive reading period and an empty PerP.
    EXPECT_NE(first.find("PerM=nieaktywny\r\nPerP=\r\n"), std::string::npos);

    // The engineer picks a monthly reading on day 15 and a subject, then closes the window.
    auto& pages = rig.get<ui::PageControl>("PageControl1");
    ASSERT_TRUE(pages.userSelectPage(1));
    auto& odczyt = rig.grid(Grid::Odczyt);
    ASSERT_TRUE(odczyt.userChoose(1, 2));  // "co miesiąc"
    // The period choice relabels row 2 only after the loop runs. Once 10 ms have passed, index 14
    // of that row is picked, which is "15".
    rig.loop.advanceBy(10);
    EXPECT_EQ(odczyt.row(2).label, " Dzień miesiąca");
    ASSERT_TRUE(odczyt.userChoose(2, 14));  // "15"
    ASSERT_TRUE(pages.userSelectPage(2));
    ASSERT_TRUE(rig.grid(Grid::Serwer).userEdit(4, "Raport dzienny"));
    // Neither the login edit nor the module's new access password is kept in the file.
    ASSERT_TRUE(rig.get<ui::MaskEdit>("LoginMaskEdit").userType("Tajne1"));
    // Set directly, not typed, to stand for a new access password in Sterownik row 2.
    rig.grid(Grid::Sterownik).setValue(2, "Nowe22");
    // Closing saves default.ini again without any box.
    rig.form().userClose();
    EXPECT_FALSE(rig.form().isOpen());
    EXPECT_TRUE(rig.dialogs.calls().empty());
    const std::string saved = fileText(rig.folder.path / "default.ini");
    EXPECT_NE(saved.find("EMSub=Raport dzienny\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("Tajne1"), std::string::npos);
    EXPECT_EQ(saved.find("Nowe22"), std::string::npos);

    // Opens a new window on the same folder, which loads the file just saved. The month, day and
    // subject must come back unchanged.
    rig.start();
    rig.loop.advanceBy(100);  // the main timer must not rebuild the loaded period
    auto& again = rig.grid(Grid::Odczyt);
    EXPECT_EQ(again.value(1), "co miesiąc");
    EXPECT_EQ(again.row(2).label, " Dzień miesiąca");
    EXPECT_EQ(again.value(2), "15");
    EXPECT_EQ(rig.grid(Grid::Serwer).value(4), "Raport dzienny");
    EXPECT_TRUE(rig.dialogs.calls().empty());
}

TEST(MonitorWindow, DefaultIniOfTheOtherBuildIsRefusedAndRewrittenAtClose) {
    // 2.05b saves its own version line and keys, among them PIN, at close.
    WindowRig rig(BuildId::V205b);
    rig.grid(Grid::Serwer).setValue(4, "z 2.05b");
    rig.form().userClose();

    // The restarted 2.07 window reads the 2.05b file. It refuses it with one error box and keeps
    // its default subject "temat".
    rig.id = BuildId::V207;
    rig.start();
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{"Błędny format pliku default.ini."});
    EXPECT_EQ(rig.grid(Grid::Serwer).value(4), "temat");
    rig.form().userClose();
    const std::string text = fileText(rig.folder.path / "default.ini");
    EXPECT_NE(text.find("Ver=2.07"), std::string::npos);
    EXPECT_NE(text.find("PIN="), std::string::npos);  // the other build's keys stay beside
}

TEST(MonitorWindow, UnwritableDefaultIniIsReportedAndTheWindowStillCloses) {
    WindowRig rig(BuildId::V207);
    // A directory at the file's path makes both the load at start and the save at close fail.
    fs::remove(rig.folder.path / "default.ini");
    fs::create_directory(rig.folder.path / "default.ini");  // cannot be read nor replaced
    rig.start();
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{"Błędny format pliku default.ini."});
    // Clears the start-up box, so the next check sees only the box from closing.
    rig.dialogs.clearCalls();
    EXPECT_TRUE(rig.form().userKey("F4"));  // "&Koniec"
    EXPECT_FALSE(rig.form().isOpen());
    // The save error names the path as ./default.ini, and the window closes after it all the same.
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{"Unable to write to ./default.ini"});
    // The window is gone: its timers no longer run.
    rig.time = "10:00:05";
    // Two seconds pass with a new time, yet the clock still reads 10:00:00, since the closed
    // window's timers no longer run.
    rig.loop.advanceBy(2000);
    EXPECT_EQ(rig.status(0), "10:00:00");
}

// --- file menu -------------------------------------------------------------------------------

TEST(MonitorWindow, FileMenuSavesAndLoadsThroughTheDialogs) {
    WindowRig rig(BuildId::V207);
    const std::string path = (rig.folder.path / "site.ini").string();
    rig.grid(Grid::Sterownik).setValue(7, "konto");
    rig.dialogs.answerFile(path);
    // F1 saves to the path queued as the dialog's answer. That dialog filters *.INI and starts in
    // ".".
    EXPECT_TRUE(rig.form().userKey("F1"));
    EXPECT_EQ(rig.dialogs.lastFileOptions().filter, "Plik konfiguracji (*.INI)|*.INI");
    EXPECT_EQ(rig.dialogs.lastFileOptions().startFolder, ".");
    EXPECT_NE(fileText(path).find("PLog=konto\r\n"), std::string::npos);

    rig.grid(Grid::Sterownik).setValue(7, "inne");
    rig.dialogs.answerCancel();  // a cancelled dialog does nothing
    EXPECT_TRUE(rig.get<ui::MenuItem>("miOdczytajPlik").userClick());
    EXPECT_EQ(rig.grid(Grid::Sterownik).value(7), "inne");
    rig.dialogs.answerFile(path);
    // F2 loads from the same file with a lower-case filter, so "konto" replaces "inne" in row 7.
    EXPECT_TRUE(rig.form().userKey("F2"));
    EXPECT_EQ(rig.dialogs.lastFileOptions().filter, "Plik typu INI (*.ini)|*.ini");
    EXPECT_EQ(rig.grid(Grid::Sterownik).value(7), "konto");

    // A missing file gets the same wrong-format box as a bad one, with the full path in it.
    rig.dialogs.answerFile((rig.folder.path / "brak.ini").string());
    rig.get<ui::MenuItem>("miOdczytajPlik").userClick();
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error),
              Strings{"Błędny format pliku " + (rig.folder.path / "brak.ini").string() + "."});
    // No queued dialog answer is left unused.
    EXPECT_EQ(rig.dialogs.unanswered(), 0);
}

// --- operations through the window ------------------------------------------------------------

TEST(MonitorWindow, ReadFromTheButtonFillsTheGrids) {
    WindowRig rig(BuildId::V207);
    // The module wants this password, so it must be typed into the login edit before the click.
    rig.module->loginPassword = "Tajne1";
    rig.module->setParam("EMSUB", "Odczyt Qor-m");
    ASSERT_TRUE(rig.get<ui::MaskEdit>("LoginMaskEdit").userType("Tajne1"));
    ASSERT_TRUE(rig.get<ui::Button>("OdczytDsFancyButton").userClick());
    // The starter disables its controls at once; the first steps make the window busy.
    EXPECT_FALSE(rig.get<ui::MenuItem>("miOdczytajPlik").enabled());
    EXPECT_FALSE(rig.get<ui::Button>("ZapisDsFancyButton").enabled());
    // After 30 ms the first steps have run: the status shows the read, the pages are locked, and
    // the module port is lit and labelled active.
    rig.loop.advanceBy(30);
    EXPECT_EQ(rig.status(1), "Trwa odczyt konfiguracji. Proszę czekać . . . ");
    EXPECT_FALSE(rig.get<ui::PageControl>("PageControl1").enabled());
    EXPECT_EQ(rig.get<ui::Label>("PortLabel").caption(), "aktywny");
    EXPECT_TRUE(rig.window->light(PortKind::Module).lit());

    ASSERT_TRUE(rig.runToIdle());
    // The read sends exactly three commands in this order: the bare AT#, the login with the typed
    // password, and the parameter query.
    EXPECT_EQ(rig.module->commands(), (Strings{"AT#", "AT#LOGIN=Tajne1", "AT#PAR?"}));
    EXPECT_EQ(rig.boxes(ui::DialogKind::Information), Strings{"Zakończony odczyt konfiguracji"});
    EXPECT_EQ(rig.grid(Grid::Sterownik).value(1), "02.07");
    EXPECT_EQ(rig.grid(Grid::Sterownik).value(5), "19200 bit/s");
    EXPECT_EQ(rig.grid(Grid::Licznik3).value(1), "HIX");
    EXPECT_EQ(rig.grid(Grid::Odczyt).value(1), "codziennie");
    // The daily period turns row 2 into the hour row, here 07:00.
    EXPECT_EQ(rig.grid(Grid::Odczyt).row(2).label, " Godzina odczytu");
    EXPECT_EQ(rig.grid(Grid::Odczyt).value(2), "07:00");
    EXPECT_EQ(rig.grid(Grid::Serwer).value(4), "Odczyt Qor-m");
    // At the end the status panel is empty, not the single space it showed at start.
    EXPECT_EQ(rig.status(1), "");
    EXPECT_EQ(rig.get<ui::Label>("PortLabel").caption(), "nieaktywny");
    EXPECT_FALSE(rig.window->light(PortKind::Module).lit());
    EXPECT_TRUE(rig.get<ui::PageControl>("PageControl1").enabled());
    EXPECT_TRUE(rig.get<ui::MenuItem>("miOdczytajPlik").enabled());
    EXPECT_TRUE(rig.get<ui::Button>("ZapisDsFancyButton").enabled());
}

TEST(MonitorWindow, TicksBoxesAndTheWriteButtonValidateTheMenuWriteDoesNot) {
    WindowRig rig(BuildId::V207);
    const std::string wrong = "Błędny parametr \"Temat e-mail\"";
    // A 31-character subject fails validation of Serwer row 4, whose error names "Temat e-mail".
    rig.grid(Grid::Serwer).setValue(4, std::string(31, 't'));

    // A person's tick in any grid shows the wrong fields of every table.
    ASSERT_TRUE(rig.grid(Grid::Sterownik).userTick(3));
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{wrong});
    // The tick stays even though validation reports an error.
    EXPECT_TRUE(rig.grid(Grid::Sterownik).checked(3));

    // "zaznacz wszystkie" ticks its page's rows and validates.
    ASSERT_TRUE(rig.get<ui::PageControl>("PageControl1").userSelectPage(2));
    ASSERT_TRUE(rig.get<ui::CheckBox>("SerwerCheckBox").userClick());
    EXPECT_TRUE(rig.grid(Grid::Serwer).checked(1));
    EXPECT_TRUE(rig.grid(Grid::Serwer).checked(7));
    // Each validation adds one error box: one from the tick, one from "zaznacz wszystkie", one
    // from the write button.
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error).size(), 2u);

    // The button refuses the write; nothing goes to the module.
    ASSERT_TRUE(rig.get<ui::Button>("ZapisDsFancyButton").userClick());
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error).size(), 3u);
    // The refused write starts nothing, and 500 ms later the module has still received no command.
    EXPECT_FALSE(rig.window->link().running());
    rig.loop.advanceBy(500);
    EXPECT_TRUE(rig.module->commands().empty());

    // Unticking the server rows and fixing nothing: the menu's "&Zapisz" writes all the same.
    ASSERT_TRUE(rig.get<ui::CheckBox>("SerwerCheckBox").userClick());
    // Only Serwer row 4 is ticked on that page, beside Sterownik row 3 from the first tick.
    rig.grid(Grid::Serwer).setChecked(4, true);
    rig.dialogs.clearCalls();
    EXPECT_TRUE(rig.form().userKey("Ctrl+Z"));
    ASSERT_TRUE(rig.runToIdle());
    // The menu write sends both ticked rows, Sterownik row 3 as AT#CNTR=1 and the long subject
    // unchecked, between AT# and AT#RST.
    EXPECT_EQ(rig.module->commands(),
              (Strings{"AT#", "AT#CNTR=1", "AT#EMSUB=" + std::string(31, 't'), "AT#RST"}));
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{});
    EXPECT_EQ(rig.boxes(ui::DialogKind::Information), Strings{"Zakończony zapis konfiguracji"});
}

// A person types a new address or date and time over a masked cell; the write sends what the
// cell then shows.
class MaskedCell : public ::testing::TestWithParam<MaskedCellCase> {};

// Each case gives a build, a grid row, the typed text, the value the cell then shows, and the
// command rowCommand builds from it.
TEST_P(MaskedCell, TypedValueIsShownAndWritten) {
    const MaskedCellCase& c = GetParam();
    WindowRig rig(c.build);
    ui::PropertyGrid& grid = rig.grid(c.row.grid);
    // Brings up the grid's page before typing into it.
    showPageOf(grid);
    ASSERT_TRUE(grid.userType(c.row.row, c.typed));
    EXPECT_EQ(grid.value(c.row.row), c.value);
    EXPECT_EQ(rowCommand(*rig.window, c.row), c.command);

    // Ticks the row so the menu write includes it. The command only has to appear among those
    // sent, not in a set place.
    ASSERT_TRUE(grid.userTick(c.row.row));
    ASSERT_TRUE(rig.get<ui::MenuItem>("miZapisz").userClick());
    ASSERT_TRUE(rig.runToIdle());
    const Strings sent = rig.module->commands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), c.command), sent.end())
        << ::testing::PrintToString(sent);
    EXPECT_EQ(rig.boxes(ui::DialogKind::Information), Strings{"Zakończony zapis konfiguracji"});
}

INSTANTIATE_TEST_SUITE_P(Monitor, MaskedCell, ::testing::ValuesIn(maskedCellCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorWindow, CancelButtonEndsARunningRead) {
    WindowRig rig(BuildId::V205b);
    // With the module silent the read cannot finish on its own, so it is still running 100 ms in.
    rig.module->silentFrom(1);
    ASSERT_TRUE(rig.get<ui::Button>("OdczytDsFancyButton").userClick());
    rig.loop.advanceBy(100);
    ASSERT_TRUE(rig.window->link().running());
    ASSERT_TRUE(rig.get<ui::Button>("AnulujDsFancyButton").userClick());
    // Cancel ends the read within 30 ms, shows no box and leaves the module port inactive.
    rig.loop.advanceBy(30);
    EXPECT_FALSE(rig.window->link().running());
    EXPECT_TRUE(rig.dialogs.calls().empty());
    EXPECT_EQ(rig.get<ui::Label>("PortLabel").caption(), "nieaktywny");
}

TEST(MonitorWindow, SelectorsSetTheLinkRecord) {
    WindowRig rig(BuildId::V207);
    // Baud index 5 is 19200 and port index 2 is COM 3. Both reach the link record as soon as they
    // are chosen.
    ASSERT_TRUE(rig.get<ui::ComboBox>("BaudComboBox").userChoose(5));
    ASSERT_TRUE(rig.get<ui::ComboBox>("PortComboBox").userChoose(2));
    EXPECT_EQ(rig.window->link().param().baud, 19200);
    EXPECT_EQ(rig.window->link().param().comNumber, 3);
    // No module on COM 3: the opener's box, and the window is idle again.
    rig.get<ui::Button>("OdczytDsFancyButton").userClick();
    ASSERT_TRUE(rig.runToIdle());
    // The opener's error is the only box, and the read button is usable again.
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{"Brak portu RS232"});
    EXPECT_TRUE(rig.get<ui::Button>("OdczytDsFancyButton").enabled());
}

TEST(MonitorWindow, Build103RunsTheModuleTestIntoItsLog) {
    WindowRig rig(BuildId::V103);
    ASSERT_TRUE(rig.get<ui::TabSheet>("TabSheet3").tabVisible());
    ASSERT_TRUE(rig.get<ui::Button>("TestDsFancyButton").isLive());
    // Ticking cbMode485 asks for RS-485 on the CLO port, which the line settings at the end
    // confirm.
    ASSERT_TRUE(rig.get<ui::CheckBox>("cbMode485").userClick());
    ASSERT_TRUE(rig.get<ui::Button>("TestDsFancyButton").userClick());
    // 250 ms in, the test is running and the CLO port label shows it active.
    rig.loop.advanceBy(250);
    EXPECT_EQ(rig.status(1), "Trwa test Qor-m. Proszę czekać . . . ");
    EXPECT_EQ(rig.get<ui::Label>("PortCloLabel").caption(), "aktywny");
    ASSERT_TRUE(rig.runToIdle());
    // TestMemo holds the four step names, and TestMemo1 the four results in the same order.
    EXPECT_EQ(rig.get<ui::Memo>("TestMemo").lines(),
              (Strings{"Otwarcie portu RS232 i CLO/RS485", "Komunikacja RS232 z Qor-m",
                       "Komunikacja CLO/RS485 z Qor-m", "Zamknięcie portu RS232 i CLO/RS485"}));
    EXPECT_EQ(rig.get<ui::Memo>("TestMemo1").lines(), Strings(4, "poprawne"));
    EXPECT_TRUE(rig.dialogs.calls().empty());
    // The CLO light is off again once the test has closed both ports.
    EXPECT_FALSE(rig.window->light(PortKind::Clo).lit());
    // The CLO port opened at its fixed line settings, in RS-485 mode as the box asked.
    EXPECT_EQ(rig.bank.line(2).programSettings(), (LineSettings{4800, 7, Parity::Even, 1, true}));
}

}  // namespace
}  // namespace qor::monitor
