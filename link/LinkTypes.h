#pragma once
// The link record and the small codes the configurators' module link works with.

#include "settings/ProgramProfile.h"

#include <cstdint>
#include <string>

namespace qor::link {

enum class Family : std::uint8_t { QorM, Sm };

// The link is chosen by the same program identity as the settings profile and the window traits.
using Program = settings::ProgramId;

// The link state of one configurator. A plain struct: its packed byte layout was never stored or
// sent, so only the fields and their start values matter.
struct TMainParam {
    std::int32_t TimeoutTrigger = 0;  // trigger bounding a wait for a reply
    std::int32_t DelayTrigger = 0;    // trigger running a delayed change of state
    std::uint16_t ComNumber = 1;
    std::int32_t LinkBaud = 9600;    // speed of a modem call
    std::int32_t DirectBaud = 9600;  // Qor-m: speed of a cable link (speed search)
    std::uint16_t DataBits = 8;
    std::uint8_t Parity = 0;
    std::uint16_t StopBits = 1;
    std::string RxText;  // cp1250 bytes of the current wait (frame bytes excluded), last 64 KiB
    std::uint8_t State = 0;
    std::uint8_t ModemConnected = 0;
    std::uint8_t NextState = 0;
    std::uint8_t ReplyKind = 0;
    std::int32_t PostReplyDelay = 0;
    // Frame bytes so far; wider than the old 16 bits so a frame announcing 65535 bytes still
    // completes instead of wrapping.
    std::uint32_t RxCount = 0;
    std::uint8_t RetryCounter = 0;
    std::uint8_t BaudHuntIndex = 0;
    std::uint8_t ReplyResult = 0;
    std::uint8_t LinkError = 0;
    std::uint16_t FrameLength = 0;
    std::string ModuleIdent;  // cp1250 bytes of the module's identification line
};

// State 0 of both families' machines: nothing to do (idle, or waiting for a reply or a delay).
constexpr std::uint8_t kIdleState = 0;

// LinkState numbers, Qor-m family (states 7, 13 and 18 are not used).
namespace qorm {
enum LinkState : std::uint8_t {
    lsIdle = kIdleState,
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
    lsReadClock = 14,
    lsReadClockResult = 15,
    lsSaveClock = 16,
    lsSaveClockResult = 17,
    lsEscape = 19,
    lsHangUpOldCall = 20,
    lsModemInit = 21,
    lsDial = 22,
    lsDialResult = 23,
    lsBannerResult = 24,
    lsIdentify = 25,
    lsIdentifyResult = 26,
    lsKeepAlive = 27,
    lsDisconnect = 28,
    lsDisconnectResult = 29,
    lsHangUp = 30,
    lsHangUpEscape = 31,
    lsHangUpAth = 32,
    lsHangUpDone = 33,
    lsPasswordPrompt = 34,  // send the password
    lsPasswordResult = 35,
};
}  // namespace qorm

// LinkState numbers, sm family (states 7, 13 and 14 are not used).
namespace sm {
enum LinkState : std::uint8_t {
    lsIdle = kIdleState,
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

// Result codes of a wait.
namespace reply {
constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kExpected = 1;
constexpr std::uint8_t kAlt1 = 2;  // NAK, busy, unsupported identification, password prompt
constexpr std::uint8_t kAlt2 = 3;  // no carrier; sm 3/4: check byte mismatch
constexpr std::uint8_t kNoDialTone = 4;
constexpr std::uint8_t kFrameError = 254;  // Qor-m
constexpr std::uint8_t kTimeout = 255;
}  // namespace reply

// ReplyKind 0 in both families: nothing awaited.
constexpr std::uint8_t kNoReplyKind = 0;

// ReplyKind numbers, Qor-m family.
namespace qorm {
enum ReplyKind : std::uint8_t {
    rkNone = kNoReplyKind,
    rkIdent = 1,
    rkBlock = 2,
    rkClock = 3,
    rkModemOk = 5,
    rkDial = 6,
    rkBanner = 7,
    rkAckNak = 8,
    // The banner's prompts alone, as the module answers a password: command prompt 1, password
    // prompt again 2 (the banner line is not repeated).
    rkBannerPrompt = 9,
};
}  // namespace qorm

// ReplyKind numbers, sm family.
namespace sm {
enum ReplyKind : std::uint8_t {
    rkNone = kNoReplyKind,
    rkIdent = 1,
    rkBlock = 2,
    rkModemOk = 4,
    rkDial = 5,
    rkPrompt = 6,
    rkAckNak = 7,
    rkNak = 8,
    rkCommandPrompt = 9,
};
}  // namespace sm

constexpr char kAck = 0x06;
constexpr char kNak = 0x15;

}  // namespace qor::link
