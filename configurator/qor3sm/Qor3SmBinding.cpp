#include "configurator/qor3sm/Qor3SmPages.h"

#include "configurator/MainForm.h"

namespace qor::configurator::qor3sm {

namespace sm3 = settings::sm3;

namespace {

// A number written in a list's or edit's text (speeds, the SMTP port); 0 when there is none, so
// encoding always completes (validation refuses such a port before a write or a save).
std::uint32_t NumberIn(std::string_view text) {
    const auto v = settings::sm::DecimalNumber(text);
    return v && *v > 0 ? static_cast<std::uint32_t>(*v) : 0;
}

}  // namespace

// ---- version -----------------------------------------------------------------------------------

void Qor3SmPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) {
    SmPages::ApplyFirmwareVersion(version);
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems(Texts(version.meterTypes));
    ResetMeterTypes([this](int n) { MeterTypeChanged(n); });
}

// ---- decode ------------------------------------------------------------------------------------

void Qor3SmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    const auto decoded = settings::DecodeQor3SmBlock(version, block);
    if (!decoded) return;
    ShowDecodedIdentity(version, block);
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

// ---- encode ------------------------------------------------------------------------------------

void Qor3SmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    settings::EncodeQor3SmBlock(version, EncodeFields(), block);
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
