#pragma once
// The meter side of the module's CLO/RS-485 line, for the monitor's module test. Newer
// exchange: once the module was told "AT#SERVICE", "SERVICE" CR goes out on the line. Older
// exchange: CR LF from the PC is answered with "/A00000001!" CR LF, "/g00000001!" CR LF with
// "/?!" CR LF. Faults: silence, other answers.

#include "platform/EventLoop.h"
#include "tests/sim/SimLine.h"

#include <string>

namespace qor::sim {

class CloPeer {
public:
    CloPeer(EventLoop& loop, DeviceEnd& line);
    CloPeer(const CloPeer&) = delete;
    CloPeer& operator=(const CloPeer&) = delete;

    // The module accepted "AT#SERVICE": the newer exchange's text follows after delayMs.
    void serviceRequested();

    bool silent = false;
    std::int64_t delayMs = 20;
    std::string serviceText = "SERVICE\r";
    std::string firstAnswer = "/A00000001!\r\n";
    std::string secondAnswer = "/?!\r\n";

    const std::string& receivedBytes() const { return rx_; }

private:
    void bytesIn(std::string_view bytes);
    void answer(const std::string& text);

    EventLoop& loop_;
    DeviceEnd& line_;
    std::string rx_;
    std::string pending_;
};

}  // namespace qor::sim
