// What a speed or hour list shows of a value read is what the module and the file receive. A
// simulated module holds a block whose speeds and hours no list entry stands for; the person reads
// it in the real window (Alt+O), writes it back (Alt+Z) and saves it (Ctrl+Z), and a file of it is
// opened (Ctrl+O) and saved again in a fresh window: no byte changes. An hour the window's hour
// check refuses shows as read too, and both the write and the save stop at a box that names it.
// The six configurators on the Qt front end, on virtual time.

#include "qt/FormView.h"
#include "settings/Encodings.h"
#include "tests/TempFolder.h"
#include "tests/configurator/ModuleRig.h"
#include "tests/qt/ShownWindow.h"
#include "tests/qtio/LoopRun.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using configurator::test::ModuleRig;
using configurator::test::ProgramCase;
using configurator::test::SixPrograms;
using configurator::test::WindowRig;
using test::Block;
using test::kFileBlockAt;
using test::Program;
using test::ReadFile;

// A window of `rig` drawn by the front end; the person's keys go to the focused widget.
struct Drawn {
    explicit Drawn(WindowRig& r) : rig(r), view(std::make_unique<FormView>(r.w().form())) {
        view->showCentered();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get(), qor::test::kPatienceMs));
    }
    ~Drawn() { view.reset(); }  // before the window it draws

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : view.get(), key, modifiers);
    }
    // Ctrl+Z into `path`: the file's bytes, none when no file was written.
    Block save(const std::filesystem::path& path) {
        rig.dialogs.clearCalls();
        rig.dialogs.answerFile(path.string());
        key(Qt::Key_Z, Qt::ControlModifier);
        return ReadFile(path);
    }
    // What the widget of a list shows.
    std::string shows(const std::string& list) {
        auto* box = qobject_cast<QComboBox*>(view->widgetOf(list));
        return box ? box->currentText().toStdString() : "(no list " + list + ")";
    }

    WindowRig& rig;
    std::unique_ptr<FormView> view;
};

// A window connected to its module, which holds `block`.
struct Connected {
    Connected(const ProgramCase& c, Block block) : rig(c.program, c.module, c.baud, std::move(block)), drawn(rig) {}
    // A key of the "Konfiguracja" menu; the operation runs until its box, whose text it returns.
    std::string operate(Qt::Key key) {
        rig.dialogs.clearCalls();
        drawn.key(key, Qt::AltModifier);
        EXPECT_TRUE(rig.loop.runUntil([&] { return !rig.dialogs.calls().empty() && rig.connected(); }, 60000));
        return rig.dialogs.calls().empty() ? "" : rig.dialogs.calls().back().text;
    }

    ModuleRig rig;
    Drawn drawn;
};

// Bytes put into the program's block at an offset (numbers least significant byte first).
struct Patch {
    std::size_t at;
    Block bytes;
};
struct Shown {
    const char* list;
    const char* text;
};

struct Case {
    const char* name;
    const char* program;
    std::vector<Patch> held;  // into the block the module holds
    std::vector<Shown> shown;
    const char* refusal = "";  // the error box of a write and a save; empty: both go through
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Fields of the golden blocks that a window writes otherwise for reasons of its own, set as it
// writes them: letters in meter number 4 (Qor-sm and Qor2-sm; validation refuses them), online
// bit 11 (Qor-sm 1.15; its layout has eleven online boxes), TCP port 4
// unset (Qor3-sm; its spin edit holds 1034 to 1499), reading hours 3 and 4 (Qor4-sm; reading mode
// 2 sets them to "brak") and an authentication byte of 2 (Qor4-sm; a tick, stored as 1).
const std::vector<std::pair<std::string, Patch>> kAsWritten = {
    {"QorSm", {548, {'1', '2', '3', '4', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    {"QorSm", {181, {0x02}}},
    {"Qor2Sm", {543, {'1', '2', '3', '4', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    {"Qor3Sm", {641, {0x0D, 0x04}}},
    {"Qor4Sm", {193, {255, 255}}},
    {"Qor4Sm", {563, {1}}},
};

Block HeldBlock(const Case& c) {
    Block b = Program(c.program).block();
    const auto put = [&](const Patch& p) {
        std::copy(p.bytes.begin(), p.bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(p.at));
    };
    for (const auto& [program, p] : kAsWritten)
        if (program == c.program) put(p);
    for (const Patch& p : c.held) put(p);
    settings::WriteCheckByte(b, b.size());
    return b;
}

void ExpectPatches(const Case& c, const Block& b, const char* where) {
    for (const Patch& p : c.held) {
        ASSERT_GE(b.size(), p.at + p.bytes.size()) << where;
        EXPECT_EQ(Block(b.begin() + static_cast<std::ptrdiff_t>(p.at),
                        b.begin() + static_cast<std::ptrdiff_t>(p.at + p.bytes.size())),
                  p.bytes)
            << where << " at " << p.at;
    }
}

// The offsets where two blocks differ, as "offset:was>now", for a failure's message.
std::string Differences(const Block& was, const Block& now) {
    std::string out;
    for (std::size_t i = 0; i < std::max(was.size(), now.size()); ++i) {
        const int a = i < was.size() ? was[i] : -1;
        const int b = i < now.size() ? now[i] : -1;
        if (a != b) out += " " + std::to_string(i) + ":" + std::to_string(a) + ">" + std::to_string(b);
    }
    return out;
}

class ValuesTheListsLack : public ::testing::TestWithParam<Case> {};

TEST_P(ValuesTheListsLack, ShowAsReadAndGoBackUnchanged) {
    const Case& c = GetParam();
    const ProgramCase& program = Program(c.program);
    const Block held = HeldBlock(c);
    qor::test::TempFolder folder;
    Block saved;
    {
        Connected w(program, held);
        ASSERT_EQ(w.operate(Qt::Key_O), "Zakończony odczyt konfiguracji");
        for (const Shown& s : c.shown) EXPECT_EQ(w.drawn.shows(s.list), s.text) << s.list << " read";

        EXPECT_EQ(w.operate(Qt::Key_Z), "Zakończony zapis konfiguracji");
        ASSERT_EQ(w.rig.module.savedBlocks, 1);
        ExpectPatches(c, w.rig.module.settingsBlock, "module");
        EXPECT_TRUE(w.rig.module.settingsBlock == held) << "the module's block:" << Differences(held, w.rig.module.settingsBlock);

        saved = w.drawn.save(folder.path / "zapis.qrk");
        ASSERT_EQ(saved.size(), kFileBlockAt + held.size());
        ExpectPatches(c, Block(saved.begin() + kFileBlockAt, saved.end()), "file");
        const Block inFile(saved.begin() + kFileBlockAt, saved.end());
        EXPECT_TRUE(inFile == held) << "the file's block:" << Differences(held, inFile);
    }

    // The module's block in a file of this program, opened in a fresh window and saved again.
    Block image(saved.begin(), saved.begin() + kFileBlockAt);
    image.insert(image.end(), held.begin(), held.end());
    const auto opened = folder.path / "odczyt.qrk";
    std::ofstream(opened, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                   static_cast<std::streamsize>(image.size()));
    WindowRig fresh(program.program);
    Drawn drawn(fresh);
    fresh.dialogs.answerFile(opened.string());
    drawn.key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(fresh.dialogs.callsOf(ui::DialogKind::Error).empty());
    for (const Shown& s : c.shown) EXPECT_EQ(drawn.shows(s.list), s.text) << s.list << " opened";
    const Block again = drawn.save(folder.path / "ponownie.qrk");
    ASSERT_EQ(again.size(), image.size());
    const Block savedAgain(again.begin() + kFileBlockAt, again.end());
    EXPECT_TRUE(savedAgain == held) << "the file saved again:" << Differences(held, savedAgain);
}

// The golden blocks of each program's newest firmware (the Qor-m ones with "brak" in e-mail hour
// 3) with speeds and hours the lists lack. Qor-m: module modem speed at 14, Internet modem speed
// at 351 (02.12, u32) or 365 (02.10, u16), the meter rows' speeds (16 or 20 bytes apart), e-mail
// hours at 347 or 361 in mode "dobowy", whose first list has no "brak". Qor-sm, Qor2-sm, Qor4-sm:
// the modem speed (u16 at 454, u16 at 449, u32 at 449). Qor3-sm: reading speeds at 86, modem
// speed at 165, mailing hours at 104, which no check refuses.
INSTANTIATE_TEST_SUITE_P(
    SixConfigurators, ValuesTheListsLack,
    ::testing::Values(
        Case{"QorM0212",
             "QorM0212",
             {{14, {0xD2, 0x04, 0, 0}},     // 1234
              {351, {0, 0, 0, 0}},          // 0
              {296, {0xD2, 0x04}},          // 1234
              {312, {0, 0}},                // 0
              {328, {0xFF, 0xFF}},          // 65535
              {344, {0x00, 0xE1}},          // 57600, inactive row
              {347, {255, 255, 7, 18}}},    // "brak" typed into the first hour of "dobowy"
             {{"fcbModemPredkosc", "1234"},
              {"fcbMailPredkosc", "0"},
              {"fcbPredkoscOdczytu1", "1234"},
              {"fcbPredkoscOdczytu2", "0"},
              {"fcbPredkoscOdczytu3", "65535"},
              {"fcbPredkoscOdczytu4", "57600"},
              {"fcbMailGodzina1", "brak"},
              {"fcbMailGodzina2", "brak"},
              {"fcbMailGodzina3", "7"}}},
        Case{"QorM0210",
             "QorM0210",
             {{14, {0xD2, 0x04}},         // 1234
              {365, {0x00, 0x96}},        // 38400
              {298, {0xD2, 0x04}},        // 1234
              {318, {0, 0}},              // 0, a row that reads nothing
              {338, {0xFF, 0xFF}},        // 65535
              {358, {0x00, 0x96}},        // 38400
              {361, {255, 255, 7, 18}}},
             {{"fcbModemPredkosc", "1234"},
              {"fcbMailPredkosc", "38400"},
              {"fcbPredkoscOdczytu1", "1234"},
              {"fcbPredkoscOdczytu2", "0"},
              {"fcbPredkoscOdczytu3", "65535"},
              {"fcbPredkoscOdczytu4", "38400"},
              {"fcbMailGodzina1", "brak"}}},
        Case{"QorSm", "QorSm", {{454, {0xD2, 0x04}}}, {{"fcbModemPredkosc", "1234"}}},
        Case{"Qor2Sm", "Qor2Sm", {{449, {0xD2, 0x04}}}, {{"fcbModemPredkosc", "1234"}}},
        Case{"Qor3Sm",
             "Qor3Sm",
             {{86, {0xD2, 0x04, 0, 0, 0xFF, 0xFF, 0x00, 0xE1}},  // 1234, 0, 65535, 57600
              {165, {0xD2, 0x04, 0, 0}},                          // 1234
              {104, {7, 30, 200, 254}}},
             {{"fcbPredkOdcz1", "1234"},
              {"fcbPredkOdcz2", "0"},
              {"fcbPredkOdcz3", "65535"},
              {"fcbPredkOdcz4", "57600"},
              {"fcbModemPredkosc", "1234"},
              {"fcbGodzinaMailowania2", "30"},
              {"fcbGodzinaMailowania3", "200"},
              {"fcbGodzinaMailowania4", "254"}}},
        Case{"Qor4Sm", "Qor4Sm", {{449, {0xD2, 0x04, 0, 0}}}, {{"fcbModemPredkosc", "1234"}}},
        Case{"Qor4Sm_0", "Qor4Sm", {{449, {0, 0, 0, 0}}}, {{"fcbModemPredkosc", "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class HoursTheCheckRefuses : public ::testing::TestWithParam<Case> {};

// The hour shows as read; the write stops at the box before "SAVEC" and the module keeps its
// block, the save stops at the same box and writes no file.
TEST_P(HoursTheCheckRefuses, ShowAsReadAndStopTheWriteAndTheSave) {
    const Case& c = GetParam();
    const Block held = HeldBlock(c);
    qor::test::TempFolder folder;
    Connected w(Program(c.program), held);
    ASSERT_EQ(w.operate(Qt::Key_O), "Zakończony odczyt konfiguracji");
    for (const Shown& s : c.shown) EXPECT_EQ(w.drawn.shows(s.list), s.text) << s.list;

    EXPECT_EQ(w.operate(Qt::Key_Z), c.refusal);
    EXPECT_EQ(w.rig.module.commandCount("SAVEC"), 0);
    EXPECT_EQ(w.rig.module.settingsBlock, held);

    EXPECT_TRUE(w.drawn.save(folder.path / "zapis.qrk").empty());
    ASSERT_FALSE(w.rig.dialogs.calls().empty());
    EXPECT_EQ(w.rig.dialogs.calls().back().text, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    SixConfigurators, HoursTheCheckRefuses,
    ::testing::Values(
        // Mode "dobowy": the first list holds "0" to "23" only.
        Case{"QorM0212_30", "QorM0212", {{347, {30}}}, {{"fcbMailGodzina1", "30"}}, "Godziny wysyłania 1"},
        Case{"QorM0212_99", "QorM0212", {{347, {99}}}, {{"fcbMailGodzina1", "99"}}, "Godziny wysyłania 1"},
        // Mode "godzinny": the cycles 1, 2 and 4.
        Case{"QorM0212_cycle3", "QorM0212", {{346, {4, 3, 255, 255, 255}}}, {{"fcbMailGodzina1", "3"}},
             "Godziny wysyłania 1"},
        // Mode "w 1 dniu miesiąca": the first hour must be one; no hour shows as the "brak" stored.
        Case{"QorM0212_monthly_none", "QorM0212", {{346, {2, 255, 255, 255, 255}}}, {{"fcbMailGodzina1", "brak"}},
             "Godziny wysyłania 1"},
        Case{"QorM0210_30", "QorM0210", {{361, {30}}}, {{"fcbMailGodzina1", "30"}}, "Godziny wysyłania 1"},
        Case{"QorSm_30", "QorSm", {{192, {30}}}, {{"fcbGodzina2", "30"}}, "2 godzina odczytu (30)"},
        Case{"Qor2Sm_200", "Qor2Sm", {{193, {200}}}, {{"fcbGodzina3", "200"}}, "3 godzina odczytu (200)"},
        Case{"Qor3Sm_30", "Qor3Sm", {{99, {30}}}, {{"fcbGodzinaOdczytu1", "30"}}, "1 godzina odczytu (30)"},
        Case{"Qor4Sm_24", "Qor4Sm", {{191, {24}}}, {{"fcbGodzina1", "24"}}, "1 godzina odczytu (24)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::qt
