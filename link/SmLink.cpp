/*
 * Runs each step of the shared LinkMachine for the sm configurators. RunState first offers a state
 * to RunSharedState and handles it here only when that call returns false. A sending state calls
 * ExpectReply with the reply kind, its wait and the next state, and only then sends the command.
 * Each result state reads MainParam.ReplyResult (kExpected, kAlt1, kAlt2 or kTimeout) and moves on
 * through GoToState, retry, fail, connected or backToConnected. MainParam carries the state, reply
 * result, retry counter, link error and modem flag that every step shares, and kRoles tells the
 * base which state numbers it runs itself.
 */
#include "link/SmLink.h"

namespace qor::link {

using namespace sm;

namespace {

// These waits are in milliseconds. The block wait covers the whole configuration block after READC
// or SAVEC. The init, dial and ENDSR waits are fixed here, while the identify, prompt, password
// and keep-alive waits come from the variant.
constexpr std::int32_t kBlockWaitMs = 8000;
constexpr std::int32_t kInitOkWaitMs = 2000;
constexpr std::int32_t kDialWaitMs = 60000;
constexpr std::int32_t kEndsrWaitMs = 2000;

// These are the state numbers and reply kinds the base machine needs for the steps it runs itself.
// With designated initializers, the fields must stay in the declaration order of MachineRoles or
// the code does not compile.
constexpr LinkMachine::MachineRoles kRoles{
    .start = lsStart,
    .openPort = lsOpenPort,
    .end = lsEnd,
    .interrupt = lsInterrupt,
    .identify = lsIdentify,
    .identifyResult = lsIdentifyResult,
    .disconnect = lsDisconnect,
    .disconnectResult = lsDisconnectResult,
    .hangUp = lsHangUp,
    .hangUpEscape = lsHangUpEscape,
    .hangUpAth = lsHangUpAth,
    .hangUpDone = lsHangUpDone,
    .password = lsPassword,
    .passwordResult = lsPasswordResult,
    .modemOkKind = rkModemOk,
    .badPasswordError = leBadPassword,
};

}  // namespace

SmLink::SmLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host)
    : LinkMachine(loop, port, variant, host, kRoles) {}

std::string SmLink::serialNumberQuestion(std::string_view moduleName,
                                         const std::string& moduleNumber,
                                         const std::string& windowNumber) {
    return "Nastąpiła zmiana numeru seryjnego " + std::string(moduleName) + " (z \"" +
           moduleNumber + "\" na \"" + windowNumber + "\"). Kontynuować ?";
}

// ---- the states ------------------------------------------------------------------------------

void SmLink::RunState(std::uint8_t state) {
    // A true result means the base machine ran the state, so the switch below only sees states the
    // base left alone.
    if (RunSharedState(state)) return;
    switch (state) {
        case lsOpenPort: openPort(); break;
        case lsRead:
            status(" Odczyt konfiguracji");
            // A read is READC answered by an rkBlock block, and lsReadResult decodes that block.
            ExpectReply(kStepDelayMs, lsReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsReadResult: readResult(); break;
        case lsWrite:
            status(" Zapis konfiguracji");
            // A write also starts with READC. The block the module holds now is fetched first so
            // that writeCheck can test its version, fields and serial number before SAVEC is sent.
            ExpectReply(kStepDelayMs, lsWriteReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsWriteReadResult: writeReadResult(); break;
        case lsWriteCheck: writeCheck(); break;
        case lsSave:
            // The module takes the block right behind the five letters.
            sendBlock("SAVEC", kBlockWaitMs, rkAckNak, lsSaveResult);
            break;
        case lsSaveResult: saveResult(); break;
        case lsModemInit:
            status(" Inicjalizacja modemu " + host().conInit());
            // ExpectReply names lsDial directly as the next state, so the init reply gets no
            // result state of its own; kInitOkWaitMs only bounds the pause before dialling.
            ExpectReply(kStepDelayMs, lsDial, kInitOkWaitMs, rkModemOk);
            send(commandText(host().conInit()) + "\r\n");
            break;
        case lsDial:
            // A silent modem is not looked at here: the dial result tells.
            status(" Połączenie z numerem " + host().conNumber());
            ExpectReply(kStepDelayMs, lsDialResult, kDialWaitMs, rkDial);
            send("ATDT" + commandText(host().conNumber()) + "\r\n");
            break;
        case lsDialResult: dialResult(); break;
        case lsPromptResult: promptResult(); break;
        case lsIdentify:
            status(named(" Łączenie z modułem "));
            // The SRV wait comes from the variant. identifyResult handles timeouts with
            // RetryCounter.
            ExpectReply(kStepDelayMs, lsIdentifyResult, variant().srvTimeoutMs, rkIdent);
            send("SRV\r\n");
            break;
        case lsIdentifyResult: identifyResult(); break;
        case lsKeepAlive: keepAlive(); break;
        case lsDisconnect:
            status(named(" Zamykanie połączenia z modułem "));
            // No case below handles lsDisconnectResult, because it is the disconnectResult role
            // given to the base through kRoles.
            ExpectReply(kStepDelayMs, lsDisconnectResult, kEndsrWaitMs, rkAckNak);
            send("ENDSR\r\n");
            break;
        case lsPassword:
            // The password itself is never shown: the status names the step only.
            status(named(" Aktywna komunikacja z modułem ") + ". Wprowadzam hasło");
            // lsPasswordResult is also a kRoles state that this switch does not handle.
            ExpectReply(kStepDelayMs, lsPasswordResult, variant().passwordWaitMs,
                        rkCommandPrompt);
            send(commandText(host().conPassword()) + "\r\n");
            break;
        default: break;
    }
}

void SmLink::openPort() {
    // Type position 0 is the cable connection, which goes straight to identification; every other
    // position dials through the modem first.
    const bool modemCall = host().conTypePosition() != 0;
    if (OpenComPort(modemCall)) {
        AddTriggers();  // the triggers of an earlier opening ended with it
        GoToState(kStepDelayMs, modemCall ? lsModemInit : lsIdentify, true);
        return;
    }
    // If the port fails to open, the machine drops to idle directly with an empty status line and
    // does not pass through lsEnd.
    status("");
    MainParam.State = lsIdle;
    host().setUiMode(UiMode::umIdle);
}

void SmLink::readResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    // A timeout repeats the read with leNoReply as its error, and kAlt2 is the block whose check
    // byte failed. Every other result except kExpected falls through the return below and changes
    // nothing.
    if (r == reply::kTimeout) return retry(lsRead, leNoReply);
    if (r == reply::kAlt2) {  // Qor3-sm, Qor4-sm: the check byte does not match
        host().showError("Błędny format konfiguracji (błąd CRC)");
        return backToConnected(kStepDelayMs);
    }
    if (r != reply::kExpected) return;
    // DecodeSettings returns kDecodeAccepted on success; reportDecodeFailure turns any other code
    // into the message.
    const std::uint8_t decoded = host().DecodeSettings(receivedBlock());
    if (decoded == kDecodeAccepted) {
        host().showInfo("Zakończony odczyt konfiguracji");
        backToConnected(0);
        return;
    }
    reportDecodeFailure(decoded);
}

void SmLink::writeReadResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    // Nothing is decoded here. writeCheck reads receivedBlock() again, and it runs without delay.
    if (r == reply::kExpected) {
        GoToState(0, lsWriteCheck, true);
    } else if (r == reply::kAlt2) {
        host().showError("Błędny format konfiguracji (błąd CRC)");
        backToConnected(kStepDelayMs);
    } else if (r == reply::kTimeout) {
        retry(lsWrite, leNoReply);
    }
}

// The module's block has just been read again (not decoded): write only to the version it
// reports and holds, with valid fields, and over another serial number only when the engineer
// agrees.
void SmLink::writeCheck() {
    TMainParam& p = MainParam;
    // If writeAllowed refuses the record's version, the method just returns, without
    // backToConnected or a mode change.
    if (!writeAllowed(host().recordVersion())) return;
    // The identifier tested is the one of the block the module has just sent: a module holding
    // another version's block is never written over. Qor3-sm checked its fields at the button.
    if (!host().ValidateWrite(receivedBlock(), variant().validateInWriteState)) {
        backToConnected(0);
        return;
    }
    // The module's number is taken from the block it just sent, using its identifier; the window's
    // number is taken from the host.
    const std::string moduleNumber = host().moduleSerialNumberText(receivedBlock(), p.ModuleIdent);
    const std::string windowNumber = host().serialNumberText();
    // When both numbers are equal, no question is asked. A No answer returns to connected without
    // writing.
    if (moduleNumber != windowNumber &&
        !host().askYesNo(serialNumberQuestion(variant().moduleName, moduleNumber, windowNumber))) {
        backToConnected(0);
        return;
    }
    // The lsSave step is scheduled first, and then the UI is set busy for the save.
    GoToState(kStepDelayMs, lsSave, true);
    host().setUiMode(UiMode::umBusy);
}

void SmLink::saveResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kExpected) {
        host().showInfo("Zakończony zapis konfiguracji");
        backToConnected(0);
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        retryOperation(lsWrite, leNoReply);
    }
}

void SmLink::dialResult() {
    TMainParam& p = MainParam;
    switch (p.ReplyResult) {
        case reply::kExpected:
            // The call is up, so ModemConnected is set before the module's greeting is awaited
            // with the variant's prompt wait.
            p.LinkError = leCallConnected;
            p.ModemConnected = 1;
            status(named(" Oczekiwanie na zgłoszenie modułu "));
            ExpectReply(kStepDelayMs, lsPromptResult, variant().promptWaitMs, rkPrompt);
            break;
        // Each failed dial sets its own LinkError and jumps straight to lsEnd without a delay.
        case reply::kAlt1: p.LinkError = leBusy; p.State = lsEnd; break;
        case reply::kAlt2: p.LinkError = leNoCarrier; p.State = lsEnd; break;
        case reply::kTimeout: p.LinkError = leNoDialResult; p.State = lsEnd; break;
        default: break;
    }
}

void SmLink::promptResult() {
    switch (MainParam.ReplyResult) {
        case reply::kExpected:
            status(named(" Aktywna komunikacja z modułem "));
            GoToState(kStepDelayMs, lsIdentify, true);
            break;
        // kAlt1 is the module asking for its password first. After lsPasswordResult, the road goes
        // on to identification as well.
        case reply::kAlt1: GoToState(kStepDelayMs, lsPassword, true); break;
        case reply::kTimeout:
            // Qor-sm modules may greet without their version line: "SRV" tells anyway.
            if (variant().failOnNoPrompt)
                fail(leNoPrompt);
            else
                GoToState(kStepDelayMs, lsIdentify, true);
            break;
        default: break;
    }
}

void SmLink::identifyResult() {
    TMainParam& p = MainParam;
    switch (p.ReplyResult) {
        case reply::kExpected:
            connected(kStepDelayMs, lsKeepAlive);
            break;
        // kAlt1 is a module answering with a version this machine does not take.
        case reply::kAlt1: fail(leUnsupportedVersion); break;
        case reply::kTimeout:
            // Each timeout below kLastAttempt sends SRV again and raises RetryCounter after
            // scheduling it. Reaching kLastAttempt fails the link with leNoReply.
            if (p.RetryCounter >= kLastAttempt) {
                fail(leNoReply);
                break;
            }
            GoToState(kStepDelayMs, lsIdentify, false);
            ++p.RetryCounter;
            break;
        default: break;
    }
}

void SmLink::keepAlive() {
    TMainParam& p = MainParam;
    // Only kExpected sends the next IDLE, after the variant's pause. A timeout goes to
    // keepAliveLost, and any other result leaves the loop waiting.
    switch (p.ReplyResult) {
        case reply::kExpected:
            ExpectReply(variant().keepAliveNextMs, lsKeepAlive, variant().keepAliveTimeoutMs,
                        rkNak);
            send("IDLE\r\n");
            break;
        case reply::kTimeout: keepAliveLost(lsKeepAlive); break;
        default: break;
    }
}

}  // namespace qor::link
