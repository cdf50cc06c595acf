// Every build through its window, judged against the test's own tables rather than the build
// rows: the commands a write sends with every row ticked, in order, as the simulated module
// received them; and the INI file a save writes, section by section and key by key, spelled
// exactly as other programs read it.
#include "tests/fuzz/MonitorModel.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/MaskedCells.h"
#include "tests/monitor/WindowRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace qor::monitor {
namespace {

using Strings = std::vector<std::string>;

// Site values of the tables, set here so that every expected command is the test's own.
MonitorDefaults siteValues() {
    MonitorDefaults d;
    d.dialUpNumber = "0612345";
    d.dialUpUser = "konto";
    d.dialUpPassword = "haslo";
    d.senderAddress = "serwis@qor.pl";
    for (int i = 0; i < 4; ++i) d.recipientAddress[i] = "r" + std::to_string(i + 1) + "@qor.pl";
    return d;
}

// The password typed into the access-password edit of the builds that have one.
const char* const kAccess = "Tajne1";

// The whole write of each build with every row ticked, the reading mode "codziennie" at its
// default hour: attention, login, one command per written row in the module's order, reset.
std::map<std::string, Strings> expectedWrites() {
    const Strings head = {"AT#PASS=", "AT#CNTR=1", "AT#RTCTM=04-01-01 01:01:01", "AT#RSB=9600"};
    const Strings dialUp = {"AT#PNUM=0612345", "AT#PLOG=konto", "AT#PPASS=haslo", "AT#PERM=DAY",
                            "AT#PERP=12"};
    const Strings server = {"AT#IPSMTP=001.002.003.004", "AT#EMS=serwis@qor.pl"};
    const Strings mail = {"AT#EMSUB=temat", "AT#EMMES=wiadomosc", "AT#EMUSER=", "AT#EMPASS="};

    Strings v207 = {"AT#", std::string("AT#LOGIN=") + kAccess};
    v207.insert(v207.end(), head.begin(), head.end());
    v207.insert(v207.end(), {"AT#INITD=AT", "AT#INITI=AT"});
    v207.insert(v207.end(), dialUp.begin(), dialUp.end());
    for (int n = 1; n <= 4; ++n) v207.push_back("AT#METER" + std::to_string(n) + "=NONE,0,0,4800,");
    v207.insert(v207.end(), server.begin(), server.end());
    v207.push_back("AT#EMR=r1@qor.pl,r2@qor.pl,r3@qor.pl,r4@qor.pl");
    v207.insert(v207.end(), mail.begin(), mail.end());
    v207.push_back("AT#RST");

    Strings v205b = v207;
    v205b.insert(std::find(v205b.begin(), v205b.end(), "AT#PNUM=0612345"), "AT#PIN=");

    Strings v102 = {"AT#", "AT#LOGIN=TRWBHN71"};
    v102.insert(v102.end(), head.begin(), head.end());
    v102.insert(v102.end(), dialUp.begin(), dialUp.end());
    for (int n = 1; n <= 4; ++n) v102.push_back("AT#YOSKN" + std::to_string(n) + "=" + std::to_string(n));
    for (int n = 1; n <= 4; ++n) v102.push_back("AT#YOSKT" + std::to_string(n) + "=0");
    v102.insert(v102.end(), server.begin(), server.end());
    for (int n = 1; n <= 4; ++n)
        v102.push_back("AT#EMR" + std::to_string(n) + "=r" + std::to_string(n) + "@qor.pl");
    Strings v204 = v102;
    v204.insert(v204.end(), mail.begin(), mail.end());
    v102.push_back("AT#RST");
    v204.push_back("AT#RST");
    // 1.03 shows its init-string rows and lets them be ticked, but writes them with nothing.
    return {{"2.07", v207}, {"2.05b", v205b}, {"2.04", v204}, {"1.03", v204}, {"1.02", v102}};
}

class EveryBuild : public ::testing::TestWithParam<BuildId> {};

// A person ticks every row that shows a tick, on every page, and presses "&Zapisz".
TEST_P(EveryBuild, WriteWithEveryRowTickedSendsTheWholeCommandSetInOrder) {
    const auto table = expectedWrites();
    const Strings* expected = expectedFor(table, GetParam());
    ASSERT_NE(expected, nullptr) << "no expected write for build " << buildName(GetParam());
    WindowRig rig(GetParam(), siteValues());
    if (rig.form().find("LoginMaskEdit")) {
        ASSERT_TRUE(rig.get<ui::MaskEdit>("LoginMaskEdit").userType(kAccess));
    }

    // A reading mode with a period, so the period row shows its tick.
    ui::PropertyGrid& odczyt = rig.grid(Grid::Odczyt);
    showPageOf(odczyt);
    const auto& modes = odczyt.row(1).pickList;
    const auto daily = std::find(modes.begin(), modes.end(), "codziennie");
    ASSERT_NE(daily, modes.end());
    ASSERT_TRUE(odczyt.userChoose(1, static_cast<int>(daily - modes.begin())));
    rig.loop.advanceBy(rig.window->build().mainTimerMs);
    ASSERT_TRUE(odczyt.row(2).tickShown);

    int ticked = 0;
    for (const GridSpec& spec : rig.window->build().grids) {
        ui::PropertyGrid& grid = rig.grid(spec.grid);
        showPageOf(grid);
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (!grid.row(r).tickShown) continue;
            ASSERT_TRUE(grid.userTick(r)) << gridName(spec.grid) << " row " << r;
            ++ticked;
        }
    }
    ASSERT_GT(ticked, 0);
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{});

    ASSERT_TRUE(rig.get<ui::Button>("ZapisDsFancyButton").userClick());
    ASSERT_TRUE(rig.runToIdle());
    EXPECT_EQ(rig.module->commands(), *expected);
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{});
    EXPECT_EQ(rig.boxes(ui::DialogKind::Information), Strings{"Zakończony zapis konfiguracji"});
}

INSTANTIATE_TEST_SUITE_P(Builds, EveryBuild, ::testing::ValuesIn(monitorBuildIds()),
                         [](const auto& info) { return buildTestName(info.param); });

// A file's sections in order, each with the names of its keys in order, exactly as spelled.
struct FileSection {
    std::string name;
    Strings keys;
    friend bool operator==(const FileSection&, const FileSection&) = default;
};

void PrintTo(const FileSection& s, std::ostream* os) {
    *os << "[" << s.name << "] " << ::testing::PrintToString(s.keys);
}

// Read as a program that knows the format but not the monitor: CR LF lines, "[name]" sections,
// "key=value" lines. Any other line fails the test.
std::vector<FileSection> sectionsOf(const std::string& bytes) {
    std::vector<FileSection> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << bytes.substr(start);
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        start = end + 2;
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            out.push_back({line.substr(1, line.size() - 2), {}});
        } else if (const auto eq = line.find('='); eq != std::string::npos && !out.empty()) {
            out.back().keys.push_back(line.substr(0, eq));
        } else {
            ADD_FAILURE() << "not a section or key line: " << line;
        }
    }
    return out;
}

class FileKeepingBuild : public ::testing::TestWithParam<BuildId> {};

// The file written at the first start and one saved from the menu hold every key in its section,
// spelled exactly, and nothing else.
TEST_P(FileKeepingBuild, SavedFileSpellsEverySectionAndKeyExactly) {
    const auto layout = fuzz::model::IniLayout(buildName(GetParam()));
    ASSERT_TRUE(layout) << "no INI layout for build " << buildName(GetParam());
    std::vector<FileSection> expected;
    for (const auto& s : *layout) expected.push_back({s.name, s.keys});

    WindowRig rig(GetParam());
    const auto saved = rig.folder.path / "zapis.ini";
    rig.dialogs.answerFile(saved.string());
    ASSERT_TRUE(rig.get<ui::MenuItem>("miZapiszPlik").userClick());
    EXPECT_EQ(rig.boxes(ui::DialogKind::Error), Strings{});
    for (const auto& file : {rig.folder.path / "default.ini", saved}) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = fileText(file);
        EXPECT_EQ(sectionsOf(bytes), expected);
        EXPECT_EQ(bytes.rfind(std::string("[Qor-m monitor]\r\nVer=") + buildName(GetParam()) + "\r\n", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, FileKeepingBuild,
                         ::testing::ValuesIn(buildsWhere([](const MonitorBuild& b) { return b.iniFiles; })),
                         [](const auto& info) { return buildTestName(info.param); });

}  // namespace
}  // namespace qor::monitor
