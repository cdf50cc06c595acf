#include "configurator/qorsm/QorSmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmTables.h"
#include "configurator/qorsm/QorSmPageTable.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <stdexcept>

namespace qor::configurator::qorsm {

using settings::LayoutId;
using settings::OnlineBox;

namespace {

using settings::sm::Check;

// "Zaznacz wszystkie" sets all thirteen, "Data i czas" first.
constexpr auto kOnlineBoxes = sm::Concat(sm::kDateTimeBox, sm::kRegisterBoxes, sm::kPowerProfileBox);

// Validation after the identifier, in the window's order. The e-mail hours are checked in every
// version, also where their lists are disabled.
constexpr auto kChecks = sm::Concat(std::array<sm::CheckRow, 4>{{
    {"fmeNumerSeryjny", Check::SerialNumber, "Numer seryjny"},
    {"feNumLicz", Check::DigitsDot, "Numer licznika {n}", 4},
    {"fcbGodzina", Check::Hour, "{n} godzina odczytu ({text})", 4},
    {"fcbMailGodzina", Check::Hour, "{n} godzina wysyłania ({text})", 4},
}}, sm::kServerPageChecks, sm::kTcpPortCheck);

const sm::SmWindowData kData{kOnlineBoxes, kChecks, {}};

// The init string of the layouts with a 30-byte field: longer text would not fit, so choosing
// such a version puts the modem's plain attention command in its place.
constexpr std::size_t kShortInitStringLimit = 28;
constexpr std::string_view kShortInitStringReplacement = "AT";

// The e-mail schedule of SmC.
constexpr std::string_view kMailControls[] = {"lTrybMail", "fcbTrybMail", "lMailGodziny", "fcbMailGodzina1",
                                              "fcbMailGodzina2", "fcbMailGodzina3", "fcbMailGodzina4"};
// What the modem-handling mode enables (the PIN has its own rule).
constexpr std::string_view kModemControls[] = {"fcbModemHaslo",   "feModemInitString", "fcbModemPredkosc",
                                               "fseiModemDzwonki", "lDostepNahaslo",    "lStringInicjujacy",
                                               "lPredkoscModemu", "lbits",             "lLiczbaDzwonkow"};
// fcbWersja positions of 1.13 and 1.14, the versions whose window offers the PIN for GSM.
constexpr int kPinVersions[] = {3, 4};
constexpr int kGsmMode = 2;

std::vector<std::string> Texts(std::span<const std::string_view> list) { return {list.begin(), list.end()}; }

}  // namespace

QorSmPages::QorSmPages(TMainForm& window, sm::SmDefaults defaults) : SmPages(window, kData, std::move(defaults)) {}

void QorSmPages::BuildPages(std::span<ui::Panel* const> panels) {
    if (panels.size() < 3 || !window().identityStrip()) throw std::logic_error("the Qor-sm window needs three pages");
    BuildPage(form(), *panels[0], ServerPage());
    BuildPage(form(), *panels[1], ReadingsPage());
    BuildPage(form(), *panels[2], ModemPage());
    BuildIdentityStrip(*window().identityStrip());
    ApplySiteDefaults();
    WireSharedParts();
    get<ui::ComboBox>("fcbObslugaModemu").onChange = [this] { UpdateModemParamControls(); };
}

void QorSmPages::fcbWersjaChange(int position) {
    ApplyFirmwareVersion(position);
    ApplyIdentity();
}

// ---- version -----------------------------------------------------------------------------------

void QorSmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    const settings::QorSmVersionTraits* traits = settings::QorSmTraits(versionIndex);
    if (!traits) return;
    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems(Texts(traits->modemHandling));
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems(Texts(traits->meterTypes));

    auto& init = get<ui::Edit>("feModemInitString");
    if (static_cast<std::size_t>(traits->initStringLimit) == kShortInitStringLimit &&
        ui::utf8::length(init.text()) > kShortInitStringLimit)
        init.setText(std::string(kShortInitStringReplacement));
    init.setMaxLength(traits->initStringLimit);

    for (std::string_view name : kMailControls) get<ui::Control>(name).setEnabled(traits->mailControls);
    // Their ticks stay: only the layouts without these bits ignore them.
    get<ui::CheckBox>("fcbDataCzas").setEnabled(traits->dateTimeAndProfileBoxes);
    get<ui::CheckBox>("fcbProfilMocy").setEnabled(traits->dateTimeAndProfileBoxes);

    modem.setItemIndex(0);
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItemIndex(0);
    UpdateModemParamControls();
}

// ---- modem page --------------------------------------------------------------------------------

void QorSmPages::UpdateModemParamControls() {
    const int mode = get<ui::ComboBox>("fcbObslugaModemu").itemIndex();
    auto& pin = get<ui::MaskEdit>("fmeModemPin");
    auto& pinLabel = get<ui::Label>("lNumerPin");
    if (mode == 0) {
        for (std::string_view name : kModemControls) get<ui::Control>(name).setEnabled(false);
        pin.setEnabled(false);
        pinLabel.setEnabled(false);
        return;
    }
    for (std::string_view name : kModemControls) get<ui::Control>(name).setEnabled(true);
    const int version = SelectedVersion();
    if (std::ranges::find(kPinVersions, version) != std::end(kPinVersions)) {
        pin.setEnabled(mode == kGsmMode);
        pinLabel.setEnabled(mode == kGsmMode);
    } else {
        pin.setEnabled(false);
    }
}

// ---- binding -----------------------------------------------------------------------------------

void QorSmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const settings::FirmwareVersion* version = window().store().profile().Version(versionIndex);
    const auto decoded = settings::DecodeQorSmBlock(versionIndex, block);
    if (!version || !decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(version->layout, *decoded);
}

void QorSmPages::DecodeFields(LayoutId layout, const settings::SettingsBlockSm& b) {
    get<ui::MaskEdit>("fmeAdresIP").setText(b.moduleAddress.ToText());
    get<ui::MaskEdit>("fmeMaskaIP").setText(b.networkMask.ToText());
    get<ui::MaskEdit>("fmeBramaIP").setText(b.gateway.ToText());
    get<ui::MaskEdit>("fmeSMTPIP").setText(b.smtpAddress.ToText());
    get<ui::MaskEdit>("fmeDNSIP").setText(b.dns.ToText());
    get<ui::MaskEdit>("fmeCzasIP").setText(b.timeServer.ToText());

    get<ui::Edit>("feSMTP").setText(b.smtpServer);
    get<ui::Edit>("feNazwaHosta").setText(b.hostName);
    get<ui::Edit>("feUzytkownik").setText(b.userName);
    get<ui::Edit>("feHasloUzytk").setText(b.userPassword);
    get<ui::Edit>("feAdministrator").setText(b.adminName);
    get<ui::Edit>("feHasloAdmin").setText(b.adminPassword);
    get<ui::Edit>("feModemInitString").setText(b.modemInitString);
    get<ui::Edit>("feEmailNadawcy").setText(b.sender);
    for (int n = 1; n <= 4; ++n)
        get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).setText(b.recipients[static_cast<std::size_t>(n - 1)]);
    get<ui::Edit>("feNazwaKonta").setText(b.smtpAccount);
    get<ui::Edit>("feHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);
    for (int n = 1; n <= 4; ++n)
        get<ui::Edit>(Numbered("feNumLicz", n)).setText(b.meterNumbers[static_cast<std::size_t>(n - 1)]);
    if (layout != LayoutId::SmA) get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);

    get<ui::Edit>("fePortTCP").setText(std::to_string(b.tcpPort));
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    get<ui::SpinEdit>("fseCyklOnline").setValue(settings::OnlineCycle::Decode(b.onlineCycle));

    for (int n = 1; n <= 4; ++n) setListCode(Numbered("fcbTypLicz", n), b.meterTypes[static_cast<std::size_t>(n - 1)]);
    // A speed the list does not offer leaves the list as it was.
    if (const auto* at = std::ranges::find(settings::kSmModemSpeeds, b.modemSpeed); at != settings::kSmModemSpeeds.end())
        get<ui::ComboBox>("fcbModemPredkosc").setItemIndex(static_cast<int>(at - settings::kSmModemSpeeds.begin()));
    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(b.smtpAuthentication != 0);

    const auto mode = settings::ModemModeByte::Decode(layout, b.modemMode);
    get<ui::ComboBox>("fcbObslugaModemu").setItemIndex(mode.handling);
    get<ui::ComboBox>("fcbModemHaslo").setItemIndex(mode.passwordAccess ? 1 : 0);
    setListCode("fcbTrybOdczytu", b.scheduleMode);
    settings::OnlineBoxes boxes = OnlineBoxStates();
    settings::OnlineMask::Decode(layout, b.onlineMask, boxes);
    SetOnlineBoxStates(boxes);
    for (int n = 1; n <= 4; ++n) {
        ShowMeterFlags(n, "fcbTrybOdczytu", b.meterFlags[static_cast<std::size_t>(n - 1)]);
    }
    for (int n = 1; n <= 4; ++n) ShowHour(Numbered("fcbGodzina", n), b.readingHours[static_cast<std::size_t>(n - 1)]);
    if (layout == LayoutId::SmC) {
        setListCode("fcbTrybMail", b.mailMode);
        for (int n = 1; n <= 4; ++n) ShowHour(Numbered("fcbMailGodzina", n), b.mailHours[static_cast<std::size_t>(n - 1)]);
    }
    UpdateModemParamControls();
}

void QorSmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    const settings::FirmwareVersion* version = window().store().profile().Version(versionIndex);
    // Starting from the block as it stands keeps what the window leaves unset (a modem speed with
    // no entry chosen, a port text that is no number).
    auto values = settings::DecodeQorSmBlock(versionIndex, block);
    if (!version || !values) return;
    EncodeFields(version->layout, *values);
    settings::EncodeQorSmBlock(versionIndex, *values, block);
}

void QorSmPages::EncodeFields(LayoutId layout, settings::SettingsBlockSm& b) {
    b.moduleAddress = addressOf("fmeAdresIP");
    b.networkMask = addressOf("fmeMaskaIP");
    b.gateway = addressOf("fmeBramaIP");
    b.smtpAddress = addressOf("fmeSMTPIP");
    b.dns = addressOf("fmeDNSIP");
    b.timeServer = addressOf("fmeCzasIP");

    b.smtpServer = get<ui::Edit>("feSMTP").text();
    b.hostName = get<ui::Edit>("feNazwaHosta").text();
    b.userName = get<ui::Edit>("feUzytkownik").text();
    b.userPassword = get<ui::Edit>("feHasloUzytk").text();
    b.adminName = get<ui::Edit>("feAdministrator").text();
    b.adminPassword = get<ui::Edit>("feHasloAdmin").text();
    b.modemInitString = get<ui::Edit>("feModemInitString").text();
    b.sender = get<ui::Edit>("feEmailNadawcy").text();
    for (int n = 1; n <= 4; ++n)
        b.recipients[static_cast<std::size_t>(n - 1)] = get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).text();
    b.smtpAccount = get<ui::Edit>("feNazwaKonta").text();
    b.smtpPassword = get<ui::Edit>("feHaslo").text();
    b.installationPlace = get<ui::Edit>("feInstalacja").text();
    for (int n = 1; n <= 4; ++n)
        b.meterNumbers[static_cast<std::size_t>(n - 1)] = get<ui::Edit>(Numbered("feNumLicz", n)).text();
    b.simPin = get<ui::MaskEdit>("fmeModemPin").text();

    // Validation refuses an empty port before a write or a save; elsewhere the stored one stays.
    if (const auto port = settings::sm::DecimalNumber(get<ui::Edit>("fePortTCP").text()))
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
    b.onlineMask = settings::OnlineMask::Encode(layout, OnlineBoxStates());
    b.modemMode = settings::ModemModeByte::Encode(
        layout, {get<ui::ComboBox>("fcbObslugaModemu").itemIndex(), get<ui::ComboBox>("fcbModemHaslo").itemIndex() == 1});

    for (int n = 1; n <= 4; ++n) b.readingHours[static_cast<std::size_t>(n - 1)] = StoredHour(Numbered("fcbGodzina", n));
    if (layout == LayoutId::SmC) {
        for (int n = 1; n <= 4; ++n)
            b.mailHours[static_cast<std::size_t>(n - 1)] = StoredHour(Numbered("fcbMailGodzina", n));
        b.mailMode = listCode("fcbTrybMail");
    }
}

}  // namespace qor::configurator::qorsm
