#pragma once
// The three pages of the Qor2-sm window as tables: "Parametry serwera", "Parametry odczytów",
// "Parametry modemu" (tab order). The lists that change with the firmware version start with the
// entries of 02.02 to 02.04, which the window shows until a version is applied.

#include "configurator/PageTable.h"
#include "settings/sm/SmEncodings.h"

#include <span>

namespace qor::configurator::qor2sm {

std::span<const ControlRow> ServerPage();
std::span<const ControlRow> ReadingsPage();
std::span<const ControlRow> ModemPage();

// The boxes "Zaznacz wszystkie" sets: the registers' eleven and the power profile.
std::span<const settings::OnlineBox> OnlineBoxes();

}  // namespace qor::configurator::qor2sm
