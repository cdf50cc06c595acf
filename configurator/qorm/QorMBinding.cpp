#include "configurator/qorm/QorMPages.h"

#include "configurator/MainForm.h"
#include "platform/Cp1250.h"
#include "settings/qorm/QorMTables.h"
#include "settings/SettingsCodec.h"

namespace qor::configurator::qorm {

using settings::LayoutId;
using settings::LayoutRow;
using settings::SettingsBlockM10;
using settings::SettingsBlockM12;
namespace tables = settings::qorm;

namespace {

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

}  // namespace

// ---- hooks: the rules that run between fields, and the meter rows --------------------------------

struct QorMHooks {
    using P = QorMPages;
    template <class Block>
    using Row = BindingRow<P, Block>;

    // The login is stored only while authentication is ticked; the layout holds it empty otherwise.
    static void ShowLoginText(P& p, const std::string& v, const LayoutRow&, const std::string& name, std::size_t) {
        p.get<ui::Edit>(name).setText(v);
    }
    static void StoreLoginText(P& p, std::string& v, const LayoutRow&, const std::string& name, std::size_t) {
        if (p.get<ui::CheckBox>("fcbUwierzytelnianie").checked()) v = p.get<ui::Edit>(name).text();
    }

    // The hour lists follow the sending mode before its hours are shown; an hour the mode's list
    // lacks (in mode "dobowy" the first list has no "brak") shows as read.
    template <class Block>
    static void SetupHourLists(P& p, const Block&, const LayoutRow&, const std::string&, std::size_t) {
        p.SetupMailHourLists();
    }
    template <class Block>
    static void ShowMailHour(P& p, const Block& b, const LayoutRow&, const std::string& name, std::size_t i) {
        const int mode = p.get<ui::ComboBox>("fcbTrybMail").itemIndex();
        if (const auto text = tables::MailHourText(mode, static_cast<int>(i) + 1, b.mailHours[i]))
            p.get<ui::ComboBox>(name).chooseStored(*text);
    }
    template <class Block>
    static void StoreMailHour(P& p, Block& b, const LayoutRow&, const std::string& name, std::size_t i) {
        b.mailHours[i] = tables::MailHourByte(p.get<ui::ComboBox>(name).text());
    }

    static void ShowSmtpPort(P& p, const SettingsBlockM12& b, const LayoutRow&, const std::string& name, std::size_t) {
        p.get<ui::Edit>(name).setText(std::to_string(b.smtpPort));
    }
    static void StoreSmtpPort(P& p, SettingsBlockM12& b, const LayoutRow&, const std::string& name, std::size_t) {
        b.smtpPort = PortNumber(p.get<ui::Edit>(name).text());
    }

    // The rules that follow the decoded fields, then the meter rows' set-up.
    template <class Block>
    static void ShowRuleTail(P& p, const Block& b, const LayoutRow&, const std::string&, std::size_t) {
        p.TickDefaultBoxes(b.internetInitString, b.modemInitString, p.get<ui::ComboBox>("fcbTypPolaczenia").itemIndex());
        p.DecodeTail();
    }

    // 02.12 and 02.11 meters: the type before the rules (they set the row up for it), the number,
    // speed and read type after them; a flagged series is the type byte's high bit.
    static void ShowTypeM12(P& p, const SettingsBlockM12& b, const LayoutRow&, const std::string&, std::size_t i) {
        p.rows_[i].type->setItemIndex(
            settings::ListPositionFromCode(b.meters[i].typeCode(), static_cast<int>(tables::kMeterTypesM12.size())));
    }
    static void ShowMeterM12(P& p, const SettingsBlockM12& b, const LayoutRow&, const std::string&, std::size_t i) {
        const auto& meter = b.meters[i];
        p.DecodeMeterNumber(static_cast<int>(i) + 1, meter.number);
        ShowSpeed(*p.rows_[i].speed, meter.speed);
        ShowListCode(*p.rows_[i].readType, meter.readType);
    }
    static void StoreMeterM12(P& p, SettingsBlockM12& b, const LayoutRow&, const std::string&, std::size_t i) {
        const auto& r = p.rows_[i];
        auto& meter = b.meters[i];
        const int n = static_cast<int>(i) + 1;
        const int type = r.type->itemIndex();
        meter.typeByte = settings::ListCodeFromPosition(type);
        if (type != 0) {
            const bool flagged = p.IsFlaggedMeterSeries(n);
            if (flagged) meter.typeByte |= settings::MeterRecordM12::kFlaggedSeriesBit;
            meter.number = tables::JoinMeterNumber(type, r.prefix->text(), r.number->text(), flagged);
        }
        meter.readType = ListCode(*r.readType);
        meter.speed = static_cast<std::uint16_t>(ChosenSpeed(*r.speed, tables::kMeterSpeedTableM12).value_or(0));
    }

    // An 02.10 block in the 02.12 build: its list orders the types differently, so they are shown
    // by name, as this build names them.
    static void ShowTypeM10In0212(P& p, const SettingsBlockM10& b, const LayoutRow&, const std::string&, std::size_t i) {
        p.rows_[i].type->setItemIndex(tables::MeterTypeCodeM12FromM10(b.meters[i].type).value_or(-1));
    }
    static void ShowMeterM10In0212(P& p, const SettingsBlockM10& b, const LayoutRow&, const std::string&, std::size_t i) {
        const auto& meter = b.meters[i];
        p.rows_[i].number->setText(meter.number);
        ShowSpeed(*p.rows_[i].speed, meter.speed);
        ShowListCode(*p.rows_[i].readType, meter.readType);
    }

    // The 02.10 build's rows take their four values as stored, before the rules.
    static void ShowMeter0210(P& p, const SettingsBlockM10& b, const LayoutRow&, const std::string&, std::size_t i) {
        const auto& meter = b.meters[i];
        const auto& r = p.rows_[i];
        ShowListCode(*r.type, meter.type);
        r.number->setText(meter.number);
        ShowListCode(*r.readType, meter.readType);
        ShowSpeed(*r.speed, meter.speed);
    }
    static void StoreMeter0210(P& p, SettingsBlockM10& b, const LayoutRow&, const std::string&, std::size_t i) {
        const auto& r = p.rows_[i];
        auto& meter = b.meters[i];
        meter.type = ListCode(*r.type);
        meter.number = r.number->text();
        meter.readType = ListCode(*r.readType);
        meter.speed = static_cast<std::uint16_t>(ChosenSpeed(*r.speed, tables::kMeterSpeedTableM10).value_or(0));
    }

    // What every layout binds alike, to the same controls: the texts, the SMTP address, rings, both
    // modem speeds (by the build's list), modem type, sending mode with its hours, the recipients
    // and the DNS servers.
    template <class Block>
    static constexpr auto SharedRows() {
        using S = Block;
        return std::array{
            Bind<&S::accessPassword, P, Conv::Text>("feHasloDostepu"),
            Bind<&S::simPin, P, Conv::Text>("fmeModemPin"),
            Bind<&S::modemInitString, P, Conv::Text>("feModemInitString"),
            Bind<&S::internetInitString, P, Conv::Text>("feIncjalizacjaMail"),
            Bind<&S::dialUpNumber, P, Conv::Text>("feNumerDialUp"),
            Bind<&S::dialUpUser, P, Conv::Text>("feMailUzytkownik"),
            Bind<&S::dialUpPassword, P, Conv::Text>("feMailHaslo"),
            Bind<&S::sender, P, Conv::Text>("feMailNadawca"),
            HookOn<&S::smtpAccount, P, &ShowLoginText, &StoreLoginText>("feSmtpUzytkownik"),
            HookOn<&S::smtpPassword, P, &ShowLoginText, &StoreLoginText>("feSmtpHaslo"),
            Bind<&S::installationPlace, P, Conv::Text>("feInstalacja"),
            Bind<&S::smtpAddress, P, Conv::Address>("fmeSmtpIP"),
            Bind<&S::rings, P, Conv::Number>("fseiModemDzwonki"),
            Bind<&S::modemSpeed, P, Conv::Speed>("fcbModemPredkosc"),
            Bind<&S::internetModemSpeed, P, Conv::Speed>("fcbMailPredkosc"),
            Bind<&S::internetModemType, P, Conv::ListCode>("fcbTypPolaczenia"),
            Bind<&S::mailMode, P, Conv::ListCode>("fcbTrybMail"),
            Hook<P, S>("", "", &SetupHourLists<S>, nullptr),
            Hook<P, S>("fcbMailGodzina", "e-mail hour {n}", &ShowMailHour<S>, &StoreMailHour<S>, 4),
            BindEach<&S::recipients, P, Conv::Text>("feMailOdbiorca"),
            Bind<&S::dns1, P, Conv::Address>("fmeSerwerDNS1"),
            Bind<&S::dns2, P, Conv::Address>("fmeSerwerDNS2"),
        };
    }

};

namespace {

constexpr auto kRowsM12 = Concat(
    QorMHooks::SharedRows<SettingsBlockM12>(),
    std::array{
        Hook<QorMPages, SettingsBlockM12>("feSmtpPort", "SMTP port", &QorMHooks::ShowSmtpPort, &QorMHooks::StoreSmtpPort, 0, &LayoutRow::smtpPort),
        Hook<QorMPages, SettingsBlockM12>("fcbTypLicz", "meter {n}", &QorMHooks::ShowTypeM12, nullptr, 4),
        Hook<QorMPages, SettingsBlockM12>("", "", &QorMHooks::ShowRuleTail<SettingsBlockM12>, nullptr),
        Hook<QorMPages, SettingsBlockM12>("feNumLicz", "meter {n}", &QorMHooks::ShowMeterM12, &QorMHooks::StoreMeterM12, 4),
    });

// Decode only: the 02.12 build never builds an 02.10 block.
constexpr auto kRowsM10In0212 = Concat(
    QorMHooks::SharedRows<SettingsBlockM10>(),
    std::array{
        Hook<QorMPages, SettingsBlockM10>("fcbTypLicz", "meter {n}", &QorMHooks::ShowTypeM10In0212, nullptr, 4),
        Hook<QorMPages, SettingsBlockM10>("", "", &QorMHooks::ShowRuleTail<SettingsBlockM10>, nullptr),
        Hook<QorMPages, SettingsBlockM10>("feNumLicz", "meter {n}", &QorMHooks::ShowMeterM10In0212, nullptr, 4),
    });

constexpr auto kRows0210 = Concat(
    QorMHooks::SharedRows<SettingsBlockM10>(),
    std::array{
        Hook<QorMPages, SettingsBlockM10>("fcbTypLicz", "meter {n}", &QorMHooks::ShowMeter0210, &QorMHooks::StoreMeter0210, 4),
        Hook<QorMPages, SettingsBlockM10>("", "", &QorMHooks::ShowRuleTail<SettingsBlockM10>, nullptr),
    });
}  // namespace

std::span<const BindingRow<QorMPages, SettingsBlockM12>> QorMPages::BindingRowsM12() { return kRowsM12; }

std::span<const BindingRow<QorMPages, SettingsBlockM10>> QorMPages::BindingRowsM10(tables::QorMBuild build) {
    if (build == tables::QorMBuild::B0210) return kRows0210;
    return kRowsM10In0212;
}

settings::SpeedTable QorMPages::modemSpeeds(const LayoutRow&) const {
    if (b0210()) return tables::kModemSpeedTableM10;
    return tables::kModemSpeedTableM12;
}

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

// One table per struct drives both ways; the layout is chosen from the version's row, once.
void QorMPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    const LayoutRow& layout = version.layoutRow();
    switch (version.layout) {
        case LayoutId::M12:
            ShowRows(*this, BindingRowsM12(), layout, settings::DecodeSettingsBlockM12(block));
            break;
        case LayoutId::M11:
            ShowRows(*this, BindingRowsM12(), layout, settings::DecodeSettingsBlockM11(block));
            break;
        case LayoutId::M10:
            ShowRows(*this, BindingRowsM10(build_), layout, settings::DecodeSettingsBlockM10(block));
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
    const LayoutRow& layout = version.layoutRow();
    if (version.layout == LayoutId::M10) {
        SettingsBlockM10 values;
        StoreRows(*this, BindingRowsM10(build_), layout, values);
        settings::EncodeSettingsBlockM10(profile, values, block);
        return;
    }
    SettingsBlockM12 values;
    StoreRows(*this, BindingRowsM12(), layout, values);
    values.memoryIdentifier = version.memoryIdentifier;
    if (version.layout == LayoutId::M12)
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

// The row is set up for the type read (SetupAllMeterRows). A prefix its list lacks (one this
// build does not offer for the type) shows as read, so writing the block back keeps it. A text
// too short to hold a prefix and its separator shows none: kept, it would gain a separator at
// every write and read back.
void QorMPages::DecodeMeterNumber(int n, const std::string& stored) {
    MeterRow& r = row(n);
    switch (settings::qorm::MeterGroupOf(r.type->itemIndex())) {
        case settings::qorm::MeterGroup::Prefix: {
            const auto parts = settings::qorm::SplitMeterNumber(stored);
            const bool whole = stored.size() > parts.prefix.size() || r.prefix->indexOf(parts.prefix) >= 0;
            r.prefix->chooseStored(whole ? parts.prefix : std::string());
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
