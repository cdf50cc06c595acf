/*
 * Runs the Qor-m connection steps that the shared LinkMachine does not take. RunState offers each
 * state to RunSharedState first and handles the rest here. A request state arms a wait with
 * ExpectReply for a reply kind, naming the state that will judge it, and then sends its command.
 * The judging state reads MainParam.ReplyResult and picks the next state, a retry or an error
 * code. MainParam is shared with the base class, and the host supplies window values and decodes
 * blocks and clock frames.
 */
#include "link/QorMLink.h"

namespace qor::link {

using namespace qorm;

namespace {

// Wait limits in milliseconds for each command's reply; the password wait comes from the variant
// instead.
constexpr std::int32_t kBlockWaitMs = 10000;
constexpr std::int32_t kClockReadWaitMs = 3000;
constexpr std::int32_t kClockSaveWaitMs = 5000;
// Spaces the "+" characters of the escape and the step into the ATH state.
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

// Tells the shared base which Qor-m state numbers play each common part, which reply kind is a
// modem OK, and which error code a refused password ends with.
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
    .password = lsPasswordPrompt,
    .passwordResult = lsPasswordResult,
    .modemOkKind = rkModemOk,
    .badPasswordError = leBadPassword,
};

}  // namespace

QorMLink::QorMLink(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host)
    : LinkMachine(loop, port, variant, host, kRoles) {}

// ---- the states ------------------------------------------------------------------------------

void QorMLink::RunState(std::uint8_t state) {
    // States the base takes (per kRoles) return here at once, so the switch only sees the Qor-m
    // specific ones.
    if (RunSharedState(state)) return;
    TMainParam& p = MainParam;
    switch (state) {
        case lsOpenPort: openPort(); break;
        case lsRead:
            status(" Odczyt konfiguracji");
            ExpectReply(20, lsReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsReadResult: readResult(); break;
        case lsWrite:
            status(" Zapis konfiguracji");
            // A write starts by reading the block again, so writeCheck judges the module's current
            // contents and version rather than those of the last read.
            ExpectReply(0, lsWriteReadResult, kBlockWaitMs, rkBlock);
            send("READC\r\n");
            break;
        case lsWriteReadResult:
            // A NAK, or no result yet, changes nothing here.
            if (p.ReplyResult == reply::kExpected) GoToState(0, lsWriteCheck, true);
            else if (p.ReplyResult == reply::kFrameError) retry(lsWrite, leBadFrame);
            else if (p.ReplyResult == reply::kTimeout) retry(lsWrite, leNoReply);
            break;
        case lsWriteCheck: writeCheck(); break;
        // SAVEC carries the settings block, and the module answers with ACK or NAK.
        case lsSave: sendBlock("SAVEC\r\n", kBlockWaitMs, rkAckNak, lsSaveResult); break;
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
                // A NAK or timeout restarts the whole write from its fresh read, not just the
                // clock save.
                retryOperation(lsWrite, leNoReply);
            }
            break;
        case lsEscape: escape(); break;
        case lsHangUpOldCall:
            // Entered after the escape: ATH hangs up any call left open, and the machine moves on
            // to the init string whatever comes back.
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
            // lsDisconnectResult has no case here; it is one of the roles handed to the base.
            ExpectReply(200, lsDisconnectResult, kEndsrWaitMs, rkAckNak);
            send("ENDSR\r\n");
            break;
        case lsPasswordPrompt: password(); break;
        default: break;
    }
}

void QorMLink::openPort() {
    // Position 0 of the connection type list is the cable link; any other position is a modem
    // call.
    const bool modemCall = host().conTypePosition() != 0;
    if (OpenComPort(modemCall)) {
        // A modem call first escapes from a call that may still be in data mode, while a cable
        // link goes straight to SRV.
        GoToState(10, modemCall ? lsEscape : lsIdentify, true);
        return;
    }
    // A port whose speed could not be changed is still open: close it with its triggers.
    CloseComPort();
    status("");
    // The machine goes idle directly, without passing through lsEnd.
    MainParam.State = lsIdle;
    host().setUiMode(UiMode::umIdle);
}

void QorMLink::readResult() {
    const std::uint8_t r = MainParam.ReplyResult;
    if (r == reply::kFrameError) return retry(lsRead, leBadFrame);
    if (r == reply::kTimeout) return retry(lsRead, leNoReply);
    // Results other than the three tested (no result yet, NAK) change nothing.
    if (r != reply::kExpected) return;
    const std::uint8_t decoded = host().DecodeSettings(receivedBlock());
    // Example: with the clock selected, an accepted block leads to lsReadClock, and the finished
    // message waits for the clock's result.
    if (decoded == kDecodeAccepted) {
        if (host().clockSelected()) {
            GoToState(0, lsReadClock, true);  // the clock's result reports the end of the read
        } else {
            host().showInfo("Zakończony odczyt konfiguracji");
            backToConnected(0);
        }
        return;
    }
    reportDecodeFailure(decoded);
}

// The module's block has just been read again: write only to the version it reports and holds.
void QorMLink::writeCheck() {
    // A record without a version takes the version the module reports and stores it in the record
    // before the check.
    std::string version = host().recordVersion();
    if (version.empty()) {
        version = moduleVersionString();
        host().setRecordVersion(version);
    }
    if (!writeAllowed(version)) return;
    if (host().ValidateWrite(receivedBlock(), true)) {
        GoToState(0, lsSave, true);
        // The UI turns busy only after validation passes and the save is scheduled.
        host().setUiMode(UiMode::umBusy);
    } else {
        backToConnected(0);
    }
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
    // A bad or missing clock frame repeats the whole read, block included.
    if (r == reply::kFrameError) return retryOperation(lsRead, leBadFrame);
    if (r == reply::kTimeout) return retryOperation(lsRead, leNoReply);
    if (r != reply::kExpected) return;
    // Only the first seven bytes count: six clock values and their XOR.
    const auto frame = clockFrame().first(LinkVariant::kClockFrameLength);
    if (host().ShowModuleClock(frame) == 0) {
        host().showInfo("Zakończony odczyt konfiguracji");
        backToConnected(0);
        return;
    }
    std::string values;
    // The six values are joined without separators, so bytes 1,2,3,4,5,6 show as "(123456)"; the
    // XOR byte is not shown.
    for (std::size_t i = 0; i < 6; ++i) values += std::to_string(frame[i]);
    host().showError("Błędny format czasu (" + values + ")");
    backToConnected(20);
}

void QorMLink::saveClock() {
    const std::array<std::uint8_t, 7> frame = host().BuildClockFrame();
    // A save size of 0 gets the no-version message and a return to the connected state, so the
    // built frame is dropped.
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
    // Each pass sends one "+" and re-enters this state after 500 ms. Once RetryCounter reaches 4,
    // the last gap passes in silence and ATH follows.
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
    // Judges the init string's reply: OK dials, a timeout means no modem answered, and any other
    // result does nothing.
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
            // ModemConnected marks the call as up. From here SRV gets 3 s instead of 1 s, and an
            // SRV timeout hangs up instead of searching speeds.
            p.ModemConnected = 1;
            status(" Oczekiwanie na zgłoszenie modułu Qor-m");
            // No command goes out here; the module's banner after CONNECT is awaited.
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
        // kAlt1 here is the module's password prompt.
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
            connected(200, lsKeepAlive);
            break;
        // kAlt1 is an identification line the variant does not accept.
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
    // BaudHuntIndex counts the speeds tried, and order[index - 1] is the one in use. Example on
    // 02.12: the first timeout sets index 1 and 9600, the eighth sets 8 and 1200, and the ninth
    // ends the link with leNoReply.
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
            // Each ACK schedules the next IDLES after the 1 s gap and waits up to 5 s for its
            // answer, looping in this state.
            ExpectReply(kKeepAliveGapMs, lsKeepAlive, kKeepAliveWaitMs, rkAckNak);
            send("IDLES\r\n");
            break;
        case reply::kTimeout: keepAliveLost(lsKeepAlive); break;
        case reply::kAlt1:
            // A NAK stops the keep-alive; the link stays connected for the next command.
            p.State = lsIdle;
            break;
        default: break;
    }
}

// The module asked for a password: feConPass as a command line, answered by the banner's
// command prompt (accepted) or its password prompt again (refused). Never shown or logged.
void QorMLink::password() {
    status(" Aktywna komunikacja z modułem Qor-m. Wprowadzam hasło");
    // rkBannerPrompt yields 1 for the command prompt and 2 for the password prompt shown again.
    // The result state is a shared role that ends with leBadPassword.
    ExpectReply(20, lsPasswordResult, variant().passwordWaitMs, rkBannerPrompt);
    send(commandText(host().conPassword()) + "\r\n");
}

}  // namespace qor::link
