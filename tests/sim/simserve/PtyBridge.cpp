/*
 * Bridges one simulated line to a pseudo-terminal. open() creates the master, makes it
 * non-blocking and raw at 9600, links the slave's path and starts a repeating 20 ms check.
 * checkProgram() uses the master's hang-up state to see the program open or close the slave. On
 * open it opens the backend with the terminal's settings and watches the master, and readable()
 * passes the program's bytes to the backend. Bytes the backend receives queue in out_, flush()
 * writes them while the program is open, and programClosed() drops the queue and closes the
 * backend.
 */
#include "tests/sim/simserve/PtyBridge.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qor::simserve {

namespace {

// Period of the program check, which is also the retry interval for output that a full terminal
// refused.
constexpr std::int64_t kCheckMs = 20;

// Maps a termios speed constant to bit/s; any speed not listed gives 0.
int speedOf(speed_t s) {
    switch (s) {
        case B300: return 300;
        case B600: return 600;
        case B1200: return 1200;
        case B2400: return 2400;
        case B4800: return 4800;
        case B9600: return 9600;
        case B19200: return 19200;
        case B38400: return 38400;
        case B57600: return 57600;
        case B115200: return 115200;
        case B230400: return 230400;
        default: return 0;
    }
}

}  // namespace

PtyBridge::PtyBridge(PollEventLoop& loop, sim::SimPortBank& bank, int comNumber)
    : loop_(loop), comNumber_(comNumber), backend_(bank.makeBackend()) {
    bank.line(comNumber);
    // Bytes from the line are queued before the write, so whatever a non-blocking write cannot
    // take stays for the next flush.
    backend_->onReceived = [this](std::string_view bytes) {
        out_.append(bytes);
        flush();
    };
}

PtyBridge::~PtyBridge() {
    if (checkTimer_ != 0) loop_.cancel(checkTimer_);
    if (master_ >= 0) {
        loop_.unwatch(master_);
        ::close(master_);
    }
    if (!linkPath_.empty()) ::unlink(linkPath_.c_str());
}

std::string PtyBridge::open(const std::string& linkPath) {
    struct stat st{};
    // lstat rather than stat, so a link whose target is gone is still seen as a link and replaced.
    if (::lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) return linkPath + ": exists and is not a symbolic link";
        ::unlink(linkPath.c_str());
    }
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return std::string("posix_openpt: ") + std::strerror(errno);
    const char* name = ::ptsname(master_);
    if (name == nullptr) return std::string("ptsname: ") + std::strerror(errno);
    slavePath_ = name;
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Raw until the program sets its own line: nothing echoed, nothing translated.
    termios t{};
    if (::tcgetattr(master_, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B9600);
        ::tcsetattr(master_, TCSANOW, &t);
    }
    // The check timer starts only after the link exists; any earlier failure returns with no timer
    // running.
    if (::symlink(slavePath_.c_str(), linkPath.c_str()) != 0)
        return linkPath + ": " + std::strerror(errno);
    linkPath_ = linkPath;
    checkTimer_ = loop_.startTimer(kCheckMs, [this] { checkProgram(); }, kCheckMs);
    return {};
}

// The terminal's settings are the slave's; on Linux the master's terminal calls reach them.
LineSettings PtyBridge::terminalSettings() const {
    LineSettings s;
    termios t{};
    if (::tcgetattr(master_, &t) != 0) return s;
    s.baud = speedOf(::cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
        case CS5: s.dataBits = 5; break;
        case CS6: s.dataBits = 6; break;
        case CS7: s.dataBits = 7; break;
        default: s.dataBits = 8; break;
    }
    // PARODD counts only when PARENB is set: PARENB with PARODD gives Odd, PARENB alone gives
    // Even.
    s.parity = (t.c_cflag & PARENB) == 0 ? Parity::None
               : (t.c_cflag & PARODD) != 0 ? Parity::Odd
                                          : Parity::Even;
    s.stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return s;
}

// While nobody holds the terminal open its master reports a hang-up; that is how an open and a
// close by the program are seen. The line settings are followed here too.
void PtyBridge::checkProgram() {
    // A zero timeout makes this a probe that never blocks; the master reports POLLHUP while no one
    // holds the slave open.
    pollfd p{master_, POLLIN, 0};
    ::poll(&p, 1, 0);
    const bool hangUp = (p.revents & POLLHUP) != 0;
    // An open is taken on the first check with no hang-up. A close is taken only when the hang-up
    // comes with no input pending, so bytes the program wrote before closing are read first.
    if (!programOpen_ && !hangUp) {
        programOpen_ = true;
        backend_->open(comNumber_, terminalSettings());
        loop_.watch(master_, [this] { readable(); });
    } else if (programOpen_ && hangUp && (p.revents & POLLIN) == 0) {
        programClosed();
        return;
    }
    // Settings are re-read on every check, so a speed the program changes without writing reaches
    // the line within 20 ms.
    if (programOpen_) {
        backend_->applySettings(terminalSettings());
        flush();
    }
}

void PtyBridge::programClosed() {
    programOpen_ = false;
    loop_.unwatch(master_);
    out_.clear();
    backend_->close();
}

void PtyBridge::readable() {
    char buf[4096];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        backend_->applySettings(terminalSettings());  // the speed the bytes were sent at
        backend_->write(std::string_view(buf, static_cast<std::size_t>(n)));
        return;
    }
    // A read of zero bytes, or any other error, is taken as a close.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    programClosed();  // EIO: the program closed the terminal
}

void PtyBridge::flush() {
    while (!out_.empty() && programOpen_) {
        const ssize_t n = ::write(master_, out_.data(), out_.size());
        if (n <= 0) return;  // full: the check timer tries again
        out_.erase(0, static_cast<std::size_t>(n));
    }
}

}  // namespace qor::simserve
