#include "link/QorMLink.h"

#include "platform/Cp1250.h"

namespace qor::link {

using namespace qorm;

namespace {

constexpr std::int32_t kBlockWaitMs = 10000;
constexpr std::int32_t kClockReadWaitMs = 3000;
constexpr std::int32_t kClockSaveWaitMs = 5000;
constexpr std::int32_t kEscapeGapMs = 500;
constexpr std::int32_t kHangUpOkWaitMs = 1000;
constexpr std::int32_t kInitOkWaitMs = 2000;
constexpr std::int32_t kDialWaitMs = 60000;
constexpr std::int32_t kBannerWaitMs = 30000;
constexpr std::int32_t kSrvModemWaitMs = 3000;
constexpr std::int32_t kSrvCableWaitMs = 1000;
constexpr std::int32_t kKeepAliveWaitMs = 5000;
constexpr std::int32_t kKeepAliveGapMs = 1000;
constexpr std::int32_t kEndsrWaitMs = 3000;
constexpr std::int32_t kEscapeOkWaitMs = 4000;
constexpr std::int32_t kAthOkWaitMs = 2000;
constexpr std::size_t kRecordVersionLimit = 30;

std::string quoted(const std::string& cp1250Text) { return "\"" + cp1250::decode(cp1250Text) + "\""; }

}  // namespace

QorMLink::QorMLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host)
    : LinkEngine(loop, port, variant, host) {
    setStepOnDemand(true);
}

std::string QorMLink::decodeReason(std::uint8_t result, const std::string& recordVersion) {
    switch (result) {
        case 1: return "nieznany format";
        case 2: return "nieobsługiwana wersja Qor-m " + quoted(recordVersion);
        case 3: return "błąd CRC";
        case 4: return "nieobsługiwana wersja Qor-m";
        default: return {};
    }
}

std::string QorMLink::noVersionMessage() { return link::noVersionMessage(); }

// ---- helpers ---------------------------------------------------------------------------------

void QorMLink::status(const std::string& text) { host().setStatusText(1, text); }

void QorMLink::fail(std::uint8_t e) {
    MainParam.LinkError = e;
    GoToState(20, MainParam.ModemConnected == 1 ? lsHangUp : lsEnd, true);
}

void QorMLink::retry(std::uint8_t r, std::uint8_t e) {
    if (MainParam.RetryCounter >= 3) {
        fail(e);
        return;
    }
    ++MainParam.RetryCounter;
    enterState(r);
}

void QorMLink::retryOperation(std::uint8_t r, std::uint8_t e) {
    if (++operationFailures_ >= kOperationAttempts) {
        fail(e);
        return;
    }
    retry(r, e);
}

void QorMLink::backToConnected(std::int32_t delayMs) {
    MainParam.ReplyResult = reply::kExpected;
    GoToState(delayMs, lsIdentifyResult, true);
}

std::size_t QorMLink::saveSize() {
    const int position = host().versionPosition();
    const auto& sizes = variant().saveBlockSizes;
    if (position < 0 || position >= static_cast<int>(sizes.size())) return 0;
    return static_cast<std::size_t>(sizes[static_cast<std::size_t>(position)]);
}

// ---- the states ------------------------------------------------------------------------------

void QorMLink::RunState(std::uint8_t state) {
    TMainParam& p = MainParam;
    switch (state) {
        case lsStart: startConnection(); break;
        case lsOpenPort: openPort(); break;
        case lsEnd: endConnection(); break;
        case lsInterrupt: interrupt(); break;
        case lsRead:
            status(" Odczyt konfiguracji");
            ExpectReply(20, lsReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsReadResult: readResult(); break;
        case lsWrite:
            status(" Zapis konfiguracji");
            ExpectReply(0, lsWriteReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsWriteReadResult:
            if (p.ReplyResult == reply::kExpected) GoToState(0, lsWriteCheck, true);
            else if (p.ReplyResult == reply::kFrameError) retry(lsWrite, leBadFrame);
            else if (p.ReplyResult == reply::kTimeout) retry(lsWrite, leNoReply);
            break;
        case lsWriteCheck: writeCheck(); break;
        case lsSave: save(); break;
        case lsSaveResult: saveResult(); break;
        case lsReadClock:
            status(" Odczyt czasu");
            ExpectReply(20, lsReadClockResult, kClockReadWaitMs, rkClock);
            send("READT\r\n");
            break;
        case lsReadClockResult: readClockResult(); break;
        case lsSaveClock: saveClock(); break;
        case lsSaveClockResult:
            if (p.ReplyResult == reply::kExpected) {
                host().showInfo("Zakończony zapis konfiguracji");
                backToConnected(0);
            } else if (p.ReplyResult == reply::kAlt1 || p.ReplyResult == reply::kTimeout) {
                retryOperation(lsWrite, leNoReply);
            }
            break;
        case lsEscape: escape(); break;
        case lsHangUpOldCall:
            ExpectReply(20, lsModemInit, kHangUpOkWaitMs, rkModemOk);
            send("ATH\r\n");
            break;
        case lsModemInit:
            // What "ATH" got back does not matter: the init string is the modem's real test.
            ExpectReply(20, lsDial, kInitOkWaitMs, rkModemOk);
            send(commandText(host().conInit()) + "\r\n");
            break;
        case lsDial: dial(); break;
        case lsDialResult: dialResult(); break;
        case lsBannerResult: bannerResult(); break;
        case lsIdentify: identify(); break;
        case lsIdentifyResult: identifyResult(); break;
        case lsKeepAlive: keepAlive(); break;
        case lsDisconnect:
            status(" Zamykanie połączenia z modułem Qor-m");
            ExpectReply(200, lsDisconnectResult, kEndsrWaitMs, rkAckNak);
            send("ENDSR\r\n");
            break;
        case lsDisconnectResult: disconnectResult(); break;
        case lsHangUp:
            p.RetryCounter = 1;
            status(" Zamykanie połączenia modemowego");
            GoToState(20, lsHangUpEscape, true);
            break;
        case lsHangUpEscape: hangUpEscape(); break;
        case lsHangUpAth:
            send("ATH\r\n");
            ExpectReply(20, lsHangUpDone, kAthOkWaitMs, rkModemOk);
            break;
        case lsHangUpDone: GoToState(20, lsEnd, true); break;
        case lsPasswordPrompt: password(); break;
        case lsPasswordResult: passwordResult(); break;
        default: break;
    }
}

void QorMLink::startConnection() {
    TMainParam& p = MainParam;
    p.ReplyKind = rkNone;
    p.LinkError = leOpening;
    // A cable connection after a modem call must not take the modem's branches.
    p.ModemConnected = 0;
    operationFailures_ = 0;
    p.State = lsOpenPort;
    status(" Otwarcie portu COM" + std::to_string(p.ComNumber));
}

void QorMLink::openPort() {
    const bool modemCall = host().conTypePosition() != 0;
    if (OpenComPort(modemCall)) {
        GoToState(10, modemCall ? lsEscape : lsIdentify, true);
        return;
    }
    // A port whose speed could not be changed is still open: close it with its triggers.
    CloseComPort();
    status("");
    MainParam.State = lsIdle;
    host().setUiMode(UiMode::umIdle);
}

// Every connection whose port opened ends here: "ENDSR" unanswered, the reason, idle, closed.
void QorMLink::endConnection() {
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

void QorMLink::interrupt() {
    MainParam.LinkError = leInterrupted;
    if (MainParam.ModemConnected == 1) {
        host().setUiMode(UiMode::umBusyNoAbort);
        GoToState(20, lsHangUp, true);
    } else {
        GoToState(20, lsEnd, true);
    }
}

void QorMLink::readResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kFrameError) return retry(lsRead, leBadFrame);
    if (r == reply::kTimeout) return retry(lsRead, leNoReply);
    if (r != reply::kExpected) return;
    const std::uint8_t decoded = host().DecodeSettings(receivedBlock());
    if (decoded == 0) {
        if (host().clockSelected()) {
            GoToState(0, lsReadClock, true);  // the clock's result reports the end of the read
        } else {
            host().showInfo("Zakończony odczyt konfiguracji");
            backToConnected(0);
        }
        return;
    }
    host().showError("Błędny format konfiguracji (" +
                     decodeReason(decoded, host().recordVersion()) + ")");
    backToConnected(20);
}

// The module's block has just been read again: write only to the version it reports.
void QorMLink::writeCheck() {
    TMainParam& p = MainParam;
    std::string version = host().recordVersion();
    if (version.empty()) {
        version = p.ModuleIdent.substr(0, kRecordVersionLimit);
        host().setRecordVersion(version);
    }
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
    if (host().ValidateSettings()) {
        GoToState(0, lsSave, true);
        host().setUiMode(UiMode::umBusy);
    } else {
        backToConnected(0);
    }
}

void QorMLink::save() {
    const std::vector<std::uint8_t> block = host().EncodeSettings();
    const std::size_t size = saveSize();
    // "SAVEC" never goes out without the whole block behind it.
    if (size == 0 || block.size() < size) {
        host().showError(noVersionMessage());
        backToConnected(0);
        return;
    }
    ExpectReply(20, lsSaveResult, kBlockWaitMs, rkAckNak);
    send("SAVEC\r\n");
    sendBytes(std::span<const std::uint8_t>(block.data(), size));
}

void QorMLink::saveResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kExpected) {
        if (host().clockSelected()) {
            GoToState(0, lsSaveClock, true);
        } else {
            host().showInfo("Zakończony zapis konfiguracji");
            backToConnected(0);
        }
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        retryOperation(lsWrite, leNoReply);
    }
}

void QorMLink::readClockResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kFrameError) return retryOperation(lsRead, leBadFrame);
    if (r == reply::kTimeout) return retryOperation(lsRead, leNoReply);
    if (r != reply::kExpected) return;
    const auto frame = clockFrame().first(LinkVariant::kClockFrameLength);
    if (host().ShowModuleClock(frame) == 0) {
        host().showInfo("Zakończony odczyt konfiguracji");
        backToConnected(0);
        return;
    }
    std::string values;
    for (std::size_t i = 0; i < 6; ++i) values += std::to_string(frame[i]);
    host().showError("Błędny format czasu (" + values + ")");
    backToConnected(20);
}

void QorMLink::saveClock() {
    const std::array<std::uint8_t, 7> frame = host().BuildClockFrame();
    if (saveSize() == 0) {  // "SAVET" never goes out without its clock bytes
        host().showError(noVersionMessage());
        backToConnected(0);
        return;
    }
    ExpectReply(20, lsSaveClockResult, kClockSaveWaitMs, rkAckNak);
    send("SAVET\r\n");
    sendBytes(frame);
}

// Three "+" 500 ms apart, then 500 ms of silence: the escape from an old call's data mode.
void QorMLink::escape() {
    TMainParam& p = MainParam;
    status(" Inicjalizacja modemu " + host().conInit());
    if (p.RetryCounter >= 4) {
        GoToState(kEscapeGapMs, lsHangUpOldCall, true);
        return;
    }
    ++p.RetryCounter;
    send("+");
    GoToState(kEscapeGapMs, lsEscape, false);
}

void QorMLink::dial() {
    TMainParam& p = MainParam;
    if (p.ReplyResult == reply::kExpected) {
        status(" Połączenie z numerem " + host().conNumber());
        ExpectReply(0, lsDialResult, kDialWaitMs, rkDial);
        send("ATDT" + commandText(host().conNumber()) + "\r\n");
    } else if (p.ReplyResult == reply::kTimeout) {
        p.LinkError = leNoModem;
        p.State = lsEnd;
    }
}

void QorMLink::dialResult() {
    TMainParam& p = MainParam;
    switch (p.ReplyResult) {
        case reply::kExpected:
            p.ModemConnected = 1;
            status(" Oczekiwanie na zgłoszenie modułu Qor-m");
            ExpectReply(10, lsBannerResult, kBannerWaitMs, rkBanner);
            break;
        case reply::kAlt1: p.LinkError = leBusy; p.State = lsEnd; break;
        case reply::kAlt2: p.LinkError = leNoCarrier; p.State = lsEnd; break;
        case reply::kNoDialTone: p.LinkError = leNoDialTone; p.State = lsEnd; break;
        case reply::kTimeout: p.LinkError = leNoDialResult; p.State = lsEnd; break;
        default: break;
    }
}

void QorMLink::bannerResult() {
    switch (MainParam.ReplyResult) {
        case reply::kExpected:
            status(" Aktywna komunikacja z modułem Qor-m");
            GoToState(20, lsIdentify, true);
            break;
        case reply::kAlt1: GoToState(20, lsPasswordPrompt, true); break;
        case reply::kTimeout: fail(leNoBanner); break;
        default: break;
    }
}

void QorMLink::identify() {
    status(" Łączenie z modułem Qor-m");
    ExpectReply(10, lsIdentifyResult,
                MainParam.ModemConnected == 1 ? kSrvModemWaitMs : kSrvCableWaitMs, rkIdent);
    send("SRV\r\n");
}

void QorMLink::identifyResult() {
    TMainParam& p = MainParam;
    switch (p.ReplyResult) {
        case reply::kExpected:
            host().setUiMode(UiMode::umConnected);
            status(" Aktywne połączenie z modułem Qor-m");
            p.LinkError = leConnected;
            operationFailures_ = 0;
            GoToState(200, lsKeepAlive, true);
            break;
        case reply::kAlt1: fail(leUnsupportedVersion); break;
        case reply::kTimeout: speedSearch(); break;
        default: break;
    }
}

void QorMLink::speedSearch() {
    TMainParam& p = MainParam;
    const auto& order = variant().baudHuntOrder;
    if (p.ModemConnected == 1) {
        p.LinkError = leNoReply;
        GoToState(10, lsHangUp, true);
        return;
    }
    if (p.BaudHuntIndex >= order.size()) {
        p.LinkError = leNoReply;
        GoToState(10, lsEnd, true);
        return;
    }
    ++p.BaudHuntIndex;
    p.DirectBaud = order[p.BaudHuntIndex - 1u];
    p.State = lsStart;  // states 1 and 2 set the new speed on the port, which stays open
}

void QorMLink::keepAlive() {
    TMainParam& p = MainParam;
    switch (p.ReplyResult) {
        case reply::kExpected:
            ExpectReply(kKeepAliveGapMs, lsKeepAlive, kKeepAliveWaitMs, rkAckNak);
            send("IDLES\r\n");
            break;
        case reply::kTimeout:
            // Lost replies count from the last reset of the counter, ACKs in between or not.
            if (p.RetryCounter >= 3) {
                fail(leNoReply);
                break;
            }
            p.ReplyResult = reply::kExpected;
            GoToState(20, lsKeepAlive, false);
            ++p.RetryCounter;
            break;
        case reply::kAlt1:
            // A NAK stops the keep-alive; the link stays connected for the next command.
            p.State = lsIdle;
            break;
        default: break;
    }
}

void QorMLink::disconnectResult() {
    TMainParam& p = MainParam;
    const std::uint8_t r = p.ReplyResult;
    const bool done = r == reply::kExpected ||
                      ((r == reply::kAlt1 || r == reply::kTimeout) && p.RetryCounter >= 3);
    if (done) {
        p.LinkError = leDisconnected;
        GoToState(20, host().conTypePosition() != 0 ? lsHangUp : lsEnd, true);
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        ++p.RetryCounter;
        p.State = lsDisconnect;
    }
}

// The module asked for a password: feConPass as a command line, answered by the banner's
// command prompt (accepted) or its password prompt again (refused). Never shown or logged.
void QorMLink::password() {
    status(" Aktywna komunikacja z modułem Qor-m. Wprowadzam hasło");
    ExpectReply(20, lsPasswordResult, variant().passwordWaitMs, rkBannerPrompt);
    send(commandText(host().conPassword()) + "\r\n");
}

void QorMLink::passwordResult() {
    TMainParam& p = MainParam;
    const std::uint8_t r = p.ReplyResult;
    if (r == reply::kExpected) {
        status(" Aktywna komunikacja z modułem Qor-m");
        GoToState(20, lsIdentify, true);
    } else if (r == reply::kAlt1 || r == reply::kTimeout) {
        if (p.RetryCounter >= 3) {
            p.LinkError = leBadPassword;
            GoToState(20, lsHangUp, true);
            return;
        }
        ++p.RetryCounter;
        p.State = lsPasswordPrompt;
    }
}

void QorMLink::hangUpEscape() {
    TMainParam& p = MainParam;
    send("+");
    if (p.RetryCounter >= 3) {
        ExpectReply(20, lsHangUpAth, kEscapeOkWaitMs, rkModemOk);
        return;
    }
    ++p.RetryCounter;
    GoToState(100, lsHangUpEscape, false);
}

}  // namespace qor::link
