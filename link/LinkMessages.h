#pragma once
// The Polish texts of the link: serial port open failures and the reasons a connection ended.

#include "link/LinkVariant.h"
#include "platform/SerialTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::link {

// LinkError 0 in both families: no connection.
constexpr std::uint8_t kNoLinkError = 0;

// LinkError codes, Qor-m family.
namespace qorm {
enum LinkError : std::uint8_t {
    leNone = kNoLinkError,
    leOpening = 1,
    leConnected = 2,
    leNoModem = 3,
    leDisconnected = 4,
    leInterrupted = 5,
    leNoReply = 6,
    leBadFrame = 7,
    leBusy = 8,
    leNoCarrier = 9,
    leNoDialTone = 10,
    leNoDialResult = 11,
    leUnsupportedVersion = 12,
    leNoBanner = 13,
    leBadPassword = 14,  // the password step was refused three times
};
}  // namespace qorm

// LinkError codes, sm family.
namespace sm {
enum LinkError : std::uint8_t {
    leNone = kNoLinkError,
    leOpening = 1,
    leConnected = 2,
    leCallConnected = 3,
    leDisconnected = 4,
    leInterrupted = 5,
    leNoReply = 6,
    leBusy = 7,
    leNoCarrier = 8,
    leNoDialResult = 9,
    leUnsupportedVersion = 10,
    leNoPrompt = 11,
    leBadPassword = 12,
};
}  // namespace sm

struct LinkMessage {
    std::string text;  // UTF-8; empty: nothing is shown
    bool information = false;  // information icon (normal end, interrupt); else error icon
};

// The message the end state shows for a LinkError code of the variant's family. phone is the
// window's number text (UTF-8); moduleIdent the identification line as received (cp1250).
LinkMessage linkErrorMessage(const LinkVariant& variant, std::uint8_t code, std::string_view phone,
                             std::string_view moduleIdent);

// "Niepoprawne hasło dostępu", also held by the Qor-m programs for their password step.
std::string badPasswordMessage();

// Shown when a write finds no firmware version selected in the window (both families).
std::string noVersionMessage();

// The error box text of a port that could not be opened; an unknown kind gets the general one.
std::string openFailureMessage(OpenFailure failure, int comNumber);

}  // namespace qor::link
