#pragma once
// The parts both families' connection state machines share: the start of a connection, the end
// state, the interrupt, the disconnect check, the modem hang-up, the password check, the attempt
// counting and the texts shown on the way. Each family names its own state numbers and codes in a
// MachineRoles; the rest of its machine lives in QorMLink or SmLink.

#include "link/LinkEngine.h"
#include "settings/DecodeResult.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::link {

class LinkMachine : public LinkEngine {
public:
    // A failed "SAVEC", "READT" or "SAVET" is tried at most this often per operation, counting
    // across the fresh "READC" before each retry; then the link ends instead of writing forever.
    static constexpr int kOperationAttempts = 3;

    // The family's numbers for the states and codes the shared parts lead to.
    struct MachineRoles {
        std::uint8_t start;
        std::uint8_t openPort;
        std::uint8_t end;
        std::uint8_t interrupt;
        std::uint8_t identify;        // "SRV"
        std::uint8_t identifyResult;  // its result-1 part is "connected"
        std::uint8_t disconnect;
        std::uint8_t disconnectResult;
        std::uint8_t hangUp;
        std::uint8_t hangUpEscape;
        std::uint8_t hangUpAth;
        std::uint8_t hangUpDone;
        std::uint8_t password;
        std::uint8_t passwordResult;
        std::uint8_t modemOkKind;     // ReplyKind of the modem's "OK"
        std::uint8_t badPasswordError;
    };

    // Failed attempts of the write or clock exchange under way.
    int operationFailures() const { return operationFailures_; }

    // "Błędny format konfiguracji (...)" of a DecodeResult the window returned, naming the
    // program's module; recordVersion in cp1250.
    static std::string decodeFailureMessage(std::uint8_t result, std::string_view moduleName,
                                            const std::string& recordVersion);
    // "Niezgodność wersji : "..."" of a window holding another version than the module reports.
    static std::string versionMismatchMessage(const std::string& recordVersion,
                                              const std::string& moduleIdent);

protected:
    static constexpr std::int32_t kStepDelayMs = 20;
    // The DecodeResult of an accepted block.
    static constexpr auto kDecodeAccepted = static_cast<std::uint8_t>(settings::DecodeResult::drAccepted);
    // Characters of the module's line a connection record's version string keeps.
    static constexpr std::size_t kRecordVersionLimit = 30;
    static constexpr std::uint8_t kLastAttempt = 3;
    // LinkError codes both families number alike.
    static constexpr std::uint8_t kErrOpening = qorm::leOpening;
    static constexpr std::uint8_t kErrConnected = qorm::leConnected;
    static constexpr std::uint8_t kErrDisconnected = qorm::leDisconnected;
    static constexpr std::uint8_t kErrInterrupted = qorm::leInterrupted;
    static constexpr std::uint8_t kErrNoReply = qorm::leNoReply;
    static_assert(kErrOpening == sm::leOpening && kErrConnected == sm::leConnected &&
                  kErrDisconnected == sm::leDisconnected && kErrInterrupted == sm::leInterrupted &&
                  kErrNoReply == sm::leNoReply);

    LinkMachine(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host,
                const MachineRoles& roles);

    // Runs a state both families share; false when the state is the family's own.
    bool RunSharedState(std::uint8_t state);
    // A vanished device ends the connection with "no reply" at once: no hang-up, no retry.
    std::uint8_t DeviceLostState() override;

    void status(const std::string& text);
    // The status text with the program's module name behind it.
    std::string named(std::string_view head) const;
    // Ends the link with code e: through the modem hang-up when a call is up, else the end state.
    void fail(std::uint8_t e);
    // Tries state r again unless this was the third attempt; then fail(e).
    void retry(std::uint8_t r, std::uint8_t e);
    // As retry, also bounded by the operation's attempts across fresh reads.
    void retryOperation(std::uint8_t r, std::uint8_t e);
    // The identification check then runs its result-1 part: connected mode, status, keep-alive.
    void backToConnected(std::int32_t delayMs);
    // Connected and identified: the window mode, the status, then the keep-alive state.
    void connected(std::int32_t keepAliveDelayMs, std::uint8_t keepAliveState);
    // A keep-alive that got no reply: the third since the last counter reset ends the link.
    void keepAliveLost(std::uint8_t keepAliveState);
    // Bytes "SAVEC" carries for the window's version position; 0: no version selected.
    std::size_t saveSize();
    // Sends command and the encoded block when a version is selected; otherwise says so and goes
    // back to connected. False when nothing was sent.
    bool sendBlock(std::string_view command, std::int32_t timeoutMs, std::uint8_t ackKind,
                   std::uint8_t nextState);
    // The window refused the block the module sent: say why and stay connected.
    void reportDecodeFailure(std::uint8_t decoded);
    // The module's identification line as a record's version string takes it (cp1250).
    std::string moduleVersionString() const;
    // A write goes on only to the version the module reports and with a version selected in
    // the window; otherwise the reason is shown and the link goes back to connected.
    bool writeAllowed(const std::string& recordVersion);

private:
    void startConnection();
    void endConnection();
    void interrupt();
    void disconnectResult();
    void hangUpEscape();
    void passwordResult();

    MachineRoles roles_;
    int operationFailures_ = 0;
};

}  // namespace qor::link
