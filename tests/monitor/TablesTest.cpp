/*
 * Checks the build profiles and the helpers built on them. The profile tests walk every id from
 * monitorBuildIds(), and most look up their expectations by version name with expectedFor, so a
 * build added without a row in the test's table fails instead of passing unchecked. The mapper,
 * period, select-all and write-command tests each run on a fresh profile and a window-less
 * TableModel, so no test depends on another's state. Text-to-code mappers are checked under both
 * Unknown policies, and checkReadingPeriod is driven through each reading mode in turn.
 */
#include "monitor/Mappers.h"
#include "monitor/MonitorBuild.h"
#include "monitor/Parameters.h"
#include "tests/fuzz/MonitorModel.h"
#include "tests/monitor/BuildName.h"
#include "tests/monitor/TableModel.h"
#include "platform/Cp1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

using namespace std::string_literals;

namespace qor::monitor {
namespace {

// Every profile is consistent: rows numbered in place, every row a step, key or INI entry
// names exists, state numbers unique, every write step's tick shown.
TEST(MonitorBuildTest, ProfilesAreConsistent) {
    // SCOPED_TRACE tags every failure inside the loop with the build's version, since all builds
    // share the same assertions.
    for (BuildId id : monitorBuildIds()) {
        SCOPED_TRACE(buildName(id));
        const MonitorBuild b = monitorBuild(id);
        for (const auto& g : b.grids)
            for (std::size_t i = 0; i < g.rows.size(); ++i) EXPECT_EQ(g.rows[i].row, int(i));
        std::set<OpState> states;
        for (const auto& s : b.writeChain) {
            // set::insert returns false in .second when the state is already there, so this
            // catches two write steps sharing a state number.
            EXPECT_TRUE(states.insert(s.state).second) << s.command;
            EXPECT_GT(s.state, OpState::WriteBegin) << s.command;
            // cancelState is optional; for builds without one, no write state can equal it and the
            // check passes.
            EXPECT_NE(s.state, b.cancelState) << s.command;
            // ASSERT, not EXPECT, because the next lines dereference the row and a null would
            // crash the test.
            ASSERT_NE(b.row(s.tick), nullptr) << s.command;
            // The period row is exempt: its tick is shown or hidden by the reading mode, as
            // RowFollowsTheFiveModes shows for "co dekadę".
            if (!(s.tick == MonitorBuild::periodRow)) {  // shown by the reading mode
                EXPECT_TRUE(b.row(s.tick)->tickShown) << s.command;
            }
            ASSERT_NE(b.row(s.value), nullptr) << s.command;
        }
        // Listing keys and INI keys must each land in a row that exists, or a read would have
        // nowhere to put the value.
        for (const auto& k : b.listing) EXPECT_NE(b.row(k.row), nullptr) << k.key;
        for (const auto& k : b.iniKeys) EXPECT_NE(b.row(k.row), nullptr) << k.key;
        // Ranges are inclusive at both ends, so first and last rows are both checked.
        for (const RowRange& range : {b.sterownikAll, b.serwerAll})
            for (int r = range.first; r <= range.last; ++r)
                EXPECT_NE(b.row({range.grid, r}), nullptr);
    }
}

// Each command is followed by one space, so expected chains end in a space and an empty chain
// gives "".
std::string chainText(const MonitorBuild& b) {
    std::string out;
    for (const auto& s : b.writeChain) out += s.command + " ";
    return out;
}

// Same format as the vector overload below, so the profile's keys and the model's keys compare as
// plain strings.
std::string keysText(const MonitorBuild& b) {
    std::string out;
    for (const auto& k : b.listing) out += k.key + " ";
    return out;
}

std::string keysText(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += k + " ";
    return out;
}

// Every build row's write order and listing keys, against the test's own table of each build.
TEST(MonitorBuildTest, WriteOrderAndListingKeysPerBuild) {
    // The expected 2.07 write order, in the order commands go out after the attention and login.
    const std::string chain207 =
        "AT#PASS= AT#CNTR= AT#RTCTM= AT#RSB= AT#INITD= AT#INITI= AT#PNUM= AT#PLOG= AT#PPASS= "
        "AT#PERM= AT#PERP= AT#METER1= AT#METER2= AT#METER3= AT#METER4= AT#IPSMTP= AT#EMS= "
        "AT#EMR= AT#EMSUB= AT#EMMES= AT#EMUSER= AT#EMPASS= ";
    std::string chain205 = chain207;
    // 2.05b is 2.07 with "AT#PIN= " placed just before "AT#PNUM=", the order
    // PinRowGoesBetweenInitIAndPnum sees on the line.
    chain205.insert(chain205.find("AT#PNUM="), "AT#PIN= ");
    const std::string chain204 =
        "AT#PASS= AT#CNTR= AT#RTCTM= AT#RSB= AT#PNUM= AT#PLOG= AT#PPASS= AT#PERM= AT#PERP= "
        "AT#YOSKN1= AT#YOSKN2= AT#YOSKN3= AT#YOSKN4= AT#YOSKT1= AT#YOSKT2= AT#YOSKT3= "
        "AT#YOSKT4= AT#IPSMTP= AT#EMS= AT#EMR1= AT#EMR2= AT#EMR3= AT#EMR4= AT#EMSUB= "
        "AT#EMMES= AT#EMUSER= AT#EMPASS= ";
    // 1.03 shares 2.04's chain; 1.02's chain stops before "AT#EMSUB=", dropping the subject, body,
    // user and password commands.
    const std::map<std::string, std::string> chains = {
        {"2.07", chain207}, {"2.05b", chain205}, {"2.04", chain204}, {"1.03", chain204},
        {"1.02", chain204.substr(0, chain204.find("AT#EMSUB="))}};
    for (BuildId id : monitorBuildIds()) {
        SCOPED_TRACE(buildName(id));
        const std::string* chain = expectedFor(chains, id);
        ASSERT_NE(chain, nullptr) << "no write order for build " << buildName(id);
        EXPECT_EQ(chainText(monitorBuild(id)), *chain);
        // The listing keys come from the fuzz model, a second source, so the profile is checked
        // against it rather than against itself.
        const auto keys = fuzz::model::ListingKeysOf(buildName(id));
        ASSERT_TRUE(keys) << "no listing keys for build " << buildName(id);
        EXPECT_EQ(keysText(monitorBuild(id)), keysText(*keys));
    }
    // Two models' key lists are also pinned literally, so the profile and model cannot drift
    // together unnoticed.
    EXPECT_EQ(keysText(*fuzz::model::ListingKeysOf("2.07")),
              "#VER: #PASS: #CNTR: #RTCTM: #RSB: #INITD: #INITI: #PNUM: #PLOG: #PPASS: "
              "#METER1: #METER2: #METER3: #METER4: #PERM: #PERP: #IPSMTP: #EMS: #EMUSER: "
              "#EMPASS: #EMR: #EMSUB: #EMMES: #SENDTM: ");
    EXPECT_EQ(keysText(*fuzz::model::ListingKeysOf("1.02")),
              "#VER: #PASS: #CNTR: #RTCTM: #RSB: #PNUM: #PLOG: #PPASS: #YOSKN1: #YOSKN2: "
              "#YOSKN3: #YOSKN4: #YOSKT1: #YOSKT2: #YOSKT3: #YOSKT4: #PERM: #PERP: #IPSMTP: "
              "#EMS: #EMR1: #EMR2: #EMR3: #EMR4: #EMSUB: #EMMES: #SENDTM: ");
}

TEST(MonitorBuildTest, FlagsAndTimingsPerBuild) {
    // Stands for the builds without a cancel state.
    const std::optional<OpState> none;
    struct Case {
        int timerMs, waitS;
        std::optional<OpState> cancel;
        int sterRows, serwerRows, width;
        bool password, validation, ini, test, newerTest;
        const char* caption;
    };
    // One row per version: timer period in ms, command wait in s, cancel state, row counts of two
    // grids, window width, then the feature flags and caption.
    const std::map<std::string, Case> cases = {
        {"2.07", {10, 6, OpState::CancelAfterInit, 11, 9, 542, true, true, true, false, true,
                  "Qor-m monitor v2.07"}},
        {"2.05b", {10, 6, OpState::CancelAfterPin, 12, 9, 543, true, true, true, false, true,
                   "Qor-m monitor v2.05b"}},
        {"2.04", {100, 2, none, 9, 12, 542, false, false, false, false, false,
                  "Qor-m monitor v2.04"}},
        {"1.03", {100, 2, none, 11, 12, 542, false, false, false, true, false,
                  "Qor-m monitor v1.03"}},
        {"1.02", {100, 2, none, 9, 10, 542, false, false, false, false, false, ""}},
    };
    for (BuildId id : monitorBuildIds()) {
        SCOPED_TRACE(buildName(id));
        const Case* found = expectedFor(cases, id);
        ASSERT_NE(found, nullptr) << "no flags for build " << buildName(id);
        const Case& c = *found;
        const MonitorBuild b = monitorBuild(id);
        EXPECT_EQ(b.mainTimerMs, c.timerMs);
        EXPECT_EQ(b.commandWaitS, c.waitS);
        EXPECT_EQ(b.cancelState, c.cancel);
        EXPECT_EQ(b.grid(Grid::Sterownik)->rows.size(), std::size_t(c.sterRows));
        EXPECT_EQ(b.grid(Grid::Serwer)->rows.size(), std::size_t(c.serwerRows));
        EXPECT_EQ(b.windowWidth, c.width);
        EXPECT_EQ(b.accessPassword, c.password);
        EXPECT_EQ(b.validation, c.validation);
        EXPECT_EQ(b.iniFiles, c.ini);
        EXPECT_EQ(b.testShown, c.test);
        EXPECT_EQ(b.newerTest, c.newerTest);
        EXPECT_EQ(b.caption, c.caption);
        // With no defaults passed, every build gets the same service login.
        EXPECT_EQ(b.defaults.serviceLogin, "TRWBHN71");
    }
}

// A build is found by its id or refused: no id falls back to another build's row.
TEST(MonitorBuildTest, EveryIdHasOneRowAndAnUnknownIdIsRefused) {
    // Collects version names; a repeated name fails the insert, so no two ids share a name.
    std::set<std::string> versions;
    for (BuildId id : monitorBuildIds()) {
        EXPECT_EQ(monitorBuild(id).id, id);
        EXPECT_TRUE(versions.insert(buildName(id)).second) << buildName(id);
    }
    // An id past every row's, so no build, however many are added, can answer it.
    int unknown = 0;
    // One past the largest id, e.g. ids up to 4 give 5, which no profile answers.
    for (BuildId id : monitorBuildIds()) unknown = std::max(unknown, static_cast<int>(id) + 1);
    // Both lookups must throw rather than fall back to a neighbouring build.
    EXPECT_THROW(monitorBuild(static_cast<BuildId>(unknown)), std::invalid_argument);
    EXPECT_THROW(buildName(static_cast<BuildId>(unknown)), std::invalid_argument);
}

// A build that validates has a limit on every row it writes, except the clock, which its edit
// mask keeps in shape; its login edit has one too.
TEST(MonitorBuildTest, ValidatingBuildsCheckEveryRowTheyWrite) {
    for (BuildId id : monitorBuildIds()) {
        const MonitorBuild b = monitorBuild(id);
        // Only builds with validation are held to this rule.
        if (!b.validation) continue;
        SCOPED_TRACE(buildName(id));
        EXPECT_NE(b.loginCheck.kind, CheckKind::None);
        for (const WriteStep& s : b.writeChain) {
            // A meter step's value spans four consecutive rows starting at its value row, e.g. row
            // r checks r to r+3; any other coding is one row.
            const int rows = s.coding == Coding::Meter ? 4 : 1;
            for (int r = 0; r < rows; ++r) {
                const RowSpec* row = b.row({s.value.grid, s.value.row + r});
                ASSERT_NE(row, nullptr) << s.command;
                // The date and time row is skipped by its label, since its edit mask shapes it
                // instead of a check.
                if (row->label == " Data, czas") continue;
                EXPECT_NE(row->check.kind, CheckKind::None) << s.command << " row " << row->row;
                // Every check needs a field name for its error box, except the reading-period
                // check, which may have none.
                EXPECT_FALSE(row->check.field.empty() && row->check.kind != CheckKind::ReadPeriod)
                    << s.command;
            }
        }
    }
}

TEST(MonitorBuildTest, DefaultsComeFromOneSetting) {
    // Defaults passed at build time reach the rows: dialUpUser becomes Sterownik row 7's default.
    MonitorDefaults d;
    d.dialUpUser = "abc";
    d.serviceLogin = "SERWIS01";
    const MonitorBuild b = monitorBuild(BuildId::V207, d);
    EXPECT_EQ(b.row({Grid::Sterownik, 7})->defaultValue, "abc");
    EXPECT_EQ(b.defaults.serviceLogin, "SERWIS01");
    // A build made without defaults keeps "vrk" on row 8.
    EXPECT_EQ(monitorBuild(BuildId::V207).row({Grid::Sterownik, 8})->defaultValue, "vrk");
}

TEST(MappersTest, TextToCodeAndBack) {
    struct Case {
        // The shared signature of the text-to-code mappers, so one table covers all of them.
        std::string (*fn)(const std::string&, Unknown);
        const char* in;
        const char* error;  // Unknown::Error
        const char* pass;   // Unknown::PassThrough
    } cases[] = {
        {baudTextToCode, "1200 bit/s", "1200", "1200"},
        {baudTextToCode, "19200 bit/s", "19200", "19200"},
        {baudTextToCode, "9600", "ERROR", "9600"},
        {baudTextToCode, "9600 Bit/s", "ERROR", "9600 Bit/s"},
        {meterModeTextToCode, "standardowy", "0", "0"},
        {meterModeTextToCode, "2 tabela użytkownika", "4", "4"},
        {meterModeTextToCode, "nieznany", "ERROR", "nieznany"},
        {readModeTextToCode, "co dekadę", "DECADE", "DECADE"},
        {readModeTextToCode, "w cyklu godzinnym", "DELAY", "DELAY"},
        {readModeTextToCode, "Codziennie", "ERROR", "Codziennie"},
        {readPeriodTextToCode, "09", "9", "9"},
        {readPeriodTextToCode, "09:00", "9", "9"},
        {readPeriodTextToCode, "9 godzin", "9", "9"},
        {readPeriodTextToCode, "1 godzina", "1", "1"},
        {readPeriodTextToCode, "4 godziny", "4", "4"},
        {readPeriodTextToCode, "00:00", "0", "0"},
        {readPeriodTextToCode, "31", "31", "31"},
        {readPeriodTextToCode, "23:00", "23", "23"},
        {readPeriodTextToCode, "24:00", "ERROR", "24:00"},
        {readPeriodTextToCode, "13 godzin", "ERROR", "13 godzin"},
        {readPeriodTextToCode, "32", "ERROR", "32"},
        {readPeriodTextToCode, "00", "ERROR", "00"},
        {readPeriodTextToCode, " 12", "ERROR", " 12"},
    };
    // Under Error an unknown text becomes "ERROR"; under PassThrough it comes back unchanged; a
    // known text gives the same code under both.
    for (const auto& c : cases) {
        EXPECT_EQ(c.fn(c.in, Unknown::Error), c.error) << c.in;
        EXPECT_EQ(c.fn(c.in, Unknown::PassThrough), c.pass) << c.in;
    }
    // Known codes get the " bit/s" suffix back; a code with no mapping comes back as it is.
    EXPECT_EQ(baudCodeToText("14400"), "14400 bit/s");
    EXPECT_EQ(baudCodeToText("57600"), "57600");
    EXPECT_EQ(meterModeCodeToText("3"), "1 tabela użytkownika");
    EXPECT_EQ(meterModeCodeToText("7"), "7");
    // "Nieaktywny" maps to NONE and known types pass through, but the literal "NONE" and unknown
    // names give ERROR.
    EXPECT_EQ(checkMeterType("Nieaktywny"), "NONE");
    EXPECT_EQ(checkMeterType("GN4R"), "GN4R");
    EXPECT_EQ(checkMeterType("NONE"), "ERROR");
    EXPECT_EQ(checkMeterType("kur"), "ERROR");
}

// Each test starts from a fresh 2.07 profile and tables, with the mode state at 0, "nieaktywny".
struct PeriodFixture : ::testing::Test {
    MonitorBuild build = monitorBuild(BuildId::V207);
    TableModel tables{build};
    ReadModeState mode{0, "nieaktywny"};
    // Writes the mode text and then lets checkReadingPeriod rebuild the period row and update the
    // mode state.
    void choose(const std::string& text) {
        tables.setValue(MonitorBuild::modeRow, text);
        checkReadingPeriod(build, tables, mode);
    }
    RowShape period() const { return tables.shape(MonitorBuild::periodRow); }
    std::string value() const { return tables.value(MonitorBuild::periodRow); }
};

TEST_F(PeriodFixture, RowFollowsTheFiveModes) {
    // Ticked first, to show which modes keep the tick and which drop it.
    tables.setTicked(MonitorBuild::periodRow, true);
    choose("co miesiąc");
    EXPECT_EQ(period().label, " Dzień miesiąca");
    EXPECT_EQ(period().pickList.size(), 31u);
    EXPECT_EQ(value(), "31");
    EXPECT_TRUE(period().enabled);
    EXPECT_TRUE(period().tickShown);
    EXPECT_TRUE(tables.ticked(MonitorBuild::periodRow));  // a period mode keeps the tick
    EXPECT_EQ(mode.readMode, 1);

    // Daily: 24 hours starting "00:00", default "12:00", mode 3.
    choose("codziennie");
    EXPECT_EQ(period().label, " Godzina odczytu");
    ASSERT_EQ(period().pickList.size(), 24u);
    EXPECT_EQ(period().pickList.front(), "00:00");
    EXPECT_EQ(value(), "12:00");
    EXPECT_EQ(mode.readMode, 3);

    // Hourly: 12 entries where index 4 is "5 godzin"; the default is "4 godziny".
    choose("w cyklu godzinnym");
    EXPECT_EQ(period().label, " Interwał godzinny");
    ASSERT_EQ(period().pickList.size(), 12u);
    EXPECT_EQ(period().pickList[4], "5 godzin");
    EXPECT_EQ(value(), "4 godziny");
    EXPECT_EQ(mode.readMode, 4);

    // Decade blanks the label and value, disables the row and drops and hides its tick, but leaves
    // the old pick list.
    choose("co dekadę");
    EXPECT_EQ(period().label, "");
    EXPECT_EQ(value(), "");
    EXPECT_FALSE(period().enabled);
    EXPECT_FALSE(period().tickShown);
    EXPECT_FALSE(tables.ticked(MonitorBuild::periodRow));
    EXPECT_EQ(mode.readMode, 2);
    EXPECT_EQ(period().pickList.size(), 12u);  // the list is left as it was

    // Going through daily first proves that "nieaktywny" clears a filled value.
    choose("codziennie");
    choose("nieaktywny");
    EXPECT_EQ(value(), "");
    EXPECT_EQ(mode.readMode, 0);
}

TEST_F(PeriodFixture, UnknownModeTextLeavesTheRow) {
    choose("codziennie");
    tables.setValue(MonitorBuild::periodRow, "05:00");
    // An unknown mode text leaves the row and readMode as they were, but lastReadMode records the
    // text.
    choose("ERROR");
    EXPECT_EQ(value(), "05:00");
    EXPECT_EQ(period().label, " Godzina odczytu");
    EXPECT_EQ(mode.readMode, 3);
    EXPECT_EQ(mode.lastReadMode, "ERROR");
    // Unchanged text: no rebuild over an edited period.
    EXPECT_FALSE(checkReadingPeriod(build, tables, mode));
}

// The readings box ticks the period row only while the mode has a period.
TEST(SelectAllTest, ReadingsBoxTicksThePeriodOnlyForAPeriodMode) {
    const MonitorBuild b = monitorBuild(BuildId::V207);
    TableModel t(b);
    t.setValue(MonitorBuild::modeRow, "co dekadę");
    selectAll(b, t, SelectBox::Odczyt, true);
    EXPECT_TRUE(t.ticked({Grid::Licznik3, 0}));
    EXPECT_TRUE(t.ticked(MonitorBuild::modeRow));
    EXPECT_FALSE(t.ticked(MonitorBuild::periodRow));
    t.setValue(MonitorBuild::modeRow, "codziennie");
    selectAll(b, t, SelectBox::Odczyt, true);
    EXPECT_TRUE(t.ticked(MonitorBuild::periodRow));
    // Unticking the box clears the period row and the meter rows with it.
    selectAll(b, t, SelectBox::Odczyt, false);
    EXPECT_FALSE(t.ticked(MonitorBuild::periodRow));
    EXPECT_FALSE(t.ticked({Grid::Licznik1, 0}));

    selectAll(b, t, SelectBox::Sterownik, true);
    // The version row stays unticked even when its whole box is ticked.
    EXPECT_FALSE(t.ticked({Grid::Sterownik, 1}));  // " Wersja" is never ticked by a box
    EXPECT_TRUE(t.ticked({Grid::Sterownik, 10}));
}

TEST(WriteCommandTest, ValuesAndTheMeterCommand) {
    const MonitorBuild b = monitorBuild(BuildId::V207);
    TableModel t(b);
    // Finds a step by its command; an unknown command throws, so a mistyped name fails the test
    // instead of testing nothing.
    const auto step = [&](const char* cmd) {
        for (const auto& s : b.writeChain)
            if (s.command == cmd) return s;
        throw std::runtime_error(cmd);
    };
    // Every command ends in "\r"; the meter command joins its four rows with commas and a trailing
    // comma.
    EXPECT_EQ(writeCommand(b, step("AT#METER1="), t), "AT#METER1=NONE,0,0,4800,\r");
    EXPECT_EQ(writeCommand(b, step("AT#RSB="), t), "AT#RSB=9600\r");
    // The "s" literal keeps the embedded NUL; CR, LF and NUL are all stripped from the value.
    t.setValue({Grid::Sterownik, 9}, "AT\r\nAT#RST\0x"s);
    EXPECT_EQ(writeCommand(b, step("AT#INITD="), t), "AT#INITD=ATAT#RSTx\r");
    // A listing byte cp1250 leaves unassigned comes back as a C1 control: never into a command.
    t.setValue({Grid::Serwer, 4}, cp1250::decode("Q\x98r\x81\x7f"));
    EXPECT_EQ(writeCommand(b, step("AT#EMSUB="), t), "AT#EMSUB=Qr\r");
    t.setValue({Grid::Serwer, 4}, "Zażółć");
    // Polish letters go out as cp1250 bytes, one per letter.
    EXPECT_EQ(writeCommand(b, step("AT#EMSUB="), t), "AT#EMSUB=Za\xbf\xf3\xb3\xe6\r");
    t.setValue(MonitorBuild::modeRow, "zły");
    // writeCommand does no validation: a wrong mode text goes out as "ERROR".
    EXPECT_EQ(writeCommand(b, step("AT#PERM="), t), "AT#PERM=ERROR\r");

    // In 2.04 an unmapped speed and an unknown meter type both pass through as typed, where 2.07
    // would send "ERROR".
    const MonitorBuild old = monitorBuild(BuildId::V204);
    TableModel o(old);
    o.setValue({Grid::Sterownik, 5}, "9600");
    o.setValue({Grid::Odczyt1, 0}, "nieznany");
    for (const auto& s : old.writeChain) {
        if (s.command == "AT#RSB=") {
            EXPECT_EQ(writeCommand(old, s, o), "AT#RSB=9600\r");
        }
        if (s.command == "AT#YOSKT1=") {
            EXPECT_EQ(writeCommand(old, s, o), "AT#YOSKT1=nieznany\r");
        }
    }
}

}  // namespace
}  // namespace qor::monitor
