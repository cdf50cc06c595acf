// qor_simserve: serves a simulated module (and on request a simulated modem in front of it) on a
// pseudo-terminal, so a program can connect to it as to a real serial port.
//
//   qor_simserve --program NAME --link PATH [--modem] [--baud N] [--firmware V]
//                [--saved FILE] [--block FILE] [--quiet]
//
// PATH becomes a symbolic link to the terminal; point the program's COM 1 at it (QOR_COM1=PATH).
// Runs until interrupted (SIGINT, SIGTERM), then removes the link. A configurator's module can
// run another firmware version of the program (V as its line names it, "02.01"), start with the
// settings block in a file, and write every block it stores after a "SAVEC" to a file. --quiet
// leaves out the line saying what it serves where; errors are still printed.

#include "tests/sim/simserve/Devices.h"
#include "tests/sim/simserve/PollEventLoop.h"
#include "tests/sim/simserve/PtyBridge.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

volatile std::sig_atomic_t gStop = 0;

void onSignal(int) { gStop = 1; }

int usage(const char* why) {
    if (why != nullptr) std::fprintf(stderr, "qor_simserve: %s\n", why);
    std::fprintf(stderr,
                 "usage: qor_simserve --program NAME --link PATH [--modem] [--baud N] [--firmware V]\n"
                 "                    [--saved FILE] [--block FILE] [--quiet]\n"
                 "programs:");
    for (const auto& k : qor::simserve::deviceKinds())
        std::fprintf(stderr, " %.*s", static_cast<int>(k.program.size()), k.program.data());
    std::fprintf(stderr, "\n");
    return 2;
}

bool knownSpeed(int baud) {
    for (int s : {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400})
        if (s == baud) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qor::simserve;
    ServeOptions options;
    std::string link;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--program" && hasValue) {
            options.program = argv[++i];
        } else if (a == "--link" && hasValue) {
            link = argv[++i];
        } else if (a == "--modem") {
            options.modem = true;
        } else if (a == "--baud" && hasValue) {
            char* end = nullptr;
            const long baud = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || !knownSpeed(static_cast<int>(baud)))
                return usage("--baud needs a standard speed such as 9600 or 19200");
            options.baud = static_cast<int>(baud);
        } else if (a == "--firmware" && hasValue) {
            options.firmware = argv[++i];
        } else if (a == "--saved" && hasValue) {
            options.savedBlockFile = argv[++i];
        } else if (a == "--block" && hasValue) {
            std::ifstream in(argv[++i], std::ios::binary);
            if (!in) return usage("--block names a file that cannot be read");
            options.block.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--help" || a == "-h") {
            return usage(nullptr);
        } else {
            return usage(("unknown argument: " + std::string(a)).c_str());
        }
    }
    if (options.program.empty() || link.empty()) return usage("--program and --link are needed");
    const DeviceKind* kind = findDeviceKind(options.program);
    if (kind == nullptr) return usage(("no simulated module for " + options.program).c_str());
    if (!firmwareKnown(*kind, options.firmware))
        return usage(("no firmware " + options.firmware + " for " + options.program).c_str());
    if (options.modem && !kind->modemAllowed)
        return usage("this program talks to its module by cable only");

    PollEventLoop loop;
    qor::sim::SimPortBank bank(loop);
    qor::sim::SimLine& line = bank.line(1);
    std::unique_ptr<ServedDevice> device;
    try {
        device = kind->make(loop, line, options);
    } catch (const std::runtime_error& e) {
        return usage(e.what());
    }
    if (device == nullptr) return usage(("no firmware " + options.firmware + " for " + options.program).c_str());
    PtyBridge bridge(loop, bank, 1);
    const std::string error = bridge.open(link);
    if (!error.empty()) {
        std::fprintf(stderr, "qor_simserve: %s\n", error.c_str());
        return 1;
    }

    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    if (!quiet)
        std::fprintf(stderr, "qor_simserve: %s: %s on %s (link %s)\n", options.program.c_str(),
                     device->description().c_str(), bridge.terminalPath().c_str(), link.c_str());
    loop.run([] { return gStop != 0; });
    return 0;
}
