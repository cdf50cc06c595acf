#pragma once
// The shared core of both families' module links: the link record, the port primitives, the two
// waits (reply and delay), the expiry handler, the step timer with its busy guard, and the reply
// recogniser with the block receiver. The state machines supply the step body.

#include "link/LinkHost.h"
#include "link/LinkMessages.h"
#include "link/LinkTypes.h"
#include "link/LinkVariant.h"
#include "link/RxMatcher.h"
#include "platform/ComPort.h"
#include "platform/EventLoop.h"
#include "platform/WindowTimer.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::link {

class LinkEngine {
public:
    // Takes over port.onTriggerAvail and port.onTriggerTimer; tmMain starts enabled.
    LinkEngine(EventLoop& loop, ComPort& port, const LinkVariant& variant, LinkHost& host);
    virtual ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    const LinkVariant& variant() const { return variant_; }
    Family family() const { return variant_.family; }
    ComPort& port() { return port_; }
    LinkHost& host() { return host_; }

    TMainParam MainParam;
    std::uint8_t FrameXor = 0;
    bool FLinkBusy = false;
    WindowTimer tmMain;

    // Port primitives. OpenComPort shows the failure's box itself and then returns false.
    bool OpenComPort(bool modemCall);
    bool CloseComPort();
    // sm open-port state: both triggers are taken again after every opening.
    void AddTriggers();
    void SelectComPort(std::uint8_t port);
    void SelectLinkBaud(std::int32_t speed);
    std::int32_t LinkBaudFromCombo() const;

    // Waits.
    void ExpectReply(std::int32_t postReplyDelayMs, std::uint8_t nextState, std::int32_t timeoutMs,
                     std::uint8_t replyKind);
    void GoToState(std::int32_t delayMs, std::uint8_t state, bool resetAttempts);

    // Port events and the step timer.
    void ComPortTriggerTimer(std::uint16_t handle);
    void ComPortTriggerAvail(int count);
    // The port's device vanished: the next step ends the connection (DeviceLostState).
    void ComPortDeviceLost();
    void tmMainTimer();
    void StepLink();

    // Step on demand: tmMain sleeps while State is 0 (a wait or nothing to do) and wakes on its
    // own beat when a wait ends or a state is entered, so an idle link costs no timer ticks and a
    // woken one steps as the free-running timer would. Off by default.
    void setStepOnDemand(bool on);
    // Enters a state from outside the machine (a command), waking the step timer.
    void enterState(std::uint8_t state);
    // Woken on a beat, by default the next one: what woke it ran after that beat's step.
    void wake(WindowTimer::Beat onBeat = WindowTimer::Beat::Next);

    // The step body: one state's part. By default it calls onState.
    std::function<void(std::uint8_t state)> onState;

    // Sending. sendText turns window text into a command argument: cp1250, control characters
    // removed, so nothing typed can end a command early.
    void send(std::string_view bytes) { port_.putString(bytes); }
    void sendBytes(std::span<const std::uint8_t> bytes);
    static std::string commandText(std::string_view utf8);

    // Receiving buffers: the received settings block (up to the frame's length) and the clock.
    std::span<const std::uint8_t> receivedBlock() const;
    std::span<const std::uint8_t> clockFrame() const { return clockBuffer_; }
    std::span<const std::uint8_t> blockBuffer() const { return blockBuffer_; }

    // The message of the current LinkError, with the window's number and the received line.
    LinkMessage linkErrorMessage() const;

protected:
    virtual void RunState(std::uint8_t state);
    // The state that ends a connection whose device vanished, its reason set; kIdleState: none.
    virtual std::uint8_t DeviceLostState() { return kIdleState; }

private:
    enum class Rule : std::uint8_t {
        None, Ident, Block, Clock, ModemOk, Dial, Banner, BannerPrompt, SmPrompt, AckWins, NakWins,
        NakOnly, CommandPrompt,
    };

    Rule ruleFor(std::uint8_t kind) const;
    void configureMatcher(Rule rule);
    void clearWait();
    // Feeds one byte; returns false when the byte was ignored (frame bytes after a frame).
    bool recognise(std::uint8_t b, std::uint8_t& result);
    bool frameByte(std::uint8_t b, bool clock, std::uint8_t& result);
    std::uint8_t judgeFrame(bool clock) const;
    void textRule(Rule rule, std::uint8_t& result);
    void deliver(std::uint8_t result);
    void arm(std::int32_t handle, std::int32_t ms);
    void disarm(std::int32_t handle);
    void endAfterFault(const std::string& message);

    EventLoop& loop_;
    ComPort& port_;
    const LinkVariant& variant_;
    LinkHost& host_;
    std::vector<std::uint8_t> blockBuffer_;
    std::vector<std::uint8_t> clockBuffer_;
    RxMatcher matcher_;
    Rule matcherRule_ = Rule::None;
    bool frameDone_ = false;
    bool stepOnDemand_ = false;
    bool deviceLost_ = false;  // a vanished device waits for the next step to end the link
    std::int64_t timeoutArmedAt_ = 0;
    std::int64_t delayArmedAt_ = 0;
};

}  // namespace qor::link
