#pragma once
// A configurator window drawn by the Qt front end and connected by cable to a simulated module, on
// virtual time; the person works it with real key events: clicks into a control and presses keys,
// reads and writes with Alt+O and Alt+Z, opens and saves files with Ctrl+O and Ctrl+Z. Shared by
// the tests that compare what a window shows with the bytes the module and the file receive.

#include "qt/FormView.h"
#include "tests/qtio/LoopRun.h"
#include "settings/ConfigFile.h"
#include "settings/Encodings.h"
#include "settings/ProgramProfile.h"
#include "tests/configurator/ModuleRig.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qor::qt::test {

using configurator::test::ModuleRig;
using configurator::test::ProgramCase;
using configurator::test::SixPrograms;
using Block = std::vector<std::uint8_t>;

// A configuration file: its 3-byte header and 143-byte connection record, then the block.
constexpr std::size_t kFileBlockAt = settings::kFileBlockOffset;

inline const ProgramCase& Program(const char* name) {
    for (const ProgramCase& c : SixPrograms())
        if (std::string(c.name) == name) return c;
    throw std::logic_error(name);
}

// The text stored at `at`: the bytes up to the first NUL, at most `width`.
inline std::string TextAt(const Block& b, std::size_t at, std::size_t width) {
    std::string text;
    for (std::size_t i = at; i < at + width && i < b.size() && b[i] != 0; ++i) text += static_cast<char>(b[i]);
    return text;
}

// A text field of `width` bytes at `at`: the text, the rest zero.
struct Field {
    std::size_t at, width;
    const char* text;  // literal; for a Qor-m 02.12 meter record the type byte first
};

inline void Put(Block& b, const Field& f) {
    std::fill(b.begin() + static_cast<std::ptrdiff_t>(f.at), b.begin() + static_cast<std::ptrdiff_t>(f.at + f.width), 0);
    std::copy(f.text, f.text + std::char_traits<char>::length(f.text), b.begin() + static_cast<std::ptrdiff_t>(f.at));
}

// A file of `program` whose record names `version` and that carries `block`.
inline Block FileOf(settings::ProgramId program, const std::string& version, const Block& block) {
    const settings::ProgramProfile& profile = settings::Profile(program);
    settings::ConfigFileHeader header;
    settings::ConnectionRecord record;
    record.versionString = version;
    settings::InitFileHeader(profile, header, record);
    return settings::BuildConfigFileImage(profile, header, record, block);
}

inline void WriteFile(const std::filesystem::path& path, const Block& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Block ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Block{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window of a program connected to its module holding `block`, drawn by the front end; read
// at once unless told otherwise.
struct ShownWindow {
    ShownWindow(const ProgramCase& c, Block block) : ShownWindow(c.program, c.module, c.baud, std::move(block)) {}
    ShownWindow(settings::ProgramId program, sim::ModuleProfile module, int baud, Block block, bool read = true)
        : rig(program, std::move(module), baud, std::move(block)) {
        view = std::make_unique<FormView>(rig.w().form());
        view->showCentered();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get(), qor::test::kPatienceMs));
        if (read) operate(Qt::Key_O, Qt::AltModifier, "Zakończony odczyt konfiguracji");
    }
    ~ShownWindow() { view.reset(); }  // before the window it draws

    // The person clicks into a control and presses keys: "End", "Home", "BS" (BackSpace) and "^A"
    // (Ctrl+A) by name, any other word typed character by character.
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
    // Alt+Z: the module stores the block.
    void write() { operate(Qt::Key_Z, Qt::AltModifier, "Zakończony zapis konfiguracji"); }
    // Ctrl+Z into `file`: the block the file holds.
    Block save(const std::filesystem::path& file) {
        rig.dialogs.answerFile(file.string());
        operate(Qt::Key_Z, Qt::ControlModifier, "Zakończony zapis konfiguracji");
        const Block saved = ReadFile(file);
        if (saved.size() <= kFileBlockAt) return {};
        return Block(saved.begin() + kFileBlockAt, saved.end());
    }
    // Ctrl+O of `file`.
    void open(const std::filesystem::path& file) {
        rig.dialogs.answerFile(file.string());
        operate(Qt::Key_O, Qt::ControlModifier, "Zakończony odczyt konfiguracji");
    }
    // What the widget of a list or an edit shows.
    std::string shows(const std::string& control) {
        QWidget* w = view->widgetOf(control);
        if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText().toStdString();
        return qobject_cast<QLineEdit*>(w)->text().toStdString();
    }
    // Whether the control's widget is drawn, and takes input, once the person opens its page.
    bool visible(const std::string& control) {
        rig.shown<ui::Control>(control);
        return view->widgetOf(control)->isVisible();
    }
    bool enabled(const std::string& control) { return view->widgetOf(control)->isEnabled(); }

    ModuleRig rig;
    std::unique_ptr<FormView> view;
};

}  // namespace qor::qt::test
