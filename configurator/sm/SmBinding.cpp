#include "configurator/sm/SmPages.h"

#include "configurator/MainForm.h"

#include <algorithm>
#include <stdexcept>

namespace qor::configurator::sm {

// ---- meter flags -------------------------------------------------------------------------------

void SmPages::ShowMeterFlags(int n, std::string_view readTypeBase, std::uint8_t stored) {
    const auto flags = settings::MeterFlags::Decode(stored);
    setListCode(Numbered(readTypeBase, n), static_cast<std::uint8_t>(flags.readType));
    get<ui::CheckBox>(Numbered("fcbOnline", n)).setChecked(flags.online);
    get<ui::CheckBox>(Numbered("fcbStraznik", n)).setChecked(flags.powerGuard);
}

std::uint8_t SmPages::StoredMeterFlags(int n, std::string_view readTypeBase) const {
    settings::MeterFlags flags;
    flags.readType = get<ui::ComboBox>(Numbered(readTypeBase, n)).itemIndex();
    flags.online = get<ui::CheckBox>(Numbered("fcbOnline", n)).checked();
    flags.powerGuard = get<ui::CheckBox>(Numbered("fcbStraznik", n)).checked();
    return flags.Encode();
}

// ---- hour lists --------------------------------------------------------------------------------

void SmPages::ShowHour(std::string_view list, std::uint8_t stored) {
    get<ui::ComboBox>(list).setItemIndex(settings::HourList::PositionOf(stored));
}

std::uint8_t SmPages::StoredHour(std::string_view list) {
    auto& box = get<ui::ComboBox>(list);
    const auto choice = settings::HourList::Resync(box.text(), box.itemIndex());
    if (choice.position != box.itemIndex()) box.setItemIndex(choice.position);
    return choice.stored;
}

// ---- speed lists -------------------------------------------------------------------------------

void SmPages::ShowSpeed(std::string_view list, settings::SpeedTable speeds, std::uint32_t bitsPerSecond) {
    if (const auto at = std::ranges::find(speeds, bitsPerSecond); at != speeds.end())
        get<ui::ComboBox>(list).setItemIndex(static_cast<int>(at - speeds.begin()));
}

std::optional<std::uint32_t> SmPages::ChosenSpeed(std::string_view list, settings::SpeedTable speeds) const {
    const int at = get<ui::ComboBox>(list).itemIndex();
    if (at < 0 || static_cast<std::size_t>(at) >= speeds.size()) return std::nullopt;
    return speeds[static_cast<std::size_t>(at)];
}

// ---- accessors ---------------------------------------------------------------------------------

std::string SmPages::textOf(std::string_view name) const {
    ui::Component* c = form().find(name);
    if (auto* edit = dynamic_cast<ui::Edit*>(c)) return edit->text();
    if (auto* list = dynamic_cast<ui::ComboBox*>(c)) return list->text();
    if (auto* spin = dynamic_cast<ui::SpinEdit*>(c)) return spin->text();
    throw std::logic_error("no text field " + std::string(name));
}

void SmPages::setListCode(std::string_view list, std::uint8_t code) {
    auto& box = get<ui::ComboBox>(list);
    box.setItemIndex(settings::ListPositionFromCode(code, static_cast<int>(box.items().size())));
}

std::uint8_t SmPages::listCode(std::string_view list) const {
    return settings::ListCodeFromPosition(get<ui::ComboBox>(list).itemIndex());
}

settings::IpAddressWords SmPages::addressOf(std::string_view maskEdit) const {
    return settings::IpAddressWords::FromText(get<ui::MaskEdit>(maskEdit).text()).value_or(settings::IpAddressWords{});
}

void SmPages::selectText(std::string_view list, std::string_view text) {
    auto& box = get<ui::ComboBox>(list);
    box.setItemIndex(box.indexOf(text));
}

}  // namespace qor::configurator::sm
