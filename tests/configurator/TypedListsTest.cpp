// Typed text in the windows' pick lists. A list whose entry is stored by its position (or by the
// speed of its position) takes no typed text, so a person who types a speed the list offers never
// sends the module a zero; a list that takes typed text stores it as the entry of that text.

#include "tests/configurator/QorMRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using Block = std::vector<std::uint8_t>;
namespace golden = settings::test;

std::uint32_t U32(const Block& b, std::size_t at) {
    return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}
std::uint32_t U16(const Block& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }

// ---- what the module receives ------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    ProgramId program;
    const char* module;  // the firmware the simulated module runs
    Block (*block)();
    std::size_t modemAt, internetAt;  // the two speed fields
    bool wide;                         // u32 fields (else u16)
    const char* typed;                 // an entry of both lists, other than the module's
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
};

struct QorMModuleRig : QorMWindow {
    explicit QorMModuleRig(const SpeedCase& c)
        : QorMWindow({}, c.program), module(loop, sim::qorMProfile(c.module)) {
        module.settingsBlock = c.block();
        module.attachLine(line, 9600);
    }
    // Runs the button or shortcut and waits for the box the operation ends with.
    std::string operate(const std::function<bool()>& start) {
        dialogs.clearCalls();
        EXPECT_TRUE(start());
        EXPECT_TRUE(loop.runUntil([&] { return !dialogs.calls().empty() && idleConnected(); }, 30000));
        return dialogs.calls().empty() ? std::string() : dialogs.calls().back().text;
    }
    bool idleConnected() { return get<ui::Button>("fbPolacz").caption() == "&Rozłącz" && get<ui::Button>("fbZapis").enabled(); }
    sim::ModuleSim module;
};

class TypedSpeed : public ::testing::TestWithParam<SpeedCase> {};

// Steps of the report: read, Ctrl+A and type a speed into the module modem's list, paste one into
// the Internet modem's list, Alt+Z. The module keeps the speeds the lists show; a chosen speed
// still reaches it.
TEST_P(TypedSpeed, NeverReachesTheModuleAsZero) {
    const SpeedCase& c = GetParam();
    QorMModuleRig r(c);
    const Block held = r.module.settingsBlock;
    const auto speed = [&](const Block& b, std::size_t at) { return c.wide ? U32(b, at) : U16(b, at); };
    ASSERT_TRUE(r.get<ui::Button>("fbPolacz").userClick());
    ASSERT_TRUE(r.loop.runUntil([&] { return r.idleConnected(); }, 30000));
    ASSERT_EQ(r.operate([&] { return r.get<ui::Button>("fbOdczyt").userClick(); }), "Zakończony odczyt konfiguracji");

    auto& modem = r.shown<ui::ComboBox>("fcbModemPredkosc");
    const std::string modemShown = modem.text();
    const bool cleared = modem.userEdit("");  // Ctrl+A, then the digits
    const bool typed = modem.userType(c.typed);
    EXPECT_FALSE(cleared || typed);
    auto& internet = r.shown<ui::ComboBox>("fcbMailPredkosc");
    const std::string internetShown = internet.text();
    EXPECT_FALSE(internet.userEdit(c.typed));  // Ctrl+A, Ctrl+V
    EXPECT_EQ(modem.text(), modemShown);
    EXPECT_EQ(internet.text(), internetShown);

    EXPECT_EQ(r.operate([&] { return r.w().form().userKey("Alt+Z"); }), "Zakończony zapis konfiguracji");
    ASSERT_EQ(r.module.savedBlocks, 1);
    EXPECT_EQ(speed(r.module.settingsBlock, c.modemAt), speed(held, c.modemAt));
    EXPECT_EQ(speed(r.module.settingsBlock, c.internetAt), speed(held, c.internetAt));

    r.choose("fcbModemPredkosc", c.typed);
    r.choose("fcbMailPredkosc", c.typed);
    EXPECT_EQ(r.operate([&] { return r.w().form().userKey("Alt+Z"); }), "Zakończony zapis konfiguracji");
    const std::uint32_t chosen = static_cast<std::uint32_t>(std::stoul(c.typed));
    EXPECT_EQ(speed(r.module.settingsBlock, c.modemAt), chosen);
    EXPECT_EQ(speed(r.module.settingsBlock, c.internetAt), chosen);
}

INSTANTIATE_TEST_SUITE_P(
    QorM, TypedSpeed,
    ::testing::Values(SpeedCase{"QorM0212", ProgramId::QorM0212, "02.12",
                                [] { return golden::WithMailHour3None(golden::GoldenM12Block()); }, 14, 351, true,
                                "38400"},
                      SpeedCase{"QorM0210", ProgramId::QorM0210, "02.10",
                                [] { return golden::WithMailHour3None(golden::GoldenM10Block()); }, 14, 365, false,
                                "4800"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- every list of the six windows -------------------------------------------------------------

bool OnPage(const WindowRig& rig, const ui::Control& c) {
    const auto& panels = const_cast<WindowRig&>(rig).w().traits().panels;
    for (const ui::Control* p = c.parent(); p; p = p->parent())
        for (const auto& panel : panels)
            if (p->name() == panel) return true;
    return false;
}

std::vector<std::string> PageLists(WindowRig& rig) {
    std::vector<std::string> out;
    for (ui::Control* c : rig.w().form().controls())
        if (dynamic_cast<ui::ComboBox*>(c) && OnPage(rig, *c)) out.push_back(c->name());
    return out;
}

// The window in the version at `position`, with its schedules running, a GSM Internet modem (its
// operator list has three entries) and every meter row of a type whose number list has entries,
// so that the lists a person may type into are live.
void Prepare(WindowRig& rig, int position) {
    auto& versions = rig.combo("fcbWersja");
    if (versions.itemIndex() != position) {
        ASSERT_TRUE(versions.userChoose(position));
    }
    for (const char* mode : {"fcbTrybMail", "fcbTrybOdczytu", "fcbTrybMailowania", "fcbTypPolaczenia"})
        if (auto* list = dynamic_cast<ui::ComboBox*>(rig.w().form().find(mode))) {
            rig.shown<ui::ComboBox>(mode);
            if (list->isLive()) list->userChoose(1);
        }
    for (int n = 1; n <= 4; ++n) {
        auto* type = dynamic_cast<ui::ComboBox*>(rig.w().form().find(rig.row("fcbTypLicz", n)));
        auto* prefix = dynamic_cast<ui::ComboBox*>(rig.w().form().find(rig.row("fcbNumLicz", n)));
        if (!type || !prefix) continue;
        rig.shown<ui::ComboBox>(type->name());
        for (int i = 0; i < static_cast<int>(type->items().size()); ++i) {
            if (prefix->isLive() && prefix->items().size() >= 2) break;
            type->userChoose(i);
        }
    }
}

// An entry other than the one shown.
int OtherEntry(const ui::ComboBox& list) {
    const int last = static_cast<int>(list.items().size()) - 1;
    return list.itemIndex() == last || list.text() == list.items()[last] ? 0 : last;
}

struct WindowCase {
    ProgramId program;
    const char* name;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class EveryList : public ::testing::TestWithParam<WindowCase> {};

// In every version the window offers, each list on its pages either takes no typed text (typing
// or pasting an entry's text changes nothing), or stores the typed text of an entry as it stores
// that entry chosen. Each list that takes typed text is tried in at least one version.
TEST_P(EveryList, TypedTextIsRefusedOrStoredAsTheEntry) {
    const ProgramId program = GetParam().program;
    const int versions = static_cast<int>(WindowRig(program).combo("fcbWersja").items().size());
    std::map<std::string, bool> typable;  // list name -> tried in some version
    for (int v = 0; v < versions; ++v) {
        WindowRig names(program);
        Prepare(names, v);
        for (const std::string& name : PageLists(names)) {
            SCOPED_TRACE(names.combo("fcbWersja").items()[v] + " " + name);
            auto& list = names.shown<ui::ComboBox>(name);
            if (list.style() == ui::ComboStyle::DropDownList) {
                if (!list.isLive() || list.items().empty()) continue;
                const int index = list.itemIndex();
                const std::string text = list.text();
                const std::string entry = list.items()[OtherEntry(list)];
                EXPECT_FALSE(list.userEdit(entry)) << name << " takes pasted text";
                EXPECT_FALSE(list.userType(entry.substr(0, 1))) << name << " takes typed text";
                EXPECT_EQ(list.itemIndex(), index) << name;
                EXPECT_EQ(list.text(), text) << name;
                continue;
            }
            typable.try_emplace(name, false);
            if (!list.isLive() || list.items().size() < 2) continue;
            typable[name] = true;
            const int entry = OtherEntry(list);
            WindowRig chosen(program);
            Prepare(chosen, v);
            ASSERT_TRUE(chosen.shown<ui::ComboBox>(name).userChoose(entry));
            WindowRig typed(program);
            Prepare(typed, v);
            ASSERT_TRUE(typed.shown<ui::ComboBox>(name).userEdit(list.items()[entry]));
            EXPECT_EQ(typed.encode(), chosen.encode()) << name << ": typed \"" << list.items()[entry]
                                                       << "\" is stored unlike the entry chosen";
        }
    }
    for (const auto& [name, tried] : typable) EXPECT_TRUE(tried) << name << " takes typed text but was never live";
}

INSTANTIATE_TEST_SUITE_P(SixConfigurators, EveryList,
                         ::testing::Values(WindowCase{ProgramId::QorM0212, "QorM0212"},
                                           WindowCase{ProgramId::QorM0210, "QorM0210"},
                                           WindowCase{ProgramId::QorSm, "QorSm"},
                                           WindowCase{ProgramId::Qor2Sm, "Qor2Sm"},
                                           WindowCase{ProgramId::Qor3Sm, "Qor3Sm"},
                                           WindowCase{ProgramId::Qor4Sm, "Qor4Sm"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::configurator::test
