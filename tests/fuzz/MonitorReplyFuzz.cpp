// The monitor's receivers of the module port (OK and ERROR after a command) and of the CLO port
// (the module test's replies), for every build of the table, fed the input's bytes in chunks the input chooses
// while the machine waits. Steering bytes: the build and the port, the chunking.
//
// Invariants: after every chunk the module port's reply is 2 when all that arrived holds
// CR LF "ERROR" CR LF, else 1 when it holds CR LF "OK" CR LF, else 0, and the kept text is all that
// arrived; the CLO reply is 3 once "SERVICE" CR arrived (newer builds), or 4 once "/?!" CR LF and
// else 3 once "/A00000001!" CR LF arrived (older builds), else 0. On the next beat the machine goes
// on (sends its next command) exactly when the awaited reply came; an ERROR makes it wait.

#include "monitor/MonitorLink.h"
#include "tests/monitor/TableModel.h"
#include "platform/VirtualEventLoop.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/sim/FeedBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace qor;
using namespace qor::monitor;

namespace {

class QuietHost : public MonitorHost {
public:
    void setBusy(int) override {}
    void disableStartControls() override {}
    void setStatusText(const std::string&) override {}
    void showError(const std::string&) override {}
    void showInfo(const std::string&) override {}
    void setPortActive(PortKind, bool) override {}
    std::string loginPassword() const override { return "haslo"; }
    bool rs485Mode() const override { return false; }
    void clearTestLog() override {}
    void logTest(const std::string&, const std::string&) override {}
};

struct Rig {
    explicit Rig(BuildId id)
        : build(monitorBuild(id)), tables(build), com(new sim::FeedBackend), clo(new sim::FeedBackend),
          link(loop, build, tables, host, std::unique_ptr<SerialBackend>(com), std::unique_ptr<SerialBackend>(clo)) {}

    // Runs the machine until `ready`, answering every command on the module port with an OK.
    bool runUntil(const std::function<bool()>& ready) {
        std::size_t answered = 0;
        for (int i = 0; i < 400 && !ready(); ++i) {
            loop.advanceBy(10);
            if (ready()) break;
            if (com->sent.size() > answered && com->sent.back() == '\r') {
                answered = com->sent.size();
                com->feed("\r\nOK\r\n");
                loop.runUntilIdle();
            }
        }
        return ready();
    }

    VirtualEventLoop loop;
    MonitorBuild build;
    TableModel tables;
    QuietHost host;
    sim::FeedBackend* com;  // owned by the link's port
    sim::FeedBackend* clo;
    MonitorLink link;
};

bool holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

int moduleReply(std::string_view text) { return holds(text, "\r\nERROR\r\n") ? 2 : holds(text, "\r\nOK\r\n") ? 1 : 0; }

int cloReply(bool newer, std::string_view text) {
    if (newer) return holds(text, "SERVICE\r") ? 3 : 0;
    return holds(text, "/?!\r\n") ? 4 : holds(text, "/A00000001!\r\n") ? 3 : 0;
}

void moduleWait(Rig& rig, const std::vector<std::string_view>& chunks) {
    QOR_REQUIRE(rig.link.startRead(), "a read did not start");
    QOR_REQUIRE(rig.runUntil([&] { return rig.com->sent == "AT#\r"; }), "the read sent no attention command");
    std::string arrived;
    for (std::string_view c : chunks) {
        rig.com->feed(c);
        rig.loop.runUntilIdle();
        arrived += c;
        QOR_REQUIRE(rig.link.param().comRxBuffer == arrived, "the module port kept other text than arrived");
        QOR_REQUIRE(static_cast<int>(rig.link.param().comReply) == moduleReply(arrived), "the module port's reply is not what arrived says");
    }
    const std::size_t sent = rig.com->sent.size();
    rig.loop.advanceBy(1000);
    QOR_REQUIRE((rig.com->sent.size() > sent) == (moduleReply(arrived) == 1),
                "the read went on without its OK, or stayed after it");
}

void cloWait(Rig& rig, const std::vector<std::string_view>& chunks) {
    const bool newer = rig.build.newerTest;
    QOR_REQUIRE(rig.link.startTest(), "a test did not start");
    QOR_REQUIRE(rig.runUntil([&] { return rig.link.param().testState == TestState::CloWait && rig.link.param().step == CommandStep::AwaitReply; }),
                "the test never waited on the CLO port");
    std::string arrived;
    for (std::string_view c : chunks) {
        rig.clo->feed(c);
        rig.loop.runUntilIdle();
        arrived += c;
        QOR_REQUIRE(rig.link.param().cloRxBuffer == arrived, "the CLO port kept other text than arrived");
        QOR_REQUIRE(static_cast<int>(rig.link.param().cloReply) == cloReply(newer, arrived), "the CLO port's reply is not what arrived says");
    }
    rig.loop.advanceBy(1000);
    QOR_REQUIRE((rig.link.param().testState != TestState::CloWait) == (cloReply(newer, arrived) == 3),
                "the test went on without its CLO reply, or stayed after it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every build of the table: the first byte is the build's place, plus the count of builds for
    // the CLO port.
    const auto& builds = monitorBuildIds();
    qor::fuzz::Input in(data, size);
    const std::uint8_t pick = in.byte();
    const std::uint8_t seed = in.byte();
    const std::string_view rest = in.rest().substr(0, 4096);
    Rig rig(builds[pick % builds.size()]);
    if ((pick / builds.size()) % 2 == 0)
        moduleWait(rig, qor::fuzz::ChunksOf(rest, seed, 1 + seed % 24));
    else
        cloWait(rig, qor::fuzz::ChunksOf(rest, seed, 1 + seed % 24));
    return 0;
}
