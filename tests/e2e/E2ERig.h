#pragma once
// What the end-to-end tests share: a simulated module served on a pseudo-terminal by qor_simserve,
// and a wait that keeps Qt's events running.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <QTimer>

#include "configurator/Clock.h"
#include "tests/qtio/LoopRun.h"
#include "platform/SerialBackend.h"
#include "ui/ScriptedDialogs.h"

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qor::e2e {

using test::CpuMs;
using test::LoopRun;
using test::RunLoopFor;

using test::kPatienceMs;

// Runs Qt's events until pred() holds; false only for a hang (see kPatienceMs).
inline bool waitFor(const std::function<bool()>& pred, int ms = kPatienceMs) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

// Runs Qt's events for `ms`: for "nothing more follows", where nothing is awaited.
inline void runFor(int ms) {
    waitFor([] { return false; }, ms);
}

// The wall clock the windows show: a fixed moment, so nothing depends on the day the tests run.
class FixedClock : public configurator::WallClock {
public:
    configurator::LocalDateTime now() const override { return {2026, 12, 14, 10, 0, 0}; }
};

// Whether a box with this text was shown.
inline bool Shown(const ui::ScriptedDialogs& dialogs, std::string_view text) {
    for (const auto& c : dialogs.calls())
        if (c.text == text) return true;
    return false;
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real backend, keeping every byte the program sends to the module.
class RecordingBackend : public SerialBackend {
public:
    RecordingBackend(std::unique_ptr<SerialBackend> inner, std::string& sent)
        : inner_(std::move(inner)), sent_(sent) {
        inner_->onReceived = [this](std::string_view bytes) {
            if (onReceived) onReceived(bytes);
        };
        inner_->onLost = [this] {
            if (onLost) onLost();
        };
    }
    OpenFailure open(int comNumber, const LineSettings& settings) override {
        return inner_->open(comNumber, settings);
    }
    void close() override { inner_->close(); }
    bool isOpen() const override { return inner_->isOpen(); }
    bool applySettings(const LineSettings& settings) override {
        return inner_->applySettings(settings);
    }
    void write(std::string_view bytes) override {
        sent_.append(bytes);
        inner_->write(bytes);
    }

private:
    std::unique_ptr<SerialBackend> inner_;
    std::string& sent_;
};

class SimServe {
public:
    // `more`: further options ("--firmware", "03.01", "--saved", file).
    SimServe(const std::string& program, int baud, std::string path, std::vector<std::string> more = {})
        : path_(std::move(path)) {
        std::filesystem::remove(path_);
        std::vector<std::string> args{QOR_SIMSERVE, "--program", program, "--link", path_, "--baud",
                                      std::to_string(baud)};
        args.insert(args.end(), more.begin(), more.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(QOR_SIMSERVE, argv.data());
            ::_exit(127);
        }
    }
    ~SimServe() {
        stop();
        std::filesystem::remove(path_);
    }
    // Ends the simulator: its pseudo-terminal vanishes under whoever has it open.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool ready() const { return std::filesystem::exists(path_); }
    // Waits for the simulator to start and names its link as COM 1.
    bool servesCom1() const {
        if (!waitFor([&] { return ready(); })) return false;
        ::setenv("QOR_COM1", path_.c_str(), 1);
        return true;
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    pid_t pid_ = -1;
};

}  // namespace qor::e2e
