#pragma once
// What the end-to-end tests share: a simulated module served on a pseudo-terminal by qor_simserve,
// a fixed wall clock, and waiting on the Qt event loop for a condition.

#include "configurator/Clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qor::e2e {

inline bool spin(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

// A simulated module on a pseudo-terminal, reached through a link at `path`.
class SimServe {
public:
    // `extra`: further arguments of qor_simserve ("--firmware", ".1.11", "--dump", path ...).
    SimServe(const std::string& program, int baud, std::string path, std::vector<std::string> extra = {})
        : path_(std::move(path)) {
        std::filesystem::remove(path_);
        std::vector<std::string> args = {QOR_SIMSERVE, "--program", program, "--link", path_, "--baud",
                                          std::to_string(baud)};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execv(QOR_SIMSERVE, argv.data());
            ::_exit(127);
        }
    }
    ~SimServe() { stop(); }
    // Ends the server and waits for it (it writes its --dump file on the way out).
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        std::filesystem::remove(path_);
    }
    bool ready() const { return std::filesystem::exists(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    pid_t pid_ = -1;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FixedClock : public configurator::WallClock {
public:
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 10, 0, 0}; }
};


}  // namespace qor::e2e
