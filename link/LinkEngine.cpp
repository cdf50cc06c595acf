/*
 * Drives a serial link as a state machine stepped by tmMain and by port events. Commands and state
 * handlers move MainParam.State, either at once with a wake or through two port timer triggers.
 * DelayTrigger serves a delayed transition and TimeoutTrigger a reply wait, and either one, on
 * firing, enters NextState. Incoming bytes pass through recognise: text goes into an RxMatcher
 * configured per reply kind, while length-prefixed frames fill the block or clock buffer. A
 * nonzero result goes through deliver to NextState. StepLink runs the current state through
 * onState, is guarded against re-entry by FLinkBusy, and turns exceptions into an ended
 * connection.
 */
#include "link/LinkEngine.h"

#include "platform/Cp1250.h"
#include "platform/InternalError.h"
#include "settings/Encodings.h"
#include "platform/Ticks.h"

#include <algorithm>
#include <exception>

namespace qor::link {

// Both buffers are sized once from the variant's capacities. The port callbacks capture this,
// which is why the destructor clears them.
LinkEngine::LinkEngine(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host)
    : tmMain(loop, "tmMain", variant.stepIntervalMs, true),
      loop_(loop),
      port_(port),
      variant_(variant),
      host_(host),
      blockBuffer_(static_cast<std::size_t>(variant.blockCapacity), 0),
      clockBuffer_(static_cast<std::size_t>(variant.clockCapacity), 0) {
    tmMain.onTimer = [this] { tmMainTimer(); };
    port_.onTriggerAvail = [this](int count) { ComPortTriggerAvail(count); };
    port_.onTriggerTimer = [this](std::uint16_t handle) { ComPortTriggerTimer(handle); };
    port_.onDeviceLost = [this] { ComPortDeviceLost(); };
}

LinkEngine::~LinkEngine() {
    port_.onTriggerAvail = nullptr;
    port_.onTriggerTimer = nullptr;
    port_.onDeviceLost = nullptr;
}

// ---- port primitives -------------------------------------------------------------------------

bool LinkEngine::OpenComPort(bool modemCall) {
    // QorM reopens only when the port number changed and otherwise applies the settings to the
    // already open port. Triggers are created only on a fresh open. The other family always closes
    // and reopens, uses a fixed 19200 for a direct link and ignores the setters' results. On
    // failure the error is shown and false returned.
    TMainParam& p = MainParam;
    OpenFailure failure = OpenFailure::None;
    if (variant_.family == Family::QorM) {
        if (port_.comNumber() != p.ComNumber) {
            if (port_.isOpen()) {
                port_.removeTrigger(static_cast<std::uint16_t>(p.TimeoutTrigger));
                port_.removeTrigger(static_cast<std::uint16_t>(p.DelayTrigger));
                port_.close();
            }
            port_.setComNumber(p.ComNumber);
        }
        // A modem call uses LinkBaud, and a direct link uses the speed the baud hunt chose.
        const std::int32_t baud = modemCall ? p.LinkBaud : p.DirectBaud;
        host_.setStatusText(2, " " + std::to_string(baud) + " bit/s");
        bool applied = port_.setBaud(baud);
        // The setter is called before "&& applied", so every setter still runs after an earlier
        // one failed.
        applied = port_.setDataBits(p.DataBits) && applied;
        applied = port_.setParity(static_cast<Parity>(p.Parity)) && applied;
        applied = port_.setStopBits(p.StopBits) && applied;
        applied = port_.setRs485Mode(false) && applied;
        if (!applied) {
            failure = OpenFailure::BaudRate;  // the driver refused the settings of the open port
        } else if (!port_.isOpen()) {
            failure = port_.open();
            if (failure == OpenFailure::None) {
                p.TimeoutTrigger = port_.addTimerTrigger();
                p.DelayTrigger = port_.addTimerTrigger();
            }
        }
    } else {
        port_.close();
        port_.setComNumber(p.ComNumber);
        port_.setBaud(modemCall ? p.LinkBaud : 19200);
        port_.setDataBits(p.DataBits);
        port_.setParity(static_cast<Parity>(p.Parity));
        port_.setStopBits(p.StopBits);
        port_.setRs485Mode(false);
        failure = port_.open();
    }
    if (failure == OpenFailure::None) return true;
    host_.showError(openFailureMessage(failure, p.ComNumber));
    return false;
}

// QorM also clears status pane 2 and removes its two triggers before closing. Any exception gives
// false.
bool LinkEngine::CloseComPort() {
    try {
        if (variant_.family == Family::QorM) host_.setStatusText(2, " ");
        if (port_.isOpen()) {
            if (variant_.family == Family::QorM) {
                port_.removeTrigger(static_cast<std::uint16_t>(MainParam.TimeoutTrigger));
                port_.removeTrigger(static_cast<std::uint16_t>(MainParam.DelayTrigger));
            }
            port_.close();
        }
    } catch (...) {
        return false;
    }
    return true;
}

void LinkEngine::AddTriggers() {
    // The handles are overwritten without removing any trigger the stored ones named.
    MainParam.TimeoutTrigger = port_.addTimerTrigger();
    MainParam.DelayTrigger = port_.addTimerTrigger();
}

void LinkEngine::SelectComPort(std::uint8_t port) {
    // Port numbers start at 1 and combo positions at 0, so COM 3 selects position 2.
    host_.setConPortPosition(static_cast<int>(port) - 1);
    MainParam.ComNumber = port;
}

void LinkEngine::SelectLinkBaud(std::int32_t speed) {
    const int position = variant_.positionOfBaud(speed);
    // A speed missing from the variant's list leaves both LinkBaud and the combo unchanged.
    if (position < 0) return;
    MainParam.LinkBaud = speed;
    host_.setConBaudPosition(position);
}

std::int32_t LinkEngine::LinkBaudFromCombo() const {
    return variant_.baudAt(host_.conBaudPosition());
}

// ---- waits ---------------------------------------------------------------------------------

void LinkEngine::arm(std::int32_t handle, std::int32_t ms) {
    (handle == MainParam.DelayTrigger ? delayArmedAt_ : timeoutArmedAt_) = loop_.nowMs();
    // The arming moment stamped just above, for the delay trigger or otherwise the timeout's, is
    // what ComPortTriggerTimer compares with the step interval. The wait is converted from ms to
    // port ticks.
    port_.setTimerTrigger(static_cast<std::uint16_t>(handle), msToTicks(ms), true);
}

void LinkEngine::disarm(std::int32_t handle) {
    // Zero ticks with no repeat stops the trigger.
    port_.setTimerTrigger(static_cast<std::uint16_t>(handle), 0, false);
}

void LinkEngine::clearWait() {
    MainParam.RxCount = 0;
    MainParam.RxText.clear();
    matcher_.reset();
}

// While waiting, the state is idle, so steps do nothing until the reply or the timeout enters
// NextState. Clearing frameDone_ lets a new frame be received.
void LinkEngine::ExpectReply(std::int32_t postReplyDelayMs, std::uint8_t nextState,
                             std::int32_t timeoutMs, std::uint8_t replyKind) {
    clearWait();
    frameDone_ = false;
    MainParam.State = kIdleState;
    MainParam.NextState = nextState;
    MainParam.ReplyKind = replyKind;
    MainParam.PostReplyDelay = postReplyDelayMs;
    // A pending delay would otherwise end this wait early and enter a state twice.
    disarm(MainParam.DelayTrigger);
    arm(MainParam.TimeoutTrigger, timeoutMs);
}

void LinkEngine::GoToState(std::int32_t delayMs, std::uint8_t state, bool resetAttempts) {
    MainParam.RxCount = 0;
    // Only resetAttempts restarts RetryCounter at 1. deliver passes false, so retries keep
    // counting across a reply.
    if (resetAttempts) MainParam.RetryCounter = 1;
    MainParam.RxText.clear();
    matcher_.reset();
    // A zero delay enters the state at once. Only QorM cancels a pending delay here.
    if (delayMs == 0) {
        if (variant_.family == Family::QorM) disarm(MainParam.DelayTrigger);
        MainParam.State = state;
        wake();
        return;
    }
    MainParam.State = kIdleState;
    MainParam.NextState = state;
    MainParam.PostReplyDelay = delayMs;
    // A pending reply timeout would otherwise cut the delay short with a stale 255.
    disarm(MainParam.TimeoutTrigger);
    arm(MainParam.DelayTrigger, delayMs);
}

void LinkEngine::ComPortTriggerTimer(std::uint16_t handle) {
    // A trigger armed more than a step before it fires was queued ahead of that moment's beat: a
    // step timer that never slept would step right behind it.
    const std::int64_t armedAt = handle == MainParam.DelayTrigger ? delayArmedAt_ : timeoutArmedAt_;
    // For example, with a 50 ms interval, a trigger armed at 1000 ms that fires at 1120 ms is 120
    // ms old, more than 50, so the current beat is used.
    const bool aheadOfTheBeat = loop_.nowMs() - armedAt > tmMain.interval();
    // A timeout leaves kTimeout as the reply result, and both triggers enter NextState.
    if (handle == MainParam.TimeoutTrigger) {
        disarm(MainParam.TimeoutTrigger);
        MainParam.ReplyResult = reply::kTimeout;
        MainParam.State = MainParam.NextState;
    }
    if (handle == MainParam.DelayTrigger) {
        disarm(MainParam.DelayTrigger);
        MainParam.State = MainParam.NextState;
    }
    wake(aheadOfTheBeat ? WindowTimer::Beat::Current : WindowTimer::Beat::Next);
}

// No wait can end well on a vanished device: they are cancelled and the next step, also one
// after a modal box that is open now, ends the connection at once.
void LinkEngine::ComPortDeviceLost() {
    // The flag makes StepLink pick the device-lost state. wake steps even when idle because
    // deviceLost_ is set.
    disarm(MainParam.TimeoutTrigger);
    disarm(MainParam.DelayTrigger);
    deviceLost_ = true;
    wake();
}

// ---- step timer ------------------------------------------------------------------------------

void LinkEngine::tmMainTimer() {
    // FLinkBusy is still set while a step's modal box runs its own message loop.
    if (FLinkBusy) {
        // A tick inside a step's modal box: the outer step decides. The timer sleeps meanwhile (a
        // box may stay open for minutes) and the outer step wakes it on its beat when it returns.
        if (stepOnDemand_) tmMain.sleep();
        return;
    }
    StepLink();
    if (!stepOnDemand_) return;
    // In on-demand mode, an idle link with no lost device lets the timer sleep; any other state
    // steps again.
    if (MainParam.State == kIdleState && !deviceLost_) tmMain.sleep();
    else wake();
}

void LinkEngine::setStepOnDemand(bool on) {
    stepOnDemand_ = on;
    // Leaving on-demand mode wakes the timer, so it steps on every interval again.
    if (!on) tmMain.wake();
}

void LinkEngine::enterState(std::uint8_t state) {
    MainParam.State = state;
    wake();
}

// The step timer keeps its free-running beat while it sleeps: a woken link steps at the beat a
// timer that never slept would step at, not a whole interval later.
void LinkEngine::wake(WindowTimer::Beat onBeat) {
    // Only on-demand mode needs waking, and only when a state or a device loss is pending.
    if (stepOnDemand_ && (MainParam.State != kIdleState || deviceLost_)) tmMain.wake(onBeat);
}

void LinkEngine::StepLink() {
    // The Clear guard resets FLinkBusy on every exit, exceptions included.
    if (FLinkBusy) return;
    FLinkBusy = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{FLinkBusy};
    try {
        if (deviceLost_) {
            deviceLost_ = false;
            // The device-lost state runs only on a still open port. If DeviceLostState returns
            // idle, or the port is closed, the current state runs unchanged.
            const std::uint8_t end = port_.isOpen() ? DeviceLostState() : kIdleState;
            if (end != kIdleState) MainParam.State = end;
        }
        RunState(MainParam.State);
    } catch (const std::exception& e) {
        endAfterFault(internalErrorText(e.what()));
    } catch (...) {
        endAfterFault(internalErrorText());
    }
}

void LinkEngine::RunState(std::uint8_t state) {
    // With no onState handler a step does nothing.
    if (onState) onState(state);
}

// A step that failed leaves the state machine nowhere sensible: tell the engineer, release the
// module as the end state would, and return to idle without running any state again.
void LinkEngine::endAfterFault(const std::string& message) {
    // Each part is in its own try, so a failing error box still lets the link reset and the port
    // close.
    try {
        host_.showError(message);
    } catch (...) {
    }
    try {
        // ENDSR is sent only when the port is open.
        if (port_.isOpen()) send("ENDSR\r\n");
        disarm(MainParam.TimeoutTrigger);
        disarm(MainParam.DelayTrigger);
        MainParam.State = kIdleState;
        MainParam.NextState = kIdleState;
        MainParam.ReplyKind = kNoReplyKind;
        MainParam.LinkError = kNoLinkError;
        host_.setStatusText(1, "");
        host_.setUiMode(UiMode::umIdle);
    } catch (...) {
    }
    CloseComPort();
}

// ---- sending ---------------------------------------------------------------------------------

void LinkEngine::sendBytes(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) port_.putChar(b);
}

std::string LinkEngine::commandText(std::string_view utf8) {
    // UTF-8 text is encoded to code page 1250 and then stripped of control bytes.
    return settings::WithoutControlBytes(cp1250::encode(utf8));
}

std::span<const std::uint8_t> LinkEngine::receivedBlock() const {
    // The view is capped at the buffer's size, so a declared length past it yields only the stored
    // bytes.
    const std::size_t n = std::min<std::size_t>(MainParam.FrameLength, blockBuffer_.size());
    return std::span<const std::uint8_t>(blockBuffer_.data(), n);
}

LinkMessage LinkEngine::linkErrorMessage() const {
    return qor::link::linkErrorMessage(variant_, MainParam.LinkError, host_.conNumber(),
                                       MainParam.ModuleIdent);
}

// ---- recogniser ------------------------------------------------------------------------------

LinkEngine::Rule LinkEngine::ruleFor(std::uint8_t kind) const {
    // The same kind number maps to different rules per family. Unknown kinds give None.
    if (variant_.family == Family::QorM) {
        switch (kind) {
            case qorm::rkIdent: return Rule::Ident;
            case qorm::rkBlock: return Rule::Block;
            case qorm::rkClock: return Rule::Clock;
            case qorm::rkModemOk: return Rule::ModemOk;
            case qorm::rkDial: return Rule::Dial;
            case qorm::rkBanner: return Rule::Banner;
            case qorm::rkAckNak: return Rule::AckWins;
            case qorm::rkBannerPrompt: return Rule::BannerPrompt;
            default: return Rule::None;
        }
    }
    switch (kind) {
        case sm::rkIdent: return Rule::Ident;
        case sm::rkBlock: return Rule::Block;
        case sm::rkModemOk: return Rule::ModemOk;
        case sm::rkDial: return Rule::Dial;
        case sm::rkPrompt: return Rule::SmPrompt;
        case sm::rkAckNak: return Rule::NakWins;
        case sm::rkNak: return Rule::NakOnly;
        case sm::rkCommandPrompt: return Rule::CommandPrompt;
        default: return Rule::None;
    }
}

namespace {
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kCommandPrompt = "WPROWADZ POLECENIE\r\n>";
constexpr std::string_view kPasswordPrompt = "WPROWADZ HASLO\r\n>";
constexpr std::string_view kAckText = "\x06";
constexpr std::string_view kNakText = "\x15";
}  // namespace

// Pattern positions matter: textRule tests found(i) and pairFound(k) by these indices.
void LinkEngine::configureMatcher(Rule rule) {
    matcherRule_ = rule;
    switch (rule) {
        case Rule::Ident:
            // 0 prefix, 1 CR LF; pair 0: the line ends at the first CR LF after the prefix.
            matcher_.configure({variant_.identPrefix, kCrLf}, {{0, 1}}, 0);
            break;
        case Rule::ModemOk: matcher_.configure({"OK\r\n"}); break;
        case Rule::Dial:
            // Pair {3, 4} is CONNECT followed by a CR LF, the end of the connect line.
            matcher_.configure({"BUSY", "NO CARRIER", "NO DIALTONE", "CONNECT", kCrLf}, {{3, 4}});
            break;
        case Rule::Banner: {
            // 0 command prompt, 1 password prompt, 2.. the accepted banners.
            std::vector<std::string_view> p = {"\r\n> ", "WPROWADZ HASLO\r\n"};
            p.insert(p.end(), variant_.bannerLines.begin(), variant_.bannerLines.end());
            matcher_.configure(std::move(p));
            break;
        }
        case Rule::BannerPrompt: matcher_.configure({"\r\n> ", "WPROWADZ HASLO\r\n"}); break;
        case Rule::SmPrompt:
            // Pair {2, 3} is the line from identPrefix to CR LF, which SmPrompt may require before
            // a prompt counts.
            matcher_.configure({kCommandPrompt, kPasswordPrompt, variant_.identPrefix, kCrLf},
                               {{2, 3}});
            break;
        case Rule::AckWins:
        case Rule::NakWins: matcher_.configure({kAckText, kNakText}); break;
        case Rule::NakOnly: matcher_.configure({kNakText}); break;
        case Rule::CommandPrompt: matcher_.configure({kCommandPrompt}); break;
        case Rule::None:
        case Rule::Block:  // frames go to the block receiver, not the text matcher
        case Rule::Clock: matcher_.configure({}); break;
    }
}

void LinkEngine::ComPortTriggerAvail(int count) {
    // At most count bytes are read, stopping early when the port has none left. A byte with a
    // nonzero result is delivered before the next byte is read.
    if (!port_.charReady() || count <= 0) return;
    std::uint8_t result = 0;
    for (int k = 0; k < count && port_.charReady(); ++k) {
        const std::uint8_t b = port_.getChar();
        if (recognise(b, result) && result != 0) deliver(result);
    }
}

bool LinkEngine::recognise(std::uint8_t b, std::uint8_t& result) {
    // The rule is looked up on every byte from the current ReplyKind.
    const Rule rule = ruleFor(MainParam.ReplyKind);
    if (rule == Rule::Block || rule == Rule::Clock) return frameByte(b, rule == Rule::Clock, result);
    if (rule != matcherRule_) {
        // The kind was changed without a new wait: look at the text kept so far with new eyes.
        const std::string kept = std::move(MainParam.RxText);
        MainParam.RxText.clear();
        configureMatcher(rule);
        for (char c : kept) matcher_.push(MainParam.RxText, c);
    }
    matcher_.push(MainParam.RxText, static_cast<char>(b));
    textRule(rule, result);
    return true;
}

void LinkEngine::textRule(Rule rule, std::uint8_t& result) {
    const RxMatcher& m = matcher_;
    switch (rule) {
        case Rule::Ident:
            // The text between the prefix and CR LF becomes ModuleIdent. An accepted identifier
            // gives kExpected and any other gives kAlt1.
            if (m.pairFound(0)) {
                MainParam.ModuleIdent = m.captured();
                result = variant_.acceptsIdent(MainParam.ModuleIdent) ? reply::kExpected
                                                                      : reply::kAlt1;
            }
            break;
        case Rule::ModemOk:
            if (m.found(0)) result = reply::kExpected;
            break;
        case Rule::Dial:
            // The checks run in order of precedence: BUSY, then NO CARRIER, then NO DIALTONE (QorM
            // only), then a complete CONNECT line.
            if (m.found(0))
                result = reply::kAlt1;
            else if (m.found(1))
                result = reply::kAlt2;
            else if (variant_.family == Family::QorM && m.found(2))
                result = reply::kNoDialTone;
            else if (m.pairFound(0))
                result = reply::kExpected;
            break;
        case Rule::Banner: {
            result = 0;
            // Prompts count only after at least one accepted banner line was seen. The password
            // prompt is tested last, so it wins when both were found.
            bool banner = false;
            for (std::size_t i = 0; i < variant_.bannerLines.size(); ++i)
                banner = banner || m.found(static_cast<int>(i) + 2);
            if (banner) {
                if (m.found(0)) result = reply::kExpected;
                if (m.found(1)) result = reply::kAlt1;
            }
            break;
        }
        case Rule::BannerPrompt:  // the password prompt wins, as in the banner
            if (m.found(0)) result = reply::kExpected;
            if (m.found(1)) result = reply::kAlt1;
            break;
        case Rule::SmPrompt:
            // When the variant requires it, no prompt counts until the version line was seen.
            if (variant_.promptNeedsVersionLine && !m.pairFound(0)) break;
            if (m.found(0)) result = reply::kExpected;
            if (m.found(1)) result = reply::kAlt1;
            break;
        case Rule::AckWins:
            // Here ACK outranks NAK. In NakWins below, NAK is tested second and overrides.
            if (m.found(0))
                result = reply::kExpected;
            else if (m.found(1))
                result = reply::kAlt1;
            break;
        case Rule::NakWins:
            if (m.found(0)) result = reply::kExpected;
            if (m.found(1)) result = reply::kAlt1;
            break;
        case Rule::NakOnly:
        case Rule::CommandPrompt:
            if (m.found(0)) result = reply::kExpected;
            break;
        default: break;
    }
}

bool LinkEngine::frameByte(std::uint8_t b, bool clock, std::uint8_t& result) {
    // The frame's first two bytes give its length, high byte first. For example, 0x01 then 0x02
    // means 258 bytes follow. Those bytes are stored from index 0, and the frame ends when RxCount
    // - 2 equals that length. A length of 0 is complete right after its two length bytes.
    if (frameDone_) return false;  // bytes after a delivered frame wait for the next request
    TMainParam& p = MainParam;
    std::vector<std::uint8_t>& buffer = clock ? clockBuffer_ : blockBuffer_;
    const std::uint32_t n = p.RxCount;
    if (n == 0) {
        p.FrameLength = static_cast<std::uint16_t>(b << 8);
    } else if (n == 1) {
        p.FrameLength = static_cast<std::uint16_t>(p.FrameLength + b);
        FrameXor = 0;
        // QorM rejects a declared length larger than the buffer at once. The other family reads on
        // and drops the bytes that do not fit.
        if (variant_.family == Family::QorM && p.FrameLength > buffer.size()) {
            p.RxCount = n + 1;
            frameDone_ = true;
            result = reply::kFrameError;
            return true;
        }
    } else {
        const std::uint32_t i = n - 2;
        if (i < buffer.size()) buffer[i] = b;
        // The last frame byte is left out of the XOR.
        if (i + 1 < p.FrameLength) FrameXor ^= b;
    }
    p.RxCount = n + 1;
    if (p.RxCount >= 2 && p.RxCount - 2 == p.FrameLength) {
        frameDone_ = true;
        result = judgeFrame(clock);
    }
    return true;
}

std::uint8_t LinkEngine::judgeFrame(bool clock) const {
    const std::vector<std::uint8_t>& buffer = clock ? clockBuffer_ : blockBuffer_;
    int length = LinkVariant::kClockFrameLength;
    int checkPos = LinkVariant::kClockCheckPos;
    // Clock frames have a fixed length and check position. A block takes them from the frame
    // version matching ModuleIdent, and an unknown identifier is always bad.
    const std::uint8_t bad = clock ? reply::kFrameError : variant_.badFrameResult;
    if (!clock) {
        const FrameVersion* version = variant_.frameVersionFor(MainParam.ModuleIdent);
        if (version == nullptr) return bad;
        length = version->blockLength;
        checkPos = version->checkPos;
    }
    // A short frame leaves part of the buffer from an earlier read: never a good block.
    if (MainParam.FrameLength < length) return bad;
    // A negative checkPos means the block carries no check byte. Otherwise the byte at checkPos
    // must equal the XOR of all frame bytes but the last.
    if (checkPos < 0) return reply::kExpected;
    return buffer[static_cast<std::size_t>(checkPos)] == FrameXor ? reply::kExpected : bad;
}

void LinkEngine::deliver(std::uint8_t result) {
    MainParam.ReplyResult = result;
    // A delivered reply cancels its timeout. A nonzero PostReplyDelay becomes a delayed transition
    // that keeps RetryCounter.
    disarm(MainParam.TimeoutTrigger);
    if (MainParam.PostReplyDelay == 0) {
        MainParam.State = MainParam.NextState;
        wake();
    } else
        GoToState(MainParam.PostReplyDelay, MainParam.NextState, false);
}

}  // namespace qor::link
