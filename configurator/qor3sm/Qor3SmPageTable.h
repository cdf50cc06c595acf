#pragma once
// The four pages of the Qor3-sm window as tables: "Parametry odczytów", "Parametry modemu",
// "Parametry serwera", "Parametry zegara" (tab order).

#include "configurator/PageTable.h"
#include "settings/sm/SmEncodings.h"

#include <span>

namespace qor::configurator::qor3sm {

std::span<const ControlRow> ReadingsPage();
std::span<const ControlRow> ModemPage();
std::span<const ControlRow> ServerPage();
std::span<const ControlRow> ClockPage();

// The boxes "Zaznacz wszystkie" sets: the registers' eleven.
std::span<const settings::OnlineBox> OnlineBoxes();

}  // namespace qor::configurator::qor3sm
