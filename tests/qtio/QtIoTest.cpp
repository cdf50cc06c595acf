#include "platform/ComPort.h"
#include "qt/QSerialPortBackend.h"
#include "qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "tests/qtio/LoopRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace qor::qt {
namespace {

// Runs Qt's loop until pred() holds; false only for a hang.
bool spin(const std::function<bool()>& pred, int ms = test::kPatienceMs) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

// A pseudo-terminal pair: the program opens the slave as COM 1; the test plays the far end.
class Pty {
public:
    Pty() {
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
        name_ = name;
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        termios t{};
        ::tcgetattr(slave_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    ~Pty() {
        closeFarEnd();
        if (slave_ >= 0) ::close(slave_);
    }
    // The far end goes away: the line hangs up under whoever has the device open.
    void closeFarEnd() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    const std::string& name() const { return name_; }
    void send(const std::string& s) { (void)!::write(master_, s.data(), s.size()); }
    std::string readAll() {
        std::string out;
        char buf[256];
        ssize_t n;
        while ((n = ::read(master_, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        return out;
    }
    speed_t slaveSpeed() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return ::cfgetospeed(&t);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string name_;
};

TEST(QtEventLoop, TimersRunInOrderAndCancel) {
    QtEventLoop loop;
    std::string order;
    loop.startTimer(30, [&] { order += 'b'; });
    loop.post([&] { order += 'a'; });
    const auto id = loop.startTimer(10, [&] { order += 'x'; });
    loop.cancel(id);
    int repeats = 0;
    TimerId rep = 0;
    rep = loop.startTimer(5, [&] {
        if (++repeats == 3) loop.cancel(rep);
    }, 5);
    ASSERT_TRUE(spin([&] { return order.size() == 2 && repeats == 3; }));
    EXPECT_EQ(order, "ab");
    EXPECT_GE(loop.nowMs(), 30);
}

TEST(QSerialPortBackend, BytesBothWaysSpeedChangeAndOpenFailures) {
    Pty pty;
    ASSERT_FALSE(pty.name().empty());
    ::setenv("QOR_COM1", pty.name().c_str(), 1);
    QtEventLoop loop;
    ComPort port(loop, std::make_unique<QSerialPortBackend>());
    port.setComNumber(1);
    port.setBaud(9600);
    ASSERT_EQ(port.open(), OpenFailure::None);

    std::string got;
    port.onTriggerAvail = [&](int n) {
        for (int i = 0; i < n; ++i) got += static_cast<char>(port.getChar());
    };
    pty.send("Qor-m v02.12\r\n");
    ASSERT_TRUE(spin([&] { return got.size() == 14; }));
    EXPECT_EQ(got, "Qor-m v02.12\r\n");

    port.putString("SRV\r\n");
    std::string far;
    ASSERT_TRUE(spin([&] {
        far += pty.readAll();
        return far.size() >= 5;
    }));
    EXPECT_EQ(far, "SRV\r\n");

    EXPECT_TRUE(port.setBaud(57600));  // on the open port, at once
    EXPECT_EQ(pty.slaveSpeed(), static_cast<speed_t>(B57600));

    ComPort second(loop, std::make_unique<QSerialPortBackend>());
    second.setComNumber(1);
    EXPECT_EQ(second.open(), OpenFailure::AlreadyOpen);

    ::setenv("QOR_COM2", "/dev/qor-no-such-device", 1);
    ComPort missing(loop, std::make_unique<QSerialPortBackend>());
    missing.setComNumber(2);
    EXPECT_EQ(missing.open(), OpenFailure::BadId);
    missing.setComNumber(9);
    EXPECT_EQ(missing.open(), OpenFailure::BadId);

    port.close();
    EXPECT_EQ(second.open(), OpenFailure::None);  // free again once closed
    ::unsetenv("QOR_COM1");
    ::unsetenv("QOR_COM2");
}

// A hung-up line reads as readable with nothing to read for ever; the first sign of it closes
// the device, so the loop goes quiet, the loss is reported once, and nothing more is written.
TEST(QSerialPortBackend, AHungUpLineIsReportedOnceAndCostsNothing) {
    Pty pty;
    ASSERT_FALSE(pty.name().empty());
    ::setenv("QOR_COM1", pty.name().c_str(), 1);
    QtEventLoop loop;
    ComPort port(loop, std::make_unique<QSerialPortBackend>());
    int lost = 0;
    port.onDeviceLost = [&] { ++lost; };
    ASSERT_EQ(port.open(), OpenFailure::None);
    pty.send("abc");
    ASSERT_TRUE(spin([&] { return port.bytesWaiting() == 3; }));

    pty.closeFarEnd();
    ASSERT_TRUE(spin([&] { return lost == 1; }));
    const test::LoopRun quiet = test::RunLoopFor(1000);
    std::printf("after the hang-up: %.0f wakeups/s, %.2f%% of a core\n", quiet.wakeupsPerSecond(),
                quiet.cpuShare * 100.0);
    EXPECT_TRUE(quiet.idle()) << quiet.wakeupsPerSecond() << " wakeups a second";
    EXPECT_EQ(lost, 1);
    // The port stays open for the program to close; writes go nowhere meanwhile.
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.deviceLost());
    port.putString("AT\r");
    port.close();
    EXPECT_FALSE(port.isOpen());
    ::unsetenv("QOR_COM1");
}

}  // namespace
}  // namespace qor::qt

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
