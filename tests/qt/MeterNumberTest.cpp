// What a meter row shows is the meter number the module and the configuration file receive. The
// person edits a row with the keyboard in the real window (a prefix list takes only its entries),
// writes with Alt+Z and saves with Ctrl+Z; the stored fields are compared with literal texts, and a
// read shows them again. A prefix a module holds that the row's list does not offer shows as read
// and goes back unchanged. The six configurators on the Qt front end, on virtual time, connected
// to simulated modules.

#include "qt/FormView.h"
#include "settings/Encodings.h"
#include "tests/TempFolder.h"
#include "tests/configurator/ModuleRig.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qor::qt {
namespace {

using configurator::test::ModuleRig;
using configurator::test::ProgramCase;
using configurator::test::SixPrograms;
using Block = std::vector<std::uint8_t>;

// A configuration file: its 3-byte header and 143-byte connection record, then the block.
constexpr std::size_t kFileBlockAt = 3 + 143;

const ProgramCase& Program(const char* name) {
    for (const ProgramCase& c : SixPrograms())
        if (std::string(c.name) == name) return c;
    throw std::logic_error(name);
}

// The window of a program connected to its module holding `block`, drawn by the front end, read.
struct ShownWindow {
    ShownWindow(const ProgramCase& c, Block block) : rig(c.program, c.module, c.baud, std::move(block)) {
        view = std::make_unique<FormView>(rig.w().form());
        view->showCentered();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
        operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    }
    ~ShownWindow() { view.reset(); }  // before the window it draws

    // The person clicks into a control of the meters page and presses keys: "End", "Home", "BS"
    // (BackSpace) and "^A" (Ctrl+A) by name, any other word typed character by character.
    void press(const std::string& control, const std::string& keys) {
        rig.shown<ui::Control>(control);
        QWidget* w = view->widgetOf(control);
        ASSERT_TRUE(w && w->isVisible()) << control;
        w->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(rig.w().form().activeControl()->name(), control);
        std::istringstream words(keys);
        for (std::string word; words >> word;) {
            QWidget* focus = QApplication::focusWidget();
            if (word == "End") QTest::keyClick(focus, Qt::Key_End);
            else if (word == "Home") QTest::keyClick(focus, Qt::Key_Home);
            else if (word == "BS") QTest::keyClick(focus, Qt::Key_Backspace);
            else if (word == "^A") QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
            else QTest::keyClicks(focus, QString::fromStdString(word));
        }
    }
    // A key of the "Konfiguracja" menu; the operation runs until its box.
    void operate(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::string& box) {
        rig.dialogs.clearCalls();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : view.get(), key, modifiers);
        ASSERT_TRUE(rig.loop.runUntil([&] { return !rig.dialogs.calls().empty() && rig.connected(); }, 60000));
        ASSERT_EQ(rig.dialogs.calls().back().text, box);
    }
    // What the widget of a list or an edit shows.
    std::string shows(const std::string& control) {
        QWidget* w = view->widgetOf(control);
        if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().toStdString();
        return qobject_cast<QLineEdit*>(w)->text().toStdString();
    }

    ModuleRig rig;
    std::unique_ptr<FormView> view;
};

// The text stored at `at`: the bytes up to the first NUL, at most `width`.
std::string TextAt(const Block& b, std::size_t at, std::size_t width) {
    std::string text;
    for (std::size_t i = at; i < at + width && i < b.size() && b[i] != 0; ++i) text += static_cast<char>(b[i]);
    return text;
}

struct Field {
    std::size_t at, width;
    const char* text;  // literal; for a Qor-m 02.12 meter record the type byte first
};

struct RowCase {
    const char* name;
    const char* program;
    const char* prefixList;  // "" where the row has none
    const char* prefixKeys;
    const char* numberEdit;
    const char* numberKeys;
    const char* prefixShown;
    const char* numberShown;
    std::vector<Field> stored;
    friend void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }
};

class MeterRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(MeterRow, TheModuleAndTheFileReceiveWhatTheRowShows) {
    const RowCase& c = GetParam();
    const ProgramCase& program = Program(c.program);
    qor::test::TempFolder folder;
    ShownWindow w(program, program.block());
    const std::string prefix = c.prefixList;
    if (!prefix.empty()) w.press(prefix, c.prefixKeys);
    w.press(c.numberEdit, c.numberKeys);
    const auto showsTheRow = [&](const char* when) {
        if (!prefix.empty()) {
            EXPECT_EQ(w.shows(prefix), c.prefixShown) << when;
        }
        EXPECT_EQ(w.shows(c.numberEdit), c.numberShown) << when;
    };
    showsTheRow("typed");

    w.operate(Qt::Key_Z, Qt::AltModifier, "Zakończony zapis konfiguracji");
    const std::string file = (folder.path / "licznik.qrk").string();
    w.rig.dialogs.answerFile(file);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    std::ifstream in(file, std::ios::binary);
    const Block saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(saved.size(), kFileBlockAt);
    const Block inFile(saved.begin() + kFileBlockAt, saved.end());
    for (const Field& f : c.stored) {
        EXPECT_EQ(TextAt(w.rig.module.settingsBlock, f.at, f.width), f.text) << "module at " << f.at;
        EXPECT_EQ(TextAt(inFile, f.at, f.width), f.text) << "file at " << f.at;
    }
    showsTheRow("written");

    w.operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    showsTheRow("read again");
}

// The golden blocks' rows: Qor-m 02.12 row 2 HEDRO "303.0011374"; 02.10 row 1 KUR
// "123456789012345"; Qor-sm and Qor2-sm row 4 "ABCDEFGHIJKLM"; Qor3-sm row 1 DOV "125"
// "1234567"; Qor4-sm v04.02 row 1 GYW "425" "0000001". A typed prefix is passed over; End and
// Home choose the list's last and first entries (HEDRO "325", GYW "403", DOV "103").
INSTANTIATE_TEST_SUITE_P(
    SixConfigurators, MeterRow,
    ::testing::Values(
        // The report's steps: "325" stands for a flagged series, stored with a blank and bit 7.
        RowCase{"QorM0212", "QorM0212", "fcbNumLicz2", "End BS BS BS 12345", "feNumLicz2", "End BS BS BS 999",
                "325", "0011999", {{298, 12, "\x84" "325 0011999"}}},
        RowCase{"QorM0210", "QorM0210", "", "", "feNumLicz1", "End BS BS BS 9.9", "", "1234567890129.9",
                {{281, 16, "1234567890129.9"}}},
        RowCase{"QorSm", "QorSm", "", "", "feNumLicz4", "^A 77.1", "", "77.1", {{548, 14, "77.1"}}},
        RowCase{"Qor2Sm", "Qor2Sm", "", "", "feNumLicz4", "^A 77.1", "", "77.1", {{543, 14, "77.1"}}},
        RowCase{"Qor3Sm", "Qor3Sm", "fcbNumLicz1", "Home BS 999", "feNumLicz1", "End BS BS BS 890", "103",
                "1234890", {{2, 4, "103"}, {18, 10, "1234890"}}},
        RowCase{"Qor4Sm", "Qor4Sm", "fcbNumLicz1", "End BS BS BS 9999", "feNumLicz1", "End BS BS BS 765", "403",
                "0000765", {{503, 4, "403"}, {519, 10, "0000765"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A module's prefix that the row's list does not offer: the list shows it, and a write with no
// edit stores the row exactly as the module held it.
struct UnlistedCase {
    const char* name;
    const char* program;
    std::vector<Field> held;  // put into the module's block
    const char* prefixList;
    const char* prefixShown;
    friend void PrintTo(const UnlistedCase& c, std::ostream* os) { *os << c.name; }
};

class UnlistedPrefix : public ::testing::TestWithParam<UnlistedCase> {};

TEST_P(UnlistedPrefix, ShowsAsReadAndIsWrittenBackUnchanged) {
    const UnlistedCase& c = GetParam();
    const ProgramCase& program = Program(c.program);
    Block block = program.block();
    for (const Field& f : c.held) {
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(f.at),
                  block.begin() + static_cast<std::ptrdiff_t>(f.at + f.width), 0);
        std::copy(f.text, f.text + std::char_traits<char>::length(f.text), block.begin() + static_cast<std::ptrdiff_t>(f.at));
    }
    settings::WriteCheckByte(block, block.size());
    ShownWindow w(program, block);
    EXPECT_EQ(w.shows(c.prefixList), c.prefixShown);
    w.operate(Qt::Key_Z, Qt::AltModifier, "Zakończony zapis konfiguracji");
    ASSERT_EQ(w.rig.module.savedBlocks, 1);
    for (const Field& f : c.held) EXPECT_EQ(TextAt(w.rig.module.settingsBlock, f.at, f.width), f.text) << f.at;
}

INSTANTIATE_TEST_SUITE_P(
    ThreePrefixWindows, UnlistedPrefix,
    ::testing::Values(
        // HIX offers no "225": the flagged series keeps its blank and bit 7.
        UnlistedCase{"QorM0212_HIX225", "QorM0212", {{282, 12, "\x82" "225 0012345"}}, "fcbNumLicz1", "225"},
        UnlistedCase{"Qor3Sm", "Qor3Sm", {{2, 4, "999"}, {18, 10, "1234567"}}, "fcbNumLicz1", "999"},
        UnlistedCase{"Qor4Sm", "Qor4Sm", {{503, 4, "999"}, {519, 10, "0000001"}}, "fcbNumLicz1", "999"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::qt
