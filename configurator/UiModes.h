#pragma once
// The window's modes as data: which controls each mode switches on or off. The connect button's
// caption per mode, which its click handler and the file loader read back, is the link
// commands' (LinkCommands::captionFor).

#include "link/LinkHost.h"

#include <array>
#include <optional>
#include <string_view>

namespace qor::configurator {

using link::UiMode;

enum class Switch : std::uint8_t { Keep, Off, On };

struct UiModeRow {
    std::string_view component;  // a control or a menu item of the frame
    std::array<Switch, 4> perMode;  // umBusy, umBusyNoAbort, umIdle, umConnected
};

inline constexpr Switch O = Switch::Off;
inline constexpr Switch I = Switch::On;

// "O&dczytaj z pliku" stays on in every mode; "Z&apisz do pliku", "&Koniec" and "O &programie"
// are never touched.
inline constexpr std::array<UiModeRow, 12> kUiModeTable{{
    {"fcbWersja", {O, O, I, I}},
    {"ftcParametry", {O, O, I, I}},
    {"fbPolacz", {I, O, I, I}},
    {"fbOdczyt", {O, O, O, I}},
    {"fbZapis", {O, O, O, I}},
    {"fgbModem", {O, O, I, O}},
    {"miPolacz", {O, O, I, O}},
    {"miRozlacz", {O, O, O, I}},
    {"miZapisz", {O, O, O, I}},
    {"miOdczytaj", {O, O, O, I}},
    {"miOdczytajPlik", {I, I, I, I}},
    {"miZapiszPlik", {Switch::Keep, Switch::Keep, Switch::Keep, Switch::Keep}},
}};

// Position of a mode in the table's columns; none for a value outside 1 to 4.
constexpr std::optional<int> ModeColumn(UiMode mode) {
    const int v = static_cast<int>(mode);
    if (v < 1 || v > 4) return std::nullopt;
    return v - 1;
}

}  // namespace qor::configurator
