// A thousand connect, read, write and disconnect cycles per configurator, shared among the firmware
// versions of its profile, through the window's own buttons, against a simulated module of that
// version that answers with random faults (silence, NAK, a bad check byte, split frames, stray
// bytes, echo, noise on the line, a module that vanishes mid-cycle, a port that will not open).
// Before each write the person types new texts. After every cycle: the window is idle or connected
// as the cycle's last command says, or a box told why not; the module holds either the block it had
// or the block the window encoded, never a half-written or mixed one; a block it stored holds,
// read back by the simulator's own tables, the texts the person typed; no file was touched. A fault
// kind that was armed and never reached the program fails the run. Short runs against modules
// holding another version's block or an erased one check that such a block is never written over.

#include "settings/ProgramProfile.h"
#include "tests/configurator/WindowRig.h"
#include "tests/sim/BlockTables.h"
#include "tests/sim/ModuleSim.h"
#include "tests/soak/SoakRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::configurator::test {
namespace {

using settings::ProgramId;
using sim::ModuleFault;

// One firmware version of one program, taken from the programs' profiles: a version added as a
// row is soaked too (and fails until the simulated module knows its block).
struct SoakCase {
    ProgramId id;
    int version;  // position in the profile's version list
    std::string name;
};

std::ostream& operator<<(std::ostream& os, const SoakCase& c) { return os << c.name; }

std::vector<SoakCase> Cases() {
    std::vector<SoakCase> out;
    for (const settings::ProgramProfile& p : settings::AllProfiles())
        for (const settings::FirmwareVersion& v : p.versions) {
            std::string name = std::string(p.programName) + "_v";
            for (char c : v.identification.substr(p.familyPrefix.size())) {
                if (std::isalnum(static_cast<unsigned char>(c)))
                    name += c;
                else if (name.back() != '_' && name.back() != 'v')
                    name += '_';
            }
            out.push_back({p.id, p.PositionOf(v), name});
        }
    return out;
}

const settings::FirmwareVersion& VersionOf(const SoakCase& c) {
    return settings::Profile(c.id).versions[static_cast<std::size_t>(c.version)];
}

// The program's cycles are shared among its versions, so the run takes as long however many
// versions a program has.
int CyclesPerVersion(ProgramId id, int cycles) {
    const int n = static_cast<int>(settings::Profile(id).versions.size());
    return (cycles + n - 1) / n;
}

// What a person types into a text edit: letters, digits, blanks, a few Polish letters, of any
// length up to beyond the field.
std::string TypedText(soak::Random& random, std::size_t fieldSize) {
    static const std::vector<std::string> letters = {"a", "B", "z", "Q", "0", "7", " ", "-", ".", "_", "ą", "ł", "Ś", "ż"};
    std::string text;
    for (int n = random.below(static_cast<int>(fieldSize) + 4); n > 0; --n)
        text += letters[static_cast<std::size_t>(random.below(static_cast<int>(letters.size())))];
    return text;
}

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

// The simulated module on the cable of COM 1, of one version at a time. It can vanish and come
// back with what it stored, or be swapped for a module of another version.
class Module {
public:
    Module(WindowRig& rig, const sim::BlockVersion& version, std::vector<std::uint8_t> block) : rig_(rig) {
        becomes(version, std::move(block));
    }
    // Another module, holding `block`, takes its place.
    void becomes(const sim::BlockVersion& version, std::vector<std::uint8_t> block) {
        vanish();
        version_ = &version;
        profile_ = sim::moduleProfile(version);
        qorM_ = profile_.qorM;
        block_ = std::move(block);
        plugIn();
    }
    // The module holds another block from now on (until it is changed again).
    void hold(std::vector<std::uint8_t> block) {
        block_ = block;
        if (sim_) sim_->settingsBlock = std::move(block);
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
    const sim::BlockVersion* version_ = nullptr;
    bool qorM_ = false;
    sim::ModuleProfile profile_;
    std::vector<std::uint8_t> block_;
    int saved_ = 0;
    std::unique_ptr<sim::ModuleSim> sim_;
};

// The simulated module's own knowledge of the case's version; none fails the run, so a version
// added to a profile gets its row in the simulator.
const sim::BlockVersion* SimVersion(const SoakCase& c) {
    const sim::BlockVersion* v = sim::blockVersion(VersionOf(c).identification);
    if (!v) ADD_FAILURE() << "the simulated modules know no block of \"" << VersionOf(c).identification << "\"";
    return v;
}

// The buttons a person drives and the two states a cycle may end in.
struct WindowRoad {
    explicit WindowRoad(WindowRig& r) : rig(r) {}
    bool connected() const { return connectButton.caption() == "&Rozłącz" && readButton.isLive(); }
    bool idle() const { return connectButton.caption() == "&Połącz" && connectButton.isLive() && !rig.w().port().isOpen(); }
    bool settle() { return rig.loop.runUntil([&] { return connected() || idle(); }, 600'000); }

    WindowRig& rig;
    ui::Button& connectButton = rig.get<ui::Button>("fbPolacz");
    ui::Button& readButton = rig.get<ui::Button>("fbOdczyt");
    ui::Button& writeButton = rig.get<ui::Button>("fbZapis");
};

// The faults a module may be given for a command.
const std::vector<ModuleFault> kFaults = {ModuleFault::Silence,    ModuleFault::Nak,        ModuleFault::BadCheckByte,
                                          ModuleFault::SplitFrame, ModuleFault::ExtraBytes, ModuleFault::Echo,
                                          ModuleFault::ShortFrame};

// Up to `count` faults, each on a command the module answers, where it can act on that command.
void GiveRandomFaults(Module& module, soak::Random& random, int count) {
    for (; count > 0; --count) {
        const auto commands = module.commands();
        const std::string& command = random.pick(commands);
        const ModuleFault fault = random.pick(kFaults);
        if (module.canApply(command, fault)) module.sim()->addFault(command, fault);
    }
}

// The window on the case's version, picked as a person picks it; a version the window only reads
// is not in its list, and the window keeps its own.
void ChooseVersion(WindowRig& rig, const SoakCase& c) {
    if (VersionOf(c).decodeOnly()) return;
    auto& list = rig.get<ui::ComboBox>("fcbWersja");
    if (list.itemIndex() != c.version) {
        ASSERT_TRUE(list.userChoose(c.version)) << c.name;
    }
}

// The Qor-m 02.10 window starts with no modem speed chosen, and a write to a module refuses that:
// the person picks one in each list left without, as before a first write. Other windows start
// with their speeds chosen.
void ChooseModemSpeeds(WindowRig& rig) {
    for (const char* name : {"fcbModemPredkosc", "fcbMailPredkosc"}) {
        auto* list = dynamic_cast<ui::ComboBox*>(rig.w().form().find(name));
        if (!list || list->itemIndex() >= 0 || list->items().empty()) continue;
        ASSERT_TRUE(rig.shown<ui::ComboBox>(name).userChoose(0)) << name;
    }
}

// What a module of the case's version holds at first: for a version the window writes, a fresh
// window's defaults, its serial number in them; for one it only reads, the simulator's pattern.
std::vector<std::uint8_t> StartBlock(const SoakCase& c, const sim::BlockVersion& version) {
    if (VersionOf(c).decodeOnly())
        return sim::relabelled(sim::ModuleSim::makeBlock(version.length, version.checkPos(), 0x21), version, version.identifier);
    WindowRig fresh(c.id, MakeGenerationPages, ConfiguratorDefaults{});
    ChooseVersion(fresh, c);
    return fresh.w().EncodeSettings();
}

// The person types a new text into every field of the module's table whose edit takes it; what
// each edit then shows, by control.
std::map<std::string, std::string> TypeTexts(WindowRig& rig, const sim::BlockVersion& version, soak::Random& random) {
    std::map<std::string, std::string> shown;
    for (const sim::BlockText& field : version.texts) {
        auto& edit = rig.shown<ui::Edit>(field.control);
        const std::string text = TypedText(random, field.size);
        // The person empties the edit and types, key by key; keys beyond its limit go nowhere.
        if (!edit.userEdit("") && !edit.text().empty()) continue;  // not editable now
        edit.userType(text);
        EXPECT_EQ(text.substr(0, edit.text().size()), edit.text()) << field.control << " shows what was not typed";
        shown[std::string(field.control)] = edit.text();
    }
    return shown;
}

// Each typed text as the module stored it, read by the simulator's tables: cut to its field less
// the NUL, nothing else.
std::string StoredTextsDiffer(const sim::BlockVersion& version, const std::vector<std::uint8_t>& block,
                              const std::map<std::string, std::string>& typed) {
    std::string out;
    if (sim::storedIdentifier(block, version) != version.identifier) out += " the identifier is not the version's;";
    for (const sim::BlockText& field : version.texts) {
        const auto it = typed.find(std::string(field.control));
        if (it == typed.end()) continue;
        const std::string want = sim::moduleBytes(it->second).substr(0, field.size - 1);
        const std::string got = sim::storedText(block, field);
        if (got != want)
            out += " " + std::string(field.control) + " typed \"" + it->second + "\" (" + std::to_string(want.size()) +
                   " bytes), stored " + std::to_string(got.size()) + " bytes;";
    }
    return out;
}

struct ProgramCase {
    ProgramId id;
    std::string name;
};

std::ostream& operator<<(std::ostream& os, const ProgramCase& c) { return os << c.name; }

std::vector<ProgramCase> Programs() {
    std::vector<ProgramCase> out;
    for (const settings::ProgramProfile& p : settings::AllProfiles()) out.push_back({p.id, std::string(p.programName)});
    return out;
}

class ConfiguratorSoak : public ::testing::TestWithParam<ProgramCase> {};

// The program's versions in turn, each for its share of the cycles: between two, the person
// disconnects, a module of the next version takes the cable and the person picks that version.
TEST_P(ConfiguratorSoak, ConnectReadWriteDisconnectWithRandomFaults) {
    const std::uint64_t seed = soak::SoakSeed();
    const ProgramId id = GetParam().id;
    const settings::ProgramProfile& profile = settings::Profile(id);
    const int perVersion = CyclesPerVersion(id, soak::SoakCycles());
    const int cycles = perVersion * static_cast<int>(profile.versions.size());
    soak::Random random(seed * 31 + static_cast<std::uint64_t>(id));
    qor::test::TempFolder folder(qor::test::TempFolder::Enter::Yes);
    WindowRig rig(id, MakeGenerationPages, ConfiguratorDefaults{});
    std::vector<SoakCase> versions;
    for (const SoakCase& c : Cases())
        if (c.id == id) versions.push_back(c);
    for (const SoakCase& c : versions) ASSERT_TRUE(SimVersion(c)) << c.name;
    const sim::BlockVersion* version = SimVersion(versions.front());
    ChooseVersion(rig, versions.front());
    ChooseModemSpeeds(rig);
    if (::testing::Test::HasFatalFailure()) return;
    bool writable = !VersionOf(versions.front()).decodeOnly();
    Module module(rig, *version, StartBlock(versions.front(), *version));
    // A read through noise of a block without a check byte may have put the noise into the
    // window, where validation then refuses it; a clean read clears it.
    bool windowFromNoise = false;
    sim::FaultTally& tally = *rig.line.tally;
    const auto files = soak::Listing(folder.path);

    WindowRoad road(rig);

    // What the window claims in its boxes must be true of the module at that moment: a read it
    // reports done gave it the module's block, a write it reports done left the module holding
    // the block the window encoded. Noise on the line can forge either, so noisy cycles are spared.
    bool noisy = false;
    int textsChecked = 0;  // writes whose stored texts were read back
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
        if (cycle > 0 && cycle % perVersion == 0) {
            const SoakCase& next = versions[static_cast<std::size_t>(cycle / perVersion)];
            if (road.connected()) {
                ASSERT_TRUE(road.connectButton.userClick()) << where;
                ASSERT_TRUE(road.settle()) << where;
            }
            ASSERT_TRUE(road.idle()) << where << ": not idle before " << next.name;
            ChooseVersion(rig, next);
            if (::testing::Test::HasFatalFailure()) return;
            version = SimVersion(next);
            writable = !VersionOf(next).decodeOnly();
            module.becomes(*version, StartBlock(next, *version));
            if (soak::SoakVerbose()) std::printf("module %s\n", next.name.c_str());
        }
        rig.line.clearTranscript();
        noisy = false;
        const int noiseBefore = tally.firedCount("noise");
        const std::size_t boxesBefore = rig.dialogs.calls().size();
        const std::vector<std::uint8_t> blockBefore = module.block();
        const int savedBefore = module.saved();
        std::vector<TimerId> pending;

        // The faults of this cycle: none in about a third of them.
        const bool clean = random.chance(35);
        if (!clean) {
            GiveRandomFaults(module, random, 1 + random.below(3));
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
            if (road.idle() && random.chance(3)) rig.line.failNextOpen(OpenFailure::Hardware);
        }

        // The cycle's commands, each through its button, each run until the window settles.
        std::vector<Command> done;
        std::vector<std::uint8_t> encoded;
        std::map<std::string, std::string> typed;
        auto run = [&](Command c) {
            done.push_back(c);
            if (c == Command::Write) typed = TypeTexts(rig, *version, random);
            savedAtWrite = module.saved();
            auto& button = c == Command::Read ? road.readButton : c == Command::Write ? road.writeButton : road.connectButton;
            ASSERT_TRUE(button.userClick()) << where << ": " << name(c) << " was not clickable";
            ASSERT_TRUE(road.settle()) << where << ": the window stayed busy after " << name(c);
            if (c == Command::Write) encoded.assign(rig.w().store().versionBlock().begin(), rig.w().store().versionBlock().end());
        };
        if (road.idle()) run(Command::Connect);
        if (::testing::Test::HasFatalFailure()) return;
        if (road.connected() && random.chance(80)) run(Command::Read);
        if (::testing::Test::HasFatalFailure()) return;
        if (road.connected() && random.chance(60)) run(Command::Write);
        if (::testing::Test::HasFatalFailure()) return;
        if (road.connected() && (done.empty() || random.chance(50))) run(Command::Disconnect);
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
            line += road.connected() ? " -> connected" : road.idle() ? " -> idle" : " -> busy";
            for (std::size_t i = boxesBefore; i < rig.dialogs.calls().size(); ++i)
                line += " [" + rig.dialogs.calls()[i].text + "]";
            std::printf("%s\n", line.c_str());
            if (std::getenv("QOR_SOAK_WIRE")) wire.print();
        }
        ASSERT_TRUE(road.connected() || road.idle()) << where << ": the window is neither idle nor connected";
        const Command last = done.empty() ? Command::Disconnect : done.back();
        if (last == Command::Disconnect) {
            ASSERT_TRUE(road.idle()) << where << ": still connected after a disconnect";
        } else if (!road.connected()) {
            ASSERT_TRUE(boxShown) << where << ": the link ended after " << name(last) << " and no box said why";
        }
        ASSERT_TRUE(module.block() == blockBefore || (!encoded.empty() && module.block() == encoded))
            << where << ": the module holds a block that is neither its own nor the one the window encoded";
        ASSERT_EQ(soak::Listing(folder.path), files) << where << ": a file was touched";
        if (!writable) {
            ASSERT_EQ(module.saved(), savedBefore) << where << ": a version the window only reads was written";
        } else if (module.saved() > savedBefore) {
            ++textsChecked;
            ASSERT_EQ(StoredTextsDiffer(*version, module.block(), typed), "")
                << where << ": the module stored another text than the person typed";
        }
        const auto& calls = rig.dialogs.calls();
        const bool readDone = std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(boxesBefore), calls.end(),
                                          [](const ui::DialogCall& c) { return c.text == "Zakończony odczyt konfiguracji"; });
        const bool windowWasNoisy = windowFromNoise;
        if (readDone && tally.firedCount("noise") > noiseBefore && !version->checkByte) windowFromNoise = true;
        if (readDone && clean) windowFromNoise = false;
        if (clean && writable && !windowWasNoisy) {
            for (std::size_t i = boxesBefore; i < calls.size(); ++i)
                ASSERT_NE(calls[i].kind, ui::DialogKind::Error) << where << ": a cycle without faults showed \"" << calls[i].text << "\"";
        }
        if (clean && writable && !windowWasNoisy && std::find(done.begin(), done.end(), Command::Write) != done.end()) {
            ASSERT_EQ(module.saved(), savedBefore + 1) << where << ": a write without faults stored nothing";
            ASSERT_EQ(module.block(), encoded) << where << ": a write without faults stored another block";
        }
    }
    EXPECT_GT(textsChecked, 0) << "no write stored a block: the typed texts were never read back";
    soak::ExpectEveryFaultFired(tally);
}

// A module that holds a block not of its version: another version's identifier in its layout, or
// an erased memory (every byte 0xFF). Short runs of connect, read, typed edits, write and
// disconnect with random faults: no "SAVEC" ever goes out, the module keeps its block byte for
// byte, no read or write is reported done, and a write without faults ends at the identifier.
enum class Held { Foreign, Erased };

void NeverWrittenOver(const SoakCase& c, Held held) {
    const std::uint64_t seed = soak::SoakSeed();
    const int cycles = std::max(3, CyclesPerVersion(c.id, soak::SoakCycles()) / 20);
    soak::Random random(seed * 43 + static_cast<std::uint64_t>(c.id) * 17 + static_cast<std::uint64_t>(c.version) +
                        (held == Held::Erased ? 7 : 0));
    WindowRig rig(c.id, MakeGenerationPages, ConfiguratorDefaults{});
    const sim::BlockVersion* version = SimVersion(c);
    if (!version) return;
    ChooseVersion(rig, c);
    if (::testing::Test::HasFatalFailure()) return;
    const bool writable = !VersionOf(c).decodeOnly();
    Module module(rig, *version, StartBlock(c, *version));
    const std::vector<std::uint8_t> own = module.block();
    const std::vector<std::uint16_t> foreign = sim::foreignIdentifiers(*version);
    ASSERT_FALSE(foreign.empty()) << c.name << ": no other version of the family";

    WindowRoad road(rig);

    for (int cycle = 0; cycle < cycles; ++cycle) {
        const std::string where = soak::Replay(seed, cycle);
        const std::vector<std::uint8_t> block =
            held == Held::Erased
                ? sim::erasedBlock(*version)
                : sim::relabelled(own, *version, random.pick(foreign));
        module.hold(block);
        rig.line.clearTranscript();
        const std::size_t boxesBefore = rig.dialogs.calls().size();
        const bool clean = random.chance(50);
        if (!clean) {
            GiveRandomFaults(module, random, 1 + random.below(2));
        }
        bool wrote = false;
        auto run = [&](ui::Button& button) {
            ASSERT_TRUE(button.userClick()) << where << ": " << button.name() << " was not clickable";
            ASSERT_TRUE(road.settle()) << where << ": the window stayed busy after " << button.name();
        };
        if (road.idle()) run(road.connectButton);
        if (::testing::Test::HasFatalFailure()) return;
        if (road.connected() && random.chance(50)) run(road.readButton);
        if (::testing::Test::HasFatalFailure()) return;
        if (road.connected()) {
            TypeTexts(rig, *version, random);
            wrote = true;
            run(road.writeButton);
        }
        if (::testing::Test::HasFatalFailure()) return;
        if (road.connected() && random.chance(30)) run(road.connectButton);
        if (::testing::Test::HasFatalFailure()) return;
        module.vanish();  // faults not met go with the module
        module.plugIn();
        rig.loop.advanceBy(5000);

        std::string sent;
        for (const auto& r : rig.line.transcript())
            if (r.fromProgram) sent += std::string(r.bytes.begin(), r.bytes.end());
        ASSERT_EQ(sent.find("SAVEC"), std::string::npos) << where << ": a block was sent to a module that holds another";
        ASSERT_TRUE(module.block() == block) << where << ": the module's block changed";
        ASSERT_TRUE(road.connected() || road.idle()) << where << ": the window is neither idle nor connected";
        bool refusedAtIdentifier = false;
        std::string boxes;
        for (std::size_t i = boxesBefore; i < rig.dialogs.calls().size(); ++i) {
            const std::string& text = rig.dialogs.calls()[i].text;
            boxes += " [" + text + "]";
            ASSERT_NE(text, "Zakończony odczyt konfiguracji") << where;
            ASSERT_NE(text, "Zakończony zapis konfiguracji") << where;
            refusedAtIdentifier = refusedAtIdentifier || text.starts_with("Identyfikator pamięci");
        }
        if (clean && wrote && writable) {
            ASSERT_TRUE(refusedAtIdentifier) << where << ": a write without faults did not stop at the identifier:" << boxes;
        }
    }
}

class ModuleHoldsAnotherBlock : public ::testing::TestWithParam<SoakCase> {};

TEST_P(ModuleHoldsAnotherBlock, ForeignVersionIsNeverWrittenOver) { NeverWrittenOver(GetParam(), Held::Foreign); }
TEST_P(ModuleHoldsAnotherBlock, ErasedBlockIsNeverWrittenOver) { NeverWrittenOver(GetParam(), Held::Erased); }

INSTANTIATE_TEST_SUITE_P(EveryVersion, ModuleHoldsAnotherBlock, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(EveryProgram, ConfiguratorSoak, ::testing::ValuesIn(Programs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qor::configurator::test
