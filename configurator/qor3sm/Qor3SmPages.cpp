#include "configurator/qor3sm/Qor3SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/qor3sm/Qor3SmPageTable.h"
#include "configurator/sm/SmTables.h"
#include "settings/SmMeterTables.h"

#include <stdexcept>

namespace qor::configurator::qor3sm {

using settings::OnlineBox;
namespace sm3 = settings::sm3;


namespace {

using settings::sm::Check;

constexpr auto& kOnlineBoxes = sm::kRegisterBoxes;

// Validation after the identifier, in the window's order.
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

const sm::SmWindowData kData{kOnlineBoxes, kChecks, sm::kModemModeDefaults};

constexpr std::array<std::uint32_t, 4> kReadingSpeeds{sm3::kReadingSpeedTable};

std::vector<std::string> Texts(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }

// A number written in a list's or edit's text (speeds, the SMTP port); 0 when there is none, so
// encoding always completes (validation refuses such a port before a write or a save).
std::uint32_t NumberIn(std::string_view text) {
    const auto v = settings::sm::DecimalNumber(text);
    return v && *v > 0 ? static_cast<std::uint32_t>(*v) : 0;
}

}  // namespace

Qor3SmPages::Qor3SmPages(TMainForm& window, sm::SmDefaults defaults) : SmPages(window, kData, std::move(defaults)) {}

void Qor3SmPages::BuildPages(std::span<ui::Panel* const> panels) {
    if (panels.size() < 4 || !window().identityStrip()) throw std::logic_error("the Qor3-sm window needs four pages");
    BuildPage(form(), *panels[0], ReadingsPage());
    BuildPage(form(), *panels[1], ModemPage());
    BuildPage(form(), *panels[2], ServerPage());
    BuildPage(form(), *panels[3], ClockPage());
    BuildIdentityStrip(*window().identityStrip());
    ApplySiteDefaults();
    WireSharedParts();
    WireHandlers();
}

void Qor3SmPages::WireHandlers() {
    get<ui::ComboBox>("fcbWersja").onEnter = [this] { FEnteredIndex = get<ui::ComboBox>("fcbWersja").itemIndex(); };
    for (int n = 1; n <= 4; ++n) Guard(get<ui::ComboBox>(Numbered("fcbTypLicz", n)), [this, n] { MeterTypeChanged(n); });
    Guard(get<ui::ComboBox>("fcbTrybOdczytu"), [this] { TrybOdczytu(); });
    Guard(get<ui::ComboBox>("fcbTrybMailowania"), [this] { TrybMailowania(); });
    // Entering the meter-clock list stores the modem list's index; choosing a meter runs no rule.
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    get<ui::ComboBox>("fcbZegarLicznika").onEnter = [this, &modem] { FEnteredIndex = modem.itemIndex(); };
    get<ui::ComboBox>("fcbTrybSynchronizacji").onChange = [this] { UpdateSyncControls(); };
    for (int n = 1; n <= 4; ++n) {
        get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).onChange = [this] { PortChange(); };
        get<ui::ComboBox>(Numbered("fcbTrybPortu", n)).onChange = [this] { PortChange(); };
        get<ui::ComboBox>(Numbered("fcbPriorytetPortu", n)).onChange = [this] { PortChange(); };
    }
    get<ui::ComboBox>("fcbUwierzytelnianie").onChange = [this] { PortChange(); };
    get<ui::CheckBox>("fcbDomyslnePortu").onClick = [this] {
        if (get<ui::CheckBox>("fcbDomyslnePortu").checked()) SetDefaultPorts();
    };
    get<ui::MaskEdit>("fmeSerwerCzasu").onChange = [this] { fmeSerwerCzasuChange(); };
    get<ui::CheckBox>("fcbDefSynch").onClick = [this] {
        if (get<ui::CheckBox>("fcbDefSynch").checked()) SetDefaultTimeServer();
    };
}

void Qor3SmPages::StartupRules(int group) {
    if (group == 1) {
        TickDefaultModemBox();
        return;
    }
    UpdateSyncControls();
    SetDefaultPorts();
    SetDefaultTimeServer();
}

void Qor3SmPages::fcbWersjaChange(int position) { GuardedVersionChange(position); }

// ---- meter rows --------------------------------------------------------------------------------

void Qor3SmPages::MeterTypeChanged(int n) {
    const int t = get<ui::ComboBox>(Numbered("fcbTypLicz", n)).itemIndex();
    auto& prefix = get<ui::ComboBox>(Numbered("fcbNumLicz", n));
    auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
    auto& readType = get<ui::ComboBox>(Numbered("fcbTypOdczytu", n));
    auto& extension = get<ui::Edit>(Numbered("feRozszPliku", n));
    auto& speed = get<ui::ComboBox>(Numbered("fcbPredkOdcz", n));
    auto& online = get<ui::CheckBox>(Numbered("fcbOnline", n));
    auto& guard = get<ui::CheckBox>(Numbered("fcbStraznik", n));
    auto& profile = get<ui::CheckBox>(Numbered("fcbOdczProfilu", n));
    auto& now = get<ui::CheckBox>(Numbered("fcbOdczTeraz", n));
    const auto kind = sm3::MeterRowKindOf(t);

    if (kind == sm3::MeterRowKind::Empty) {
        for (ui::CheckBox* box : {&online, &guard, &profile}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        prefix.clearItems();
        readType.clearItems();
        prefix.setVisible(true);
        number.setMaxLength(sm3::MeterNumberLength(t));
        number.setText("");
        extension.setText(std::string(sm3::kInactiveFileExtension));
        for (ui::Control* c : std::initializer_list<ui::Control*>{&prefix, &number, &readType, &extension, &speed, &now})
            c->setEnabled(false);
        now.setChecked(false);
        speed.setItemIndex(sm3::kInactiveReadingSpeedPosition);
        return;
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&online, &guard, &profile, &readType, &number,
                                                              &extension, &speed, &now})
        c->setEnabled(true);
    prefix.setVisible(kind == sm3::MeterRowKind::Prefix);
    number.setMaxLength(sm3::MeterNumberLength(t));
    number.setText(std::string(sm3::MeterNumberTemplate(t)));
    readType.setItems(Texts(sm3::ReadTypes(t)));
    readType.setItemIndex(0);
    if (kind == sm3::MeterRowKind::Plain) {
        profile.setEnabled(false);
        profile.setChecked(false);
    }
    prefix.setItems(sm3::MeterPrefixes(t));
    prefix.setItemIndex(0);
    prefix.setEnabled(true);
}

// ---- schedules ---------------------------------------------------------------------------------

void Qor3SmPages::TrybOdczytu() { ApplyScheduleMode("fcbTrybOdczytu", "fcbGodzinaOdczytu"); }
void Qor3SmPages::TrybMailowania() { ApplyScheduleMode("fcbTrybMailowania", "fcbGodzinaMailowania"); }

// ---- clock synchronisation ---------------------------------------------------------------------

void Qor3SmPages::UpdateSyncControls() {
    auto& meterClock = get<ui::ComboBox>("fcbZegarLicznika");
    auto& server = get<ui::MaskEdit>("fmeSerwerCzasu");
    auto& label = get<ui::Label>("lSynchronizacja");
    auto& box = get<ui::CheckBox>("fcbDefSynch");
    switch (get<ui::ComboBox>("fcbTrybSynchronizacji").itemIndex()) {
        case 0:
            for (ui::Control* c : std::initializer_list<ui::Control*>{&meterClock, &server, &label, &box})
                c->setVisible(false);
            break;
        case 1: {
            meterClock.setVisible(true);
            label.setVisible(true);
            server.setVisible(false);
            box.setVisible(false);
            label.setCaption("Zegar licznika");
            std::vector<std::string> entries;
            for (int n = 1; n <= 4; ++n) {
                const auto& type = get<ui::ComboBox>(Numbered("fcbTypLicz", n));
                if (type.itemIndex() <= 0) continue;
                entries.push_back("(" + std::to_string(n) + ") " + type.text() + " " +
                                  get<ui::ComboBox>(Numbered("fcbNumLicz", n)).text() + "." +
                                  get<ui::Edit>(Numbered("feNumLicz", n)).text());
            }
            meterClock.setItems(std::move(entries));
            meterClock.setItemIndex(0);
            break;
        }
        case 2:
            meterClock.setVisible(false);
            server.setVisible(true);
            label.setVisible(true);
            box.setVisible(true);
            label.setCaption("Serwer czasu");
            server.setBounds(meterClock.left(), meterClock.top(), server.width(), server.height());
            break;
        default: break;
    }
}

void Qor3SmPages::SetDefaultTimeServer() {
    get<ui::MaskEdit>("fmeSerwerCzasu").setText(defaults().timeServer);
    auto& box = get<ui::CheckBox>("fcbDefSynch");
    box.setChecked(true);
    box.setEnabled(false);
}

void Qor3SmPages::fmeSerwerCzasuChange() {
    const bool isDefault = get<ui::MaskEdit>("fmeSerwerCzasu").text() == defaults().timeServer;
    auto& box = get<ui::CheckBox>("fcbDefSynch");
    box.setChecked(isDefault);
    box.setEnabled(!isDefault);
}

// ---- TCP port table ----------------------------------------------------------------------------

bool Qor3SmPages::PortsAreDefault() const {
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const auto& entry = sm3::kDefaultTcpPortEntries[i];
        if (get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).value() != sm3::kDefaultTcpPorts[i] ||
            get<ui::ComboBox>(Numbered("fcbTrybPortu", n)).itemIndex() != entry.mode ||
            get<ui::ComboBox>(Numbered("fcbPriorytetPortu", n)).itemIndex() != entry.priority)
            return false;
    }
    return true;
}

void Qor3SmPages::SetDefaultPorts() {
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).setValue(sm3::kDefaultTcpPorts[i]);
        get<ui::ComboBox>(Numbered("fcbTrybPortu", n)).setItemIndex(sm3::kDefaultTcpPortEntries[i].mode);
        get<ui::ComboBox>(Numbered("fcbPriorytetPortu", n)).setItemIndex(sm3::kDefaultTcpPortEntries[i].priority);
    }
    auto& box = get<ui::CheckBox>("fcbDomyslnePortu");
    box.setChecked(true);
    box.setEnabled(false);
}

void Qor3SmPages::PortChange() {
    const bool isDefault = PortsAreDefault();
    auto& box = get<ui::CheckBox>("fcbDomyslnePortu");
    box.setChecked(isDefault);
    box.setEnabled(!isDefault);
}

// ---- binding -----------------------------------------------------------------------------------

void Qor3SmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    for (int n = 1; n <= 4; ++n) {
        get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItemIndex(0);
        MeterTypeChanged(n);
    }
}

void Qor3SmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const auto decoded = settings::DecodeQor3SmBlock(versionIndex, block);
    if (!decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(*decoded);
}

void Qor3SmPages::DecodeFields(const settings::SettingsBlockSm3& b) {
    setListCode("fcbTrybOdczytu", b.readingMode);
    setListCode("fcbTrybMailowania", b.mailingMode);
    TrybOdczytu();
    TrybMailowania();

    settings::OnlineBoxes boxes = OnlineBoxStates();
    settings::OnlineMask::Decode(settings::LayoutId::Sm3, b.onlineMask, boxes);
    SetOnlineBoxStates(boxes);
    get<ui::SpinEdit>("fseCyklOnline").setValue(settings::OnlineCycle::Decode(b.onlineCycle));

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        setListCode(Numbered("fcbTypLicz", n), b.meterTypes[i]);
        MeterTypeChanged(n);
        selectText(Numbered("fcbNumLicz", n), b.meterPrefixes[i]);
        get<ui::Edit>(Numbered("feNumLicz", n)).setText(b.meterNumbers[i]);
        get<ui::Edit>(Numbered("feRozszPliku", n)).setText(b.fileExtensions[i]);
        get<ui::CheckBox>(Numbered("fcbOdczTeraz", n)).setChecked(b.readNow & sm3::MeterBit(n));
        selectText(Numbered("fcbPredkOdcz", n), std::to_string(b.readingSpeeds[i]));
        ShowMeterFlags(n, "fcbTypOdczytu", b.meterFlags[i]);
        ShowHour(Numbered("fcbGodzinaOdczytu", n), b.readingHours[i]);
        ShowHour(Numbered("fcbGodzinaMailowania", n), b.mailingHours[i]);
        get<ui::CheckBox>(Numbered("fcbOdczProfilu", n)).setChecked(b.profileReading & sm3::MeterBit(n));
    }

    get<ui::Edit>("feModemInitString").setText(b.modemInitString);
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    selectText("fcbModemPredkosc", std::to_string(b.modemSpeed));
    const auto mode = settings::ModemModeByte::Decode(settings::LayoutId::Sm3, b.modemMode);
    get<ui::ComboBox>("fcbObslugaModemu").setItemIndex(mode.handling);
    get<ui::ComboBox>("fcbModemHaslo").setItemIndex(mode.passwordAccess ? 1 : 0);
    setListCode("fcbModemTryb", b.transparentMode);
    get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);

    get<ui::MaskEdit>("fmeAdresIP").setText(b.moduleAddress.ToText());
    get<ui::MaskEdit>("fmeMaskaIP").setText(b.networkMask.ToText());
    get<ui::MaskEdit>("fmeBramaIP").setText(b.gateway.ToText());
    get<ui::MaskEdit>("fmeDNSIP").setText(b.dnsServer.ToText());
    get<ui::Edit>("feNazwaHosta").setText(b.hostName);
    get<ui::Edit>("feUzytkownik").setText(b.userName);
    get<ui::Edit>("feHasloUzytk").setText(b.userPassword);
    get<ui::Edit>("feAdministrator").setText(b.adminName);
    get<ui::Edit>("feHasloAdmin").setText(b.adminPassword);
    get<ui::MaskEdit>("fmeSMTPIP").setText(b.smtpAddress.ToText());
    get<ui::MaskEdit>("fmePortSmtp").setText(std::to_string(b.smtpPort));
    get<ui::Edit>("feSMTP").setText(b.smtpServerName);
    setListCode("fcbUwierzytelnianie", b.smtpAuthentication);
    get<ui::Edit>("feNazwaKonta").setText(b.smtpAccount);
    get<ui::Edit>("feHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feEmailNadawcy").setText(b.sender);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).setText(b.recipients[i]);
        get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).setValue(b.tcpPorts[i]);
        const auto entry = sm3::TcpPortEntry::FromByte(b.tcpPortEntries[i]);
        setListCode(Numbered("fcbTrybPortu", n), entry.mode);
        setListCode(Numbered("fcbPriorytetPortu", n), entry.priority);
    }

    get<ui::MaskEdit>("fmeSerwerCzasu").setText(b.timeServer.ToText());
    setListCode("fcbTrybSynchronizacji", b.syncMode);
    UpdateSyncControls();
    setListCode("fcbZegarLicznika", b.meterClock);

    PortChange();
    TickDefaultModemBox();
}

void Qor3SmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    settings::EncodeQor3SmBlock(versionIndex, EncodeFields(), block);
}

settings::SettingsBlockSm3 Qor3SmPages::EncodeFields() {
    settings::SettingsBlockSm3 b;
    b.readingMode = settings::ScheduleMode::Encode(get<ui::ComboBox>("fcbTrybOdczytu").itemIndex());
    b.mailingMode = settings::ScheduleMode::Encode(get<ui::ComboBox>("fcbTrybMailowania").itemIndex());
    b.onlineMask = settings::OnlineMask::Encode(settings::LayoutId::Sm3, OnlineBoxStates());
    b.onlineCycle = settings::OnlineCycle::Encode(get<ui::SpinEdit>("fseCyklOnline").value());

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        b.meterTypes[i] = listCode(Numbered("fcbTypLicz", n));
        b.meterPrefixes[i] = get<ui::ComboBox>(Numbered("fcbNumLicz", n)).text();
        b.meterNumbers[i] = get<ui::Edit>(Numbered("feNumLicz", n)).text();
        b.fileExtensions[i] = get<ui::Edit>(Numbered("feRozszPliku", n)).text();
        b.readingSpeeds[i] = static_cast<std::uint16_t>(NumberIn(get<ui::ComboBox>(Numbered("fcbPredkOdcz", n)).text()));
        b.meterFlags[i] = StoredMeterFlags(n, "fcbTypOdczytu");
        b.readingHours[i] = StoredHour(Numbered("fcbGodzinaOdczytu", n));
        b.mailingHours[i] = StoredHour(Numbered("fcbGodzinaMailowania", n));
        if (get<ui::CheckBox>(Numbered("fcbOdczProfilu", n)).checked()) b.profileReading |= sm3::MeterBit(n);
        if (get<ui::CheckBox>(Numbered("fcbOdczTeraz", n)).checked()) b.readNow |= sm3::MeterBit(n);
    }

    b.modemInitString = get<ui::Edit>("feModemInitString").text();
    b.rings = static_cast<std::uint8_t>(get<ui::SpinEdit>("fseiModemDzwonki").value());
    b.modemSpeed = NumberIn(get<ui::ComboBox>("fcbModemPredkosc").text());
    b.modemMode = settings::ModemModeByte::Encode(
        settings::LayoutId::Sm3, {get<ui::ComboBox>("fcbObslugaModemu").itemIndex(),
                                  get<ui::ComboBox>("fcbModemHaslo").itemIndex() == 1});
    b.transparentMode = listCode("fcbModemTryb");
    b.simPin = get<ui::MaskEdit>("fmeModemPin").text();

    b.moduleAddress = addressOf("fmeAdresIP");
    b.networkMask = addressOf("fmeMaskaIP");
    b.gateway = addressOf("fmeBramaIP");
    b.dnsServer = addressOf("fmeDNSIP");
    b.hostName = get<ui::Edit>("feNazwaHosta").text();
    b.userName = get<ui::Edit>("feUzytkownik").text();
    b.userPassword = get<ui::Edit>("feHasloUzytk").text();
    b.adminName = get<ui::Edit>("feAdministrator").text();
    b.adminPassword = get<ui::Edit>("feHasloAdmin").text();
    b.smtpAddress = addressOf("fmeSMTPIP");
    b.smtpPort = static_cast<std::uint16_t>(NumberIn(get<ui::MaskEdit>("fmePortSmtp").text()));
    b.smtpServerName = get<ui::Edit>("feSMTP").text();
    b.smtpAuthentication = listCode("fcbUwierzytelnianie");
    b.smtpAccount = get<ui::Edit>("feNazwaKonta").text();
    b.smtpPassword = get<ui::Edit>("feHaslo").text();
    b.sender = get<ui::Edit>("feEmailNadawcy").text();
    b.installationPlace = get<ui::Edit>("feInstalacja").text();

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        b.recipients[i] = get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).text();
        b.tcpPorts[i] = sm3::StoredTcpPort(get<ui::SpinEdit>(Numbered("fseiNumerPortu", n)).value());
        sm3::TcpPortEntry entry;
        entry.priority = listCode(Numbered("fcbPriorytetPortu", n));
        entry.mode = listCode(Numbered("fcbTrybPortu", n));
        b.tcpPortEntries[i] = entry.ToByte();
    }

    b.timeServer = addressOf("fmeSerwerCzasu");
    const int sync = get<ui::ComboBox>("fcbTrybSynchronizacji").itemIndex();
    if (sync >= 0) b.syncMode = static_cast<std::uint8_t>(sync);
    // The meter-clock list is rebuilt from the rows as they are now; the chosen meter keeps its row.
    auto& meterClock = get<ui::ComboBox>("fcbZegarLicznika");
    const std::string chosen = meterClock.text();
    UpdateSyncControls();
    meterClock.setItemIndex(-1);
    if (!chosen.empty()) {
        const std::string row = chosen.substr(0, chosen.find(')') + 1);  // "(n)"
        for (std::size_t k = 0; k < meterClock.items().size(); ++k)
            if (meterClock.items()[k].rfind(row, 0) == 0) meterClock.setItemIndex(static_cast<int>(k));
    }
    if (meterClock.itemIndex() >= 0) b.meterClock = static_cast<std::uint8_t>(meterClock.itemIndex());
    return b;
}

}  // namespace qor::configurator::qor3sm
