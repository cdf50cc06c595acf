// The simulator server's parts on a real pseudo-terminal in real time: a program end opened at
// the module's speed is answered, one at another speed is not, and closing the terminal drops
// DTR so the modem in front of the module hangs up.

#include "tests/sim/simserve/Devices.h"
#include "tests/sim/simserve/PollEventLoop.h"
#include "tests/sim/simserve/PtyBridge.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace qor::simserve {
namespace {

// Each listed program name must find a device kind; the bare family name without a version suffix
// must find none.
TEST(SimServeDevices, EveryProgramHasASimulatedModule) {
    for (const char* p : {"Qor_m_kon_0212", "Qor_m_kon_0210", "Qor_sm_kon_0115", "Qor2_sm_kon_0204",
                          "Qor3_sm_kon", "Qor4_sm_kon_0402", "Qor_m_monitor_207",
                          "Qor_m_monitor_205b", "Qor_m_monitor_204", "Qor_m_monitor_103",
                          "Qor_m_monitor_102"})
        EXPECT_NE(findDeviceKind(p), nullptr) << p;
    EXPECT_EQ(findDeviceKind("Qor_m_kon"), nullptr);
}

// The Qor4 kind accepts an empty firmware text and 04.00 but refuses 03.03; the Qor_m 02.12 kind
// accepts no other version.
TEST(SimServeDevices, AnSmModuleCanRunAnotherFirmwareOfItsProgramsList) {
    const DeviceKind& qor4 = *findDeviceKind("Qor4_sm_kon_0402");
    EXPECT_TRUE(firmwareKnown(qor4, ""));
    EXPECT_TRUE(firmwareKnown(qor4, "04.00"));
    EXPECT_FALSE(firmwareKnown(qor4, "03.03"));
    EXPECT_FALSE(firmwareKnown(*findDeviceKind("Qor_m_kon_0212"), "02.10"));
}

// Opens the slave through the link as a program would: non-blocking, raw, at the given speed,
// which the bridge then reads as the program end's settings.
struct Terminal {
    explicit Terminal(const std::string& path, speed_t speed) {
        fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, speed);
        ::tcsetattr(fd, TCSANOW, &t);
    }
    ~Terminal() { close(); }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    // A short or failed write fails the test; ASSERT_EQ here returns only from send, not from the
    // test.
    void send(const std::string& s) { ASSERT_EQ(::write(fd, s.data(), s.size()), ssize_t(s.size())); }
    int fd = -1;
    std::string received;
};

class SimServe : public ::testing::Test {
protected:
    static ServeOptions Options(std::string program, bool modem, int baud) {
        ServeOptions o;
        o.program = std::move(program);
        o.modem = modem;
        o.baud = baud;
        return o;
    }
    void serve(const ServeOptions& o) {
        device = findDeviceKind(o.program)->make(loop, bank.line(1), o);
        char dir[] = "/tmp/qor-simserve-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dir_ = dir;
        link = dir_ + "/com1";
        // An empty error text means the terminal and its link were made.
        ASSERT_EQ(bridge.open(link), "");
    }
    void TearDown() override {
        if (!dir_.empty()) {
            ::unlink(link.c_str());
            ::rmdir(dir_.c_str());
        }
    }
    // Runs the loop until the terminal has received `until` or limitMs of real time pass.
    bool exchange(Terminal& t, const std::string& send, const std::string& until, int limitMs) {
        // The callback holds t by reference, so the watch is removed before exchange returns.
        loop.watch(t.fd, [&] {
            char buf[2048];
            const ssize_t n = ::read(t.fd, buf, sizeof buf);
            if (n > 0) t.received.append(buf, static_cast<std::size_t>(n));
        });
        const std::int64_t end = loop.nowMs() + limitMs;
        bool sent = false;
        // The text is sent only after the bridge's check has seen the terminal opened, so the
        // module's line is open before the bytes arrive.
        loop.run([&] {
            if (!sent && bridge.programConnected()) {
                t.send(send);
                sent = true;
            }
            return (!until.empty() && t.received.find(until) != std::string::npos) ||
                   loop.nowMs() >= end;
        });
        loop.unwatch(t.fd);
        // An empty until never counts as received, so such a call returns false once limitMs has
        // passed.
        return !until.empty() && t.received.find(until) != std::string::npos;
    }

    PollEventLoop loop;
    sim::SimPortBank bank{loop};
    // Declared after loop and bank, so it is built after them and destroyed before them.
    PtyBridge bridge{loop, bank, 1};
    std::unique_ptr<ServedDevice> device;
    std::string link;
    std::string dir_;
};

TEST_F(SimServe, AnswersOnlyAtTheModulesSpeed) {
    serve(Options("Qor_m_kon_0212", false, 19200));
    {
        // At 9600 bit/s against a module at 19200 the bytes garble and no identification comes
        // back. The scope closes this terminal before the next one opens.
        Terminal slow(link, B9600);
        EXPECT_FALSE(exchange(slow, "SRV\r\n", "Qor-m", 400));
    }
    Terminal t(link, B19200);
    EXPECT_TRUE(exchange(t, "SRV\r\n", "Qor-m v02.12\r\n", 3000));
    t.received.clear();
    // The expected bytes are built with an explicit length of 4, so they are matched exactly.
    EXPECT_TRUE(exchange(t, "READC\r\n", std::string("\x03\x20\x12\x02", 4), 3000));
}

TEST_F(SimServe, ServesTheChosenFirmwaresBlock) {
    ServeOptions o = Options("Qor4_sm_kon_0402", false, 19200);
    // A firmware chosen on a 04.02 kind; the identification answer must name the chosen version.
    o.firmware = "04.00";
    serve(o);
    Terminal t(link, B19200);
    EXPECT_TRUE(exchange(t, "SRV\r\n", "QOR v04.00\r\n", 3000));
}

TEST_F(SimServe, ClosingTheTerminalHangsUpTheModem) {
    serve(Options("Qor_m_kon_0212", true, 9600));
    Terminal t(link, B9600);
    // Dials through the modem until the module's prompt arrives, leaving the line in a call.
    EXPECT_TRUE(exchange(t, "ATDT1\r\n", "> ", 8000));
    t.close();
    // 150 ms spans several 20 ms checks, enough for the bridge to see the hang-up.
    const std::int64_t end = loop.nowMs() + 150;
    loop.run([&] { return loop.nowMs() >= end; });  // the server sees the close
    EXPECT_FALSE(bridge.programConnected());
    // Reopening the same link works because the bridge keeps its master and link across the
    // program's close.
    Terminal again(link, B9600);
    EXPECT_TRUE(exchange(again, "AT\r\n", "OK\r\n", 3000));  // command mode: the call ended
}

}  // namespace
}  // namespace qor::simserve
