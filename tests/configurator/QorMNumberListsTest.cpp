// The 02.10 window's modem speed lists start with no entry chosen, and the layout stores a speed by
// the chosen entry's number: a write to the module with either list unchosen is refused before
// "SAVEC" and names the list in the error box, so no module gets a modem speed of 0 the window
// does not show. A file keeps what the window shows and saves such settings as before (0), and
// shows that 0 when loaded, as any speed read that the list lacks.

#include "settings/Encodings.h"
#include "settings/qorm/QorMValidation.h"
#include "tests/TempFolder.h"
#include "tests/configurator/QorMRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using settings::test::GoldenM10Block;
using settings::test::WithMailHour3None;
using Block = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

constexpr const char* kModuleLine = "Prędkość modemu (Parametry sterownika): nie wybrano wartości";
constexpr const char* kInternetLine = "Prędkość modemu (Parametry połaczenia Internet): nie wybrano wartości";

// Where the 02.10 layout keeps each list's speed (u16, least significant byte first).
struct SpeedField {
    const char* list;
    std::size_t offset;
};
constexpr SpeedField kModuleSpeed{"fcbModemPredkosc", 14};
constexpr SpeedField kInternetSpeed{"fcbMailPredkosc", 365};

std::uint16_t U16At(const Block& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// A golden block the window writes back as read, with both speeds outside the 02.10 table.
Block Held() { return WithMailHour3None(GoldenM10Block()); }
Block SpeedsOutsideTheTable() {
    Block b = Held();
    for (const SpeedField f : {kModuleSpeed, kInternetSpeed}) {
        b.at(f.offset) = 38400 & 0xFF;
        b.at(f.offset + 1) = 38400 >> 8;
    }
    settings::WriteCheckByte(b, b.size());
    return b;
}

struct Module0210 : QorMWindow {
    explicit Module0210(Block block) : QorMWindow({}, ProgramId::QorM0210), module(loop, sim::qorMProfile("02.10")) {
        module.attachLine(line, 9600);
        module.settingsBlock = std::move(block);
    }
    bool connectedIdle() { return get<ui::Button>("fbPolacz").caption() == "&Rozłącz" && get<ui::Button>("fbOdczyt").isLive(); }
    // The person presses a key of the "Konfiguracja" menu; the operation runs until its box.
    void press(const char* chord) {
        const std::size_t boxes = dialogs.calls().size();
        ASSERT_TRUE(w().form().userKey(chord)) << chord;
        ASSERT_TRUE(loop.runUntil([&] { return dialogs.calls().size() > boxes && connectedIdle(); }, 30000)) << chord;
        loop.advanceBy(2000);  // nothing else follows
    }
    void connect() {
        ASSERT_TRUE(w().form().userKey("Alt+P"));
        ASSERT_TRUE(loop.runUntil([&] { return connectedIdle(); }, 20000));
    }
    sim::ModuleSim module;
};

struct Choice {
    SpeedField field;
    const char* text;
};

struct Case {
    const char* name;
    Block (*moduleBlock)();
    bool readFirst;
    std::vector<Choice> chosen;  // by the person before the write
    Lines lines;                 // the error list; empty: the write goes through
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class QorM0210NumberLists : public ::testing::TestWithParam<Case> {};

// Alt+P, choices, Alt+Z. Refused: the box names each unchosen list, no "SAVEC" crosses the line
// and the module keeps its block; once the person chooses the missing entries the write goes
// through. Either way the module ends up with the speeds the window shows.
TEST_P(QorM0210NumberLists, AWriteNeedsEverySpeedChosen) {
    const Case& c = GetParam();
    Module0210 w(c.moduleBlock());
    const Block before = w.module.settingsBlock;
    w.connect();
    if (c.readFirst) w.press("Alt+O");
    for (const Choice& choice : c.chosen) w.choose(choice.field.list, choice.text);

    w.dialogs.clearCalls();
    w.press("Alt+Z");
    std::vector<Choice> expected = c.chosen;
    if (!c.lines.empty()) {
        ASSERT_EQ(w.dialogs.calls().size(), 1u);
        EXPECT_EQ(w.dialogs.calls()[0].kind, ui::DialogKind::Modal);
        EXPECT_EQ(w.dialogs.calls()[0].caption, "Błędne parametry");
        std::string shown;
        for (const auto& line : c.lines) shown += (shown.empty() ? "" : "\n") + line;
        EXPECT_EQ(w.dialogs.calls()[0].text, shown);
        EXPECT_EQ(w.module.commandCount("READC"), c.readFirst ? 2 : 1);  // the write's own read
        EXPECT_EQ(w.module.commandCount("SAVEC"), 0);
        EXPECT_TRUE(w.module.lastSaved.empty());
        EXPECT_EQ(w.module.settingsBlock, before);

        for (const SpeedField f : {kModuleSpeed, kInternetSpeed})
            if (w.combo(f.list).itemIndex() < 0) {
                w.choose(f.list, "57600");
                expected.push_back({f, "57600"});
            }
        w.dialogs.clearCalls();
        w.press("Alt+Z");
    }
    ASSERT_EQ(w.dialogs.calls().size(), 1u);
    EXPECT_EQ(w.dialogs.calls()[0].text, "Zakończony zapis konfiguracji");
    EXPECT_EQ(w.module.commandCount("SAVEC"), 1);
    ASSERT_EQ(w.module.savedBlocks, 1);
    const Block& saved = w.module.settingsBlock;
    for (const Choice& choice : expected)
        EXPECT_EQ(U16At(saved, choice.field.offset), std::stoi(choice.text)) << choice.field.list;
    if (c.readFirst && c.lines.empty()) {  // the speeds as read
        EXPECT_EQ(U16At(saved, kModuleSpeed.offset), U16At(before, kModuleSpeed.offset));
        EXPECT_EQ(U16At(saved, kInternetSpeed.offset), U16At(before, kInternetSpeed.offset));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorM0210NumberLists,
    ::testing::Values(
        Case{"NeitherChosen", Held, false, {}, {kModuleLine, kInternetLine}},
        Case{"ModuleSpeedUnchosen", Held, false, {{kInternetSpeed, "19200"}}, {kModuleLine}},
        Case{"InternetSpeedUnchosen", Held, false, {{kModuleSpeed, "2400"}}, {kInternetLine}},
        Case{"BothChosen", Held, false, {{kModuleSpeed, "1200"}, {kInternetSpeed, "4800"}}, {}},
        Case{"AfterARead", Held, true, {}, {}},
        // Speeds the table lacks show as read, and the write stores them back.
        Case{"AfterAReadOfSpeedsOutsideTheTable", SpeedsOutsideTheTable, true, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file keeps what the window shows: with no speed chosen it saves as before (both speeds 0) with
// no box, and loads back showing the 0 it holds, which a save stores again.
TEST(QorM0210NumberListsFile, SavesAndLoadsWithNoSpeedChosen) {
    qor::test::TempFolder dir;
    const std::string path = dir.file("bez_predkosci.qrk");
    QorMWindow w({}, ProgramId::QorM0210);
    w.dialogs.answerFile(path);
    ASSERT_TRUE(w.w().form().userKey("Ctrl+Z"));
    EXPECT_TRUE(w.dialogs.callsOf(ui::DialogKind::Modal).empty());
    std::ifstream in(path, std::ios::binary);
    const Block image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(image.size(), 3u + 143u + 810u);
    const Block block(image.begin() + 146, image.end());
    EXPECT_EQ(U16At(block, 0), 0x0210);
    EXPECT_EQ(U16At(block, kModuleSpeed.offset), 0);
    EXPECT_EQ(U16At(block, kInternetSpeed.offset), 0);
    std::uint8_t x = 0;
    for (std::size_t i = 0; i + 1 < block.size(); ++i) x ^= block[i];
    EXPECT_EQ(block.back(), x);

    QorMWindow loaded({}, ProgramId::QorM0210);
    loaded.dialogs.answerFile(path);
    ASSERT_TRUE(loaded.w().form().userKey("Ctrl+O"));
    EXPECT_TRUE(loaded.dialogs.callsOf(ui::DialogKind::Error).empty());
    EXPECT_EQ(loaded.combo(kModuleSpeed.list).text(), "0");
    EXPECT_EQ(loaded.combo(kInternetSpeed.list).text(), "0");
    EXPECT_EQ(loaded.encode(), block);
}

// The rule on plain texts: the lines come last, one per unchosen list in the order given, and
// only for a write to a module.
TEST(QorMNumberListRule, OnlyAModuleWriteRefusesAnUnchosenList) {
    settings::qorm::QorMFieldTexts f;
    f.build = settings::qorm::QorMBuild::B0210;
    f.mailMode = 0;
    f.mailHours = {"brak", "brak", "brak", "brak"};
    f.dns = {"000.000.000.000", "000.000.000.000"};
    f.smtpAddress = "000.000.000.000";
    f.sender = "bez malpy";
    f.numberLists = {{"A", -1}, {"B", 0}, {"C", -1}};
    EXPECT_EQ(settings::qorm::ValidateQorMSettings(f).lines, Lines{"Adres e-mail nadawcy"});
    f.toModule = true;
    EXPECT_EQ(settings::qorm::ValidateQorMSettings(f).lines,
              (Lines{"Adres e-mail nadawcy", "A: nie wybrano wartości", "C: nie wybrano wartości"}));
}

}  // namespace
}  // namespace qor::configurator::test
