/*
 * Binds the fields of a SettingsBlockSm3 to the Qor3-sm window's controls through one row table,
 * kRows. ShowRows walks it in order when a block is shown, and StoreRows walks it when a block is
 * built. Plain fields use Bind or BindEach with a converter. Fields that need a rule, a second
 * control or a packed byte use Hook, with a show and a store function that take the pages, the
 * block, the layout row, the control name and the row index. CopyBlockToControls decodes first and
 * leaves the window untouched on failure; CopyControlsToBlock stores the rows into a fresh block
 * and hands it to the encoder.
 */
#include "configurator/qor3sm/Qor3SmPages.h"

#include "configurator/MainForm.h"
#include "configurator/sm/SmBinding.h"

namespace qor::configurator::qor3sm {

namespace sm3 = settings::sm3;

// ---- version -----------------------------------------------------------------------------------

void Qor3SmPages::ApplyFirmwareVersion(const settings::FirmwareVersion& version) {
    // The base applies the version first. Then each of the four meter-type lists gets the
    // version's meter types in place of the table's kMeterTypes, and ResetMeterTypes is given a
    // callback that runs the type rule of row n.
    SmPages::ApplyFirmwareVersion(version);
    for (int n = 1; n <= 4; ++n) get<ui::ComboBox>(Numbered("fcbTypLicz", n)).setItems(Texts(version.meterTypes));
    ResetMeterTypes([this](int n) { MeterTypeChanged(n); });
}

// ---- rows --------------------------------------------------------------------------------------

namespace {

using S = settings::SettingsBlockSm3;
using Layout = settings::LayoutRow;
using P = sm::SmPages;

// The hooks are typed on SmPages. This downcast holds only while kRows is shown or stored with a
// Qor3SmPages, as CopyBlockToControls and CopyControlsToBlock do.
Qor3SmPages& Window(P& p) { return static_cast<Qor3SmPages&>(p); }

// The schedule rules follow both modes.
void ShowScheduleRules(P& p, const S&, const Layout&, const std::string&, std::size_t) {
    // Its row comes right after the two mode rows and has no store function, so on decode both
    // rules run once both modes are set, and on encode nothing is written.
    Window(p).TrybOdczytu();
    Window(p).TrybMailowania();
}

// The type's rule sets the row up before the stored prefix is chosen.
void ShowMeterType(P& p, const S& b, const Layout&, const std::string& name, std::size_t i) {
    // i counts meters from 0 and control names count from 1, so meter i = 2 uses the controls
    // numbered 3; meterTypes and meterPrefixes are parallel per-meter arrays.
    const int n = static_cast<int>(i) + 1;
    p.setListCode(name, b.meterTypes[i]);
    Window(p).MeterTypeChanged(n);
    p.showStored(Numbered("fcbNumLicz", n), b.meterPrefixes[i]);
}
void StoreMeterType(P& p, S& b, const Layout&, const std::string& name, std::size_t i) {
    b.meterTypes[i] = p.listCode(name);
    // The prefix is stored as the list's text, not as its index.
    b.meterPrefixes[i] = p.textOf(Numbered("fcbNumLicz", static_cast<int>(i) + 1));
}

// A bit of meter n in one byte (read now, power profile).
template <std::uint8_t S::*Bits>
void ShowMeterBit(P& p, const S& b, const Layout&, const std::string& name, std::size_t i) {
    // Bits picks the byte (readNow or profileReading) as a template argument, so one function
    // serves both rows; the box of meter n is ticked when MeterBit(n) is set in that byte.
    p.get<ui::CheckBox>(name).setChecked(b.*Bits & sm3::MeterBit(static_cast<int>(i) + 1));
}
template <std::uint8_t S::*Bits>
void StoreMeterBit(P& p, S& b, const Layout&, const std::string& name, std::size_t i) {
    // Only sets bits: an unticked box leaves the bit as b already holds it, so each of the four
    // rows of one byte adds only its own meter's bit to the block that CopyControlsToBlock starts
    // from.
    if (p.get<ui::CheckBox>(name).checked()) b.*Bits |= sm3::MeterBit(static_cast<int>(i) + 1);
}

// Speeds and the SMTP port are numbers written in a list's or edit's text; a text without one
// stores 0, so encoding always completes (validation refuses such a port before a write or a save).
std::uint32_t NumberIn(std::string_view text) {
    // For example, "9600" gives 9600, while "0" or a text in which DecimalNumber finds no number
    // gives 0.
    const auto v = settings::sm::DecimalNumber(text);
    return v && *v > 0 ? static_cast<std::uint32_t>(*v) : 0;
}
void ShowReadingSpeed(P& p, const S& b, const Layout&, const std::string& name, std::size_t i) {
    // The stored speed is shown as its decimal text, so 19200 becomes "19200", the same form
    // kReadingSpeeds uses for its entries.
    p.showStored(name, std::to_string(b.readingSpeeds[i]));
}
void StoreReadingSpeed(P& p, S& b, const Layout&, const std::string& name, std::size_t i) {
    // The chosen entry's text is parsed back by NumberIn, then narrowed to the 16-bit field.
    b.readingSpeeds[i] = static_cast<std::uint16_t>(NumberIn(p.textOf(name)));
}
void ShowModemSpeed(P& p, const S& b, const Layout&, const std::string& name, std::size_t) {
    p.showStored(name, std::to_string(b.modemSpeed));
}
void StoreModemSpeed(P& p, S& b, const Layout&, const std::string& name, std::size_t) {
    b.modemSpeed = NumberIn(p.textOf(name));
}
void ShowSmtpPort(P& p, const S& b, const Layout&, const std::string& name, std::size_t) {
    // The SMTP port edit is a mask edit, set directly through setText, so port 25 shows as "25".
    p.get<ui::MaskEdit>(name).setText(std::to_string(b.smtpPort));
}
void StoreSmtpPort(P& p, S& b, const Layout&, const std::string& name, std::size_t) {
    b.smtpPort = static_cast<std::uint16_t>(NumberIn(p.textOf(name)));
}

void ShowReadingFlags(P& p, const S& b, const Layout&, const std::string&, std::size_t i) {
    // The flags list of meter n is reached by its base name and n, so the row's own name goes
    // unused.
    p.ShowMeterFlags(static_cast<int>(i) + 1, "fcbTypOdczytu", b.meterFlags[i]);
}
void StoreReadingFlags(P& p, S& b, const Layout&, const std::string&, std::size_t i) {
    b.meterFlags[i] = p.StoredMeterFlags(static_cast<int>(i) + 1, "fcbTypOdczytu");
}

void ShowTcpPort(P& p, const S& b, const Layout&, const std::string& name, std::size_t i) {
    p.get<ui::SpinEdit>(name).setValue(b.tcpPorts[i]);
}
void StoreTcpPort(P& p, S& b, const Layout&, const std::string& name, std::size_t i) {
    // The spin edit's value passes through StoredTcpPort before it goes into the field.
    b.tcpPorts[i] = sm3::StoredTcpPort(p.get<ui::SpinEdit>(name).value());
}
// A port's mode and priority in one byte.
void ShowPortEntry(P& p, const S& b, const Layout&, const std::string&, std::size_t i) {
    const int n = static_cast<int>(i) + 1;
    // One byte carries both lists of port n: FromByte splits it into mode and priority, and each
    // is set as its list's code.
    const auto entry = sm3::TcpPortEntry::FromByte(b.tcpPortEntries[i]);
    p.setListCode(Numbered("fcbTrybPortu", n), entry.mode);
    p.setListCode(Numbered("fcbPriorytetPortu", n), entry.priority);
}
void StorePortEntry(P& p, S& b, const Layout&, const std::string&, std::size_t i) {
    const int n = static_cast<int>(i) + 1;
    // A fresh entry takes both codes from the lists, and ToByte packs them back into port i's
    // byte.
    sm3::TcpPortEntry entry;
    entry.priority = p.listCode(Numbered("fcbPriorytetPortu", n));
    entry.mode = p.listCode(Numbered("fcbTrybPortu", n));
    b.tcpPortEntries[i] = entry.ToByte();
}

// With no mode chosen the stored byte stays; the sync rule follows the mode.
void ShowSyncMode(P& p, const S& b, const Layout&, const std::string& name, std::size_t) {
    // The sync controls are brought in line only after the mode is set. Because the sync-mode row
    // precedes the meter-clock row, this happens before ShowMeterClock sets its index.
    p.setListCode(name, b.syncMode);
    Window(p).UpdateSyncControls();
}
void StoreSyncMode(P& p, S& b, const Layout&, const std::string& name, std::size_t) {
    // The list index is the stored code, so entry 2 stores 2; an index of -1, meaning nothing is
    // chosen, writes nothing.
    if (const int sync = p.get<ui::ComboBox>(name).itemIndex(); sync >= 0) b.syncMode = static_cast<std::uint8_t>(sync);
}

// The meter-clock list is rebuilt from the rows as they are when encoding; the chosen meter keeps
// its row. Without it (its row no longer holds a meter, or none was chosen) the list shows the
// entry the rebuild chooses, the first meter, which is the one stored: what the list shows after
// a write is what the module and a read give.
void ShowMeterClock(P& p, const S& b, const Layout&, const std::string& name, std::size_t) {
    p.setListCode(name, b.meterClock);
}
void StoreMeterClock(P& p, S& b, const Layout&, const std::string& name, std::size_t) {
    auto& meterClock = p.get<ui::ComboBox>(name);
    // The chosen text is taken before UpdateSyncControls, since the rebuild that follows may
    // change the list's entries.
    const std::string chosen = meterClock.text();
    Window(p).UpdateSyncControls();
    if (!chosen.empty()) {
        // Only the "(n)" part identifies the meter: a choice "(3) ..." gives "(3)", and every
        // entry starting with it is selected in turn, because the loop does not stop at the first
        // match.
        const std::string row = chosen.substr(0, chosen.find(')') + 1);  // "(n)"
        for (std::size_t k = 0; k < meterClock.items().size(); ++k)
            if (meterClock.items()[k].rfind(row, 0) == 0) meterClock.setItemIndex(static_cast<int>(k));
    }
    // If the list still has index -1 after the rebuild, meterClock is left as b holds it.
    if (meterClock.itemIndex() >= 0) b.meterClock = static_cast<std::uint8_t>(meterClock.itemIndex());
}

// Decode and encode follow this order, so a row whose rule reads another control comes after it:
// the schedule rules after both modes, and the sync mode before the meter clock. A Hook's trailing
// 4 repeats it for i = 0 to 3 over the numbered controls, and a Hook with an empty name works on
// controls it names itself. BindEach covers a four-element field through one converter.
constexpr std::array kRows{
    Bind<&S::readingMode, P, Conv::ListCode>("fcbTrybOdczytu"),
    Bind<&S::mailingMode, P, Conv::ListCode>("fcbTrybMailowania"),
    Hook<P, S>("", "", &ShowScheduleRules, nullptr),
    Hook<P, S>("", "online mask", &sm::ShowOnlineMask<S>, &sm::StoreOnlineMask<S>),
    Hook<P, S>("fseCyklOnline", "online cycle", &sm::ShowOnlineCycle<S>, &sm::StoreOnlineCycle<S>),

    Hook<P, S>("fcbTypLicz", "meter type {n}, number prefix {n}", &ShowMeterType, &StoreMeterType, 4),
    BindEach<&S::meterNumbers, P, Conv::Text>("feNumLicz"),
    BindEach<&S::fileExtensions, P, Conv::Text>("feRozszPliku"),
    Hook<P, S>("fcbOdczTeraz", "read now", &ShowMeterBit<&S::readNow>, &StoreMeterBit<&S::readNow>, 4),
    Hook<P, S>("fcbPredkOdcz", "reading speed {n}", &ShowReadingSpeed, &StoreReadingSpeed, 4),
    Hook<P, S>("fcbTypOdczytu", "meter flags {n}", &ShowReadingFlags, &StoreReadingFlags, 4),
    BindEach<&S::readingHours, P, Conv::Hour>("fcbGodzinaOdczytu"),
    BindEach<&S::mailingHours, P, Conv::Hour>("fcbGodzinaMailowania"),
    Hook<P, S>("fcbOdczProfilu", "profile reading", &ShowMeterBit<&S::profileReading>,
               &StoreMeterBit<&S::profileReading>, 4),

    Bind<&S::modemInitString, P, Conv::Text>("feModemInitString"),
    Bind<&S::rings, P, Conv::Number>("fseiModemDzwonki"),
    Hook<P, S>("fcbModemPredkosc", "modem speed", &ShowModemSpeed, &StoreModemSpeed),
    Hook<P, S>("fcbObslugaModemu", "modem mode", &sm::ShowModemMode<S>, &sm::StoreModemMode<S>),
    Bind<&S::transparentMode, P, Conv::ListCode>("fcbModemTryb"),
    Bind<&S::simPin, P, Conv::Text>("fmeModemPin"),

    Bind<&S::moduleAddress, P, Conv::Address>("fmeAdresIP"),
    Bind<&S::networkMask, P, Conv::Address>("fmeMaskaIP"),
    Bind<&S::gateway, P, Conv::Address>("fmeBramaIP"),
    Bind<&S::dnsServer, P, Conv::Address>("fmeDNSIP"),
    Bind<&S::hostName, P, Conv::Text>("feNazwaHosta"),
    Bind<&S::userName, P, Conv::Text>("feUzytkownik"),
    Bind<&S::userPassword, P, Conv::Text>("feHasloUzytk"),
    Bind<&S::adminName, P, Conv::Text>("feAdministrator"),
    Bind<&S::adminPassword, P, Conv::Text>("feHasloAdmin"),
    Bind<&S::smtpAddress, P, Conv::Address>("fmeSMTPIP"),
    Hook<P, S>("fmePortSmtp", "SMTP port", &ShowSmtpPort, &StoreSmtpPort),
    Bind<&S::smtpServerName, P, Conv::Text>("feSMTP"),
    Bind<&S::smtpAuthentication, P, Conv::ListCode>("fcbUwierzytelnianie"),
    Bind<&S::smtpAccount, P, Conv::Text>("feNazwaKonta"),
    Bind<&S::smtpPassword, P, Conv::Text>("feHaslo"),
    Bind<&S::sender, P, Conv::Text>("feEmailNadawcy"),
    Bind<&S::installationPlace, P, Conv::Text>("feInstalacja"),

    BindEach<&S::recipients, P, Conv::Text>("feEmailOdbiorcy"),
    Hook<P, S>("fseiNumerPortu", "TCP port {n}", &ShowTcpPort, &StoreTcpPort, 4),
    Hook<P, S>("", "TCP port entry {n}", &ShowPortEntry, &StorePortEntry, 4),

    Bind<&S::timeServer, P, Conv::Address>("fmeSerwerCzasu"),
    Hook<P, S>("fcbTrybSynchronizacji", "sync mode", &ShowSyncMode, &StoreSyncMode),
    Hook<P, S>("fcbZegarLicznika", "meter clock", &ShowMeterClock, &StoreMeterClock),
};

}  // namespace

// A span over the static kRows; nothing is copied.
std::span<const sm::Row<settings::SettingsBlockSm3>> Qor3SmPages::BindingRows() { return kRows; }

// ---- decode and encode --------------------------------------------------------------------------

void Qor3SmPages::CopyBlockToControls(const settings::FirmwareVersion& version, settings::Bytes block) {
    // With no decoded block, the window keeps what it already shows.
    const auto decoded = settings::DecodeQor3SmBlock(version, block);
    if (!decoded) return;
    ShowDecodedIdentity(version, block);
    ShowRows(static_cast<P&>(*this), BindingRows(), version.layoutRow(), *decoded);
    // These run after every row, so they see all decoded values.
    PortChange();
    TickDefaultModemBox();
}

// The block is built from the window alone (the encoder cleared the buffer first).
void Qor3SmPages::CopyControlsToBlock(const settings::FirmwareVersion& version, settings::MutableBytes block) {
    settings::SettingsBlockSm3 b;
    // StoreRows fills b in kRows order using the version's layout row, then the encoder writes b
    // into the caller's buffer.
    StoreRows(static_cast<P&>(*this), BindingRows(), version.layoutRow(), b);
    settings::EncodeQor3SmBlock(version, b, block);
}

}  // namespace qor::configurator::qor3sm
