/*
 * Sets up the Qor-m test rig. The fake codec checks a block against the current build's layout
 * list by its length and its XOR check byte. On a match, decoding sets the window's version index
 * and record text as a read of the real module would, and encoding builds a patterned block sized
 * for the selected version. The rig's other methods create a module on the cable, a module behind
 * a simulated modem, or a modem with nothing behind it. Each records the matching connection type
 * in `host.conType`, 0 for cable and 1 for modem.
 */
#include "tests/link/QorMRig.h"

#include <algorithm>

namespace qor::link::test {

namespace {

// One firmware layout: the identification text the decoder records and the block length. The
// length counts the trailing check byte, which the decoder compares with the XOR of every byte
// before it.
struct Layout {
    const char* ident;
    std::size_t length;
};

const std::vector<Layout>& layouts(Program program) {
    // In the order of the window's version list; 02.10 in the 02.12 build is readable only.
    static const std::vector<Layout> m12 = {
        {"Qor-m v02.12", 800}, {"Qor-m v02.11", 798}, {"Qor-m v02.10", 810}};
    static const std::vector<Layout> m10 = {{"Qor-m v02.10", 810}};
    return program == Program::QorM0210 ? m10 : m12;
}

}  // namespace

void installFakeQorMCodec(FakeWindow& w, Program program) {
    // Returns 4 when no layout has the block's length, 3 when the check byte fails, and 0 on
    // success. For example, an 810-byte block in the 02.12 build matches position 2. Since 2 is
    // not below 2, the version becomes -1 and the record text becomes "Qor-m v02.10".
    w.decodeFn = [&w, program](std::span<const std::uint8_t> block) -> std::uint8_t {
        const auto& list = layouts(program);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Layout& l) { return l.length == block.size(); });
        if (it == list.end()) return 4;
        std::uint8_t x = 0;
        // An empty block never gets here, because no layout has length 0, so `back()` is only
        // reached on a non-empty block.
        for (std::size_t i = 0; i + 1 < block.size(); ++i) x ^= block[i];
        if (x != block.back()) return 3;
        const int position = static_cast<int>(it - list.begin());
        const int listed = program == Program::QorM0212 ? 2 : 1;  // entries of fcbWersja
        w.version = position < listed ? position : -1;
        w.recordVersionText = it->ident;
        return 0;
    };
    w.encodeFn = [&w, program]() {
        const auto& list = layouts(program);
        // A version outside the list yields 1024 zero bytes instead of a layout-sized block.
        if (w.version < 0 || w.version >= static_cast<int>(list.size()))
            return std::vector<std::uint8_t>(1024, 0);  // the buffer as it lies
        const int n = static_cast<int>(list[static_cast<std::size_t>(w.version)].length);
        return sim::ModuleSim::makeBlock(n, n - 1, 0x5C);
    };
}

// Besides installing the codec, the record version text starts equal to the build's own module
// version, so a plain write finds no mismatch.
QorMRig::QorMRig(Program p) : MachineRig(p) {
    installFakeQorMCodec(host, p);
    host.init = "AT&F";
    host.recordVersionText = p == Program::QorM0210 ? "Qor-m v02.10" : "Qor-m v02.12";
}

// Used by `cableModule` and `modemModule` when they are given an empty version.
std::string QorMRig::moduleVersion() const {
    return program == Program::QorM0210 ? "02.10" : "02.12";
}

// Replaces any earlier module and marks the connection as cable (`conType` 0).
sim::ModuleSim& QorMRig::cableModule(int baud, std::string_view version) {
    module = std::make_unique<sim::QorMModule>(loop, version.empty() ? moduleVersion() : version);
    module->attachLine(line, baud);
    host.conType = 0;
    return *module;
}

// The modem sits on the line at 9600 bit/s and forwards to the module as its remote end.
sim::ModuleSim& QorMRig::modemModule(std::string_view version) {
    module = std::make_unique<sim::QorMModule>(loop, version.empty() ? moduleVersion() : version);
    modem = std::make_unique<sim::HayesModem>(loop, line, 9600);
    modem->setRemote(module.get());
    host.conType = 1;
    return *module;
}

// Leaves `module` as it was; only the modem is replaced.
sim::HayesModem& QorMRig::modemOnly() {
    modem = std::make_unique<sim::HayesModem>(loop, line, 9600);
    host.conType = 1;
    return *modem;
}

}  // namespace qor::link::test
