#include "tests/link/QorMRig.h"

#include <algorithm>
#include <cstdio>

namespace qor::link::test {

namespace {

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

std::string shown(const std::string& bytes) {
    std::string out;
    std::size_t binary = 0;
    auto flush = [&] {
        if (binary > 16) out += "<" + std::to_string(binary) + " bytes>";
        binary = 0;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto u = static_cast<unsigned char>(bytes[i]);
        const bool text = (u >= 0x20 && u < 0x7F) || u == '\r' || u == '\n';
        if (!text && bytes.size() > 16) {
            ++binary;
            continue;
        }
        flush();
        if (u == '\r') out += "\\r";
        else if (u == '\n') out += "\\n";
        else if (u == 0x06) out += "<ACK>";
        else if (u == 0x15) out += "<NAK>";
        else if (!text) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", u);
            out += hex;
        } else {
            out += static_cast<char>(u);
        }
    }
    flush();
    return out;
}

}  // namespace

void installFakeQorMCodec(FakeWindow& w, Program program) {
    w.decodeFn = [&w, program](std::span<const std::uint8_t> block) -> std::uint8_t {
        const auto& list = layouts(program);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const Layout& l) { return l.length == block.size(); });
        if (it == list.end()) return 4;
        std::uint8_t x = 0;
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
        if (w.version < 0 || w.version >= static_cast<int>(list.size()))
            return std::vector<std::uint8_t>(1024, 0);  // the buffer as it lies
        const int n = static_cast<int>(list[static_cast<std::size_t>(w.version)].length);
        return sim::ModuleSim::makeBlock(n, n - 1, 0x5C);
    };
}

QorMRig::QorMRig(Program p)
    : program(p),
      bank(loop),
      line(bank.line(1)),
      port(loop, bank.makeBackend()),
      host(loop),
      link(loop, port, linkVariant(p), host),
      commands(link, host) {
    bank.line(2);
    installFakeQorMCodec(host, p);
    host.init = "AT&F";
    host.recordVersionText = p == Program::QorM0210 ? "Qor-m v02.10" : "Qor-m v02.12";
}

std::string QorMRig::moduleVersion() const {
    return program == Program::QorM0210 ? "02.10" : "02.12";
}

sim::ModuleSim& QorMRig::cableModule(int baud, std::string_view version) {
    module = std::make_unique<sim::QorMModule>(loop, version.empty() ? moduleVersion() : version);
    module->attachLine(line, baud);
    host.conType = 0;
    return *module;
}

sim::ModuleSim& QorMRig::modemModule(std::string_view version) {
    module = std::make_unique<sim::QorMModule>(loop, version.empty() ? moduleVersion() : version);
    modem = std::make_unique<sim::HayesModem>(loop, line, 9600);
    modem->setRemote(module.get());
    host.conType = 1;
    return *module;
}

sim::HayesModem& QorMRig::modemOnly() {
    modem = std::make_unique<sim::HayesModem>(loop, line, 9600);
    host.conType = 1;
    return *modem;
}

bool QorMRig::runUntilMode(UiMode mode, std::int64_t limitMs) {
    const std::size_t seen = host.modes.size();
    return loop.runUntil(
        [&] {
            for (std::size_t i = seen; i < host.modes.size(); ++i)
                if (host.modes[i] == mode) return true;
            return false;
        },
        limitMs);
}

bool QorMRig::runUntilEnded(std::int64_t limitMs) {
    if (!runUntilMode(UiMode::umIdle, limitMs)) return false;
    return !port.isOpen() && link.MainParam.State == 0;
}

bool QorMRig::connect(std::int64_t limitMs) {
    commands.fbPolaczClick();
    return runUntilMode(UiMode::umConnected, limitMs);
}

std::size_t QorMRig::count(std::string_view needle) const {
    const std::string s = sent();
    std::size_t n = 0;
    for (std::size_t at = s.find(needle); at != std::string::npos; at = s.find(needle, at + 1))
        ++n;
    return n;
}

std::string QorMRig::transcript() const {
    struct Row {
        std::int64_t ms;
        std::string text;
    };
    std::vector<Row> rows;
    for (const auto& r : line.transcript())
        rows.push_back({r.ms, std::string(r.fromProgram ? "> " : "< ") + shown(r.bytes)});
    std::vector<Row> boxes;
    for (const auto& b : host.boxLog) boxes.push_back({b.ms, "! " + b.text});
    std::vector<Row> all;
    std::merge(rows.begin(), rows.end(), boxes.begin(), boxes.end(), std::back_inserter(all),
               [](const Row& a, const Row& b) { return a.ms < b.ms; });
    std::string out;
    for (const auto& r : all) out += std::to_string(r.ms) + " " + r.text + "\n";
    return out;
}

std::vector<std::string> QorMRig::boxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : host.boxLog) out.push_back(b.text);
    return out;
}

}  // namespace qor::link::test
