#include "configurator/qor4sm/Qor4SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmTables.h"
#include "configurator/qor4sm/Qor4SmPageTable.h"
#include "settings/SmMeterTables.h"

#include <stdexcept>
#include <type_traits>

namespace qor::configurator::qor4sm {

using settings::OnlineBox;
using settings::sm::Check;
namespace sm4 = settings::sm4;

namespace {

constexpr auto kOnlineBoxes = sm::Concat(sm::kRegisterBoxes, sm::kPowerProfileBox);

// Validation after the identifier, in the window's order.
constexpr auto kChecks = sm::Concat(std::array<sm::CheckRow, 3>{{
    {"fmeNumerSeryjny", Check::SerialNumber, "Numer seryjny"},
    {"feNumLicz", Check::DigitsDotBlank, "Numer licznika {n}", 4},
    {"fcbGodzina", Check::Hour, "{n} godzina odczytu ({text})", 4},
}}, sm::kServerPageChecks, sm::kTcpPortCheck);

const sm::SmWindowData kData{kOnlineBoxes, kChecks, sm::kModemModeDefaults};

// The SMTP password's edit limit: the layout's field less its NUL.
constexpr int kSmtpPasswordLengthA = 19;
constexpr int kSmtpPasswordLengthB = 29;

constexpr bool kLayoutB(int versionIndex) { return versionIndex == 1 || versionIndex == 2; }

}  // namespace

Qor4SmPages::Qor4SmPages(TMainForm& window, sm::SmDefaults defaults) : SmPages(window, kData, std::move(defaults)) {}

void Qor4SmPages::BuildPages(std::span<ui::Panel* const> panels) {
    if (panels.size() < 3 || !window().identityStrip()) throw std::logic_error("the Qor4-sm window needs three pages");
    BuildPage(form(), *panels[0], ServerPage());
    BuildPage(form(), *panels[1], ReadingsPage());
    BuildPage(form(), *panels[2], ModemPage());
    BuildIdentityStrip(*window().identityStrip());
    ApplySiteDefaults();
    WireSharedParts();
    WireHandlers();
}

void Qor4SmPages::WireHandlers() {
    auto& versions = get<ui::ComboBox>("fcbWersja");
    versions.onEnter = [this, &versions] { FEnteredIndex = versions.itemIndex(); };
    for (int n = 1; n <= 4; ++n) Guard(get<ui::ComboBox>(Numbered("fcbTypLicz", n)), [this, n] { MeterTypeChanged(n); });
    Guard(get<ui::ComboBox>("fcbTrybOdczytu"), [this] { TrybOdczytu(); });
}

void Qor4SmPages::StartupRules(int group) {
    if (group == 1) TickDefaultModemBox();
}

// ---- version ------------------------------------------------------------------------------------

void Qor4SmPages::ApplyFirmwareVersion(int versionIndex) {
    SmPages::ApplyFirmwareVersion(versionIndex);
    const auto types = sm4::MeterTypes(versionIndex);
    const bool prefixed = sm4::PrefixListShown(versionIndex);
    const NumberGeometry geometry = prefixed ? kBesidePrefix : kWholeNumber;
    const int numberLength = sm4::MeterNumberLength(versionIndex).value_or(0);
    for (int n = 1; n <= 4; ++n) {
        get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems({types.begin(), types.end()});
        get<ui::ComboBox>(Numbered("fcbNumLicz", n)).setVisible(prefixed);
        auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
        if (numberLength > 0) number.setMaxLength(numberLength);
        number.setBounds(kNumberColumn + geometry.left, number.top(), geometry.width, number.height());
    }

    auto& modem = get<ui::ComboBox>("fcbObslugaModemu");
    modem.setItems({settings::kModemHandlingThreeEntries.begin(), settings::kModemHandlingThreeEntries.end()});
    modem.setItemIndex(0);  // from code: the init string stays
    get<ui::Label>("lModemPin").setEnabled(true);
    get<ui::MaskEdit>("fmeModemPin").setEnabled(true);
    get<ui::Edit>("feHaslo").setMaxLength(kLayoutB(versionIndex) ? kSmtpPasswordLengthB : kSmtpPasswordLengthA);

    // The speeds of 04.00 end at 57600; 04.01 and 04.02 add 115200.
    const auto speeds = sm4::ModemSpeedTable(kLayoutB(versionIndex) ? versionIndex : 0);
    std::vector<std::string> speedTexts;
    for (std::uint32_t speed : speeds) speedTexts.push_back(std::to_string(speed));
    auto& speed = get<ui::ComboBox>("fcbModemPredkosc");
    speed.setItems(std::move(speedTexts));
    speed.setItemIndex(sm4::kDefaultModemSpeedPosition);

    for (int n = 1; n <= 4; ++n) {
        get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItemIndex(0);
        MeterTypeChanged(n);
    }
}

// ---- meter rows --------------------------------------------------------------------------------

void Qor4SmPages::MeterTypeChanged(int n) {
    const int version = SelectedVersion();
    const int t = get<ui::ComboBox>(Numbered("fcbTypLicz", n)).itemIndex();
    auto& prefix = get<ui::ComboBox>(Numbered("fcbNumLicz", n));
    auto& number = get<ui::Edit>(Numbered("feNumLicz", n));
    auto& readType = get<ui::ComboBox>(Numbered("fcbTrybOdczytu", n));
    auto& online = get<ui::CheckBox>(Numbered("fcbOnline", n));
    auto& guard = get<ui::CheckBox>(Numbered("fcbStraznik", n));
    const auto numberTemplate = sm4::MeterNumberTemplate(version, t);
    const auto boxes = [&](bool enabled) {
        for (ui::CheckBox* box : {&online, &guard}) {
            box->setEnabled(enabled);
            box->setChecked(false);
        }
    };

    switch (sm4::MeterRowChangeOf(version, t)) {
        case sm4::MeterRowChange::Unchanged: return;
        case sm4::MeterRowChange::SingleType:
            readType.setEnabled(true);
            number.setText(std::string(*numberTemplate));
            number.setEnabled(true);
            boxes(true);
            return;
        case sm4::MeterRowChange::Inactive:
            prefix.clearItems();
            prefix.setEnabled(false);
            number.setText(std::string(*numberTemplate));
            number.setEnabled(false);
            readType.setItemIndex(0);
            readType.setEnabled(false);
            boxes(false);
            return;
        case sm4::MeterRowChange::Active:
            prefix.setItems(sm4::MeterPrefixes(version, t));
            prefix.setItemIndex(0);
            prefix.setEnabled(true);
            for (ui::Control* c : std::initializer_list<ui::Control*>{&number, &readType, &online, &guard})
                c->setEnabled(true);
            return;
    }
}

void Qor4SmPages::TrybOdczytu() { ApplyScheduleMode("fcbTrybOdczytu", "fcbGodzina"); }

// ---- binding -----------------------------------------------------------------------------------

void Qor4SmPages::CopyBlockToControls(int versionIndex, settings::Bytes block) {
    const auto decoded = settings::DecodeQor4SmBlock(versionIndex, block);
    if (!decoded) return;
    ShowDecodedIdentity(versionIndex, block);
    DecodeFields(versionIndex, *decoded);
}

void Qor4SmPages::DecodeFields(int versionIndex, const settings::SettingsBlockSm4& b) {
    const bool prefixed = kLayoutB(versionIndex);
    const settings::SettingsBlockSm4& c = b;

    get<ui::MaskEdit>("fmeAdresIP").setText(c.moduleAddress.ToText());
    get<ui::MaskEdit>("fmeMaskaIP").setText(c.networkMask.ToText());
    get<ui::MaskEdit>("fmeBramaIP").setText(c.gateway.ToText());
    get<ui::MaskEdit>("fmeSMTPIP").setText(c.smtpAddress.ToText());
    get<ui::MaskEdit>("fmeDNSIP").setText(c.dns.ToText());
    get<ui::MaskEdit>("fmeCzasIP").setText(c.timeServer.ToText());

    get<ui::Edit>("feSMTP").setText(c.smtpServer);
    get<ui::Edit>("feNazwaHosta").setText(c.hostName);
    get<ui::Edit>("feUzytkownik").setText(c.userName);
    get<ui::Edit>("feHasloUzytk").setText(c.userPassword);
    get<ui::Edit>("feAdministrator").setText(c.adminName);
    get<ui::Edit>("feHasloAdmin").setText(c.adminPassword);
    get<ui::Edit>("feModemInitString").setText(c.modemInitString);
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(c.rings);
    get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);
    get<ui::Edit>("feEmailNadawcy").setText(c.sender);
    get<ui::Edit>("feNazwaKonta").setText(b.smtpAccount);
    get<ui::Edit>("feHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);

    get<ui::Edit>("fePortTCP").setText(std::to_string(c.tcpPort));
    get<ui::SpinEdit>("fseCyklOnline").setValue(settings::OnlineCycle::Decode(c.onlineCycle));

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        get<ui::Edit>(Numbered("feEmailOdbiorcy", n)).setText(c.recipients[i]);
        setListCode(Numbered("fcbTypLicz", n), b.meterTypes[i]);
        if (prefixed) {
            MeterTypeChanged(n);
            selectText(Numbered("fcbNumLicz", n), b.meterPrefixes[i]);
        }
        get<ui::Edit>(Numbered("feNumLicz", n)).setText(b.meterNumbers[i]);
        ShowMeterFlags(n, "fcbTrybOdczytu", c.meterFlags[i]);
        ShowHour(Numbered("fcbGodzina", n), c.readingHours[i]);
    }

    const auto speeds = sm4::ModemSpeedTable(versionIndex);
    for (std::size_t p = 0; p < speeds.size(); ++p)
        if (speeds[p] == b.modemSpeed) get<ui::ComboBox>("fcbModemPredkosc").setItemIndex(static_cast<int>(p));

    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(b.smtpAuthentication != 0);
    const auto layout = prefixed ? settings::LayoutId::Sm4B : settings::LayoutId::Sm4A;
    const auto mode = settings::ModemModeByte::Decode(layout, c.modemMode);
    get<ui::ComboBox>("fcbObslugaModemu").setItemIndex(mode.handling);
    get<ui::ComboBox>("fcbModemHaslo").setItemIndex(mode.passwordAccess ? 1 : 0);
    setListCode("fcbTrybOdczytu", c.scheduleMode);

    settings::OnlineBoxes boxes = OnlineBoxStates();
    settings::OnlineMask::Decode(layout, c.onlineMask, boxes);
    SetOnlineBoxStates(boxes);

    TickDefaultModemBox();
    TrybOdczytu();
}

void Qor4SmPages::CopyControlsToBlock(int versionIndex, settings::MutableBytes block) {
    auto b = settings::DecodeQor4SmBlock(versionIndex, block);
    if (!b) return;
    EncodeFields(versionIndex, *b);
    settings::EncodeQor4SmBlock(versionIndex, *b, block);
}

void Qor4SmPages::EncodeFields(int versionIndex, settings::SettingsBlockSm4& b) {
    const bool prefixed = kLayoutB(versionIndex);
    settings::SettingsBlockSm4& c = b;

    c.moduleAddress = addressOf("fmeAdresIP");
    c.networkMask = addressOf("fmeMaskaIP");
    c.gateway = addressOf("fmeBramaIP");
    c.smtpAddress = addressOf("fmeSMTPIP");
    c.dns = addressOf("fmeDNSIP");
    c.timeServer = addressOf("fmeCzasIP");

    c.smtpServer = textOf("feSMTP");
    c.hostName = textOf("feNazwaHosta");
    c.userName = textOf("feUzytkownik");
    c.userPassword = textOf("feHasloUzytk");
    c.adminName = textOf("feAdministrator");
    c.adminPassword = textOf("feHasloAdmin");
    c.modemInitString = textOf("feModemInitString");
    b.simPin = textOf("fmeModemPin");
    c.sender = textOf("feEmailNadawcy");
    b.smtpAccount = textOf("feNazwaKonta");
    b.smtpPassword = textOf("feHaslo");
    b.installationPlace = textOf("feInstalacja");

    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        c.recipients[i] = textOf(Numbered("feEmailOdbiorcy", n));
        b.meterTypes[i] = listCode(Numbered("fcbTypLicz", n));
        b.meterNumbers[i] = textOf(Numbered("feNumLicz", n));
        if (prefixed) b.meterPrefixes[i] = textOf(Numbered("fcbNumLicz", n));
        c.meterFlags[i] = StoredMeterFlags(n, "fcbTrybOdczytu");
        // An hour that is neither "brak" nor 0 to 23 keeps the stored byte (validation refuses it
        // before a write or a save).
        const std::string hour = Numbered("fcbGodzina", n);
        if (settings::sm::Passes(Check::Hour, textOf(hour))) c.readingHours[i] = StoredHour(hour);
    }

    // A port that is no number keeps the stored one (validation refuses it before a write or a save).
    if (const std::string port = textOf("fePortTCP"); settings::sm::Passes(Check::TcpPort, port))
        c.tcpPort = static_cast<std::uint16_t>(*settings::sm::DecimalNumber(port));
    c.rings = static_cast<std::uint8_t>(get<ui::SpinEdit>("fseiModemDzwonki").value());
    c.onlineCycle = settings::OnlineCycle::Encode(get<ui::SpinEdit>("fseCyklOnline").value());

    const auto speeds = sm4::ModemSpeedTable(versionIndex);
    const int speed = get<ui::ComboBox>("fcbModemPredkosc").itemIndex();
    if (speed >= 0 && static_cast<std::size_t>(speed) < speeds.size())
        b.modemSpeed = speeds[static_cast<std::size_t>(speed)];

    b.smtpAuthentication = get<ui::CheckBox>("fcbUwierzytelnianie").checked() ? 1 : 0;
    c.scheduleMode = settings::ScheduleMode::Encode(get<ui::ComboBox>("fcbTrybOdczytu").itemIndex());
    const auto layout = prefixed ? settings::LayoutId::Sm4B : settings::LayoutId::Sm4A;
    c.onlineMask = settings::OnlineMask::Encode(layout, OnlineBoxStates());
    c.modemMode = settings::ModemModeByte::Encode(layout, {get<ui::ComboBox>("fcbObslugaModemu").itemIndex(),
                                                           get<ui::ComboBox>("fcbModemHaslo").itemIndex() == 1});
}

}  // namespace qor::configurator::qor4sm
