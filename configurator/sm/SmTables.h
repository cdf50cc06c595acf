#pragma once
// Rows the sm windows share in their data: the online-reading boxes every layout has, the checks
// of the server page the Qor-sm, Qor2-sm and Qor4-sm windows lay out alike, and the default init
// strings by modem-handling mode of the Qor3-sm and Qor4-sm windows. A window joins them with its
// own rows (Concat) in its order.

#include "configurator/sm/SmPages.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qor::configurator::sm {

// The eleven boxes of the meters' registers, powers, voltages and currents, in the order
// "Zaznacz wszystkie" sets them.
inline constexpr std::array<settings::OnlineBox, 11> kRegisterBoxes{
    settings::OnlineBox::LiczydloPp, settings::OnlineBox::LiczydloPm, settings::OnlineBox::LiczydloQp,
    settings::OnlineBox::LiczydloQm, settings::OnlineBox::LiczydloSp, settings::OnlineBox::LiczydloSm,
    settings::OnlineBox::MocP,       settings::OnlineBox::MocQ,       settings::OnlineBox::MocS,
    settings::OnlineBox::Napiecia,   settings::OnlineBox::Prady};
inline constexpr std::array<settings::OnlineBox, 1> kDateTimeBox{settings::OnlineBox::DataCzas};
inline constexpr std::array<settings::OnlineBox, 1> kPowerProfileBox{settings::OnlineBox::ProfilMocy};

// The ungrouped server page's checks, from the module's address to the recipients.
inline constexpr std::array<CheckRow, 9> kServerPageChecks{{
    {"fmeAdresIP", settings::sm::Check::Address, "Adres IP"},
    {"fmeMaskaIP", settings::sm::Check::Address, "Maska sieci"},
    {"fmeBramaIP", settings::sm::Check::Address, "Adres IP bramy"},
    {"fmeSMTPIP", settings::sm::Check::Address, "Adres IP serwera SMTP"},
    {"fmeDNSIP", settings::sm::Check::Address, "Adres IP serwera DNS"},
    {"fmeCzasIP", settings::sm::Check::Address, "Adres IP serwera czasu"},
    {"feSMTP", settings::sm::Check::HostName, "Nazwa serwera SMTP"},
    {"feEmailNadawcy", settings::sm::Check::EmailAddress, "Adres e-mail nadawcy"},
    {"feEmailOdbiorcy", settings::sm::Check::EmailAddress, "Adres e-mail odbiorcy {n}", 4},
}};
inline constexpr std::array<CheckRow, 1> kTcpPortCheck{{{"fePortTCP", settings::sm::Check::TcpPort, "Port komunikacyjny TCP"}}};

// "wartość domyślna" by "Obsługa modemu": "zatrzymany", "standardowy (PSTN)", "GSM (CSD)".
inline constexpr std::array<ModemModeDefault, 3> kModemModeDefaults{
    {{"AT", true}, {"AT&FE0&K0&D3", true}, {"ATE0", false}}};

}  // namespace qor::configurator::sm
