/*
 * Keeps what differs between the six configurator windows as one constant table of traits, with
 * one entry per program id, and answers lookups on it. The two Qor-m builds share one tab list and
 * one panel list. Qor4-sm, Qor2-sm and Qor-sm share the sm lists, and Qor3-sm carries its own four
 * tabs inline. Traits finds an entry by id, and AllTraits hands out the whole table.
 * VersionEntries builds fcbWersja's entries from the program profile, not from this table.
 */
#include "configurator/Traits.h"

#include <array>
#include <stdexcept>
#include <string>

namespace qor::configurator {
namespace {

using settings::ProgramId;
using S = StartStep;

// Tab captions of both Qor-m builds. kQorMPanels pairs with them by position, so a tab that is
// added, dropped or moved here needs the same change there, or the tab would open another tab's
// panel.
const std::vector<std::string_view> kQorMTabs = {"Parametry sterownika", "Parametry liczników",
                                                 "Parametry połaczenia Internet",
                                                 "Parametry serwera SMTP"};
const std::vector<std::string_view> kQorMPanels = {"fpParSterownika", "fpParLicznikow",
                                                   "fpParInternet", "fpParSerwera"};
// Used by the Qor4-sm, Qor2-sm and Qor-sm entries. The same position rule ties each caption to the
// panel name at its index in kSmPanels.
const std::vector<std::string_view> kSmTabs = {"Parametry serwera", "Parametry odczytów",
                                               "Parametry modemu"};
const std::vector<std::string_view> kSmPanels = {"fpParSerwera", "fpParOdczytow", "fpParModemu"};

const std::array kTraits{
    ConfiguratorTraits{
        .id = ProgramId::QorM0212,
        .programName = "Qor_m_kon_0212",
        .applicationTitle = "Qor-m konfigurator   v02.12a",
        .caption = "Qor-m konfigurator  v02.12a",
        .moduleGroupCaption = "Połączenie z modułem Qor-m",
        .clientWidth = 600,
        .clientHeight = 524,
        .tabs = kQorMTabs,
        .panels = kQorMPanels,
        .statusWidths = {50, 480, 50},
        .paramIntervalMs = 10,
        .clockIntervalMs = 100,
        .qorMFamily = true,
        .reportsReadOnlyTarget = true,
        .reencodesAfterRefusedFile = false,
        .designVersion = "",
        .startVersion = "Qor-m v02.12",
        .startup = {S::ApplyFirmwareVersion, S::ShowParameterPanel, S::SetUiModeIdle,
                    S::UpdateConnectionTypeControls, S::GenerationRules1, S::PortDefaults,
                    S::GenerationRules2, S::EncodeSettings},
        .about = {.product = "Qor-m konfigurator ",
                  .comments = {"(dla wersji :", "02.11,02.12)"},
                  .version = "v02.12a",
                  .versionBesideProduct = true,
                  .date = "",
                  .osLine = false},
    },
    ConfiguratorTraits{
        .id = ProgramId::QorM0210,
        .programName = "Qor_m_kon_0210",
        .applicationTitle = "Qor-m konfigurator   v02.10",
        .caption = "Qor-m konfigurator  v02.10",
        .moduleGroupCaption = "Połączenie z modułem Qor-m",
        .clientWidth = 598,
        .clientHeight = 524,
        .tabs = kQorMTabs,
        .panels = kQorMPanels,
        .statusWidths = {50, 480, 50},
        .paramIntervalMs = 10,
        .clockIntervalMs = 100,
        .qorMFamily = true,
        .reportsReadOnlyTarget = true,
        .reencodesAfterRefusedFile = false,
        .designVersion = "",
        .startVersion = "Qor-m v02.10",
        .startup = {S::SelectStartVersion, S::ApplyFirmwareVersion, S::ShowParameterPanel,
                    S::SetUiModeIdle, S::UpdateConnectionTypeControls, S::EncodeSettings,
                    S::PortDefaults, S::GenerationRules2},
        .about = {.product = "Qor-m konfigurator ",
                  .comments = {"(dla wersji :", "02.10)", ""},
                  .version = "Wersja v02.10",
                  .date = "2007-11-07"},
    },
    ConfiguratorTraits{
        .id = ProgramId::Qor3Sm,
        .programName = "Qor3_sm_kon",
        .applicationTitle = "Qor3-sm konfigurator   v03.02",
        .caption = "Qor3-sm konfigurator  v03.03",
        .moduleGroupCaption = "Połączenie z modułem Qor3-sm",
        .clientWidth = 603,
        .clientHeight = 678,
        .tabs = {"Parametry odczytów", "Parametry modemu", "Parametry serwera", "Parametry zegara"},
        .panels = {"fpParOdczytow", "fpParModemu", "fpParSerwera", "fpParZegara"},
        .statusWidths = {50, 549},
        .paramIntervalMs = 10,
        .clockIntervalMs = 100,
        .qorMFamily = false,
        .reportsReadOnlyTarget = false,
        .reencodesAfterRefusedFile = true,
        .designVersion = "QOR v03.03",
        .startVersion = "QOR v03.03",
        .startup = {S::ShowParameterPanel, S::SetUiModeIdle, S::UpdateConnectionTypeControls,
                    S::EncodeSettings, S::PortDefaults, S::GenerationRules1,
                    S::ApplyFirmwareVersion, S::GenerationRules2},
        .about = {.product = "Qor3-sm konfigurator ",
                  .comments = {"(dla wersji v03.00...v03.03)"},
                  .version = "Wersja v03.03",
                  .date = "2015-05-29"},
    },
    ConfiguratorTraits{
        .id = ProgramId::Qor4Sm,
        .programName = "Qor4_sm_kon_0402",
        .applicationTitle = "Qor4-sm konfigurator   v04.02",
        .caption = "Qor4-sm konfigurator  v04.02",
        .moduleGroupCaption = "Połączenie z modułem Qor4-sm",
        .clientWidth = 599,
        .clientHeight = 630,
        .tabs = kSmTabs,
        .panels = kSmPanels,
        .statusWidths = {50, 50},
        .paramIntervalMs = 10,
        .clockIntervalMs = 100,
        .qorMFamily = false,
        .reportsReadOnlyTarget = false,
        .reencodesAfterRefusedFile = true,
        .designVersion = "QOR v04.02",
        .startVersion = "QOR v04.02",
        .startup = {S::ShowParameterPanel, S::SetUiModeIdle, S::UpdateConnectionTypeControls,
                    S::EncodeSettings, S::PortDefaults, S::GenerationRules1,
                    S::ApplyFirmwareVersion},
        .about = {.product = "Qor4-sm konfigurator ",
                  .comments = {"(dla wersji v04.00...v04.02)"},
                  .version = "Wersja v04.02",
                  .date = "2009-08-31",
                  .osLine = true},
    },
    ConfiguratorTraits{
        .id = ProgramId::Qor2Sm,
        .programName = "Qor2_sm_kon_0204",
        .applicationTitle = "Qor2-sm konfigurator   v02.03",
        .caption = "Qor2-sm konfigurator  v02.04",
        .moduleGroupCaption = "Połączenie z modułem Qor2-sm",
        .clientWidth = 599,
        .clientHeight = 630,
        .tabs = kSmTabs,
        .panels = kSmPanels,
        .statusWidths = {50, 50},
        .paramIntervalMs = 10,
        .clockIntervalMs = 100,
        .qorMFamily = false,
        .reportsReadOnlyTarget = false,
        .reencodesAfterRefusedFile = true,
        .designVersion = "",
        .startVersion = "QOR v02.04",
        .startup = {S::SelectStartVersion, S::ShowParameterPanel, S::SetUiModeIdle,
                    S::UpdateConnectionTypeControls, S::EncodeSettings, S::PortDefaults},
        .about = {.product = "Qor2-sm konfigurator ",
                  .comments = {"(dla wersji v02.01 - v02.04)"},
                  .version = "Wersja v02.04 (01)",
                  .date = "2008-08-11",
                  .osLine = true},
    },
    ConfiguratorTraits{
        .id = ProgramId::QorSm,
        .programName = "Qor_sm_kon_0115",
        .applicationTitle = "Qor-sm konfigurator   v01.14",
        .caption = "Qor-sm konfigurator  v01.15",
        .moduleGroupCaption = "Połączenie z modułem Qor-sm",
        .clientWidth = 598,
        .clientHeight = 643,
        .tabs = kSmTabs,
        .panels = kSmPanels,
        .statusWidths = {50, 50},
        .paramIntervalMs = 10,
        .clockIntervalMs = 100,
        .qorMFamily = false,
        .reportsReadOnlyTarget = true,
        .reencodesAfterRefusedFile = false,
        .designVersion = "",
        .startVersion = "QOR v.1.15",
        .startup = {S::SelectStartVersion, S::ApplyFirmwareVersion, S::ApplyIdentity,
                    S::ShowParameterPanel, S::SetUiModeIdle, S::UpdateConnectionTypeControls,
                    S::EncodeSettings, S::PortDefaults},
        .about = {.product = "Qor-sm konfigurator ",
                  .comments = {"(dla wersji :", "01.04h,01.10,01.11,", "01.13,01.14,01.15)"},
                  .version = "Wersja v01.15",
                  .date = "2007-11-22"},
    },
};

}  // namespace

// Scans the table in order and returns the first entry whose id matches. Each id appears in one
// entry here, so the first match is the only one. The reference stays valid for the program's life
// because kTraits is a namespace-scope constant.
const ConfiguratorTraits& Traits(settings::ProgramId id) {
    for (const auto& t : kTraits)
        if (t.id == id) return t;
    // The message carries the id's numeric value. For example, an id whose underlying value is 9
    // gives "no configurator traits 9".
    throw std::invalid_argument("no configurator traits " + std::to_string(static_cast<int>(id)));
}

// Views kTraits itself, so nothing is copied, and the six entries come in table order with Qor-m
// 02.12 first.
std::span<const ConfiguratorTraits> AllTraits() { return kTraits; }

std::vector<std::string> VersionEntries(settings::ProgramId id) {
    // Copies each offered listText into a new string in the profile's order. Once a decode-only
    // version is left out, positions no longer match the profile. With versions A (decode-only), B
    // and C, the entries are {B, C}, so entry 0 is B, which is index 1 in versions.
    std::vector<std::string> entries;
    for (const auto& v : settings::Profile(id).versions)
        if (!v.decodeOnly()) entries.emplace_back(v.listText);
    return entries;
}

}  // namespace qor::configurator
