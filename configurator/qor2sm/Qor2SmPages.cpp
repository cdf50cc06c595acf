#include "configurator/qor2sm/Qor2SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmTables.h"
#include "configurator/qor2sm/Qor2SmPageTable.h"

#include <algorithm>
#include <stdexcept>

namespace qor::configurator::qor2sm {

using settings::LayoutId;
using settings::OnlineBox;

namespace {

using settings::sm::Check;

constexpr auto kOnlineBoxes = sm::Concat(sm::kRegisterBoxes, sm::kPowerProfileBox);

// Validation after the identifier, in the window's order.
constexpr auto kChecks = sm::Concat(std::array<sm::CheckRow, 3>{{
    {"fmeNumerSeryjny", Check::SerialNumber, "Numer seryjny"},
    {"feNumLicz", Check::DigitsDot, "Numer licznika {n}", 4},
    {"fcbGodzina", Check::Hour, "{n} godzina odczytu ({text})", 4},
}}, sm::kServerPageChecks, sm::kTcpPortCheck);

const sm::SmWindowData kData{kOnlineBoxes, kChecks, {}};

constexpr const char* kAddresses[] = {"fmeAdresIP", "fmeMaskaIP", "fmeBramaIP", "fmeSMTPIP", "fmeDNSIP", "fmeCzasIP"};

std::vector<std::string> Texts(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }

LayoutId LayoutOf(int versionIndex) { return versionIndex == 0 ? LayoutId::Sm2A : LayoutId::Sm2B; }

}  // namespace

Qor2SmPages::Qor2SmPages(TMainForm& window, sm::SmDefaults defaults) : SmPages(window, kData, std::move(defaults)) {}

void Qor2SmPages::BuildPages(std::span<ui::Panel* const> panels) {
    if (panels.size() < 3 || !window().identityStrip()) throw std::logic_error("the Qor2-sm window needs three pages");
    BuildPage(form(), *panels[0], ServerPage());
    BuildPage(form(), *panels[1], ReadingsPage());
    BuildPage(form(), *panels[2], ModemPage());
    BuildIdentityStrip(*window().identityStrip());
    ApplySiteDefaults();
    WireSharedParts();
}

void Qor2SmPages::fcbWersjaChange(int position) {
    ApplyFirmwareVersion(position);
    ApplyIdentity();
}

// ---- binding -----------------------------------------------------------------------------------

void Qor2SmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    const bool sm2a = LayoutOf(versionIndex) == LayoutId::Sm2A;
    const auto types = Texts(settings::Qor2SmMeterTypes(versionIndex));
    for (int n = 1; n <= 4; ++n) {
        auto& list = get<ui::ComboBox>(Numbered("fcbTypLicz", n));
        list.setItems(types);
        list.setItemIndex(0);
    }
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(sm2a ? Texts(settings::kModemHandlingTwoEntries) : Texts(settings::kModemHandlingThreeEntries));
    modem.setItemIndex(0);
    get<ui::Label>("lModemPin").setEnabled(!sm2a);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(!sm2a);
}

void Qor2SmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const auto decoded = settings::DecodeQor2SmBlock(versionIndex, block);
    if (!decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(LayoutOf(versionIndex), *decoded);
}

void Qor2SmPages::DecodeFields(LayoutId layout, const settings::SettingsBlockSm2& b) {
    const settings::IpAddressWords addresses[] = {b.moduleAddress, b.networkMask, b.gateway,
                                                  b.smtpAddress,   b.dns,         b.timeServer};
    for (std::size_t i = 0; i < std::size(kAddresses); ++i) get<ui::MaskEdit>(kAddresses[i]).setText(addresses[i].ToText());

    get<ui::Edit>("feSMTP").setText(b.smtpServer);
    get<ui::Edit>("feNazwaHosta").setText(b.hostName);
    get<ui::Edit>("feUzytkownik").setText(b.userName);
    get<ui::Edit>("feHasloUzytk").setText(b.userPassword);
    get<ui::Edit>("feAdministrator").setText(b.adminName);
    get<ui::Edit>("feHasloAdmin").setText(b.adminPassword);
    get<ui::Edit>("feModemInitString").setText(b.modemInitString);
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    if (layout == LayoutId::Sm2B) get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);
    get<ui::Edit>("feEmailNadawcy").setText(b.sender);
    for (int n = 1; n <= 4; ++n)
        get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).setText(b.recipients[static_cast<std::size_t>(n - 1)]);
    get<ui::Edit>("feNazwaKonta").setText(b.smtpAccount);
    get<ui::Edit>("feHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);
    for (int n = 1; n <= 4; ++n)
        get<ui::Edit>(Numbered("feNumLicz", n)).setText(b.meterNumbers[static_cast<std::size_t>(n - 1)]);

    get<ui::Edit>("fePortTCP").setText(std::to_string(b.tcpPort));
    get<ui::SpinEdit>("fseCyklOnline").setValue(settings::OnlineCycle::Decode(b.onlineCycle));

    for (int n = 1; n <= 4; ++n) setListCode(Numbered("fcbTypLicz", n), b.meterTypes[static_cast<std::size_t>(n - 1)]);

    // A speed the list does not offer leaves the list as it was.
    const auto& speeds = settings::kSmModemSpeeds;
    if (const auto at = std::find(speeds.begin(), speeds.end(), b.modemSpeed); at != speeds.end())
        get<ui::ComboBox>("fcbModemPredkosc").setItemIndex(static_cast<int>(at - speeds.begin()));

    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(b.smtpAuthentication != 0);
    const auto mode = settings::ModemModeByte::Decode(layout, b.modemMode);
    get<ui::ComboBox>("fcbObslugaModemu").setItemIndex(mode.handling);
    get<ui::ComboBox>("fcbModemHaslo").setItemIndex(mode.passwordAccess ? 1 : 0);

    setListCode("fcbTrybOdczytu", b.scheduleMode);
    settings::OnlineBoxes boxes = OnlineBoxStates();
    settings::OnlineMask::Decode(layout, b.onlineMask, boxes);
    SetOnlineBoxStates(boxes);
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        ShowMeterFlags(n, "fcbTrybOdczytu", b.meterFlags[i]);
    }
    for (int n = 1; n <= 4; ++n) ShowHour(Numbered("fcbGodzina", n), b.readingHours[static_cast<std::size_t>(n - 1)]);
}

void Qor2SmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    // Starting from what the buffer holds keeps the bytes of fields the window leaves as they were.
    auto held = settings::DecodeQor2SmBlock(versionIndex, block);
    if (!held) return;
    settings::EncodeQor2SmBlock(versionIndex, EncodeFields(LayoutOf(versionIndex), std::move(*held)), block);
}

settings::SettingsBlockSm2 Qor2SmPages::EncodeFields(LayoutId layout, settings::SettingsBlockSm2 b) {
    settings::IpAddressWords* addresses[] = {&b.moduleAddress, &b.networkMask, &b.gateway,
                                             &b.smtpAddress,   &b.dns,         &b.timeServer};
    for (std::size_t i = 0; i < std::size(kAddresses); ++i) *addresses[i] = addressOf(kAddresses[i]);

    b.smtpServer = textOf("feSMTP");
    b.hostName = textOf("feNazwaHosta");
    b.userName = textOf("feUzytkownik");
    b.userPassword = textOf("feHasloUzytk");
    b.adminName = textOf("feAdministrator");
    b.adminPassword = textOf("feHasloAdmin");
    b.modemInitString = textOf("feModemInitString");
    if (layout == LayoutId::Sm2B) b.simPin = textOf("fmeModemPin");
    b.sender = textOf("feEmailNadawcy");
    for (int n = 1; n <= 4; ++n) b.recipients[static_cast<std::size_t>(n - 1)] = textOf(Numbered("feEmailOdbiorcy", n));
    b.installationPlace = textOf("feInstalacja");
    for (int n = 1; n <= 4; ++n) b.meterNumbers[static_cast<std::size_t>(n - 1)] = textOf(Numbered("feNumLicz", n));
    b.smtpAccount = textOf("feNazwaKonta");
    b.smtpPassword = textOf("feHaslo");

    // Validation refuses a port that is no number before any write or save; encoding keeps the
    // stored port then, so it always completes.
    if (const auto port = settings::sm::DecimalNumber(textOf("fePortTCP")); port && *port >= 0 && *port <= 0xFFFF)
        b.tcpPort = static_cast<std::uint16_t>(*port);
    b.rings = static_cast<std::uint8_t>(get<ui::SpinEdit>("fseiModemDzwonki").value());
    b.onlineCycle = settings::OnlineCycle::Encode(get<ui::SpinEdit>("fseCyklOnline").value());

    const int speed = get<ui::ComboBox>("fcbModemPredkosc").itemIndex();
    if (speed >= 0 && speed < static_cast<int>(settings::kSmModemSpeeds.size()))
        b.modemSpeed = static_cast<std::uint16_t>(settings::kSmModemSpeeds[static_cast<std::size_t>(speed)]);

    b.smtpAuthentication = get<ui::CheckBox>("fcbUwierzytelnianie").checked() ? 1 : 0;
    for (int n = 1; n <= 4; ++n) b.meterTypes[static_cast<std::size_t>(n - 1)] = listCode(Numbered("fcbTypLicz", n));

    for (int n = 1; n <= 4; ++n) {
        b.meterFlags[static_cast<std::size_t>(n - 1)] = StoredMeterFlags(n, "fcbTrybOdczytu");
    }
    b.scheduleMode = settings::ScheduleMode::Encode(get<ui::ComboBox>("fcbTrybOdczytu").itemIndex());
    for (int n = 1; n <= 4; ++n) b.readingHours[static_cast<std::size_t>(n - 1)] = StoredHour(Numbered("fcbGodzina", n));
    b.onlineMask = settings::OnlineMask::Encode(layout, OnlineBoxStates());
    b.modemMode = settings::ModemModeByte::Encode(
        layout, {get<ui::ComboBox>("fcbObslugaModemu").itemIndex(), get<ui::ComboBox>("fcbModemHaslo").itemIndex() == 1});
    return b;
}

}  // namespace qor::configurator::qor2sm
