#pragma once
// The binding rows of the fields the Qor-sm, Qor2-sm and Qor4-sm blocks hold under the same names
// (one struct, SmSettingsBlock) and their windows show in the same controls, written once. A window's
// table is these rows followed by its own (its TCP port, its layouts' own fields, its meter-type
// rule), all shown and stored by the same rows (ControlBinding.h).
//
//   constexpr auto kRows = Concat(sm::SharedRows<SettingsBlockSm2, &StorePort>(),
//                                 sm::MeterTypeRows<SettingsBlockSm2>(), sm::MeterRows<SettingsBlockSm2>());
//   ShowRows<SmPages, SettingsBlockSm2>(*this, kRows, layout, b);

#include "configurator/ControlBinding.h"
#include "configurator/PageTable.h"
#include "configurator/sm/SmPages.h"

#include <array>

namespace qor::configurator::sm {

template <class Block>
using Row = BindingRow<SmPages, Block>;

// ---- hooks: conversions of more than one control or byte ----------------------------------------

template <class Block>
void ShowOnlineCycle(SmPages& p, const Block& b, const settings::LayoutRow&, const std::string& name, std::size_t) {
    p.get<ui::SpinEdit>(name).setValue(settings::OnlineCycle::Decode(b.onlineCycle));
}
template <class Block>
void StoreOnlineCycle(SmPages& p, Block& b, const settings::LayoutRow&, const std::string& name, std::size_t) {
    b.onlineCycle = settings::OnlineCycle::Encode(p.get<ui::SpinEdit>(name).value());
}

// The modem mode byte: handling list and password access.
template <class Block>
void ShowModemMode(SmPages& p, const Block& b, const settings::LayoutRow& layout, const std::string&, std::size_t) {
    const auto mode = settings::ModemModeByte::Decode(layout.id, b.modemMode);
    p.get<ui::ComboBox>("fcbObslugaModemu").setItemIndex(mode.handling);
    p.get<ui::ComboBox>("fcbModemHaslo").setItemIndex(mode.passwordAccess ? 1 : 0);
}
template <class Block>
void StoreModemMode(SmPages& p, Block& b, const settings::LayoutRow& layout, const std::string&, std::size_t) {
    b.modemMode = settings::ModemModeByte::Encode(
        layout.id,
        {p.get<ui::ComboBox>("fcbObslugaModemu").itemIndex(), p.get<ui::ComboBox>("fcbModemHaslo").itemIndex() == 1});
}

// The online mask: the window's online-reading boxes.
template <class Block>
void ShowOnlineMask(SmPages& p, const Block& b, const settings::LayoutRow& layout, const std::string&, std::size_t) {
    settings::OnlineBoxes boxes = p.OnlineBoxStates();
    settings::OnlineMask::Decode(layout.id, b.onlineMask, boxes);
    p.SetOnlineBoxStates(boxes);
}
template <class Block>
void StoreOnlineMask(SmPages& p, Block& b, const settings::LayoutRow& layout, const std::string&, std::size_t) {
    b.onlineMask = settings::OnlineMask::Encode(layout.id, p.OnlineBoxStates());
}

// Reading hours; a window that keeps unreadable hours leaves the stored byte for a text that is
// no entry (validation refuses such an hour before a write or a save).
template <class Block>
void ShowReadingHour(SmPages& p, const Block& b, const settings::LayoutRow&, const std::string& name, std::size_t i) {
    p.ShowHour(name, b.readingHours[i]);
}
template <class Block>
void StoreReadingHour(SmPages& p, Block& b, const settings::LayoutRow&, const std::string& name, std::size_t i) {
    if (p.keepsUnreadableHours() && !settings::sm::Passes(settings::sm::Check::Hour, p.textOf(name))) return;
    b.readingHours[i] = p.StoredHour(name);
}

// A meter row's flags: its read-type list, fcbOnline n and fcbStraznik n.
template <class Block>
void ShowRowFlags(SmPages& p, const Block& b, const settings::LayoutRow&, const std::string&, std::size_t i) {
    p.ShowMeterFlags(static_cast<int>(i) + 1, "fcbTrybOdczytu", b.meterFlags[i]);
}
template <class Block>
void StoreRowFlags(SmPages& p, Block& b, const settings::LayoutRow&, const std::string&, std::size_t i) {
    b.meterFlags[i] = p.StoredMeterFlags(static_cast<int>(i) + 1, "fcbTrybOdczytu");
}

template <class Block>
void ShowTcpPort(SmPages& p, const Block& b, const settings::LayoutRow&, const std::string& name, std::size_t) {
    p.get<ui::Edit>(name).setText(std::to_string(b.tcpPort));
}

// ---- rows ---------------------------------------------------------------------------------------

template <class Block>
void ShowTcpPort(SmPages& p, const Block& b, const settings::LayoutRow&, const std::string& name, std::size_t);
template <class Block>
using StoreHook = void (*)(SmPages&, Block&, const settings::LayoutRow&, const std::string&, std::size_t);

// Server page, modem page, reading schedule and online boxes; the TCP port is shown as its number
// and stored by the window's own rule.
template <class Block, StoreHook<Block> StorePort>
constexpr auto SharedRows() {
    using S = Block;
    using P = SmPages;
    return std::array{
        Bind<&S::moduleAddress, P, Conv::Address>("fmeAdresIP"),
        Bind<&S::networkMask, P, Conv::Address>("fmeMaskaIP"),
        Bind<&S::gateway, P, Conv::Address>("fmeBramaIP"),
        Bind<&S::smtpAddress, P, Conv::Address>("fmeSMTPIP"),
        Bind<&S::dns, P, Conv::Address>("fmeDNSIP"),
        Bind<&S::timeServer, P, Conv::Address>("fmeCzasIP"),
        Bind<&S::smtpServer, P, Conv::Text>("feSMTP"),
        Bind<&S::hostName, P, Conv::Text>("feNazwaHosta"),
        Bind<&S::userName, P, Conv::Text>("feUzytkownik"),
        Bind<&S::userPassword, P, Conv::Text>("feHasloUzytk"),
        Bind<&S::adminName, P, Conv::Text>("feAdministrator"),
        Bind<&S::adminPassword, P, Conv::Text>("feHasloAdmin"),
        Bind<&S::modemInitString, P, Conv::Text>("feModemInitString"),
        Bind<&S::sender, P, Conv::Text>("feEmailNadawcy"),
        Bind<&S::smtpAccount, P, Conv::Text>("feNazwaKonta"),
        Bind<&S::smtpPassword, P, Conv::Text>("feHaslo"),
        Bind<&S::installationPlace, P, Conv::Text>("feInstalacja"),
        BindEach<&S::recipients, P, Conv::Text>("feEmailOdbiorcy"),
        // A layout without a PIN has no bytes for it.
        Bind<&S::simPin, P, Conv::Text>("fmeModemPin", &settings::LayoutRow::storesPin),
        Hook<P, S>("fePortTCP", "TCP port", &ShowTcpPort<S>, StorePort),
        Bind<&S::rings, P, Conv::Number>("fseiModemDzwonki"),
        Hook<P, S>("fseCyklOnline", "online cycle", &ShowOnlineCycle<S>, &StoreOnlineCycle<S>),
        Bind<&S::modemSpeed, P, Conv::Speed>("fcbModemPredkosc"),
        Bind<&S::smtpAuthentication, P, Conv::CheckBit>("fcbUwierzytelnianie"),
        Hook<P, S>("fcbObslugaModemu", "modem mode", &ShowModemMode<S>, &StoreModemMode<S>),
        Bind<&S::scheduleMode, P, Conv::ListCode>("fcbTrybOdczytu"),
        Hook<P, S>("", "online mask", &ShowOnlineMask<S>, &StoreOnlineMask<S>),
        Hook<P, S>("fcbGodzina", "reading hour {n}", &ShowReadingHour<S>, &StoreReadingHour<S>, 4),
    };
}

// The meter rows' numbers and flags; the types come first, by the window's own row (its rule
// runs between a row's type and its number).
template <class Block>
constexpr auto MeterTypeRows() {
    return std::array{BindEach<&Block::meterTypes, SmPages, Conv::ListCode>("fcbTypLicz")};
}
template <class Block>
constexpr auto MeterRows() {
    using S = Block;
    return std::array{
        BindEach<&S::meterNumbers, SmPages, Conv::Text>("feNumLicz"),
        Hook<SmPages, S>("fcbTrybOdczytu", "meter flags {n}", &ShowRowFlags<S>, &StoreRowFlags<S>, 4),
    };
}

// A program's codec and binding rows: the decoder and encoder of its layouts and its rows.
template <class Block>
struct BlockBinding {
    std::optional<Block> (*decode)(const settings::FirmwareVersion&, settings::Bytes);
    bool (*encode)(const settings::FirmwareVersion&, const Block&, settings::MutableBytes);
    std::span<const Row<Block>> rows;
};

// CopyBlockToControls: the block's own identity into the strip, then its fields by the rows;
// false for a block of none of the program's layouts.
template <class Block>
bool ShowBlock(SmPages& p, const BlockBinding<Block>& binding, const settings::FirmwareVersion& version,
               settings::Bytes block) {
    const auto decoded = binding.decode(version, block);
    if (!decoded) return false;
    p.ShowDecodedIdentity(version, block);
    ShowRows(p, binding.rows, version.layoutRow(), *decoded);
    return true;
}

// CopyControlsToBlock: the rows store the window over the values the buffer holds, so a field the
// window leaves as it was (a speed with no entry chosen, a port text that is no number) keeps its
// bytes; then the layout's fields and check byte.
template <class Block>
void StoreBlock(SmPages& p, const BlockBinding<Block>& binding, const settings::FirmwareVersion& version,
                settings::MutableBytes block) {
    auto held = binding.decode(version, block);
    if (!held) return;
    StoreRows(p, binding.rows, version.layoutRow(), *held);
    binding.encode(version, *held, block);
}

}  // namespace qor::configurator::sm
