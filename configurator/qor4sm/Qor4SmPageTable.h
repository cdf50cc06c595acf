#pragma once
// The three pages of the Qor4-sm window as tables: "Parametry serwera", "Parametry odczytów",
// "Parametry modemu" (tab order).

#include "configurator/PageTable.h"
#include "settings/sm/SmEncodings.h"

#include <span>

namespace qor::configurator::qor4sm {

std::span<const ControlRow> ServerPage();
std::span<const ControlRow> ReadingsPage();
std::span<const ControlRow> ModemPage();

// The boxes "Zaznacz wszystkie" sets: the registers' eleven and the power profile.
std::span<const settings::OnlineBox> OnlineBoxes();

// Where a meter row's prefix list and number edit stand: the prefix list at the start of the number
// column; the number edit beside it (04.01, 04.02) or over the whole column (04.00).
inline constexpr int kNumberColumn = 122;
inline constexpr int kPrefixWidth = 58;
struct NumberGeometry {
    int left;  // from kNumberColumn
    int width;
};
inline constexpr NumberGeometry kBesidePrefix{kPrefixWidth + 2, 70};
inline constexpr NumberGeometry kWholeNumber{0, kPrefixWidth + 2 + 70};
inline constexpr int kFirstMeterRow = 22;
inline constexpr int kMeterRowStep = 25;

}  // namespace qor::configurator::qor4sm
