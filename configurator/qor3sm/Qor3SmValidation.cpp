/*
 * Lists the Qor3-sm checks the base applies after the identifier; each row names a control, its
 * check and the field name used in messages.
 */
#include "configurator/qor3sm/Qor3SmPages.h"

namespace qor::configurator::qor3sm {

namespace {

using settings::sm::Check;

// Rows ending in 4 cover the four numbered controls with {n} in the message; the hour row also
// carries the control's {text}.
constexpr sm::CheckRow kChecks[] = {
    {"fmeNumerSeryjny", Check::SerialNumber, "Numer seryjny"},
    {"feNumLicz", Check::DigitsDotBlank, "Numer licznika {n}", 4},
    {"fcbGodzinaOdczytu", Check::Hour, "{n} godzina odczytu ({text})", 4},
    {"fmeAdresIP", Check::Address, "Adres IP"},
    {"fmeMaskaIP", Check::Address, "Maska sieci"},
    {"fmeBramaIP", Check::Address, "Adres IP bramy"},
    {"fmeSMTPIP", Check::Address, "Adres IP serwera SMTP"},
    {"fmeDNSIP", Check::Address, "Adres IP serwera DNS"},
    {"fmeSerwerCzasu", Check::Address, "Adres IP serwera czasu"},
    {"fmePortSmtp", Check::SmtpPortNumber, "Port serwera SMTP"},
    {"feSMTP", Check::HostName, "Nazwa serwera SMTP"},
    {"feEmailNadawcy", Check::EmailAddress, "Adres e-mail nadawcy"},
    {"feEmailOdbiorcy", Check::EmailAddress, "Adres e-mail odbiorcy {n}", 4},
};

}  // namespace

std::span<const sm::CheckRow> Qor3SmPages::CheckRows() { return kChecks; }

}  // namespace qor::configurator::qor3sm
