#pragma once
// The three pages of the Qor4-sm window as tables: "Parametry serwera", "Parametry odczytów",
// "Parametry modemu" (tab order).

#include "configurator/PageTable.h"

#include <span>

namespace qor::configurator::qor4sm {

std::span<const ControlRow> ServerPage();
std::span<const ControlRow> ReadingsPage();
std::span<const ControlRow> ModemPage();

// Where a meter row's prefix list and number edit stand: the number column starts at
// kNumberColumn; the firmware version moves the number edit inside it (see NumberGeometry).
inline constexpr int kNumberColumn = 114;
inline constexpr int kFirstMeterRow = 22;
inline constexpr int kMeterRowStep = 25;

}  // namespace qor::configurator::qor4sm
