#pragma once
// ValidateSettings of the Qor-m windows on plain field texts: the window copies its fields into a
// QorMFieldTexts and gets back the error-list lines in their fixed order, and whether the clock
// field is to be emptied. Both builds share it; the build decides the identifier line's wording
// and whether the SMTP port is tested.
//
//   QorMFieldTexts f;  f.build = QorMBuild::B0212;  f.smtpPort = "25";  ...
//   const QorMValidation v = ValidateQorMSettings(f);   // v.lines empty: valid
//
// A write to the module also refuses a list whose chosen entry is stored as a number (the modem
// speeds) while it has none chosen: the module would get 0, a modem no one can reach. A file keeps
// what the window shows, chosen or not.

#include "settings/qorm/QorMWindowRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::settings::qorm {

// A list the encoder stores by the number of its chosen entry.
struct NumberList {
    std::string caption;  // how the window names it
    int itemIndex = -1;   // -1: no entry chosen
};

struct QorMFieldTexts {
    QorMBuild build = QorMBuild::B0212;
    // The identifier at the start of the block tested (the buffer, or in the write sequence the
    // module's block; none: too short to hold one) and the one of the selected version (none: no
    // version selected, nothing tested).
    std::optional<std::uint16_t> bufferIdentifier;
    std::optional<std::uint16_t> selectedIdentifier;
    bool clockSelected = false;  // fcbUstawZegar
    std::string clockText;       // fmeZegar with its literals
    int mailMode = -1;           // fcbTrybMail position
    std::array<std::string, 4> mailHours;    // fcbMailGodzina n texts
    std::array<std::string, 4> recipients;   // feMailOdbiorca n
    std::array<std::string, 4> meterNumbers; // feNumLicz n
    std::array<std::string, 2> dns;          // fmeSerwerDNS1, fmeSerwerDNS2
    std::string smtpPort;                    // feSmtpPort (02.12 build only)
    std::string smtpAddress;                 // fmeSmtpIP
    std::string sender;                      // feMailNadawca
    bool toModule = false;                   // the write to a module, not a file save
    std::vector<NumberList> numberLists;     // tested for a write to a module only
};

struct QorMValidation {
    std::vector<std::string> lines;  // one per invalid field, in the order of the checks
    bool clearClock = false;         // the clock text was refused: the field is emptied
};

QorMValidation ValidateQorMSettings(const QorMFieldTexts& fields);
// The first check alone: the identifier line when the block tested holds another version's.
std::optional<std::string> IdentifierLine(QorMBuild build, std::optional<std::uint16_t> selected,
                                          std::optional<std::uint16_t> stored);

// The single checks, each true when the text is valid.
// E-mail hour list `list` (1..4) under the sending mode: "brak" or a whole number 0..23 as the
// mode allows (mode 4: 1, 2 or 4 in list 1). With a mode outside 0..4 (none selected) an empty
// list is valid as well.
bool IsValidMailHour(int mailMode, int list, std::string_view text);
// Blank, "-", ".", digits, "@", A-Z, a-z, "_" only; a non-empty address holds exactly one "@".
bool IsValidEmailAddress(std::string_view text);
// Digits and "." only.
bool IsValidMeterNumber(std::string_view text);
// Digits and "." only, four octets, none above 255 (a larger one would be stored wrapped).
bool IsValidIpAddressText(std::string_view text);
// One to four digits, 25..1024.
bool IsValidSmtpPort(std::string_view text);

}  // namespace qor::settings::qorm
