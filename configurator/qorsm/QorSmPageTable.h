#pragma once
// The three pages of the Qor-sm window as tables: "Parametry serwera", "Parametry odczytów",
// "Parametry modemu" (tab order). Lists whose entries depend on the firmware version (meter types,
// modem handling) start empty; the version routine fills them.

#include "configurator/PageTable.h"
#include "settings/sm/SmEncodings.h"

#include <span>

namespace qor::configurator::qorsm {

std::span<const ControlRow> ServerPage();
std::span<const ControlRow> ReadingsPage();
std::span<const ControlRow> ModemPage();

// The boxes "Zaznacz wszystkie" sets: all thirteen, "Data i czas" first.
std::span<const settings::OnlineBox> OnlineBoxes();

}  // namespace qor::configurator::qorsm
