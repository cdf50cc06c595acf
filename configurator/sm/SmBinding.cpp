/*
 * Field helpers the binding rows call. Meter flags pack a row's read-type list and its fcbOnline
 * and fcbStraznik boxes into one byte and back. Hour lists show and store schedule bytes. The
 * accessors reach the form's controls by name.
 */
#include "configurator/sm/SmPages.h"

#include "configurator/ControlBinding.h"
#include "configurator/MainForm.h"

#include <algorithm>
#include <stdexcept>

namespace qor::configurator::sm {

// ---- meter flags -------------------------------------------------------------------------------

void SmPages::ShowMeterFlags(int n, std::string_view readTypeBase, std::uint8_t stored) {
    // Decode splits the stored byte. The read type goes through setListCode, so a code past the
    // list's entries leaves no entry chosen.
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

// A byte no entry stands for (24 to 254) shows as read, and goes back so.
void SmPages::ShowHour(std::string_view list, std::uint8_t stored) {
    // ToText gives the byte's text. chooseStored picks the matching entry, or adds the text as an
    // entry of its own, so an odd byte stays visible.
    get<ui::ComboBox>(list).chooseStored(settings::ScheduleHour::ToText(stored));
}

std::uint8_t SmPages::StoredHour(std::string_view list) {
    auto& box = get<ui::ComboBox>(list);
    // When the list still shows the text ShowHour chose, and that text reads back as an hour byte,
    // the same byte is returned unchanged.
    if (box.storedChosen())
        if (const auto read = settings::ScheduleHour::FromText(box.text())) return *read;
    // Otherwise typed text re-selects its entry. Resync gives the position and byte, and the list
    // is moved only when the position differs.
    const auto choice = settings::HourList::Resync(box.text(), box.itemIndex());
    if (choice.position != box.itemIndex()) box.setItemIndex(choice.position);
    return choice.stored;
}

// ---- accessors ---------------------------------------------------------------------------------

std::string SmPages::textOf(std::string_view name) const {
    // Tries the three text controls in turn. A name that is none of them, or that find does not
    // return, throws logic_error instead of giving empty text.
    ui::Component* c = form().find(name);
    if (auto* edit = dynamic_cast<ui::Edit*>(c)) return edit->text();
    if (auto* list = dynamic_cast<ui::ComboBox*>(c)) return list->text();
    if (auto* spin = dynamic_cast<ui::SpinEdit*>(c)) return spin->text();
    throw std::logic_error("no text field " + std::string(name));
}

void SmPages::setListCode(std::string_view list, std::uint8_t code) {
    ShowListCode(get<ui::ComboBox>(list), code);
}

std::uint8_t SmPages::listCode(std::string_view list) const {
    return ListCode(get<ui::ComboBox>(list));
}

void SmPages::showStored(std::string_view list, std::string_view text) {
    get<ui::ComboBox>(list).chooseStored(std::string(text));
}

}  // namespace qor::configurator::sm
