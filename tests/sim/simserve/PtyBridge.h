#pragma once
// Puts the program end of a simulated line on a pseudo-terminal: what a program writes to the
// terminal goes into the line, what the line delivers to the program end is written back. The
// line settings the program gives the terminal (speed, data bits, parity) are the program end's
// settings, so a wrong speed garbles as on a real cable. A program opening the terminal raises
// DTR on the line; closing it drops DTR (a modem hangs up, a module forgets its half line).

#include "platform/SerialBackend.h"
#include "tests/sim/SimLine.h"
#include "tests/sim/simserve/PollEventLoop.h"

#include <memory>
#include <string>

namespace qor::simserve {

class PtyBridge {
public:
    PtyBridge(PollEventLoop& loop, sim::SimPortBank& bank, int comNumber);
    ~PtyBridge();
    PtyBridge(const PtyBridge&) = delete;
    PtyBridge& operator=(const PtyBridge&) = delete;

    // Makes the terminal and a symbolic link to it at linkPath (an existing symbolic link there
    // is replaced, anything else is refused). Returns an error text, empty on success.
    std::string open(const std::string& linkPath);
    const std::string& terminalPath() const { return slavePath_; }
    bool programConnected() const { return programOpen_; }

private:
    void checkProgram();
    void readable();
    void programClosed();
    LineSettings terminalSettings() const;
    void flush();

    PollEventLoop& loop_;
    int comNumber_;
    std::unique_ptr<SerialBackend> backend_;
    int master_ = -1;
    std::string slavePath_;
    std::string linkPath_;
    bool programOpen_ = false;
    std::string out_;
    TimerId checkTimer_ = 0;
};

}  // namespace qor::simserve
