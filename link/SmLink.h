#pragma once
// The connection state machine of the four sm configurators (Qor3-sm, Qor4-sm, Qor2-sm, Qor-sm):
// one machine, the programs' differences are data of their LinkVariant (waits, the prompt rule,
// where a write is validated, what a bad check byte gives).
//
// Road of a cable connection: 1, 2, 19, 20, 21 (always 19200 bit/s).
// Road of a modem connection: 1, 2, 15, 16, 17, 18 (password: 28, 29), 19, 20, 21.
// Keep-alive: 21 sends "IDLE", a NAK answers, 21 again after a pause.
// Read: 5, 6, back to 20. Write: 8, 9, 10, 11, 12, back to 20.
// Disconnect: 22, 23 (24..27 for a modem call), 3. Interrupt: 4 (24..27 when a call is up), 3.

#include "link/LinkMachine.h"

#include <cstdint>
#include <string>

namespace qor::link {

class SmLink : public LinkMachine {
public:
    // Steps on demand: the step timer sleeps while the machine waits.
    SmLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host);

    // The question before writing over a module whose serial number differs from the window's.
    static std::string serialNumberQuestion(std::string_view moduleName,
                                            const std::string& moduleNumber,
                                            const std::string& windowNumber);

protected:
    void RunState(std::uint8_t state) override;

private:
    void openPort();
    void readResult();
    void writeReadResult();
    void writeCheck();
    void saveResult();
    void dialResult();
    void promptResult();
    void identifyResult();
    void keepAlive();
};

}  // namespace qor::link
