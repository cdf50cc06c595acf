/*
 * Runs the connection steps both module families share, on top of LinkEngine's waits.
 * RunSharedState compares a state number with the family's MachineRoles and runs the start, end,
 * interrupt, disconnect check, modem hang-up or password check, returning false for the family's
 * own states. Steps move on through GoToState, ExpectReply or enterState, or by writing
 * MainParam.State directly. MainParam.RetryCounter bounds repeated attempts at kLastAttempt, while
 * operationFailures_ bounds a write or clock operation across fresh block reads and is reset at
 * the start and on every connected. A failure leaves its code in MainParam.LinkError, which
 * endConnection turns into the box shown before the port closes.
 */
#include "link/LinkMachine.h"

#include "platform/Cp1250.h"
#include "settings/DecodeResult.h"

namespace qor::link {

namespace {

// Gap between the "+" characters of the modem escape, used by hangUpEscape between sends.
constexpr std::int32_t kEscapeGapMs = 100;
// How long hangUpAth waits for the modem's "OK" to "ATH"; hangUpDone runs whether it came or not.
constexpr std::int32_t kAthOkWaitMs = 2000;

// Both sides of a version mismatch go through decodeForDisplay first, so the quoted text is
// showable whatever bytes the record or the module held.
std::string quoted(const std::string& cp1250Text) {
    return "\"" + cp1250::decodeForDisplay(cp1250Text) + "\"";
}

}  // namespace

LinkMachine::LinkMachine(EventLoop& loop, ComPort& port, const LinkVariant& variant,
                         LinkHost& host, const MachineRoles& roles)
    : LinkEngine(loop, port, variant, host), roles_(roles) {
    // Machines built on this class always start in step-on-demand mode, so an idle link costs no
    // timer ticks.
    setStepOnDemand(true);
}

std::string LinkMachine::decodeFailureMessage(std::uint8_t result, std::string_view moduleName,
                                              const std::string& recordVersion) {
    return settings::DecodeFailureMessage(static_cast<settings::DecodeResult>(result), moduleName,
                                          cp1250::decodeForDisplay(recordVersion));
}

std::string LinkMachine::versionMismatchMessage(const std::string& recordVersion,
                                                const std::string& moduleIdent) {
    return "Niezgodność wersji : " + quoted(recordVersion) + " - " + quoted(moduleIdent);
}

// ---- helpers ---------------------------------------------------------------------------------

void LinkMachine::status(const std::string& text) { host().setStatusText(1, text); }

std::string LinkMachine::named(std::string_view head) const {
    return std::string(head) + std::string(variant().moduleName);
}

// The code waits in LinkError for endConnection to show; the hang-up path is chosen only when
// ModemConnected is exactly 1, and the attempt counter is reset for the next state.
void LinkMachine::fail(std::uint8_t e) {
    MainParam.LinkError = e;
    GoToState(kStepDelayMs, MainParam.ModemConnected == 1 ? roles_.hangUp : roles_.end, true);
}

// Replaces the engine's kIdleState default: with ModemConnected cleared and the end role returned,
// no hang-up or retry runs on a vanished device.
std::uint8_t LinkMachine::DeviceLostState() {
    MainParam.LinkError = kErrNoReply;
    MainParam.ModemConnected = 0;
    return roles_.end;
}

// Once RetryCounter has reached kLastAttempt (3) the failure ends the link through fail(e); below
// it the counter is raised and state r entered again, which also wakes the step timer.
void LinkMachine::retry(std::uint8_t r, std::uint8_t e) {
    if (MainParam.RetryCounter >= kLastAttempt) {
        fail(e);
        return;
    }
    ++MainParam.RetryCounter;
    enterState(r);
}

// The count is raised before the check: the first and second failures retry (1, 2), the third
// reaches 3 and fails even if RetryCounter would still allow a retry.
void LinkMachine::retryOperation(std::uint8_t r, std::uint8_t e) {
    // Each retry reads the module's block afresh, which resets RetryCounter: the operation's own
    // count bounds it.
    if (++operationFailures_ >= kOperationAttempts) {
        fail(e);
        return;
    }
    retry(r, e);
}

void LinkMachine::backToConnected(std::int32_t delayMs) {
    // Setting the result to expected lets the identification result state take its success branch
    // without a new exchange with the module.
    MainParam.ReplyResult = reply::kExpected;
    GoToState(delayMs, roles_.identifyResult, true);
}

void LinkMachine::connected(std::int32_t keepAliveDelayMs, std::uint8_t keepAliveState) {
    host().setUiMode(UiMode::umConnected);
    status(named(" Aktywne połączenie z modułem "));
    MainParam.LinkError = kErrConnected;
    // Each operation started from the connected state gets the full kOperationAttempts again.
    operationFailures_ = 0;
    GoToState(keepAliveDelayMs, keepAliveState, true);
}

void LinkMachine::keepAliveLost(std::uint8_t keepAliveState) {
    TMainParam& p = MainParam;
    // Lost replies count from the last reset of the counter, answers in between or not.
    if (p.RetryCounter >= kLastAttempt) {
        fail(kErrNoReply);
        return;
    }
    p.ReplyResult = reply::kExpected;
    // resetAttempts is false and the counter is raised after, so lost replies add up across
    // keep-alive rounds until something else resets it.
    GoToState(kStepDelayMs, keepAliveState, false);
    ++p.RetryCounter;
}

std::size_t LinkMachine::saveSize() {
    const int position = host().versionPosition();
    const auto& sizes = variant().saveBlockSizes;
    // A position of -1 (nothing chosen) or past the table gives 0, which callers read as no
    // version selected; position 1 gives saveBlockSizes[1].
    if (position < 0 || position >= static_cast<int>(sizes.size())) return 0;
    return static_cast<std::size_t>(sizes[static_cast<std::size_t>(position)]);
}

bool LinkMachine::sendBlock(std::string_view command, std::int32_t timeoutMs,
                            std::uint8_t ackKind, std::uint8_t nextState) {
    const std::vector<std::uint8_t> block = host().EncodeSettings();
    const std::size_t size = saveSize();
    // "SAVEC" never goes out without the whole block behind it.
    if (size == 0 || block.size() < size) {
        host().showError(noVersionMessage());
        backToConnected(0);
        return false;
    }
    ExpectReply(kStepDelayMs, nextState, timeoutMs, ackKind);
    send(command);
    sendBytes(std::span<const std::uint8_t>(block.data(), size));
    return true;
}

// A refused block leaves the window's record as it was; the reason quotes the line the module
// sent, as the record would hold it.
void LinkMachine::reportDecodeFailure(std::uint8_t decoded) {
    // The quoted line is the module's identification cut to kRecordVersionLimit characters.
    host().showError(decodeFailureMessage(decoded, variant().moduleName, moduleVersionString()));
    backToConnected(kStepDelayMs);
}

std::string LinkMachine::moduleVersionString() const {
    // A 45-character identification keeps its first 30 characters; a shorter one is kept whole.
    return MainParam.ModuleIdent.substr(0, kRecordVersionLimit);
}

bool LinkMachine::writeAllowed(const std::string& recordVersion) {
    // The record must equal the whole identification line; the version check comes second, and the
    // first check that fails shows its box and returns to connected at once.
    if (recordVersion != MainParam.ModuleIdent) {
        host().showError(versionMismatchMessage(recordVersion, MainParam.ModuleIdent));
        backToConnected(0);
        return false;
    }
    if (saveSize() == 0) {
        host().showError(noVersionMessage());
        backToConnected(0);
        return false;
    }
    return true;
}

// ---- the shared states -----------------------------------------------------------------------

bool LinkMachine::RunSharedState(std::uint8_t state) {
    TMainParam& p = MainParam;
    const MachineRoles& r = roles_;
    // The roles are compared in this order, so if a family gave two roles one number, the earlier
    // branch runs.
    if (state == r.start) {
        startConnection();
    } else if (state == r.end) {
        endConnection();
    } else if (state == r.interrupt) {
        interrupt();
    } else if (state == r.disconnectResult) {
        disconnectResult();
    } else if (state == r.hangUp) {
        // With RetryCounter starting at 1 the escape sends exactly three "+" before asking for
        // "OK".
        p.RetryCounter = 1;
        status(" Zamykanie połączenia modemowego");
        GoToState(kStepDelayMs, r.hangUpEscape, true);
    } else if (state == r.hangUpEscape) {
        hangUpEscape();
    } else if (state == r.hangUpAth) {
        send("ATH\r\n");
        ExpectReply(kStepDelayMs, r.hangUpDone, kAthOkWaitMs, r.modemOkKind);
    } else if (state == r.hangUpDone) {
        // The modem's answer or its absence leads to the same end.
        GoToState(kStepDelayMs, r.end, true);  // whatever the modem answered
    } else if (state == r.passwordResult) {
        passwordResult();
    } else {
        return false;
    }
    return true;
}

void LinkMachine::startConnection() {
    TMainParam& p = MainParam;
    // No reply kind stays pending from a previous connection, and LinkError starts at kErrOpening
    // until a later step replaces it.
    p.ReplyKind = kNoReplyKind;
    p.LinkError = kErrOpening;
    // A cable connection after a modem call must not take the modem's branches.
    p.ModemConnected = 0;
    operationFailures_ = 0;
    p.State = roles_.openPort;
    status(" Otwarcie portu COM" + std::to_string(p.ComNumber));
}

// Every connection whose port opened ends here: "ENDSR" unanswered, the reason, idle, closed.
void LinkMachine::endConnection() {
    TMainParam& p = MainParam;
    p.ReplyKind = kNoReplyKind;
    // "ENDSR" goes out only while the port is open and no reply is awaited.
    if (port().isOpen()) send("ENDSR\r\n");
    const LinkMessage message = linkErrorMessage();
    // Codes with no message give empty text and show nothing; the information flag chooses the
    // info box over the error box.
    if (!message.text.empty()) {
        if (message.information)
            host().showInfo(message.text);
        else
            host().showError(message.text);
    }
    // LinkError is cleared after the box so a later end shows nothing stale.
    p.LinkError = kNoLinkError;
    status("");
    p.State = kIdleState;
    p.ModemConnected = 0;
    host().setUiMode(UiMode::umIdle);
    // The port closes last, after the modal box has been dismissed.
    CloseComPort();
}

void LinkMachine::interrupt() {
    MainParam.LinkError = kErrInterrupted;
    // Only with a modem call up does the window switch to umBusyNoAbort while the hang-up runs.
    if (MainParam.ModemConnected == 1) {
        host().setUiMode(UiMode::umBusyNoAbort);
        GoToState(kStepDelayMs, roles_.hangUp, true);
    } else {
        GoToState(kStepDelayMs, roles_.end, true);
    }
}

// "ENDSR" answered, or unanswered three times: a normal end either way.
void LinkMachine::disconnectResult() {
    TMainParam& p = MainParam;
    const std::uint8_t r = p.ReplyResult;
    const bool answered = r == reply::kExpected;
    const bool unanswered = r == reply::kAlt1 || r == reply::kTimeout;
    if (answered || (unanswered && p.RetryCounter >= kLastAttempt)) {
        p.LinkError = kErrDisconnected;
        // The hang-up is chosen here by the window's connection type, not by ModemConnected as in
        // fail.
        GoToState(kStepDelayMs, host().conTypePosition() != 0 ? roles_.hangUp : roles_.end, true);
    } else if (unanswered) {
        ++p.RetryCounter;
        // Any result other than these three leaves State as it is.
        p.State = roles_.disconnect;
    }
}

// Three "+" 100 ms apart, then the modem's "OK" before "ATH".
void LinkMachine::hangUpEscape() {
    TMainParam& p = MainParam;
    // From RetryCounter 1: "+", counter 2, 100 ms; "+", counter 3, 100 ms; "+", then the wait for
    // "OK" leads to hangUpAth.
    send("+");
    if (p.RetryCounter >= kLastAttempt) {
        ExpectReply(kStepDelayMs, roles_.hangUpAth, variant().escapeOkWaitMs, roles_.modemOkKind);
        return;
    }
    ++p.RetryCounter;
    GoToState(kEscapeGapMs, roles_.hangUpEscape, false);
}

void LinkMachine::passwordResult() {
    TMainParam& p = MainParam;
    const std::uint8_t r = p.ReplyResult;
    if (r == reply::kExpected) {
        status(named(" Aktywna komunikacja z modułem "));
        GoToState(kStepDelayMs, roles_.identify, true);
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        // After the third refused or unanswered password the link always goes through the hang-up,
        // with the family's bad-password code.
        if (p.RetryCounter >= kLastAttempt) {
            p.LinkError = roles_.badPasswordError;
            GoToState(kStepDelayMs, roles_.hangUp, true);
            return;
        }
        ++p.RetryCounter;
        p.State = roles_.password;
    }
}

}  // namespace qor::link
