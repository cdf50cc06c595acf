#include "configurator/qorm/QorMPages.h"

#include "configurator/MainForm.h"
#include "platform/Cp1250.h"
#include "settings/qorm/QorMTables.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::qorm {

using settings::IpAddressWords;
using settings::LayoutId;
using settings::ListCodeFromPosition;
using settings::ListPositionFromCode;
using settings::SpeedAt;
using settings::SpeedPosition;

namespace {

void SelectSpeed(ui::ComboBox& list, settings::SpeedTable table, std::uint32_t value) {
    if (const auto position = SpeedPosition(table, value)) list.setItemIndex(*position);
}

std::uint32_t SpeedOf(const ui::ComboBox& list, settings::SpeedTable table) {
    return SpeedAt(table, list.itemIndex()).value_or(0);
}

// The SMTP port edit holds a number of at most four digits after validation; anything else is
// taken digit by digit as far as it goes, in 16 bits.
std::uint16_t PortNumber(std::string_view text) {
    std::uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = (v * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(v);
}

IpAddressWords AddressOf(const ui::MaskEdit& edit) { return IpAddressWords::FromText(edit.text()).value_or(IpAddressWords{}); }

}  // namespace

// The record names the chosen version at once, so a write to a module of another version is
// refused before any block of the wrong layout is sent. The 02.11 layout has no SMTP port.
void QorMPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) {
    GenerationPages::ApplyFirmwareVersion(version);
    // The 02.10 layout leaves the port controls as its page built them.
    if (version.layout != LayoutId::M10) {
        const bool port = version.layoutRow().smtpPort;
        get<ui::Edit>("feSmtpPort").setEnabled(port);
        get<ui::Label>("lSmtpPort").setEnabled(port);
    }
    window().setRecordVersion(cp1250::encode(version.identification));
    // The 02.10 build writes its identifier with every encoding only.
    if (!b0210()) window().store().WriteBufferIdentifier(version);
}

bool QorMPages::VersionIs0211() const {
    const settings::FirmwareVersion* version = selectedVersion();
    return version && version->layout == LayoutId::M11;
}

void QorMPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    switch (version.layout) {
        case LayoutId::M12:
            DecodeSettingsM12(settings::DecodeSettingsBlockM12(block), true);
            break;
        case LayoutId::M11:
            DecodeSettingsM12(settings::DecodeSettingsBlockM11(block), false);
            break;
        case LayoutId::M10:
            // The 02.10 build shows its own layout; the 02.12 build shows a 02.10 block by name.
            if (b0210())
                DecodeSettings0210(settings::DecodeSettingsBlockM10(block));
            else
                DecodeSettingsM10(settings::DecodeSettingsBlockM10(block));
            break;
        case LayoutId::Sm3:
        case LayoutId::Sm2A:
        case LayoutId::Sm2B:
        case LayoutId::SmA:
        case LayoutId::SmB:
        case LayoutId::SmC:
        case LayoutId::Sm4A:
        case LayoutId::Sm4B:
            break;
    }
}

// Only the 02.10 build builds a 02.10 block (the 02.12 build lists that version as decode-only).
void QorMPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    if (version.decodeOnly()) return;
    const auto& profile = window().store().profile();
    if (version.layout == LayoutId::M10) {
        settings::EncodeSettingsBlockM10(profile, EncodeSettings0210(), block);
        return;
    }
    const bool m12 = version.layout == LayoutId::M12;
    settings::SettingsBlockM12 values = EncodeSettingsM12(m12);
    values.memoryIdentifier = version.memoryIdentifier;
    if (m12)
        settings::EncodeSettingsBlockM12(profile, values, block);
    else if (version.layout == LayoutId::M11)
        settings::EncodeSettingsBlockM11(profile, values, block);
}

void QorMPages::TickDefaultBoxes(const std::string& internetInit, const std::string& moduleInit, int modemType) {
    using settings::qorm::InitStringBox;
    const auto internetDefault = settings::qorm::DefaultInitString(InitStringBox::InternetModem, build_, modemType);
    const auto moduleDefault = settings::qorm::DefaultInitString(InitStringBox::ModuleModem, build_, modemType);
    if (!internetDefault || !moduleDefault) return;
    get<ui::CheckBox>("fcbInicjalizacjaModemuMail1").setChecked(internetInit == *internetDefault);
    get<ui::CheckBox>("fcbModemInitString").setChecked(moduleInit == *moduleDefault);
}

// The end of every layout's decoder: the rules that follow the decoded fields,
// then the meter rows' set-up (the 02.10 build's rows take their values as stored, with none).
void QorMPages::DecodeTail() {
    get<ui::CheckBox>("fcbDefaultGSM_PSTN").setChecked(false);
    ApplyDefaultInternetInit();
    ApplyDefaultModemInit();
    get<ui::CheckBox>("fcbUwierzytelnianie").setChecked(!get<ui::Edit>("feSmtpUzytkownik").text().empty());
    UpdateSmtpAuthControls();
    ApplyInternetModemType();
    UpdateMeterRowControls();
    DetectOperatorPreset();
    if (!b0210()) SetupAllMeterRows();
}

// What every layout's decoding copies alike: the texts, the SMTP address, rings, both modem speeds
// (by the layout's list as this build shows it), modem type, sending mode with its hours, the
// recipients and the DNS servers.
template <class Block>
void QorMPages::DecodeSharedFields(const Block& b, settings::SpeedTable modemSpeeds) {
    get<ui::Edit>("feHasloDostepu").setText(b.accessPassword);
    get<ui::MaskEdit>("fmeModemPin").setText(b.simPin);
    get<ui::Edit>("feModemInitString").setText(b.modemInitString);
    get<ui::Edit>("feIncjalizacjaMail").setText(b.internetInitString);
    get<ui::Edit>("feNumerDialUp").setText(b.dialUpNumber);
    get<ui::Edit>("feMailUzytkownik").setText(b.dialUpUser);
    get<ui::Edit>("feMailHaslo").setText(b.dialUpPassword);
    get<ui::Edit>("feMailNadawca").setText(b.sender);
    get<ui::Edit>("feSmtpUzytkownik").setText(b.smtpAccount);
    get<ui::Edit>("feSmtpHaslo").setText(b.smtpPassword);
    get<ui::Edit>("feInstalacja").setText(b.installationPlace);

    get<ui::MaskEdit>("fmeSmtpIP").setText(b.smtpAddress.ToText());
    get<ui::SpinEdit>("fseiModemDzwonki").setValue(b.rings);
    SelectSpeed(get<ui::ComboBox>("fcbModemPredkosc"), modemSpeeds, b.modemSpeed);
    SelectSpeed(get<ui::ComboBox>("fcbMailPredkosc"), modemSpeeds, b.internetModemSpeed);
    auto& modemType = get<ui::ComboBox>("fcbTypPolaczenia");
    modemType.setItemIndex(ListPositionFromCode(b.internetModemType, static_cast<int>(modemType.items().size())));
    auto& mode = get<ui::ComboBox>("fcbTrybMail");
    mode.setItemIndex(ListPositionFromCode(b.mailMode, static_cast<int>(mode.items().size())));

    SetupMailHourLists();
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (const auto position = settings::qorm::MailHourPosition(mode.itemIndex(), n, b.mailHours[i]))
            get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).setItemIndex(*position);
        get<ui::Edit>(Numbered("feMailOdbiorca", n)).setText(b.recipients[i]);
    }
    get<ui::MaskEdit>("fmeSerwerDNS1").setText(b.dns1.ToText());
    get<ui::MaskEdit>("fmeSerwerDNS2").setText(b.dns2.ToText());
}

void QorMPages::DecodeSettingsM12(const settings::SettingsBlockM12& b, bool withSmtpPort) {
    DecodeSharedFields(b, settings::qorm::kModemSpeedTableM12);
    if (withSmtpPort) get<ui::Edit>("feSmtpPort").setText(std::to_string(b.smtpPort));
    for (int n = 1; n <= 4; ++n)
        row(n).type->setItemIndex(ListPositionFromCode(b.meters[static_cast<std::size_t>(n - 1)].typeCode(),
                                                       static_cast<int>(settings::qorm::kMeterTypesM12.size())));
    TickDefaultBoxes(b.internetInitString, b.modemInitString, get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    DecodeTail();

    for (int n = 1; n <= 4; ++n) {
        const auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        DecodeMeterNumber(n, meter.number);
        SelectSpeed(*row(n).speed, settings::qorm::kMeterSpeedTableM12, meter.speed);
        row(n).readType->setItemIndex(ListPositionFromCode(meter.readType, static_cast<int>(row(n).readType->items().size())));
    }
}

// An 02.10 block shown by the 02.12 build.
void QorMPages::DecodeSettingsM10(const settings::SettingsBlockM10& b) {
    DecodeSharedFields(b, settings::qorm::kModemSpeedTableM12);
    // The 02.10 list orders its types differently: shown by name, as this build names them.
    for (int n = 1; n <= 4; ++n)
        row(n).type->setItemIndex(
            settings::qorm::MeterTypeCodeM12FromM10(b.meters[static_cast<std::size_t>(n - 1)].type).value_or(-1));
    TickDefaultBoxes(b.internetInitString, b.modemInitString, get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    DecodeTail();

    for (int n = 1; n <= 4; ++n) {
        const auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        row(n).number->setText(meter.number);
        SelectSpeed(*row(n).speed, settings::qorm::kMeterSpeedTableM10, meter.speed);
        row(n).readType->setItemIndex(ListPositionFromCode(meter.readType, static_cast<int>(row(n).readType->items().size())));
    }
}

// The 02.10 build's own decoder: the rows take their four values as stored.
void QorMPages::DecodeSettings0210(const settings::SettingsBlockM10& b) {
    DecodeSharedFields(b, settings::qorm::kModemSpeedTableM10);
    for (int n = 1; n <= 4; ++n) {
        const auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        MeterRow& r = row(n);
        r.type->setItemIndex(ListPositionFromCode(meter.type, static_cast<int>(r.type->items().size())));
        r.number->setText(meter.number);
        r.readType->setItemIndex(ListPositionFromCode(meter.readType, static_cast<int>(r.readType->items().size())));
        SelectSpeed(*r.speed, settings::qorm::kMeterSpeedTableM10, meter.speed);
    }
    TickDefaultBoxes(b.internetInitString, b.modemInitString, get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    DecodeTail();
}

// The fields the 02.12 and 02.10 layouts share, with the same controls behind them; the speed
// table and the meter rows are each layout's own.
template <class Block>
void QorMPages::EncodeSharedFields(Block& b, settings::SpeedTable modemSpeeds) const {
    using Speed = decltype(b.modemSpeed);
    b.accessPassword = get<ui::Edit>("feHasloDostepu").text();
    b.simPin = get<ui::MaskEdit>("fmeModemPin").text();
    b.modemInitString = get<ui::Edit>("feModemInitString").text();
    b.internetInitString = get<ui::Edit>("feIncjalizacjaMail").text();
    b.dialUpNumber = get<ui::Edit>("feNumerDialUp").text();
    b.dialUpUser = get<ui::Edit>("feMailUzytkownik").text();
    b.dialUpPassword = get<ui::Edit>("feMailHaslo").text();
    b.sender = get<ui::Edit>("feMailNadawca").text();
    b.installationPlace = get<ui::Edit>("feInstalacja").text();
    if (get<ui::CheckBox>("fcbUwierzytelnianie").checked()) {
        b.smtpAccount = get<ui::Edit>("feSmtpUzytkownik").text();
        b.smtpPassword = get<ui::Edit>("feSmtpHaslo").text();
    }
    b.modemSpeed = static_cast<Speed>(SpeedOf(get<ui::ComboBox>("fcbModemPredkosc"), modemSpeeds));
    b.internetModemSpeed = static_cast<Speed>(SpeedOf(get<ui::ComboBox>("fcbMailPredkosc"), modemSpeeds));
    b.smtpAddress = AddressOf(get<ui::MaskEdit>("fmeSmtpIP"));
    b.rings = static_cast<std::uint8_t>(get<ui::SpinEdit>("fseiModemDzwonki").value());
    b.internetModemType = ListCodeFromPosition(get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
    b.mailMode = ListCodeFromPosition(get<ui::ComboBox>("fcbTrybMail").itemIndex());
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        b.mailHours[i] = settings::qorm::MailHourByte(get<ui::ComboBox>(Numbered("fcbMailGodzina", n)).text());
        b.recipients[i] = get<ui::Edit>(Numbered("feMailOdbiorca", n)).text();
    }
    b.dns1 = AddressOf(get<ui::MaskEdit>("fmeSerwerDNS1"));
    b.dns2 = AddressOf(get<ui::MaskEdit>("fmeSerwerDNS2"));
}

settings::SettingsBlockM12 QorMPages::EncodeSettingsM12(bool withSmtpPort) const {
    settings::SettingsBlockM12 b;
    EncodeSharedFields(b, settings::qorm::kModemSpeedTableM12);
    if (withSmtpPort) b.smtpPort = PortNumber(get<ui::Edit>("feSmtpPort").text());
    for (int n = 1; n <= 4; ++n) {
        const MeterRow& r = row(n);
        auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        const int type = r.type->itemIndex();
        meter.typeByte = ListCodeFromPosition(type);
        if (type != 0) {
            const bool flagged = IsFlaggedMeterSeries(n);
            if (flagged) meter.typeByte |= settings::MeterRecordM12::kFlaggedSeriesBit;
            meter.number = settings::qorm::JoinMeterNumber(type, r.prefix->text(), r.number->text(), flagged);
        }
        meter.readType = ListCodeFromPosition(r.readType->itemIndex());
        meter.speed = static_cast<std::uint16_t>(SpeedOf(*r.speed, settings::qorm::kMeterSpeedTableM12));
    }
    return b;
}

settings::SettingsBlockM10 QorMPages::EncodeSettings0210() const {
    settings::SettingsBlockM10 b;
    EncodeSharedFields(b, settings::qorm::kModemSpeedTableM10);
    for (int n = 1; n <= 4; ++n) {
        const MeterRow& r = row(n);
        auto& meter = b.meters[static_cast<std::size_t>(n - 1)];
        meter.type = ListCodeFromPosition(r.type->itemIndex());
        meter.number = r.number->text();
        meter.readType = ListCodeFromPosition(r.readType->itemIndex());
        meter.speed = static_cast<std::uint16_t>(SpeedOf(*r.speed, settings::qorm::kMeterSpeedTableM10));
    }
    return b;
}


// A prefix the row's list lacks (an 02.11 row keeps the configuration it had, or a prefix this
// build does not offer) stays as the list's text, so writing the block back keeps it. A text too
// short to hold a prefix and its separator shows none: kept, it would gain a separator at every
// write and read back.
void QorMPages::DecodeMeterNumber(int n, const std::string& stored) {
    MeterRow& r = row(n);
    switch (settings::qorm::MeterGroupOf(r.type->itemIndex())) {
        case settings::qorm::MeterGroup::Prefix: {
            const auto parts = settings::qorm::SplitMeterNumber(stored);
            if (const int i = r.prefix->indexOf(parts.prefix); i >= 0)
                r.prefix->setItemIndex(i);
            else if (stored.size() > parts.prefix.size())
                r.prefix->setText(parts.prefix);
            else
                r.prefix->setItemIndex(-1);
            r.number->setText(parts.number);
            UpdateSeparatorLabel(n);
            break;
        }
        case settings::qorm::MeterGroup::Plain:
            r.number->setText(stored);
            break;
        case settings::qorm::MeterGroup::Inactive:
            break;
    }
}


}  // namespace qor::configurator::qorm
