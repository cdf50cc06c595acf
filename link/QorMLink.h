#pragma once
// The connection state machine of the two Qor-m configurators (02.12 and 02.10 builds): cable link
// with its speed search, modem call (escape, hang-up, init string, dial, banner), identification,
// keep-alive, read and write with the module clock, disconnect, interrupt and modem hang-up.
//
// Road of a cable connection: 1, 2, 25, 26 (speed search: 26, 1, 2, 25 per speed), 27.
// Road of a modem connection: 1, 2, 19, 20, 21, 22, 23, 24 (password: 34, 35), 25, 26, 27.
// Read: 5, 6 (14, 15 with the clock), back to 26. Write: 8, 9, 10, 11, 12 (16, 17), back to 26.
// Disconnect: 28, 29 (30..33 for a modem call), 3. Interrupt: 4 (30..33 when a call is up), 3.

#include "link/LinkMachine.h"

#include <cstdint>
#include <string>

namespace qor::link {

class QorMLink : public LinkMachine {
public:
    // Steps on demand: the step timer sleeps while the machine waits.
    QorMLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host);

protected:
    void RunState(std::uint8_t state) override;

private:
    void openPort();
    void readResult();
    void writeCheck();
    void saveResult();
    void readClockResult();
    void saveClock();
    void escape();
    void dial();
    void dialResult();
    void bannerResult();
    void identify();
    void identifyResult();
    void speedSearch();
    void keepAlive();
    void password();
};

}  // namespace qor::link
