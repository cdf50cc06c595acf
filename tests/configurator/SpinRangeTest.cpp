// A number typed into a spin edit past its range, or no number at all, never reaches the module or
// a file when the person starts the command without leaving the field: the command reads what the
// field shows once left, and the field then shows it. Every spin edit of the six windows, against
// the simulated module.

#include "tests/configurator/ModuleRig.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <functional>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using Block = std::vector<std::uint8_t>;

struct ConnectedRig : ModuleRig {
    explicit ConnectedRig(const ProgramCase& c) : ModuleRig(c.program, c.module, c.baud, c.block()) {
        EXPECT_EQ(run([&] { return get<ui::Button>("fbOdczyt").userClick(); }), "Zakończony odczyt konfiguracji");
        // Some golden blocks hold meter numbers the sm windows refuse to write.
        for (int n = 1; n <= 4; ++n)
            if (auto* number = dynamic_cast<ui::Edit*>(w().form().find(row("feNumLicz", n))))
                if (shown<ui::Edit>(number->name()).isLive()) number->userEdit("12345");
    }
    // Starts a module operation and answers the last box it showed.
    std::string run(const std::function<bool()>& start) {
        ModuleRig::run(start);
        return dialogs.calls().empty() ? std::string() : dialogs.calls().back().text;
    }
    // What the command leaves behind: the block the module stored, or the file saved.
    Block write(const std::function<bool()>& start) {
        const int saved = module.savedBlocks;
        EXPECT_EQ(run(start), "Zakończony zapis konfiguracji");
        EXPECT_EQ(module.savedBlocks, saved + 1);
        return module.settingsBlock;
    }
    Block save(const std::function<bool()>& start) {
        const auto path = (folder.path / ("saved" + std::to_string(++files) + ".qrk")).string();
        dialogs.answerFile(path);
        EXPECT_TRUE(start());
        loop.runUntilIdle();
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The spin edits on the window's pages.
    std::vector<ui::SpinEdit*> spins() {
        std::vector<ui::SpinEdit*> out;
        for (ui::Control* c : w().form().controls())
            if (auto* s = dynamic_cast<ui::SpinEdit*>(c)) out.push_back(s);
        return out;
    }
    // The person leaves the spin edit for the version list, beside every page.
    void leave() { ASSERT_TRUE(w().form().userFocus(combo("fcbWersja"))); }

    qor::test::TempFolder folder;
    int files = 0;
};

class EverySpinEdit : public ::testing::TestWithParam<ProgramCase> {};

// For each spin edit: a number below the minimum, above the maximum, an empty field and a lone
// sign (the texts on the way to a number, which a field takes), typed without leaving, then the
// write by its shortcut or its button, or the file save by its shortcut or its menu item. The module or the file gets what the same field
// typed in range and left gives, and the field shows that number.
TEST_P(EverySpinEdit, ACommandStartedInTheFieldReadsTheNumberBroughtIntoRange) {
    ConnectedRig r(GetParam());
    auto& form = r.w().form();
    const std::vector<ui::SpinEdit*> spins = r.spins();
    ASSERT_FALSE(spins.empty());
    struct Command {
        const char* name;
        bool module;  // a write (else a file save)
        std::function<bool()> start;
    };
    const Command commands[] = {
        {"Alt+Z", true, [&] { return form.userKey("Alt+Z"); }},
        {"button", true, [&] { return r.get<ui::Button>("fbZapis").userClick(); }},
        {"Ctrl+Z", false, [&] { return form.userKey("Ctrl+Z"); }},
        {"menu", false, [&] { return r.get<ui::MenuItem>("miZapiszPlik").userClick(); }},
    };
    for (ui::SpinEdit* spin : spins) {
        r.shown<ui::SpinEdit>(spin->name());  // the person opens its page
        ASSERT_TRUE(spin->isLive()) << spin->name() << (spin->isEnabledInTree() ? " hidden" : " disabled");
        const int lo = spin->minValue(), hi = spin->maxValue();
        ASSERT_LT(lo, hi) << spin->name();
        struct Typed {
            std::string text;
            int shows;
        };
        const Typed typed[] = {
            {std::to_string(lo - 1), lo}, {std::to_string(hi * 10 + 5), hi}, {"", lo}, {"-", lo}, {"+", lo}};
        for (const Command& command : commands) {
            // What the field gives typed in range and left, for each end of the range.
            std::map<int, Block> expected;
            for (int end : {lo, hi}) {
                ASSERT_TRUE(form.userFocus(*spin));
                spin->userEdit(std::to_string(end));
                r.leave();
                expected[end] = command.module ? r.write(command.start) : r.save(command.start);
            }
            ASSERT_NE(expected[lo], expected[hi]) << spin->name() << " stores nothing";
            for (const Typed& t : typed) {
                SCOPED_TRACE(spin->name() + " typed \"" + t.text + "\", " + command.name);
                ASSERT_TRUE(form.userFocus(*spin));
                spin->userEdit(t.text);
                ASSERT_EQ(spin->text(), t.text);
                const Block got = command.module ? r.write(command.start) : r.save(command.start);
                EXPECT_EQ(got, expected[t.shows]);
                EXPECT_EQ(spin->text(), std::to_string(t.shows));
                // A save leaves the person in the field; a write's busy mode takes the focus.
                if (!command.module) {
                    EXPECT_EQ(form.activeControl(), spin);
                }
            }
            r.leave();
        }
    }
    EXPECT_TRUE(r.dialogs.callsOf(ui::DialogKind::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(SixConfigurators, EverySpinEdit, ::testing::ValuesIn(SixPrograms()),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::configurator::test
