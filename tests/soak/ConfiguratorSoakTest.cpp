// A thousand connect, read, write and disconnect cycles per configurator, through the window's own
// buttons, against a simulated module that answers with random faults (silence, NAK, a bad check
// byte, split frames, stray bytes, echo, noise on the line, a module that vanishes mid-cycle, a port
// that will not open). After every cycle: the window is idle or connected as the cycle's last
// command says, or a box told why not; the module holds either the block it had or the block the
// window encoded, never a half-written or mixed one; no file was touched. A fault kind that was
// armed and never reached the program fails the run.

#include "settings/ProgramProfile.h"
#include "tests/configurator/WindowRig.h"
#include "tests/settings/GoldenBlocks.h"
#include "tests/sim/ModuleSim.h"
#include "tests/soak/SoakRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using sim::ModuleFault;

struct SoakCase {
    ProgramId id;
    const char* name;
};

std::ostream& operator<<(std::ostream& os, const SoakCase& c) { return os << c.name; }

const SoakCase kPrograms[] = {
    {ProgramId::QorM0212, "QorM0212"}, {ProgramId::QorM0210, "QorM0210"}, {ProgramId::Qor3Sm, "Qor3Sm"},
    {ProgramId::Qor4Sm, "Qor4Sm"},     {ProgramId::Qor2Sm, "Qor2Sm"},     {ProgramId::QorSm, "QorSm"},
};

enum class Command { Connect, Read, Write, Disconnect };

const char* name(Command c) {
    switch (c) {
        case Command::Connect: return "connect";
        case Command::Read: return "read";
        case Command::Write: return "write";
        case Command::Disconnect: return "disconnect";
    }
    return "";
}

// The simulated module of the window's start version, on the cable of COM 1. It can vanish and come
// back with what it stored.
class Module {
public:
    Module(WindowRig& rig, const settings::ProgramProfile& profile) : rig_(rig) {
        const settings::FirmwareVersion& v = rig.w().startVersion();
        qorM_ = profile.fileFormat == 2;
        const std::string_view suffix = v.identification.substr(profile.familyPrefix.size());
        profile_ = qorM_ ? sim::qorMProfile(suffix)
                         : sim::smProfile(suffix, static_cast<int>(v.length), v.hasCheckByte ? static_cast<int>(v.length) - 1 : -1);
        if (v.layout == settings::LayoutId::M12)
            block_ = settings::test::GoldenM12Block();
        else if (v.layout == settings::LayoutId::M10)
            block_ = settings::test::GoldenM10Block();
        else
            block_ = rig.w().EncodeSettings();  // the window's own defaults, its serial number in them
        plugIn();
    }
    bool qorM() const { return qorM_; }
    sim::ModuleSim* sim() { return sim_.get(); }
    const std::vector<std::uint8_t>& block() const { return sim_ ? sim_->settingsBlock : block_; }
    int saved() const { return saved_ + (sim_ ? sim_->savedBlocks : 0); }
    void vanish() {
        if (!sim_) return;
        block_ = sim_->settingsBlock;
        saved_ += sim_->savedBlocks;
        sim_.reset();
    }
    void plugIn() {
        if (sim_) return;
        sim_ = std::make_unique<sim::ModuleSim>(rig_.loop, profile_);
        sim_->tally = rig_.line.tally;  // one count of the run's faults, whichever module met them
        sim_->settingsBlock = block_;
        sim_->attachLine(rig_.line, qorM_ ? 9600 : 19200);
    }
    std::vector<std::string> commands() const {
        if (qorM_) return {"SRV", "READC", "SAVEC", "IDLES", "ENDSR"};
        return {"SRV", "READC", "SAVEC", "IDLE", "ENDSR"};
    }
    // A frame's faults act on the block's frame only, and a check byte only where it has one.
    bool canApply(const std::string& command, ModuleFault fault) const {
        if (fault == ModuleFault::ShortFrame) return command == "READC";
        if (fault == ModuleFault::BadCheckByte) return command == "READC" && profile_.checkPos >= 0;
        return true;
    }

private:
    WindowRig& rig_;
    bool qorM_ = false;
    sim::ModuleProfile profile_;
    std::vector<std::uint8_t> block_;
    int saved_ = 0;
    std::unique_ptr<sim::ModuleSim> sim_;
};

class ConfiguratorSoak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(ConfiguratorSoak, ConnectReadWriteDisconnectWithRandomFaults) {
    const std::uint64_t seed = soak::SoakSeed();
    const int cycles = soak::SoakCycles();
    soak::Random random(seed * 31 + static_cast<std::uint64_t>(GetParam().id));
    qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    WindowRig rig(GetParam().id, MakeGenerationPages, ConfiguratorDefaults{});
    const settings::ProgramProfile& profile = settings::Profile(GetParam().id);
    Module module(rig, profile);
    sim::FaultTally& tally = *rig.line.tally;
    const auto files = soak::Listing(folder.path);

    auto& connectButton = rig.get<ui::Button>("fbPolacz");
    auto& readButton = rig.get<ui::Button>("fbOdczyt");
    auto& writeButton = rig.get<ui::Button>("fbZapis");
    auto connected = [&] { return connectButton.caption() == "&Rozłącz" && readButton.isLive(); };
    auto idle = [&] { return connectButton.caption() == "&Połącz" && connectButton.isLive() && !rig.w().port().isOpen(); };
    auto settle = [&] { return rig.loop.runUntil([&] { return connected() || idle(); }, 600'000); };
    const std::vector<ModuleFault> faults = {ModuleFault::Silence, ModuleFault::Nak,        ModuleFault::BadCheckByte,
                                             ModuleFault::SplitFrame, ModuleFault::ExtraBytes, ModuleFault::Echo,
                                             ModuleFault::ShortFrame};

    // What the window claims in its boxes must be true of the module at that moment: a read it
    // reports done gave it the module's block, a write it reports done left the module holding
    // the block the window encoded. Noise on the line can forge either, so noisy cycles are spared.
    bool noisy = false;
    std::string falseClaim;
    int savedAtWrite = 0;  // blocks the module had stored when the write began
    auto same = [&] {
        const auto window = rig.w().store().versionBlock();
        return std::equal(window.begin(), window.end(), module.block().begin(), module.block().end());
    };
    rig.dialogs.whileOpen = [&](const ui::DialogCall& call) {
        if (noisy || !falseClaim.empty()) return;
        if (call.text == "Zakończony odczyt konfiguracji" && !same())
            falseClaim = "a read was reported done, but the window holds another block than the module";
        if (call.text == "Zakończony zapis konfiguracji" && !same())
            falseClaim = "a write was reported done, but the module holds another block than the window encoded";
        // A refused block leaves the module as it was, which can be the very block written.
        if (call.text == "Zakończony zapis konfiguracji" && module.saved() == savedAtWrite)
            falseClaim = "a write was reported done, but the module stored no block";
    };

    // A failing cycle prints its bytes on the wire, to read along with its replay.
    struct WireOnFailure {
        sim::SimLine& line;
        ~WireOnFailure() {
            if (::testing::Test::HasFailure()) print();
        }
        void print() const {
            for (const auto& r : line.transcript()) {
                std::string shown;
                for (unsigned char c : r.bytes)
                    shown += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
                std::printf("%8lld %s %s\n", static_cast<long long>(r.ms), r.fromProgram ? ">" : "<",
                            shown.substr(0, 200).c_str());
            }
        }
    } wire{rig.line};

    for (int cycle = 0; cycle < cycles; ++cycle) {
        const std::string where = soak::Replay(seed, cycle);
        rig.line.clearTranscript();
        noisy = false;
        const std::size_t boxesBefore = rig.dialogs.calls().size();
        const std::vector<std::uint8_t> blockBefore = module.block();
        const int savedBefore = module.saved();
        std::vector<TimerId> pending;

        // The faults of this cycle: none in about a third of them.
        const bool clean = random.chance(35);
        if (!clean) {
            for (int n = 1 + random.below(3); n > 0; --n) {
                const auto commands = module.commands();
                const std::string& command = commands[static_cast<std::size_t>(random.below(static_cast<int>(commands.size())))];
                const ModuleFault fault = faults[static_cast<std::size_t>(random.below(static_cast<int>(faults.size())))];
                if (module.canApply(command, fault)) module.sim()->addFault(command, fault);
            }
            noisy = random.chance(20);
            if (noisy) {  // noise on the line at some moment of the cycle
                tally.armed("noise");
                pending.push_back(rig.loop.startTimer(random.below(20'000), [&rig, &tally, noise = random.bytes(1 + random.below(40))] {
                    if (rig.line.programOpen()) tally.fired("noise");
                    rig.line.device().send(noise);
                }));
            }
            if (random.chance(5)) {  // the module goes away at some moment of the cycle's first seconds
                tally.armed("module vanishes");
                pending.push_back(rig.loop.startTimer(random.below(6000), [&module, &tally] {
                    if (module.sim()) tally.fired("module vanishes");
                    module.vanish();
                }));
            }
            if (idle() && random.chance(3)) rig.line.failNextOpen(OpenFailure::Hardware);
        }

        // The cycle's commands, each through its button, each run until the window settles.
        std::vector<Command> done;
        std::vector<std::uint8_t> encoded;
        auto run = [&](Command c) {
            done.push_back(c);
            savedAtWrite = module.saved();
            auto& button = c == Command::Read ? readButton : c == Command::Write ? writeButton : connectButton;
            ASSERT_TRUE(button.userClick()) << where << ": " << name(c) << " was not clickable";
            ASSERT_TRUE(settle()) << where << ": the window stayed busy after " << name(c);
            if (c == Command::Write) encoded.assign(rig.w().store().versionBlock().begin(), rig.w().store().versionBlock().end());
        };
        if (idle()) run(Command::Connect);
        if (::testing::Test::HasFatalFailure()) return;
        if (connected() && random.chance(80)) run(Command::Read);
        if (::testing::Test::HasFatalFailure()) return;
        if (connected() && random.chance(60)) run(Command::Write);
        if (::testing::Test::HasFatalFailure()) return;
        if (connected() && (done.empty() || random.chance(50))) run(Command::Disconnect);
        if (::testing::Test::HasFatalFailure()) return;

        // Faults scripted but not met stay with the module no longer than the cycle; then the person
        // pauses, and what a fault left on the line drains away (keep-alives run meanwhile).
        for (TimerId t : pending) rig.loop.cancel(t);
        module.vanish();
        module.plugIn();
        rig.loop.advanceBy(5000);

        ASSERT_EQ(falseClaim, "") << where;
        const bool boxShown = rig.dialogs.calls().size() > boxesBefore;
        if (soak::SoakVerbose()) {
            std::string line = "cycle " + std::to_string(cycle) + " at " + std::to_string(rig.loop.nowMs()) + " ms, " +
                               std::to_string(rig.line.programSettings().baud) + " bit/s" +
                               (clean ? " clean:" : " faults:");
            for (Command c : done) line += std::string(" ") + name(c);
            line += connected() ? " -> connected" : idle() ? " -> idle" : " -> busy";
            for (std::size_t i = boxesBefore; i < rig.dialogs.calls().size(); ++i)
                line += " [" + rig.dialogs.calls()[i].text + "]";
            std::printf("%s\n", line.c_str());
            if (std::getenv("QOR_SOAK_WIRE")) wire.print();
        }
        ASSERT_TRUE(connected() || idle()) << where << ": the window is neither idle nor connected";
        const Command last = done.empty() ? Command::Disconnect : done.back();
        if (last == Command::Disconnect) {
            ASSERT_TRUE(idle()) << where << ": still connected after a disconnect";
        } else if (!connected()) {
            ASSERT_TRUE(boxShown) << where << ": the link ended after " << name(last) << " and no box said why";
        }
        ASSERT_TRUE(module.block() == blockBefore || (!encoded.empty() && module.block() == encoded))
            << where << ": the module holds a block that is neither its own nor the one the window encoded";
        ASSERT_EQ(soak::Listing(folder.path), files) << where << ": a file was touched";
        if (clean) {
            const auto& calls = rig.dialogs.calls();
            for (std::size_t i = boxesBefore; i < calls.size(); ++i)
                ASSERT_NE(calls[i].kind, ui::DialogKind::Error) << where << ": a cycle without faults showed \"" << calls[i].text << "\"";
        }
        if (clean && std::find(done.begin(), done.end(), Command::Write) != done.end()) {
            ASSERT_EQ(module.saved(), savedBefore + 1) << where << ": a write without faults stored nothing";
            ASSERT_EQ(module.block(), encoded) << where << ": a write without faults stored another block";
        }
    }
    soak::ExpectEveryFaultFired(tally);
}

INSTANTIATE_TEST_SUITE_P(SixPrograms, ConfiguratorSoak, ::testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::configurator::test
