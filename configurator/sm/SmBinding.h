#pragma once
// The binding of the fields the Qor-sm, Qor2-sm and Qor4-sm blocks hold under the same names and
// their windows show in the same controls, written once for the three structs. A window's binding
// calls these in its decode and encode order and binds the rest (its TCP port, its layouts' own
// fields) itself.
//
//   ShowSharedFields(binding, b);                   // server page, modem page, schedule, boxes
//   ShowMeterRows(b, [this](int n) { ... });        // a row rule between type and number

#include "configurator/PageTable.h"
#include "configurator/sm/SmPages.h"

namespace qor::configurator::sm {

namespace detail {
inline constexpr const char* kAddressEdits[] = {"fmeAdresIP", "fmeMaskaIP", "fmeBramaIP",
                                                "fmeSMTPIP",  "fmeDNSIP",   "fmeCzasIP"};
template <class Block>
auto Addresses(Block& b) {
    return std::array{&b.moduleAddress, &b.networkMask, &b.gateway, &b.smtpAddress, &b.dns, &b.timeServer};
}
inline constexpr const char* kTextEdits[] = {"feSMTP",          "feNazwaHosta",      "feUzytkownik",   "feHasloUzytk",
                                             "feAdministrator", "feHasloAdmin",      "feModemInitString",
                                             "feEmailNadawcy",  "feNazwaKonta",      "feHaslo",        "feInstalacja"};
template <class Block>
auto TextFields(Block& b) {
    return std::array{&b.smtpServer,    &b.hostName,        &b.userName, &b.userPassword,
                      &b.adminName,     &b.adminPassword,   &b.modemInitString,
                      &b.sender,        &b.smtpAccount,     &b.smtpPassword, &b.installationPlace};
}
}  // namespace detail

template <class Block>
void SmPages::ShowSharedFields(const SharedBinding& binding, const Block& b) {
    const auto addresses = detail::Addresses(b);
    for (std::size_t i = 0; i < addresses.size(); ++i)
        get<ui::MaskEdit>(detail::kAddressEdits[i]).setText(addresses[i]->ToText());
    const auto texts = detail::TextFields(b);
    for (std::size_t i = 0; i < texts.size(); ++i) get<ui::Edit>(detail::kTextEdits[i]).setText(*texts[i]);
    for (int n = 1; n <= 4; ++n)
        get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).setText(b.recipients[static_cast<std::size_t>(n - 1)]);
    if (binding.layout.storesPin) get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);

    get<ui::Edit>("fePortTCP").setText(std::to_string(b.tcpPort));
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    get<ui::SpinEdit>("fseCyklOnline").setValue(settings::OnlineCycle::Decode(b.onlineCycle));
    ShowSpeed("fcbModemPredkosc", binding.layout.modemSpeeds, b.modemSpeed);
    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(b.smtpAuthentication != 0);

    const auto mode = settings::ModemModeByte::Decode(binding.layout.id, b.modemMode);
    get<ui::ComboBox>("fcbObslugaModemu").setItemIndex(mode.handling);
    get<ui::ComboBox>("fcbModemHaslo").setItemIndex(mode.passwordAccess ? 1 : 0);
    setListCode("fcbTrybOdczytu", b.scheduleMode);
    settings::OnlineBoxes boxes = OnlineBoxStates();
    settings::OnlineMask::Decode(binding.layout.id, b.onlineMask, boxes);
    SetOnlineBoxStates(boxes);
    for (int n = 1; n <= 4; ++n) ShowHour(Numbered("fcbGodzina", n), b.readingHours[static_cast<std::size_t>(n - 1)]);
}

template <class Block>
void SmPages::StoreSharedFields(const SharedBinding& binding, Block& b) {
    const auto addresses = detail::Addresses(b);
    for (std::size_t i = 0; i < addresses.size(); ++i) *addresses[i] = addressOf(detail::kAddressEdits[i]);
    const auto texts = detail::TextFields(b);
    for (std::size_t i = 0; i < texts.size(); ++i) *texts[i] = textOf(detail::kTextEdits[i]);
    for (int n = 1; n <= 4; ++n) b.recipients[static_cast<std::size_t>(n - 1)] = textOf(Numbered("feEmailOdbiorcy", n));
    // A layout without a PIN has no bytes for it.
    b.simPin = textOf("fmeModemPin");

    b.rings = static_cast<std::uint8_t>(get<ui::SpinEdit>("fseiModemDzwonki").value());
    b.onlineCycle = settings::OnlineCycle::Encode(get<ui::SpinEdit>("fseCyklOnline").value());
    // With no entry chosen the stored speed stays.
    if (const auto speed = ChosenSpeed("fcbModemPredkosc", binding.layout.modemSpeeds))
        b.modemSpeed = static_cast<decltype(b.modemSpeed)>(*speed);
    b.smtpAuthentication = get<ui::CheckBox>("fcbUwierzytelnianie").checked() ? 1 : 0;

    b.scheduleMode = settings::ScheduleMode::Encode(get<ui::ComboBox>("fcbTrybOdczytu").itemIndex());
    b.onlineMask = settings::OnlineMask::Encode(binding.layout.id, OnlineBoxStates());
    b.modemMode = settings::ModemModeByte::Encode(
        binding.layout.id,
        {get<ui::ComboBox>("fcbObslugaModemu").itemIndex(), get<ui::ComboBox>("fcbModemHaslo").itemIndex() == 1});
    for (int n = 1; n <= 4; ++n) {
        const std::string hour = Numbered("fcbGodzina", n);
        // Validation refuses such an hour before a write or a save.
        if (binding.keepsUnreadableHours && !settings::sm::Passes(settings::sm::Check::Hour, textOf(hour))) continue;
        b.readingHours[static_cast<std::size_t>(n - 1)] = StoredHour(hour);
    }
}

template <class Block, class AfterType>
void SmPages::ShowMeterRows(const Block& b, AfterType afterType) {
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        setListCode(Numbered("fcbTypLicz", n), b.meterTypes[i]);
        afterType(n);
        get<ui::Edit>(Numbered("feNumLicz", n)).setText(b.meterNumbers[i]);
        ShowMeterFlags(n, "fcbTrybOdczytu", b.meterFlags[i]);
    }
}

template <class Block>
void SmPages::StoreMeterRows(Block& b) {
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        b.meterTypes[i] = listCode(Numbered("fcbTypLicz", n));
        b.meterNumbers[i] = textOf(Numbered("feNumLicz", n));
        b.meterFlags[i] = StoredMeterFlags(n, "fcbTrybOdczytu");
    }
}

}  // namespace qor::configurator::sm
