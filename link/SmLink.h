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

#include "link/LinkEngine.h"

#include <cstdint>
#include <string>

namespace qor::link {

namespace sm {
enum LinkState : std::uint8_t {
    lsIdle = 0,
    lsStart = 1,
    lsOpenPort = 2,
    lsEnd = 3,
    lsInterrupt = 4,
    lsRead = 5,
    lsReadResult = 6,
    lsWrite = 8,
    lsWriteReadResult = 9,
    lsWriteCheck = 10,
    lsSave = 11,
    lsSaveResult = 12,
    lsModemInit = 15,
    lsDial = 16,
    lsDialResult = 17,
    lsPromptResult = 18,
    lsIdentify = 19,
    lsIdentifyResult = 20,
    lsKeepAlive = 21,
    lsDisconnect = 22,
    lsDisconnectResult = 23,
    lsHangUp = 24,
    lsHangUpEscape = 25,
    lsHangUpAth = 26,
    lsHangUpDone = 27,
    lsPassword = 28,
    lsPasswordResult = 29,
};
}  // namespace sm

class SmLink : public LinkEngine {
public:
    // A refused or unanswered "SAVEC" is tried at most this often per write, counting across the
    // fresh "READC" before each retry; then the link ends instead of writing forever.
    static constexpr int kOperationAttempts = 3;

    // Steps on demand: the step timer sleeps while the machine waits.
    SmLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host);

    // Failed "SAVEC" attempts of the write under way.
    int operationFailures() const { return operationFailures_; }

    // "Błędny format konfiguracji (...)" reason of a DecodeResult; recordVersion in cp1250.
    static std::string decodeReason(std::uint8_t result, const std::string& recordVersion,
                                    std::string_view moduleName);
    // The question before writing over a module whose serial number differs from the window's.
    static std::string serialNumberQuestion(std::string_view moduleName,
                                            const std::string& moduleNumber,
                                            const std::string& windowNumber);

protected:
    void RunState(std::uint8_t state) override;

private:
    // Ends the link with code e: through the modem hang-up when a call is up, else the end state.
    void fail(std::uint8_t e);
    // Tries state r again unless this was the third attempt; then fail(e).
    void retry(std::uint8_t r, std::uint8_t e);
    void backToConnected(std::int32_t delayMs);
    void status(const std::string& text);
    std::string named(std::string_view head) const;
    // Bytes "SAVEC" carries for the window's version position; 0: no version selected.
    std::size_t saveSize();

    void startConnection();
    void openPort();
    void endConnection();
    void interrupt();
    void readResult();
    void writeReadResult();
    void writeCheck();
    void save();
    void saveResult();
    void dialResult();
    void promptResult();
    void identifyResult();
    void keepAlive();
    void disconnectResult();
    void hangUpEscape();
    void passwordResult();

    int operationFailures_ = 0;
};

}  // namespace qor::link
