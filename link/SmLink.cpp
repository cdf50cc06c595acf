#include "link/SmLink.h"

#include "platform/Cp1250.h"

namespace qor::link {

using namespace sm;

namespace {

constexpr std::int32_t kStepDelayMs = 20;
constexpr std::int32_t kBlockWaitMs = 8000;
constexpr std::int32_t kInitOkWaitMs = 2000;
constexpr std::int32_t kDialWaitMs = 60000;
constexpr std::int32_t kEndsrWaitMs = 2000;
constexpr std::int32_t kEscapeGapMs = 100;
constexpr std::int32_t kAthOkWaitMs = 2000;
constexpr std::uint8_t kLastAttempt = 3;

std::string quoted(const std::string& cp1250Text) { return "\"" + cp1250::decode(cp1250Text) + "\""; }

}  // namespace

SmLink::SmLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host)
    : LinkEngine(loop, port, variant, host) {
    setStepOnDemand(true);
}

std::string SmLink::decodeReason(std::uint8_t result, const std::string& recordVersion,
                                 std::string_view moduleName) {
    const std::string unsupported = "nieobsługiwana wersja " + std::string(moduleName);
    switch (result) {
        case 1: return "nieznany format";
        case 2: return unsupported + " " + quoted(recordVersion);
        case 3: return "błąd CRC";
        case 4: return unsupported;
        default: return {};
    }
}

std::string SmLink::serialNumberQuestion(std::string_view moduleName,
                                         const std::string& moduleNumber,
                                         const std::string& windowNumber) {
    return "Nastąpiła zmiana numeru seryjnego " + std::string(moduleName) + " (z \"" +
           moduleNumber + "\" na \"" + windowNumber + "\"). Kontynuować ?";
}

// ---- helpers ---------------------------------------------------------------------------------

void SmLink::status(const std::string& text) { host().setStatusText(1, text); }

std::string SmLink::named(std::string_view head) const {
    return std::string(head) + std::string(variant().moduleName);
}

void SmLink::fail(std::uint8_t e) {
    MainParam.LinkError = e;
    GoToState(kStepDelayMs, MainParam.ModemConnected == 1 ? lsHangUp : lsEnd, true);
}

void SmLink::retry(std::uint8_t r, std::uint8_t e) {
    if (MainParam.RetryCounter >= kLastAttempt) {
        fail(e);
        return;
    }
    ++MainParam.RetryCounter;
    enterState(r);
}

// State 20 then runs its result-1 part: connected mode, status, keep-alive.
void SmLink::backToConnected(std::int32_t delayMs) {
    MainParam.ReplyResult = reply::kExpected;
    GoToState(delayMs, lsIdentifyResult, true);
}

std::size_t SmLink::saveSize() {
    const int position = host().versionPosition();
    const auto& sizes = variant().saveBlockSizes;
    if (position < 0 || position >= static_cast<int>(sizes.size())) return 0;
    return static_cast<std::size_t>(sizes[static_cast<std::size_t>(position)]);
}

// ---- the states ------------------------------------------------------------------------------

void SmLink::RunState(std::uint8_t state) {
    TMainParam& p = MainParam;
    switch (state) {
        case lsStart: startConnection(); break;
        case lsOpenPort: openPort(); break;
        case lsEnd: endConnection(); break;
        case lsInterrupt: interrupt(); break;
        case lsRead:
            status(" Odczyt konfiguracji");
            ExpectReply(kStepDelayMs, lsReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsReadResult: readResult(); break;
        case lsWrite:
            status(" Zapis konfiguracji");
            ExpectReply(kStepDelayMs, lsWriteReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsWriteReadResult: writeReadResult(); break;
        case lsWriteCheck: writeCheck(); break;
        case lsSave: save(); break;
        case lsSaveResult: saveResult(); break;
        case lsModemInit:
            status(" Inicjalizacja modemu " + host().conInit());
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
            ExpectReply(kStepDelayMs, lsIdentifyResult, variant().srvTimeoutMs, rkIdent);
            send("SRV\r\n");
            break;
        case lsIdentifyResult: identifyResult(); break;
        case lsKeepAlive: keepAlive(); break;
        case lsDisconnect:
            status(named(" Zamykanie połączenia z modułem "));
            ExpectReply(kStepDelayMs, lsDisconnectResult, kEndsrWaitMs, rkAckNak);
            send("ENDSR\r\n");
            break;
        case lsDisconnectResult: disconnectResult(); break;
        case lsHangUp:
            p.RetryCounter = 1;
            status(" Zamykanie połączenia modemowego");
            GoToState(kStepDelayMs, lsHangUpEscape, true);
            break;
        case lsHangUpEscape: hangUpEscape(); break;
        case lsHangUpAth:
            send("ATH\r\n");
            ExpectReply(kStepDelayMs, lsHangUpDone, kAthOkWaitMs, rkModemOk);
            break;
        case lsHangUpDone: GoToState(kStepDelayMs, lsEnd, true); break;  // whatever the modem said
        case lsPassword:
            // The password itself is never shown: the status names the step only.
            status(named(" Aktywna komunikacja z modułem ") + ". Wprowadzam hasło");
            ExpectReply(kStepDelayMs, lsPasswordResult, variant().passwordWaitMs,
                        rkCommandPrompt);
            send(commandText(host().conPassword()) + "\r\n");
            break;
        case lsPasswordResult: passwordResult(); break;
        default: break;
    }
}

void SmLink::startConnection() {
    TMainParam& p = MainParam;
    p.ReplyKind = rkNone;
    p.LinkError = leOpening;
    // A cable connection after a modem call must not take the modem's branches.
    p.ModemConnected = 0;
    operationFailures_ = 0;
    p.State = lsOpenPort;
    status(" Otwarcie portu COM" + std::to_string(p.ComNumber));
}

void SmLink::openPort() {
    const bool modemCall = host().conTypePosition() != 0;
    if (OpenComPort(modemCall)) {
        AddTriggers();  // the triggers of an earlier opening ended with it
        GoToState(kStepDelayMs, modemCall ? lsModemInit : lsIdentify, true);
        return;
    }
    status("");
    MainParam.State = lsIdle;
    host().setUiMode(UiMode::umIdle);
}

// Every connection whose port opened ends here: "ENDSR" unanswered, the reason, idle, closed.
void SmLink::endConnection() {
    TMainParam& p = MainParam;
    p.ReplyKind = rkNone;
    if (port().isOpen()) send("ENDSR\r\n");
    const LinkMessage message = linkErrorMessage();
    if (!message.text.empty()) {
        if (message.information)
            host().showInfo(message.text);
        else
            host().showError(message.text);
    }
    p.LinkError = leNone;
    status("");
    p.State = lsIdle;
    p.ModemConnected = 0;
    host().setUiMode(UiMode::umIdle);
    CloseComPort();
}

void SmLink::interrupt() {
    MainParam.LinkError = leInterrupted;
    if (MainParam.ModemConnected == 1) {
        host().setUiMode(UiMode::umBusyNoAbort);
        GoToState(kStepDelayMs, lsHangUp, true);
    } else {
        GoToState(kStepDelayMs, lsEnd, true);
    }
}

void SmLink::readResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kTimeout) return retry(lsRead, leNoReply);
    if (r == reply::kAlt2) {  // Qor3-sm, Qor4-sm: the check byte does not match
        host().showError("Błędny format konfiguracji (błąd CRC)");
        return backToConnected(kStepDelayMs);
    }
    if (r != reply::kExpected) return;
    const std::uint8_t decoded = host().DecodeSettings(receivedBlock());
    if (decoded == 0) {
        host().showInfo("Zakończony odczyt konfiguracji");
        backToConnected(0);
        return;
    }
    host().showError("Błędny format konfiguracji (" +
                     decodeReason(decoded, host().recordVersion(), variant().moduleName) + ")");
    backToConnected(kStepDelayMs);
}

void SmLink::writeReadResult() {
    const std::uint8_t r = MainParam.ReplyResult;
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
// reports, with valid fields, and over another serial number only when the engineer agrees.
void SmLink::writeCheck() {
    TMainParam& p = MainParam;
    const std::string version = host().recordVersion();
    if (version != p.ModuleIdent) {
        host().showError("Niezgodność wersji : " + quoted(version) + " - " +
                         quoted(p.ModuleIdent));
        backToConnected(0);
        return;
    }
    if (saveSize() == 0) {
        host().showError(noVersionMessage());
        backToConnected(0);
        return;
    }
    if (variant().validateInWriteState && !host().ValidateSettings()) {
        backToConnected(0);
        return;
    }
    const std::string moduleNumber = host().moduleSerialNumberText(receivedBlock(), p.ModuleIdent);
    const std::string windowNumber = host().serialNumberText();
    if (moduleNumber != windowNumber &&
        !host().askYesNo(serialNumberQuestion(variant().moduleName, moduleNumber, windowNumber))) {
        backToConnected(0);
        return;
    }
    GoToState(kStepDelayMs, lsSave, true);
    host().setUiMode(UiMode::umBusy);
}

void SmLink::save() {
    const std::vector<std::uint8_t> block = host().EncodeSettings();
    const std::size_t size = saveSize();
    // "SAVEC" never goes out without the whole block behind it.
    if (size == 0 || block.size() < size) {
        host().showError(noVersionMessage());
        backToConnected(0);
        return;
    }
    ExpectReply(kStepDelayMs, lsSaveResult, kBlockWaitMs, rkAckNak);
    send("SAVEC");  // the module takes the block right behind the five letters
    sendBytes(std::span<const std::uint8_t>(block.data(), size));
}

void SmLink::saveResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kExpected) {
        host().showInfo("Zakończony zapis konfiguracji");
        backToConnected(0);
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        // Each retry reads the module's block afresh, which resets RetryCounter: the write's
        // own count bounds it.
        if (++operationFailures_ >= kOperationAttempts) return fail(leNoReply);
        retry(lsWrite, leNoReply);
    }
}

void SmLink::dialResult() {
    TMainParam& p = MainParam;
    switch (p.ReplyResult) {
        case reply::kExpected:
            p.LinkError = leCallConnected;
            p.ModemConnected = 1;
            status(named(" Oczekiwanie na zgłoszenie modułu "));
            ExpectReply(kStepDelayMs, lsPromptResult, variant().promptWaitMs, rkPrompt);
            break;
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
            host().setUiMode(UiMode::umConnected);
            status(named(" Aktywne połączenie z modułem "));
            p.LinkError = leConnected;
            operationFailures_ = 0;
            GoToState(kStepDelayMs, lsKeepAlive, true);
            break;
        case reply::kAlt1: fail(leUnsupportedVersion); break;
        case reply::kTimeout:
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
    switch (p.ReplyResult) {
        case reply::kExpected:
            ExpectReply(variant().keepAliveNextMs, lsKeepAlive, variant().keepAliveTimeoutMs,
                        rkNak);
            send("IDLE\r\n");
            break;
        case reply::kTimeout:
            // Lost replies count from the last reset of the counter, NAKs in between or not.
            if (p.RetryCounter >= kLastAttempt) {
                fail(leNoReply);
                break;
            }
            p.ReplyResult = reply::kExpected;
            GoToState(kStepDelayMs, lsKeepAlive, false);
            ++p.RetryCounter;
            break;
        default: break;
    }
}

void SmLink::disconnectResult() {
    TMainParam& p = MainParam;
    const std::uint8_t r = p.ReplyResult;
    const bool answered = r == reply::kExpected;
    const bool unanswered = r == reply::kAlt1 || r == reply::kTimeout;
    if (answered || (unanswered && p.RetryCounter >= kLastAttempt)) {
        p.LinkError = leDisconnected;
        GoToState(kStepDelayMs, host().conTypePosition() != 0 ? lsHangUp : lsEnd, true);
    } else if (unanswered) {
        ++p.RetryCounter;
        p.State = lsDisconnect;
    }
}

// Three "+" 100 ms apart, then the modem's "OK" before "ATH".
void SmLink::hangUpEscape() {
    TMainParam& p = MainParam;
    send("+");
    if (p.RetryCounter >= kLastAttempt) {
        ExpectReply(kStepDelayMs, lsHangUpAth, variant().escapeOkWaitMs, rkModemOk);
        return;
    }
    ++p.RetryCounter;
    GoToState(kEscapeGapMs, lsHangUpEscape, false);
}

void SmLink::passwordResult() {
    TMainParam& p = MainParam;
    const std::uint8_t r = p.ReplyResult;
    if (r == reply::kExpected) {
        status(named(" Aktywna komunikacja z modułem "));
        GoToState(kStepDelayMs, lsIdentify, true);
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        if (p.RetryCounter >= kLastAttempt) {
            p.LinkError = leBadPassword;
            GoToState(kStepDelayMs, lsHangUp, true);
            return;
        }
        ++p.RetryCounter;
        p.State = lsPassword;
    }
}

}  // namespace qor::link
